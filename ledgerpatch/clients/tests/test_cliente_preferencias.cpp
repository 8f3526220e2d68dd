// The client's preferences page: the label and shipping-file layouts with their checks, the
// ICMS-ST motive, the fixed due days with their key filter and save check, the freight modality,
// and the page's columns stored by the client's save as a second workstation reads them.
#include <QApplication>

#include <algorithm>
#include <functional>
#include <vector>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_ClienteCateg.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Application.h"

namespace {

// Drives the real client window on client 601 and checks each action from several sides: the row
// open in the window, the message log, and the stored row as `naOutra` reads it. A test prepares
// rows through `conn`, opens the window with `comCliente`, then works its widgets or calls the
// page's own checks inside `ui::dispatch`. Rows must be prepared before the window opens, since
// its lists keep what they read until they are read again. Search windows are modal, so `escolhe`
// has its watcher waiting before the click that brings one up.
class ClientePreferencias : public ClienteBase {
protected:
    // The client window of entity 1005 (client 601).
    void comCliente(const std::function<void(TF_Entidade2_Cliente&)>& age) {
        // The window's pages made, as the clerk's opening each would (their lists read then).
        EXPECT_TRUE(ClienteBase::comCliente(1005, [&](TF_Entidade2_Cliente& c) {
            // Building the pages here lets a test touch a widget of a page it never opened. A test
            // about the building itself has to call `ClienteBase::comCliente` instead, as the
            // layout test does.
            fw::ConstroiPaginas(&c);
            age(c);
        }));
    }
    // Runs `abre`, which brings up the search window P; the codes it offers (its first column) are
    // returned, and the row whose code is `escolha` is chosen (none: cancelled).
    template <class P>
    static std::vector<std::string> escolhe(const std::function<void()>& abre, const std::string& escolha) {
        std::vector<std::string> oferecidos;
        // The watcher has to exist before `abre` runs: a modal window holds the call until it is
        // closed, so nothing after the dispatch could answer it. It fills `oferecidos` by
        // reference, which is complete once the dispatch returns.
        modal::Watch w([&](QWidget* janela) {
            auto* p = qobject_cast<P*>(janela);
            ASSERT_NE(p, nullptr);
            // The walk leaves the query at its end, so the row to choose is located afresh
            // afterwards.
            for (p->Query.First(); !p->Query.Eof(); p->Query.Next()) oferecidos.push_back(p->Query.Fields(0).AsString());
            // A code that is not among the offered rows cancels the window, just as an empty
            // choice does. The caller then notices through its later checks of what was linked.
            if (!escolha.empty() && p->Query.Locate(p->Query.Fields(0).FieldName(), db::Value(escolha))) {
                p->B_OK->Click();
            } else {
                p->B_Cancela->Click();
            }
        });
        ui::dispatch(abre);
        // Without this, a button that opened no search would return an empty list, and checks that
        // a code is absent from it would pass for nothing.
        EXPECT_TRUE(w.fired());
        return oferecidos;
    }
};

}  // namespace

TEST_F(ClientePreferencias, LabelLayoutMustExistAndBeActive) {
    struct Caso {
        const char* digitado;
        const char* descricao;  // left in the row
        const char* mensagem;   // nullptr: accepted without a message
    };
    // Codes 1 and 2 both exist, and 2 is refused for being inactive. Text that is no number gets
    // the same message as an unknown code, and an empty edit is accepted, since the layout is
    // optional.
    const Caso casos[] = {
        {"1", "Pedidos para rede varejista", nullptr},
        {"2", "", "O Layout (2) encontra-se inativo! Por favor, verifique! "},
        {"77", "", "Layout (77) inexistente! Por favor, verifique!"},
        {"x5", "", "Layout (x5) inexistente! Por favor, verifique!"},
        {"", "", nullptr},
    };
    comCliente([&](TF_Entidade2_Cliente& c) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.digitado);
            // The marker shows that the check itself rewrites the description. With "2" typed, a
            // check that merely gave its message would leave "antes" in the row instead of the
            // expected empty text.
            f(c, "LAYOUT_ETQ_CLIENTE_DESCRICAO").AsString("antes");
            c.DBE_LayoutEtiqueta->setText(caso.digitado);
            ui::Messages::clearLog();
            // `Saida` is the check made on leaving the field, called directly so the test does not
            // depend on moving the focus. The result of the dispatch is expected true just when
            // the case has no message.
            const bool aceito = ui::dispatch([&] { c.LayoutEtiqueta->Saida(); });
            EXPECT_EQ(aceito, caso.mensagem == nullptr);
            // The log is tested for being empty first, because an accepted code must leave no
            // message to read.
            EXPECT_EQ(ui::Messages::log().empty() ? std::string() : ultimaMensagem(),
                      caso.mensagem ? caso.mensagem : "");
            EXPECT_EQ(f(c, "LAYOUT_ETQ_CLIENTE_DESCRICAO").AsString(), caso.descricao);
        }
    });
}

TEST_F(ClientePreferencias, ShippingFileLayoutMustBeAnActiveShippingOne) {
    struct Caso {
        const char* digitado;
        const char* codigo;  // left in the row
        const char* mensagem;
    };
    // One case for each way out: 2 is an active shipping layout, 1 is of another type, 3 is
    // inactive and 77 does not exist.
    const Caso casos[] = {
        {"2", "2", nullptr},
        {"1", "", "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout "
                  "Arquivo Expedição/Recepção!"},
        {"3", "", "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo "
                  "Expedição/Recepção!"},
        {"77", "", "O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!"},
    };
    comCliente([&](TF_Entidade2_Cliente& c) {
        // Only a ticked e-mail switch opens the field.
        EXPECT_FALSE(c.DBEdit_LayoutExpedicao->isEnabled());
        // The click has to come before the cases: it opens the field and its search button and
        // writes "1" to the row.
        c.DBCHK_enviaemail->click();
        EXPECT_TRUE(c.DBEdit_LayoutExpedicao->isEnabled());
        EXPECT_TRUE(c.btn_LayoutExpedicao->isEnabled());
        EXPECT_EQ(f(c, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsString(), "1");
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.digitado);
            // The code is put in the row rather than typed in the edit, so the check must read it
            // from there.
            f(c, "ID_LAYOUT_ARQUIVO_EXP_REC").AsString(caso.digitado);
            ui::Messages::clearLog();
            const bool aceito = ui::dispatch([&] { c.LayoutArquivo->Saida(); });
            EXPECT_EQ(aceito, caso.mensagem == nullptr);
            if (caso.mensagem) {
                EXPECT_EQ(ultimaMensagem(), caso.mensagem);
            }
            // A refused code is taken out of the row along with its description. With "3", for
            // instance, both columns end empty, so a later save has no inactive layout to store.
            EXPECT_EQ(f(c, "ID_LAYOUT_ARQUIVO_EXP_REC").AsString(), caso.codigo);
            EXPECT_EQ(f(c, "DESCRICAO_LAYOUT").AsString(), caso.mensagem ? "" : "EXPEDICAO PADRAO");
        }
    });
}

TEST_F(ClientePreferencias, ClearingTheIcmsStSwitchPutsTheMotiveBackToTheFirst) {
    // The row starts with the switch on and the second motive stored, so the "0" expected at the
    // end can only come from the click and not from a value that was there already.
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET CALCULA_ICMSST_ANTECIPADO = 1, MOTIVO_ICMSST_ANTECIPADO = 1 "
               "WHERE CODIGO_CLIENTE = 601");
    comCliente([&](TF_Entidade2_Cliente& c) {
        c.PageControl1->setCurrentWidget(c.tsPreferencias);
        // Lets the events of the page change run before the state of its controls is read.
        QApplication::processEvents();
        EXPECT_TRUE(c.RdG_MotivoAntecipacaoICMSST->isEnabled());
        EXPECT_EQ(c.RdG_MotivoAntecipacaoICMSST->ItemIndex(), 1);
        c.DBCkB_Calcula_Icmsst_Antecipado->click();
        EXPECT_FALSE(c.RdG_MotivoAntecipacaoICMSST->isEnabled());
        EXPECT_EQ(f(c, "MOTIVO_ICMSST_ANTECIPADO").AsString(), "0");  // "Possui Liminar", not empty
        EXPECT_EQ(f(c, "CALCULA_ICMSST_ANTECIPADO").AsString(), "0");
    });
}

// The page opened by the clerk, with only its first sub-page made, is laid out as it is once every
// sub-page is: its fields and sub-pages do not move as the clerk goes through them.
TEST_F(ClientePreferencias, ThePageKeepsItsLayoutAsItsSubPagesAreMade) {
    // The base class's `comCliente` is used on purpose: this fixture's own builds all the pages
    // first, which would leave no earlier layout to compare with.
    EXPECT_TRUE(ClienteBase::comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(walk::abreAba(c.PageControl1, "Preferências"));
        // Both rectangles are copied before the remaining pages are made. Comparing two widgets
        // covers the sub-page area as well as a field outside it.
        const QRect subpaginas = c.PgCtrl_Preferencias->geometry();
        const QRect tipoTabela = c.DBETIPOTAB->geometry();
        fw::ConstroiPaginas(&c);
        // Layout changes may still be waiting as events. Without running them the old geometry
        // could be read again and the comparison would pass too early.
        QApplication::processEvents();
        EXPECT_EQ(c.PgCtrl_Preferencias->geometry(), subpaginas);
        EXPECT_EQ(c.DBETIPOTAB->geometry(), tipoTabela);
    }));
}

// Both functions are static, so a plain test is enough, with no window and no database.
TEST(ClienteDiasFixos, TheDayEditTakesDigitsCommaBackspaceAndEnterOnly) {
    // The last key is the Arabic-Indic digit three, which Unicode counts as a digit. A filter
    // built on a general digit test would let it in, though the list is meant to hold 0 to 9.
    const std::pair<QChar, bool> teclas[] = {{'7', true},  {',', true},  {'\b', true}, {'\r', true},
                                             {';', false}, {'a', false}, {' ', false}, {QChar(0x0663), false}};
    for (auto [tecla, aceita] : teclas) {
        // The filter takes the key by reference and sets it to null to refuse it. Working on a
        // copy keeps the original for the failure text.
        QChar ch = tecla;
        TF_Entidade2_Cliente::FiltraTeclaDias(ch);
        EXPECT_EQ(!ch.isNull(), aceita) << int(tecla.unicode());
    }
    // The list check allows what the key filter does not: "5, 20" is valid although a space cannot
    // be typed. Days outside 1 to 31, an empty item between two commas, another separator and an
    // empty list are refused.
    const std::pair<const char*, bool> listas[] = {{"5", true},      {"1,15,31", true}, {"5, 20", true}, {"0", false},
                                                  {"5,32", false},  {"5,,10", false},  {"5;10", false}, {"", false}};
    for (auto [lista, valida] : listas) EXPECT_EQ(TF_Entidade2_Cliente::DiasDoMesValidos(lista), valida) << lista;
}

TEST_F(ClientePreferencias, FixedDueDaysFollowTheirKindAndAPastedListIsCheckedOnSave) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        EXPECT_FALSE(c.grbDiasFixos->isEnabled());
        // The tick opens the group, and the kind then decides which of its two inputs is open:
        // month days for the first kind, weekdays for the second, never both.
        c.chkDiasFixos->click();
        EXPECT_TRUE(c.grbDiasFixos->isEnabled());
        c.rdgTipoMes->setItemIndex(1);  // "Dias Semana Permitidos"
        EXPECT_FALSE(c.edtDiasPermitidos->isEnabled());
        EXPECT_TRUE(c.rdgDiasSemana->isEnabled());
        c.rdgTipoMes->setItemIndex(0);
        EXPECT_TRUE(c.edtDiasPermitidos->isEnabled());
        EXPECT_FALSE(c.rdgDiasSemana->isEnabled());

        // Pasted text passes the key filter; the save refuses it and writes nothing.
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        // The save also refuses a postal code it cannot find, so a known one is given here.
        // Otherwise that refusal could stand in for the one about the days.
        f(c, "CEP_COBRANCA").AsString("90010-150");
        // Written straight to the field, as a paste would arrive without passing through the key
        // filter. The 5 is fine and the 40 is out of range, so one bad item must be enough to
        // refuse the list.
        f(c, "DIAS_VENCIMENTO_PERMITIDOS").AsString("5,40");
        ui::Messages::clearLog();
        // Starts false and is set from inside the dispatch, so a save that is broken off by an
        // exception also counts as not stored.
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(c.Editando());
        EXPECT_EQ(ultimaMensagem(), "Dias de vencimento inválidos! Informe valores entre 1 e 31, separados por vírgula.");
        // The tick made above is still pending in the window. Reading 0 from the other connection
        // shows that the refusal came before any column was written, not just before the list of
        // days.
        EXPECT_EQ(naOutra("SELECT NVL(UTILIZA_DIAS_FIXOS_VENCIMENTO, 0) FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"),
                  "0");

        // Weekdays ticked are stored as their numbers; the month days of the other kind go.
        c.rdgTipoMes->setItemIndex(1);
        // The boxes count from 0 and the stored weekdays from 1, so boxes 1, 3 and 5 give "2,4,6".
        for (int dia : {1, 3, 5}) c.rdgDiasSemana->box(dia)->click();
        EXPECT_EQ(f(c, "DIAS_SEMANA_PERMITIDOS").AsString(), "2,4,6");
        gravou = false;
        // The row still held "5,40" when the kind was changed. This save succeeds because a list
        // of the kind not chosen is dropped instead of being checked.
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
    });
    // Read after the window has closed. The kind is stored as the letter S for weekdays, and the
    // "-" stands for a month list that is now null.
    EXPECT_EQ(naOutra("SELECT UTILIZA_DIAS_FIXOS_VENCIMENTO || '|' || TIPO_DIAS_PERMITIDOS || '|' || "
                      "DIAS_SEMANA_PERMITIDOS || '|' || NVL(DIAS_VENCIMENTO_PERMITIDOS, '-') FROM MERIX_FIN.CLIENTE "
                      "WHERE CODIGO_CLIENTE = 601"),
              "1|S|2,4,6|-");
}

TEST_F(ClientePreferencias, PreferencesAreStoredByTheClientsSaveAndKeepAnotherClerksChange) {
    comCliente([&](TF_Entidade2_Cliente& c) {
        // The freight modalities in their order, shown as code and description.
        ASSERT_GE(c.cmdCombobox->count(), 6);
        // The first entry fixes where the list starts: modality 0 is a real choice, so it must not
        // be confused with an empty one.
        EXPECT_EQ(c.cmdCombobox->itemText(0).toStdString(), "0 - Por conta do emitente");
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CEP_COBRANCA").AsString("90010-150");
        f(c, "CODIGO_MODALIDADE_FRETE").AsInteger(3);
        c.chkCobrarFreteVenda->click();
        // These two boxes are reached by their object names, so renaming them in the window breaks
        // this test when it runs and not when it is compiled.
        for (const char* nome : {"DBCheckBox5", "ckbExpedirProdutosVencidos"})
            c.findChild<ui::TDBCheckBox*>(nome)->click();
        c.DBRadioGroup1->setItemIndex(1);  // "Gerar na moeda nacional"
        f(c, "ID_TIPO_FATURAMENTO").AsInteger(3);
        // Leaving the field looks up the billing type just written to the row. The description it
        // brings is what the next check expects to see on the page.
        c.TipoFaturamento->Saida();
        EXPECT_FALSE(c.DBText10->text().isEmpty());
        // The other workstation changes a column this page does not show.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // The window has already read the row with the old limit. If its save wrote back all the
        // columns it had read, this 999 would be overwritten, so the save must leave alone the
        // columns the clerk did not change.
        outra->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 999 WHERE CODIGO_CLIENTE = 601");
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_TRUE(gravou);
    });
    // The values come in the order of the columns. The last one, 999, belongs to the other
    // workstation, and the ones before it belong to this page.
    EXPECT_EQ(naOutra("SELECT COBRAR_FRETE_VENDA || '|' || CODIGO_MODALIDADE_FRETE || '|' || PERMITIR_DESCONTO_ESPECIAL "
                      "|| '|' || PERMITE_EXPEDIR_PROD_VENCIDO || '|' || UTILIZA_PARAMETRO_EXPORTACAO || '|' || "
                      "ID_TIPO_FATURAMENTO || '|' || LIMITE_CREDITO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"),
              "1|3|1|1|0|3|999");
}

TEST_F(ClientePreferencias, TheFirstPriceTableIsTheDefaultAndASecondDefaultIsRefused) {
    // No link may remain from the prepared data, because the rule under test depends on which
    // table is the first one added.
    conn->exec("DELETE FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 601");
    conn->exec("UPDATE MERIX_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE NUMERO_TABELA = '200'");
    // The text stops at the equals sign, and each use appends a quoted table number. A result such
    // as "100=1" means that table 100 is linked and is the default.
    const std::string padroes = "SELECT T.NUMERO_TABELA || '=' || C.PADRAO FROM MERIX_FIN.CLIENTE_TABELA_PRECO C, "
                                "MERIX_VEN.TABELA_PRECO T WHERE T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO "
                                "AND C.CODIGO_CLIENTE = 601 AND T.NUMERO_TABELA = ";
    comCliente([&](TF_Entidade2_Cliente& c) {
        ui::Messages::clearLog();
        // With the list empty the button must answer with a message before it asks or deletes
        // anything.
        c.btnExcluiTabelaPreco->Click();
        EXPECT_EQ(ultimaMensagem(), "Não existe nenhum registro para ser excluído!");

        auto oferecidas = escolhe<TF_PesquisaGlobal5>([&] { c.btnAdicionaTabelaPreco->Click(); }, "100");
        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "200"), 0);  // cancelled
        // The link is already stored although `GravaCliente` has not been called: price tables are
        // written as they are chosen, apart from the client's own save.
        EXPECT_EQ(naOutra(padroes + "'100'"), "100=1");
        oferecidas = escolhe<TF_PesquisaGlobal5>([&] { c.btnAdicionaTabelaPreco->Click(); }, "300");
        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "100"), 0);  // linked already
        EXPECT_EQ(naOutra(padroes + "'300'"), "300=0");
        // An assertion that stops the test here, because the steps below locate both tables.
        ASSERT_EQ(c.Q_TabelaPreco.RecordCount(), 2);

        // Marking the second as default is refused and not kept.
        ASSERT_TRUE(c.Q_TabelaPreco.Locate("NUMERO_TABELA", db::Value("300")));
        ui::Messages::clearLog();
        // The default mark is taken to be the last column of the grid. A column added after it
        // would send these clicks to the wrong field.
        const ui::TColumn& padrao = c.cxGridTabelaPreco->Columns().back();
        // The handler is called directly with the row, the column and the new state. The query
        // must already stand on that same row, which is why a `Locate` comes before each of these
        // calls.
        EXPECT_FALSE(ui::dispatch([&] { c.cxGridTabelaPreco->OnCheckClick(1, padrao, true); }));
        EXPECT_EQ(ultimaMensagem(), "Atenção! Marque somente uma tabela de preço como padrão!");
        EXPECT_EQ(naOutra(padroes + "'300'"), "300=0");
        // The refusal must also undo the mark in the open list. Otherwise the clerk would see two
        // defaults while the database holds one.
        EXPECT_EQ(c.Q_TabelaPreco.FieldByName("PADRAO").AsString(), "0");

        // The default moves when the first is cleared; another workstation reads each step.
        ASSERT_TRUE(c.Q_TabelaPreco.Locate("NUMERO_TABELA", db::Value("100")));
        // The order matters: marking table 300 while 100 is still the default would be refused as
        // above. Between the two clicks the client has no default table, and that is accepted.
        ASSERT_TRUE(ui::dispatch([&] { c.cxGridTabelaPreco->OnCheckClick(0, padrao, false); }));
        ASSERT_TRUE(c.Q_TabelaPreco.Locate("NUMERO_TABELA", db::Value("300")));
        ASSERT_TRUE(ui::dispatch([&] { c.cxGridTabelaPreco->OnCheckClick(1, padrao, true); }));
        EXPECT_EQ(naOutra(padroes + "'100'"), "100=0");
        EXPECT_EQ(naOutra(padroes + "'300'"), "300=1");

        // A cancelled search adds nothing; "Exclui" deletes after the question.
        escolhe<TF_PesquisaGlobal5>([&] { c.btnAdicionaTabelaPreco->Click(); }, "");
        ASSERT_TRUE(c.Q_TabelaPreco.Locate("NUMERO_TABELA", db::Value("100")));
        // The answer is set before the click, because the question is asked while the click is
        // still running.
        ui::Messages::answer(ui::IDYES);
        c.btnExcluiTabelaPreco->Click();
        // This count also covers the cancelled search: two links less the deleted one leave 1, and
        // a link added by mistake would make it 2.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 601"), "1");
        EXPECT_EQ(c.Q_TabelaPreco.RecordCount(), 1);
    });
}

TEST_F(ClientePreferencias, LabelModelsOfferActiveLabelLayoutsTheClientHasNot) {
    // This layout is active and not linked, but its destination is another one. It must be missing
    // from the search for that reason alone.
    conn->exec("INSERT INTO MERIX_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, ATIVO, DESTINO) VALUES (7990, "
               "'Layout de pedido', 1, 'PD')");
    comCliente([&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(c.Q_Modelo_Etiqueta.RecordCount(), 1);  // 7901
        const auto oferecidos = escolhe<TF_PesquisaGlobal>([&] { c.B_AdicionaEtiqueta->Click(); }, "7902");
        // The whole list is compared, not just searched for 7902: 7901 is linked already and 7990
        // is not a label layout, so a single row may be offered.
        EXPECT_EQ(oferecidos, std::vector<std::string>{"7902"});
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE CODIGO_CLIENTE = 601 AND "
                          "ID_LAYOUT_EXP = 7902"),
                  "1");
        EXPECT_EQ(c.Q_Modelo_Etiqueta.RecordCount(), 2);
        // A deactivated layout leaves the list but stays with the client.
        conn->exec("UPDATE MERIX_VEN.LAYOUT_EXP SET ATIVO = 0 WHERE ID_LAYOUT_EXP = 7901");
        // The window's list was read before the update and would still show 7901, so it is read
        // again.
        c.ReabreLista(c.Q_Modelo_Etiqueta);
        EXPECT_EQ(c.Q_Modelo_Etiqueta.RecordCount(), 1);
        // The list shows one row while two links are stored: being inactive hides a layout from
        // the page but does not unlink it.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE CODIGO_CLIENTE = 601"), "2");
        ui::Messages::answer(ui::IDYES);
        // The button deletes the row the list stands on. With 7901 hidden, that can only be 7902.
        c.B_ExcluiEtiqueta->Click();
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_ETIQUETA WHERE ID_LAYOUT_EXP = 7902"), "0");
    });
}

TEST_F(ClientePreferencias, CategoriesOfferActiveOnesNotLinkedAndADefaultMarkAloneIsNotCheckedAgain) {
    using C = TF_Entidade2_ClienteCateg;
    comCliente([&](TF_Entidade2_Cliente& c) {
        ASSERT_EQ(c.Q_Categoria_Pedido_Cliente.RecordCount(), 1);  // category 1, the default
        EXPECT_EQ(c.Q_Categoria_Pedido_Cliente.FieldByName("DESCRICAO_DEFAULT").AsString(), "Sim");
        naJanela<C>([&] { c.B_AdicionaCategoria->Click(); },
                    [&](C& d) {
                        // The search leaves out category 1 (linked) and 3 (inactive).
                        std::vector<std::string> oferecidas;
                        // The search opens on top of the category window, so it needs a watcher of
                        // its own, set inside the handler of the outer window and before the click
                        // on `psqCategoria`.
                        modal::Watch p([&](QWidget* janela) {
                            auto* s = qobject_cast<TF_PesquisaGlobal5*>(janela);
                            ASSERT_NE(s, nullptr);
                            for (s->Query.First(); !s->Query.Eof(); s->Query.Next())
                                oferecidas.push_back(s->Query.Fields(0).AsString());
                            ASSERT_TRUE(s->Query.Locate("Código", db::Value(2)));
                            s->B_OK->Click();
                        });
                        d.psqCategoria->Click();
                        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "1"), 0);
                        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "3"), 0);
                        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "2"), 1);
                        // The choice has to bring the description into the window's row as well,
                        // which shows that the search handed its row over before the save.
                        EXPECT_EQ(d.Dados()->FieldByName("DESCRICAO").AsString(), "Bonificação");
                        d.B_Grava->Click();
                    });
        // DEFAULT is a reserved word in Oracle, so the column name has to be quoted. A new link is
        // expected without the mark.
        EXPECT_EQ(naOutra("SELECT \"DEFAULT\" FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 601 "
                          "AND SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "0");
        // An inactive category typed in is refused with the category's own message.
        naJanela<C>([&] { c.B_AdicionaCategoria->Click(); },
                    [&](C& d) {
                        // Setting the field directly stands for typing the code, which avoids the
                        // search and its filter. The save therefore has to check the category
                        // itself.
                        d.Dados()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsInteger(3);
                        ui::Messages::clearLog();
                        d.B_Grava->Click();
                        EXPECT_FALSE(ui::Messages::log().empty());
                        // A refused save leaves the window open with the clerk's data. The
                        // accepted save further down is recognised by the opposite, a window no
                        // longer visible.
                        EXPECT_TRUE(d.isVisible());
                        ui::Messages::answer(ui::IDNO);
                    });
        // Still the two links of categories 1 and 2: the refused one left nothing behind.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 601"), "2");
        // Category 2 deactivated since: marking it the default alone is accepted.
        conn->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 2");
        // "Modifica" opens the row the list stands on, so the query is placed on category 2 first.
        ASSERT_TRUE(c.Q_Categoria_Pedido_Cliente.Locate("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(2)));
        naJanela<C>([&] { c.B_ModificaCategoria->Click(); },
                    [&](C& d) {
                        // Nothing but the mark changes here. The check for an active category
                        // belongs to a change of the category; applied to this save, it would stop
                        // the clerk from editing an old link.
                        d.ckDefault->click();
                        d.B_Grava->Click();
                        EXPECT_FALSE(d.isVisible());
                    });
        EXPECT_EQ(naOutra("SELECT \"DEFAULT\" FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 601 "
                          "AND SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "1");
        // The order entry reads the mark as its default.
        EXPECT_EQ(naOutra("SELECT NVL(CC.\"DEFAULT\", 0) PADRAO FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE "
                          "CC.CODIGO_CLIENTE = 601 AND CC.SEQUENCIAL_CATEGORIA_PEDIDO = 2"),
                  "1");
    });
    // "Exclui" on a client without categories says so.
    conn->exec("DELETE FROM MERIX_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 601");
    // The window is opened again so that its list is read after the links were deleted.
    comCliente([&](TF_Entidade2_Cliente& c) {
        ui::Messages::clearLog();
        c.B_ExcluiCategoria->Click();
        EXPECT_EQ(ultimaMensagem(), "Não existe nenhum registro para ser excluído!");
    });
}

TEST_F(ClientePreferencias, CnaeCodesDecideTheFinalConsumerFlagAndKeepTheTypedClientChange) {
    // With this setting on, the client's CNAE codes decide the flag. The two statements below
    // clear the codes and set the flag to 0, so that the first code added has to change it.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET ATUALIZA_CONSUMIDOR_FINAL = 1");
    conn->exec("DELETE FROM MERIX_VEN.CNAE_CLIENTE WHERE CODIGO_CLIENTE = 601");
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET CONSUMIDOR_FINAL = 0 WHERE CODIGO_CLIENTE = 601");
    const std::string consumidor = "SELECT CONSUMIDOR_FINAL FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601";
    comCliente([&](TF_Entidade2_Cliente& c) {
        // A change typed before the code is added is stored, not dropped by the reading again.
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CEP_COBRANCA").AsString("90010-150");
        f(c, "CONTATO").AsString("CONTATO ANTES DO CNAE");
        const auto oferecidos = escolhe<TF_PesquisaGlobal5>([&] { c.B_AddCNAE->Click(); }, "5611-2/01");
        EXPECT_EQ(oferecidos.size(), 3u);
        // Adding the code stores both the link and the flag at once, without the clerk saving the
        // client.
        EXPECT_EQ(naOutra(consumidor), "1");  // no resale: a final consumer
        EXPECT_EQ(naOutra("SELECT CONTATO FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), "CONTATO ANTES DO CNAE");
        // After the rows are read again the window must return to editing, or the clerk's next
        // keystrokes would meet a row that is just being viewed.
        EXPECT_EQ(c.qryCliente.State(), db::dsEdit);
        EXPECT_EQ(f(c, "CONSUMIDOR_FINAL").AsString(), "1");
        EXPECT_EQ(f(c, "CONTATO").AsString(), "CONTATO ANTES DO CNAE");

        // A linked code is not offered again; a resale code makes it no final consumer.
        const auto depois = escolhe<TF_PesquisaGlobal5>([&] { c.B_AddCNAE->Click(); }, "4634-6/01");
        EXPECT_EQ(std::count(depois.begin(), depois.end(), "5611-2/01"), 0);
        // One resale code is enough: the first code is still linked and would by itself give 1,
        // but the two together give 0.
        EXPECT_EQ(naOutra(consumidor), "0");

        // Removing every code leaves it no final consumer.
        for (int i = 0; i < 2; ++i) {
            // One answer for each deletion, given again on each turn because each click asks its
            // own question.
            ui::Messages::answer(ui::IDYES);
            c.B_ExcluiCNAE->Click();
        }
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.CNAE_CLIENTE WHERE CODIGO_CLIENTE = 601"), "0");
        // Having no codes is a case of its own. A rule that just looked for the absence of a
        // resale code would give 1 here, as it did for the first code.
        EXPECT_EQ(naOutra(consumidor), "0");
    });
    // Without the setting the flag is the clerk's.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET ATUALIZA_CONSUMIDOR_FINAL = 0");
    // The flag starts at 1 and the code added is the resale one, which would turn it to 0 if the
    // setting were on. Staying at 1 shows that the codes no longer decide.
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET CONSUMIDOR_FINAL = 1 WHERE CODIGO_CLIENTE = 601");
    comCliente([&](TF_Entidade2_Cliente& c) {
        escolhe<TF_PesquisaGlobal5>([&] { c.B_AddCNAE->Click(); }, "4634-6/01");
        EXPECT_EQ(naOutra(consumidor), "1");
    });
}
