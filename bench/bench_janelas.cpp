// What a clerk waits for when a kind window opens: each kind window (client, supplier, carrier,
// sales agent, employee, outsourced worker, cattle rancher) opened through the entity window's
// "&Detalhe" until its first page is painted, and the client's rural property window opened from
// the client's property list, against the same window's widgets made again as plain Qt widgets
// (the window's widget tree as it stands painted, each control its nearest Qt class, captions
// kept, no data: grids without rows, edits empty) and painted: the cost of Qt's widgets, which no
// code of ours removes. A B B A rounds, wall time; goal at most 1.5 each. Then each window's
// first open on a fresh session (its statements translated cold) against its second open; goal
// at most 1.5 each.
//
// The data is the other window benchmarks' large sizes: 100,000 clients and 5,000 delivery places
// of the demo client, 2,000 groups of ten materials supplied by the demo supplier, 20,000 client
// links of the demo agent, 100,000 employee rows and 5,000 active cost objects.
//
//     bench_janelas [--rounds N] [--cold-rounds N] [--only NAME]
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "BenchWidgets.h"
#include "erpdb/Erpdb.h"
#include "framework/C_DetailGrid2.h"
#include "framework/U_DataModule_Library.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

using bench::exec;
using namespace bench::widgets;

namespace {

// ---- the windows ---------------------------------------------------------------------------

struct Alvo {
    const char* nome;     // as the goal line says it
    const char* classe;   // the window's class
    double entidade;      // the demo entity it opens on
    QRadioButton* TF_Entidade2_Detalhe::*radio;
    bool propriedade = false;  // the client's rural property window, from the client window
    int empresa = 1;           // the session's company (rural properties are an agribusiness's)
};

const Alvo kAlvos[] = {
    {"client", "TF_Entidade2_Cliente", 1005, &TF_Entidade2_Detalhe::rbCliente},
    {"supplier", "TF_Entidade2_Fornecedor", 1004, &TF_Entidade2_Detalhe::rbFornecedor},
    {"carrier", "TF_Entidade2_Transportadora", 1008, &TF_Entidade2_Detalhe::rbTransportadora},
    {"sales agent", "TF_Entidade2_Representante", 1009, &TF_Entidade2_Detalhe::rbRepresentante},
    {"employee", "TF_Entidade2_Funcionario", 1007, &TF_Entidade2_Detalhe::rbFuncionario},
    {"outsourced worker", "TF_Entidade2_Terceiro", 1013, &TF_Entidade2_Detalhe::rbTerceiro},
    {"cattle rancher", "TF_Entidade2_Pecuarista", 1006, &TF_Entidade2_Detalhe::rbPecuarista},
    {"rural property", "TF_PropriedadeRuralDetalhe", 1005, &TF_Entidade2_Detalhe::rbCliente, true, 2},
};

// The modal window of class `classe` once it is up, else null.
QWidget* modalDe(const char* classe) {
    QWidget* w = QApplication::activeModalWidget();
    return w && std::strcmp(w->metaObject()->className(), classe) == 0 ? w : nullptr;
}

// Leaves a kind window as a clerk who changed nothing: the row's edit given up, then "Sair".
void sai(QWidget* w) {
    auto* d = qobject_cast<fw::TDetalheBase*>(w);
    if (!d) {
        w->close();
        return;
    }
    if (d->MainTable && (d->MainTable->State() == db::DataSetState::dsEdit ||
                         d->MainTable->State() == db::DataSetState::dsInsert))
        d->MainTable->Cancel();
    d->B_SairClick();
    if (w->isVisible()) w->close();
}

// Waits, on the event loop, for the modal window `classe`, then calls `f` with it.
void quandoAbrir(const char* classe, std::function<void(QWidget*)> f) {
    auto espera = std::make_shared<std::function<void()>>();
    *espera = [classe, f, espera] {
        if (QWidget* w = modalDe(classe)) {
            f(w);
            *espera = {};
            return;
        }
        QTimer::singleShot(0, qApp, *espera);
    };
    QTimer::singleShot(0, qApp, *espera);
}

// One session's entity window, in the kind's state.
struct Detalhe {
    explicit Detalhe(const Alvo& a) {
        F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
        F_Entidade2_Detalhe->PreparaDetalhe(a.entidade, false);
        F_Entidade2_Detalhe->situacao = "A";
        F_Entidade2_Detalhe->Show();
        QApplication::processEvents();
        (F_Entidade2_Detalhe->*a.radio)->setChecked(true);
        QApplication::processEvents();
    }
    ~Detalhe() {
        F_Entidade2_Detalhe->Free();
        F_Entidade2_Detalhe = nullptr;
        QApplication::processEvents();
    }
};

// One opening: from the clerk's click (on "&Detalhe", or on the property list's change button)
// to the window painted. `le` (when given) reads the painted window's widgets.
double abre(const Alvo& a, No* le_ = nullptr, QSize* tamanho = nullptr) {
    assenta();
    double inicio = 0, pintado = -1;
    auto mede = [&](QWidget* w) {
        QApplication::processEvents();  // its show's own events (the expose's paint), as the floor's
        (void)w->grab();
        pintado = bench::nowNs(false);
        if (le_) *le_ = le(w);
        if (tamanho) *tamanho = w->size();
    };
    if (!a.propriedade) {
        quandoAbrir(a.classe, [&](QWidget* w) {
            mede(w);
            sai(w);
        });
        inicio = bench::nowNs(false);
        ui::dispatch([] { F_Entidade2_Detalhe->bbEditTipoEntidadeClick(); });
    } else {
        quandoAbrir("TF_Entidade2_Cliente", [&](QWidget* c) {
            auto* cliente = static_cast<TF_Entidade2_Cliente*>(c);
            cliente->PageControl1->setCurrentWidget(cliente->TabPropriedade);  // the clerk's click on the tab
            QApplication::processEvents();
            quandoAbrir(a.classe, [&](QWidget* w) {
                mede(w);
                sai(w);
            });
            inicio = bench::nowNs(false);
            if (std::getenv("BENCH_JANELAS_VERBOSE"))
                std::fprintf(stderr, "property button %p enabled %d, add enabled %d, properties %d\n",
                             static_cast<void*>(cliente->b_mod_propriedade),
                             cliente->b_mod_propriedade && cliente->b_mod_propriedade->isEnabled(),
                             cliente->b_add_propriedade && cliente->b_add_propriedade->isEnabled(),
                             cliente->Q_Propriedade.Active() ? cliente->Q_Propriedade.RecordCount() : -1);
            ui::dispatch([cliente] { cliente->b_mod_propriedade->click(); });
            sai(c);
        });
        ui::dispatch([] { F_Entidade2_Detalhe->bbEditTipoEntidadeClick(); });
    }
    if (pintado < 0) {
        std::fprintf(stderr, "the %s window did not open\n", a.nome);
        for (const auto& m : ui::Messages::log()) std::fprintf(stderr, "  %s\n", m.text.c_str());
        std::exit(1);
    }
    ui::Messages::clearLog();
    return pintado - inicio;
}

std::shared_ptr<db::Connection> sessao(const std::string& path, int empresa) {
    auto s = erpdb::open(path, "ANA", "ana2024demo");
    s->keepReaderReady();  // as the host's login asks for a clerk's session
    db::ParamList p;
    p.add("empresa", empresa);
    s->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    return s;
}

const char* argumento(int argc, char** argv, const char* nome) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], nome) == 0) return argv[i + 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    const int frios = int(bench::option(argc, argv, "--cold-rounds", 5));
    const char* so = argumento(argc, argv, "--only");
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_janelas_" + std::to_string(::getpid()) + ".db")).string();
    {
        // Filled directly: the set-up is not what is measured (the sizes of bench_cliente,
        // bench_fornecedor, bench_agente and bench_funcionario).
        auto dono = erpdb::createDatabase(path, true, "pw_Bench1");
        sqlite3* h = dono->handle();
        const bool ok =
            // 100,000 clients, each its own entity, a fiftieth of them branches of the demo network;
            // 5,000 delivery places of the demo client 601 (entity 1005)
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                    "INSERT INTO \"MERIX_VEN.ENTIDADE\" (id_entidade, nome, nome_fantasia, tipo_pessoa, ativa) "
                    "SELECT 2000000 + i, 'CLIENTE ' || i, 'FANTASIA ' || i, 'J', 1 FROM n") &&
            exec(h, "INSERT INTO \"MERIX_FIN.CLIENTE\" (codigo_cliente, id_entidade, razao_social, nome_fantazia, "
                    "tipo_pessoa, cgc, cgc_matriz, sequencial_situacao_cliente) SELECT id_entidade, id_entidade, nome, "
                    "nome_fantasia, 'J', printf('%014d', id_entidade), CASE WHEN id_entidade % 50 = 0 THEN "
                    "'22333444000181' END, 1 FROM \"MERIX_VEN.ENTIDADE\" WHERE id_entidade >= 2000000") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
                    "INSERT INTO \"MERIX_FIN.LOCAL_ENTREGA\" (sequencial_local_entrega, nome, codigo_cliente, "
                    "codigo_local, endereco, numero, bairro, cidade, cep, uf) SELECT 3000000 + i, 'LOCAL ' || i, 601, "
                    "1 + i, 'RUA ' || i, '10', 'CENTRO', 'CANOAS', '92310-000', 'RS' FROM n") &&
            // 20,000 of those clients linked to agent 20 (entity 1009)
            exec(h, "INSERT INTO \"MERIX_FIN.CLIENTE_REPRESENTANTE\" (id_cliente_representante, codigo_cliente, "
                    "codigo_representante) SELECT codigo_cliente, codigo_cliente, 20 FROM \"MERIX_FIN.CLIENTE\" "
                    "WHERE codigo_cliente >= 2000000 AND codigo_cliente < 2020000") &&
            // supplier 1 (entity 1004) supplying 2,000 groups of ten materials
            exec(h, "DELETE FROM \"MERIX_MAT.GRUPO_FORNECEDOR\" WHERE codigo_fornecedor = 1") &&
            exec(h, "DELETE FROM \"MERIX_MAT.MATERIAL_FORNECEDOR\" WHERE codigo_fornecedor = 1") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 20) INSERT OR IGNORE "
                    "INTO \"MERIX_MAT.FAMILIA\" (codigo_familia, nome) SELECT 10 + i, 'FAMILIA ' || (10 + i) FROM n") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) INSERT OR IGNORE "
                    "INTO \"MERIX_MAT.GRUPO\" (codigo_familia, codigo_grupo, nome, ativo) SELECT 10 + i / 100, "
                    "1 + i % 100, 'GRUPO ' || i, 1 FROM n") &&
            exec(h, "INSERT INTO \"MERIX_MAT.GRUPO_FORNECEDOR\" (codigo_fornecedor, codigo_familia, codigo_grupo) "
                    "SELECT 1, codigo_familia, codigo_grupo FROM \"MERIX_MAT.GRUPO\" WHERE codigo_familia >= 10 "
                    "ORDER BY 2, 3 LIMIT 2000") &&
            exec(h, "DELETE FROM \"MERIX_MAT.MATERIAL\" WHERE codigo_material >= 1000000") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) INSERT INTO "
                    "\"MERIX_MAT.MATERIAL\" (codigo_material, codigo_familia, codigo_grupo, nome) SELECT 1000000 + i, "
                    "10 + (i / 10) / 100, 1 + (i / 10) % 100, 'MATERIAL ' || i FROM n") &&
            exec(h, "INSERT INTO \"MERIX_MAT.MATERIAL_FORNECEDOR\" (sequencial_material_fornecedor, codigo_fornecedor, "
                    "codigo_material, codigo_material_fornecedor) SELECT codigo_material, 1, codigo_material, "
                    "codigo_material FROM \"MERIX_MAT.MATERIAL\" WHERE codigo_material >= 1000000") &&
            // 100,000 other employee rows and 5,000 active cost objects; the employee window itself
            // (with payroll in use the entity's company list would stand between "&Detalhe" and it)
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) INSERT INTO "
                    "\"MERIX_RH.FUNCIONARIO\" (codigo_funcionario, codigo_empresa, id_entidade, nome, situacao, tipo) "
                    "SELECT 1000000 + i, 1, 1000000 + i / 2, 'FUNCIONARIO ' || i, 'A', 'PR' FROM n") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999) INSERT INTO "
                    "\"MERIX_GER.OBJETO_CUSTO\" (codigo_objeto_custo, descricao, classificacao, ativo) SELECT "
                    "100000 + i, 'OBJETO ' || i, '2.' || (i / 100) || '.' || (i % 100), 1 FROM n") &&
            exec(h, "UPDATE \"MERIX.CONFIG_MERIX\" SET utiliza_folha_pagamento = 0") && bench::analyseIfAsked(h);
        if (!ok) return 1;
    }
    setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Bench1", 1);
    TDataModule_Library dm;
    DataModule_Library = &dm;
    entidade::RegistraJanelasTipos();

    struct Linha {
        const Alvo* a;
        int widgets;
        double janela, chao, razao, frio, quente, razaoFria;
    };
    std::vector<Linha> linhas;
    for (const Alvo& a : kAlvos) {
        if (so && std::strcmp(so, a.nome) != 0) continue;
        Linha l{&a, 0, 0, 0, 0, 0, 0, 0};
        auto conn = sessao(path, a.empresa);
        dm.Database1.attach(conn);
        {
            // The window against its widgets: Qt warmed on both sides by the first opening.
            Detalhe d(a);
            No arvore;
            QSize tamanho;
            abre(a, &arvore, &tamanho);
            l.widgets = conta(arvore);
            piso(arvore, tamanho);
            std::vector<double> js, ps, rs;
            for (int r = 0; r < rounds; ++r) {
                const double a1 = abre(a), b1 = piso(arvore, tamanho), b2 = piso(arvore, tamanho), a2 = abre(a);
                js.insert(js.end(), {a1, a2});
                ps.insert(ps.end(), {b1, b2});
                rs.push_back((a1 + a2) / (b1 + b2));
            }
            l.janela = bench::median(js);
            l.chao = bench::median(ps);
            l.razao = bench::median(rs);
        }
        {
            // First open on a fresh session against the second: the entity window is made on the
            // session first, as the clerk opens it before the kind window.
            std::vector<double> fs, qs, rs;
            for (int r = 0; r < frios; ++r) {
                auto nova = sessao(path, a.empresa);
                dm.Database1.attach(nova);
                {
                    Detalhe d(a);
                    const double f = abre(a), q = abre(a);
                    fs.push_back(f);
                    qs.push_back(q);
                    rs.push_back(f / q);
                }
                dm.Database1.attach(conn);
            }
            l.frio = bench::median(fs);
            l.quente = bench::median(qs);
            l.razaoFria = bench::median(rs);
        }
        linhas.push_back(l);
        std::fprintf(stderr, ".");
    }
    std::fprintf(stderr, "\n");
    std::printf("%-18s %8s %12s %12s %8s %12s %12s %8s   (ms, medians; %d A-B-B-A rounds, %d fresh sessions)\n",
                "window", "widgets", "open", "Qt widgets", "ratio", "first open", "second", "ratio", rounds, frios);
    for (const Linha& l : linhas)
        std::printf("%-18s %8d %12.3f %12.3f %8.3f %12.3f %12.3f %8.3f\n", l.a->nome, l.widgets, l.janela / 1e6,
                    l.chao / 1e6, l.razao, l.frio / 1e6, l.quente / 1e6, l.razaoFria);
    for (const Linha& l : linhas) {
        const std::string como = std::string(l.a->nome) + (l.a->propriedade ? " window from the client's list"
                                                                              : " window through \"&Detalhe\"");
        bench::goalLine(como + " to its painted page / its Qt widgets painted", l.razao, "x", "<= 1.5", l.razao <= 1.5);
    }
    for (const Linha& l : linhas)
        bench::goalLine(std::string(l.a->nome) + " window first open (cold translation) / second open", l.razaoFria, "x",
                        "<= 1.5", l.razaoFria <= 1.5);

    DataModule_Library = nullptr;
    dm.Database1.detach();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
