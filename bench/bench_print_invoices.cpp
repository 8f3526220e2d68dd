// 1,000 invoices of 10 items printed through the Murlane layout into the page buffer (memory
// destination), against the floor: the same reads and write-backs run bare on SQLite, in the same
// transactions. The two sides run interleaved (A B B A), the data put back before every run; the
// median ratio of wall and CPU time is reported.
//
//     bench_print_invoices [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchCommon.h"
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

// The layout's print of every invoice into memory pages.
class Impressao {
public:
    Impressao() : b_(BaseBench()), base_("Data_Base") {
        base_.attach(b_.conn);
        janela_ = new TF_Nota_Faturada(b_.conn);
        janela_->RDprint4.Destino = print::Destination::memory();
        TPrintDialog::SetExecuteHook([] { return true; });
    }
    ~Impressao() {
        delete janela_;
        base_.detach();
    }
    void operator()() {
        host::PreparaNotaFaturada(*janela_, b_.chaves, 0, false);
        ImprimeNotaSaidaMurlane(janela_);
        if (janela_->RDprint4.LastJob().pages.size() != size_t(kNotas)) {
            std::fprintf(stderr, "not every invoice was printed\n");
            std::exit(1);
        }
    }

private:
    Base& b_;
    db::Database base_;
    TF_Nota_Faturada* janela_;
};

// The floor: per invoice the header, items, observation and parameter reads and the locked
// write-back, written directly for SQLite on the same file.
class Piso {
public:
    Piso();
    ~Piso();
    void operator()();

private:
    Base& b;
    sqlite3* db = nullptr;
    sqlite3_stmt *cab, *itens, *param, *proxima, *grava, *pedido, *titulos, *sequencia;
    sqlite3_stmt* prepara(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
        return s;
    }
    static void passa(sqlite3_stmt* s) {
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                if (sqlite3_column_type(s, c) == SQLITE_TEXT) {
                    std::string t(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), size_t(sqlite3_column_bytes(s, c)));
                    asm volatile("" : : "r"(t.data()) : "memory");
                } else {
                    volatile double v = sqlite3_column_double(s, c);
                    (void)v;
                }
            }
        sqlite3_reset(s);
    }
};

Piso::Piso() : b(BaseBench()) {
    sqlite3_open_v2(b.caminho.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 10000);
    cab = prepara(
        "SELECT N.*, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL, E.NOME, E.CGC_CPF, E.ENDERECO, E.CIDADE, E.UF, T.NOME "
        "FROM \"MERIX_MAT.NOTA_SAIDA\" N JOIN \"MERIX_VEN.PEDIDO\" P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
        "JOIN \"MERIX_FIN.CLIENTE\" C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "JOIN \"MERIX_VEN.ENTIDADE\" E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "LEFT JOIN \"MERIX_VEN.TRANSPORTADORA\" TR ON TR.CODIGO_TRANSPORTADORA = N.CODIGO_TRANSPORTADORA "
        "LEFT JOIN \"MERIX_VEN.ENTIDADE\" T ON T.ID_ENTIDADE = TR.ID_ENTIDADE "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM \"MERIX.CLAUSULA_IN\" WHERE CHAVE = 0) "
        "ORDER BY N.NOTA_SAIDA");
    itens = prepara(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.* FROM \"MERIX_MAT.ITEM_NOTA_SAIDA\" I "
        "JOIN \"MERIX_MAT.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = ?1 ORDER BY I.SEQUENCIA");
    param = prepara("SELECT * FROM \"MERIX_VEN.PARAMETROS\" WHERE CODIGO_EMPRESA = 1");
    proxima =
        prepara("SELECT MAX(SEQUENCIA_NOTA) + 1 FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = 1");
    grava = prepara(
        "UPDATE \"MERIX_MAT.NOTA_SAIDA\" SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = ?1 WHERE SEQUENCIAL_NOTA_SAIDA = ?2");
    pedido =
        prepara("UPDATE \"MERIX_VEN.PEDIDO\" SET DATA_IMPRESSAO_NOTA = julianday('now') WHERE SEQUENCIAL_PEDIDO = ?1");
    titulos = prepara(
        "UPDATE \"MERIX_FIN.TITULO_RECEBER\" SET NUMERO_TITULO = ?1 || substr(NUMERO_TITULO, instr(NUMERO_TITULO, '-')) "
        "WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM \"MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER\" "
        "WHERE SEQUENCIAL_PEDIDO = ?2 AND TITULO_ADIANTAMENTO = 0)");
    sequencia =
        prepara("UPDATE \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = 1");
}

Piso::~Piso() {
    for (sqlite3_stmt* s : {cab, itens, param, proxima, grava, pedido, titulos, sequencia}) sqlite3_finalize(s);
    sqlite3_close(db);
}

void Piso::operator()() {
    {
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
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    Base& b = BaseBench();
    {
        Impressao imprime;
        Piso piso;
        auto restaura = [&] { Restaura(*b.conn); };
        auto a = [&] { imprime(); };
        auto f = [&] { piso(); };
        bench::Result wall = bench::abba(a, f, rounds, 1, false, restaura);
        bench::Result cpu = bench::abba(a, f, rounds, 1, true, restaura);
        std::printf("%d invoices x %d items: print %.1f ms wall (%.1f ms CPU), floor %.1f ms wall (%.1f ms CPU)\n", kNotas,
                    kItens, wall.a / 1e6, cpu.a / 1e6, wall.b / 1e6, cpu.b / 1e6);
        std::printf("per invoice: print %.1f us, floor %.1f us (wall)\n", wall.a / 1e3 / kNotas, wall.b / 1e3 / kNotas);
        bench::goalLine("print 1,000 invoices / the same statements bare (CPU)", cpu.ratio, "x", "(reported)", true);
        bench::goalLine("print 1,000 invoices / the same statements bare (wall)", wall.ratio, "x", "<= 1.5",
                        wall.ratio <= 1.5);
    }
    b.conn.reset();
    std::error_code ec;
    std::filesystem::remove_all(b.dir, ec);
    return 0;
}
