// 1,000 invoices of 10 items printed through the Murlane layout into the page buffer (memory
// destination), against the floor: the same reads and write-backs run bare on SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "host/print/U_Nota_Faturada.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Murlane.h"
#include "ledgerpatch/printing/tests/NotaDbFunctions.h"
#include "platform/db/Database.h"

namespace {

constexpr int kNotas = 1000;
constexpr int kItens = 10;

struct Base {
    std::string dir, caminho;
    std::shared_ptr<db::Connection> conn;
    std::vector<long long> chaves;
};

Base& BaseBench() {
    static Base b = [] {
        Base r;
        char tmpl[] = "/tmp/bench-notas-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        r.dir = tmpl;
        r.caminho = r.dir + "/erp.db";
        nota_teste::RegistraFuncoesNotas();
        r.conn = erpdb::createDatabase(r.caminho, true, "BenchRole2024");
        auto& c = *r.conn;
        c.startTransaction();
        for (int i = 0; i < kNotas; ++i) {
            long long k = 200000 + i;
            db::ParamList p;
            p.add("k", db::Value(k));
            c.exec("INSERT INTO MERIX_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                   "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO) "
                   "VALUES (:k, 1, :k, 501, 7, 1, 1, 9001)",
                   &p);
            c.exec("INSERT INTO MERIX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                   "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, "
                   "TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, CODIGO_TRANSPORTADORA, OBSERVACOES_CORPO) "
                   "VALUES (:k, 1, :k, 'A', :k, 501, '5101', SYSDATE, SYSDATE, 1000, 1000, 10, 31, "
                   "'MANTER RESFRIADO ENTRE 0 E 4 GRAUS')",
                   &p);
            for (int j = 1; j <= kItens; ++j) {
                db::ParamList q;
                q.add("id", db::Value(k * 100 + j));
                q.add("k", db::Value(k));
                q.add("j", db::Value(j));
                c.exec("INSERT INTO MERIX_MAT.ITEM_NOTA_SAIDA (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                       "SEQUENCIA, SEQUENCIAL_PRODUTO, CODIGO_SITUACAO_TRIBUTARIA, QUANTIDADE, PESO_LIQUIDO, "
                       "VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (:id, :k, :j, MOD(:j, 3) + 1, '020', 2, 10, 10, 100, 12)",
                       &q);
            }
            c.exec("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
                   "VALOR) VALUES (:k, :k || '-1', SYSDATE + 30, 1000)",
                   &p);
            c.exec("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
                   "TITULO_ADIANTAMENTO) VALUES (:k, :k, 0)",
                   &p);
            r.chaves.push_back(k);
        }
        c.commit();
        return r;
    }();
    return b;
}

void Restaura(db::Connection& c) {
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA "
           "WHERE SEQUENCIAL_NOTA_SAIDA >= 200000");
    c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4710 WHERE CODIGO_EMPRESA = 1");
}

void BM_ImprimeNotasMurlane(benchmark::State& st) {
    Base& b = BaseBench();
    db::Database base("Data_Base");
    base.attach(b.conn);
    TF_Nota_Faturada* janela = new TF_Nota_Faturada(b.conn);
    janela->RDprint4.Destino = print::Destination::memory();
    TPrintDialog::SetExecuteHook([] { return true; });
    size_t paginas = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Restaura(*b.conn);
        st.ResumeTiming();
        host::PreparaNotaFaturada(*janela, b.chaves, 0, false);
        ImprimeNotaSaidaMurlane(janela);
        paginas = janela->RDprint4.LastJob().pages.size();
    }
    if (paginas != size_t(kNotas)) st.SkipWithError("not every invoice was printed");
    st.counters["per_invoice"] =
        benchmark::Counter(kNotas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    delete janela;
}

// The floor: per invoice the header, items, observation and parameter reads and the locked
// write-back, written directly for SQLite on the same file.
void BM_MesmosComandosSQLite(benchmark::State& st) {
    Base& b = BaseBench();
    sqlite3* db = nullptr;
    sqlite3_open_v2(b.caminho.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 10000);
    auto prepara = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
        return s;
    };
    sqlite3_stmt* cab = prepara(
        "SELECT N.*, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, E.NOME, E.CGC_CPF, E.ENDERECO, E.CIDADE, E.UF, T.NOME "
        "FROM \"MERIX_MAT.NOTA_SAIDA\" N JOIN \"MERIX_VEN.PEDIDO\" P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "JOIN \"MERIX_FIN.CLIENTE\" C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "JOIN \"MERIX_VEN.ENTIDADE\" E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "LEFT JOIN \"MERIX_VEN.TRANSPORTADORA\" TR ON TR.CODIGO_TRANSPORTADORA = N.CODIGO_TRANSPORTADORA "
        "LEFT JOIN \"MERIX_VEN.ENTIDADE\" T ON T.ID_ENTIDADE = TR.ID_ENTIDADE "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM \"MERIX.CLAUSULA_IN\" WHERE CHAVE = 0) "
        "ORDER BY N.NOTA_SAIDA");
    sqlite3_stmt* itens = prepara(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.* FROM \"MERIX_MAT.ITEM_NOTA_SAIDA\" I "
        "JOIN \"MERIX_MAT.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = ?1 ORDER BY I.SEQUENCIA");
    sqlite3_stmt* param = prepara("SELECT * FROM \"MERIX_VEN.PARAMETROS\" WHERE CODIGO_EMPRESA = 1");
    sqlite3_stmt* proxima =
        prepara("SELECT MAX(SEQUENCIA_NOTA) + 1 FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = 1");
    sqlite3_stmt* grava = prepara(
        "UPDATE \"MERIX_MAT.NOTA_SAIDA\" SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = ?1 WHERE SEQUENCIAL_NOTA_SAIDA = ?2");
    sqlite3_stmt* pedido =
        prepara("UPDATE \"MERIX_VEN.PEDIDO\" SET DATA_IMPRESSAO_NOTA = julianday('now') WHERE SEQUENCIAL_PEDIDO = ?1");
    sqlite3_stmt* titulos = prepara(
        "UPDATE \"MERIX_FIN.TITULO_RECEBER\" SET NUMERO_TITULO = ?1 || substr(NUMERO_TITULO, instr(NUMERO_TITULO, '-')) "
        "WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM \"MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER\" "
        "WHERE SEQUENCIAL_PEDIDO = ?2 AND TITULO_ADIANTAMENTO = 0)");
    sqlite3_stmt* sequencia =
        prepara("UPDATE \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = 1");
    auto passa = [](sqlite3_stmt* s) {
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
    };
    for (auto _ : st) {
        st.PauseTiming();
        Restaura(*b.conn);
        st.ResumeTiming();
        sqlite3_exec(db, "DELETE FROM \"MERIX.CLAUSULA_IN\" WHERE CHAVE = 0", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepara("INSERT INTO \"MERIX.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (0, ?1)");
        for (long long k : b.chaves) {
            sqlite3_bind_int64(ins, 1, k);
            passa(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        std::vector<long long> notas;
        while (sqlite3_step(cab) == SQLITE_ROW) notas.push_back(sqlite3_column_int64(cab, 0));
        sqlite3_reset(cab);
        for (long long k : notas) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_step(proxima);
            long long n = sqlite3_column_int64(proxima, 0);
            sqlite3_reset(proxima);
            sqlite3_bind_int64(itens, 1, k);
            passa(itens);
            passa(param);
            sqlite3_bind_int64(grava, 1, n);
            sqlite3_bind_int64(grava, 2, k);
            passa(grava);
            sqlite3_bind_int64(pedido, 1, k);
            passa(pedido);
            std::string t = std::to_string(n);
            sqlite3_bind_text(titulos, 1, t.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(titulos, 2, k);
            passa(titulos);
            sqlite3_bind_int64(sequencia, 1, n);
            passa(sequencia);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    st.counters["per_invoice"] =
        benchmark::Counter(kNotas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (sqlite3_stmt* s : {cab, itens, param, proxima, grava, pedido, titulos, sequencia}) sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(BM_ImprimeNotasMurlane)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MesmosComandosSQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Base& b = BaseBench();
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
    return 0;
}
