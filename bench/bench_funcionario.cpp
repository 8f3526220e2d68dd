// The employee window of the demo's employee 1007 among 100,000 other employee rows, with 5,000
// active cost objects: opened through the entity window's "&Detalhe" until its first page is
// painted (the close after it not counted), against the statements it reads on opening (the employee's records, the allowed
// companies, subordinates, dependants and the dismissals register; the cost objects are read when
// their page is first shown, and the count printed says none was read) stepped bare on SQLite to
// the same rows. A B B A rounds; reported (the window goals are bench_janelas').
//
//     bench_funcionario [--employees N] [--cost-objects N] [--rounds N]
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchCommon.h"
#include "BenchFill.h"
#include "erpdb/Erpdb.h"
#include "framework/U_DataModule_Library.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

using bench::exec;

namespace {

// What the window reads when it opens, as SQLite runs it.
const char* const kBare[] = {
    "SELECT f.*, e.cep, e.endereco, e.numero, e.bairro, e.cidade, e.e_mail, e.fone, e.uf, e.rg_inscricao, e.cpf_cnpj, "
    "e.data_nascimento, cc.conta, cc.descricao, em.razao_social, fu.descricao, oc.descricao, na.descricao, ec.descricao, "
    "gi.descricao, fp.codigo_fpas, fp.descricao, os.descricao, sg.nome FROM \"MERIX_RH.FUNCIONARIO\" f "
    "LEFT JOIN \"MERIX_VEN.ENTIDADE\" e ON e.id_entidade = f.id_entidade "
    "LEFT JOIN \"MERIX_FIS.CONTA_CONTABIL\" cc ON cc.codigo_conta_contabil = f.conta_contabil "
    "JOIN \"MERIX_FIS.EMPRESA\" em ON em.codigo_empresa = f.codigo_empresa "
    "LEFT JOIN \"MERIX_RH.FUNCAO\" fu ON fu.codigo_funcao = f.codigo_funcao "
    "LEFT JOIN \"MERIX_GER.OBJETO_CUSTO\" oc ON oc.codigo_objeto_custo = f.codigo_objeto_custo "
    "LEFT JOIN \"MERIX_RH.NACIONALIDADE\" na ON na.id_nacionalidade = f.id_nacionalidade "
    "LEFT JOIN \"MERIX_RH.ESTADO_CIVIL\" ec ON ec.id_estado_civil = f.id_estado_civil "
    "LEFT JOIN \"MERIX_RH.GRAU_INSTRUCAO\" gi ON gi.id_grau_instrucao = f.id_grau_instrucao "
    "LEFT JOIN \"MERIX_RH.FPAS\" fp ON fp.id_fpas = f.id_fpas "
    "LEFT JOIN \"MERIX_RH.OCORRENCIA_SEFIP\" os ON os.id_ocorrencia_sefip = f.id_ocorrencia_sefip "
    "LEFT JOIN \"MERIX_FIS.SEGURADORA\" sg ON sg.id_seguradora = f.id_seguradora "
    "WHERE f.id_entidade = 1007 AND f.tipo = 'PR' ORDER BY f.data_demissao DESC",
    "SELECT fe.*, e.razao_social, e.cgc FROM \"MERIX_RH.FUNCIONARIO_EMPRESA\" fe JOIN \"MERIX_FIS.EMPRESA\" e ON "
    "e.codigo_empresa = fe.codigo_empresa WHERE fe.codigo_funcionario = 200 ORDER BY fe.codigo_empresa",
    "SELECT fs.*, f.nome, f.username FROM \"MERIX_RH.FUNCIONARIO_SUBORDINADO\" fs JOIN \"MERIX_RH.FUNCIONARIO\" f ON "
    "f.codigo_funcionario = fs.codigo_subordinado WHERE fs.codigo_funcionario = 200 ORDER BY f.nome",
    "SELECT d.*, n.descricao, ec.descricao FROM \"MERIX_RH.DEPENDENTE\" d JOIN \"MERIX_RH.NACIONALIDADE\" n ON "
    "n.id_nacionalidade = d.id_nacionalidade JOIN \"MERIX_RH.ESTADO_CIVIL\" ec ON ec.id_estado_civil = d.id_estado_civil "
    "WHERE d.codigo_funcionario = 200 ORDER BY d.id_dependente",
    "SELECT codigo_funcionario, codigo_re, id_entidade, data_admissao, data_demissao, codigo_empresa FROM "
    "\"MERIX_RH.FUNCIONARIO\" WHERE id_entidade = 1007 AND data_demissao IS NOT NULL AND codigo_funcionario <> 200 "
    "ORDER BY data_demissao DESC",
};

void stepBare(sqlite3* h, int limite) {
    for (const char* sql : kBare) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(h));
        int n = 0;
        while (n < limite && sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
            ++n;
        }
        sqlite3_finalize(st);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const long funcionarios = bench::option(argc, argv, "--employees", 100000);
    const long objetos = bench::option(argc, argv, "--cost-objects", 5000);
    const int rounds = int(bench::option(argc, argv, "--rounds", 5));
    bench::fileKind(argc, argv);
    ui::Application::ensureQt();
    ui::Messages::script();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("erp_bench_funcionario_" + std::to_string(::getpid()) + ".db")).string();
    auto conn = erpdb::createDatabase(path, true, "pw_Bench1");
    {
        // Filled directly: the set-up is not what is measured. The other employees belong to
        // entities that do not exist, so only their number weighs on the statements.
        sqlite3* h = conn->handle();
        const std::string f = std::to_string(funcionarios), o = std::to_string(objetos);
        const bool ok =
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + f +
                        " - 1) INSERT INTO \"MERIX_RH.FUNCIONARIO\" (codigo_funcionario, codigo_empresa, id_entidade, nome, "
                        "situacao, tipo) SELECT 1000000 + i, 1, 1000000 + i / 2, 'FUNCIONARIO ' || i, 'A', 'PR' FROM n") &&
            exec(h, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " + o +
                        " - 1) INSERT INTO \"MERIX_GER.OBJETO_CUSTO\" (codigo_objeto_custo, descricao, classificacao, ativo) "
                        "SELECT 100000 + i, 'OBJETO ' || i, '2.' || (i / 100) || '.' || (i % 100), 1 FROM n") &&
            // The employee window itself: with payroll in use the entity's company list (a window
            // of its own) would stand between "&Detalhe" and it.
            exec(h, "UPDATE \"MERIX.CONFIG_MERIX\" SET utiliza_folha_pagamento = 0") &&
            bench::analyseIfAsked(h);
        if (!ok) return 1;
    }
    // The demo's manager, whose rights open every kind window.
    auto sessao = erpdb::open(path, "ANA", "ana2024demo");
    TDataModule_Library dm;
    dm.Database1.attach(sessao);
    DataModule_Library = &dm;
    sqlite3* bare = nullptr;
    sqlite3_open_v2(path.c_str(), &bare, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);

    TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Funcionario, staff::AbreJanelaFuncionario);
    F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
    F_Entidade2_Detalhe->PreparaDetalhe(1007, false);
    F_Entidade2_Detalhe->situacao = "A";
    F_Entidade2_Detalhe->Show();
    QApplication::processEvents();
    F_Entidade2_Detalhe->rbFuncionario->setChecked(true);
    QApplication::processEvents();

    int registros = 0, objetosLidos = 0;
    // One opening, from the click on "&Detalhe" to the painted page; the close and the entity's
    // reload after it are not part of the span.
    auto janela = [&] {
        double inicio = 0, pintado = 0;
        bool pintou = false;
        std::function<void()> espera = [&] {
            auto* w = qobject_cast<TF_Entidade2_Funcionario*>(QApplication::activeModalWidget());
            if (!w) {
                QTimer::singleShot(0, qApp, espera);
                return;
            }
            (void)w->grab();  // painted
            pintado = bench::nowNs(false);
            registros = w->qryFuncionario.fetchedCount();
            objetosLidos = w->qryFuncObjCusto.fetchedCount();
            pintou = true;
            w->qryFuncionario.Cancel();
            w->B_SairClick();
        };
        QTimer::singleShot(0, qApp, espera);
        inicio = bench::nowNs(false);
        ui::dispatch([] { F_Entidade2_Detalhe->bbEditTipoEntidadeClick(); });
        if (!pintou) {
            std::fprintf(stderr, "the employee window did not open\n");
            for (const auto& m : ui::Messages::log()) std::fprintf(stderr, "  %s\n", m.text.c_str());
            ui::Messages::clearLog();
            std::exit(1);
        }
        return pintado - inicio;
    };
    const int tela = db::Query("Data_Base").FetchChunk;
    auto chao = [&] {
        const double t0 = bench::nowNs(false);
        for (int i = 0; i < 3; ++i) stepBare(bare, tela);
        return (bench::nowNs(false) - t0) / 3;
    };
    // A B B A: the click to the painted page, against the bare statements.
    janela();
    chao();
    std::vector<double> medidos, pisos, razoes;
    for (int i = 0; i < rounds; ++i) {
        const double a1 = janela(), b1 = chao(), b2 = chao(), a2 = janela();
        medidos.insert(medidos.end(), {a1, a2});
        pisos.insert(pisos.end(), {b1, b2});
        razoes.push_back((a1 + a2) / (b1 + b2));
    }
    const bench::Result r{bench::median(medidos), bench::median(pisos), bench::median(razoes)};

    std::printf("employee 1007 among %ld employee rows, %ld active cost objects; records read %d, cost objects read %d\n",
                funcionarios, objetos, registros, objetosLidos);
    std::printf("first page painted: window %.3f ms, bare statements %.3f ms\n", r.a / 1e6, r.b / 1e6);
    bench::goalLine("employee window through \"&Detalhe\" to its painted page / bare statements", r.ratio, "x", "(reported)",
                    true);

    F_Entidade2_Detalhe->Free();
    TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Funcionario, {});
    sqlite3_close(bare);
    DataModule_Library = nullptr;
    dm.Database1.detach();
    sessao.reset();
    conn.reset();
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s, ec);
    return 0;
}
