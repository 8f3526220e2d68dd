#pragma once
// A fresh demo database, the host's invoice certificate window on it and helpers that make a
// printed stand-alone invoice and print a layout through the host's own preparation into text.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/certificados/Certificado.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "orderpatch/printing/tests/CertificadoTestSupport.h"
#include "platform/db/Database.h"
#include "platform/print/Preview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace nota_avulsa_teste {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using Layout = void (*)(Janela*&);

// The page helpers of the order-based certificates' tests.
using certificado_teste::Em;
using certificado_teste::LeArquivo;
using certificado_teste::Paginas;
using golden_teste::ConfereGolden;

// The row's text without trailing blanks.
inline std::string Linha(const std::vector<std::string>& pagina, int linha) {
    if (linha < 1 || std::size_t(linha) > pagina.size()) return std::string();
    std::string l = pagina[std::size_t(linha - 1)];
    while (!l.empty() && l.back() == ' ') l.pop_back();
    return l;
}

// An item of a test invoice: description, weight, quantity, edible.
struct Item {
    std::string descricao;
    double peso = 10;
    double quantidade = 1;
    int comestivel = 1;
};

class NotaAvulsaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::ensureQt();
        char tmpl[] = "/tmp/certnf-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        conn_ = erpdb::createDatabase(dir_ + "/erp.db", true, "RoleTest2024");
        base_ = std::make_unique<db::Database>("Data_Base");
        base_->attach(conn_);
        janela_ = std::make_unique<Janela>(conn_);
        saida_ = dir_ + "/paginas.txt";
        janela_->RDprint1.Destino = print::Destination::text(saida_);
        // A preview a layout asks for (Crovane) leaves its pages in the same file.
        janela_->RDprint1.OnPreview = [this](print::TPreview& mostrada) {
            print::Job job;
            job.pages = mostrada.pages();
            print::TRDprint::Send(job, print::Destination::text(saida_));
        };
        ui::Messages::script();
        // 11/03/2024
        certificados::DefineHoje([] { return 45362.0; });
        for (auto [k, v] : kAjustes) setenv(k, v, 1);
    }
    void TearDown() override {
        janela_.reset();
        base_.reset();
        conn_.reset();
        ui::Messages::unscript();
        certificados::DefineHoje(nullptr);
        for (auto [k, v] : kAjustes) unsetenv(k);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static constexpr std::pair<const char*, const char*> kAjustes[] = {
        {"ERP_CERTIFICADOS_SIF_PINTEL", "S.I.F. 1641"}, {"ERP_CERTIFICADOS_SIF_AMBREL", "S.I.F. 1640"},
        {"ERP_CERTIFICADOS_SIF_LASKIV", "S.I.F. 1642"}, {"ERP_CERTIFICADOS_MARCA_ZOLTRE", "SIF 1649"},
        {"ERP_CERTIFICADOS_MARCA_NUVANTA", "SIF 1643"},
    };

    // Prints invoice `nota` through the export as the host does; the pages as text ("" for none).
    std::string Imprime(const char* exportacao, Layout layout, long long nota, long long empresa = 1) {
        std::filesystem::remove(saida_);
        const host::TipoCertificadoNotaAvulsa* tipo = host::TipoDoCertificadoNotaAvulsa(exportacao);
        EXPECT_NE(tipo, nullptr) << exportacao;
        host::ImprimeCertificadoNotaAvulsa(*janela_, *tipo, nota, empresa, [layout](Janela*& w) { layout(w); });
        return LeArquivo(saida_);
    }
    // The window prepared for invoice `nota` with the company's defaults, then the memo typed.
    void Prepara(const char* exportacao, long long nota, const std::string& memo = std::string()) {
        host::PreparaCertificadoNotaAvulsa(*janela_, nota, 1, *host::TipoDoCertificadoNotaAvulsa(exportacao));
        janela_->Memo1->setText(memo);
    }

    std::string Valor(const std::string& sql) { return certificado_teste::ValorDe(*conn_, sql); }
    void Executa(const std::string& sql) { conn_->exec(sql); }
    int Mudancas() const { return sqlite3_total_changes(conn_->handle()); }

    // A printed stand-alone invoice `chave` (number `numero`) of company `empresa` for the demo's
    // certificate client, its items numbered from `chave` * 100 with products of their own.
    void Nota(long long chave, const std::vector<Item>& itens, long long empresa = 641, long long numero = 0,
              const char* situacao = "I") {
        const std::string k = std::to_string(chave), e = std::to_string(empresa);
        Executa("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (" + k + ", " + e + ", " + k + ", 64001, 1)");
        Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO, "
                "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, ORIGEM) VALUES (" + k + ", " +
                e + ", " + std::to_string(numero ? numero : chave) + ", '1', '" + situacao + "', " + k +
                ", 64001, '5101', TO_DATE('16/12/2026', 'DD/MM/YYYY'), 'M')");
        for (std::size_t i = 0; i < itens.size(); ++i) {
            const std::string p = std::to_string(chave * 100 + long(i) + 1);
            Executa("INSERT INTO MERIX_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL, "
                    "ESPECIE_VOLUME) VALUES (" + p + ", " + p + ", '" + itens[i].descricao + "', " +
                    std::to_string(itens[i].comestivel) + ", 'CAIXAS')");
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, CODIGO_UNIDADE_MEDIDA) VALUES (" + p + ", " + k + ", " + p +
                    ", '" + itens[i].descricao + "', " + std::to_string(itens[i].quantidade) + ", " +
                    std::to_string(itens[i].peso) + ", 'KG')");
        }
    }
    // `n` items "ITEM 01".. (sorted as numbered), weight 10 and quantity 1 each.
    static std::vector<Item> Itens(int n, int comestivel = 1) {
        std::vector<Item> itens;
        for (int i = 1; i <= n; ++i)
            itens.push_back(Item{(i < 10 ? "ITEM 0" : "ITEM ") + std::to_string(i), 10, 1, comestivel});
        return itens;
    }

    std::string dir_, saida_;
    std::shared_ptr<db::Connection> conn_;
    std::unique_ptr<db::Database> base_;
    std::unique_ptr<Janela> janela_;
};

}  // namespace nota_avulsa_teste
