// The order list and the order detail window over the demo database plus 100,000 orders of company
// 2 with 1,000,000 items (ten per order; clients, states and dates spread deterministically):
// - the list, from a search over all orders to the first painted rows of its grid, against the
//   bare first page of the list's statement as the adapter translated it (traced from a search,
//   stepped on the same SQLite handle with the same bound values); goal at most 2.0;
// - the detail window of a 20-item order, from the edit action to its painted items, against the
//   bare reads (every row) of the statements its show ran; goal at most 3.0.
// It also prints the time to the first expanded order's items and the peak memory.
//
//     bench_pedidos [--orders N] [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "BenchCommon.h"
#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/orders/U_DigitacaoPedido.h"
#include "orderpatch/orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {

struct Traced {
    std::string sql;
    std::vector<db::Value> binds;
};

void bind(sqlite3_stmt* st, const std::vector<db::Value>& binds) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    for (size_t i = 0; i < binds.size(); ++i) {
        const db::Value& v = binds[i];
        const int k = int(i + 1);
        if (v.isNull()) sqlite3_bind_null(st, k);
        else if (v.isInt()) sqlite3_bind_int64(st, k, v.asInt());
        else if (v.isNumber() || v.isDate()) sqlite3_bind_double(st, k, v.asFloat());
        else {
            const std::string s = v.asString();
            sqlite3_bind_text(st, k, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
}

// Steps a traced statement bare: `limite` rows at most (all when negative), every column read.
int passo(sqlite3_stmt* st, const std::vector<db::Value>& binds, int limite) {
    bind(st, binds);
    int n = 0;
    while ((limite < 0 || n < limite) && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_reset(st);
    return n;
}

double ms(const std::function<void()>& f) {
    const double t0 = bench::nowNs(false);
    f();
    return (bench::nowNs(false) - t0) / 1e6;
}

bool exec(sqlite3* h, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    std::fprintf(stderr, "fill failed: %s\n", err ? err : "?");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const long pedidos = bench::option(argc, argv, "--orders", 100000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_pedidos_" + std::to_string(::getpid()) + ".db")).string();
    auto owner = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. Orders copy the demo's lookups
        // (clients of company 2 with their regions, agent 7, category 1, table 100, condition 1,
        // species 1) with states, closing and dates spread over two months.
        sqlite3* h = owner->handle();
        const std::string n = std::to_string(pedidos);
        if (!exec(h, "BEGIN") ||
            !exec(h,
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + " - 1),"
                  " base(d) AS (SELECT DATA_EMISSAO FROM \"MERIX_VEN.PEDIDO\" WHERE SEQUENCIAL_PEDIDO = 51001)"
                  " INSERT INTO \"MERIX_VEN.PEDIDO\" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, PEDIDO_CLIENTE,"
                  " CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CONDICAO_PAGAMENTO,"
                  " SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_TABELA_PRECO,"
                  " DATA_EMISSAO, DATA_CHEGADA, DATA_ENTREGA, SITUACAO, FECHADO, SITUACAO_SINTEGRA, USUARIO_DIGITACAO,"
                  " DATA_CRIACAO, USUARIO_CRIACAO)"
                  " SELECT 1000000 + i, 2, 1000000 + i, 'S/N', CASE i % 4 WHEN 0 THEN 501 WHEN 1 THEN 503 WHEN 2 THEN 504"
                  " ELSE 507 END, 7, 1, 1, 1, 1, CASE i % 4 WHEN 2 THEN 2 ELSE 1 END, 1, d - (i % 60), d - (i % 60),"
                  " d - (i % 60) + 2, substr('AAEACFR', 1 + i % 7, 1), CASE WHEN i % 7 = 0 THEN 0 ELSE 1 END, 'H', 'ANA',"
                  " d - (i % 60), 'ANA' FROM n, base") ||
            !exec(h,
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + " * 10 - 1)"
                  " INSERT INTO \"MERIX_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, EXPEDIDO,"
                  " QUANTIDADE_PESO) SELECT 10000000 + i, 1000000 + i / 10, CASE WHEN i % 2 = 0 THEN 1 ELSE 3 END,"
                  " CASE WHEN i % 2 = 0 THEN 'P' ELSE 'U' END, 1 + i % 20, 1 + i % 20, 10 + i % 30, 10 + i % 30, 0, 0"
                  " FROM n") ||
            // The detail's order: 51001 with 20 items.
            !exec(h,
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 17)"
                  " INSERT INTO \"MERIX_VEN.ITEM_PEDIDO\" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                  " TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, EXPEDIDO,"
                  " QUANTIDADE_PESO) SELECT 90000000 + i, 51001, 1 + i % 3, 'P', 5, 5, 20, 20, 0, 0 FROM n") ||
            !exec(h, "COMMIT") || !exec(h, "ANALYZE"))
            return 1;
    }
    auto ana = erpdb::open(path, "ANA", "ana2024demo");
    TDataModule_Library dm;
    dm.Database1.attach(ana);
    DataModule_Library = &dm;
    // The floor runs on the list's own connection: its functions (NVL, the packages) are there.
    sqlite3* bare = ana->handle();
    bench::resetPeak();

    F_DigitacaoPedido = new TF_DigitacaoPedido();
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    lista.Show();
    QApplication::processEvents();
    lista.ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    lista.ComboEmpresaCloseUp();
    lista.ComboPeriodo->setItemIndex(digitacao::pPersonalizado);
    lista.Data->setDate(QDate::currentDate().addDays(-70));
    lista.DataFinal->setDate(QDate::currentDate().addDays(1));

    // 1. The list: search to the first painted rows.
    auto busca = [&] {
        lista.B_LocalizaClick();
        lista.grd_Pedido->grab();
    };
    busca();
    std::vector<Traced> traco;
    ana->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) { traco.push_back({sql, binds}); });
    busca();
    ana->traceStatements({});
    // The list's own statement: the traced one that reads the orders' lists (the longest text).
    const Traced* principal = nullptr;
    for (const auto& t : traco)
        if (!principal || t.sql.size() > principal->sql.size()) principal = &t;
    if (!principal) {
        std::fprintf(stderr, "no statement traced from the search\n");
        return 1;
    }
    sqlite3_stmt* stLista = nullptr;
    if (sqlite3_prepare_v3(bare, principal->sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stLista, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare the list's statement: %s\n", sqlite3_errmsg(bare));
        return 1;
    }
    const int pagina = lista.MainTable.FetchChunk;
    std::vector<double> ratiosLista;
    double aL = 0, bL = 0;
    for (int r = 0; r < rounds; ++r) {
        aL = bench::melhor(3, [&] { return ms(busca); });
        bL = bench::melhor(3, [&] { return ms([&] { passo(stLista, principal->binds, pagina); }); });
        ratiosLista.push_back(aL / bL);
    }
    const double expande = ms([&] {
        lista.grd_Pedido->expandRow(0, true);
        lista.grd_Pedido->grab();
    });

    // 2. The detail of the 20-item order: edit to painted items.
    db::Query& m = lista.MainTable;
    auto detalhe = [&] {
        F_DigitacaoPedidoDetalhe = new TF_DigitacaoPedidoDetalhe(&lista);
        TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
        d.MainTable = &m;
        m.Edit();
        d.FormShow();
        d.cxGridItens->grab();
        m.Cancel();
        d.Free();
        F_DigitacaoPedidoDetalhe = nullptr;
    };
    lista.Word_Search->setText("51001");
    lista.ComboCampo->setItemIndex(digitacao::cpNumeroPedido);
    lista.ComboOperador->setItemIndex(digitacao::opIgual);
    lista.B_LocalizaClick();
    if (!m.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0))) {
        std::fprintf(stderr, "order 51001 not listed\n");
        return 1;
    }
    detalhe();
    std::vector<Traced> tracoDetalhe;
    ana->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) {
        // The floor reads what the show reads; its writes and transaction control are not reads.
        if (sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0 || sql.rfind("WITH", 0) == 0)
            tracoDetalhe.push_back({sql, binds});
    });
    detalhe();
    ana->traceStatements({});
    std::map<std::string, sqlite3_stmt*> preparados;
    std::vector<std::pair<sqlite3_stmt*, const Traced*>> passos;
    for (const auto& t : tracoDetalhe) {
        auto& st = preparados[t.sql];
        if (!st && sqlite3_prepare_v3(bare, t.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot prepare a traced statement: %s\n  %s\n", sqlite3_errmsg(bare), t.sql.c_str());
            return 1;
        }
        passos.push_back({st, &t});
    }
    std::vector<double> ratiosDetalhe;
    double aD = 0, bD = 0;
    for (int r = 0; r < rounds; ++r) {
        aD = bench::melhor(3, [&] { return ms(detalhe); });
        bD = bench::melhor(3, [&] {
            return ms([&] {
                for (auto& [st, t] : passos) passo(st, t->binds, -1);
            });
        });
        ratiosDetalhe.push_back(aD / bD);
    }

    {
        const double criacao = bench::melhor(3, [&] {
            return ms([&] {
                auto* d = new TF_DigitacaoPedidoDetalhe(&lista);
                d->Free();
            });
        });
        std::printf("detail window creation and release alone: %.3f ms\n", criacao);
    }
    std::printf("orders %ld (+ demo), items %ld; list page %d rows; detail show read %zu statements\n", pedidos,
                pedidos * 10, pagina, passos.size());
    std::printf("list search to first painted rows: %.3f ms, bare first page %.3f ms\n", aL, bL);
    std::printf("first expanded order's items: %.3f ms\n", expande);
    std::printf("detail of a 20-item order to painted items: %.3f ms, bare reads %.3f ms\n", aD, bD);
    std::printf("peak resident memory: %ld kB\n", bench::procStatusKb("VmHWM:"));
    const double rl = bench::median(ratiosLista), rd = bench::median(ratiosDetalhe);
    bench::goalLine("order list search / bare first page", rl, "x", "<= 2.0", rl <= 2.0);
    bench::goalLine("order detail show / bare reads of its datasets", rd, "x", "<= 3.0", rd <= 3.0);

    for (auto& [sql, st] : preparados) sqlite3_finalize(st);
    sqlite3_finalize(stLista);
    F_DigitacaoPedido->Free();
    F_DigitacaoPedido = nullptr;
    DataModule_Library = nullptr;
    dm.Database1.detach();
    ana.reset();
    owner.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
