// The client's link to a sales agent: the visit days each periodicity keeps, the region and
// block warnings, and a new link that revives the client's removed one.
#include <QApplication>

#include <functional>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/ui/Application.h"

namespace {

using D = TF_Entidade2_Detalhe;
using A = TF_Entidade2_Cliente_Agente;

// Fixture that drives real windows from the inside: comCliente opens the client window through the
// entity window, and comLink opens the link window over it. Both are modal, so the test's own
// steps run as callbacks while the opening click is still waiting. Results are then read through a
// second connection, which sees only committed data.
class ClienteAgente : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        // The window registration is static, so it would outlast this test; TearDown sets it back
        // to an empty entry.
        D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
        // Client 601 sells in region 2, served there by agents 7 and 8; agent 8 is blocked.
        conn->exec("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 601");
        conn->exec("INSERT INTO MERIX_FIN.HIST_BLOQUEIO_REPRESENTANTE (ID_HISTORICO_BLOQUEIO, CODIGO_REPRESENTANTE, DATA,"
                   " TIPO) VALUES (90, 8, DATE '2024-06-01', 'B')");
    }
    void TearDown() override {
        D::RegistraJanelaTipo(D::Cliente, {});
        EntidadesBase::TearDown();
    }
    // The client window of entity 1005 with `age` run in it; it is closed afterwards.
    void comCliente(const std::function<void(TF_Entidade2_Cliente&)>& age) {
        Detalhe x(1005, false);
        // The client type has to be checked before the edit button is clicked, because the window
        // to open is registered under D::Cliente.
        x.d->rbCliente->setChecked(true);
        QApplication::processEvents();
        // Proves that the callback ran. If the client window never opened, the expectations inside
        // `age` would be skipped and the test would pass with nothing tested.
        bool veio = false;
        // The watch has to exist before the click below, since that click does not return until
        // the client window is closed. Modal windows of another type fail the cast and are left
        // alone.
        modal::Watch w([&](QWidget* janela) {
            auto* c = qobject_cast<TF_Entidade2_Cliente*>(janela);
            if (!c) return;
            veio = true;
            c->PageControl1->setCurrentWidget(c->TbsCliente_Repres);  // the clerk's click on the agents' tab
            QApplication::processEvents();
            age(*c);
            // Closes the window only if `age` has not done so, so the click below can return.
            if (c->isVisible()) c->setModalResult(ui::mrCancel);
        });
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        EXPECT_TRUE(veio);
    }
    // The link window over the client's links, new or on the current link; `age` runs in it.
    static void comLink(TF_Entidade2_Cliente& c, bool novo, const std::function<void(A&)>& age) {
        A janela(&c);
        modal::Watch w([&](QWidget* j) {
            auto* a = qobject_cast<A*>(j);
            if (!a) return;
            age(*a);
            if (a->isVisible()) a->setModalResult(ui::mrCancel);
        });
        // Both calls work on the client window's own query, so the callbacks can read and set the
        // link's fields through c.Q_ClienteRepresentante. AlteraRegistro takes the row the query
        // stands on, so the caller locates the link first.
        if (novo)
            janela.NovoRegistro(c.Q_ClienteRepresentante);
        else
            janela.AlteraRegistro(c.Q_ClienteRepresentante);
    }
    // Compares the whole text, accents and punctuation included, with each message in the log.
    // Older messages count too, so clear the log before the step under test.
    static bool houve(const std::string& texto) {
        for (const auto& m : ui::Messages::log())
            if (m.text == texto) return true;
        return false;
    }
};

}  // namespace

// Each pass starts from a link with all three day fields filled, picks one periodicity and saves.
// A null found afterwards therefore comes from the save. For "M" the stored days go from 2, 5, 15
// to null, null, 15.
TEST_F(ClienteAgente, EachPeriodicityShowsAndKeepsOnlyItsVisitDays) {
    conn->exec("INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,"
               " CODIGO_REPRESENTANTE, PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA)"
               " VALUES (9100, 601, 7, 'B', 2, 5, 15)");
    struct Caso {
        int item;  // of "Semanal", "Bi-Semanal", "Quinzenal", "Mensal", "Diário"
        const char* periodicidade;
        // One flag per day field, used twice: for whether its control shows in the window and for
        // whether its value survives the save.
        bool dia1, dia2, diaMes;
    };
    const Caso casos[] = {
        {0, "S", true, false, false}, {1, "B", true, true, false}, {2, "Q", true, false, false},
        {3, "M", false, false, true}, {4, "D", false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.periodicidade);
        // Undoes the save of the previous pass. Without it, the "S" pass would leave DIA_VISITA2
        // null and the "B" pass after it would not find its 5.
        conn->exec("UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET PERIODICIDADE_VISITA = 'B', DIA_VISITA = 2,"
                   " DIA_VISITA2 = 5, DIA_MES_VISITA = 15 WHERE ID_CLIENTE_REPRESENTANTE = 9100");
        comCliente([&](TF_Entidade2_Cliente& c) {
            ASSERT_TRUE(c.Q_ClienteRepresentante.Locate("ID_CLIENTE_REPRESENTANTE", db::Value(9100)));
            comLink(c, false, [&](A& a) {
                EXPECT_FALSE(a.DBEdit1->isEnabled());  // a stored link keeps its agent
                a.VuzuzeDBRadioGroup1->setItemIndex(k.item);
                QApplication::processEvents();
                // isVisibleTo asks whether the control would show when the window does, so the
                // answer does not depend on the window itself being on screen.
                EXPECT_EQ(a.DBComboBox1->isVisibleTo(&a), k.dia1);
                EXPECT_EQ(a.Label7->isVisibleTo(&a), k.dia1);
                EXPECT_EQ(a.DBComboBoxDias2->isVisibleTo(&a), k.dia2);
                EXPECT_EQ(a.DBComboBoxDiaMes->isVisibleTo(&a), k.diaMes);
                EXPECT_EQ(a.LBL_DiaMes->isVisibleTo(&a), k.diaMes);
                // The description in the client's list already follows the choice here, before the
                // link is saved.
                EXPECT_EQ(c.Q_ClienteRepresentante.FieldByName("descricao_periodicidade").AsString(),
                          a.VuzuzeDBRadioGroup1->Items().value(k.item).toStdString());
                a.B_GravaClick();
            });
        });
        // Another workstation reads the stored link: the days the periodicity does not use are gone.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto r = outra->execute("SELECT PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA"
                                " FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = 9100");
        ASSERT_TRUE(r->next());
        EXPECT_EQ(r->value(0).asString(), k.periodicidade);
        // Turns null into -1, which is none of the seeded days 2, 5 and 15, so an emptied field
        // cannot be taken for a kept one.
        auto dia = [&](int i) { return r->value(i).isNull() ? -1 : r->value(i).asInt(); };
        EXPECT_EQ(dia(1), k.dia1 ? 2 : -1);
        EXPECT_EQ(dia(2), k.dia2 ? 5 : -1);
        EXPECT_EQ(dia(3), k.diaMes ? 15 : -1);
    }
}

// A warning does not stop the save: agent 7 fits, agent 8 serves the region but is blocked, and
// agent 20 is outside the region. All three end with one active link.
TEST_F(ClienteAgente, AgentOutsideTheRegionOrBlockedIsWarnedButKept) {
    struct Caso {
        int agente;
        const char* mensagem;  // nullptr: none
        const char* fantasia;
    };
    const Caso casos[] = {
        {7, nullptr, "CARLOS VENDAS"},
        {8, "Não é possível realizar esta operação com um agente bloqueado !", "BRUNO"},
        {20, "O agente não pertence a região desse cliente!", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.agente);
        comCliente([&](TF_Entidade2_Cliente& c) {
            comLink(c, true, [&](A& a) {
                // Cleared once the window is open, so messages raised while opening it do not
                // count.
                ui::Messages::clearLog();
                EXPECT_TRUE(a.DBEdit1->isEnabled());
                // Leaving the route with no agent goes back to the agent, without a message.
                a.DBEdit2->OnExit();
                EXPECT_TRUE(ui::Messages::log().empty());
                // AgenteExit is called directly, without typing or a focus change, so the agent is
                // put in both the field and the edit beforehand.
                c.Q_ClienteRepresentante.FieldByName("CODIGO_REPRESENTANTE").AsInteger(k.agente);
                a.DBEdit1->setText(std::to_string(k.agente));
                a.AgenteExit();
                if (k.mensagem) {
                    EXPECT_TRUE(houve(k.mensagem));
                } else {
                    EXPECT_TRUE(ui::Messages::log().empty());
                }
                EXPECT_EQ(c.Q_ClienteRepresentante.FieldByName("FANTASIA").AsString(), k.fantasia);
                a.B_GravaClick();
            });
            // The client window is cancelled, yet the link is expected in the database: saving the
            // link window must commit by itself.
            c.setModalResult(ui::mrCancel);
        });
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // Only active links count. Agent 20 also has the removed demo link 22, which would count
        // here only once revived.
        auto r = outra->execute("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601"
                                " AND CODIGO_REPRESENTANTE = " + std::to_string(k.agente) +
                                " AND DATA_EXCLUSAO IS NULL");
        ASSERT_TRUE(r->next());
        EXPECT_EQ(r->value(0).asInt(), 1);
    }
}

// Runs the same steps twice, leaving the link window by "Grava" and then by "Sair"; both must save
// and bring link 22 back.
TEST_F(ClienteAgente, ANewLinkToAFormerAgentRevivesTheRemovedLinkAlsoOnLeaving) {
    // Demo link 22 ties client 601 to agent 20, removed by ANA.
    for (bool sair : {false, true}) {
        SCOPED_TRACE(sair ? "Sair" : "Grava");
        // Removes the link again for the second pass. Otherwise it would already be active from
        // the first, and the list could not grow by one.
        conn->exec("UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = DATE '2024-05-02',"
                   " USUARIO_EXCLUSAO = 'ANA' WHERE ID_CLIENTE_REPRESENTANTE = 22");
        comCliente([&](TF_Entidade2_Cliente& c) {
            const int antes = c.Q_ClienteRepresentante.RecordCount();
            comLink(c, true, [&](A& a) {
                c.Q_ClienteRepresentante.FieldByName("CODIGO_REPRESENTANTE").AsInteger(20);
                if (sair) a.B_SairClick();
                else a.B_GravaClick();
                // The handlers must close the window themselves; comLink's own cancel comes only
                // after this check.
                EXPECT_FALSE(a.isVisible());
            });
            EXPECT_EQ(c.Q_ClienteRepresentante.RecordCount(), antes + 1);
            EXPECT_TRUE(c.Q_ClienteRepresentante.Locate("ID_CLIENTE_REPRESENTANTE", db::Value(22)));
        });
        // Committed at once: another workstation sees the one revived link and no second one.
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // A count of 1 with a highest id of 22 means the old row was reused. MAX skips nulls, so a
        // null user means that no row still carries a removal stamp.
        auto r = outra->execute("SELECT COUNT(*), MAX(ID_CLIENTE_REPRESENTANTE), MAX(USUARIO_EXCLUSAO)"
                                " FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 601"
                                " AND CODIGO_REPRESENTANTE = 20");
        ASSERT_TRUE(r->next());
        EXPECT_EQ(r->value(0).asInt(), 1);
        EXPECT_EQ(r->value(1).asInt(), 22);
        EXPECT_TRUE(r->value(2).isNull());
    }
}
