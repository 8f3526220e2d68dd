// The client's rural properties: the client window's list over the demo client (entity 1005), the
// property window on a row with its five lists, the store-first rule of the list actions, the
// look-ups, the postal-code exit, the lessee's due date and two workstations on one property.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>

#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/U_PropriedadeRuralCulturaDetalhe.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalhe.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalheArrendatario.h"
#include "ledgerpatch/staff/U_PropriedadeRuralDetalheMatricula.h"
#include "platform/ui/Dispatch.h"

namespace {

// Runs `age` once the modal window `T` is up.
template <class T>
void quandoAbrir(const std::function<void(T&)>& age) {
    // The second function picks the window: the cast gives null for other classes, so an unrelated
    // modal window is passed over and the first function can dereference its own cast. `age` is
    // copied because it runs after this function has returned.
    quandoModal([age](QWidget* w) { age(*qobject_cast<T*>(w)); }, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; });
}

// Tests create a `Cliente`, which sets the global client window; `p()` and `campo()` reach the
// property window and its row through that global, so they may be used only while a `Cliente` is
// alive. Modal windows are handled by registering the work with `quandoAbrir` and then calling the
// handler that opens them.
class Propriedades : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        user->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(2); END;");  // the farming company
    }
    // The client window of the demo client, shown without a modal loop.
    struct Cliente {
        Cliente() : x(1005, false) {
            F_Entidade2_Cliente = new TF_Entidade2_Cliente();
            c = F_Entidade2_Cliente;
            c->Show();
            QApplication::processEvents();
        }
        ~Cliente() {
            // Edits a test left unfinished are dropped in both queries before the window that
            // holds them is freed.
            for (db::Query* q : {&c->Q_Propriedade, &c->qryCliente}) {
                if (q->State() == db::dsEdit || q->State() == db::dsInsert) q->Cancel();
                q->CancelUpdates();
            }
            c->Free();
        }
        // The destructor frees the window, so a copy would free it a second time.
        Cliente(const Cliente&) = delete;
        Cliente& operator=(const Cliente&) = delete;
        // The client's property `id` current.
        void vaiPara(double id) {
            // A failed ASSERT leaves only this function, not the test that called it; the failure
            // is recorded and the caller goes on with whatever row is current.
            ASSERT_TRUE(c->Q_Propriedade.Locate("ID_PROPRIEDADE_RURAL", db::Value(id), {}));
        }
        // Declared before the window pointer and built first; as a member it is destroyed after
        // the destructor's body, hence after the window is freed.
        Detalhe x;
        TF_Entidade2_Cliente* c;
    };
    static TF_PropriedadeRuralDetalhe& p() { return F_Entidade2_Cliente->PropriedadeRural(); }
    // The property window shown without a modal loop on the client's property `id`, in edit.
    static TF_PropriedadeRuralDetalhe& mostra(Cliente& k, double id) {
        k.vaiPara(id);
        // The row is put in edit and tied to the window through MainTable before it is shown.
        // Without a modal loop the call returns at once, and the test can run the window's
        // handlers one by one.
        k.c->Q_Propriedade.Edit();
        TF_PropriedadeRuralDetalhe& w = p();
        w.MainTable = &k.c->Q_Propriedade;
        w.Show();
        QApplication::processEvents();
        return w;
    }
    static db::Field& campo(const char* nome) { return p().Propriedade().FieldByName(nome); }
};

TEST_F(Propriedades, TheListOpensForAnAgribusinessCompanyAndTheWindowShowsTheRowWithItsLists) {
    Cliente k;
    ASSERT_TRUE(k.c->PageControl1->isTabVisible(k.c->PageControl1->indexOf(k.c->TabPropriedade)));
    ASSERT_EQ(k.c->Q_Propriedade.RecordCount(), 2);
    k.vaiPara(100001);
    bool abriu = false;
    // Registered before the dispatch below, which returns only when the window has closed. The
    // last step inside therefore has to close it, here by saving.
    quandoAbrir<TF_PropriedadeRuralDetalhe>([&](TF_PropriedadeRuralDetalhe& w) {
        abriu = true;
        EXPECT_EQ(w.Caption(), "Propriedade Rural");
        EXPECT_EQ(w.PageControl1->currentWidget(), w.TabGeral);
        EXPECT_EQ(w.DBEdit2->text(), "FAZENDA BOA VISTA");
        for (db::Query* q : {&w.Q_CulturaSafra, &w.Q_Talhao, &w.Q_Socios, &w.Q_Arrendatario, &w.Q_Matricula})
            EXPECT_EQ(q->RecordCount(), 1) << q->Name;
        EXPECT_EQ(w.Q_CulturaSafra.FieldByName("Descrição Cultura").AsString(), "SOJA");
        EXPECT_EQ(w.Q_Talhao.FieldByName("Descrição Cultura Anterior").AsString(), "TRIGO");
        EXPECT_EQ(campo("Desc Estado").AsString(), "RIO GRANDE DO SUL");
        EXPECT_EQ(campo("Nome Posto").AsString(), "POSTO LAJEADO");
        // A lessee's property shows its contracts; its tenure is fixed once made.
        EXPECT_TRUE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabArrendatario)));
        EXPECT_FALSE(w.VuzuzeDBRadioGroup1->isEnabled());
        // The controls are looked up by object name, so one renamed or left out is reported by its
        // name.
        for (const char* nome : {"DBEdit1", "DBEdit2", "DBEdit7", "b_cep", "DBEdit3", "DBEdit5", "DBEdit6", "b_UF",
                                 "DBEdit4", "DBEdit8", "DBEdit9", "DBEdit10", "VuzuzeDBRadioGroup1", "DBEdit11",
                                 "b_posto_coleta", "DBEdit16", "b_UFCartorio", "DBEdit20", "b_UnidadeArea", "DBEdit25",
                                 "b_UnidadeProducao", "GridSafra", "GridTalhao", "GridSocios", "DBGrid1", "DBGrid2",
                                 "BtAdicionaSafra", "BtModificaSafra", "BtExcluiSafra", "BtAdicionaTalhao",
                                 "BtModificaTalhao", "BtExcluiTalhao", "btadionasocio", "btmodificasocio", "btexcluisocio",
                                 "b_AdicionaArrend", "b_modificaArrend", "b_ExcluiArrend", "b_AdicionaMatricula",
                                 "b_ModificaMatricula", "b_ExcluiMatricula", "DBMemo1", "DBCheckBox1", "DBCheckBox2"})
            EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
        campo("Nome").AsString("FAZENDA BOA VISTA II");
        w.B_Grava->Click();
    });
    ui::dispatch([&] { k.c->b_mod_propriedadeClick(); });
    ASSERT_TRUE(abriu);
    EXPECT_EQ(valor("SELECT NOME FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 100001"), "FAZENDA BOA VISTA II");
}

TEST_F(Propriedades, ACompanyOutsideAgribusinessHidesThePageAndLeavesTheListClosed) {
    // Done before the client window is made, so that the window opens under the changed line of
    // business.
    conn->exec("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'IND'");
    Cliente k;
    EXPECT_FALSE(k.c->PageControl1->isTabVisible(k.c->PageControl1->indexOf(k.c->TabPropriedade)));
    EXPECT_FALSE(k.c->Q_Propriedade.Active());
}

TEST_F(Propriedades, ASecondWorkstationsChangeIsReportedAndKept) {
    Cliente k;
    k.vaiPara(100001);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    bool recusou = false;
    std::string erro;
    quandoAbrir<TF_PropriedadeRuralDetalhe>([&](TF_PropriedadeRuralDetalhe& w) {
        // The colleague's change falls between the reading of the row and the clerk's save, so the
        // save meets a row that is no longer as it was read.
        outra->exec("UPDATE MERIX_AGR.PROPRIEDADE_RURAL SET NOME = 'DO COLEGA' WHERE ID_PROPRIEDADE_RURAL = 100001");
        campo("Nome").AsString("MINHA");
        fechaErro(erro);
        w.B_Grava->Click();
        // Noted while the window is up, because by the time the dispatch returns it has been
        // closed.
        recusou = w.isVisible();
        EXPECT_EQ(p().Propriedade().State(), db::dsEdit) << "the clerk's row stays in edit";
        // The refused row is still in edit, so the answer to the question about storing is
        // prepared before leaving; with No the colleague's name remains.
        ui::Messages::answer(ui::mrNo);  // leaves without storing
        w.B_Sair->Click();
    });
    ui::dispatch([&] { k.c->b_mod_propriedadeClick(); });
    EXPECT_TRUE(recusou) << "the window stays open on the refused save";
    EXPECT_NE(erro.find(db::kRecordChangedText), std::string::npos) << erro;
    EXPECT_EQ(valor("SELECT NOME FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 100001"), "DO COLEGA");
}

TEST_F(Propriedades, ANewPropertyIsStoredBeforeItsFirstCropAndTheCropKeepsItsCultureById) {
    Cliente k;
    double id = 0;
    quandoAbrir<TF_PropriedadeRuralDetalhe>([&](TF_PropriedadeRuralDetalhe& w) {
        // The key exists once the new row does. It is kept outside the lambda for the later
        // queries, and its being above 0 also proves that the window came up.
        id = campo("ID_PROPRIEDADE_RURAL").AsFloat();
        EXPECT_EQ(campo("Propriedade Rural").AsFloat(), id) << "a new property's code is its id";
        EXPECT_EQ(campo("Tipo Posse").AsString(), "P");
        EXPECT_TRUE(w.VuzuzeDBRadioGroup1->isEnabled());
        EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabArrendatario)));
        // Index 1 is stored as possession "A", as the last query shows, and makes the lessee page
        // appear; a new property starts on "P", without that page.
        w.VuzuzeDBRadioGroup1->setItemIndex(1);
        w.VuzuzeDBRadioGroup1Click();
        EXPECT_TRUE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabArrendatario)));
        campo("Nome").AsString("CHACARA NOVA");
        // A second modal window inside the first: this one is registered now and runs when the
        // crop button is clicked further down.
        quandoAbrir<TF_PropriedadeRuralCulturaDetalhe>([&](TF_PropriedadeRuralCulturaDetalhe& c) {
            EXPECT_EQ(c.RgPlantio->ItemIndex(), 0) << "a new crop starts on the harvest";
            db::Query& q = w.Q_CulturaSafra;
            // An unknown code, then an empty one, leave no description and no message.
            ui::Messages::clearLog();
            for (const db::Value& codigo : {db::Value(99LL), db::Value()}) {
                // A description is planted first, so the null expected after the exit proves that
                // the exit cleared it.
                q.FieldByName("Descrição Cultura").AsString("X");
                q.FieldByName("Cultura").AsVariant(codigo);
                c.Cultura->Saida();
                EXPECT_TRUE(q.FieldByName("Descrição Cultura").IsNull());
            }
            EXPECT_EQ(ultimaMensagem(), "");
            // 20 is the code a clerk types. The crop row keeps the culture's id instead, which is
            // 2 for this one, as the query at the end shows.
            q.FieldByName("Cultura").AsInteger(20);
            c.Cultura->Saida();
            EXPECT_EQ(q.FieldByName("Descrição Cultura").AsString(), "MILHO");
            q.FieldByName("Área Plantio").AsFloat(30);
            q.FieldByName("Unidade Plantio").AsString("HA");
            c.B_Grava->Click();
        });
        std::string erro;
        fechaErro(erro);
        ui::dispatch([&] { w.BtAdicionaSafraClick(); }, &w);
        EXPECT_EQ(erro, "");
        // Read before the property window's own save, so only the crop button can have stored the
        // new property.
        EXPECT_EQ(valor("SELECT NOME FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = " + std::to_string(int(id))),
                  "CHACARA NOVA");
        EXPECT_EQ(p().Propriedade().State(), db::dsEdit) << "the property back in edit";
        // Stored without a variety or a yield unit, the crop is still listed.
        w.Q_CulturaSafra.Close();
        w.Q_CulturaSafra.Open();
        EXPECT_EQ(w.Q_CulturaSafra.RecordCount(), 1);
        w.B_Grava->Click();
    });
    ui::dispatch([&] { k.c->b_add_propriedadeClick(); });
    ASSERT_GT(id, 0);
    // Reads as culture id 2, no variety ("-" stands in for null) and 1 in SAFRA_SAFRINHA, which is
    // how the first option of the planting group, index 0, is stored.
    EXPECT_EQ(valor("SELECT ID_CULTURA || '/' || NVL(TO_CHAR(ID_VARIEDADE), '-') || '/' || SAFRA_SAFRINHA FROM "
                    "MERIX_AGR.PROPRIEDADE_RURAL_CULTURA WHERE ID_PROPRIEDADE_RURAL = " +
                    std::to_string(int(id))),
              "2/-/1");
    EXPECT_EQ(valor("SELECT TIPO_POSSE || ID_ENTIDADE FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = " +
                    std::to_string(int(id))),
              "A1005");
}

TEST_F(Propriedades, ThePostalCodeExitFillsCityAndStateAndTheAddressOnlyWhenEmpty) {
    Cliente k;
    k.vaiPara(100002);
    struct Caso {
        const char* cep;
        const char* endereco;
        const char* mensagem;
        const char* cidade;
        const char* enderecoDepois;
    };
    // All three cases work on the same row in edit, so results carry over: the unknown code must
    // change nothing, which is why the last case still expects the second one's PORTO ALEGRE.
    const Caso casos[] = {
        {"95900-000", "", "", "LAJEADO", ""},  // the code has no street: the address stays empty
        {"90010-150", "ESTRADA DO ARROIO", "", "PORTO ALEGRE", "ESTRADA DO ARROIO"},
        {"00000-001", "ESTRADA DO ARROIO", "Cep inexistente no cadastro!", "PORTO ALEGRE", "ESTRADA DO ARROIO"},
    };
    k.c->Q_Propriedade.Edit();
    // The window is not shown here, so its link to the client's query is set by hand; the exit
    // handler needs no more than the row in edit.
    p().MainTable = &k.c->Q_Propriedade;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cep);
        ui::Messages::clearLog();
        campo("Endereço").AsString(c.endereco);
        campo("CEP").AsString(c.cep);
        ui::dispatch([] { p().DBEdit7Exit(); });
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(campo("Cidade").AsString(), c.cidade);
        EXPECT_EQ(campo("UF").AsString(), "RS");
        EXPECT_EQ(campo("Endereço").AsString(), c.enderecoDepois);
    }
}

TEST_F(Propriedades, TheLesseesDueDateAddsCalendarMonthsToTheServersDate) {
    Cliente k;
    TF_PropriedadeRuralDetalhe& w = mostra(k, 100001);
    struct Caso {
        const char* validade;
        const char* meses;
    };
    // An empty validity counts as 0 months, so the contract falls due on the server's current
    // date. `meses` also forms the registration number (R-0, R-3, R-12), which lets each query
    // find its own contract.
    for (const Caso c : {Caso{"", "0"}, Caso{"3", "3"}, Caso{"12", "12"}}) {
        SCOPED_TRACE(c.validade);
        bool gravou = false;
        quandoAbrir<TF_PropriedadeRuralDetalheArrendatario>([&](TF_PropriedadeRuralDetalheArrendatario& a) {
            db::Query& q = w.Q_Arrendatario;
            q.FieldByName("NUMERO_REGISTRO").AsString(std::string("R-") + c.meses);
            // An old date is planted so that a date left untouched by the exit would fail the
            // query below.
            q.FieldByName("DATA_VENCIMENTO").AsString("01/01/2001");
            q.FieldByName("VALIDADE_CONTRATO").AsString(c.validade);
            a.DBEdit1Exit();
            gravou = true;
            a.B_Grava->Click();
        });
        w.b_AdicionaArrendClick();
        ASSERT_TRUE(gravou);
        // Calendar months differ from a count of days: 3 months from 15 March is 15 June, while 90
        // days would give 13 June. The truncated date also demands a due date without an hour, and
        // the cost left blank must be stored as 0.
        EXPECT_EQ(valor(std::string("SELECT COUNT(*) FROM MERIX_AGR.PROPRIEDADE_RURAL_ARRENDAT WHERE NUMERO_REGISTRO = 'R-") +
                        c.meses + "' AND DATA_VENCIMENTO = ADD_MONTHS(TRUNC(SYSDATE), " + c.meses +
                        ") AND VALOR_CUSTO_CONTRATO = 0"),
                  "1");
    }
    w.Close();
}

TEST_F(Propriedades, AChangedPropertyIsStoredBeforeARegistrationButNotBeforeACrop) {
    Cliente k;
    TF_PropriedadeRuralDetalhe& w = mostra(k, 100001);
    const std::string nome = "SELECT NOME FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 100001";
    campo("Nome").AsString("ALTERADA");
    // The list's window is left without a change, so whatever reaches the property's table comes
    // from the button's own handler.
    quandoAbrir<TF_PropriedadeRuralCulturaDetalhe>([](TF_PropriedadeRuralCulturaDetalhe& c) { c.B_Sair->Click(); });
    w.BtModificaSafraClick();
    EXPECT_EQ(valor(nome), "FAZENDA BOA VISTA");
    quandoAbrir<TF_PropriedadeRuralDetalheMatricula>([](TF_PropriedadeRuralDetalheMatricula& m) { m.B_Sair->Click(); });
    w.b_ModificaMatriculaClick();
    EXPECT_EQ(valor(nome), "ALTERADA");
    w.Close();
}

// Which list actions store the property first, for a new property and for a stored one in edit.
TEST_F(Propriedades, AListActionStoresThePropertyFirstOnlyInTheStatesItsListAsksFor) {
    using W = TF_PropriedadeRuralDetalhe;
    // What is expected of an action: not applicable, stores the property first, or does not. The
    // "changed" actions do not apply to a new property, whose lists have no row to change yet.
    enum Espera { NaoSeAplica, Guarda, NaoGuarda };
    struct Caso {
        const char* acao;
        // A pointer to the handler lets one loop run every action on whichever window the case has
        // open.
        void (W::*clique)();
        Espera naInclusao, naAlteracao;
    };
    const Caso casos[] = {
        {"crop added", &W::BtAdicionaSafraClick, Guarda, NaoGuarda},
        {"plot added", &W::BtAdicionaTalhaoClick, Guarda, NaoGuarda},
        {"partner added", &W::btadionasocioClick, Guarda, NaoGuarda},
        {"lessee added", &W::b_AdicionaArrendClick, Guarda, NaoGuarda},
        {"lessee changed", &W::b_modificaArrendClick, NaoSeAplica, NaoGuarda},
        {"registration added", &W::b_AdicionaMatriculaClick, Guarda, Guarda},
        {"registration changed", &W::b_ModificaMatriculaClick, NaoSeAplica, Guarda},
    };
    // The list's own window comes up and is left without a change.
    auto saiDaJanelaDaLista = [] {
        // The property window may be open at the same time and is left out by the second test,
        // otherwise it could be closed in place of the list's window.
        quandoModal([](QWidget* j) { dynamic_cast<TF_DetailGrid5*>(j)->B_Sair->Click(); },
                    [](QWidget* j) { return dynamic_cast<TF_DetailGrid5*>(j) && !qobject_cast<W*>(j); });
    };
    auto nome = [this](double id) {
        return valor("SELECT NOME FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = " + std::to_string(int(id)));
    };
    // An error window that comes up is closed and its text kept, so that a failed store fails the case.
    std::string erro;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        const std::string novo = std::string("ALTERADA ") + c.acao;
        if (c.naInclusao != NaoSeAplica) {
            Cliente k;
            std::string guardado;
            erro.clear();
            quandoAbrir<W>([&](W& w) {
                const double id = campo("ID_PROPRIEDADE_RURAL").AsFloat();
                campo("Nome").AsString(novo);
                saiDaJanelaDaLista();
                fechaErro(erro);
                ui::dispatch([&] { (w.*c.clique)(); }, &w);
                // The name is read between the action and the save. After B_Grava it would be
                // stored in any case, and the two expectations could no longer be told apart.
                guardado = nome(id);
                // Registered again for the save, since the earlier call was meant for the list
                // action.
                fechaErro(erro);
                w.B_Grava->Click();
            });
            ui::dispatch([&] { k.c->b_add_propriedadeClick(); });
            // Comparing the two truths checks both directions: the new name must be in the table
            // when the action stores, and must be missing when it does not.
            EXPECT_EQ(guardado == novo, c.naInclusao == Guarda) << "a new property: " << guardado;
            EXPECT_EQ(erro, "");
        }
        Cliente k;
        W& w = mostra(k, 100001);
        // Read afresh in each round because stored names stay: after "registration added" the
        // property is called "ALTERADA registration added", and that is where "registration
        // changed" starts from.
        const std::string antes = nome(100001);
        campo("Nome").AsString(novo);
        saiDaJanelaDaLista();
        ui::dispatch([&] { (w.*c.clique)(); }, &w);
        EXPECT_EQ(nome(100001), c.naAlteracao == Guarda ? novo : antes) << "a stored property";
        w.Close();
    }
}

}  // namespace
