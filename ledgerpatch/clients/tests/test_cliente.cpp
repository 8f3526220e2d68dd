// The client window opened from the entity window's "&Detalhe": what it shows for a stored and a
// new client, the save with its checks, and two workstations on one client.
#include <QApplication>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_Erro.h"
#include "framework/U_SEFAZ.h"
#include "platform/ui/Application.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "framework/tests/U_CEPServico.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Dependente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Informacao.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Local_Entrega.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

using D = TF_Entidade2_Detalhe;

// Fixture for the client window. Its tests reach the window through abreCliente and work on it
// inside the callback, while the modal window is up. What they read after abreCliente returns is
// the state once that window is gone. The connection, the paths and the message helpers come from
// EntidadesBase.
class Clientes : public EntidadesBase {
protected:
    // The base set-up runs first because conn is used straight afterwards. The setting is written
    // before a test opens a window, and a test that needs the credit page writes 1 over it.
    void SetUp() override {
        EntidadesBase::SetUp();
        // The demo shows the credit page, which asks every client save for a registration type;
        // these clients are stored without one (the credit tests turn the page on themselves).
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 0");
        // The registration is made on the class of the entity window and not on an instance, so it
        // outlives the windows of one test. It binds the client kind to the global
        // F_Entidade2_Cliente, the pointer abreCliente checks while the window is up and after it
        // has closed.
        D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
    }
    // Takes the registration back by giving the client kind an empty entry, since it belongs to
    // the class and would otherwise reach the tests that run next. This comes before the base
    // tears down what it set up, the reverse of SetUp.
    void TearDown() override {
        D::RegistraJanelaTipo(D::Cliente, {});
        EntidadesBase::TearDown();
    }
    // Chooses "Cliente" and presses "&Detalhe"; `age` runs with the client window once it is up
    // and must close it. False when no client window came up.
    bool abreCliente(Detalhe& x, const std::function<void(TF_Entidade2_Cliente&)>& age) {
        // Only the radio button's state is set here; the events are then processed so that
        // whatever follows from the choice is done before "&Detalhe" is pressed.
        x.d->rbCliente->setChecked(true);
        QApplication::processEvents();
        bool veio = false;
        // The watch has to stand before the click, because the click does not come back until the
        // client window is closed. It is called for other windows too, so what is not a client
        // window is passed over and does not set `veio`.
        modal::Watch w([&](QWidget* janela) {
            auto* c = qobject_cast<TF_Entidade2_Cliente*>(janela);
            if (!c) return;
            veio = true;
            // The window found on screen must be the one the registered global points to, since
            // other code reaches the open client window through that pointer.
            EXPECT_EQ(c, F_Entidade2_Cliente);
            age(*c);
            // An ASSERT inside `age` returns from that lambda only and would leave the window up.
            // Closing it here lets the modal loop end, so a failed check shows as a failure and
            // not as a run that hangs. It also closes the window for callbacks that finish without
            // closing it themselves.
            if (c->isVisible()) c->setModalResult(ui::mrCancel);
        });
        // Returns when the client window has closed, so by the next line `age` has already run and
        // `veio` holds its final value.
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        EXPECT_EQ(F_Entidade2_Cliente, nullptr);  // released
        return veio;
    }
    // Gives the field of the window's own row, not a copy, so a value set through it is a change
    // to that row. The reference is of use only while the window exists; some tests below define a
    // local `f` that hides this one.
    db::Field& f(TF_Entidade2_Cliente& c, const char* nome) { return c.qryCliente.FieldByName(nome); }
};

}  // namespace

TEST_F(Clientes, StoredClientOpensInEditAndClosesWithoutAskingWhenNothingChanged) {
    // Entity 1005 is the one that holds client 601. The second argument is false for an entity
    // already stored; the test that creates an entity passes 0 and true.
    Detalhe x(1005, false);
    ASSERT_TRUE(x.d->rbCliente->isEnabled());
    // Cleared before the window opens, so the search at the end covers the messages of the opening
    // as well as those of the closing.
    ui::Messages::clearLog();
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
        EXPECT_EQ(c.Caption(), "Entidade Cliente");
        EXPECT_EQ(f(c, "CODIGO_CLIENTE").AsInteger(), 601);
        // The stored row is in edit as soon as the window shows, which is why the tests set fields
        // without calling Edit first. Being in edit is not yet a change: the save button stays
        // disabled.
        EXPECT_EQ(c.qryCliente.State(), db::dsEdit);
        EXPECT_EQ(c.PageControl1->currentWidget(), c.tsDadosPessoais);
        EXPECT_EQ(c.PageControl1->count(), 19);
        EXPECT_EQ(c.Label5->text(), "CNPJ");
        EXPECT_FALSE(c.B_Novo->isVisible());
        EXPECT_FALSE(c.B_Grava->isEnabled());  // until the first change
        // The owners of the demo client, under its own code.
        EXPECT_EQ(c.Q_Entidade2_Proprietario.RecordCount(), 2);
        // A stored client: the situation is not changed here.
        EXPECT_FALSE(c.DBESITUACAO->isEnabled());
        c.B_Sair->Click();
    }));
    // The whole log is searched and not just the last message, since the question could have been
    // followed by another one. Other messages are allowed here.
    for (const auto& m : ui::Messages::log()) EXPECT_NE(m.text, "Deseja gravar os dados?");
}

TEST_F(Clientes, NewClientStartsFromTheEntityAndIsStoredWithItsCodeAndRelationshipInOneSave) {
    // Entity 1019 starts without a client, which the count further down asserts before the window
    // opens. Without that guard the window could open on a stored row and the insert would not be
    // exercised.
    Detalhe x(1019, false);
    // The registry's answer is already at hand: the look-up records it without asking the service.
    TXMLCadastro& ultima = x.d->Sefaz()->XMLCadastro;
    // The answer at hand is recognised by its document, so the CNPJ is taken from the entity's own
    // data and not typed as a literal. It then keeps matching if the demo entity gets another
    // document.
    TEntidade e;
    x.d->PegaDadosEntidade(e);
    ultima.CNPJ = e.CGC;
    ultima.SituacaoCadastro = "1";
    ultima.XML = "<retConsCad/>";
    ASSERT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "0");
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
        // An ASSERT, because the checks that follow are about defaults a new row is given; on a
        // stored row they would compare against whatever the client had.
        ASSERT_EQ(c.qryCliente.State(), db::dsInsert);
        EXPECT_EQ(f(c, "CGC").AsString(), x.f("CPF_CNPJ").AsString());
        EXPECT_EQ(f(c, "CEP_COBRANCA").AsString(), x.f("CEP").AsString());
        EXPECT_EQ(f(c, "ESPECIE_PAGAMENTO").AsString(), "CO");
        EXPECT_EQ(f(c, "TIPO_TROCA").AsString(), "CH");
        // EXPECT_DOUBLE_EQ allows four units in the last place. This literal lies about 3.3e-16
        // below 1/3, which is six units at that size, so the default has to carry these fifteen
        // digits; a default computed as 1.0/3 would fail.
        EXPECT_DOUBLE_EQ(f(c, "COMPRA_SEG_HORARIO").AsFloat(), 0.333333333333333);
        EXPECT_DOUBLE_EQ(f(c, "PERCENTUAL_MORA_DIARIA").AsFloat(), 0.033);
        EXPECT_TRUE(c.DBESITUACAO->isEnabled());  // a new client chooses its situation
        // The situation has no default that the save accepts: it is the one field this test fills
        // in by hand, and saving with it empty is refused.
        f(c, "CODIGO_SITUACAO").AsInteger(2);
        // One call must store the client, its relationship and its occurrence, which the queries
        // below read one by one. The callback ends without closing the window; if the save left it
        // open, abreCliente closes it.
        ui::dispatch([&] { c.B_GravaClick(); });
    }));
    // The new client takes the entity's id as its code: 1019 in both columns. The queries further
    // down rely on this when they look the client up by code.
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "1019");
    // The field is named CODIGO_SITUACAO in the window's query but lands in the column
    // SEQUENCIAL_SITUACAO_CLIENTE, so the 2 set above is looked for under the other name.
    EXPECT_EQ(valor("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "2");
    // The type is found by its code 1 through a subquery, so the test does not depend on the key
    // the type table gives it. A count of exactly 1 also catches a relationship written twice.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019 AND "
                    "ID_TIPO_ENTIDADE = (SELECT ID_TIPO_ENTIDADE FROM MERIX_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 1)"),
              "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1019"), "1");
    // Committed: another workstation reads it.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The row's presence is the point and not the column's value: a second connection sees
    // committed data only, so finding the row proves that the save did commit.
    auto cur = outra->execute("SELECT INSCRICAO_ESTADUAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1019");
    ASSERT_TRUE(cur->next());
}

TEST_F(Clientes, EachRefusedCheckShowsItsMessageKeepsTheRowAndWritesNothing) {
    // One refusal per case. `prepara` spoils a row that is otherwise fit to be saved, so the
    // message can only come from the rule under test. `naAbaDadosPessoais` marks the cases where
    // the window must also be on the personal data page afterwards.
    struct Caso {
        const char* nome;
        std::function<void(TF_Entidade2_Cliente&)> prepara;
        const char* mensagem;
        bool naAbaDadosPessoais;
    };
    // Makes the `prepara` of the cases that differ in one field. The inner lambda captures the
    // name and value by copy, because it is run long after this call has returned; a default
    // db::Value() sets the field to null.
    auto campo = [](const char* c, db::Value v) {
        return [c, v](TF_Entidade2_Cliente& j) { j.qryCliente.FieldByName(c).AsVariant(v); };
    };
    const Caso casos[] = {
        {"no situation", campo("CODIGO_SITUACAO", db::Value()), "Atenção! Informe o campo Situação na aba Dados Pessoais.",
         true},
        {"unknown registration type", [](TF_Entidade2_Cliente& j) { j.DBEdit20->setText("77"); },
         "Tipo Cadastro não encontrado!", true},
        {"freight charged in mode 1",
         [](TF_Entidade2_Cliente& j) {
             // Charging freight is accepted in modes 0 and 3 only. Here the charge is on with mode
             // 1; the test of what the checks let through has the other side, modes 0 and 3 with
             // the charge and mode 1 without it.
             j.qryCliente.FieldByName("COBRAR_FRETE_VENDA").AsInteger(1);
             j.qryCliente.FieldByName("CODIGO_MODALIDADE_FRETE").AsInteger(1);
         },
         "Atenção! Só é permitido cobrar frete para as modalidades 0 e 3.", false},
        {"layout missing for the e-mailed file", campo("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 1),
         "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o "
         "Layout! Por favor, verifique os campos na aba Preferências!",
         false},
        {"monthly fixed days without days",
         [](TF_Entidade2_Cliente& j) {
             // Only the switch and the type M are set. The days themselves are left as the stored
             // client has them, which is empty, and that emptiness is what gets refused.
             j.qryCliente.FieldByName("UTILIZA_DIAS_FIXOS_VENCIMENTO").AsInteger(1);
             j.qryCliente.FieldByName("TIPO_DIAS_PERMITIDOS").AsString("M");
         },
         "É Necessário informar os dias de vencimento!", false},
        {"weekly fixed days without week days",
         [](TF_Entidade2_Cliente& j) {
             j.qryCliente.FieldByName("UTILIZA_DIAS_FIXOS_VENCIMENTO").AsInteger(1);
             j.qryCliente.FieldByName("TIPO_DIAS_PERMITIDOS").AsString("S");
             // A day is given here so that the rule about missing days is met and cannot be the
             // one that answers. The cleared week days are then the only thing lacking for type S.
             j.qryCliente.FieldByName("DIAS_VENCIMENTO_PERMITIDOS").AsString("5");
             j.qryCliente.FieldByName("DIAS_SEMANA_PERMITIDOS").Clear();
         },
         "É Necessário informar os dias da semana para o vencimento!", false},
        {"layout 0 for the e-mailed file",
         [](TF_Entidade2_Cliente& j) {
             j.qryCliente.FieldByName("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger(1);
             // A layout of 0 counts as no layout: it gives the same message as the case above,
             // where the field is left unset.
             j.qryCliente.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsInteger(0);
         },
         "Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário informar o "
         "Layout! Por favor, verifique os campos na aba Preferências!",
         false},
        // One item over the configured maximum of 30.
        {"items over the maximum",
         [](TF_Entidade2_Cliente& j) {
             // The limit is judged only while the break is on. 31 with the switch at 1 is refused
             // against 30, while the later test stores 30 with the switch on and lets 31 through
             // with it off.
             j.qryCliente.FieldByName("QUEBRA_NOTA_ITENS").AsInteger(1);
             j.qryCliente.FieldByName("TOTAL_ITENS_QUEBRA").AsInteger(31);
         },
         "O total de itens para quebra da Nota Fiscal não pode ultrapassar 30!", false},
        {"unknown account", campo("CONTA", std::string("9999")), "Conta Contábil não cadastrada!", false},
        {"inactive account", campo("CONTA", std::string("2102")), "Conta Contábil informada está desativada!", false},
        {"account with children", campo("CONTA", std::string("2")), "A conta contábil não é do último nível !", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(1005, false);
        // NVL turns an empty contact into '-', so "was null before and is null after" can be
        // compared as plain text. It is read before the window opens and compared again once the
        // window has closed.
        const std::string antes = valor("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            // A stored client without a situation would be refused for that alone, so it gets one
            // first. The order matters: `prepara` runs later and can take it away again, as the
            // "no situation" case does.
            j.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
            // The marker of the test. It has to stay in the row on screen after the refusal and
            // must not have reached the table.
            j.qryCliente.FieldByName("CONTATO").AsString("NOVO CONTATO");
            c.prepara(j);
            ui::Messages::clearLog();
            // Stays false unless GravaCliente itself returns true, so a save that never gets to
            // its return does not pass for a successful one.
            bool gravou = false;
            ui::dispatch([&] { gravou = j.GravaCliente(); });
            EXPECT_FALSE(gravou);
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            // A refusal must leave the clerk where he was: the row still in edit and the typed
            // contact still in it, ready to be corrected and saved again.
            EXPECT_TRUE(j.Editando());
            EXPECT_EQ(j.qryCliente.FieldByName("CONTATO").AsString(), "NOVO CONTATO");
            if (c.naAbaDadosPessoais) {
                EXPECT_EQ(j.PageControl1->currentWidget(), j.tsDadosPessoais);
            }
            // Cancel drops the edit of the current row and CancelUpdates the changes held back for
            // the database. With both gone the window can close without pending changes.
            j.qryCliente.Cancel();
            j.qryCliente.CancelUpdates();
            j.setModalResult(ui::mrCancel);
        }));
        EXPECT_EQ(valor("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), antes);
    }
}

// Two meetings of the same two clerks: first on different columns, where both changes must
// survive, then on the same column, where the second save must be refused.
TEST_F(Clientes, AnotherWorkstationSavesWhileOneHoldsAChangedClient) {
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
        // The situation and the charging postal code are there so that the save passes its checks;
        // the contact is the change whose fate is followed.
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CONTATO").AsString("CONTATO DA PRIMEIRA");
        f(c, "CEP_COBRANCA").AsString("90010-150");
        // The other clerk is not kept waiting by the open window and writes a column this window
        // does not write.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // Runs while the client window is open with unsaved changes. That it does not throw shows
        // the open edit holds no lock on the client's row that would stop another connection from
        // updating it.
        EXPECT_NO_THROW(outra->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 777 WHERE CODIGO_CLIENTE = 601"));
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
        // A column the other clerk changed under this window is not overwritten silently.
        EXPECT_EQ(c.qryCliente.State(), db::dsBrowse);  // stored
        // The first save left the query in browse, so a further change needs Edit. The row on
        // screen is then the one this window last knew, which is what the coming conflict is
        // measured against.
        c.qryCliente.Edit();
        f(c, "SUFRAMA").AsString("SUF-1");
        // The order makes the conflict: this window has changed SUFRAMA but not saved, the other
        // clerk stores SUF-3, then this window tries to store SUF-1 over a value it never read.
        EXPECT_NO_THROW(outra->exec("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = 'SUF-3' WHERE CODIGO_CLIENTE = 601"));
        gravou = false;
        ui::Messages::clearLog();
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(c.Editando());
        // The refused change is still pending and would stay so; it is thrown away here because
        // this clerk gives up.
        c.qryCliente.Cancel();
        c.qryCliente.CancelUpdates();
        c.setModalResult(ui::mrCancel);
    }));
    // The contact comes from the first save, which the later refusal must not undo. SUF-3 is the
    // other clerk's value, and 777 shows that the first save did not write the credit limit back
    // from its older copy of the row.
    EXPECT_EQ(valor("SELECT CONTATO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "CONTATO DA PRIMEIRA");
    EXPECT_EQ(valor("SELECT SUFRAMA FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "SUF-3");
    EXPECT_EQ(valor("SELECT LIMITE_CREDITO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "777");
}

// The main and the charging address each have a reference point, in columns with similar names.
// Two different texts are used so that an edit bound to the wrong column shows up as the wrong
// text.
TEST_F(Clientes, EachAddressKeepsItsOwnReferencePoint) {
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CEP_COBRANCA").AsString("90010-150");
        f(c, "PONTO_REFERENCIA").AsString("EM FRENTE A PRACA");
        // The page is made when it is first opened, so its edits can be looked up only after this
        // call.
        ASSERT_TRUE(walk::abreAba(c.PageControl1, "Endereços"));
        // The address page's edit: dialogs owned by the window have edits of that name too.
        auto* cobranca = c.tsEnderecoCobranca->findChild<ui::TDBEdit*>("DBEdit1");
        ASSERT_NE(cobranca, nullptr);
        // setText changes only what the edit shows. UpdateRecord passes it on to the field, the
        // step that leaving the edit would otherwise bring about; without it the save would store
        // the old reference point.
        cobranca->setText("FUNDOS DO DEPOSITO");
        cobranca->UpdateRecord();
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
        c.setModalResult(ui::mrCancel);
    }));
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto cur = outra->execute(
        "SELECT PONTO_REFERENCIA, PONTO_REFERENCIA_COBRANCA FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
    // Both columns are read in one query at a second connection, so the two texts are what was
    // committed and not what the window still holds.
    ASSERT_TRUE(cur->next());
    EXPECT_EQ(cur->value(0).asString(), "EM FRENTE A PRACA");
    EXPECT_EQ(cur->value(1).asString(), "FUNDOS DO DEPOSITO");
    // Opened again, the charging edit shows the charging reference.
    Detalhe y(1005, false);
    // A second opening checks the way back. If both edits were crossed in the same manner, writing
    // and reading would hide it on screen, which is why the columns are compared above as well.
    ASSERT_TRUE(abreCliente(y, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(walk::abreAba(c.PageControl1, "Endereços"));
        EXPECT_EQ(c.tsEnderecoCobranca->findChild<ui::TDBEdit*>("DBEdit1")->text(), "FUNDOS DO DEPOSITO");
        EXPECT_EQ(c.tsEnderecoCobranca->findChild<ui::TDBEdit*>("dbePontoReferencia")->text(), "EM FRENTE A PRACA");
        // The main address is the entity's: shown, not typed, also once the window's edits are writable.
        for (const char* nome : {"dbeCEPPrincipal", "dbeEnderecoPrincipal", "dbeNumeroPrincipal", "dbeBairroPrincipal",
                                 "dbeCidadePrincipal", "dbeUFPrincipal"}) {
            // Looked up under the address page by name, with the name in the failure text, since
            // the six checks share these lines.
            auto* e = c.tsEnderecoCobranca->findChild<ui::TDBEdit*>(nome);
            ASSERT_NE(e, nullptr) << nome;
            EXPECT_FALSE(e->isEnabled()) << nome;
        }
        EXPECT_TRUE(c.tsEnderecoCobranca->findChild<ui::TDBEdit*>("dbePontoReferencia")->isEnabled());
    }));
}

TEST_F(Clientes, EachListsPopupAndDoubleClickReachItsOwnButtons) {
    // A popup item and the button it has to press. The caption is compared as a whole, accelerator
    // sign included, and the shortcut exactly, where an empty QKeySequence means that the item has
    // none.
    struct Item {
        const char* titulo;
        const char* botao;
        QKeySequence atalho;
    };
    // What one grid of the window must offer: its menu with the items in order, the button its
    // double click presses, whether those routes work while the buttons are disabled, and whether
    // a click on a title is handled. `duplo` may name a button that has no item, as for DBGrid14.
    struct Lista {
        const char* grade;
        const char* menu;
        std::vector<Item> itens;
        bool itensSemTeste;  // the items run their handlers also while the buttons are disabled
        const char* duplo;   // nullptr: no double click
        bool duploSemTeste;
        bool ordena;
    };
    const QKeySequence ins(Qt::Key_Insert), ent(Qt::Key_Return), del(Qt::CTRL | Qt::Key_Delete);
    // The usual three items, always in the order add, change, remove with Insert, Enter and
    // Ctrl+Delete. The lambda captures by reference, which is fine because it is called only while
    // the three shortcuts above are alive.
    auto tres = [&](const char* a, const char* m, const char* e) {
        return std::vector<Item>{{"Adiciona", a, ins}, {"Modifica", m, ent}, {"Exclui", e, del}};
    };
    // The same three with an accelerator in the caption. One grid, DBGrid6, has its menu written
    // so, and the comparison of captions would fail with the plain form.
    auto comE = [&](const char* a, const char* m, const char* e) {
        return std::vector<Item>{{"&Adiciona", a, ins}, {"&Modifica", m, ent}, {"&Exclui", e, del}};
    };
    const Lista listas[] = {
        {"DBGrid10", "PopupMenu13", tres("B_ADICIONA2", "B_MODIFICA2", "B_EXCLUI2"), false, "B_MODIFICA2", false,
         true},
        {"DBGrid3", "PopupMenu6", tres("SpeedButton2", "SpeedButton4", "SpeedButton5"), false, "SpeedButton4", false,
         false},
        {"DBGrid7", "PopupMenu5", tres("SpeedButton11", "SpeedButton12", "SpeedButton13"), false, "SpeedButton12",
         false, true},
        {"DBGrid6", "PopupMenu4", comE("SpeedButton7", "SpeedButton9", "SpeedButton10"), false, "SpeedButton9", false,
         true},
        {"DBGrid9", "PopupMenu9", tres("b_adiciona_dependente", "b_modifica_dependente", "b_exclui_dependente"),
         false, "b_modifica_dependente", false, false},
        {"DBGrid12", "PopupMenu10",
         tres("B_Adiciona_Info_Especificas", "B_modifica_Info_Especificas", "B_Exclui_Info_Especificas"), false,
         "B_modifica_Info_Especificas", false, true},
        {"DBGrid_Linha", "PopupMenu11",
         {{"Adiciona", "B_Adiciona_linha", ins}, {"Modifica", "b_modifica_linha", QKeySequence()},
          {"Exclui", "B_Exclui_Linha", del}},
         false, "b_modifica_linha", true, true},
        {"DBGrid_Etiqueta", "PopupMenu12", {{"Adiciona", "B_AdicionaEtiqueta", ins}, {"Exclui", "B_ExcluiEtiqueta", del}},
         false, nullptr, false, false},
        {"DBGrid14", "PopupMenu15", {{"Adiciona", "B_AdicionaCategoria", ins}, {"Exclui", "B_ExcluiCategoria", del}},
         false, "B_ModificaCategoria", true, true},
        {"DBGrid13", "PopupMenu14", tres("b_add_propriedade", "b_mod_propriedade", "b_exclui_propriedade"), true,
         "b_mod_propriedade", true, false},
    };
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
        for (const Lista& l : listas) {
            SCOPED_TRACE(l.grade);
            auto* grade = fw::Controle<ui::DBGrid>(&c, l.grade);
            ASSERT_NE(grade, nullptr);
            ui::TPopupMenu* menu = ui::popupMenuOf(grade);
            ASSERT_NE(menu, nullptr);
            // The menu is taken from the grid and then identified by name, so a grid that was
            // given some other grid's popup fails here and not in the clicks.
            EXPECT_EQ(menu->objectName(), l.menu);
            const auto itens = menu->Items();
            // An ASSERT, because the loops below use one index for both lists and would run past
            // the shorter one.
            ASSERT_EQ(itens.size(), l.itens.size());
            // Clicks counted by button name. A name not yet seen reads as 0, so no entry has to be
            // prepared. The map is new for each grid, so the counts of one grid do not leak into
            // the next.
            std::map<std::string, int> cliques;
            std::vector<ui::TSpeedButton*> botoes;
            // Readies a button for counting: enables it and puts a counter in place of its
            // handler, so no dialog opens. The name is copied into the handler, while the count
            // goes to this grid's `cliques`. It returns null when the button does not exist, which
            // the callers assert.
            auto liga = [&](const char* nome) {
                auto* b = c.findChild<ui::TSpeedButton*>(nome);
                if (!b) return b;
                b->setEnabled(true);
                b->OnClick = [&cliques, n = std::string(nome)] { ++cliques[n]; };
                botoes.push_back(b);
                return b;
            };
            for (const Item& i : l.itens) ASSERT_NE(liga(i.botao), nullptr) << i.botao;
            // For most grids this is the button of the "Modifica" item, wired a second time with
            // the same counter. That changes nothing in the counts; the button just stands twice
            // in `botoes`.
            if (l.duplo) {
                ASSERT_NE(liga(l.duplo), nullptr) << l.duplo;
            }
            for (size_t i = 0; i < itens.size(); ++i) {
                EXPECT_EQ(itens[i]->Caption(), QString::fromUtf8(l.itens[i].titulo));
                EXPECT_EQ(itens[i]->shortcut(), l.itens[i].atalho) << l.itens[i].titulo;
                itens[i]->Click();
                // Exactly 1, counted under the item's own button: an item that presses its
                // neighbour leaves its own at 0, and one wired twice would give 2.
                EXPECT_EQ(cliques[l.itens[i].botao], 1) << l.itens[i].titulo;
            }
            EXPECT_EQ(bool(grade->OnDblClick), l.duplo != nullptr);
            // The starting point is not always 0. In DBGrid10 the item "Modifica" has already
            // pressed B_MODIFICA2 once, so the double click takes it from 1 to 2; in DBGrid14 no
            // item presses B_ModificaCategoria and it goes from 0 to 1.
            const int antes = l.duplo ? cliques[l.duplo] : 0;
            if (l.duplo) {
                grade->OnDblClick();
                EXPECT_EQ(cliques[l.duplo], antes + 1);
            }
            // With the buttons disabled (a window opened for reading, a right missing) only the
            // routes without test reach the handlers.
            for (ui::TSpeedButton* b : botoes) b->setEnabled(false);
            // The same clicks again with the buttons off. The count before each click is kept, so
            // the expected step is 0 for an item that respects the button and 1 for DBGrid13,
            // whose items run their handlers regardless.
            for (size_t i = 0; i < itens.size(); ++i) {
                const int agora = cliques[l.itens[i].botao];
                itens[i]->Click();
                EXPECT_EQ(cliques[l.itens[i].botao], agora + (l.itensSemTeste ? 1 : 0))
                    << "disabled " << l.itens[i].titulo;
            }
            if (l.duplo) {
                // Judged apart from the items because the two can differ: DBGrid_Linha and
                // DBGrid14 have items that stop with the button, yet their double click still gets
                // through.
                const int agora = cliques[l.duplo];
                grade->OnDblClick();
                EXPECT_EQ(cliques[l.duplo], agora + (l.duploSemTeste ? 1 : 0)) << "disabled double click";
            }
            EXPECT_EQ(bool(grade->OnTitleClick), l.ordena);
        }
        // The supplier grid is the exception: no popup and no double click, only the click on a
        // title. It is checked on its own since the loop requires a menu.
        auto* fornecedores = c.findChild<ui::DBGrid*>("DBGrid11");
        ASSERT_NE(fornecedores, nullptr);
        EXPECT_EQ(ui::popupMenuOf(fornecedores), nullptr);
        EXPECT_FALSE(bool(fornecedores->OnDblClick));
        EXPECT_TRUE(bool(fornecedores->OnTitleClick));
    }));
}

TEST_F(Clientes, ARefusedWriteLeavesNeitherClientNorRelationshipRow) {
    // A save the database turns down after the window's own checks have passed. `sabota` is run
    // before the window opens and is not undone within the test, so the case that drops the
    // sequence has to come last.
    struct Caso {
        const char* nome;
        const char* sabota;  // what the database is made to refuse (nullptr: the schema refuses it itself)
        std::function<void(TF_Entidade2_Cliente&)> prepara;
        const char* mensagem;  // nullptr: the error window
    };
    const Caso casos[] = {
        {"payment kind refused by its constraint", nullptr,
         [](TF_Entidade2_Cliente& c) { c.qryCliente.FieldByName("ESPECIE_PAGAMENTO").Clear(); },
         "A espécie de pagamento não pode estar indefinida."},
        {"relationship key unavailable", "DROP SEQUENCE MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE",
         [](TF_Entidade2_Cliente&) {}, nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.sabota) conn->exec(caso.sabota);
        {
            // The window objects live in this inner block, so they are gone before the tables are
            // read and cannot commit anything after the counts.
            Detalhe x(1019, false);
            ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& c) {
                c.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
                caso.prepara(c);
                ui::Messages::clearLog();
                bool gravou = false;
                ui::dispatch([&] { gravou = c.GravaCliente(); });
                // The failure comes in the middle of a save that writes several rows, so the
                // return value alone says little; the two counts at the end show that the parts
                // written before it were not kept.
                EXPECT_FALSE(gravou);
                // Back in edit with the new row still pending, for correction and another save.
                EXPECT_EQ(c.qryCliente.State(), db::dsEdit);
                // Pending updates are what make another attempt possible: the new client is still
                // held back by the window and has not been taken for stored.
                EXPECT_TRUE(c.qryCliente.UpdatesPending());
                if (caso.mensagem) {
                    // Where the refusal has a message of its own, the window must also have moved
                    // to the preferences page, where the field to correct is.
                    EXPECT_EQ(ultimaMensagem(), caso.mensagem);
                    EXPECT_EQ(c.PageControl1->currentWidget(), c.tsPreferencias);
                }
                c.qryCliente.Cancel();
                c.qryCliente.CancelUpdates();
                c.setModalResult(ui::mrCancel);
            }));
        }
        // Read from a second connection, so rows that only the first one can see do not count.
        // Both tables must be empty for the entity, since a client without its relationship, or
        // the reverse, is the half-done save this test excludes.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        for (const char* sql : {"SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019",
                                "SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019"}) {
            auto cur = outra->execute(sql);
            ASSERT_TRUE(cur->next());
            EXPECT_EQ(cur->value(0).asInt(), 0) << sql;
        }
    }
}

TEST_F(Clientes, OwnerDocumentsSharesAndOwnersOfOtherClients) {
    // Document checking is switched on for this test, since the refusals by check digit depend on
    // it; the credit page, which the fixture turns off, is turned on again.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET VALIDAR_CNPJ_CPF = 1, APROVACAO_LIMITE_CREDITO = 1");
    // Client 601 has owners with 60 and 30; the document 11144477735 also owns client 502.
    conn->exec("INSERT INTO MERIX_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL) "
               "VALUES (3, 502, 'MARIA DA SILVA', '11144477735', 100)");
    // One attempt to add a third owner. The share matters beside the 60 and 30 already there: 10
    // makes exactly 100 and brings no message, 5 makes 95, which warns but saves, and 15 makes
    // 105, which is refused. The document cases use 10 so that no message about shares mixes in.
    struct Caso {
        const char* nome;
        // The length decides which rule judges the document: the cases with 12, 13 and 14 digits
        // are answered as a CNPJ, those with 10 and 11 as a CPF. 11222333000181 passes and the
        // same number ending in 2 does not.
        const char* documento;
        double percentual;
        // 0 means that no question is expected and no answer is prepared. The two cases with the
        // shared owner differ only here, so the clerk's answer alone decides whether the row is
        // stored.
        int resposta;          // to the cross-client question
        const char* mensagem;  // last box shown; nullptr: none
        bool grava;
    };
    const Caso casos[] = {
        {"13 digits", "1234567890123", 10, 0, "CNPJ inválido !", false},
        {"12 digits", "123456789012", 10, 0, "CNPJ inválido !", false},
        {"14 digits, wrong check digits", "11222333000182", 10, 0, "CNPJ inválido !", false},
        {"14 digits, a company's CNPJ", "11222333000181", 10, 0, nullptr, true},
        {"10 digits", "1234567890", 10, 0, "CPF inválido !", false},
        {"wrong check digits", "52998224700", 10, 0, "CPF inválido !", false},
        {"the client's own document", "33445566000186", 10, 0, "CPF/CNPJ Inválido !", false},
        {"shares reach 100", "39053344705", 10, 0, nullptr, true},
        {"shares below 100 warn and save", "39053344705", 5, 0, "Percentual sobre participação não Excedeu 100%", true},
        {"shares above 100", "39053344705", 15, 0, "Percentual sobre participação Excede 100%", false},
        {"owner of another client, no", "11144477735", 10, ui::IDNO,
         "O sócio NOVO SOCIO é também sócio do(s) seguinte(s) cliente(s): 502. Deseja continuar o Cadastramento do mesmo?",
         false},
        {"owner of another client, yes", "11144477735", 10, ui::IDYES,
         "O sócio NOVO SOCIO é também sócio do(s) seguinte(s) cliente(s): 502. Deseja continuar o Cadastramento do mesmo?",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A case that saves leaves a third owner behind, so each round goes back to the two of the
        // demo. The condition on the client keeps the row with id 3, which belongs to client 502
        // and is needed by the last two cases.
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 601 AND ID_CLIENTE_PROPRIETARIO > 2");
        Detalhe x(1005, false);  // CNPJ 33.445.566/0001-86
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            ui::Messages::clearLog();
            // The answer has to be waiting before the save asks, because the question comes up
            // inside B_GravaClick, and nothing here could reply to it from outside.
            if (c.resposta) ui::Messages::answer(c.resposta);
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Proprietario*>(w);
                if (!d) return;
                d->DBEdit1->setText("NOVO SOCIO");
                d->DBEdit2->setText(c.documento);
                d->DBEdit3->setText(QString::number(c.percentual));
                ui::dispatch([d] { d->B_GravaClick(); });
                // A dialog that is still open means the save was refused, which is allowed only
                // where `grava` is false. It is then cancelled and closed so that the click on the
                // add button can return. A refusal that closed the dialog would not be seen here,
                // but the count below would show it.
                if (d->isVisible()) {
                    EXPECT_FALSE(c.grava);
                    d->MainTable->Cancel();
                    d->setModalResult(ui::mrCancel);
                }
            });
            j.B_ADICIONA2->Click();
            // Without this a dialog that never came up would pass in silence, as the checks above
            // sit in a callback that would not have run.
            EXPECT_TRUE(dialogo.fired());
            if (c.mensagem) {
                EXPECT_EQ(ultimaMensagem(), c.mensagem);
            } else {
                EXPECT_TRUE(ui::Messages::log().empty());
            }
            j.setModalResult(ui::mrCancel);
        }));
        // The two original owners, plus the new one only where the case saves.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 601"),
                  c.grava ? "3" : "2");
    }
}

TEST_F(Clientes, AddingAnOwnerReopensTheCreditListsOfAClientWithARegistrationType) {
    // The same steps with and without a registration type. The second half shows that the lists
    // stay closed when there is no type to read them for.
    for (const bool comTipo : {true, false}) {
        SCOPED_TRACE(comTipo ? "with registration type" : "without registration type");
        conn->exec(comTipo ? "UPDATE MERIX_FIN.CLIENTE SET ID_TIPO_CADASTRO = 1 WHERE CODIGO_CLIENTE = 601"
                           : "UPDATE MERIX_FIN.CLIENTE SET ID_TIPO_CADASTRO = NULL WHERE CODIGO_CLIENTE = 601");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            // Both lists are closed by hand first, so that finding them active later proves that
            // the add button opened them and not the showing of the window.
            j.Q_Limite.Close();
            j.Q_Documentacao.Close();
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Proprietario*>(w);
                if (!d) return;
                // The dialog is given up without storing an owner. The lists are opened again all
                // the same, so the reopening hangs on the return from the dialog and not on a
                // successful save.
                d->MainTable->Cancel();
                d->setModalResult(ui::mrCancel);
            });
            j.B_ADICIONA2->Click();
            EXPECT_TRUE(dialogo.fired());
            EXPECT_EQ(j.Q_Limite.Active(), comTipo);
            EXPECT_EQ(j.Q_Documentacao.Active(), comTipo);
            j.setModalResult(ui::mrCancel);
        }));
    }
}

TEST_F(Clientes, ClosingNeedsOwnerAndAgentWhenTheRegistrationTypeAsksForEither) {
    // Client type 14 and registration type 4 are made for this test. Type 4 asks for an agent but
    // not for an owner, which allows the cases to show that either flag brings in both demands.
    conn->exec("INSERT INTO MERIX_FIN.TIPO_CLIENTE (CODIGO_TIPO_CLIENTE, DESCRICAO) VALUES (14, 'CONSUMIDOR')");
    conn->exec("INSERT INTO MERIX_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO, PROPRIETARIO, AGENTE_VENDA) "
               "VALUES (4, 4, 'SO AGENTE', 0, 1)");
    // State of client 601 before the window is left. In the second case the type asks for an agent
    // only and there is one, yet the missing owner still holds the window. In the first case both
    // are missing and the agent is the one named. The last case has neither, but its entity is
    // registered on 2004-01-05 and it may leave.
    struct Caso {
        const char* nome;
        int tipoCadastro;
        int tipoCliente;
        bool proprietarios;
        bool agente;
        const char* cadastro;  // the entity's registration date
        const char* mensagem;  // nullptr: the window closes
    };
    const Caso casos[] = {
        {"agent only, client type 14, no agent", 4, 14, false, false, "2010-06-01", "É necessário incluir o Agente de Venda!"},
        {"agent only, client type 1 with agent, no owner", 4, 1, false, true, "2010-06-01",
         "É necessário incluir o proprietário"},
        {"both with owner and agent", 2, 1, true, true, "2010-06-01", nullptr},
        {"a type without either flag", 1, 1, false, false, "2010-06-01", nullptr},
        {"registered on 05/01/2004", 2, 1, false, false, "2004-01-05", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The client, its entity and its lists are put in place before the entity window is
        // opened, so that both windows read the case's own state.
        conn->exec("UPDATE MERIX_FIN.CLIENTE SET ID_TIPO_CADASTRO = " + std::to_string(c.tipoCadastro) +
                   ", CODIGO_TIPO_CLIENTE = " + std::to_string(c.tipoCliente) + " WHERE CODIGO_CLIENTE = 601");
        conn->exec(std::string("UPDATE MERIX_VEN.ENTIDADE SET DATA_CADASTRO = DATE '") + c.cadastro +
                   "' WHERE ID_ENTIDADE = 1005");
        // The agent links are removed in each round before one may be inserted, so the fixed key
        // 9001 cannot collide with the row of an earlier round.
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601");
        if (c.agente)
            conn->exec("INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                       "ID_CLIENTE_REPRESENTANTE) VALUES (601, 7, 9001)");
        if (!c.proprietarios) conn->exec("DELETE FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 601");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            ui::Messages::clearLog();
            j.B_Sair->Click();
            // Lets a close that was put in the event queue take effect, so that the visibility
            // checked next is the final one.
            QApplication::processEvents();
            EXPECT_EQ(j.isVisible(), c.mensagem != nullptr);
            if (c.mensagem) {
                EXPECT_EQ(ultimaMensagem(), c.mensagem);
                // The window must not merely look open: a modal result other than none would end
                // the modal loop as soon as control returned to it.
                EXPECT_EQ(j.ModalResult(), ui::mrNone);
                // The rule holds until it is met: take the type's flags away and leave.
                j.qryCliente.Cancel();
                j.qryCliente.Edit();
                j.qryCliente.FieldByName("CODIGO_TIPO_CADASTRO").AsInteger(1);
                j.qryCliente.Cancel();
                // With both flags off the type asks for nothing, so the way out is free. The
                // change is made in the table while the window is open.
                conn->exec("UPDATE MERIX_FIN.TIPO_CADASTRO SET PROPRIETARIO = 0, AGENTE_VENDA = 0 WHERE ID_TIPO_CADASTRO = 4");
                j.B_Sair->Click();
                // The agent flag is put back at once because the second case uses type 4 again.
                conn->exec("UPDATE MERIX_FIN.TIPO_CADASTRO SET PROPRIETARIO = 0, AGENTE_VENDA = 1 WHERE ID_TIPO_CADASTRO = 4");
            }
        }));
        // Cases without owners delete them all, and the case that expects an owner comes later.
        // Owner 1 is put back only if it is missing, which keeps the insert from hitting its own
        // key in rounds that left the owners alone.
        conn->exec("INSERT INTO MERIX_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME, CPF, PERCENTUAL) "
                   "SELECT 1, 601, 'JOAO DA SILVA', '52998224725', 60 FROM DUAL WHERE NOT EXISTS "
                   "(SELECT 1 FROM MERIX_FIN.CLIENTE_PROPRIETARIO WHERE ID_CLIENTE_PROPRIETARIO = 1)");
    }
}

TEST_F(Clientes, ConsumerFlagFollowsItsSettingAndTheHourListIsNeverEmpty) {
    // The two settings have nothing to do with each other; they are changed together so that two
    // openings cover both sides of each.
    struct Caso {
        int atualizaConsumidor;
        bool horarios;  // some client keeps a receiving hour
    };
    for (const Caso& c : {Caso{0, false}, Caso{1, true}}) {
        SCOPED_TRACE(c.atualizaConsumidor);
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET ATUALIZA_CONSUMIDOR_FINAL = " + std::to_string(c.atualizaConsumidor));
        // With hours, all clients but 601 get the same one, so the list must show it once.
        // Without, no client has any, and the list still has to hold one blank entry.
        conn->exec(c.horarios ? "UPDATE MERIX_FIN.CLIENTE SET HORARIO_RECEBIMENTO = '14:00' WHERE CODIGO_CLIENTE <> 601"
                              : "UPDATE MERIX_FIN.CLIENTE SET HORARIO_RECEBIMENTO = NULL");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Preferências"));
            auto* consumidor = j.findChild<ui::TDBCheckBox*>(QStringLiteral("DBCheckBox10"));
            ASSERT_NE(consumidor, nullptr);
            // The setting works in reverse: 0 leaves the check box to the clerk and 1 disables it.
            EXPECT_EQ(consumidor->isEnabled(), c.atualizaConsumidor == 0);
            ASSERT_EQ(j.cxDBCB_HorarioRecebimento->count(), 1);
            EXPECT_EQ(j.cxDBCB_HorarioRecebimento->itemText(0), c.horarios ? "14:00" : "");
            // What is typed in the contact goes to the row in upper case.
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Dados pessoais"));
            // Real key presses are sent, since the change to upper case is part of typing. The old
            // text is selected first so that the result is the five typed letters alone and not an
            // addition to the stored contact.
            j.dbeContato->setFocus();
            j.dbeContato->selectAll();
            QTest::keyClicks(j.dbeContato, "joana");
            EXPECT_EQ(j.dbeContato->text(), "JOANA");
            j.B_Sair->Click();
        }));
    }
}

TEST_F(Clientes, InactiveEntityShowsItsClientReadOnly) {
    // Its own fixture: an inactive entity that holds a client, whatever the demo makes of 1014.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1014");
    // Guards the fixture: were there no client under this entity, the window would have nothing
    // stored to show read-only.
    ASSERT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1014"), "1");
    Detalhe x(1014, false);
    // The kind the inactive entity holds may still be opened, to be read.
    ASSERT_TRUE(x.d->rbCliente->isEnabled());
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        // An edit is made read-only and stays readable, while the buttons that would change
        // something are disabled. The exit button must keep working, or the window could not be
        // left.
        EXPECT_TRUE(j.dbeContato->isReadOnly());
        EXPECT_FALSE(j.sbPesquisaSituacao->isEnabled());
        EXPECT_FALSE(j.B_ADICIONA2->isEnabled());
        EXPECT_FALSE(j.B_Grava->isEnabled());
        EXPECT_TRUE(j.B_Sair->isEnabled());
        j.B_Sair->Click();
    }));
}

// The pages the clerk opens later are made then: they take the enabling the window's show gave
// every control, an inactive entity's read-only, an active one's open to changes.
TEST_F(Clientes, APageOpenedAfterTheShowTakesTheWindowsEnabling) {
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1014");
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 1");  // the credit page shown
    // The dependant and information pages shown.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_DEPENDENTE = '1', CLIENTE_FORNECEDOR = '1'");
    using C = TF_Entidade2_Cliente;
    // A page with one of its buttons and, where it has one, a data edit. They are pointers to
    // members, not to controls, because the controls do not exist until their page is opened; the
    // pointer is looked up in the window only after that.
    struct Pagina {
        ui::TTabSheet* C::*aba;
        ui::TSpeedButton* C::*botao;
        ui::TDBEdit* C::*campo;  // a data edit of the page, or none
    };
    const Pagina paginas[] = {
        {&C::TbsContabilidade, &C::SpeedButton21, &C::DBEdit2}, {&C::TbsCliente_Repres, &C::SpeedButton1, nullptr},
        {&C::TabSheet1, &C::SpeedButton14, nullptr},            {&C::TabContatoCliente, &C::SpeedButton27, nullptr},
        {&C::tabCND, &C::btnIncluirCND, nullptr},
        {&C::TbSCredito, &C::b_exclui_solicitacao, nullptr},
        {&C::TabInfoComerciais, &C::btnTipoCliente, &C::edtTipoCliente},
        {&C::tsEnderecoCobranca, &C::SpeedButton2, &C::DBEdit18},
        {&C::tsPreferencias, &C::SpeedButton11, nullptr},  // opened on its charging kinds
        {&C::tsPreferencias, &C::b_TipoFaturamento, &C::dbeTipoFaturamento},
        {&C::TsDependentes, &C::b_adiciona_dependente, nullptr},
        {&C::TsInformacoes, &C::B_Adiciona_Info_Especificas, nullptr},
    };
    // The same walk for an active and an inactive entity, so each control is seen in both states
    // and one that is always enabled, or always disabled, fails in one of the two rounds.
    for (const double entidade : {1005.0, 1014.0}) {
        SCOPED_TRACE(entidade);
        const bool ativa = entidade == 1005.0;
        Detalhe x(entidade, false);
        ASSERT_TRUE(abreCliente(x, [&](C& j) {
            for (const Pagina& p : paginas) {
                QWidget* aba = j.*p.aba;
                SCOPED_TRACE(aba->objectName().toStdString());
                // The table holds no titles: the page's index gives the title, and the page is
                // then opened by that title as the clerk would do it. The preferences page comes
                // twice, so the second visit finds it already made.
                ASSERT_TRUE(walk::abreAba(j.PageControl1, j.PageControl1->tabText(j.PageControl1->indexOf(aba))));
                // A null here means that opening the page did not make its controls; the next line
                // would go through that pointer.
                ASSERT_NE(j.*p.botao, nullptr);
                EXPECT_EQ((j.*p.botao)->isEnabled(), ativa);
                if (p.campo) {
                    // Enabling and read-only are separate properties: buttons are judged by the
                    // first and edits by the second, so the expectation is turned round here.
                    EXPECT_EQ((j.*p.campo)->isReadOnly(), !ativa);
                }
            }
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Preferências"));
            ASSERT_TRUE(walk::abreAba(j.PgCtrl_Preferencias, "Instrução Cobrança"));
            ASSERT_NE(j.SpeedButton7, nullptr);
            EXPECT_EQ(j.SpeedButton7->isEnabled(), ativa);
            // The other preference sub-pages alike; the freight modalities read as their page is made.
            const std::pair<const char*, std::function<QWidget*(C&)>> subpaginas[] = {
                {"Dias Fixos de Vencimento", [](C& c) { return c.chkDiasFixos; }},
                {"Frete", [](C& c) { return c.chkCobrarFreteVenda; }},
                {"Tabela Preço", [](C& c) { return c.btnAdicionaTabelaPreco; }},
                {"CNAE", [](C& c) { return c.B_AddCNAE; }},
            };
            // The control is fetched by a function called after the sub-page is open, for the same
            // reason as the member pointers above. Each title has to match the tab's text, as that
            // is how it is found.
            for (const auto& [titulo, controle] : subpaginas) {
                SCOPED_TRACE(titulo);
                ASSERT_TRUE(walk::abreAba(j.PgCtrl_Preferencias, titulo));
                ASSERT_NE(controle(j), nullptr);
                EXPECT_EQ(controle(j)->isEnabled(), ativa);
            }
            // Open but empty would leave the clerk with no mode to choose, so both conditions are
            // needed.
            EXPECT_TRUE(j.Q_ModalidadeFrete.Active() && !j.Q_ModalidadeFrete.IsEmpty());
            // The consumer flag is never the clerk's on an inactive entity.
            EXPECT_EQ(j.findChild<ui::TDBCheckBox*>(QStringLiteral("DBCheckBox10"))->isEnabled(), ativa);
            // The newest credit request is pending: none other may be asked for, also where the
            // window is open.
            EXPECT_FALSE(j.b_adiciona_solicitacao->isEnabled());
            j.qryCliente.Cancel();
            j.B_Sair->Click();
        }));
    }
}

// A page's list is read as the page is made: what another workstation stored after the window
// opened is listed there.
TEST_F(Clientes, APageMadeAfterTheShowListsWhatAnotherClerkStoredMeanwhile) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_DEPENDENTE = '1'");
    using C = TF_Entidade2_Cliente;
    // A page, the query behind its list and a row for that list. `lista` points to a query held in
    // the window itself, so unlike the controls of a page it exists from the start; what is in
    // question is when it is read.
    struct Caso {
        const char* aba;
        db::Query C::*lista;
        const char* chave;
        // The three rows use the key 9801, each in its own table. The one for charging kinds picks
        // the highest kind that client 601 does not have yet, so it cannot repeat one of the
        // client's links whatever the demo gives it.
        const char* insere;
    };
    const Caso casos[] = {
        {"Endereços", &C::qryLocalEntrega, "SEQUENCIAL_LOCAL_ENTREGA",
         "INSERT INTO MERIX_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, NOME, CODIGO_CLIENTE, CODIGO_LOCAL) "
         "VALUES (9801, 'DEPOSITO NOVO', 601, '9801')"},
        {"Dependentes", &C::Q_Dependentes, "SEQUENCIAL_DEPENDENTES",
         "INSERT INTO MERIX_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, SEXO, GRAU_PARENTESCO, "
         "INATIVO) VALUES (9801, 601, 'NOVO', 'M', 1, 0)"},
        {"Preferências", &C::Q_Especie_Cobranca, "ID_ESPECIE_COBRANCA_CLIENTE",
         "INSERT INTO MERIX_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
         "ID_ESPECIE_COBRANCA, PADRAO) SELECT 9801, 601, MAX(E.ID_ESPECIE_COBRANCA), 0 FROM MERIX_FIN.ESPECIE_COBRANCA E "
         "WHERE E.ID_ESPECIE_COBRANCA NOT IN (SELECT ID_ESPECIE_COBRANCA FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE "
         "WHERE CODIGO_CLIENTE = 601)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.aba);
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](C& j) {
            try {
                // The place of this line is the point of the test: after the client window has
                // opened and before the page is. A list read when the window was shown would not
                // contain the row.
                walk::outraEstacao(path())->exec(k.insere);
            } catch (const std::exception& e) {
                // A failed insert is reported with the database's text and ends the callback;
                // otherwise it would appear further down as a row missing from the list.
                FAIL() << e.what();
            }
            ASSERT_TRUE(walk::abreAba(j.PageControl1, k.aba));
            db::Query& q = j.*k.lista;
            // Asserted first, because searching a closed query would say nothing about the row.
            ASSERT_TRUE(q.Active());
            EXPECT_TRUE(q.Locate(k.chave, db::Value(9801)));
            j.qryCliente.Cancel();
            j.B_Sair->Click();
        }));
    }
}

// The charging street and district are typed only where no postal-code service gives them (or for
// a foreign client), also when their page is made after the show.
TEST_F(Clientes, TheChargingStreetFollowsThePostalCodeServiceOnAPageMadeAfterTheShow) {
    // With the service off the address is typed. With it on, client type J gets the address from
    // the service and may not type it, while type E still may. City and state stay closed to
    // typing in all three cases.
    struct Caso {
        const char* nome;
        int servico;
        const char* pessoa;
        bool digita;
    };
    const Caso casos[] = {
        {"no service", 0, "J", true},
        {"the service, a Brazilian client", 1, "J", false},
        {"the service, a foreign client", 1, "E", true},
    };
    lookuptest::ServicoCep servico;  // answers the entity window's own look-up
    servico.porCep["90010150"] = {{"4314902", "90010150", "RUA DOS ANDRADAS", "RS", "PORTO ALEGRE", "CENTRO"}};
    // The address of the local service double is set before any window is opened, since the entity
    // window makes a look-up of its own.
    setenv("ERP_CEP_ENDPOINT", servico.base().toUtf8().constData(), 1);
    setenv("ERP_CEP_TIMEOUT", "400", 1);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_WEBSERVICE_CEP = " + std::to_string(k.servico));
        conn->exec(std::string("UPDATE MERIX_FIN.CLIENTE SET TIPO_PESSOA = '") + k.pessoa + "' WHERE CODIGO_CLIENTE = 601");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            // Shows that the edit really is made later; without this the test could pass on an
            // edit that was there when the window was shown.
            EXPECT_EQ(j.dbeEndereco, nullptr);  // not made with the window
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Endereços"));
            ASSERT_NE(j.dbeEndereco, nullptr);
            EXPECT_EQ(j.dbeEndereco->isEnabled(), k.digita);
            EXPECT_EQ(j.dbeBairro->isEnabled(), k.digita);
            EXPECT_FALSE(j.dbeCidade->isEnabled());
            EXPECT_FALSE(j.dbeUF->isEnabled());
            // Being disabled by the rule for postal codes must not be mixed up with being
            // read-only, which belongs to an inactive entity. Here the edit is not read-only even
            // in the case where it is disabled.
            EXPECT_FALSE(j.dbeEndereco->isReadOnly());  // an active entity's client
            j.qryCliente.Cancel();
            j.B_Sair->Click();
        }));
    }
}

TEST_F(Clientes, ANewEntityNeedsAKindToCloseOnceTheClientKindHasItsWindow) {
    Detalhe x(0, true);
    preencheValida(x);
    // The entity must be stored first: the refusal to close is about a saved entity without a
    // kind, not about unsaved data.
    ASSERT_TRUE(x.d->GravaEntidade());
    ui::Messages::clearLog();
    // The window stays open after the refusal and is used again below to reach the client window.
    EXPECT_FALSE(x.d->Close());
    EXPECT_EQ(ultimaMensagem(), "É necessario relacionar o novo registro a um Tipo de Entidade!");
    // As a client it may go.
    const double id = x.f("ID_ENTIDADE").AsFloat();
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        j.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
        ui::dispatch([&] { j.B_GravaClick(); });
    }));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = " + std::to_string(int64_t(id))), "1");
    // The entity window itself has to show the new kind once the client window is closed, without
    // being opened again.
    EXPECT_TRUE(x.d->cbCliente->isChecked());
}

TEST_F(Clientes, ChargingKindsKeepOneDefaultThatTheKindAllows) {
    // From a client without charging kinds of its own (the demo gives 601 two).
    conn->exec("DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 601");
    // The starting point of all cases: kind 1 is linked and already the default. Its key 5000 is
    // what the clean-up in the loop spares.
    conn->exec("INSERT INTO MERIX_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
               "ID_ESPECIE_COBRANCA, PADRAO) VALUES (5000, 601, 1, 1)");
    // Makes kind 2 one that may be linked but not be the default, so the first two cases can use
    // the same kind and differ only in the default mark.
    conn->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET PERMITE_PADRAO = 0 WHERE ID_ESPECIE_COBRANCA = 2");
    // In the second case two rules are broken, as kind 1 is already the default, and the message
    // about the kind's permission is the one that must appear. Kind 3 may be a default, so the
    // third case gets as far as the rule of a single one.
    struct Caso {
        const char* nome;
        int especie;
        bool padrao;
        const char* mensagem;
        bool grava;
    };
    const Caso casos[] = {
        {"a second kind, not default", 2, false, nullptr, true},
        {"a kind that may not be default", 2, true,
         "A Espécie de cobrança 2 - CARTEIRA, não possui permissão para ser utilizada como padrão! Por favor, verifique!",
         false},
        {"a second default", 3, true,
         "ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique.", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn->exec("DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 601 AND ID_ESPECIE_COBRANCA_CLIENTE <> 5000");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Preferências"));  // on its charging kinds
            ui::Messages::clearLog();
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca*>(w);
                if (!d) return;
                EXPECT_EQ(d->MainTable->FieldByName("DESCRICAO_PADRAO").AsString(), "Não");  // a new kind starts so
                d->MainTable->FieldByName("ID_ESPECIE_COBRANCA").AsInteger(c.especie);
                // Setting the field does not run what leaving the edit would, so the look-up of
                // the chosen kind is started by hand before the default mark is set.
                d->Especie->Saida();
                d->MainTable->FieldByName("PADRAO").AsInteger(c.padrao ? 1 : 0);
                ui::dispatch([d] { d->B_GravaClick(); });
                EXPECT_EQ(d->isVisible(), !c.grava);
                if (d->isVisible()) {
                    // The refused row is dropped both as an edit and as a pending change, so that
                    // nothing of it is left for a later commit to write.
                    d->MainTable->Cancel();
                    d->MainTable->CancelUpdates();
                    d->setModalResult(ui::mrCancel);
                }
            });
            j.SpeedButton11->Click();
            EXPECT_TRUE(dialogo.fired());
            if (c.mensagem) {
                EXPECT_EQ(ultimaMensagem(), c.mensagem);
            }
            j.setModalResult(ui::mrCancel);
        }));
        // The own save leaves the commit to the entity window, which commits as "&Detalhe" ends.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = 601"),
                  c.grava ? "2" : "1");
    }
}

// Plain TEST without the fixture: the filter is called on the class with an edit and a key, so
// neither a database nor a client window is needed.
TEST(ClienteCoordenadas, TheKeyFilterJudgesTheTextTheEditWouldHold) {
    // Widgets need a running Qt application, which the fixture would have provided; it has to
    // exist before the first QLineEdit is made.
    ui::Application::ensureQt();
    // An edit's state and one key. The key is judged by the text it would produce: '-' at position
    // 0 of "23" gives "-23" and passes, at position 1 it would give "2-3" and is refused. With
    // "23.5" wholly selected, '-' replaces everything and passes, and a '.' typed over the
    // selected '.' leaves one point. Control characters such as backspace pass.
    struct Caso {
        const char* texto;
        int cursor;
        int selecaoInicio, selecaoTamanho;  // -1: none
        char tecla;
        bool aceita;
    };
    const Caso casos[] = {
        {"", 0, -1, 0, '-', true},      {"-", 1, -1, 0, '2', true},      {"-23", 3, -1, 0, '.', true},
        {"-23.5", 5, -1, 0, '.', false}, {"-23.5", 5, -1, 0, '-', false}, {"23", 0, -1, 0, '-', true},
        {"23", 1, -1, 0, '-', false},   {"-23", 0, -1, 0, '-', false},   {"23.5", 0, 0, 4, '-', true},
        {"23.5", 4, 2, 1, '.', true},   {"23", 2, -1, 0, 'a', false},    {"23", 2, -1, 0, ',', false},
        {"23", 2, -1, 0, '\x16', true},  {"23", 2, -1, 0, '\b', true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " + " + c.tecla);
        QLineEdit e;
        e.setText(c.texto);
        // A selection brings its own cursor position, so `cursor` is used only where nothing is
        // selected.
        if (c.selecaoInicio >= 0)
            e.setSelection(c.selecaoInicio, c.selecaoTamanho);
        else
            e.setCursorPosition(c.cursor);
        QChar ch(c.tecla);
        // The filter answers through its second argument: a refused key comes back as the null
        // character, an accepted one as it was.
        TF_Entidade2_Cliente::FiltraTeclaCoordenada(e, ch);
        EXPECT_EQ(!ch.isNull(), c.aceita);
    }
}

TEST_F(Clientes, RouteDescriptionFromTheRouteRegistry) {
    // Takes whichever city comes first, which is why the expected text is then built from the same
    // two tables and not written out here.
    conn->exec("INSERT INTO MERIX_FIN.CIDADE_REGIAO (ID_CIDADE_REGIAO, DESCRICAO, ID_CIDADE, KM_ROTA) "
               "SELECT 70, 'ROTA SUL', ID_CIDADE, 120 FROM MERIX_FIN.CIDADE WHERE ROWNUM = 1");
    const std::string cidade = valor("SELECT C.DESCRICAO || ' - ' || C.UF FROM MERIX_FIN.CIDADE C, MERIX_FIN.CIDADE_REGIAO R "
                                     "WHERE R.ID_CIDADE = C.ID_CIDADE AND R.ID_CIDADE_REGIAO = 70");
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        // The route code as typed, with the description it must lead to. 70 is found; 99 is
        // unknown and brings one warning; 0 and null both mean that no route is given and empty
        // the description without a word.
        struct Caso {
            db::Value rota;
            std::string descricao;
            const char* aviso;
        };
        const Caso casos[] = {
            {70, cidade + " - Km Rota 120", nullptr},
            {99, "", "ATENÇÃO! Rota não localizado, por favor verifique!"},
            {0, "", nullptr},
            {db::Value(), "", nullptr},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.rota.isNull() ? std::string("null") : c.rota.asString());
            // An old description is put in first, so that an empty one afterwards shows that it
            // was cleared and not that it had never been filled.
            j.qryCliente.FieldByName("DESCRICAO_CIDADE_REGIAO").AsString("ANTES");
            j.qryCliente.FieldByName("ID_CIDADE_REGIAO").AsVariant(c.rota);
            ui::Messages::clearLog();
            j.edtRotaExit();
            EXPECT_EQ(j.qryCliente.FieldByName("DESCRICAO_CIDADE_REGIAO").AsString(), c.descricao);
            EXPECT_EQ(ui::Messages::log().size(), c.aviso ? 1u : 0u);
            if (c.aviso) {
                EXPECT_EQ(ultimaMensagem(), c.aviso);
            }
            // Even the unknown 99 stays in the field: the clerk is told of it, and the code is
            // left for him to correct.
            EXPECT_EQ(j.qryCliente.FieldByName("ID_CIDADE_REGIAO").AsVariant(), c.rota);  // the code stays
        }
        j.qryCliente.Cancel();
        j.setModalResult(ui::mrCancel);
    }));
}

TEST_F(Clientes, ChargingPostalCodeFromTheDatabaseTables) {
    // With the service off, the exit from the postal code goes to the database's own tables, so no
    // service double is needed here.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_WEBSERVICE_CEP = 0");
    // The demo's postal code of the client's warehouse town.
    const std::string conhecido = "92310-000", rua = "AV GUILHERME SCHELL", cidade = "CANOAS";
    // What a postal code does to the charging address. A known code always gives the city but
    // fills the street only if it is empty. An unknown one gives two messages in this order, and
    // the city is cleared only while credit approval is on.
    struct Caso {
        const char* nome;
        std::string cep;
        const char* ruaDigitada;
        bool aprovacaoCredito;
        std::string rua, cidade;
        std::vector<std::string> mensagens;
    };
    const Caso casos[] = {
        {"known code fills an empty street", conhecido, nullptr, false, rua, cidade, {}},
        {"a typed street is kept", conhecido, "RUA DIGITADA", false, "RUA DIGITADA", cidade, {}},
        {"unknown code keeps the city", "99999-999", nullptr, false, "", "CIDADE ANTES",
         {"O CEP 99999-999 não está cadastrado.", "CEP Inválido!!"}},
        {"unknown code with credit approval clears the city", "99999-999", nullptr, true, "", "",
         {"O CEP 99999-999 não está cadastrado.", "CEP Inválido!!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn->exec(std::string("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = ") + (c.aprovacaoCredito ? "1" : "0"));
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            auto f = [&](const char* n) -> db::Field& { return j.qryCliente.FieldByName(n); };
            // Old values make the outcomes distinguishable: the city starts with a text of its
            // own, and the street either with the typed one or empty, so "kept", "filled" and
            // "cleared" all look different.
            f("CIDADE_COBRANCA").AsString("CIDADE ANTES");
            if (c.ruaDigitada) f("ENDERECO_COBRANCA").AsString(c.ruaDigitada); else f("ENDERECO_COBRANCA").Clear();
            f("CEP_COBRANCA").AsString(c.cep);
            ui::Messages::clearLog();
            // The return value is part of the check: even after an unknown code the exit has to
            // end normally, so that the clerk can go on to the next field.
            EXPECT_TRUE(ui::dispatch([&] { j.dbeCEPExit(); }));  // never stops the clerk here
            EXPECT_EQ(f("ENDERECO_COBRANCA").AsString(), c.rua);
            EXPECT_EQ(f("CIDADE_COBRANCA").AsString(), c.cidade);
            std::vector<std::string> vistas;
            for (const auto& m : ui::Messages::log()) vistas.push_back(m.text);
            // The messages are compared as a whole list, which covers their number and order as
            // well as their texts and, for the known code, that there is none.
            EXPECT_EQ(vistas, c.mensagens);
            EXPECT_TRUE(j.dbeEndereco->isEnabled());
            EXPECT_FALSE(j.dbeCidade->isEnabled());
            j.qryCliente.Cancel();
            j.setModalResult(ui::mrCancel);
        }));
    }
}

TEST_F(Clientes, DeliveryPlaceTakesItsAddressFromThePostalCodeAndIsFoundByItsKey) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_WEBSERVICE_CEP = 0");
    // A new client: the place goes under the client's code, so the client is stored first (the
    // registry's answer at hand).
    Detalhe x(1019, false);
    // As for any new client, the registry's answer is placed under the entity's own document, so
    // that storing the client does not have to ask for it.
    TEntidade e;
    x.d->PegaDadosEntidade(e);
    x.d->Sefaz()->XMLCadastro.CNPJ = e.CGC;
    x.d->Sefaz()->XMLCadastro.SituacaoCadastro = "1";
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        ASSERT_TRUE(walk::abreAba(j.PageControl1, "Endereços"));
        // The client's own fields are filled first, because adding a place stores the client on
        // the way and that save has to pass its checks.
        j.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
        j.qryCliente.FieldByName("CEP_COBRANCA").AsString("92310-000");
        // Two rounds on one place: the first adds it, the second opens it again for a change. The
        // second can work only if the place just added is found in the list.
        for (bool novo : {true, false}) {
            SCOPED_TRACE(novo ? "add" : "change");
            modal::Watch local([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Local_Entrega*>(w);
                if (!d) return;
                db::Query& q = *d->MainTable;
                if (novo) {
                    q.FieldByName("CEP").AsString("92310-000");
                    d->dbeCEPExit();
                    EXPECT_EQ(q.FieldByName("ENDERECO").AsString(), "AV GUILHERME SCHELL");
                    EXPECT_EQ(q.FieldByName("CIDADE").AsString(), "CANOAS");
                    // The place's code is proposed from its key, so both agree without the clerk
                    // having typed either.
                    EXPECT_EQ(q.FieldByName("CODIGO_LOCAL").AsString(), q.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsString());
                    q.FieldByName("NUMERO").AsString("5000");
                } else {
                    // Only the telephone is touched in the second round. The number typed in the
                    // first must still be there at the end, which shows that the change did not
                    // blank the rest.
                    q.FieldByName("TELEFONE").AsString("(51) 3000-0000");
                }
                ui::dispatch([d] { d->B_GravaClick(); });
                EXPECT_FALSE(d->isVisible());
                if (d->isVisible()) d->setModalResult(ui::mrCancel);
            });
            (novo ? j.SpeedButton2 : j.SpeedButton4)->Click();
            EXPECT_TRUE(local.fired());
        }
        j.setModalResult(ui::mrCancel);
    }));
    // Nobody pressed the client's own save, so this row proves that adding the place stored the
    // client first.
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "1019");
    // One line covers both rounds: the name, equal to the client's company name without having
    // been typed, the number 5000 from the add and the telephone from the change.
    EXPECT_EQ(valor("SELECT NOME || ' / ' || NUMERO || ' / ' || TELEFONE FROM MERIX_FIN.LOCAL_ENTREGA WHERE CODIGO_CLIENTE = 1019"),
              valor("SELECT RAZAO_SOCIAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1019") + " / 5000 / (51) 3000-0000");
}

TEST_F(Clientes, DependantsStartAsAnActiveChildAndABadCpfIsRefusedOnSaving) {
    // From a client without dependants (the demo gives 601 two).
    conn->exec("DELETE FROM MERIX_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = 601");
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_DEPENDENTE = '1', VALIDAR_CNPJ_CPF = 1");
    // The two documents differ only in their check digits, 00 against 25, so nothing but the CPF
    // rule can separate the cases. The refused one runs first and must leave no row, or the count
    // in the second round would be 2.
    struct Caso {
        const char* cpf;
        bool grava;
    };
    for (const Caso& c : {Caso{"52998224700", false}, Caso{"52998224725", true}}) {
        SCOPED_TRACE(c.cpf);
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            EXPECT_TRUE(j.PageControl1->isTabVisible(j.PageControl1->indexOf(j.TsDependentes)));
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Dependentes"));
            ui::Messages::clearLog();
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Dependente*>(w);
                if (!d) return;
                db::Query& q = *d->MainTable;
                // These are read before anything is typed, so they are the values a new dependant
                // is given by the dialog.
                EXPECT_EQ(q.FieldByName("SEXO").AsString(), "M");
                EXPECT_EQ(q.FieldByName("GRAU_PARENTESCO").AsInteger(), 1);
                EXPECT_EQ(q.FieldByName("INATIVO").AsInteger(), 0);
                q.FieldByName("NOME").AsString("PEDRO DA SILVA");
                // A birth date with a time of 10:30 is put in on purpose, to show after the save
                // that the time is dropped.
                q.FieldByName("DATA_NASCIMENTO").AsVariant(db::Value::date(db::encodeDateTime(2015, 3, 4, 10, 30, 0)));
                q.FieldByName("CPF").AsString(c.cpf);
                ui::dispatch([d] { d->B_GravaClick(); });
                EXPECT_EQ(d->isVisible(), !c.grava);
                if (d->isVisible()) {
                    EXPECT_EQ(ultimaMensagem(), "CPF inválido !");
                    q.Cancel();
                    d->setModalResult(ui::mrCancel);
                }
            });
            j.b_adiciona_dependente->Click();
            EXPECT_TRUE(dialogo.fired());
            // Checked in the client window while it is still open: the list has to be read again
            // after the dialog, with no need to reopen the page.
            EXPECT_EQ(j.Q_Dependentes.RecordCount(), c.grava ? 1 : 0);  // the list read again
            j.setModalResult(ui::mrCancel);
        }));
    }
    // Stored as the date alone.
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_NASCIMENTO, 'DD/MM/YYYY HH24:MI') FROM MERIX_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = 601"),
              "04/03/2015 00:00");
}

TEST_F(Clientes, SupplierInformationFollowsTheChosenSupplierAndARestrictedTypeTakesOnlyItsValues) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CLIENTE_FORNECEDOR = '1'");
    // Supplier 3's information for client 601, typed in the dialog.
    struct Caso {
        const char* nome;
        int tipo;
        const char* valor;
        bool grava;
    };
    // Type 2 accepts only the values listed for it, among them B but not Z, while type 1 takes any
    // text. The refused case comes first, and the delete in the loop gives each one a client
    // without information from supplier 3.
    const Caso casos[] = {
        {"a value outside the restricted type's list", 2, "Z", false},
        {"a listed value of the restricted type", 2, "B", true},
        {"any value of a free type", 1, "XPTO-9", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_FORNECEDOR = 3");
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            EXPECT_TRUE(j.PageControl1->isTabVisible(j.PageControl1->indexOf(j.TsInformacoes)));
            ASSERT_TRUE(walk::abreAba(j.PageControl1, "Informações"));
            // One supplier to start with, number 1. The counts after the dialog are measured
            // against this.
            ASSERT_EQ(j.Q_Entidade2_Fornecedor.RecordCount(), 1);
            EXPECT_EQ(j.Q_Entidade2_Informacao.FieldByName("DESCRICAO_VALOR").AsString(), "COMPRA MENSAL");
            ui::Messages::clearLog();
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Informacao*>(w);
                if (!d) return;
                // For a new row the supplier and the type can be chosen; the test of changing a
                // row shows the same controls disabled.
                EXPECT_TRUE(d->DBEdit1->isEnabled() && d->SpeedButton1->isEnabled());
                db::Query& q = *d->MainTable;
                q.FieldByName("CODIGO_FORNECEDOR").AsInteger(3);
                // Runs what leaving the supplier's edit would: it fetches the name that belongs to
                // the code. The same is done for the type below, before the value is given.
                d->Fornecedor->Saida();
                EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").AsString(), "EMBALAGENS SUL PLAST LTDA");
                q.FieldByName("ID_TIPO_INFORMACAO").AsInteger(c.tipo);
                d->Tipo->Saida();
                q.FieldByName("VALOR").AsString(c.valor);
                ui::dispatch([d] { d->B_GravaClick(); });
                EXPECT_EQ(d->isVisible(), !c.grava);
                if (d->isVisible()) {
                    EXPECT_EQ(ultimaMensagem(), "Valor inválido para este tipo de informação !");
                    q.Cancel();
                    d->setModalResult(ui::mrCancel);
                }
            });
            j.B_Adiciona_Info_Especificas->Click();
            EXPECT_TRUE(dialogo.fired());
            // The new supplier is listed at once and the list is back on its first supplier.
            EXPECT_EQ(j.Q_Entidade2_Fornecedor.RecordCount(), c.grava ? 2 : 1);
            EXPECT_EQ(j.Q_Entidade2_Fornecedor.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 1);
            EXPECT_EQ(j.Q_Entidade2_Informacao.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 1);
            j.setModalResult(ui::mrCancel);
        }));
        // Count and value in one text. When nothing was stored, MAX gives null, which Oracle joins
        // as an empty text, so the refused case reads "0/" and a stored B reads "1/B".
        EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(VALOR) FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE "
                        "CODIGO_CLIENTE = 601 AND CODIGO_FORNECEDOR = 3"),
                  c.grava ? std::string("1/") + c.valor : std::string("0/"));
    }
}

TEST_F(Clientes, ChangingInformationWritesOnlyItsValueAndKeepsAnotherClerksChange) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CLIENTE_FORNECEDOR = '1'");
    // C becomes a listed value of type 2, so that the second change passes the rule for restricted
    // types and can be refused only because the row was changed meanwhile.
    conn->exec("INSERT INTO MERIX_FIN.TIPO_INFORMACAO_VALOR (ID_TIPO_INFORMACAO, VALOR, DESCRICAO) VALUES (2, 'C', 'COMPRA ANUAL')");
    Detalhe x(1005, false);
    // Opened before the client window and kept for the whole test, so that the other clerk can
    // write between the two changes.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        ASSERT_TRUE(walk::abreAba(j.PageControl1, "Informações"));
        ASSERT_FALSE(j.Q_Entidade2_Informacao.IsEmpty());
        // Changes the value in the dialog; `recusada`: the save is to be refused.
        auto muda = [&](const char* novo, const char* descricao, bool recusada) {
            modal::Watch dialogo([&](QWidget* w) {
                auto* d = qobject_cast<TF_Entidade2_Cliente_Informacao*>(w);
                if (!d) return;
                // Only the value of a stored row may change.
                EXPECT_FALSE(d->DBEdit1->isEnabled() || d->SpeedButton3->isEnabled() || d->DBEdit2->isEnabled() ||
                             d->SpeedButton1->isEnabled());
                EXPECT_TRUE(d->DBEdit3->isEnabled());
                db::Query& q = *d->MainTable;
                q.FieldByName("VALOR").AsString(novo);
                // Looks the description of the new value up, as leaving the edit would. The text
                // is compared to be sure that the value was recognised before the save is tried.
                d->Valor->Saida();
                EXPECT_EQ(q.FieldByName("DESCRICAO_VALOR").AsString(), descricao);
                // A supplier written into the row by hand is not stored: the change writes the value.
                q.FieldByName("CODIGO_FORNECEDOR").AsInteger(3);
                std::string erro;
                // A second watch inside the first, because the error window comes up on top of the
                // dialog during the save. It keeps the technical text and closes the window,
                // without which the save would not return.
                modal::Watch janelaErro([&](QWidget* e) {
                    if (auto* te = qobject_cast<TF_Erro*>(e)) {
                        erro = te->sMensagemTecnica;
                        te->setModalResult(ui::mrOk);
                    }
                });
                ui::dispatch([d] { d->B_GravaClick(); });
                EXPECT_EQ(d->isVisible(), recusada);
                EXPECT_EQ(janelaErro.fired(), recusada) << erro;
                if (recusada) {
                    // Any failure would open the error window, so the text is checked too: the
                    // refusal has to be the one for a row changed by somebody else.
                    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
                }
                if (d->isVisible()) {
                    q.Cancel();
                    q.CancelUpdates();
                    d->setModalResult(ui::mrCancel);
                }
            });
            j.B_modifica_Info_Especificas->Click();
            EXPECT_TRUE(dialogo.fired());
        };
        // The first change has no competitor and must go through; it also shows that the dialog
        // can store a value at all, so the later refusal means something.
        muda("B", "COMPRA EVENTUAL", false);
        EXPECT_EQ(valor("SELECT CODIGO_FORNECEDOR || '/' || VALOR FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE "
                        "ID_CLIENTE_FORNECEDOR = 1"),
                  "1/B");
        // The other clerk changes the value after this window read it: the save is refused.
        EXPECT_NO_THROW(outra->exec("UPDATE MERIX_FIN.CLIENTE_FORNECEDOR SET VALOR = 'A' WHERE ID_CLIENTE_FORNECEDOR = 1"));
        // The window still holds the B it stored, while the table now says A. The save therefore
        // has to be refused, even though C itself is allowed.
        muda("C", "COMPRA ANUAL", true);
        j.setModalResult(ui::mrCancel);
    }));
    // The other clerk's A is what remains, read after both windows have finished.
    EXPECT_EQ(valor("SELECT VALOR FROM MERIX_FIN.CLIENTE_FORNECEDOR WHERE ID_CLIENTE_FORNECEDOR = 1"), "A");
}

TEST_F(Clientes, AClientWithoutInformationCanAddItsFirstRow) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CLIENTE_FORNECEDOR = '1'");
    // Empties the table for all clients, so the last query can do without a condition and still be
    // sure that it reads the new row.
    conn->exec("DELETE FROM MERIX_FIN.CLIENTE_FORNECEDOR");
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        ASSERT_TRUE(walk::abreAba(j.PageControl1, "Informações"));
        EXPECT_TRUE(j.Q_Entidade2_Fornecedor.IsEmpty());
        // Without a supplier to follow, the information list must still be open, only empty;
        // otherwise there would be no query for the first row to go into.
        EXPECT_TRUE(j.Q_Entidade2_Informacao.Active() && j.Q_Entidade2_Informacao.IsEmpty());
        j.B_modifica_Info_Especificas->Click();  // nothing to change: no dialog
        // Set up after the click on the change button, so `fired` speaks for the add button alone.
        modal::Watch dialogo([&](QWidget* w) {
            auto* d = qobject_cast<TF_Entidade2_Cliente_Informacao*>(w);
            if (!d) return;
            db::Query& q = *d->MainTable;
            q.FieldByName("CODIGO_FORNECEDOR").AsInteger(1);
            q.FieldByName("ID_TIPO_INFORMACAO").AsInteger(1);
            q.FieldByName("VALOR").AsString("C-77");
            ui::dispatch([d] { d->B_GravaClick(); });
        });
        j.B_Adiciona_Info_Especificas->Click();
        EXPECT_TRUE(dialogo.fired());
        EXPECT_EQ(j.Q_Entidade2_Fornecedor.RecordCount(), 1);
        EXPECT_EQ(j.Q_Entidade2_Informacao.FieldByName("VALOR").AsString(), "C-77");
        j.setModalResult(ui::mrCancel);
    }));
    // The dialog was given a supplier, a type and a value but no client, so the 601 was filled in
    // from the window it was opened from.
    EXPECT_EQ(valor("SELECT CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE_FORNECEDOR"), "601");
}

TEST_F(Clientes, AnInactiveDependantReadsRedInEveryColumn) {
    // From a client without dependants (the demo gives 601 two).
    conn->exec("DELETE FROM MERIX_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = 601");
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_DEPENDENTE = '1'");
    // One active and one inactive dependant, so the test sees the colour given and also withheld.
    conn->exec("INSERT INTO MERIX_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, SEXO, GRAU_PARENTESCO, "
               "INATIVO) VALUES (1, 601, 'ATIVO', 'M', 1, 0)");
    conn->exec("INSERT INTO MERIX_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, CODIGO_CLIENTE, NOME, SEXO, GRAU_PARENTESCO, "
               "INATIVO) VALUES (2, 601, 'INATIVO', 'F', 7, 1)");
    Detalhe x(1005, false);
    ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
        ASSERT_TRUE(walk::abreAba(j.PageControl1, "Dependentes"));
        ui::DBGrid& g = *j.DBGrid9;
        ASSERT_EQ(g.rowCountShown(), 2);
        for (int row = 0; row < 2; ++row) {
            // The state is read from the row the grid shows, so the check does not depend on the
            // order in which the two are listed.
            const bool inativo = g.rowValue(row, "INATIVO").asFloat() == 1;
            for (int c = 0; c < g.columnCount(); ++c) {
                SCOPED_TRACE(g.column(c).FieldName + (inativo ? " inactive" : " active"));
                // Asks the grid's model for the text colour, as drawing the cell would. An invalid
                // answer means that no colour is prescribed, and that is what an active row must
                // give.
                const QVariant cor = g.model()->data(g.model()->index(row, c), Qt::ForegroundRole);
                if (inativo)
                    EXPECT_EQ(cor.value<QColor>(), QColor(Qt::red));
                else
                    EXPECT_FALSE(cor.isValid());  // the grid's own drawing
            }
        }
        j.setModalResult(ui::mrCancel);
    }));
}

TEST_F(Clientes, ChargingPostalCodeFromTheService) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_WEBSERVICE_CEP = 1");
    lookuptest::ServicoCep servico;
    // The double knows the code by its eight digits, while the cases write it with a hyphen, so
    // the look-up has to send it without one.
    servico.porCep["90010150"] = {{"4314902", "90010150", "RUA DOS ANDRADAS", "RS", "PORTO ALEGRE", "CENTRO"}};
    // Environment variables apply to the whole process and must be set before the first window
    // makes a look-up; they are removed again at the end of the test.
    setenv("ERP_CEP_ENDPOINT", servico.base().toUtf8().constData(), 1);
    setenv("ERP_CEP_TIMEOUT", "400", 1);
    // Only a known code may change the address, and here it does replace the street already there,
    // unlike the look-up in the database tables. A failing service and one that answers nonsense
    // look the same to the clerk; a code the service does not know gets a message of its own.
    struct Caso {
        const char* nome;
        const char* cep;
        lookuptest::ServicoCep::Modo modo;
        std::string rua, cidade;  // after the exit
        std::vector<std::string> mensagens;
    };
    using M = lookuptest::ServicoCep::Modo;
    const Caso casos[] = {
        {"a code the service knows fills the address", "90010-150", M::Normal, "RUA DOS ANDRADAS", "PORTO ALEGRE", {}},
        {"a code the service does not know", "99999-999", M::Normal, "RUA ANTES", "CIDADE ANTES", {"CEP não encontrado!"}},
        {"a service that fails", "90010-150", M::Falha, "RUA ANTES", "CIDADE ANTES", {"Falha na Comunicação!"}},
        {"a service that answers garbage", "90010-150", M::Lixo, "RUA ANTES", "CIDADE ANTES", {"Falha na Comunicação!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servico.modo = M::Normal;  // broken only once the client window is up
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            servico.modo = c.modo;
            auto f = [&](const char* n) -> db::Field& { return j.qryCliente.FieldByName(n); };
            // Recognisable old values: after a failed look-up they must still be there, which an
            // empty field could not show.
            f("ENDERECO_COBRANCA").AsString("RUA ANTES");
            f("CIDADE_COBRANCA").AsString("CIDADE ANTES");
            f("CEP_COBRANCA").AsString(c.cep);
            ui::Messages::clearLog();
            ui::dispatch([&] { j.dbeCEPExit(); });
            EXPECT_EQ(f("ENDERECO_COBRANCA").AsString(), c.rua);
            EXPECT_EQ(f("CIDADE_COBRANCA").AsString(), c.cidade);
            std::vector<std::string> vistas;
            for (const auto& m : ui::Messages::log()) vistas.push_back(m.text);
            EXPECT_EQ(vistas, c.mensagens);
            j.qryCliente.Cancel();
            j.setModalResult(ui::mrCancel);
        }));
    }
    unsetenv("ERP_CEP_ENDPOINT");
    unsetenv("ERP_CEP_TIMEOUT");
}

// What each rule lets through: the limit itself, a switch that is off, the modes it allows.
TEST_F(Clientes, EachCheckLetsThroughWhatItDoesNotRefuseAndStoresIt) {
    // Values next to the refusals that must be stored. Two of them do not come back as given: 31
    // items with the break off are stored as 0, and a day type M with fixed days off is stored as
    // null. `coluna` is a whole SQL expression that joins the fields in question into one text.
    struct Caso {
        const char* nome;
        // A map is walked in the order of its keys, so the fields are set alphabetically and not
        // as written in the case. No case may rely on one field being set before another.
        std::map<std::string, db::Value> campos;
        const char* coluna;  // read back at another workstation
        const char* gravado;
    };
    const db::Value nulo;
    const Caso casos[] = {
        {"items equal to the maximum", {{"QUEBRA_NOTA_ITENS", 1}, {"TOTAL_ITENS_QUEBRA", 30}},
         "QUEBRA_NOTA_ITENS || '|' || TOTAL_ITENS_QUEBRA", "1|30"},
        {"items over the maximum without the break", {{"QUEBRA_NOTA_ITENS", 0}, {"TOTAL_ITENS_QUEBRA", 31}},
         "QUEBRA_NOTA_ITENS || '|' || TOTAL_ITENS_QUEBRA", "0|0"},
        {"freight charged in mode 0", {{"COBRAR_FRETE_VENDA", 1}, {"CODIGO_MODALIDADE_FRETE", 0}},
         "COBRAR_FRETE_VENDA || '|' || CODIGO_MODALIDADE_FRETE", "1|0"},
        {"freight charged in mode 3", {{"COBRAR_FRETE_VENDA", 1}, {"CODIGO_MODALIDADE_FRETE", 3}},
         "COBRAR_FRETE_VENDA || '|' || CODIGO_MODALIDADE_FRETE", "1|3"},
        {"mode 1 without charging freight", {{"COBRAR_FRETE_VENDA", 0}, {"CODIGO_MODALIDADE_FRETE", 1}},
         "COBRAR_FRETE_VENDA || '|' || CODIGO_MODALIDADE_FRETE", "0|1"},
        {"no layout without the e-mailed file", {{"ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", 0}, {"ID_LAYOUT_ARQUIVO_EXP_REC", nulo}},
         "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL || '|' || NVL(ID_LAYOUT_ARQUIVO_EXP_REC, -1)", "0|-1"},
        {"fixed days off",
         {{"UTILIZA_DIAS_FIXOS_VENCIMENTO", 0},
          {"TIPO_DIAS_PERMITIDOS", std::string("M")},
          {"DIAS_VENCIMENTO_PERMITIDOS", nulo}},
         "UTILIZA_DIAS_FIXOS_VENCIMENTO || '|' || NVL(TIPO_DIAS_PERMITIDOS, '-')", "0|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            // The situation and the postal code satisfy the checks that apply to every client, so
            // a refusal would come from the case's own fields.
            j.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
            j.qryCliente.FieldByName("CEP_COBRANCA").AsString("90010-150");
            for (const auto& [campo, v] : c.campos) j.qryCliente.FieldByName(campo).AsVariant(v);
            ui::Messages::clearLog();
            bool gravou = false;
            ui::dispatch([&] { gravou = j.GravaCliente(); });
            // The last message goes into the failure text, because it names the rule that refused
            // a value it should have let through.
            EXPECT_TRUE(gravou) << ultimaMensagem();
            j.setModalResult(ui::mrCancel);
        }));
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute(std::string("SELECT ") + c.coluna + " FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->value(0).asString(), c.gravado);
    }
}

// Checks the company turns on: each refuses what it asks for and lets through what it has.
TEST_F(Clientes, ChecksTheCompanyTurnsOnRefuseWhatIsMissingAndSaveWhatIsThere) {
    // A check in pairs: the same setting once with the value missing and once with it present. The
    // settings lie in two different tables, so each case carries both the statement that turns its
    // check on and the one that turns it off.
    struct Caso {
        const char* nome;
        const char* liga;  // the company's setting, undone after the case
        const char* desliga;
        std::function<void(TF_Entidade2_Cliente&)> prepara;
        const char* mensagem;  // nullptr: saved
    };
    const char* const aprovacao = "UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 1";
    const char* const semAprovacao = "UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 0";
    const char* const horario = "UPDATE MERIX_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 1";
    const char* const semHorario = "UPDATE MERIX_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 0";
    const Caso casos[] = {
        {"credit approval without a registration type", aprovacao, semAprovacao,
         [](TF_Entidade2_Cliente& j) { j.qryCliente.FieldByName("CODIGO_TIPO_CADASTRO").Clear(); },
         "Preencher o campo Tipo Cadastro !"},
        {"credit approval with the stored registration type", aprovacao, semAprovacao, [](TF_Entidade2_Cliente&) {},
         nullptr},
        {"receiving hour required and blank", horario, semHorario,
         [](TF_Entidade2_Cliente& j) { j.qryCliente.FieldByName("HORARIO_RECEBIMENTO").AsString(" "); },
         "Atenção! Informe o campo Horário Recebimento na aba Preferências."},
        {"receiving hour required and given", horario, semHorario,
         [](TF_Entidade2_Cliente& j) { j.qryCliente.FieldByName("HORARIO_RECEBIMENTO").AsString("08:00"); }, nullptr},
    };
    // Gives client 601 the registration type that the second case relies on; the first one clears
    // it in the window only, and since that save is refused the stored type remains.
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET ID_TIPO_CADASTRO = 1 WHERE CODIGO_CLIENTE = 601");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conn->exec(c.liga);
        Detalhe x(1005, false);
        ASSERT_TRUE(abreCliente(x, [&](TF_Entidade2_Cliente& j) {
            j.qryCliente.FieldByName("CODIGO_SITUACAO").AsInteger(1);
            j.qryCliente.FieldByName("CEP_COBRANCA").AsString("90010-150");
            // The case's own name serves as the contact. It differs in every round, so a contact
            // left by an earlier save cannot be taken for this one's.
            j.qryCliente.FieldByName("CONTATO").AsString(c.nome);
            c.prepara(j);
            ui::Messages::clearLog();
            bool gravou = false;
            ui::dispatch([&] { gravou = j.GravaCliente(); });
            EXPECT_EQ(gravou, c.mensagem == nullptr) << ultimaMensagem();
            if (c.mensagem) {
                EXPECT_EQ(ultimaMensagem(), c.mensagem);
                EXPECT_TRUE(j.Editando());
                j.qryCliente.Cancel();
                j.qryCliente.CancelUpdates();
            }
            j.setModalResult(ui::mrCancel);
        }));
        // Undone before the next case, so that only one of the company's checks is on at a time
        // and the message cannot come from the other.
        conn->exec(c.desliga);
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(cur->next());
        // Compares two yes-or-no answers: the stored contact is this case's name exactly when the
        // case was to be saved. After a refusal it may be empty or the name from an earlier case,
        // and both count as not written.
        EXPECT_EQ(cur->value(0).asString() == c.nome, c.mensagem == nullptr);
    }
}
