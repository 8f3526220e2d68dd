#pragma once
// A fresh demo database (two invoices per layout company), the host's billed-invoice window on
// it and helpers to print through a layout into a text file and read the pages back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "NotaDbFunctions.h"
#include "erpdb/Erpdb.h"
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaDulveroNovo.h"
#include "ledgerpatch/printing/outgoing/U_ImpressaoNotaSaidaSormaki.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Dulvero.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_MurlaneNorte.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Orvalen.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Continuo.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Parvone.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/outgoing/U_Impressao_Nota_Saida_Quenvar_Soltari.h"
#include "ledgerpatch/printing/outgoing-second/U_ImpressaoNotaSaidaVunda.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Kalvoto.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Brivonel.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Hovalmira.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Seqanto.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Trelbom.h"
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Ulmerat.h"
#include "platform/db/Database.h"
#include "platform/print/Preview.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Messages.h"
#include "tests/support/GoldenTestSupport.h"

namespace nota_teste {

using Layout = void (*)(TF_Nota_Faturada*&);

// A layout with its company and that company's two demo invoices.
struct LayoutEmpresa {
    const char* nome;
    Layout layout;
    int empresa;
    std::vector<long long> chaves;
};

inline const LayoutEmpresa kSormaki{"sormaki", ImprimeNotaSaidaSormaki, 30, {3001, 3002}};
inline const LayoutEmpresa kMurlane{"murlane", ImprimeNotaSaidaMurlane, 1, {1001, 1002}};
inline const LayoutEmpresa kNorte{"murlanenorte", ImprimeNotaSaidaMurlaneNorte, 1, {1001, 1002}};
inline const LayoutEmpresa kDulvero{"dulvero", ImprimeNotaSaidaDulvero, 40, {4001, 4002}};
inline const LayoutEmpresa kDulveroNovo{"dulveronovo", ImprimeNotaSaidaDulveroNovo, 40, {4001, 4002}};
inline const LayoutEmpresa kSoltari{"quenvar_soltari", ImprimeNotaSaidaQuenvarSoltari, 4, {7001, 7002}};
inline const LayoutEmpresa kDrenvik{"quenvar_drenvik", ImprimeNotaSaidaQuenvarDrenvik, 5, {7101, 7102}};
inline const LayoutEmpresa kQuenvar{"quenvar", ImprimeNotaSaidaQuenvar, 51, {7201, 7202}};
inline const LayoutEmpresa kContinuo{"quenvar_continuo", ImprimeNotaSaidaQuenvarContinuo, 60, {7301, 7302}};
inline const LayoutEmpresa kParvone{"quenvar_parvone", ImprimeNotaSaidaQuenvarParvone, 70, {7401, 7402}};
inline const LayoutEmpresa kCalvimor{"quenvar_calvimor", ImprimeNotaSaidaQuenvarCalvimor, 9, {7501, 7502}};
inline const LayoutEmpresa kOrvalen{"orvalen", ImprimeNotaSaidaOrvalen, 80, {7601, 7602}};
// The Trelbom family: a domestic, a SUFRAMA and a foreign invoice each.
inline const LayoutEmpresa kTrelbom{"trelbom", ImprimeNotaSaidaTrelbom, 630, {63001, 63002, 63003}};
inline const LayoutEmpresa kVunda{"vunda", ImprimeNotaSaidaVunda, 631, {63011, 63012, 63013}};
inline const LayoutEmpresa kKalvoto{"kalvoto", ImprimeNotaSaidaKalvoto, 632, {63021, 63022, 63023}};
inline const LayoutEmpresa kHovalmira{"hovalmira", ImprimeNotaSaidaHovalmira, 633, {63031, 63032}};
// Ulmerat: its own company's domestic and foreign invoices and one of company 60.
// Seqanto: a domestic invoice with its carrier, a foreign one, thirty products over two sheets.
inline const LayoutEmpresa kSeqanto{"seqanto", ImprimeNotaSaidaSeqanto, 635, {63051, 63052, 63053}};
// Brivonel: a domestic invoice with its carrier and a product note, a foreign one, 31 products.
inline const LayoutEmpresa kBrivonel{"brivonel", ImprimeNotaSaidaBrivonel, 636, {63061, 63062, 63063}};
inline const LayoutEmpresa kUlmerat{"ulmerat", ImprimeNotaSaidaUlmerat, 634, {63041, 63042, 63043}};
// The continuous form's one-sheet invoices.
inline const LayoutEmpresa kContinuoFolha{"quenvar_continuo", ImprimeNotaSaidaQuenvarContinuo, 60, {7302, 7303}};

// What the clerk does with the previews that follow: prints each from its button when the button
// lets him, or closes it.
inline void RespondePrevia(bool imprime) {
    print::TRDprint::SetPreviewHook([imprime](print::TPreview& p) {
        if (imprime && p.printButton()->isEnabled()) p.printButton()->click();
    });
}

inline void GaranteAplicacao() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nome[] = "ledgerpatch_tests";
    static char* argv[] = {nome, nullptr};
    new QApplication(argc, argv);
}

using golden_teste::ComparaComGolden;
using golden_teste::ConfereGolden;
using golden_teste::LeArquivo;

// The expected pages, beside this file.
inline std::string PastaGolden() { return golden_teste::PastaGolden("ledgerpatch/printing/tests", __FILE__); }

// Prepares a database file with the demo invoices; the functions the statements need are
// registered, and the configuration has the due-date print column the receivables read.
inline std::shared_ptr<db::Connection> CriaBase(const std::string& caminho) {
    RegistraFuncoesNotas();
    auto c = erpdb::createDatabase(caminho, true, "RoleTest2024");
    bool temColuna = false;
    auto cur = c->execute("SELECT * FROM MERIX.CONFIG_MERIX");
    for (int i = 0; i < cur->columnCount(); ++i)
        if (cur->columnName(i) == "IMPRESSAO_VENCIMENTO_FAT") temColuna = true;
    cur.reset();
    if (!temColuna) c->exec("ALTER TABLE MERIX.CONFIG_MERIX ADD (IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1))");
    return c;
}

// The server clock set to 10:30 of today, so the printed exit time is known.
inline void FixaRelogio(db::Connection& c) {
    c.session().clockOffsetDays = 0;
    auto cur = c.execute("SELECT SYSDATE FROM DUAL");
    cur->next();
    double agora = cur->value(0).asFloat();
    c.session().clockOffsetDays = std::floor(agora) + 10.5 / 24 - agora;
}

// The pages with the server's time of day read as 10:30:00: the clock starts there and runs on
// while a test prints, so a slow run would otherwise print a later second.
inline std::string SemHora(const std::string& paginas) {
    static const std::regex hora("10:[0-5][0-9]:[0-5][0-9]");
    return std::regex_replace(paginas, hora, "10:30:00");
}

class NotaTest : public ::testing::Test {
protected:
    void SetUp() override {
        GaranteAplicacao();
        char tmpl[] = "/tmp/notas-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        caminho_ = dir_ + "/erp.db";
        conn_ = CriaBase(caminho_);
        FixaRelogio(*conn_);
        base_ = std::make_unique<db::Database>("Data_Base");
        base_->attach(conn_);
        janela_ = new TF_Nota_Faturada(conn_);
        saida_ = dir_ + "/paginas.txt";
        for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::text(saida_);
        ui::Messages::script();
        TPrintDialog::SetExecuteHook(nullptr);
        print::TRDprint::SetSetupHook(nullptr);
    }
    void TearDown() override {
        delete janela_;
        janela_ = nullptr;
        base_.reset();
        conn_.reset();
        ui::Messages::unscript();
        TPrintDialog::SetExecuteHook(nullptr);
        print::TRDprint::SetSetupHook(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Empresa(int codigo) {
        db::ParamList p;
        p.add("e", db::Value(codigo));
        conn_->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:e); END;", &p);
    }

    // Prints the invoices through the layout; returns the pages as text ("" when nothing was sent).
    std::string Imprime(Layout layout, const std::vector<long long>& chaves, double primeiro = 0,
                        bool preview = false) {
        std::filesystem::remove(saida_);
        host::PreparaNotaFaturada(*janela_, chaves, primeiro, preview);
        layout(janela_);
        return LeArquivo(saida_);
    }

    std::string Valor(const std::string& sql) {
        auto cur = conn_->execute(sql);
        if (!cur->next()) return "<none>";
        db::Value v = cur->value(0);
        if (v.isNull()) return "<null>";
        if (v.isFloat()) return db::formatNumber(v.asFloat());
        return v.asString();
    }
    void Executa(const std::string& sql) { conn_->exec(sql); }

    // "SITUACAO NOTA_SAIDA;" of each invoice, in key order.
    std::string Estado(const std::vector<long long>& chaves) {
        std::string r;
        for (long long k : chaves)
            r += Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                       std::to_string(k)) +
                 ";";
        return r;
    }

    std::string dir_, caminho_, saida_;
    std::shared_ptr<db::Connection> conn_;
    std::unique_ptr<db::Database> base_;
    TF_Nota_Faturada* janela_ = nullptr;
};

// Copies the model invoice with its order, items, titles and loading-list rows into `n` new
// invoices.
inline std::vector<long long> CopiaNotas(db::Connection& c, long long modelo, int n, long long base) {
    std::vector<long long> chaves;
    for (int i = 0; i < n; ++i) {
        long long k = base + i;
        db::ParamList p;
        p.add("k", db::Value(k));
        p.add("m", db::Value(modelo));
        c.exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, PEDIDO_CLIENTE, "
               "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CONDICAO_PAGAMENTO, "
               "ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO) SELECT :k, CODIGO_EMPRESA, :k, PEDIDO_CLIENTE, CODIGO_CLIENTE, "
               "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, "
               "SEQUENCIAL_ROMANEIO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :m",
               &p);
        c.exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
               "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, "
               "VALOR_TOTAL, TIPO_FRETE) SELECT :k, CODIGO_EMPRESA, :k, 'A', :k, CODIGO_CLIENTE, "
               "CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, TIPO_FRETE "
               "FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :m",
               &p);
        c.exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
               "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) "
               "SELECT 100 * :k + SEQUENCIA, :k, SEQUENCIA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, "
               "VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :m",
               &p);
        c.exec("INSERT INTO MERIX_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
               "SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) SELECT 10 * :k + ID_ITEM_ROMANEIO - 10 * :m, SEQUENCIAL_ROMANEIO, :k, "
               "QUANTIDADE, :k, TIPO_ITEM FROM MERIX_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = :m",
               &p);
        c.exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR) "
               "VALUES (10 * :k + 1, :k || '-1', SYSDATE + 30, 100)",
               &p);
        c.exec("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
               "TITULO_ADIANTAMENTO) VALUES (10 * :k + 1, :k, 0)",
               &p);
        chaves.push_back(k);
    }
    return chaves;
}

// Lines of one page of a text print (pages separated by form feeds), from 1.
inline std::vector<std::string> Paginas(const std::string& texto) {
    std::vector<std::string> p;
    std::string atual;
    for (char c : texto) {
        if (c == '\f') {
            p.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    if (!atual.empty()) p.push_back(atual);
    return p;
}

inline std::string Linha(const std::string& pagina, int linha) {
    std::istringstream in(pagina);
    std::string l;
    for (int i = 1; std::getline(in, l); ++i)
        if (i == linha) return l;
    return {};
}

}  // namespace nota_teste
