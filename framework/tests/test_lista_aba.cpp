// The list-tab routing (popup items, double click, title sort), the save-first step of list
// actions and the code look-up field.
#include <QApplication>
#include <QVBoxLayout>

#include "framework/CampoCodigo.h"
#include "framework/ListaAba.h"
#include "framework/tests/FrameworkTest.h"
#include "framework/tests/ModalHelpers.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

namespace {

// Adds two tables to the base fixture: TESTE_REGIAO serves as list and look-up table, TESTE_MESTRE
// holds the one row being edited. The query mestre stays closed until a test calls abreMestre, as
// the popup and title tests need only the list.
class ListaAbaTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        conn->exec("CREATE TABLE MERIX.TESTE_REGIAO (CODIGO NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30))");
        // The names do not follow the codes: sorted by name the codes run 1, 3, 2. That lets the
        // title test tell a sort by name from a sort by code.
        conn->exec("INSERT INTO MERIX.TESTE_REGIAO VALUES (1, 'NORTE')");
        conn->exec("INSERT INTO MERIX.TESTE_REGIAO VALUES (2, 'SUL')");
        conn->exec("INSERT INTO MERIX.TESTE_REGIAO VALUES (3, 'OESTE')");
        conn->exec("CREATE TABLE MERIX.TESTE_MESTRE (ID NUMBER(4) PRIMARY KEY, REGIAO NUMBER(4), NOME_REGIAO VARCHAR2(30))");
        conn->exec("INSERT INTO MERIX.TESTE_MESTRE VALUES (10, 1, 'NORTE')");
    }
    // The master row with its cached updates, as a detail window keeps it.
    void abreMestre() {
        // ROTULO is computed in the select and appears in neither ModifySQL nor InsertSQL, which
        // gives the save-first test a column that can change without there being anything to
        // store.
        mestre.SQL.Add("SELECT ID, REGIAO, NOME_REGIAO, NOME_REGIAO || '' ROTULO FROM MERIX.TESTE_MESTRE ORDER BY ID");
        atualiza.ModifySQL.setText(
            "UPDATE MERIX.TESTE_MESTRE SET REGIAO = :REGIAO, NOME_REGIAO = :NOME_REGIAO WHERE ID = :OLD_ID");
        atualiza.InsertSQL.setText(
            "INSERT INTO MERIX.TESTE_MESTRE (ID, REGIAO, NOME_REGIAO) VALUES (:ID, :REGIAO, :NOME_REGIAO)");
        // With cached updates Post keeps the row locally and the database first sees it in
        // ApplyUpdates, so that is where a duplicate key throws.
        mestre.CachedUpdates = true;
        mestre.RequestLive = true;
        mestre.UpdateObject = &atualiza;
        mestre.Open();
    }
    db::Query mestre;
    db::UpdateSQL atualiza;
};

// A window with a list grid and its three buttons, each counting its clicks.
struct JanelaLista {
    // Widgets added to the layout become children of form, which deletes them; that is why the
    // pointers below are plain and never deleted here.
    ui::TForm form;
    ui::DBGrid* grade;
    ui::TSpeedButton* adiciona;
    ui::TSpeedButton* modifica;
    ui::TSpeedButton* exclui;
    ui::TPopupMenu* menu;
    int adicionou = 0, modificou = 0, excluiu = 0;

    explicit JanelaLista(ui::TDataSource* ds) : form(nullptr, "F_Lista") {
        auto* l = new QVBoxLayout(&form);
        grade = ui::component<ui::DBGrid>(&form, "DBGrid1");
        grade->ReadOnly = true;
        grade->addColumn("CODIGO", "Código", 60);
        grade->addColumn("NOME", "Nome", 120);
        grade->setDataSource(ds);
        l->addWidget(grade);
        adiciona = ui::component<ui::TSpeedButton>(&form, "Adiciona");
        modifica = ui::component<ui::TSpeedButton>(&form, "Modifica");
        exclui = ui::component<ui::TSpeedButton>(&form, "Exclui");
        for (auto* b : {adiciona, modifica, exclui}) l->addWidget(b);
        adiciona->OnClick = [this] { ++adicionou; };
        modifica->OnClick = [this] { ++modificou; };
        exclui->OnClick = [this] { ++excluiu; };
        menu = ui::component<ui::TPopupMenu>(&form, "PopupMenu1");
    }
    // The grid lets go of the data source while it still exists, since form and its children are
    // destroyed only after this body. The source belongs to the test and serves further windows.
    ~JanelaLista() { grade->setDataSource(nullptr); }
};

// Moves the cursor to the first row; its code tells how the query is currently sorted.
int64_t primeiroCodigo(db::Query& q) {
    q.First();
    return q.FieldByName("CODIGO").AsVariant().asInt();
}

}  // namespace

TEST_F(ListaAbaTest, PopupShortcutsAndDoubleClickReachTheButtonsOnlyWhileEnabledUnlessWithoutTest) {
    db::Query q;
    q.SQL.Add("SELECT CODIGO, NOME FROM MERIX.TESTE_REGIAO");
    q.Open();
    ui::TDataSource ds(nullptr, &q);
    struct Case {
        const char* name;
        bool semTeste;
        bool habilitados;
        int esperado;  // clicks each button gets from its shortcut, plus the double click on Modifica
    };
    const Case cases[] = {
        {"enabled buttons run", false, true, 1},
        {"disabled buttons do nothing", false, false, 0},
        {"without test disabled buttons still run", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window on each pass, so the counters start at 0.
        JanelaLista j(&ds);
        auto itens = fw::LigaListaAba({.grade = j.grade,
                                       .menu = j.menu,
                                       .itens = {{"Adiciona1", "Adiciona", fw::AtalhoAdiciona(), j.adiciona, c.semTeste},
                                                 {"Modifica1", "Modifica", fw::AtalhoModificaAlt(), j.modifica, c.semTeste},
                                                 {"Exclui1", "Exclui", fw::AtalhoExclui(), j.exclui, c.semTeste}},
                                       .duploClique = j.modifica,
                                       .duploSemTeste = c.semTeste});
        // Fatal, because itens[2] is read next. The items come back in the order in which they
        // were listed, which makes Exclui1 the third.
        ASSERT_EQ(itens.size(), 3u);
        EXPECT_EQ(itens[2]->objectName(), "Exclui1");
        // Set after the items are linked, so the enabled state has to be looked at when the
        // shortcut fires and not when LigaListaAba runs.
        for (auto* b : {j.adiciona, j.modifica, j.exclui}) b->setEnabled(c.habilitados);
        // Shortcuts reach the window that is active and holds the focus, hence show, activate and
        // setFocus before the first key.
        j.form.show();
        modal::activate(&j.form);
        j.grade->setFocus();
        // Insert, Alt+Enter and Ctrl+Delete are the keys that AtalhoAdiciona, AtalhoModificaAlt
        // and AtalhoExclui must stand for; a changed shortcut has to be changed here too.
        modal::key(j.grade, Qt::Key_Insert);
        modal::key(j.grade, Qt::Key_Return, Qt::AltModifier);
        modal::key(j.grade, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(j.adicionou, c.esperado);
        EXPECT_EQ(j.modificou, c.esperado);
        EXPECT_EQ(j.excluiu, c.esperado);
        j.grade->OnDblClick();
        // Modifica is reached twice, by Alt+Enter and by the double click: 2 * 1 = 2 where clicks
        // are expected and 2 * 0 = 0 where they are not.
        EXPECT_EQ(j.modificou, 2 * c.esperado);
        // Plain Enter is not the change item's key here: the grid keeps it.
        modal::key(j.grade, Qt::Key_Return);
        EXPECT_EQ(j.modificou, 2 * c.esperado);
    }
}

TEST_F(ListaAbaTest, TitleClickSortsAscendingThenDescendingOnlyWhereAsked) {
    db::Query q;
    q.SQL.Add("SELECT CODIGO, NOME FROM MERIX.TESTE_REGIAO");
    q.Open();
    ui::TDataSource ds(nullptr, &q);
    // The handler is called directly with a column on which only FieldName is set, so the sort has
    // to work from that name.
    ui::TColumn nome;
    nome.FieldName = "NOME";
    {
        JanelaLista j(&ds);
        // The fields not named here keep their defaults, so this grid asks for sorting without a
        // menu, items or a double click.
        fw::LigaListaAba({.grade = j.grade, .ordena = true});
        ASSERT_TRUE(bool(j.grade->OnTitleClick));
        j.grade->OnTitleClick(nome);
        EXPECT_EQ(primeiroCodigo(q), 1);  // NORTE, OESTE, SUL
        j.grade->OnTitleClick(nome);
        // Descending by name puts SUL, code 2, on top; descending by code would give 3.
        EXPECT_EQ(primeiroCodigo(q), 2);  // SUL first
    }
    JanelaLista sem(&ds);
    fw::LigaListaAba({.grade = sem.grade, .menu = sem.menu});
    // Without ordena and duploClique neither handler is installed, so a caller can test them for
    // being set; the menu is attached all the same.
    EXPECT_FALSE(bool(sem.grade->OnTitleClick));
    EXPECT_FALSE(bool(sem.grade->OnDblClick));
    EXPECT_EQ(ui::popupMenuOf(sem.grade), sem.menu);
}

// The rule the cases fix: the save runs for a changed row or a new one, and for no other. A
// refused save stops the action unless seFalhar is Segue, and for a new row it stops even then.
// voltaAEditar puts the row into edit only when the action goes on.
TEST_F(ListaAbaTest, SaveFirstRunsOnlyForAChangedOrNewRowAndStopsANewRowThatWasNotStored) {
    abreMestre();
    // Insercao: a new row; NovaRecusada: a new row the database refused (a duplicate key), back in
    // edit with nothing changed since; EdicaoSoExibicao: only a column the save does not write
    // changed (a text the show fills).
    enum Estado { Insercao, EdicaoAlterada, EdicaoIgual, Navegacao, NovaRecusada, EdicaoSoExibicao };
    struct Case {
        const char* name;
        Estado estado;
        // What the save callback returns; false plays a refused save.
        bool gravaResponde;
        fw::SeFalhar seFalhar;
        bool voltaAEditar;
        bool gravou;  // the save ran
        // The expected return value of GravaPrimeiro: whether the list action may continue.
        bool segue;
        db::DataSetState depois;
    };
    using fw::SeFalhar;
    // The two refused new rows end in different states. For Insercao the callback returns without
    // posting, so the row is still in dsInsert; for NovaRecusada the callback tries the database
    // and then calls Edit itself, hence dsEdit.
    const Case cases[] = {
        {"changed row saved, goes on", EdicaoAlterada, true, SeFalhar::Para, false, true, true, db::dsBrowse},
        {"changed row refused stops", EdicaoAlterada, false, SeFalhar::Para, false, true, false, db::dsEdit},
        {"changed row refused goes on when told", EdicaoAlterada, false, SeFalhar::Segue, false, true, true, db::dsEdit},
        {"saved row back into edit", EdicaoAlterada, true, SeFalhar::Para, true, true, true, db::dsEdit},
        {"unchanged row is not saved", EdicaoIgual, true, SeFalhar::Para, false, false, true, db::dsEdit},
        {"a column the save does not write is no change", EdicaoSoExibicao, true, SeFalhar::Para, false, false, true,
         db::dsEdit},
        {"browsing row is not saved", Navegacao, true, SeFalhar::Para, false, false, true, db::dsBrowse},
        {"browsing row put into edit", Navegacao, true, SeFalhar::Segue, true, false, true, db::dsEdit},
        {"new row stored goes on", Insercao, true, SeFalhar::Para, false, true, true, db::dsBrowse},
        {"new row refused stops even when told to go on", Insercao, false, SeFalhar::Segue, true, true, false,
         db::dsInsert},
        {"new row the database refused is saved first", NovaRecusada, true, SeFalhar::Para, false, true, true, db::dsBrowse},
        {"new row the database refused again stops even when told to go on", NovaRecusada, false, SeFalhar::Segue, true,
         true, false, db::dsEdit},
    };
    // Keys for new rows start at 20, clear of the stored 10, and count up because rows saved by
    // earlier passes stay in the table.
    int novo = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings each pass back to a known start: Cancel ends an open edit or insert,
        // CancelUpdates drops rows still pending in the cache, and reopening reads the table
        // again. Without this a refused row would be sent along with the next case's save.
        mestre.Cancel();
        mestre.CancelUpdates();
        mestre.Close();
        mestre.Open();
        if (c.estado == Insercao || c.estado == NovaRecusada) {
            mestre.Insert();
            mestre.FieldByName("ID").AsVariant(c.estado == NovaRecusada ? 10 : novo++);
            if (c.estado == NovaRecusada) {
                // ID 10 is taken by the row from SetUp, so Post passes but ApplyUpdates breaks the
                // primary key. Edit then reopens a row that has not changed since Post, which is
                // the state where a check for changes alone would find nothing to save.
                mestre.Post();
                EXPECT_THROW(mestre.ApplyUpdates(), db::OraError);
                mestre.Edit();
            }
        } else if (c.estado != Navegacao) {
            mestre.Edit();
            // One more than the stored value always differs from it, whatever earlier passes
            // saved: the first case turns 1 into 2, and the next one starts from 2.
            if (c.estado == EdicaoAlterada) mestre.FieldByName("REGIAO").AsFloat(mestre.FieldByName("REGIAO").AsFloat() + 1);
            if (c.estado == EdicaoSoExibicao) mestre.FieldByName("ROTULO").AsString("MOSTRADO");
        }
        bool gravou = false;
        bool segue = fw::GravaPrimeiro(
            mestre,
            [&] {
                // Set before the outcome is decided, so that a refused save counts as having run.
                gravou = true;
                if (!c.gravaResponde) {
                    // The database refuses the row again: it stays pending, back in edit.
                    if (c.estado == NovaRecusada) {
                        // The refusal is expected here and reaches GravaPrimeiro as the return
                        // value false, not as an exception.
                        try {
                            mestre.ApplyUpdates();
                        } catch (const db::OraError&) {
                        }
                        mestre.Edit();
                    }
                    return false;
                }
                // The refused row still carries the key 10; a free number lets the second attempt
                // succeed.
                if (c.estado == NovaRecusada) mestre.FieldByName("ID").AsVariant(novo++);
                // The order matters: Post moves the edit into the cache, ApplyUpdates writes the
                // cache to the database, and CommitUpdates clears it only once the write has
                // succeeded.
                mestre.Post();
                mestre.ApplyUpdates();
                mestre.CommitUpdates();
                return true;
            },
            c.seFalhar, c.voltaAEditar);
        EXPECT_EQ(gravou, c.gravou);
        EXPECT_EQ(segue, c.segue);
        EXPECT_EQ(mestre.State(), c.depois);
    }
}

TEST_F(ListaAbaTest, CodeFieldExitSearchAndF3) {
    abreMestre();
    ui::TDataSource ds(nullptr, &mestre);
    ui::TForm form(nullptr, "F_Codigo");
    auto* l = new QVBoxLayout(&form);
    auto* edit = ui::component<ui::TDBEdit>(&form, "dbeRegiao");
    auto* outro = ui::component<ui::TDBEdit>(&form, "dbeOutro");
    auto* botao = ui::component<ui::TSpeedButton>(&form, "sbRegiao");
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(outro), static_cast<QWidget*>(botao)})
        l->addWidget(w);
    edit->setDataSource(&ds);
    edit->setDataField("REGIAO");
    outro->setDataSource(&ds);
    outro->setDataField("ID");
    // The search callback returns whatever escolha holds at that moment, so each step sets it
    // before searching; a null value plays a cancelled search.
    db::Value escolha;
    int pesquisas = 0, editou = 0;
    // Both blocks use the same field set-up and differ only in the F3 rule. The look-up finds the
    // row of TESTE_REGIAO whose CODIGO equals the code and copies its NOME into NOME_REGIAO of the
    // master row.
    auto config = [&](fw::CampoCodigo::F3 f3) {
        return fw::CampoCodigo::Config{.edit = edit,
                                       .botao = botao,
                                       .descricao = "NOME_REGIAO",
                                       .tabela = "MERIX.TESTE_REGIAO",
                                       .coluna = "NOME",
                                       .chave = "CODIGO",
                                       .pesquisa =
                                           [&] {
                                               ++pesquisas;
                                               return escolha;
                                           },
                                       .aoEditar = [&] { ++editou; },
                                       .converte = fw::ComoInteiro,
                                       .f3 = f3};
    };
    auto nome = [&] { return mestre.FieldByName("NOME_REGIAO").AsVariant(); };

    {
        fw::CampoCodigo campo(config(fw::CampoCodigo::F3::SeHabilitado));
        // The exit step: a known code, an unknown one, a null one, a browsing row.
        struct Case {
            const char* name;
            db::Value codigo;
            bool emEdicao;
            db::Value esperado;
        };
        const Case cases[] = {
            {"known code", 3, true, "OESTE"},
            {"unknown code blanks", 9, true, db::Value()},
            {"null code keeps", db::Value(), true, "NORTE"},
            {"browsing row untouched", 2, false, "NORTE"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // No case is posted, so Cancel brings back region 1 with NORTE. That is why the cases
            // that change nothing expect NORTE.
            mestre.Cancel();
            mestre.First();
            // The browsing case never writes its code 2; it only checks that the exit step leaves
            // a row alone that is not in edit.
            if (c.emEdicao) {
                mestre.Edit();
                mestre.FieldByName("REGIAO").AsVariant(c.codigo);
            }
            campo.Saida();
            EXPECT_EQ(nome(), c.esperado);
        }

        // A cancelled search changes nothing; a choice on a browsing row edits it and fills both.
        mestre.Cancel();
        escolha = db::Value();
        campo.Pesquisa();
        EXPECT_EQ(mestre.State(), db::dsBrowse);
        // ComoInteiro cuts 2.7 down to 2, so the look-up finds SUL; rounding would give 3 and
        // OESTE.
        escolha = db::Value(2.7);
        botao->Click();
        EXPECT_EQ(mestre.State(), db::dsEdit);
        // Counted since the start of the test, so neither the exit steps nor the cancelled search
        // called aoEditar; only the choice did.
        EXPECT_EQ(editou, 1);
        EXPECT_EQ(mestre.FieldByName("REGIAO").AsVariant().asInt(), 2);
        EXPECT_EQ(nome(), "SUL");

        // F3 clicks the button only while it is enabled.
        form.show();
        modal::activate(&form);
        edit->setFocus();
        // The direct search and the button click above have already been counted, so the F3 check
        // starts again from 0.
        pesquisas = 0;
        botao->setEnabled(false);
        modal::key(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 0);
        botao->setEnabled(true);
        modal::key(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 1);
    }
    {
        fw::CampoCodigo campo(config(fw::CampoCodigo::F3::Sempre));
        // The edit has no search button now and botao is disabled, so the one search counted below
        // is due to the Sempre rule.
        ui::setSearchButton(edit, nullptr);
        pesquisas = 0;
        botao->setEnabled(false);
        edit->setFocus();
        modal::key(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 1);
        edit->ReadOnly = true;
        modal::key(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 1);
        // ReadOnly and setReadOnly are two separate locks, tested one at a time: this one is
        // released before the other is set. Either of them must keep F3 from searching, so the
        // count stays at 1.
        edit->ReadOnly = false;
        edit->setReadOnly(true);  // as a window locks its edits
        modal::key(edit, Qt::Key_F3);
        EXPECT_EQ(pesquisas, 1);
    }
    // The edits are detached while form, ds and the query all still exist, as JanelaLista does for
    // its grid.
    edit->setDataSource(nullptr);
    outro->setDataSource(nullptr);
}
