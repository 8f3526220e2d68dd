// The employee window's payroll pages: the probation period's arithmetic, the dates it writes into
// the record, the CAGED chosen by its code and kept by its id, the personalised FPAS and a code
// field's search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QGroupBox>

#include "framework/C_PesquisaGlobal.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/Experiencia.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Dispatch.h"

namespace {

// Gives a date as the count of days since 30/12/1899, the zero of the date serial the fields
// return from AsFloat; 01/01/1900 is 2. The counts are whole numbers, so the doubles can be
// compared with EXPECT_EQ. The year defaults to 2026, the year of the admission the tests use.
double dia(int d, int m, int a = 2026) { return double(QDate(1899, 12, 30).daysTo(QDate(a, m, d))); }

// Both ends of a period count as days of it: 45 days from 01/03 end on 14/04, that is 01/03 plus
// 44, and the extension starts the day after. Whatever the split, a full use of the allowance ends
// on 29/05, the 90th day.
TEST(Experiencia, ProbationAndExtensionTogetherLastAtMostNinetyDays) {
    struct Caso {
        int primeiro;
        // An empty extension and a zero one differ: empty asks for all the days left of the 90,
        // while zero or less asks for none.
        std::optional<int> prorrogacao;
        double fim;
        int dias;
        // Empty when the extension comes to no days, as with a first period of 90, so no date
        // stands for a period that does not exist.
        std::optional<double> inicioP, fimP;
    };
    const Caso casos[] = {
        {45, std::nullopt, dia(14, 4), 45, dia(15, 4), dia(29, 5)},  // the rest of the 90 days
        {60, 40, dia(29, 4), 30, dia(30, 4), dia(29, 5)},            // cut to what is left
        {30, 0, dia(30, 3), 0, std::nullopt, std::nullopt},          // no extension
        {30, -5, dia(30, 3), 0, std::nullopt, std::nullopt},
        {90, std::nullopt, dia(29, 5), 0, std::nullopt, std::nullopt},
        {30, 20, dia(30, 3), 20, dia(31, 3), dia(19, 4)},
    };
    for (const Caso& c : casos) {
        // An empty extension is traced as "vazio" so that a failure there is not read as the case
        // with 0.
        SCOPED_TRACE(std::to_string(c.primeiro) + "/" + (c.prorrogacao ? std::to_string(*c.prorrogacao) : "vazio"));
        const staff::PeriodoExperiencia p = staff::CalculaExperiencia(dia(1, 3), c.primeiro, c.prorrogacao);
        EXPECT_EQ(p.inicio, dia(1, 3));
        EXPECT_EQ(p.fim, c.fim);
        EXPECT_EQ(p.diasProrrogacao, c.dias);
        EXPECT_EQ(p.inicioProrrogacao, c.inicioP);
        EXPECT_EQ(p.fimProrrogacao, c.fimP);
    }
}

class FuncionarioFolha : public EntidadesBase {
protected:
    // The payroll flag is stored before a test opens its window, through the connection the base
    // fixture has ready.
    void SetUp() override {
        EntidadesBase::SetUp();
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_FOLHA_PAGAMENTO = 1");
    }
};

using Janela = JanelaFuncionario;

// Follows the probation from the stored record to the page, through an edit, into the database,
// and then checks the two inputs without which the calculation must leave the record alone.
TEST_F(FuncionarioFolha, TheAdmissionPageWritesTheProbationDatesAndASavedRecordKeepsThem) {
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET DATA_ADMISSAO = TO_DATE('01/03/2026', 'DD/MM/YYYY'), "
               "DIAS_PRIMEIRO_PERIODO = 45, DIAS_PRORROGACAO = NULL WHERE CODIGO_FUNCIONARIO = 200");
    Janela j(1007);
    // Nothing here calls the calculation: opening the window and showing the page must be enough
    // to turn the empty extension into 90 - 45 = 45 days and to fill the dates.
    j.pagina(j.w->TabSheet2);
    EXPECT_EQ(j.f("DATA_FINAL_EXPERIENCIA").AsFloat(), dia(14, 4));
    EXPECT_EQ(j.f("DIAS_PRORROGACAO").AsInteger(), 45);
    EXPECT_EQ(j.f("DATA_FINAL_PRORROGACAO").AsFloat(), dia(29, 5));
    // A first period changed and left: the extension keeps its days but no more than the 90 allow.
    j.f("DIAS_PRIMEIRO_PERIODO").AsInteger(60);
    // Setting the field from code moves no focus, so the exit handler that recalculates is called
    // by hand. The 45 days held so far would make 60 + 45 = 105, so they are cut to 30.
    j.w->dbcbDiasPrimeiroPeriodo->OnExit();
    EXPECT_EQ(j.f("DIAS_PRORROGACAO").AsInteger(), 30);
    EXPECT_EQ(j.f("DATA_INICIO_PRORROGACAO").AsFloat(), dia(30, 4));
    ASSERT_TRUE(ui::dispatch([&] { j.w->GravaFuncionario(); }, j.w)) << ultimaMensagem();
    // Read back by SQL, so the check is on the stored row and not on what the window's dataset
    // still shows.
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_FINAL_EXPERIENCIA, 'DD/MM/YYYY') || ' ' || DIAS_PRORROGACAO || ' ' || "
                    "TO_CHAR(DATA_FINAL_PRORROGACAO, 'DD/MM/YYYY') FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"),
              "29/04/2026 30 29/05/2026");
    // Without an admission date, or without the first period's days, nothing is computed.
    for (const char* falta : {"DATA_ADMISSAO", "DIAS_PRIMEIRO_PERIODO"}) {
        // A new window for each missing field, so that the field cleared in the first round is
        // back in the second.
        Janela k(1007);
        k.f(falta).Clear();
        // The save above stored 29/04/2026 here. It is emptied first, so a value found afterwards
        // could come only from the calculation.
        k.f("DATA_FINAL_EXPERIENCIA").Clear();
        k.w->CalculaPeriodoExperiencia();
        EXPECT_TRUE(k.f("DATA_FINAL_EXPERIENCIA").IsNull()) << falta;
    }
}

TEST_F(FuncionarioFolha, TheAdmissionPageGroupsTheProbationAndTheMedicalExamUnderTheirTitles) {
    Janela j(1007);
    j.pagina(j.w->TabSheet2);
    const std::pair<const char*, std::vector<const char*>> grupos[] = {
        {"Contrato Experiência",
         {"dbcbDiasPrimeiroPeriodo", "dbtInicioExperiencia", "dbtFinalExperiencia", "dbeDiasProrrogacao",
          "dbtInicioProrrogacao", "dbtFinalProrrogacao"}},
        {"Exame Médico", {"dbrgPeriodicidadeExame", "dbdUltimoExame"}},
    };
    for (const auto& [titulo, controles] : grupos) {
        QGroupBox* grupo = nullptr;
        // The groups are found by the title the clerk reads, not by object name; a title that
        // matches none leaves the pointer null and stops the test below.
        for (QGroupBox* g : j.w->TabSheet2->findChildren<QGroupBox*>())
            if (g->title() == QString::fromUtf8(titulo)) grupo = g;
        ASSERT_NE(grupo, nullptr) << titulo;
        for (const char* nome : controles) {
            QWidget* c = j.w->TabSheet2->findChild<QWidget*>(QString::fromLatin1(nome));
            ASSERT_NE(c, nullptr) << nome;
            // isAncestorOf accepts any depth, so a control may sit in a panel inside the group and
            // still count.
            EXPECT_TRUE(grupo->isAncestorOf(c)) << titulo << " " << nome;
        }
    }
    EXPECT_EQ(j.w->findChild<ui::TDBRadioGroup*>("dbrgPeriodicidadeExame")->title().toStdString(), "Periodicidade");
}

TEST_F(FuncionarioFolha, TheCagedIsChosenByItsCodeAndKeptByItsId) {
    // The id and the code differ on purpose, 7 against 10: a window that kept the code in the id's
    // column would show 10 below.
    conn->exec("INSERT INTO MERIX_RH.CAGED (ID_CAGED, CODIGO_CAGED, DESCRICAO) VALUES (7, 10, 'PRIMEIRO EMPREGO')");
    Janela j(1007);
    j.pagina(j.w->TabSheet2);
    // Set before the click, because the search runs as a modal window inside Click and the test
    // gets control back only when it has closed.
    modal::Watch w([](QWidget* p) {
        auto* pesquisa = qobject_cast<TF_PesquisaGlobal*>(p);
        // An ASSERT in a lambda leaves the lambda, not the test, which is why fired() and the
        // fields are checked again after the click.
        ASSERT_NE(pesquisa, nullptr);
        pesquisa->B_OK->Click();
    });
    j.w->findChild<ui::TSpeedButton*>("btnCagedAdmissao")->Click();
    ASSERT_TRUE(w.fired());
    EXPECT_EQ(j.f("ID_CAGED_ADMISSAO").AsInteger(), 7);
    EXPECT_EQ(j.f("DESCRICAO_CAGEDA").AsString(), "PRIMEIRO EMPREGO");
}

TEST_F(FuncionarioFolha, TheFpasIsTypedOnlyWhereTheCompanyAllowsAPersonalisedOne) {
    // Field, colour and search button must change together, so all three are checked for both
    // values of the parameter.
    for (auto [permite, habilitado] : {std::pair{0, false}, std::pair{1, true}}) {
        conn->exec("UPDATE MERIX_RH.PARAMETRO_FOLHA SET PERMITE_PERSONALIZAR_FPAS = " + std::to_string(permite));
        // Opened after the update, so that the window meets the new parameter from the start.
        Janela j(1007);
        j.pagina(j.w->TabSheet8);
        EXPECT_EQ(j.w->dbeFPAS->isEnabled(), habilitado) << permite;
        EXPECT_EQ(ui::controlColor(j.w->dbeFPAS), habilitado ? ui::clWindow : ui::clMenu) << permite;
        EXPECT_EQ(ui::searchButtonOf(j.w->dbeFPAS)->isEnabled(), habilitado) << permite;
    }
    // The loop ended with the permission on, so a locked field now can come only from the missing
    // parameter row, which counts as not allowed.
    conn->exec("DELETE FROM MERIX_RH.PARAMETRO_FOLHA");
    Janela j(1007);
    j.pagina(j.w->TabSheet8);
    EXPECT_FALSE(j.w->dbeFPAS->isEnabled());
}

TEST_F(FuncionarioFolha, InsalubrityPercentShowsOnlyWhileItsBoxIsTicked) {
    Janela j(1007);
    j.pagina(j.w->TabSheet6);
    EXPECT_EQ(j.w->qryFuncionario.State(), db::dsEdit);
    // isHidden tells whether the control itself was hidden; isVisible would also be false because
    // of a parent not on screen.
    EXPECT_TRUE(j.w->dbePercentualInsalubridade->isHidden());
    // The stored row starts with the box unticked, so one click ticks it, writes "1" to the field
    // and shows the percentage.
    j.w->dbchkInsalubridade->click();
    EXPECT_EQ(j.f("POSSUI_ADICIONAL_INSALUBRIDADE").AsString(), "1");
    EXPECT_FALSE(j.w->dbePercentualInsalubridade->isHidden());
}

TEST_F(FuncionarioFolha, TheCostObjectSearchOffersOnlyActiveObjectsNotYetLinked) {
    Janela j(1007);  // employee 200 is linked to 10; 11 is inactive
    std::vector<std::string> oferecidos;
    modal::Watch w([&](QWidget* p) {
        auto* pesquisa = qobject_cast<TF_PesquisaGlobal*>(p);
        ASSERT_NE(pesquisa, nullptr);
        // Walks the search's own rows from the first to the end, collecting what the clerk would
        // be offered before the window is closed.
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            oferecidos.push_back(pesquisa->Query.Fields(1).AsString());
        pesquisa->B_Cancela->Click();
    });
    j.w->btnObjCusto->Click();
    ASSERT_TRUE(w.fired());
    // The order counts as well as the content: 10 is left out as already linked and 11 as
    // inactive.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(j.f("CODIGO_OBJETO_CUSTO").AsInteger(), 10);  // a cancelled search changes nothing
}

TEST_F(FuncionarioFolha, IdentificationCodesFillTheirDescriptionsWhenLeft) {
    conn->exec("INSERT INTO MERIX_RH.CARGO (ID_CARGO, DESCRICAO, NUMERO_CBO) VALUES (3, 'OPERADOR DE CAMARA FRIA', '784205')");
    conn->exec("INSERT INTO MERIX_RH.SINDICATO (ID_SINDICATO, NOME) VALUES (4, 'SINDICATO DA ALIMENTACAO')");
    Janela j(1007);
    j.pagina(j.w->TabSheet8);
    struct Caso {
        const char* edit;
        const char* coluna;
        int codigo;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    const Caso casos[] = {
        {"dbeCargo", "ID_CARGO", 3, {{"DESCRICAO_CARGO", "OPERADOR DE CAMARA FRIA"}, {"NUMERO_CBO", "784205"}}},
        {"dbeSindicato", "ID_SINDICATO", 4, {{"NOME_SINDICATO", "SINDICATO DA ALIMENTACAO"}}},
        {"dbeSindicato", "ID_SINDICATO", 99, {{"NOME_SINDICATO", ""}}},  // no such row: blank
    };
    // The cases share one window and their order matters: 99 comes after 4 has filled the union's
    // name, so the blank proves that an unknown code wipes the old description.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + std::to_string(c.codigo));
        j.f(c.coluna).AsInteger(c.codigo);
        j.w->findChild<ui::TDBEdit*>(c.edit)->OnExit();
        for (auto [coluna, texto] : c.esperado) EXPECT_EQ(j.f(coluna).AsString(), texto) << coluna;
    }
    // The last case left 99 in the field, so the existing union goes back in before the save; the
    // position still holds 3 from the first case.
    j.f("ID_SINDICATO").AsInteger(4);
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    EXPECT_EQ(valor("SELECT ID_CARGO || '/' || ID_SINDICATO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"), "3/4");
}

}  // namespace
