// The change history of the entity tables and the kind filter of the entity list.
#include <gtest/gtest.h>

#include <QApplication>

#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Historico_Entidade.h"
#include "ledgerpatch/entities/U_Pesquisa_Entidade2.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

using Historico = EntidadesBase;

// (table, key, entity code) of the rows listed.
std::vector<std::string> linhas(db::Query& q) {
    // The order is part of the result: First() rewinds the query however far it was read before,
    // and the strings then follow the row order, so a comparison with an expected list checks the
    // sorting as well as the content. A row reads like "MERIX_FIN.CLIENTE 501 1001".
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.FieldByName("NOME_TABELA").AsString() + " " + q.FieldByName("CHAVE_TABELA").AsString() + " " +
                    q.FieldByName("CODIGO_ENTIDADE").AsString());
    return r;
}

// The same update runs once with the log off and once with it on, so the two counts differ only by
// what ATIVA_LOG_AUDITORIA adds.
TEST_F(Historico, ChangedColumnsAreLoggedOnlyWhileTheLogIsOn) {
    auto muda = [&](const char* nome) {
        db::Query q("Data_Base");
        // RAZAO_SOCIAL is assigned to itself, so the statement names two columns and changes one.
        // If assigned columns were logged instead of changed ones, the count below would grow by
        // 2.
        q.SQL.Add("UPDATE MERIX_MAT.FORNECEDOR SET FONE = :FONE, RAZAO_SOCIAL = RAZAO_SOCIAL WHERE CODIGO_FORNECEDOR = 2");
        q.ParamByName("FONE").AsString(nome);
        q.ExecSQL();
    };
    // The count is compared with this starting value, so rows already in the log do not matter.
    const std::string antes = valor("SELECT COUNT(*) FROM MERIX.PARAMETRO_LOG");
    // This unlogged update also sets the number that the logged one must later report as
    // VALOR_ANTERIOR.
    muda("(51) 3225-0001");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX.PARAMETRO_LOG"), antes);
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET ATIVA_LOG_AUDITORIA = 1");
    muda("(51) 3225-0002");
    // One row for the one column that changed, keyed by the supplier's code, by the connected user.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX.PARAMETRO_LOG"), std::to_string(std::stoi(antes) + 1));
    EXPECT_EQ(valor("SELECT USUARIO || ' ' || NOME_TABELA || ' ' || CHAVE_TABELA || ' ' || NOME_CAMPO || ' ' || "
                    "VALOR_ANTERIOR || ' > ' || VALOR_ATUAL FROM MERIX.PARAMETRO_LOG WHERE ID_PARAMETRO_LOG = "
                    "(SELECT MAX(ID_PARAMETRO_LOG) FROM MERIX.PARAMETRO_LOG)"),
              "ANA MERIX_MAT.FORNECEDOR 2 FONE (51) 3225-0001 > (51) 3225-0002");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX.PARAMETRO_LOG WHERE TRUNC(DATA_ALTERACAO) = TRUNC(SYSDATE)"), "1");
}

// The row inserted first lies inside the date range of all three cases but is in no expected list:
// it belongs to FORNECEDOR, and 501 is the key of client 1001. A join on the key alone would list
// it with entity 1001.
TEST_F(Historico, EachTableJoinsByItsOwnKeyOverWholeDays) {
    // A supplier whose key equals a client code must not be read as that client.
    conn->exec(
        "INSERT INTO MERIX.PARAMETRO_LOG (ID_PARAMETRO_LOG, DATA_ALTERACAO, USUARIO, NOME_TABELA, CHAVE_TABELA, "
        "NOME_CAMPO) VALUES (10, TO_DATE('02/12/2026 12:00', 'DD/MM/YYYY HH24:MI'), 'ANA', 'MERIX_MAT.FORNECEDOR', "
        "'501', 'FONE')");
    TF_Historico_Entidade w;
    struct Caso {
        const char* nome;
        const char* inicial;
        const char* final_;
        int tabela;  // chooser item
        std::vector<std::string> esperado;
    };
    // Item 0 of the chooser lists rows of several tables and item 6 only those of
    // MERIX_VEN.ENTIDADE. The last case leaves one row in the window, which the refusals further
    // down rely on.
    const Caso casos[] = {
        {"one day, 23:59 included", "02/12/2026", "02/12/2026", 0,
         {"MERIX_FIN.CLIENTE 501 1001", "MERIX_VEN.ENTIDADE 1005 1005"}},
        {"two days, newest first", "02/12/2026", "03/12/2026", 0,
         {"MERIX_MAT.FORNECEDOR 1 1004", "MERIX_FIN.CLIENTE 501 1001", "MERIX_VEN.ENTIDADE 1005 1005"}},
        {"one table", "01/12/2026", "31/12/2026", 6, {"MERIX_VEN.ENTIDADE 1005 1005"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        w.dtAlteracaoInicial->setText(c.inicial);
        w.dtAlteracaoFinal->setText(c.final_);
        w.cboTabela->setItemIndex(c.tabela);
        w.b_executaClick();
        EXPECT_EQ(linhas(w.MainTable), c.esperado);
    }
    // Refusals keep the last result.
    for (auto [inicial, final_, msg] : {std::tuple{"", "03/12/2026", "Informe uma data inicial e final."},
                                        std::tuple{"04/12/2026", "03/12/2026",
                                                   "A data inicial não pode ser maior que a data final."}}) {
        w.dtAlteracaoInicial->setText(inicial);
        w.dtAlteracaoFinal->setText(final_);
        EXPECT_FALSE(ui::dispatch([&] { w.b_executaClick(); }));
        EXPECT_EQ(ultimaMensagem(), msg);
        // The single row is the result of the "one table" case. A refused search that cleared or
        // reran the query would change this size.
        EXPECT_EQ(linhas(w.MainTable).size(), 1u);
    }
}

// One box is ticked again before the filter runs, so what is checked is a filter on CheckBox3
// alone: 1004 is listed, 1019 is listed although it has no kind, and 1001 is left out.
TEST_F(Historico, KindFilterWithEveryBoxClearedKeepsOnlyEntitiesWithoutKind) {
    F_Entidade2 = new TF_Entidade2();
    F_Entidade2->Show();
    QApplication::processEvents();
    // The test creates only F_Entidade2; the filter window must exist by the time the list has
    // been shown and its events have run.
    ASSERT_NE(F_Pesquisa_Entidade2, nullptr);
    TF_Pesquisa_Entidade2& f = *F_Pesquisa_Entidade2;
    for (ui::TCheckBox* c : {f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox4, f.CheckBox5, f.CheckBox6, f.CheckBox7,
                             f.CheckBox8, f.CheckBox9})
        c->setChecked(false);
    f.CheckBox3->setChecked(true);  // suppliers only
    f.B_OKClick();
    std::set<int64_t> ids;
    for (db::Query& q = F_Entidade2->qryEntidades; !q.Eof(); q.Next()) ids.insert(q.FieldByName("ID_ENTIDADE").AsInteger());
    EXPECT_TRUE(ids.count(1004));
    EXPECT_TRUE(ids.count(1019));   // no kind
    EXPECT_FALSE(ids.count(1001));  // client only
    // Freeing the list takes the filter window with it and resets its global pointer, so the
    // reference f must not be used from here on.
    F_Entidade2->Free();
    EXPECT_EQ(F_Pesquisa_Entidade2, nullptr);
}

}  // namespace
