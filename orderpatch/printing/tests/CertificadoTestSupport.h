#pragma once
// A fresh demo database, the host's certificate window on it and helpers that print a
// certificate export through the host's own preparation into a text file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/certificados/Certificado.h"
#include "host/print/U_CertificadoInspecao.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "tests/support/GoldenTestSupport.h"

namespace certificado_teste {

using Layout = void (*)(TF_CertificadoInspecao*&);

inline void GaranteAplicacao() { ui::Application::ensureQt(); }

// The first column of the statement's first row ("<none>" without a row, "<null>" for null).
inline std::string ValorDe(db::Connection& conn, const std::string& sql) {
    auto cur = conn.execute(sql);
    if (!cur->next()) return "<none>";
    db::Value v = cur->value(0);
    return v.isNull() ? "<null>" : v.asString();
}

using golden_teste::ConfereGolden;
using golden_teste::LeArquivo;

inline std::string PastaGolden() { return golden_teste::PastaGolden("orderpatch/printing/tests", __FILE__); }

// The pages of a text print, each split in its lines (row 1 first).
inline std::vector<std::vector<std::string>> Paginas(const std::string& texto) {
    std::vector<std::vector<std::string>> paginas(1);
    std::string linha;
    for (char c : texto) {
        if (c == '\f') {
            if (!linha.empty()) paginas.back().push_back(linha);
            linha.clear();
            paginas.emplace_back();
        } else if (c == '\n') {
            paginas.back().push_back(linha);
            linha.clear();
        } else {
            linha += c;
        }
    }
    if (!linha.empty()) paginas.back().push_back(linha);
    if (texto.empty()) paginas.clear();
    return paginas;
}

// The text at row/column (1-based) of a page, `n` characters (fewer at the line's end).
inline std::string Em(const std::vector<std::string>& pagina, int linha, int coluna, std::size_t n) {
    if (linha < 1 || std::size_t(linha) > pagina.size()) return std::string();
    const std::string& l = pagina[std::size_t(linha - 1)];
    if (std::size_t(coluna - 1) >= l.size()) return std::string();
    return l.substr(std::size_t(coluna - 1), n);
}

class CertificadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        GaranteAplicacao();
        char tmpl[] = "/tmp/certificados-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        caminho_ = dir_ + "/erp.db";
        conn_ = erpdb::createDatabase(caminho_, true, "RoleTest2024");
        // The tests work as the schema owner, who is allowed the certificate company too.
        conn_->exec("INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('MERIX', 50)");
        base_ = std::make_unique<db::Database>("Data_Base");
        base_->attach(conn_);
        janela_ = std::make_unique<TF_CertificadoInspecao>(conn_);
        saida_ = dir_ + "/paginas.txt";
        for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::text(saida_);
        ui::Messages::script();
        // 11/03/2024
        certificados::DefineHoje([] { return 45362.0; });
    }
    void TearDown() override {
        janela_.reset();
        base_.reset();
        conn_.reset();
        ui::Messages::unscript();
        certificados::DefineHoje(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Prints the orders through the export as the host does; the pages as text ("" for none).
    std::string Imprime(const char* exportacao, Layout layout, const std::vector<long long>& pedidos, int numero = 7) {
        std::filesystem::remove(saida_);
        const host::TipoCertificado* tipo = host::TipoDoCertificado(exportacao);
        EXPECT_NE(tipo, nullptr) << exportacao;
        host::ImprimeCertificadoInspecao(*janela_, *tipo, pedidos, numero,
                                         [layout](TF_CertificadoInspecao*& w) { layout(w); });
        return LeArquivo(saida_);
    }

    std::string Valor(const std::string& sql) { return ValorDe(*conn_, sql); }
    void Executa(const std::string& sql) { conn_->exec(sql); }

    // Order `pedido` (5191 unless told) of company 50 on list 9501 for `cliente`, invoiced as
    // number pedido - 4290 (901 for 5191), with `n` products (one lot each, of the company's
    // inspection number) named "PRODUTO 01".., edible or not.
    void PedidoComItens(int n, int comestivel, int pedido = 5191, int cliente = 501) {
        const std::string ped = std::to_string(pedido);
        const std::string cli = std::to_string(cliente);
        const int base = 1000 + (pedido - 5191) * 100;
        Executa("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                "SEQUENCIAL_ROMANEIO) VALUES (" + ped + ", 50, 9" + ped + ", " + cli + ", 9501)");
        Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, SEQUENCIAL_ROMANEIO) "
                "VALUES (" + ped + ", 50, " + std::to_string(pedido - 4290) + ", 'I', " + ped + ", " + cli +
                ", '6101', TO_DATE('11/03/2024', 'DD/MM/YYYY'), 9501)");
        for (int i = 1; i <= n; ++i) {
            const std::string k = std::to_string(i);
            const std::string nome = (i < 10 ? "PRODUTO 0" : "PRODUTO ") + k;
            const std::string produto = std::to_string(base + i);
            const std::string item = std::to_string(pedido * 1000 + i);
            const std::string lote = std::to_string(pedido * 10000 + i);
            Executa("INSERT INTO MERIX_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
                    "COMESTIVEL, ESPECIE_VOLUME) VALUES (" + produto + ", " + produto + ", '" + nome + "', '" + nome +
                    "', " + std::to_string(comestivel) + ", 'CAIXAS')");
            Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO) VALUES (" + std::to_string(pedido * 100 + i) + ", " +
                    ped + ", " + k + ", " + produto + ", 1, 10)");
            Executa("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                    "VALUES (" + item + ", " + ped + ", " + produto + ")");
            Executa("INSERT INTO MERIX_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (" + lote +
                    ", " + item + ")");
            Executa("INSERT INTO MERIX_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, PESO) VALUES (" +
                    std::to_string(pedido * 100000 + i) + ", " + lote + ", '4410', 10)");
        }
    }

    std::string dir_, caminho_, saida_;
    std::shared_ptr<db::Connection> conn_;
    std::unique_ptr<db::Database> base_;
    std::unique_ptr<TF_CertificadoInspecao> janela_;
};

}  // namespace certificado_teste
