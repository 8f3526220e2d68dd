// Browse and detail base windows over a small registry of units.
#include <gtest/gtest.h>

#include <QDialog>

#include "framework/tests/BasesFixture.h"
#include "platform/ui/Messages.h"

namespace {

bool habilitado(QWidget* w) { return w->isEnabled(); }

// Types text into a control as the keyboard does.
void escreve(QWidget* alvo, const QString& texto) {
    // Sends one key event per character with key code 0, so the control has only the text of the
    // event to go by. "PACOTE" becomes six events.
    for (QChar c : texto) modal::key(alvo, 0, Qt::NoModifier, QString(c));
}

struct DireitosCase {
    const char* nome;
    Usuario usuario;
    bool comLinhas;
    // B_Novo B_Altera B_Exclui B_Print, enabled
    bool novo, altera, exclui, imprime;
};

class DireitosBrowse5 : public BasesTest, public ::testing::WithParamInterface<DireitosCase> {};

TEST_P(DireitosBrowse5, ButtonsFollowRightsAndRows) {
    const DireitosCase& c = GetParam();
    // The rows have to go before the window is shown, and the user has to be in place too, because
    // the button states are checked straight after Show.
    if (!c.comLinhas) conn->exec("DELETE FROM MERIX_VEN.TESTE_UNIDADE");
    entra(c.usuario);
    TF_CadUnidade5 w;
    w.Show();
    EXPECT_EQ(habilitado(w.B_Novo), c.novo);
    EXPECT_EQ(habilitado(w.B_Altera), c.altera);
    EXPECT_EQ(habilitado(w.B_Exclui), c.exclui);
    EXPECT_EQ(habilitado(w.B_Print), c.imprime);
    // The popup items follow their buttons.
    EXPECT_EQ(w.Novo1->isEnabled(), c.novo);
    EXPECT_EQ(w.Altera1->isEnabled(), c.altera);
    EXPECT_EQ(w.Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(w.Imprime1->isEnabled(), c.imprime);
    w.Hide();
}

// look_only keeps B_Altera enabled although kCarla may not change rows: the same button opens the
// detail for viewing. In the two empty cases only B_Novo stays enabled, since the other three
// buttons need a row to act on. The names become parts of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, DireitosBrowse5,
    ::testing::Values(DireitosCase{"all_rights", kAna, true, true, true, true, true},
                      DireitosCase{"no_delete", kBruno, true, true, true, false, true},
                      DireitosCase{"no_delete_empty", kBruno, false, true, false, false, false},
                      DireitosCase{"look_only", kCarla, true, false, true, false, true},
                      DireitosCase{"empty_query", kAna, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BasesTest, EmptyBrowseEnablesItsButtonsOnceTheFirstRowIsPosted) {
    conn->exec("DELETE FROM MERIX_VEN.TESTE_UNIDADE");
    TF_CadUnidade5 w;
    w.Show();
    ASSERT_FALSE(w.B_Altera->isEnabled());
    // The row is only posted to the dataset and no save is requested, so the buttons must react to
    // the dataset itself. Deleting this single row further down brings the browse back to empty,
    // and B_Exclui must go off again.
    w.MainTable.Insert();
    w.MainTable.FieldByName("CODIGO").AsInteger(9);
    w.MainTable.FieldByName("DESCRICAO").AsString("FARDO");
    w.MainTable.Post();
    EXPECT_TRUE(w.B_Altera->isEnabled());
    EXPECT_TRUE(w.B_Exclui->isEnabled());
    EXPECT_TRUE(w.Imprime1->isEnabled());
    w.MainTable.Delete();
    EXPECT_FALSE(w.B_Exclui->isEnabled());
    w.Hide();
}

TEST_F(BasesTest, NewRowThroughTheDetailWindowIsSavedInTheDatabase) {
    TF_CadUnidade5 w;
    w.Show();
    // The action has to be registered before the click on B_Novo, because that click does not
    // return until the detail window has closed. The action then runs while the window is up. A
    // failing ASSERT_NE leaves only the lambda, not the test.
    quandoModal([](QWidget* top) {
        auto* d = dynamic_cast<TF_DetUnidade5*>(top);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->MainTable->State(), db::dsInsert);
        d->MainTable->FieldByName("CODIGO").AsInteger(7);
        d->MainTable->FieldByName("DESCRICAO").AsString("PECA");
        // A successful save also closes the window, so no click on B_Sair follows.
        d->B_Grava->Click();
    });
    w.B_Novo->Click();
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 7"), "PECA");
    // Once the window has closed, the save must have left neither cached changes nor an open
    // transaction behind.
    EXPECT_FALSE(w.MainTable.UpdatesPending());
    EXPECT_FALSE(dm->Database1.InTransaction());
    w.Hide();
}

struct FechamentoCase {
    const char* nome;
    int resposta;             // to "Dados alterados. Deseja gravar o registro?"
    const char* noBanco;      // DESCRICAO of row 2 afterwards
    const char* naJanela;     // DESCRICAO shown by the browse afterwards
};

class FechamentoAlterado : public BasesTest, public ::testing::WithParamInterface<FechamentoCase> {};

TEST_P(FechamentoAlterado, ClosingAChangedRowAsksAndFollowsTheAnswer) {
    const FechamentoCase& c = GetParam();
    TF_CadUnidade5 w;
    w.Show();
    ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(2)));
    bool ficouAberta = false;
    quandoModal([&](QWidget* top) {
        auto* d = dynamic_cast<TF_DetUnidade5*>(top);
        ASSERT_NE(d, nullptr);
        d->MainTable->FieldByName("DESCRICAO").AsString("CAIXA GRANDE");
        // The cancel case needs two closes. The first is answered with mrCancel and must leave the
        // window up with the typed text intact; the second is answered with mrNo, because
        // otherwise the window could not be left. Its expected values are therefore those of the
        // "no" case, "CAIXA".
        if (c.resposta == ui::mrCancel) {
            ui::Messages::answer(ui::mrCancel);
            d->B_Sair->Click();
            ficouAberta = d->isVisible();
            EXPECT_EQ(d->MainTable->FieldByName("DESCRICAO").AsString(), "CAIXA GRANDE");
            ui::Messages::answer(ui::mrNo);
        } else {
            // The answer is queued before B_Sair is clicked, since the question is asked and
            // answered inside that click.
            ui::Messages::answer(c.resposta);
        }
        d->B_Sair->Click();
    });
    w.B_Altera->Click();
    ASSERT_FALSE(ui::Messages::log().empty());
    // Takes the first entry because the cancel case logs the question twice.
    EXPECT_EQ(ui::Messages::log().front().text, "Dados alterados. Deseja gravar o registro?");
    if (c.resposta == ui::mrCancel) {
        EXPECT_TRUE(ficouAberta);
    }
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 2"), c.noBanco);
    // Positions the browse again so that the comparison reads row 2 wherever the browse was left.
    ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(2)));
    EXPECT_EQ(w.MainTable.FieldByName("DESCRICAO").AsString(), c.naJanela);
    EXPECT_FALSE(w.MainTable.UpdatesPending());
    w.Hide();
}

INSTANTIATE_TEST_SUITE_P(Respostas, FechamentoAlterado,
                         ::testing::Values(FechamentoCase{"yes_saves", ui::mrYes, "CAIXA GRANDE", "CAIXA GRANDE"},
                                           FechamentoCase{"no_restores", ui::mrNo, "CAIXA", "CAIXA"},
                                           FechamentoCase{"cancel_keeps_window", ui::mrCancel, "CAIXA", "CAIXA"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// No answer is queued here, and the empty log proves that no question came up. The final dsBrowse
// check shows that opening a row for change and leaving it untouched does not keep the dataset in
// an edit state.
TEST_F(BasesTest, ClosingAnUnchangedRowAsksNothing) {
    TF_CadUnidade5 w;
    w.Show();
    quandoModal([](QWidget* top) { static_cast<TF_DetUnidade5*>(top)->B_Sair->Click(); });
    w.B_Altera->Click();
    EXPECT_TRUE(ui::Messages::log().empty());
    EXPECT_EQ(w.MainTable.State(), db::dsBrowse);
    w.Hide();
}

// Code 1 already belongs to a row and collides with the primary key, while -5 breaks the check
// constraint. Both must reach the user as the constraint's own message.
struct ViolacaoCase {
    const char* nome;
    int codigo;
    const char* mensagem;
};

class ViolacaoAoGravar : public BasesTest, public ::testing::WithParamInterface<ViolacaoCase> {};

TEST_P(ViolacaoAoGravar, ConstraintIsShownByItsMessageAndASecondSaveSucceeds) {
    const ViolacaoCase& c = GetParam();
    TF_CadUnidade5 w;
    w.Show();
    std::string mostrado;
    // The starting values of aberta, estado and transacao are the opposite of what is expected
    // below, so the test fails if the action never runs. They are filled inside the action because
    // the window's state after the refused save is gone once it closes.
    bool aberta = false;
    db::DataSetState estado = db::dsInactive;
    bool transacao = true;
    quandoModal([&](QWidget* top) {
        auto* d = dynamic_cast<TF_DetUnidade5*>(top);
        ASSERT_NE(d, nullptr);
        d->MainTable->FieldByName("CODIGO").AsInteger(c.codigo);
        d->MainTable->FieldByName("DESCRICAO").AsString("NOVA");
        // Armed before the click, because the error box appears during B_Grava's click and would
        // otherwise hold it up. The text of the box ends up in mostrado.
        fechaErro(mostrado);
        d->B_Grava->Click();
        aberta = d->isVisible();
        estado = d->MainTable->State();
        transacao = dm->Database1.InTransaction();
        // The user's data is still there: correcting the code saves.
        EXPECT_EQ(d->MainTable->FieldByName("DESCRICAO").AsString(), "NOVA");
        // 40 is positive and unused, so it satisfies both constraints whichever one the case broke
        // first.
        d->MainTable->FieldByName("CODIGO").AsInteger(40);
        d->B_Grava->Click();
    });
    w.B_Novo->Click();
    EXPECT_EQ(mostrado, c.mensagem);
    EXPECT_TRUE(aberta);
    // After the refused save the row is in dsEdit, although the window was opened for a new row.
    // The second save must still insert it, and the count of 1 below shows that the first attempt
    // left no copy.
    EXPECT_EQ(estado, db::dsEdit);
    EXPECT_FALSE(transacao);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE WHERE DESCRICAO = 'NOVA'"), "1");
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 40"), "NOVA");
    w.Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, ViolacaoAoGravar,
    ::testing::Values(ViolacaoCase{"primary_key", 1, "Já existe uma unidade com este código."},
                      ViolacaoCase{"check", -5, "O código da unidade deve ser positivo."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(BasesTest, DeleteAsksAndRemovesTheRow) {
    // Both answers run against the same database, so mrNo has to come first: after mrYes row 1 no
    // longer exists. The log is not cleared between the rounds, which is why its last entry is
    // read.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        TF_CadUnidade5 w;
        w.Show();
        ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(1)));
        ui::Messages::answer(resposta);
        w.B_Exclui->Click();
        EXPECT_EQ(ui::Messages::log().back().text, "Deseja excluir registro?");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 1"),
                  resposta == ui::mrYes ? "0" : "1");
        w.Hide();
    }
}

TEST_F(BasesTest, DeleteWithoutQuestionTakesTheGivenAnswer) {
    struct Caso {
        int retorno;
        const char* restantes;
    };
    // With false as second argument no question is asked and the third argument stands in for the
    // answer. 7 leaves all three rows and 6 removes row 3, leaving two. The refusing case must run
    // first, since the other one deletes the row that Locate looks for.
    for (Caso c : {Caso{7, "3"}, Caso{6, "2"}}) {
        TF_CadUnidade5 w;
        w.Show();
        ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(3)));
        TF_DetUnidade5 d;
        d.ExcluiRegistro(w.MainTable, false, c.retorno);
        EXPECT_TRUE(ui::Messages::log().empty());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE"), c.restantes) << c.retorno;
        w.Hide();
    }
}

TEST_F(BasesTest, FailedDeleteRollsBackAndDiscardsTheCache) {
    TF_CadUnidade5 w;
    w.Show();
    ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(2)));
    TF_DetUnidade5 d;
    // Stands in for a database error raised late in the deletion. It throws only when exclusao is
    // true, so this also checks that a deletion is announced to OnCommit as one.
    d.OnCommit = [](bool exclusao) {
        if (exclusao) throw std::runtime_error("ORA-20001: Unidade em uso");
    };
    // The exception must reach the caller, but only after the clean-up: transaction ended, row 2
    // still in the table, and the cached deletion discarded so that Locate finds the row in the
    // browse again.
    EXPECT_THROW(d.ExcluiRegistro(w.MainTable, false, ui::IDYES), std::runtime_error);
    EXPECT_FALSE(dm->Database1.InTransaction());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 2"), "1");
    EXPECT_FALSE(w.MainTable.UpdatesPending());
    EXPECT_TRUE(w.MainTable.Locate("CODIGO", db::Value(2)));
    w.Hide();
}

TEST_F(BasesTest, ConsultModeFreezesTheWindowAndTheNextInsertGivesItBack) {
    entra(kCarla);
    TF_CadUnidade5 w;
    w.Show();  // names the window to the rights package; the detail reads the same rights
    TF_DetUnidade5 d;
    // Puts the grid and B_Novo in the opposite of the consult state first, so that the values
    // recorded below can only come from AlteraRegistro.
    d.Itens->ReadOnly = false;
    d.B_Novo->setEnabled(true);
    // Snapshot of the controls taken while the window is up. Starting all false, it makes the
    // checks on sair, sair1 and gridSoLeitura fail if the action never ran.
    struct Visto {
        bool grava, novo, sair, grava1, novo1, sair1, adiciona1, gridSoLeitura;
    } visto{};
    quandoModal([&](QWidget*) {
        visto = {d.B_Grava->isEnabled(), d.B_Novo->isEnabled(), d.B_Sair->isEnabled(), d.Grava1->isEnabled(),
                 d.Novo1->isEnabled(),   d.Sair1->isEnabled(),  d.Adiciona1->isEnabled(), d.Itens->ReadOnly};
        // Writes to the field directly, past the disabled controls. Even so, closing must ask
        // nothing and the stored text must remain "QUILO".
        d.MainTable->FieldByName("DESCRICAO").AsString("MUDOU");
        d.B_Sair->Click();
    });
    ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(1)));
    ui::Messages::clearLog();
    d.AlteraRegistro(w.MainTable);
    EXPECT_FALSE(visto.grava);
    EXPECT_FALSE(visto.novo);
    EXPECT_TRUE(visto.sair);
    EXPECT_FALSE(visto.grava1);
    EXPECT_FALSE(visto.novo1);
    EXPECT_TRUE(visto.sair1);
    EXPECT_FALSE(visto.adiciona1);
    EXPECT_TRUE(visto.gridSoLeitura);
    EXPECT_TRUE(ui::Messages::log().empty()) << "closing in consult mode asks nothing";
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 1"), "QUILO");
    EXPECT_TRUE(d.ModoConsulta());
    // The frozen window runs no show handler of its own any more.
    const int shows = d.shows;

    // Opening for insertion does not look at the rights (the browse disables its New button).
    bool gravaDepois = false, gridDepois = true;
    // Uses the same window object again, so the insertion has to undo the frozen state left by the
    // consultation. The two flags start at the wrong values on purpose, as a guard against an
    // action that never ran.
    quandoModal([&](QWidget*) {
        gravaDepois = d.B_Grava->isEnabled() && d.B_Novo->isEnabled() && d.Grava1->isEnabled();
        gridDepois = d.Itens->ReadOnly;
        // Drops the new row before closing, so that B_Sair finds no changed data to ask about.
        d.MainTable->Cancel();
        d.B_Sair->Click();
    });
    d.NovoRegistro(w.MainTable);
    EXPECT_TRUE(gravaDepois);
    EXPECT_FALSE(gridDepois);
    EXPECT_FALSE(d.ModoConsulta());
    // The handler count rises by exactly one, so the window that was frozen runs its show handler
    // again when opened for insertion.
    EXPECT_EQ(d.shows, shows + 1);
    w.Hide();
}

TEST_F(BasesTest, ConsultaRegistroDisablesSavingOnlyWhileShown) {
    TF_CadUnidade5 w;
    w.Show();
    TF_DetUnidade5 d;
    d.Novo1->setEnabled(false);  // a state of the descendant's own, given back afterwards
    bool gravaDurante = true;
    quandoModal([&](QWidget*) {
        // True if even one of the three controls is enabled, so the expected false covers them
        // all. It starts as true so that a skipped action is noticed.
        gravaDurante = d.B_Grava->isEnabled() || d.B_Novo->isEnabled() || d.Grava1->isEnabled();
        d.B_Sair->Click();
    });
    d.ConsultaRegistro(w.MainTable);
    EXPECT_FALSE(gravaDurante);
    EXPECT_TRUE(d.B_Grava->isEnabled());
    EXPECT_TRUE(d.B_Novo->isEnabled());
    // Novo1 was disabled before the call and must be so again. Enabling everything on the way out
    // would pass the two checks above and fail here.
    EXPECT_FALSE(d.Novo1->isEnabled());
    w.Hide();
}

TEST_F(BasesTest, NewButtonSavesFirstAndAFailedSaveInsertsNothing) {
    TF_CadUnidade5 w;
    w.Show();
    int linhasDepoisDoPrimeiro = 0;
    db::DataSetState estadoDepoisDoPrimeiro = db::dsInactive;
    std::string erro;
    db::DataSetState estadoDepoisDaFalha = db::dsInactive;
    int showsAntes = 0, showsDepois = 0;
    quandoModal([&](QWidget* top) {
        auto* d = static_cast<TF_DetUnidade5*>(top);
        d->MainTable->FieldByName("CODIGO").AsInteger(20);
        d->MainTable->FieldByName("DESCRICAO").AsString("VINTE");
        showsAntes = d->shows;
        // The first click saves row 20, taking the table from three rows to four, and then starts
        // another insertion in the same window. That shows as dsInsert and as one more run of the
        // show handler.
        d->B_Novo->Click();
        showsDepois = d->shows;
        linhasDepoisDoPrimeiro = std::stoi(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE"));
        estadoDepoisDoPrimeiro = d->MainTable->State();
        // The next row repeats the code: the save fails and no third row is started.
        d->MainTable->FieldByName("CODIGO").AsInteger(20);
        d->MainTable->FieldByName("DESCRICAO").AsString("REPETIDO");
        fechaErro(erro);
        // This click fails on the repeated code 20. The window must stay on the refused row with
        // its text, in dsEdit, instead of moving on to a blank one.
        d->B_Novo->Click();
        estadoDepoisDaFalha = d->MainTable->State();
        EXPECT_EQ(d->MainTable->FieldByName("DESCRICAO").AsString(), "REPETIDO");
        // Clears the refused row away before closing: B_Sair asks about changed data, and no
        // answer is queued in this test.
        d->MainTable->Cancel();
        d->Cancela();
        d->B_Sair->Click();
    });
    w.B_Novo->Click();
    EXPECT_EQ(linhasDepoisDoPrimeiro, 4);
    EXPECT_EQ(estadoDepoisDoPrimeiro, db::dsInsert);
    EXPECT_EQ(showsDepois, showsAntes + 1);
    EXPECT_EQ(erro, "Já existe uma unidade com este código.");
    EXPECT_EQ(estadoDepoisDaFalha, db::dsEdit);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE"), "4");
    w.Hide();
}

TEST_F(BasesTest, ExitCheckOfTheActiveEditRunsOnceAndCanStopTheSave) {
    TF_CadUnidade5 w;
    w.Show();
    ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(2)));
    int saidas = 0;
    bool recusa = true;
    bool aberta = false;
    quandoModal([&](QWidget* top) {
        auto* d = static_cast<TF_DetUnidade5*>(top);
        // A widget receives the keyboard focus only in an active window, so activation comes
        // first. processEvents then lets the focus change take effect before the typing starts.
        modal::activate(d);
        // Counts the exit checks and refuses the first one. A programmatic click on B_Grava does
        // not by itself move the focus away from the edit, so the save has to trigger this check.
        // Two clicks must give a count of exactly 2, with no further run when the window closes.
        d->E_Descricao->OnExit = [&] {
            ++saidas;
            if (recusa) ui::Abort();
        };
        d->E_Descricao->setFocus();
        QApplication::processEvents();
        // Selects the old text so that the typed characters replace "CAIXA" instead of being added
        // to it.
        d->E_Descricao->selectAll();
        escreve(d->E_Descricao, QStringLiteral("PACOTE"));
        d->B_Grava->Click();
        aberta = d->isVisible();
        recusa = false;
        d->B_Grava->Click();
    });
    w.B_Altera->Click();
    EXPECT_TRUE(aberta) << "a refused exit check keeps the window open";
    EXPECT_EQ(saidas, 2);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 2"), "PACOTE");
    w.Hide();
}

TEST_F(BasesTest, Generation5TitleClickSortsAscendingAfterTheWhereMarker) {
    TF_CadUnidade5 w;
    w.Show();
    ui::TColumn descricao;
    descricao.FieldName = "DESCRICAO";
    // The second round repeats the click on the same title. The sort must stay ascending, and the
    // ORDER BY line must be replaced, not added again: it stays last with its marker just before
    // it, and the WHERE marker still occurs once.
    for (int vez = 0; vez < 2; ++vez) {
        w.DBGrid1->OnTitleClick(descricao);
        const auto& l = w.MainTable.SQL.lines();
        // Stops the test before the two index expressions below could go under zero on a short
        // statement.
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[l.size() - 1], "ORDER BY \"DESCRICAO\"");
        EXPECT_EQ(l[l.size() - 2], "/* Clausula ORDER BY */");
        EXPECT_EQ(std::count(l.begin(), l.end(), std::string("/* Clausula WHERE */")), 1);
        w.MainTable.First();
        EXPECT_EQ(w.MainTable.FieldByName("DESCRICAO").AsString(), "CAIXA");
    }
    w.Hide();
}

TEST_F(BasesTest, Generation5FilterFindsAQuotedValueAndKeepsItsCriteria) {
    TF_CadUnidade5 w;
    w.Show();
    auto preenche = [](TF_FiltroGlobal2* f, const char* campo, const char* operador, const char* v1) {
        f->Q_Criterio.Append();
        f->Q_Criterio.FieldByName("CAMPO").AsString(campo);
        f->Q_Criterio.FieldByName("OPERADOR").AsString(operador);
        f->Q_Criterio.FieldByName("VALOR1").AsString(v1);
        f->Q_Criterio.Post();
    };
    quandoModal([&](QWidget* top) {
        auto* f = dynamic_cast<TF_FiltroGlobal2*>(top);
        ASSERT_NE(f, nullptr);
        // The apostrophe is given undoubled here, as a user would type it, so turning it into a
        // valid SQL literal is left to the filter.
        preenche(f, "DESCRICAO", "IGUAL", "D'AVILA");
        f->SpeedButton2->Click();
    });
    w.B_Filtro->Click();
    EXPECT_EQ(w.MainTable.RecordCount(), 1);
    EXPECT_EQ(w.MainTable.FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(w.Q_Criterio_Filtro2.RecordCount(), 1);

    // The next filter starts from the kept criterion; a criterion the database rejects leaves
    // the query and the kept criteria as they were.
    int criteriosNaAbertura = 0;
    quandoModal([&](QWidget* top) {
        auto* f = static_cast<TF_FiltroGlobal2*>(top);
        // Read before the second criterion is added, so 1 means that the dialog opened with the
        // criterion kept from the first filter. After the rejected one the browse must still hold
        // 1 and not 2.
        criteriosNaAbertura = f->Q_Criterio.RecordCount();
        preenche(f, "CODIGO", "MAIOR", "abc");
        f->SpeedButton2->Click();
    });
    w.B_Filtro->Click();
    EXPECT_EQ(criteriosNaAbertura, 1);
    EXPECT_EQ(w.MainTable.RecordCount(), 1);
    EXPECT_EQ(w.Q_Criterio_Filtro2.RecordCount(), 1);
    w.Hide();
}

// --- second generation

TEST_F(BasesTest, Generation2ShowsVisualizaWithoutTheRightToChange) {
    struct Caso {
        Usuario u;
        const char* altera;
        bool novo, exclui;
    };
    // Without the right to change, B_Altera is not switched off but relabelled "&Visualiza". The
    // query must be open for all three users, whatever their rights.
    for (Caso c : {Caso{kAna, "&Altera", true, true}, Caso{kBruno, "&Altera", true, false},
                   Caso{kCarla, "&Visualiza", false, false}}) {
        entra(c.u);
        TF_CadUnidade2 w;
        w.Show();
        EXPECT_EQ(w.B_Altera->text().toStdString(), c.altera) << c.u.nome;
        EXPECT_EQ(w.B_Novo->isEnabled(), c.novo) << c.u.nome;
        EXPECT_EQ(w.Novo1->isEnabled(), c.novo) << c.u.nome;
        EXPECT_EQ(w.B_Exclui->isEnabled(), c.exclui) << c.u.nome;
        EXPECT_EQ(w.Exclui1->isEnabled(), c.exclui) << c.u.nome;
        EXPECT_TRUE(w.Q.Active());
        w.Hide();
    }
}

TEST_F(BasesTest, Generation2TitleClickWrapsOnceAndTogglesTheDirection) {
    TF_CadUnidade2 w;
    w.Show();
    ui::TColumn descricao;
    descricao.FieldName = "DESCRICAO";
    w.OnCliqueTitulo(*w.DBGrid1, descricao);
    std::string texto = w.Q.SQL.Text();
    // rfind with position 0 tests for a prefix: the result is 0 only if the text begins with it.
    EXPECT_EQ(texto.rfind("SELECT * FROM (", 0), 0u) << texto;
    EXPECT_NE(texto.find("ORDER BY \"DESCRICAO\" ASC /* ORDER ASC */"), std::string::npos);
    EXPECT_EQ(w.ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");
    w.Q.First();
    EXPECT_EQ(w.Q.FieldByName("DESCRICAO").AsString(), "CAIXA");

    // The second click on the same column turns the direction round, so the first row goes from
    // "CAIXA" to "QUILO". It must reuse the wrapping SELECT of the first click, or the statement
    // would grow with each click.
    w.OnCliqueTitulo(*w.DBGrid1, descricao);
    texto = w.Q.SQL.Text();
    EXPECT_NE(texto.find("ORDER BY \"DESCRICAO\" DESC /* ORDER DESC */"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SELECT * FROM (SELECT * FROM ("), std::string::npos) << "wrapped only once";
    w.Q.First();
    EXPECT_EQ(w.Q.FieldByName("DESCRICAO").AsString(), "QUILO");
    w.Hide();
}

TEST_F(BasesTest, Generation2FilterReopensOnlyWhenTheStatementChanged) {
    TF_CadUnidade2 w;
    w.Show();
    const int abertas = w.aberturas;
    // Cancel keeps the query as it is.
    quandoModal([](QWidget* top) { static_cast<TF_FiltroGlobal*>(top)->B_CancelaClick(); });
    w.B_Filtro->Click();
    EXPECT_EQ(w.aberturas, abertas);
    // Text() ends the single line of the statement with a line break, hence the added one.
    EXPECT_EQ(w.Q.SQL.Text(), std::string(kSelectUnidade) + "\n");

    quandoModal([](QWidget* top) {
        auto* f = static_cast<TF_FiltroGlobal*>(top);
        // This dialog takes raw SQL, so the apostrophe has to be doubled by hand.
        f->MemoWhere->setText("\"DESCRICAO\" = 'D''AVILA'");
        f->B_OKClick();
    });
    w.B_Filtro->Click();
    EXPECT_EQ(w.aberturas, abertas + 1);
    EXPECT_EQ(w.Q.RecordCount(), 1);
    EXPECT_EQ(w.GetCriterioFiltro(), "\"DESCRICAO\" = 'D''AVILA'");
    // The main statement stays free of the filter. A later filter is thus built from the original
    // text and not on top of the previous one.
    EXPECT_EQ(w.GetSQLPrincipal(), std::string(kSelectUnidade) + "\n");

    // The same filter once more changes nothing: the query is not reopened.
    quandoModal([](QWidget* top) { static_cast<TF_FiltroGlobal*>(top)->B_OKClick(); });
    w.B_Filtro->Click();
    EXPECT_EQ(w.aberturas, abertas + 1);
    w.Hide();
}

TEST_F(BasesTest, Generation2AplicaFiltroAddsTheExtraConditionToEveryLaterFilter) {
    TF_CadUnidade2 w;
    w.Show();
    w.AplicaFiltro("CODIGO <= 2");
    EXPECT_EQ(w.ULTIMA_CONDICAO_EXTRA, "CODIGO <= 2");
    EXPECT_EQ(w.Q.RecordCount(), 2);
    EXPECT_TRUE(ui::Messages::log().empty()) << "no dialog is shown";
    quandoModal([](QWidget* top) {
        auto* f = static_cast<TF_FiltroGlobal*>(top);
        // The OR tests the bracketing. The filter alone matches rows 1 and 3, and with "CODIGO <=
        // 2" applied to the whole of it only row 1 remains. Without brackets AND would bind
        // tighter than OR, and row 3 would slip through.
        f->MemoWhere->setText("\"DESCRICAO\" = 'QUILO' OR \"DESCRICAO\" = 'D''AVILA'");
        f->B_OKClick();
    });
    w.B_Filtro->Click();
    EXPECT_EQ(w.Q.RecordCount(), 1);
    EXPECT_EQ(w.Q.FieldByName("CODIGO").AsInteger(), 1);
    w.Hide();
}

TEST_F(BasesTest, AtualizaValueFieldsRereadsTheRowWithoutWriting) {
    TF_CadUnidade2 w;
    w.Show();
    ASSERT_TRUE(w.Q.Locate("CODIGO", db::Value(2)));
    // Kept for comparison: refreshing a row must leave the statement used for saving changes as it
    // was, even when the call throws.
    const std::string modify = w.Upd.ModifySQL.Text();
    // Changes the row behind the browse's back, so the new text can only appear in w.Q by being
    // read again from the database.
    conn->exec("UPDATE MERIX_VEN.TESTE_UNIDADE SET DESCRICAO = 'CAIXA 12' WHERE CODIGO = 2");
    w.AtualizaValueFields("CODIGO");
    EXPECT_EQ(w.Q.FieldByName("DESCRICAO").AsString(), "CAIXA 12");
    EXPECT_FALSE(w.Q.UpdatesPending());
    EXPECT_EQ(w.Q.State(), db::dsBrowse);
    EXPECT_EQ(w.Upd.ModifySQL.Text(), modify);

    // A row that no longer exists changes nothing.
    conn->exec("DELETE FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 2");
    w.AtualizaValueFields("CODIGO");
    EXPECT_EQ(w.Q.FieldByName("DESCRICAO").AsString(), "CAIXA 12");
    EXPECT_FALSE(w.Q.UpdatesPending());
    // The key field is a name put into the statement: anything else is refused.
    EXPECT_ANY_THROW(w.AtualizaValueFields("CODIGO = 1 OR 1"));
    EXPECT_EQ(w.Upd.ModifySQL.Text(), modify);
    w.Hide();
}

TEST_F(BasesTest, Generation2DetailDeletesAfterTheFixedQuestionAndSavesInATransaction) {
    TF_CadUnidade2 w;
    w.Show();
    ASSERT_TRUE(w.Q.Locate("CODIGO", db::Value(3)));
    TF_DetUnidade2 d;
    ui::Messages::answer(ui::mrYes);
    d.ExcluiRegistro(w.Q);
    EXPECT_EQ(ui::Messages::log().back().text, "Deseja excluir registro?");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 3"), "0");

    ASSERT_TRUE(w.Q.Locate("CODIGO", db::Value(1)));
    int commits = 0;
    // Runs inside the transaction, before it is committed, and gets false because this is a save.
    // The check on commits afterwards matters: if the handler were never called, the expectations
    // inside it would pass unnoticed.
    d.OnCommit = [&](bool exclusao) {
        EXPECT_FALSE(exclusao);
        EXPECT_TRUE(dm->Database1.InTransaction());
        ++commits;
    };
    quandoModal([](QWidget* top) {
        auto* dd = static_cast<TF_DetUnidade2*>(top);
        dd->MainTable->FieldByName("DESCRICAO").AsString("QUILOGRAMA");
        dd->B_Grava->Click();
    });
    d.AlteraRegistro(w.Q);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(valor("SELECT DESCRICAO FROM MERIX_VEN.TESTE_UNIDADE WHERE CODIGO = 1"), "QUILOGRAMA");
    w.Hide();
}

}  // namespace

// Reading the rights names the window to the package as an argument: the session's current window
// stays what it was, and a detail window opened on a browse's query is held to that browse's rights.
TEST_F(BasesTest, RightsOfTheWindowLeaveTheSessionsWindowAndBindTheDetail) {
    struct Caso {
        Usuario u;
        const char* janelaDaSessao;  // set before the browse opens; nullptr = none
        bool noInsert, noUpdate, noDelete;
    } casos[] = {
        {kAna, nullptr, false, false, false},
        {kBruno, "F_OUTRA", false, false, true},
        {kCarla, nullptr, true, true, true},
        {kCarla, "f_cadunidade", true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.u.nome) + " " + (c.janelaDaSessao ? c.janelaDaSessao : "-"));
        entra(c.u);
        if (c.janelaDaSessao) {
            // Sets the session's window by hand before the browse opens. The lower-case entry must
            // come back exactly as written, so a rewritten or merely equivalent name would be
            // noticed.
            db::ParamList p;
            p.add("F", std::string(c.janelaDaSessao));
            user->exec("BEGIN MERIX.PKG_MERIX.SET_FORM(:F); END;", &p);
        }
        // Asks the database each time it is called, so the value can be compared both after the
        // browse is shown and after the detail has closed. A null is turned into "-" to match the
        // cases that set no window.
        auto janelaDaSessao = [&] {
            auto cur = user->execute("SELECT MERIX.PKG_MERIX.GET_FORM FROM DUAL");
            cur->next();
            return cur->value(0).isNull() ? std::string("-") : cur->value(0).asString();
        };
        TF_CadUnidade5 w;
        w.Show();
        EXPECT_EQ(janelaDaSessao(), c.janelaDaSessao ? c.janelaDaSessao : "-");
        EXPECT_EQ(w.B_Novo->isEnabled(), !c.noInsert);
        TF_DetUnidade5 d;
        quandoModal([&](QWidget*) { d.B_Sair->Click(); });
        ASSERT_TRUE(w.MainTable.Locate("CODIGO", db::Value(1)));
        d.AlteraRegistro(w.MainTable);
        // The flags are read from d after it has closed, which works because the test owns the
        // window. They must agree with the rights of the browse whose query was passed in.
        EXPECT_EQ(d.NO_Insert, c.noInsert);
        EXPECT_EQ(d.NO_Update, c.noUpdate);
        EXPECT_EQ(d.NO_Delete, c.noDelete);
        EXPECT_EQ(janelaDaSessao(), c.janelaDaSessao ? c.janelaDaSessao : "-");
        w.Hide();
    }
}

// Criteria with the database's functions, arithmetic and concatenation run on the database.
TEST_F(BasesTest, Generation2FilterRunsFunctionsAndArithmetic) {
    // The counts follow from the rows 1 QUILO, 2 CAIXA and 3 D'AVILA. "CODIGO * 2 > 3" gives 2, 4
    // and 6, so rows 2 and 3 match. MOD(CODIGO + 1, 2) is 0 for rows 1 and 3. TRUNC(CODIGO / 2)
    // gives 0, 1 and 1, which needs a division that keeps fractions or cuts them, not one that
    // rounds up.
    struct Caso {
        const char* criterio;
        int linhas;
    } casos[] = {
        {"UPPER(descricao) LIKE 'Q%'", 1},
        {"LOWER(SUBSTR(DESCRICAO, 1, 2)) = 'ca'", 1},
        {"CODIGO * 2 > 3", 2},
        {"MOD(CODIGO + 1, 2) = 0 AND NVL(DESCRICAO, 'x') || '!' <> 'x!'", 2},
        {"TRUNC(CODIGO / 2) = 1", 2},
    };
    TF_CadUnidade2 w;
    w.Show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.criterio);
        quandoModal([&](QWidget* top) {
            auto* f = static_cast<TF_FiltroGlobal*>(top);
            // Replaces the previous criterion. The cases are independent: the third expects two
            // rows right after the second left one.
            f->MemoWhere->setText(c.criterio);
            f->B_OKClick();
        });
        w.B_Filtro->Click();
        // The streamed message is evaluated only when the check fails, that is when the log has an
        // entry, so back() is not called on an empty log.
        EXPECT_TRUE(ui::Messages::log().empty()) << ui::Messages::log().back().text;
        EXPECT_EQ(w.Q.RecordCount(), c.linhas);
        ui::Messages::clearLog();
    }
    w.Hide();
}

// A watch whose window never came must not act in a later test: its action holds references
// into the test that made it. Both owners a left watch can have: another run of this same test
// (--gtest_repeat, told apart by its start) and no test at all.
TEST(QuandoModal, AWatchLeftByAnEarlierTestStaysQuiet) {
    ui::Application::ensureQt();
    TesteCorrente outraRodada = TesteCorrente::agora();
    // Same test but a different start, which is how a repeated run of this test looks. The
    // default-constructed owner in the loop stands for no test at all.
    outraRodada.inicio -= 1;
    for (const TesteCorrente& dono : {outraRodada, TesteCorrente{}}) {
        SCOPED_TRACE(dono.teste ? "an earlier run of this test" : "outside any test");
        bool deixadaRodou = false, minha = false;
        // Registered before the watch that belongs here, so it is already waiting when the dialog
        // opens and would have its chance to act if the owner were not compared.
        quandoModal([&](QWidget*) { deixadaRodou = true; }, {}, 5000, dono);
        QDialog janela;
        quandoModal([&](QWidget* w) {
            minha = true;
            // Ends exec(), which blocks until the dialog is closed; without it the loop would not
            // go on.
            static_cast<QDialog*>(w)->reject();
        });
        janela.exec();
        EXPECT_TRUE(minha);
        EXPECT_FALSE(deixadaRodou);
    }
}
