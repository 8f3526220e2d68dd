// The rights page of the employee window over the demo's employee 200: masters and their
// dependents as a click leaves them, the groups shown by their boxes, the caption of the
// integrated load right, and the copy of another employee's rights.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <vector>

#include "framework/C_PesquisaGlobal.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/tests/FuncionarioFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"

namespace {

// The tests store rights on employee 200 by SQL, open the window on entity 1007, click the boxes
// found in MarcasDireitos by column name, and compare the widgets with what is stored after grava
// or the copy. Most tests loop over a table of cases and build a new Janela for each, so a case
// starts from the row just written and not from the last window's state.
class FuncionarioDireitos : public EntidadesBase {
protected:
    // Reads the column by SQL, so it gives the stored value and not an edit still pending in the
    // window. The column name is pasted into the statement and must be a literal from the test.
    std::string direito(const std::string& coluna) {
        return valor("SELECT " + coluna + " FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200");
    }
};

using Janela = JanelaFuncionario;

TEST_F(FuncionarioDireitos, AClickOnAMasterLeavesItsDependentAsItsRuleSaysAndTheSaveKeepsIt) {
    // The dependent starts at 1 in every case, so a rule that clears it shows up as a change to
    // "0".
    struct Caso {
        const char* mestre;
        const char* dependente;
        int mestreGuardado, dependenteGuardado;
        const char* dependenteGravado;  // after one click on the master and the save
    };
    // With PERMITE_EXCLUIR_DISTRIB_FIN at 0, the click turns the master on and enables the
    // dependent, yet the dependent is saved as "0". With PERMITE_ALTERAR_LOTE_IMP_EQTA at 0, the
    // same click leaves the dependent at "1"; only from 1, where the click turns the master off,
    // does it end at "0".
    const Caso casos[] = {
        // Any click clears these, also the one that grants the master.
        {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", 0, 1, "0"},
        {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", 1, 1, "0"},
        {"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", 0, 1, "0"},
        // These are cleared only when the master is.
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", 0, 1, "1"},
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", 1, 1, "0"},
        {"AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO", 1, 1, "0"},
        {"PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_PREC_FORA_FX_LIBERACAO", 1, 1, "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mestre) + " " + std::to_string(c.mestreGuardado));
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET " + std::string(c.mestre) + " = " + std::to_string(c.mestreGuardado) +
                   ", " + c.dependente + " = " + std::to_string(c.dependenteGuardado) + " WHERE CODIGO_FUNCIONARIO = 200");
        Janela j(1007);
        ui::TDBCheckBox* mestre = j.w->MarcasDireitos[c.mestre];
        ui::TDBCheckBox* dependente = j.w->MarcasDireitos[c.dependente];
        // On opening, the dependent's box is enabled by the master alone, although its own value
        // is 1 in all cases.
        EXPECT_EQ(dependente->isEnabled(), c.mestreGuardado == 1);
        mestre->click();
        EXPECT_EQ(mestre->isChecked(), c.mestreGuardado == 0);
        EXPECT_EQ(dependente->isEnabled(), c.mestreGuardado == 0);
        // The assertion ends the test on a failed save, since the stored values read next would
        // then say nothing about the click.
        ASSERT_TRUE(j.grava()) << ultimaMensagem();
        EXPECT_EQ(direito(c.mestre), c.mestreGuardado == 0 ? "1" : "0");
        EXPECT_EQ(direito(c.dependente), c.dependenteGravado);
    }
}

TEST_F(FuncionarioDireitos, TheShowClearsOnlyAFrozenLimitRightLeftWithoutItsMaster) {
    struct Caso {
        const char* mestre;
        const char* dependente;
        const char* mostrado;  // the dependent's value once the window shows
    };
    // All three start with the master at 0 and the dependent at 1, a pair the boxes should not
    // leave behind. Opening the window drops only the first dependent to "0"; the other two keep
    // "1" behind a disabled box.
    const Caso casos[] = {
        {"AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO", "0"},
        {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", "1"},
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mestre);
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET " + std::string(c.mestre) + " = 0, " + c.dependente +
                   " = 1 WHERE CODIGO_FUNCIONARIO = 200");
        Janela j(1007);
        EXPECT_FALSE(j.w->MarcasDireitos[c.dependente]->isEnabled());
        // Compares the window's own field, not the stored column, because nothing has been saved
        // at this point.
        EXPECT_EQ(j.f(c.dependente).AsString(), c.mostrado);
        EXPECT_EQ(j.w->MarcasDireitos[c.dependente]->isChecked(), c.mostrado == std::string("1"));
    }
}

TEST_F(FuncionarioDireitos, TheDeboningEntryPanelShowsOnlyWhileManualDeboningIsGranted) {
    Janela j(1007);
    ui::TDBCheckBox* mestre = j.w->MarcasDireitos["PERMITE_PESAGEM_DESOSSA_MANUAL"];
    ASSERT_FALSE(mestre->isChecked());
    // isHidden tells the panel's own state, whereas isVisible would also be false whenever the
    // page around it is not showing.
    EXPECT_TRUE(j.w->pnlFormaEntrada->isHidden());
    mestre->click();
    EXPECT_FALSE(j.w->pnlFormaEntrada->isHidden());
    mestre->click();
    EXPECT_TRUE(j.w->pnlFormaEntrada->isHidden());
}

TEST_F(FuncionarioDireitos, ModeGroupsShowWithTheirBoxAndTakeTheirFirstOrResetValue) {
    // Starts with the commission group shown and the payment and release groups off, with 'N' as
    // their mode, so that each later click has a visible effect on its mode column.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 0, "
               "APROVACAO_PAGAMENTO = 0, APROVACAO_MODO = 'N', LIBERAR_BLOQUEIOS = 0, LIBERACAO_MODO = 'N', "
               "APROVACAO_ORCAMENTO = 'A' WHERE CODIGO_FUNCIONARIO = 200");
    Janela j(1007);
    EXPECT_FALSE(j.w->rgModoAlteracaoComissao->isHidden());
    EXPECT_TRUE(j.w->rgAprovacaoModo->isHidden());
    EXPECT_TRUE(j.w->rgLiberacaoModo->isHidden());
    EXPECT_TRUE(j.w->CheckBox1->isChecked());  // a budget mode is stored
    EXPECT_FALSE(j.w->rgAprovacaoOrcamento->isHidden());

    // Hiding the commission group resets it to "Ambos"; a shown mode group starts on its first item.
    j.w->MarcasDireitos["PERMITE_VISUALIZAR_COMISSAO"]->click();
    EXPECT_TRUE(j.w->rgModoAlteracaoComissao->isHidden());
    EXPECT_TRUE(j.w->lblModoAlteracaoComissao->isHidden());
    j.w->MarcasDireitos["APROVACAO_PAGAMENTO"]->click();
    EXPECT_FALSE(j.w->rgAprovacaoModo->isHidden());
    j.w->MarcasDireitos["LIBERAR_BLOQUEIOS"]->click();
    EXPECT_FALSE(j.w->rgLiberacaoModo->isHidden());
    j.w->CheckBox1->click();
    EXPECT_TRUE(j.w->rgAprovacaoOrcamento->isHidden());
    EXPECT_TRUE(j.w->B_Grava->isEnabled());
    ASSERT_TRUE(j.grava()) << ultimaMensagem();
    // Read in order: commission goes from 0 to 2 when its group is hidden, payment approval and
    // release go from 'N' to their first items V and C when shown, and the budget mode goes from
    // 'A' back to N when its box is cleared.
    EXPECT_EQ(valor("SELECT MODO_ALTERACAO_COMISSAO || '/' || APROVACAO_MODO || '/' || LIBERACAO_MODO || '/' || "
                    "APROVACAO_ORCAMENTO FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"),
              "2/V/C/N");

    // Coming back to the page starts on the sales sub-page.
    j.w->PageControl1->setActivePage(j.w->tbsPermissoes);
    // Moves to another sub-page before leaving, so that finding tbsVendas on return shows a reset
    // and not a page that was never changed.
    j.w->PageControl2->setActivePageIndex(3);
    j.w->PageControl1->setActivePage(j.w->tsGeral);
    j.w->PageControl1->setActivePage(j.w->tbsPermissoes);
    QApplication::processEvents();
    EXPECT_EQ(j.w->PageControl2->ActivePage()->objectName().toStdString(), "tbsVendas");
}

TEST_F(FuncionarioDireitos, OrderApprovalReadsTheStoredLevelByTheCompanysLineOfBusiness) {
    struct Caso {
        const char* ramo;
        const char* legenda;  // of the stored value 2
    };
    // The same stored 2 reads differently by company: "2º Aprovação" for AGRI and "Comercial" for
    // FRIG.
    const Caso casos[] = {{"AGRI", "2º Aprovação"}, {"FRIG", "Comercial"}};
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET APROVACAO_PEDIDO = 2 WHERE CODIGO_FUNCIONARIO = 200");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ramo);
        conn->exec(std::string("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "' WHERE CODIGO_EMPRESA = 1");
        Janela j(1007);
        const bool agri = c.ramo == std::string("AGRI");
        // Two groups serve the one column APROVACAO_PEDIDO; the line of business decides which is
        // shown, and the other must stay hidden.
        ui::TDBRadioGroup* g = agri ? j.w->RB_Aprova_Pedido_AGR : j.w->RB_Aprova_Pedido;
        EXPECT_FALSE(g->isHidden());
        EXPECT_TRUE((agri ? j.w->RB_Aprova_Pedido : j.w->RB_Aprova_Pedido_AGR)->isHidden());
        // The one caption stands beside the shown group.
        auto* grade = qobject_cast<QGridLayout*>(g->parentWidget()->layout());
        ASSERT_NE(grade, nullptr);
        // getItemPosition also wants row and column spans; n only receives those and is not used.
        int linhaGrupo = -1, coluna = 0, n = 0;
        grade->getItemPosition(grade->indexOf(g), &linhaGrupo, &coluna, &n, &n);
        // Collects the row of every caption not hidden, so the comparison below fails on a missing
        // caption and on a second one as well as on a wrong row.
        std::vector<int> linhasRotulo;
        for (QLabel* l : j.w->tbsPermissoes->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Permitir Aprovar Pedidos") && !l->isHidden()) {
                int linha = -1, col = -1;
                grade->getItemPosition(grade->indexOf(l), &linha, &col, &n, &n);
                linhasRotulo.push_back(linha);
                EXPECT_EQ(col, coluna - 1);
            }
        EXPECT_EQ(linhasRotulo, std::vector<int>{linhaGrupo});
        // An index of -1 would mean that no item matches the stored level, and at() must not be
        // called with it.
        ASSERT_GE(g->ItemIndex(), 0);
        EXPECT_EQ(g->Items().at(g->ItemIndex()).toStdString(), c.legenda);
        // Another level chosen in the shown group is what the column keeps.
        g->setItemIndex(3);
        ASSERT_TRUE(j.grava()) << ultimaMensagem();
        EXPECT_EQ(direito("APROVACAO_PEDIDO"), "3");
        // Puts the level back to 2, since the save just left 3 and the next case expects the
        // caption of 2.
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET APROVACAO_PEDIDO = 2 WHERE CODIGO_FUNCIONARIO = 200");
    }
}

TEST_F(FuncionarioDireitos, TheIntegratedLoadRightNamesTheCompanysRouter) {
    struct Caso {
        const char* layout;  // nullptr: the company has no sales parameters
        const char* legenda;
    };
    // "NULL" is pasted unquoted and empties the column, while nullptr deletes the whole parameters
    // row. The deleting case has to stay last, because an UPDATE after it would find no row to
    // change. Layout 4 falls back to the plain caption, as an empty one does.
    const Caso casos[] = {
        {"NULL", "Permite alterar Romaneio já Integrado"},
        {"1", "Permite alterar Romaneio já Integrado no Roteirizador"},
        {"2", "Permite alterar Romaneio já Integrado no Roteirizador Visilog"},
        {"3", "Permite alterar Romaneio já Integrado no Pathfind"},
        {"4", "Permite alterar Romaneio já Integrado"},
        {nullptr, "Permite alterar Romaneio já Integrado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout : "sem parâmetros");
        if (c.layout)
            conn->exec(std::string("UPDATE MERIX_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = ") + c.layout +
                       " WHERE CODIGO_EMPRESA = 1");
        else
            conn->exec("DELETE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        Janela j(1007);
        EXPECT_EQ(j.w->MarcasDireitos["PERMITE_ALTERAR_ROM_INTEGRADO"]->text().toStdString(), c.legenda);
    }
}

TEST_F(FuncionarioDireitos, TheCopyTakesAnExistingOtherEmployeesRightsAndShowsThem) {
    // Employee 1 (Ana) may release prices; 200 may not.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0 WHERE CODIGO_FUNCIONARIO = 200");
    ASSERT_EQ(valor("SELECT PERMITE_LIBERAR_PRECO_VENDA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1"), "1");
    Janela j(1007);
    // The four refused sources are an empty code, the employee's own, one that no employee has,
    // and one that is no number. setText is not filtered the way typing is, so "abc" does reach
    // the handler.
    for (const char* origem : {"", "200", "98765", "abc"}) {
        SCOPED_TRACE(origem);
        j.w->edtFuncionario->setText(QString::fromLatin1(origem));
        // Called directly, because setText moves no focus and so would not trigger the exit by
        // itself.
        j.w->edtFuncionarioExit();
        // Code 200 exists, so its name may be shown even though the copy refuses it; the other
        // three must leave the label empty.
        EXPECT_TRUE(j.w->lblNomeFuncionario->text().isEmpty() || std::string(origem) == "200");
        ui::Messages::clearLog();
        j.w->btnExecutarCopia->click();
        EXPECT_EQ(ultimaMensagem(), "Informe um funcionário de origem existente e diferente do funcionário exibido.");
        EXPECT_EQ(direito("PERMITE_LIBERAR_PRECO_VENDA"), "0");
    }
    // Typed, the code takes digits only.
    j.w->edtFuncionario->clear();
    // Real key presses go through the input filter: of "x1," only the 1 stays.
    QTest::keyClicks(j.w->edtFuncionario, QStringLiteral("x1,"));
    EXPECT_EQ(j.w->edtFuncionario->Text(), "1");
    j.w->edtFuncionarioExit();
    EXPECT_EQ(j.w->lblNomeFuncionario->text().toStdString(), "Ana Paula Schneider");
    j.w->btnExecutarCopia->click();
    EXPECT_EQ(direito("PERMITE_LIBERAR_PRECO_VENDA"), "1");
    // The copy must also reach the open window: the stored column, the loaded field and the check
    // box all have to agree without reopening it.
    EXPECT_EQ(j.w->qryFuncionario.FieldByName("PERMITE_LIBERAR_PRECO_VENDA").AsInteger(), 1);
    EXPECT_TRUE(j.w->MarcasDireitos["PERMITE_LIBERAR_PRECO_VENDA"]->isChecked());
}

TEST_F(FuncionarioDireitos, APendingChangeIsSavedOrDroppedBeforeTheCopyOrStopsIt) {
    struct Caso {
        int resposta;
        const char* custoGravado;  // CUSTO_HORA_EXTRA typed as 15 before the copy
        const char* precoGravado;  // the copied right
    };
    // Yes saves the typed 15 and then copies; No drops it, so the cost stays 0, and still copies;
    // Cancel leaves both at 0.
    const Caso casos[] = {{ui::IDYES, "15", "1"}, {ui::IDNO, "0", "1"}, {ui::IDCANCEL, "0", "0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        // Both columns are reset in each round, since the Yes case leaves the cost at 15 and the
        // right at 1.
        conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0, CUSTO_HORA_EXTRA = NULL "
                   "WHERE CODIGO_FUNCIONARIO = 200");
        Janela j(1007);
        // Leaves an unsaved edit in the window, which is what makes the copy ask its question.
        j.f("CUSTO_HORA_EXTRA").AsFloat(15);
        j.w->edtFuncionario->setText(QStringLiteral("1"));
        ui::Messages::clearLog();
        ui::Messages::answer(c.resposta);
        j.w->btnExecutarCopia->click();
        // No answer left over means that the question was really asked and took the queued one.
        EXPECT_EQ(ui::Messages::pendingAnswers(), 0u);
        // NVL turns the emptied cost into 0, so a dropped edit reads as "0" and not as an empty
        // value.
        EXPECT_EQ(valor("SELECT NVL(CUSTO_HORA_EXTRA, 0) FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200"),
                  c.custoGravado);
        EXPECT_EQ(direito("PERMITE_LIBERAR_PRECO_VENDA"), c.precoGravado);
    }
    // Without the administrator's role nothing is copied.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 0 WHERE CODIGO_FUNCIONARIO = 200");
    // The user is switched before the window is built, so the whole window runs under the other
    // login.
    entra(kBruno);
    Janela j(1007);
    j.w->edtFuncionario->setText(QStringLiteral("1"));
    // The handler is called directly because click() does nothing on a disabled button; this way
    // the refusal is tested in the handler itself.
    j.w->btnExecutarCopiaClick();
    EXPECT_EQ(direito("PERMITE_LIBERAR_PRECO_VENDA"), "0");
}

TEST_F(FuncionarioDireitos, F3OnTheCopysCodeSearchesEmployeesByNameAndNamesTheChoice) {
    // The search word goes in upper case, as names are kept.
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET NOME = 'BRUNO CARVALHO' WHERE CODIGO_FUNCIONARIO = 2");
    Janela j(1007);
    std::vector<std::string> achados;
    // Must be set up before the key press: the search is modal, so keyClick returns only once the
    // dialog closes, and the work inside it has to run from this callback.
    modal::Watch w([&](QWidget* p) {
        auto* pesquisa = qobject_cast<TF_PesquisaGlobal*>(p);
        ASSERT_NE(pesquisa, nullptr);
        pesquisa->Word_Search->setText(QStringLiteral("Bruno"));
        pesquisa->B_Pesquisa->Click();
        for (pesquisa->Query.First(); !pesquisa->Query.Eof(); pesquisa->Query.Next())
            achados.push_back(pesquisa->Query.Fields(0).AsString());
        // The loop leaves the dataset past its last row; going back to the first gives B_OK a
        // current row to hand over.
        pesquisa->Query.First();
        pesquisa->B_OK->Click();
    });
    QTest::keyClick(j.w->edtFuncionario, Qt::Key_F3);
    ASSERT_TRUE(w.fired());
    EXPECT_EQ(achados, std::vector<std::string>{"BRUNO CARVALHO"});
    // The field receives the code of the chosen row, 2, although the search went by name, and the
    // label is filled without a separate exit call.
    EXPECT_EQ(j.w->edtFuncionario->Text(), "2");
    EXPECT_EQ(j.w->lblNomeFuncionario->text().toStdString(), "BRUNO CARVALHO");
}

}  // namespace
