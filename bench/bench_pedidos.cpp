// The order list and the order detail window over the demo database plus N orders of company 2
// with ten items each (clients, states and dates spread deterministically), at two sizes (default
// 10,000 and 100,000 orders), each on an analysed file (ANALYZE) and on a fresh one:
// - the list, from a search over all orders to the first painted rows of its grid, against a
//   hand-written SQLite query of the same orders (the lookups by key, the item totals by order,
//   the invoice rows), its first page stepped on a plain SQLite handle on the same file; goal at
//   most 1.5, and the first page at the large size at most 12 times the small size's;
// - the detail window of a 20-item order, from the edit action to its painted items, against the
//   bare reads (every row) of the statements its show ran; goal at most 3.0, and the same cost
//   at both sizes (large / small at most 1.5). The edit takes the window the list made ahead on
//   its idle turn, as the list's own edit does; that making, and an edit with none at hand, are
//   printed apart.
// It also prints the time to the first expanded order's items and the peak memory.
//
//     bench_pedidos [--orders N] [--small N] [--rounds N] [--show-trace] [--only-list] [--only-detail]
//                   [--split-detail] [--detail-rounds N] [--detail-around-list N]
//
// `--only-list` measures the list alone (no detail window), for quick turns on the list;
// `--only-detail` leaves out the list's timed rounds and goals (the list still finds the order);
// `--split-detail` also prints the detail open's steps apart (the edit, the show, the paint).
// `--detail-rounds N` (default 15) sets the detail's rounds apart from the list's `--rounds`.
// `--detail-around-list N` then, N times, runs the list's rounds again and the detail's rounds
// before and after them, in the same process: whether the list's work leaves the process slower
// for the detail (a diagnosis; the goal lines do not take these figures).
// Under `valgrind --tool=callgrind --collect-atstart=no` only the detail's timed opens are counted
// (warmed: the first open and the traced one are not).
#include <sqlite3.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "BenchCommon.h"
#include "BenchWidgets.h"
#include "BenchFill.h"
#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

using bench::exec;

namespace {

bool soDetalhe = false;  // --only-detail
bool divideDetalhe = false;  // --split-detail
int rodadasDetalhe = 15;      // --detail-rounds
int voltasLista = 0;          // --detail-around-list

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

// The hand-written floor: the orders of the period with what the list shows of their lookups,
// their item totals and their invoice rows, in the list's order; a page of rows is read.
const char* const kPisoLista =
    "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, P.DATA_EMISSAO, P.DATA_ENTREGA, P.SITUACAO,"
    " ifnull(P.FECHADO, 0), P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE, P.USUARIO_DIGITACAO,"
    " CLI.NOME_FANTAZIA, CLI.RAZAO_SOCIAL, CLI.CGC, CLI.UF, ENT_CLI.ENDERECO, ENT_CLI.CEP, ENT_CLI.CIDADE,"
    " SC.DESCRICAO, TP.NUMERO_TABELA, TP.DESCRICAO, CP.DESCRICAO, REP.NOME_FANTASIA, ENT_REP.NOME,"
    " EC.DESCRICAO, CAT.DESCRICAO, RV.NOME, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,"
    " (SELECT count(*) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),"
    " (SELECT total(IT.EXPEDIDO = 1) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),"
    " (SELECT total(IT.QUANTIDADE_PESO) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT"
    " WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),"
    " (SELECT total(IT.QUANTIDADE_EXPEDIDO) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT"
    " WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),"
    " (SELECT total(IT.MODO_EMBARQUE = 'B') FROM \"MERIX_VEN.ITEM_PEDIDO\" IT"
    " WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO),"
    " (SELECT total(round(IT.QUANTIDADE * IT.VALOR_UNITARIO, 2)) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT"
    " CROSS JOIN \"MERIX_VEN.PRODUTO\" PR WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    " AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO),"
    " (SELECT total(IT.QUANTIDADE * ifnull(PR.PESO_LIQUIDO, 0)) FROM \"MERIX_VEN.ITEM_PEDIDO\" IT"
    " CROSS JOIN \"MERIX_VEN.PRODUTO\" PR WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    " AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO),"
    " NS.SEQUENCIAL_NOTA_SAIDA IS NULL OR NS.SEQUENCIAL_NOTA_SAIDA = (SELECT min(N2.SEQUENCIAL_NOTA_SAIDA)"
    " FROM \"MERIX_MAT.NOTA_SAIDA\" N2 WHERE N2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "FROM \"MERIX_VEN.PEDIDO\" P"
    " CROSS JOIN \"MERIX_FIN.CLIENTE\" CLI CROSS JOIN \"MERIX_VEN.ENTIDADE\" ENT_CLI"
    " CROSS JOIN \"MERIX_FIN.SITUACAO_CLIENTE\" SC CROSS JOIN \"MERIX_VEN.TABELA_PRECO\" TP"
    " CROSS JOIN \"MERIX_VEN.CONDICAO_PAGAMENTO\" CP CROSS JOIN \"MERIX_FIN.REPRESENTANTE\" REP"
    " CROSS JOIN \"MERIX_VEN.ENTIDADE\" ENT_REP CROSS JOIN \"MERIX_FIN.ESPECIE_COBRANCA\" EC"
    " CROSS JOIN \"MERIX_VEN.CATEGORIA_PEDIDO\" CAT CROSS JOIN \"MERIX_FIN.REGIAO_VENDA\" RV"
    " LEFT JOIN \"MERIX_MAT.NOTA_SAIDA\" NS ON NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "WHERE P.CODIGO_EMPRESA = 2 AND P.SEQUENCIAL_PEDIDO > 0 AND P.DATA_EMISSAO >= ?1 AND P.DATA_EMISSAO < ?2 + 1"
    " AND CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND ENT_CLI.ID_ENTIDADE = CLI.ID_ENTIDADE"
    " AND SC.SEQUENCIAL_SITUACAO_CLIENTE = CLI.SEQUENCIAL_SITUACAO_CLIENTE"
    " AND TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
    " AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
    " AND REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND ENT_REP.ID_ENTIDADE = REP.ID_ENTIDADE"
    " AND EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
    " AND CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    " AND RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\n"
    "ORDER BY P.NUMERO_PEDIDO DESC, NS.SEQUENCIAL_NOTA_SAIDA";

struct Resultado {
    double lista = 0, pisoLista = 0, razaoLista = 0;
    double detalhe = 0, pisoDetalhe = 0, razaoDetalhe = 0;
    double expande = 0;
    double aberta = 0, pisoQt = 0, razaoQt = 0;  // the window shown and painted whole / its Qt widgets
    double reserva = 0, semReserva = 0;  // the spare window's making; an edit with none at hand
    size_t leiturasDetalhe = 0, leiturasReserva = 0;
    int pagina = 0;
};

// One size on one file: filled, analysed or not, the list and the detail measured.
bool mede(long pedidos, bool analisa, int rounds, bool mostraTraco, bool soLista, Resultado& res) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("erp_bench_pedidos_" + std::to_string(::getpid()) + "_" + std::to_string(pedidos) + (analisa ? "a" : "f") + ".db"))
            .string();
    // Declared before the connections, so the file goes after they close, on every way out.
    struct Apaga {
        std::string path;
        ~Apaga() {
            std::error_code ec;
            for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
        }
    } apaga{path};
    auto owner = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. Orders copy the demo's lookups
        // (clients of company 2 with their regions, agent 7, category 1, table 100, condition 1,
        // species 1) with states, closing and dates spread over two months. The detail's order
        // belongs to client 501, who gets none of them: its credit figures sum that client's
        // own pending orders, which a larger table does not change.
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
                  " SELECT 1000000 + i, 2, 1000000 + i, 'S/N', CASE i % 3 WHEN 0 THEN 503 WHEN 1 THEN 504"
                  " ELSE 507 END, 7, 1, 1, 1, 1, CASE i % 3 WHEN 1 THEN 2 ELSE 1 END, 1, d - (i % 60), d - (i % 60),"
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
            !exec(h, "COMMIT") || (analisa && !exec(h, "ANALYZE")))
            return false;
    }
    auto ana = erpdb::open(path, "ANA", "ana2024demo");
    TDataModule_Library dm;
    dm.Database1.attach(ana);
    DataModule_Library = &dm;
    // The detail's floor runs on the list's own connection (its functions are there); the list's
    // floor is plain SQLite on its own handle.
    sqlite3* bare = ana->handle();
    sqlite3* piso = nullptr;
    if (sqlite3_open_v2(path.c_str(), &piso, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;

    F_DigitacaoPedido = new TF_DigitacaoPedido();
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    lista.Show();
    QApplication::processEvents();
    lista.ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
    lista.ComboEmpresaCloseUp();
    lista.ComboPeriodo->setItemIndex(digitacao::pPersonalizado);
    const QDate inicio = QDate::currentDate().addDays(-70), fim = QDate::currentDate().addDays(1);
    lista.Data->setDate(inicio);
    lista.DataFinal->setDate(fim);

    // 1. The list: search to the first painted rows.
    auto busca = [&] {
        lista.B_LocalizaClick();
        lista.grd_Pedido->grab();
    };
    busca();
    if (mostraTraco) {
        // What the search ran, each statement stepped bare to its end on the list's connection.
        std::vector<Traced> traco;
        ana->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) { traco.push_back({sql, binds}); });
        busca();
        ana->traceStatements({});
        for (const auto& t : traco) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(bare, t.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
            int linhas = 0;
            // The page cache's counts over the step (reset first): misses are pages read from
            // the file, spills pages written out of a full cache in the middle of a statement.
            int lixo = 0, maximo = 0;
            for (int op : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS, SQLITE_DBSTATUS_CACHE_SPILL})
                sqlite3_db_status(bare, op, &lixo, &maximo, 1);
            const double d = ms([&] { linhas = passo(st, t.binds, -1); });
            sqlite3_finalize(st);
            int acertos = 0, faltas = 0, despejos = 0;
            sqlite3_db_status(bare, SQLITE_DBSTATUS_CACHE_HIT, &acertos, &maximo, 1);
            sqlite3_db_status(bare, SQLITE_DBSTATUS_CACHE_MISS, &faltas, &maximo, 1);
            sqlite3_db_status(bare, SQLITE_DBSTATUS_CACHE_SPILL, &despejos, &maximo, 1);
            std::printf("  %9.3f ms %6d rows (pages: %d hit, %d missed, %d spilt)  %.100s\n", d, linhas, acertos, faltas,
                        despejos, t.sql.c_str());
            if (t.sql.size() < 10000) continue;
            // The list's own statement: its plan, one line per step.
            if (sqlite3_prepare_v2(bare, ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
            bind(st, t.binds);
            while (sqlite3_step(st) == SQLITE_ROW)
                std::printf("      plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
        }
    }
    sqlite3_stmt* stPiso = nullptr;
    if (sqlite3_prepare_v3(piso, kPisoLista, -1, SQLITE_PREPARE_PERSISTENT, &stPiso, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot prepare the floor: %s\n", sqlite3_errmsg(piso));
        return false;
    }
    const QDate zero(1899, 12, 30);
    const std::vector<db::Value> periodo{db::Value(double(zero.daysTo(inicio))), db::Value(double(zero.daysTo(fim)))};
    const int pagina = lista.MainTable.FetchChunk;
    std::vector<double> ratiosLista;
    for (int r = 0; r < (soDetalhe ? 0 : rounds); ++r) {
        res.lista = bench::melhor(3, [&] { return ms(busca); });
        res.pisoLista = bench::melhor(3, [&] { return ms([&] { passo(stPiso, periodo, pagina); }); });
        ratiosLista.push_back(res.lista / res.pisoLista);
    }
    res.razaoLista = bench::median(ratiosLista);
    res.pagina = pagina;
    res.expande = ms([&] {
        lista.grd_Pedido->expandRow(0, true);
        lista.grd_Pedido->grab();
    });

    std::map<std::string, sqlite3_stmt*> preparados;
    auto termina = [&] {
        for (auto& [sql, st] : preparados) sqlite3_finalize(st);
        sqlite3_finalize(stPiso);
        sqlite3_close(piso);
        F_DigitacaoPedido->Free();
        F_DigitacaoPedido = nullptr;
        DataModule_Library = nullptr;
        dm.Database1.detach();
        ana.reset();
        owner.reset();
        return true;
    };
    if (soLista) return termina();

    // 2. The detail of the 20-item order: edit to painted items. The edit takes the window the
    // list made on its idle turn, as the list's own edit does; the close, and the idle turn that
    // makes the next one, come after the span.
    db::Query& m = lista.MainTable;
    auto detalhe = [&] {
        F_DigitacaoPedidoDetalhe = lista.TomaDetalhe();
        TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
        d.MainTable = &m;
        m.Edit();
        d.FormShow();
        d.cxGridItens->grab();
    };
    auto fecha = [&] {
        m.Cancel();
        F_DigitacaoPedidoDetalhe->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
        lista.PreparaReservaDetalhe();
        QApplication::processEvents();
    };
    lista.Word_Search->setText("51001");
    lista.ComboCampo->setItemIndex(digitacao::cpNumeroPedido);
    lista.ComboOperador->setItemIndex(digitacao::opIgual);
    lista.B_LocalizaClick();
    if (!m.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0))) {
        std::fprintf(stderr, "order 51001 not listed\n");
        return false;
    }
    // Warm: the statements translated, Qt's caches filled.
    detalhe();
    fecha();
    // The spare's making, alone: it must read nothing, or it could not be made ahead.
    size_t leiturasReserva = 0;
    ana->traceStatements([&](const std::string&, const std::vector<db::Value>&) { ++leiturasReserva; });
    res.reserva = bench::melhor(3, [&] {
        lista.LiberaReservaDetalhe();
        return ms([&] {
            lista.PreparaReservaDetalhe();
            QApplication::processEvents();
        });
    });
    ana->traceStatements({});
    res.leiturasReserva = leiturasReserva;
    // With no spare at hand (the first edit after the list shows, before its idle turn).
    res.semReserva = bench::melhor(3, [&] {
        lista.LiberaReservaDetalhe();
        const double t = ms(detalhe);
        fecha();
        return t;
    });
    std::vector<Traced> tracoDetalhe;
    ana->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) {
        // The floor reads what the show reads; its writes and transaction control are not reads.
        if (sql.rfind("SELECT", 0) == 0 || sql.rfind("select", 0) == 0 || sql.rfind("WITH", 0) == 0)
            tracoDetalhe.push_back({sql, binds});
    });
    detalhe();
    ana->traceStatements({});
    fecha();
    std::vector<std::pair<sqlite3_stmt*, const Traced*>> passos;
    for (const auto& t : tracoDetalhe) {
        auto& st = preparados[t.sql];
        if (!st && sqlite3_prepare_v3(bare, t.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "cannot prepare a traced statement: %s\n  %s\n", sqlite3_errmsg(bare), t.sql.c_str());
            return false;
        }
        passos.push_back({st, &t});
    }
    if (mostraTraco) {
        // Every read of the show in its order, with its bare time; a text read before in the same
        // show is marked, the reads one open could share.
        std::map<std::string, int> vistas;
        for (auto& [st, t] : passos) {
            int linhas = 0;
            const double d = ms([&] { linhas = passo(st, t->binds, -1); });
            const int vez = ++vistas[t->sql];
            std::printf("  detail %7.3f ms %6d rows %s %.160s\n", d, linhas, vez > 1 ? "again" : "     ", t->sql.c_str());
        }
    }
    // An open is a few milliseconds, so the detail takes many more rounds than the list: a load
    // that comes and goes moved three rounds' median by a third. Each round is window, floor,
    // floor, window (best of three opens each), and its ratio is its best window over its best floor.
    auto janela = [&] {
        return bench::melhor(3, [&] {
            CALLGRIND_TOGGLE_COLLECT;
            const double t = ms(detalhe);
            CALLGRIND_TOGGLE_COLLECT;
            fecha();
            return t;
        });
    };
    auto pisoJanela = [&] {
        return bench::melhor(3, [&] {
            return ms([&] {
                for (auto& [st, t] : passos) passo(st, t->binds, -1);
            });
        });
    };
    struct Rodadas {
        double janela, piso, razao;
    };
    auto rodadas = [&] {
        std::vector<double> ratiosDetalhe, janelas, pisos;
        for (int r = 0; r < rodadasDetalhe; ++r) {
            const double a1 = janela(), b1 = pisoJanela(), b2 = pisoJanela(), a2 = janela();
            janelas.push_back(std::min(a1, a2));
            pisos.push_back(std::min(b1, b2));
            ratiosDetalhe.push_back(janelas.back() / pisos.back());
        }
        return Rodadas{bench::median(janelas), bench::median(pisos), bench::median(ratiosDetalhe)};
    };
    const Rodadas medido = rodadas();
    res.detalhe = medido.janela;
    res.pisoDetalhe = medido.piso;
    res.razaoDetalhe = medido.razao;
    // The list's rounds between two measures of the detail, on the same process and file: the
    // search over every order again, then the detail's order found again as above.
    for (int v = 0; v < voltasLista; ++v) {
        const Rodadas antes = rodadas();
        lista.Word_Search->setText("");
        for (int r = 0; r < rounds; ++r) {
            for (int k = 0; k < 3; ++k) busca();
            for (int k = 0; k < 3; ++k) passo(stPiso, periodo, pagina);
        }
        lista.Word_Search->setText("51001");
        lista.B_LocalizaClick();
        if (!m.Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0))) return false;
        lista.PreparaReservaDetalhe();
        QApplication::processEvents();
        const Rodadas depois = rodadas();
        std::printf("  detail before / after the list's rounds: %.3f / %.3f ms, bare reads %.3f / %.3f ms (x%.2f / x%.2f)\n",
                    antes.janela, depois.janela, antes.piso, depois.piso, antes.razao, depois.razao);
    }
    res.leiturasDetalhe = passos.size();
    {
        // The window as the clerk sees it: the same edit, then the window shown and painted whole,
        // against its own widgets made again as plain Qt widgets with no data and painted.
        bench::widgets::No arvore;
        QSize tamanho;
        auto mostrada = [&](bool le) {
            bench::widgets::assenta();
            const double t0 = bench::nowNs(false);
            F_DigitacaoPedidoDetalhe = lista.TomaDetalhe();
            TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
            d.MainTable = &m;
            m.Edit();
            d.FormShow();
            d.show();
            QApplication::processEvents();
            (void)d.grab();
            const double t = (bench::nowNs(false) - t0) / 1e6;
            if (le) {
                arvore = bench::widgets::le(&d);
                tamanho = d.size();
            }
            d.hide();
            fecha();
            return t;
        };
        mostrada(true);
        bench::widgets::piso(arvore, tamanho);
        std::vector<double> js, ps, rs;
        for (int r = 0; r < std::max(5, rodadasDetalhe / 2); ++r) {
            const double a1 = mostrada(false), b1 = bench::widgets::piso(arvore, tamanho) / 1e6,
                         b2 = bench::widgets::piso(arvore, tamanho) / 1e6, a2 = mostrada(false);
            js.insert(js.end(), {a1, a2});
            ps.insert(ps.end(), {b1, b2});
            rs.push_back((a1 + a2) / (b1 + b2));
        }
        res.aberta = bench::median(js);
        res.pisoQt = bench::median(ps);
        res.razaoQt = bench::median(rs);
    }
    if (divideDetalhe) {
        // Where an open's time goes, step by step (best of each over a few opens, not measured
        // against anything).
        double edita = 1e9, mostra = 1e9, pinta = 1e9, repinta = 1e9;
        for (int i = 0; i < 7; ++i) {
            F_DigitacaoPedidoDetalhe = lista.TomaDetalhe();
            TF_DigitacaoPedidoDetalhe& d = *F_DigitacaoPedidoDetalhe;
            d.MainTable = &m;
            edita = std::min(edita, ms([&] { m.Edit(); }));
            mostra = std::min(mostra, ms([&] { d.FormShow(); }));
            pinta = std::min(pinta, ms([&] { d.cxGridItens->grab(); }));
            // Again at once: the paint alone, without the layout the show left to do.
            repinta = std::min(repinta, ms([&] { d.cxGridItens->grab(); }));
            fecha();
        }
        std::printf("  detail open in steps (best of 7): edit %.3f ms, show %.3f ms, paint %.3f ms (a second paint %.3f ms)\n",
                    edita, mostra, pinta, repinta);
    }
    return termina();
}

}  // namespace

int main(int argc, char** argv) {
    const long grande = bench::option(argc, argv, "--orders", 100000);
    const long pequeno = bench::option(argc, argv, "--small", std::min(10000L, grande));
    const int rounds = int(bench::option(argc, argv, "--rounds", 3));
    rodadasDetalhe = std::max(1, int(bench::option(argc, argv, "--detail-rounds", 15)));
    voltasLista = std::max(0, int(bench::option(argc, argv, "--detail-around-list", 0)));
    bool mostraTraco = false, soLista = false;
    for (int i = 1; i < argc; ++i) {
        mostraTraco = mostraTraco || std::string(argv[i]) == "--show-trace";
        soLista = soLista || std::string(argv[i]) == "--only-list";
        soDetalhe = soDetalhe || std::string(argv[i]) == "--only-detail";
        divideDetalhe = divideDetalhe || std::string(argv[i]) == "--split-detail";
    }
    ui::Application::ensureQt();
    ui::Messages::script();
    bench::resetPeak();

    std::map<std::pair<long, bool>, Resultado> r;
    for (long n : {pequeno, grande})
        for (bool analisa : {true, false}) {
            if (!mede(n, analisa, rounds, mostraTraco, soLista, r[{n, analisa}])) return 1;
            const Resultado& x = r[{n, analisa}];
            std::printf("orders %ld (+ demo), %s file; list page %d rows; detail show read %zu statements\n", n,
                        analisa ? "analysed" : "fresh", x.pagina, x.leiturasDetalhe);
            std::printf("  list search to first painted rows: %.3f ms, hand-written first page %.3f ms (x%.2f)\n",
                        x.lista, x.pisoLista, x.razaoLista);
            std::printf("  first expanded order's items: %.3f ms\n", x.expande);
            if (!soLista) {
                std::printf("  detail of a 20-item order to painted items: %.3f ms, bare reads %.3f ms (x%.2f)\n", x.detalhe,
                            x.pisoDetalhe, x.razaoDetalhe);
                std::printf("  the same window shown and painted whole: %.3f ms, its Qt widgets painted %.3f ms (x%.2f)\n",
                            x.aberta, x.pisoQt, x.razaoQt);
            }
            if (!soLista)
                std::printf("  the spare detail window made on the list's idle turn: %.3f ms (%zu statements); an edit "
                            "with no spare at hand: %.3f ms\n",
                            x.reserva, x.leiturasReserva, x.semReserva);
            std::fflush(stdout);
        }
    std::printf("peak resident memory: %ld kB\n", bench::procStatusKb("VmHWM:"));
    for (bool analisa : {true, false}) {
        const std::string f = analisa ? " (analysed)" : " (fresh)";
        const Resultado &a = r[{pequeno, analisa}], &b = r[{grande, analisa}];
        const double crescimento = b.lista / a.lista, detalhe = b.detalhe / a.detalhe;
        const double limite = 1.2 * double(grande) / double(pequeno);
        char g[32];
        std::snprintf(g, sizeof g, "<= %.1f", limite);
        if (!soDetalhe) bench::goalLine("order list search / hand-written first page, " + std::to_string(grande) + f, b.razaoLista,
                        "x", "<= 1.5", b.razaoLista <= 1.5);
        if (!soDetalhe) bench::goalLine("order list first page " + std::to_string(grande) + " / " + std::to_string(pequeno) + " orders" + f,
                        crescimento, "x", g, crescimento <= limite);
        if (soLista) continue;
        bench::goalLine("order detail show / bare reads of its datasets, " + std::to_string(grande) + f, b.razaoDetalhe,
                        "x", "<= 2.0", b.razaoDetalhe <= 2.0);
        bench::goalLine("order detail show " + std::to_string(grande) + " / " + std::to_string(pequeno) + " orders" + f,
                        detalhe, "x", "<= 1.5", detalhe <= 1.5);
        bench::goalLine("order detail to its painted window / its Qt widgets painted, " + std::to_string(grande) + f,
                        b.razaoQt, "x", "<= 1.5", b.razaoQt <= 1.5);
    }
    return 0;
}
