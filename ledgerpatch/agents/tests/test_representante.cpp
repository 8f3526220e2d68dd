// The sales-agent window over the demo's agents: opening from the entity window, the agent's code,
// the checks before a save, the save's transaction, and the closing checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include <memory>
#include <optional>

#include "erpdb/Erpdb.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/PaginasSobDemanda.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/agents/U_CriterioPagamentoComissao.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/agents/U_Entidade2_RepresentanteCateg.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Linha.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "ledgerpatch/agents/U_Entidade2_Representante_Detalhe_Suplente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/ui/Dispatch.h"

namespace {

// Drives the agent window and its dialogs against the demo database and compares three things: the
// message shown, the state the record is left in, and the rows stored. The fixture adds a row
// counter and a way to strip agent 20's links. The Agente struct opens the window without a modal
// loop, runs its save and throws unsaved changes away at the end. Dialogs that do block are
// handled by a modal::Watch set up beforehand. A second database session stands for another
// workstation and shows whether a write was committed.
class Representante : public EntidadesBase {
protected:
    // The base class sets up first, then the type windows are registered. GoogleTest runs this
    // before each test, so no test relies on an earlier one having registered them.
    void SetUp() override {
        EntidadesBase::SetUp();
        entidade::RegistraJanelasTipos();
    }
    // Counts the rows of a whole SELECT by wrapping it as a subquery, so callers pass plain
    // "SELECT 1 FROM ... WHERE ..." text. COUNT(*) gives a row even when nothing matches, so an
    // empty result reaches stoi as "0" and not as missing text.
    int conta(const std::string& sql) { return std::stoi(valor("SELECT COUNT(*) FROM (" + sql + ")")); }
    // Agent 20 without the links the demo gives it (categories, price tables, conditions, kinds).
    void semLigacoesDoAgente20() {
        // One statement serves the four tables because they share the CODIGO_REPRESENTANTE column.
        // Line and quota links are not in this list, so tests that call this may still start with
        // some of those. It has to run before the agent window opens, or the lists would already
        // hold the old rows.
        for (const char* t : {"MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", "MERIX_VEN.TABELA_PRECO_REPRESENTANTE",
                              "MERIX_VEN.CONDICAO_PAGAMENTO_REPRES", "MERIX_FIN.ESPECIE_COBRANCA_REPRES"})
            conn->exec(std::string("DELETE FROM ") + t + " WHERE CODIGO_REPRESENTANTE = 20");
    }
};

// The agent window over the entity window's entity, shown without a modal loop.
struct Agente {
    // The entity window x is declared before w, so it exists by the time its x.d is handed to the
    // agent window. On the way out the order turns round: the destructor's body frees the agent
    // window first and x goes after it.
    explicit Agente(double idEntidade) : x(idEntidade, false) {
        // The window is also placed in the global pointer. A second Agente alive at the same time
        // replaces that pointer, so the tests reach their own window through w.
        F_Entidade2_Representante = new TF_Entidade2_Representante(nullptr, x.d);
        w = F_Entidade2_Representante;
        w->Show();
        QApplication::processEvents();
        fw::ConstroiPaginas(w);  // the pages a clerk's visits would make, their lists read
    }
    // Lets a test end in the middle of an edit. The open record and the cached changes are
    // dropped, and OnClose is cleared before Free so that the closing handler does not run its
    // checks during teardown.
    ~Agente() {
        // The Active test keeps Cancel away from a closed query, which is not in browse state
        // either.
        if (w->qryRepresentante.State() != db::dsBrowse && w->qryRepresentante.Active()) w->qryRepresentante.Cancel();
        w->qryRepresentante.CancelUpdates();
        w->OnClose = nullptr;
        w->Free();
    }
    // Copying is ruled out because the destructor frees w: two copies would free the same window
    // twice.
    Agente(const Agente&) = delete;
    Agente& operator=(const Agente&) = delete;
    // Looks the field up by name on the current record at each call. With an argument the
    // accessors write, as in AsFloat(15); without one they read.
    db::Field& f(const char* nome) { return w->qryRepresentante.FieldByName(nome); }
    // Starts an edit only from browse state, so a test that has already called Insert or Edit
    // keeps the record it is working on.
    void edita() {
        if (w->qryRepresentante.State() == db::dsBrowse) w->qryRepresentante.Edit();
    }
    // The save as the toolbar runs it: true when the window was written.
    bool grava() {
        // The log is emptied first so that a message read after the call belongs to this save and
        // not to opening the window.
        ui::Messages::clearLog();
        // dispatch runs the handler as a user action would and gives false when a check or a
        // database error cuts it short, so a refusal does not end the test with an exception.
        return ui::dispatch([&] { w->GravaRepresentante(); });
    }
    Detalhe x;
    TF_Entidade2_Representante* w;
};

TEST_F(Representante, DetailButtonOpensTheAgentWindowForUsersWhoseSetupAllowsAgents) {
    {
        Detalhe x(1009, false);
        ASSERT_TRUE(x.d->rbRepresentante->isEnabled());
        // In Qt, setChecked raises no clicked signal, so the click handler is called by hand on
        // the next line.
        x.d->rbRepresentante->setChecked(true);
        x.d->TipoClick();
        std::string codigo, titulo;
        // The watcher must exist before the button is pressed, because that call does not return
        // until the agent window closes. The title and code are copied out here, since the window
        // is gone afterwards.
        modal::Watch w([&](QWidget* janela) {
            auto* agente = qobject_cast<TF_Entidade2_Representante*>(janela);
            // Windows of another type are passed over, so the values can come only from the agent
            // window.
            if (!agente) return;
            titulo = agente->windowTitle().toStdString();
            codigo = agente->qryRepresentante.FieldByName("CODIGO_REPRESENTANTE").AsString();
            // Pressing the exit button ends the modal loop; without it the dispatch below would
            // not return.
            agente->B_Sair->Click();
        });
        EXPECT_TRUE(ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); }));
        EXPECT_EQ(titulo, "Agente");
        EXPECT_EQ(codigo, "20");
        // Closing must also reset the global pointer, so that nothing reaches a window that has
        // gone.
        EXPECT_EQ(F_Entidade2_Representante, nullptr);
    }
    // The sales user's set-up registers clients only.
    entra(kBruno);
    // The entity window is opened again after the change of user, and the first one has already
    // gone out of scope. The same entity therefore shows what the new user's set-up allows.
    Detalhe y(1009, false);
    EXPECT_FALSE(y.d->rbRepresentante->isEnabled());
}

TEST_F(Representante, WindowShowsTheStoredAgentWithItsTypesAndLists) {
    // The argument is the entity's key, not the agent's code: entity 1009 holds agent 20. Mixing
    // the two up would pass unseen in a test where both were the same number.
    Agente a(1009);
    EXPECT_EQ(a.f("CODIGO_REPRESENTANTE").AsString(), "20");
    EXPECT_EQ(a.w->dbrgTipoAgente->Value(), "R");
    // isHidden reports the group's own hidden flag. isVisible would also be false when the group
    // is merely on a page that is not in front.
    EXPECT_TRUE(a.w->gbComissaoEquipe->isHidden());
    EXPECT_EQ(a.f("DESC_TIPO_FECHAMENTO_COMISSAO").AsString(), "QUINZENAL");
    EXPECT_EQ(a.f("DESCRICAO_OBJ_CUSTO").AsString(), "EXPEDICAO");
    EXPECT_EQ(a.w->lblGerente->text().toStdString(), "SUPERVISAO NORTE VENDAS LTDA");
    EXPECT_EQ(a.w->Q_PagamentoComissao.RecordCount(), 2);
    // The total is a figure for the company and not for the row: the two criteria together make
    // 100.
    EXPECT_EQ(a.w->Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat(), 100);
    EXPECT_EQ(a.w->Q_Bloqueio.RecordCount(), 2);
    EXPECT_EQ(a.w->Q_Bloqueio.FieldByName("TIPO").AsString(), "Bloqueado");
    EXPECT_EQ(a.w->Q_Suplente.FieldByName("RAZAO_SOCIAL").AsString(), "MARCOS SUPLENTE REPRESENTACOES");
    EXPECT_EQ(a.w->rgTipoAgente->ItemIndex(), 1);
    // Nothing has been changed yet, so there is nothing to save; the button comes on after the
    // edit at the end of the test.
    EXPECT_FALSE(a.w->B_Grava->isEnabled());
    // The password is stored as the pocket device reads it and shown masked.
    EXPECT_EQ(a.w->dbeSenhaPocket->echoMode(), QLineEdit::Password);
    a.edita();
    a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(15);
    EXPECT_TRUE(a.w->B_Grava->isEnabled());
}

TEST_F(Representante, TeamTabFollowsAFarmingCompanyAndQuotasAnOtherOne) {
    struct Caso {
        const char* ramo;
        bool equipe;
        bool cotas;
    };
    // The third trade is the control case: it belongs to neither tab, so both must be hidden and
    // neither may be shown by default.
    for (const Caso c : {Caso{"AGRI", true, false}, Caso{"OUTR", false, true}, Caso{"FRIG", false, false}}) {
        SCOPED_TRACE(c.ramo);
        // The trade is stored before the window opens, and each pass builds a new window, so no
        // pass sees the tabs of the previous one.
        conn->exec(std::string("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "' WHERE CODIGO_EMPRESA = 1");
        Agente a(1009);
        EXPECT_EQ(a.w->TabSheet3->TabVisible(), c.equipe);
        EXPECT_EQ(a.w->tsCotas->TabVisible(), c.cotas);
    }
}

TEST_F(Representante, AManagersTypeShowsTheTeamGroupAndKeepsItWhileTheTeamCommissionIsOn) {
    // Entity 1100 holds agent 8, a manager (type "G") whose team commission is on, which is the
    // state that blocks a change of type.
    Agente a(1100);
    EXPECT_EQ(a.f("CODIGO_REPRESENTANTE").AsString(), "8");
    EXPECT_FALSE(a.w->gbComissaoEquipe->isHidden());
    EXPECT_TRUE(a.w->DBEdit7->isEnabled());
    a.edita();
    ui::Messages::clearLog();
    a.w->dbrgTipoAgente->setItemIndex(2);  // "Vendedor"
    EXPECT_EQ(ultimaMensagem(),
              "Não é Permitido alterar o Tipo do Agente quando o Parâmetro \"Recebe Comissão por Equipe\" estiver marcado. !");
    // The refusal must also leave the field alone: the radio group was moved to "V", yet the
    // record still holds "G".
    EXPECT_EQ(a.f("TIPO_AGENTE").AsString(), "G");
    // Switching the team commission off clears its type; then the change is accepted.
    a.f("RECEBE_COMISSAO_EQUIPE").AsInteger(0);
    // Writing the field and telling the window are separate steps here. This call is the one
    // expected to clear the team commission type and disable its edit.
    a.w->HabilitaComissaoEquipe(0);
    EXPECT_TRUE(a.f("ID_TIPO_COMISSAO_EQUIPE").IsNull());
    EXPECT_FALSE(a.w->DBEdit7->isEnabled());
    a.w->dbrgTipoAgente->setItemIndex(2);
    EXPECT_EQ(a.f("TIPO_AGENTE").AsString(), "V");
    EXPECT_TRUE(a.w->gbComissaoEquipe->isHidden());
    EXPECT_TRUE(a.grava());
    // Packs three columns into one string to compare them together. Oracle joins a null as
    // nothing, so NVL puts a dash in its place: type V, mark 0 and no team type read "V/0/-".
    EXPECT_EQ(valor("SELECT TIPO_AGENTE || '/' || RECEBE_COMISSAO_EQUIPE || '/' || NVL(TO_CHAR(ID_TIPO_COMISSAO_EQUIPE), '-')"
                    " FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 8"),
              "V/0/-");
}

// Orders, links and commissions key on the agent's code: a stored agent keeps its code, a new one
// takes the entity's unless another entity's agent holds it.
TEST_F(Representante, SaveGivesTheEntitysCodeOnlyToAnAgentWithoutOne) {
    // One case is a state of the tables before the window opens plus the outcome expected from the
    // same small edit and save.
    struct Caso {
        const char* nome;
        double entidade;
        const char* preparo;   // run before the window opens; null for none
        const char* codigo;    // the agent's code after the save; null: refused
        const char* limpeza;   // undoes the case's rows; null for none
    };
    // Entity 1009 appears twice to show that a stored code stays, whether it is 20 or happens to
    // equal the entity's 1009. For entity 1010 the code 1010 is first held by an agent of entity
    // 1001, so the save is refused. The order matters: that row is removed by its own case's
    // clean-up, and only then can the last case take the free code.
    const Caso casos[] = {
        {"agente gravado com outro código", 1009, nullptr, "20", nullptr},
        {"agente gravado com o código da entidade", 1009,
         "UPDATE MERIX_FIN.REPRESENTANTE SET CODIGO_REPRESENTANTE = 1009 WHERE CODIGO_REPRESENTANTE = 20", "1009",
         "UPDATE MERIX_FIN.REPRESENTANTE SET CODIGO_REPRESENTANTE = 20 WHERE CODIGO_REPRESENTANTE = 1009"},
        {"agente novo, código de outra entidade", 1010,
         "INSERT INTO MERIX_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA, ID_ENTIDADE) VALUES (1010, 'OUTRO', 1001)",
         nullptr, "DELETE FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1010"},
        {"agente novo, código livre", 1010, nullptr, "1010", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Prepared on the fixture's connection before the window opens, so the window reads the
        // changed rows from the start.
        if (c.preparo) conn->exec(c.preparo);
        {
            Agente a(c.entidade);
            a.edita();
            // An entity without an agent has no record to edit. If edita left the query in browse
            // state, a new record is begun here, and the same steps serve stored and new agents.
            if (a.w->qryRepresentante.State() == db::dsBrowse) a.w->qryRepresentante.Insert();
            a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(12);
            const bool gravou = a.grava();
            EXPECT_EQ(gravou, c.codigo != nullptr);
            const std::string sql =
                "SELECT CODIGO_REPRESENTANTE FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = " + std::to_string(int(c.entidade));
            if (c.codigo) {
                EXPECT_EQ(valor(sql), c.codigo);
                // Kind 2 is the agent kind. Exactly one such row is expected, so saving an agent
                // that already has it must not add a second.
                EXPECT_EQ(conta("SELECT 1 FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_TIPO_ENTIDADE = 2 AND ID_ENTIDADE = " +
                                std::to_string(int(c.entidade))),
                          1);
            } else {
                EXPECT_EQ(ultimaMensagem(),
                          "O código 1010 já pertence ao agente de outra entidade. O agente não pode ser gravado com este código.");
                EXPECT_EQ(valor(sql), "<none>");
                // The refused record is still being inserted, so what was typed is there for
                // another try.
                EXPECT_TRUE(a.w->qryRepresentante.State() == db::dsInsert);
            }
        }
        // Runs after the inner block has closed the window, so the rows are put back with no open
        // record depending on them.
        if (c.limpeza) conn->exec(c.limpeza);
    }
}

TEST_F(Representante, ChecksBeforeTheSaveRefuseWithTheirMessageAndWriteNothing) {
    struct Caso {
        const char* nome;
        // The change is a function on the open window, so a case can write fields, show a group or
        // run an exit handler as it needs.
        std::function<void(Agente&)> muda;
        const char* mensagem;
    };
    // Agent 20 is of type "R", whose window keeps the team group hidden. The team cases show it
    // first, so that the team checks apply to them.
    auto agenteGerente = [](Agente& a) { a.w->gbComissaoEquipe->setVisible(true); };
    // Each case starts from a record that would pass and spoils one thing, so the message names
    // the check that refused. The account cases go from unknown to disabled to an account that is
    // not at the last level.
    const Caso casos[] = {
        {"equipe sem tipo",
         [&](Agente& a) {
             agenteGerente(a);
             a.f("RECEBE_COMISSAO_EQUIPE").AsInteger(1);
             a.f("ID_TIPO_COMISSAO_EQUIPE").Clear();
         },
         "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!"},
        {"equipe com método de repasse",
         [&](Agente& a) {
             agenteGerente(a);
             a.f("RECEBE_COMISSAO_EQUIPE").AsInteger(1);
             a.f("ID_TIPO_COMISSAO_EQUIPE").AsInteger(9);
             // Writing a field from code moves no focus, so the edit's exit handler is run by
             // hand.
             a.w->DBEdit7Exit();
         },
         "O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão! Informe outro Tipo Comissão que seja do "
         "Tipo Método Apuração Padrão."},
        {"tipo de equipe sem a marca",
         [&](Agente& a) {
             agenteGerente(a);
             a.f("RECEBE_COMISSAO_EQUIPE").AsInteger(0);
             a.f("ID_TIPO_COMISSAO_EQUIPE").AsInteger(1);
         },
         "É necessário marcar o parâmetro \"Recebe Comissão por Equipe\" quando o \"Tipo Comissão\" for informado!"},
        {"tipo de comissão desconhecido", [](Agente& a) { a.f("ID_TIPO_COMISSAO").AsInteger(77); },
         "Tipo de Comissão não Cadastrado !"},
        {"gerente que é vendedor", [](Agente& a) { a.f("CODIGO_GERENTE").AsInteger(7); },
         "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""},
        {"gerente que não existe", [](Agente& a) { a.f("CODIGO_GERENTE").AsInteger(9999); },
         "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\""},
        {"conta desconhecida", [](Agente& a) { a.f("NUMERO_CONTA").AsString("9999"); }, "Conta Contábil não cadastrada!"},
        {"conta desativada", [](Agente& a) { a.f("NUMERO_CONTA").AsString("2102"); },
         "Conta Contábil informada está desativada!"},
        {"conta sintética", [](Agente& a) { a.f("NUMERO_CONTA").AsString("2"); }, "A conta contábil não é do último nível !"},
    };
    // Taken once before the loop. Each refused case must leave the commission type, manager and
    // account equal to it, so a partial write in one case would also show in the next ones.
    const std::string antes = valor("SELECT ID_TIPO_COMISSAO || '/' || CODIGO_GERENTE || '/' || NVL(TO_CHAR(CODIGO_CONTA_CONTABIL), '-')"
                                    " FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Agente a(1009);
        a.edita();
        // A harmless second change travels with the faulty one. After the refusal the window must
        // still hold 33 while the table still holds 20: the typing is kept and nothing is written.
        a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(33);
        c.muda(a);
        EXPECT_FALSE(a.grava());
        EXPECT_EQ(ultimaMensagem(), c.mensagem);
        EXPECT_EQ(a.w->qryRepresentante.State(), db::dsEdit);
        EXPECT_EQ(a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(), 33);
        EXPECT_EQ(valor("SELECT PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), "20");
        EXPECT_EQ(valor("SELECT ID_TIPO_COMISSAO || '/' || CODIGO_GERENTE || '/' || NVL(TO_CHAR(CODIGO_CONTA_CONTABIL), '-')"
                        " FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"),
                  antes);
    }
    // A leaf account passes and is stored by its code.
    Agente a(1009);
    a.edita();
    // The account is typed by its number and stored by its key: "2101" goes in and the column then
    // holds "2".
    a.f("NUMERO_CONTA").AsString("2101");
    EXPECT_TRUE(a.grava());
    EXPECT_EQ(valor("SELECT CODIGO_CONTA_CONTABIL FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), "2");
}

TEST_F(Representante, ChangingTheCommissionTypeStampsEverySaveOfTheShowing) {
    Agente a(1009);
    a.edita();
    a.f("ID_TIPO_COMISSAO").AsInteger(2);
    // Runs the exit handler of the type's edit, which a clerk would trigger by leaving the field;
    // the two lists checked next depend on it.
    a.w->DBEdit1Exit();
    // The new type's make-up and bands show before the save.
    EXPECT_EQ(a.w->Q_Tipo_Comissao.FieldByName("COMISSAO_VARIAVEL").AsFloat(), 3);
    EXPECT_EQ(a.w->Q_Tipo_Comissao_Variavel.RecordCount(), 2);
    EXPECT_TRUE(a.grava());
    EXPECT_EQ(valor("SELECT USUARIO_ALTERA_TIPO_COMISSAO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), "ANA");
    // The stamp is wiped behind the window's back, so that finding it again later proves the
    // second save wrote it.
    conn->exec("UPDATE MERIX_FIN.REPRESENTANTE SET USUARIO_ALTERA_TIPO_COMISSAO = NULL WHERE CODIGO_REPRESENTANTE = 20");
    // Closing and opening reads the row again. Otherwise the window would hold the stamp as it was
    // before the direct update, and the next save would meet a row that differs from its own copy.
    a.w->qryRepresentante.Close();
    a.w->qryRepresentante.Open();
    a.edita();
    a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(10);
    EXPECT_TRUE(a.grava());
    // The second save changed only the order limit and is stamped all the same, because the type
    // was changed earlier while this same window was open.
    EXPECT_EQ(valor("SELECT USUARIO_ALTERA_TIPO_COMISSAO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), "ANA");
    // An agent whose type stays is not stamped.
    Agente b(1100);
    b.edita();
    b.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(10);
    EXPECT_TRUE(b.grava());
    // The dash stands for a null stamp. Agent 8 went through the same edit of the limit, but its
    // type was not touched.
    EXPECT_EQ(valor("SELECT NVL(USUARIO_ALTERA_TIPO_COMISSAO, '-') FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 8"),
              "-");
}

TEST_F(Representante, SecondWorkstationsChangeOfTheAgentRefusesTheSaveAndIsKept) {
    Agente a(1009);
    a.edita();
    a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(25);
    // A session of its own, like another workstation's: it sees what has been committed and
    // nothing that is still pending here.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Another agent's row does not stand in the way.
    EXPECT_NO_THROW(outra->exec("UPDATE MERIX_FIN.REPRESENTANTE SET SENHA_POCKET = '1111' WHERE CODIGO_REPRESENTANTE = 7"));
    // The other session changes the type, a column this window did not touch, and the save must
    // still be refused. That the update goes through at all shows that an open edit does not lock
    // the row.
    EXPECT_NO_THROW(outra->exec("UPDATE MERIX_FIN.REPRESENTANTE SET TIPO_AGENTE = 'V' WHERE CODIGO_REPRESENTANTE = 20"));
    std::string erro;
    // Arms the closing of the error window before the save, since that window appears inside it.
    // Its text lands in erro, which is how the test knows that an error was shown.
    fechaErro(erro);
    EXPECT_FALSE(a.grava());
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(a.w->qryRepresentante.State(), db::dsEdit);
    // "V/20" is the other session's type beside the old limit: the 25 typed here was not stored
    // and did not overwrite anything.
    EXPECT_EQ(valor("SELECT TIPO_AGENTE || '/' || PERCENTUAL_LIMITE_PEDIDO FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"),
              "V/20");
    EXPECT_EQ(valor("SELECT SENHA_POCKET FROM MERIX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7"), "1111");
}

// The agent row and its relationship row are one transaction.
TEST_F(Representante, AFailingRelationshipRowLeavesNoAgentAndTheRecordInEditing) {
    // Works out the key that the save will draw. With a sequence stepping by one, if NEXTVAL gives
    // 50 here then 51 is the next value, and a row is planted under 51. The save's own
    // relationship row then collides with it.
    const std::string ocupado = valor("SELECT MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL + 1 FROM DUAL");
    // The planted row is for another entity and another kind, so it takes the key without being
    // counted by the checks on entity 1010 below.
    conn->exec("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
               " VALUES (" + ocupado + ", 1002, 3)");
    Agente a(1010);
    a.w->qryRepresentante.Insert();
    a.f("SENHA_POCKET").AsString("7788");
    std::string erro;
    fechaErro(erro);
    EXPECT_FALSE(a.grava());
    EXPECT_FALSE(erro.empty());
    // The failed record is expected back in dsEdit, not in dsInsert as after a refused check, and
    // the typed value must have survived.
    EXPECT_EQ(a.w->qryRepresentante.State(), db::dsEdit);
    // The agent's own row was valid; it is gone because the failing relationship row takes it
    // along in the rollback.
    EXPECT_EQ(conta("SELECT 1 FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1010"), 0);
    EXPECT_EQ(conta("SELECT 1 FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1010 AND ID_TIPO_ENTIDADE = 2"), 0);
    EXPECT_EQ(a.f("SENHA_POCKET").AsString(), "7788");
}

// Another workstation gave the entity the agent kind while this one typed the new agent: the save
// writes the agent and keeps that single relationship row, seen from the other workstation too.
TEST_F(Representante, TheAgentKindGivenMeanwhileByAnotherWorkstationIsKeptOnce) {
    // The window opens and the insert begins before the other session adds the kind, so the window
    // starts from a picture in which the entity is not yet an agent.
    Agente a(1010);
    a.w->qryRepresentante.Insert();
    a.f("SENHA_POCKET").AsString("4455");
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("INSERT INTO MERIX_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE)"
                " VALUES (MERIX_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL, 1010, 2)");
    EXPECT_TRUE(a.grava());
    // Both counts are read through the second session, so they show committed rows. A count of 2
    // for the kind would mean that the save added its own row without looking again.
    auto c = outra->execute("SELECT (SELECT COUNT(*) FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1010), "
                            "(SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1010 "
                            "AND ID_TIPO_ENTIDADE = 2) FROM DUAL");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
    EXPECT_EQ(c->value(1).asInt(), 1);
}

TEST_F(Representante, AListActionOnANewAgentStoresItFirst) {
    Agente a(1010);
    // The new agent's defaults only show: no record is made by opening.
    ASSERT_TRUE(a.w->qryRepresentante.IsEmpty());
    EXPECT_EQ(a.w->qryRepresentante.State(), db::dsBrowse);
    // The default type is ticked on screen although the query is empty: it is a display value and
    // not yet a field of a record.
    EXPECT_TRUE(a.w->dbrgTipoAgente->button(3)->isChecked());
    // A grouping row needs an agent code to belong to, so this click must store the agent before
    // it can write its own row.
    a.w->rgTipoAgente->setItemIndex(1);  // "Varejo"
    EXPECT_EQ(valor("SELECT CODIGO_REPRESENTANTE FROM MERIX_FIN.REPRESENTANTE WHERE ID_ENTIDADE = 1010"), "1010");
    EXPECT_EQ(valor("SELECT TIPO_AGRUPAMENTO FROM MERIX_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = 1010"), "1");
    // The window goes on with the agent just stored, open for editing, so the clerk can continue
    // without a separate save.
    EXPECT_EQ(a.w->qryRepresentante.State(), db::dsEdit);
    // Another workstation sees both at once: nothing waits in an open transaction.
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT COUNT(*) FROM MERIX_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = 1010");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
}

TEST_F(Representante, ClosingNeedsEveryCompanyAtAHundredPercent) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, double>> linhas;  // company, percentage
        const char* mensagem;                        // null: closes
    };
    // Totals are taken per company. For 100 and 90 the sum of 190 says nothing: company 341 is
    // short by itself. 60 and 40.5 make 100.5, so even half a point over is refused. With no
    // criteria there is no total to check and the window closes.
    const Caso casos[] = {
        {"uma empresa com 100", {{1, 60}, {1, 40}}, nullptr},
        {"duas empresas, 100 e 90", {{1, 100}, {341, 90}}, "O Percentual Pagamento não pode ser menor que 100%"},
        {"60 e 50", {{1, 60}, {1, 50}}, "O Percentual Pagamento não pode ser maior que 100%"},
        // Each company's total on its own: two at 100 close, one over 100 after one at 100 does not.
        {"duas empresas com 100", {{1, 60}, {1, 40}, {341, 100}}, nullptr},
        {"duas empresas, 100 e 110", {{1, 100}, {341, 110}}, "O Percentual Pagamento não pode ser maior que 100%"},
        {"60 e 40,5", {{1, 60}, {1, 40.5}}, "O Percentual Pagamento não pode ser maior que 100%"},
        {"sem critérios", {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Empties the whole table, so each case holds just its own rows and the keys can start
        // again at 500.
        conn->exec("DELETE FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO");
        int id = 500;
        // One row for each pair, all for agent 20 and alike except for company and percentage,
        // inserted before the window opens so that its list includes them.
        for (auto [empresa, pct] : c.linhas)
            conn->exec("INSERT INTO MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO (ID_CRITERIO_PAGAMENTO_COMISSAO, CODIGO_REPRESENTANTE,"
                       " CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, ID_ENTIDADE, PERCENTUAL_PAGAMENTO) VALUES (" +
                       std::to_string(id++) + ", 20, " + std::to_string(empresa) + ", 1, 1005, " + std::to_string(pct) + ")");
        Agente a(1009);
        ui::Messages::clearLog();
        // Calls the check itself and not the closing, so the window stays open and the answer and
        // the message can both be read.
        EXPECT_EQ(a.w->VerificaFechamento(), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
    }
}

TEST_F(Representante, ClosingAChangedAgentNeedsARegionAndAGroupingWhenTheCompanyAsks) {
    // Switches on the region rule for company 1; the grouping rule has its own switch, used
    // further down.
    conn->exec("UPDATE MERIX_VEN.PARAMETROS SET REGIAO_VENDA_AGENTE = 1 WHERE CODIGO_EMPRESA = 1");
    {
        // Agent 7 (entity 1107) has its regions under its own code, not the entity's: it closes.
        Agente a(1107);
        // The edit matters: the rule is applied to a changed agent, so without it this block would
        // pass whatever the regions were.
        a.edita();
        a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(18);
        EXPECT_TRUE(a.w->VerificaFechamento());
    }
    // Done between the two windows, so the next one opens on an agent that has no region left.
    conn->exec("DELETE FROM MERIX_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20");
    {
        // Agent 20, now without a region; an unchanged agent closes all the same.
        Agente a(1009);
        // Checked before any edit: the missing region alone does not hold the window.
        EXPECT_TRUE(a.w->VerificaFechamento());
        a.edita();
        a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(18);
        ui::Messages::clearLog();
        EXPECT_FALSE(a.w->VerificaFechamento());
        EXPECT_EQ(ultimaMensagem(), "É necessário o Agente possuir um Setor/Região de Venda!!!");
        // A region removed in this showing lets it close.
        a.w->Excluiu_Regiao_Representante = true;
        // Same agent, same missing region and same pending edit as in the refusal above; the flag
        // is the single difference.
        EXPECT_TRUE(a.w->VerificaFechamento());
    }
    // The region rule goes off as the grouping rule comes on, so a refusal in the loop can come
    // only from the grouping. Agent 20 still has no region at this point.
    conn->exec("UPDATE MERIX_VEN.PARAMETROS SET REGIAO_VENDA_AGENTE = 0, AGRUPAMENTO_AGENTE = 1 WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        double entidade;
        bool fecha;
    };
    // Agent 20 has its grouping under its own code; agent 7 (entity 1107) has none.
    for (const Caso c : {Caso{1009, true}, Caso{1107, false}}) {
        SCOPED_TRACE(c.entidade);
        Agente a(c.entidade);
        a.edita();
        a.f("PERCENTUAL_LIMITE_PEDIDO").AsFloat(18);
        ui::Messages::clearLog();
        EXPECT_EQ(a.w->VerificaFechamento(), c.fecha);
        if (!c.fecha) {
            EXPECT_EQ(ultimaMensagem(), "É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!");
        }
    }
}

TEST_F(Representante, InactiveEntityOpensReadOnlyWithOnlyTheExitEnabled) {
    // Made inactive before the window opens, since the read-only state is checked as the window
    // shows itself, without any further action.
    conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1009");
    Agente a(1009);
    EXPECT_TRUE(a.w->DBEdit1->isReadOnly());
    EXPECT_FALSE(a.w->SpeedButton3->isEnabled());
    EXPECT_FALSE(a.w->btnAdicionaCriterio->isEnabled());
    EXPECT_FALSE(a.w->B_Grava->isEnabled());
    EXPECT_TRUE(a.w->B_Sair->isEnabled());
}

}  // namespace

namespace {

// A payment criterion typed into its dialog and saved with the toolbar: the dialog's checks in
// order, then the row written at once, seen by a second workstation.
TEST_F(Representante, PaymentCriterionNeedsASupplierAKnownKindAndCompanyAndIsWrittenAtOnce) {
    // Leaves the agent with its first criterion only. A total of 100 after adding 40 means that
    // the one kept is worth 60, so the list's total is a real sum.
    conn->exec("DELETE FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO WHERE ID_CRITERIO_PAGAMENTO_COMISSAO = 2");
    Agente a(1009);
    struct Tentativa {
        const char* empresa;
        const char* especie;
        const char* entidade;
        const char* mensagem;  // null: saved
    };
    // Each refused attempt has one wrong value among good ones. The order matters because all four
    // run in the same open dialog: the refused ones leave it open, and the valid one must come
    // last since it closes it.
    const Tentativa tentativas[] = {
        {"1", "DP", "1002", "Entidade não cadastrada como Fornecedor!"},
        {"1", "ZZ", "1005", "Espécie de Título não cadastrada!"},
        {"77", "CF", "1005", "Empresa não cadastrada!"},
        {"1", "CF", "1005", nullptr},
    };
    std::vector<std::string> mensagens;
    bool fechou = false;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_CriterioPagamentoComissao*>(janela);
        // In GoogleTest a failed ASSERT leaves only the function it stands in, here the lambda.
        // The test body goes on, and the size check after the dialog then stops it.
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        for (const Tentativa& t : tentativas) {
            // Each code is written and then its exit handler is run. That step turns a code into a
            // key: kind "CF" is stored as 2, as the row read back shows.
            q.FieldByName("CODIGO_EMPRESA").AsString(t.empresa);
            d->DBEdit4Exit();
            q.FieldByName("CODIGO_ESPECIE").AsString(t.especie);
            d->DBEdit1Exit();
            q.FieldByName("CODIGO_ENTIDADE").AsString(t.entidade);
            d->DBEdit2Exit();
            q.FieldByName("PERCENTUAL_PAGAMENTO").AsFloat(40);
            ui::Messages::clearLog();
            d->B_Grava->Click();
            QApplication::processEvents();
            // Keeps the text of the last box, or an empty string when none came up, which is how a
            // successful save appears in the list.
            mensagens.push_back(ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text);
        }
        // Read inside the watcher, while the dialog object is still there to be asked.
        fechou = !d->isVisible();
    });
    a.w->CriterioPagamento('A');
    // Guards the loop below, which reads by index and would run past the end if the dialog had not
    // gone through the four attempts.
    ASSERT_EQ(mensagens.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mensagens[i], tentativas[i].mensagem ? tentativas[i].mensagem : "");
    }
    EXPECT_TRUE(fechou);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Key 1 is the criterion kept from the demo, so leaving it out finds the row just written
    // without knowing its key.
    auto c = outra->execute(
        "SELECT SEQUENCIAL_ESPECIE_TITULO, ID_ENTIDADE, PERCENTUAL_PAGAMENTO FROM MERIX_FIN.CRITERIO_PAGAMENTO_COMISSAO"
        " WHERE CODIGO_REPRESENTANTE = 20 AND ID_CRITERIO_PAGAMENTO_COMISSAO <> 1");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 2);
    EXPECT_EQ(c->value(1).asInt(), 1005);
    EXPECT_EQ(c->value(2).asFloat(), 40);
    // The list shows the new row and its company's total.
    EXPECT_EQ(a.w->Q_PagamentoComissao.RecordCount(), 2);
    EXPECT_EQ(a.w->Q_PagamentoComissao.FieldByName("PERCENTUAL_TOTAL").AsFloat(), 100);
    EXPECT_TRUE(a.w->VerificaFechamento());
}

}  // namespace

namespace {

// Agent 20's links: 602 and 603 active (603 twice), 601 excluded.
TEST_F(Representante, TickedClientsAreExcludedAndReactivatedByTheirOwnLinks) {
    // Gives client 603 a second active link. Exclusion must then go by the link's key (21 and 23)
    // and not by the client's code.
    conn->exec("INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
               " VALUES (23, 603, 20)");
    Agente a(1009);
    // A reference to the window's own list: the ticks set here are the ones its buttons read, and
    // it follows the list as the window fills it again.
    db::Query& q = a.w->Q_Cliente_Representante;
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(a.w->DBGrid3->Columns()[2].Title.toStdString(), "CNPJ");
    // Inverting twice gives the ticks back.
    a.w->MarcaClientes(1);
    q.First();
    q.Edit();
    q.FieldByName("SELECAO").AsInteger(0);  // 602 stays
    q.Post();
    a.w->MarcaClientes(2);
    a.w->MarcaClientes(2);
    std::vector<std::string> marcados;
    // Walks the whole list and collects the keys of the ticked links, so one tick too many would
    // show as well as a missing one.
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("SELECAO").AsFloat() == 1) marcados.push_back(q.FieldByName("ID_CLIENTE_REPRESENTANTE").AsString());
    EXPECT_EQ(marcados, (std::vector<std::string>{"21", "23"}));

    // The answer is queued before the click, because the question is asked inside the handler.
    ui::Messages::answer(ui::IDYES);
    a.w->btnExcluiCliente->Click();
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Reads a link's stamp through the second session as "user date". A date less than a day old
    // becomes "hoje", so the test does not depend on the clock. A null date fails the comparison,
    // falls to the ELSE branch and reads as a dash, so an active link gives "- -".
    auto estado = [&](int id) {
        auto c = outra->execute("SELECT NVL(USUARIO_EXCLUSAO, '-'), CASE WHEN DATA_EXCLUSAO > SYSDATE - 1 THEN 'hoje' ELSE"
                                " NVL(TO_CHAR(DATA_EXCLUSAO, 'DD/MM/YYYY'), '-') END FROM MERIX_FIN.CLIENTE_REPRESENTANTE"
                                " WHERE ID_CLIENTE_REPRESENTANTE = " + std::to_string(id));
        if (!c->next()) return std::string("<none>");
        return c->value(0).asString() + " " + c->value(1).asString();
    };
    EXPECT_EQ(estado(21), "ANA hoje");
    EXPECT_EQ(estado(23), "ANA hoje");
    EXPECT_EQ(estado(20), "- -");
    EXPECT_EQ(q.RecordCount(), 1);

    // The excluded list: both new stamps and the older one; reactivate the older one only.
    a.w->rbExcluido->setChecked(true);
    // Links 21 and 23 from this test and the older 22 make three. The two buttons swap with the
    // list: an excluded link can be reactivated but not excluded again.
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(a.w->btnAtivaCliente->isEnabled());
    EXPECT_FALSE(a.w->btnExcluiCliente->isEnabled());
    for (q.First(); !q.Eof(); q.Next()) {
        // Ticks link 22 alone, so the next click must leave the two fresh exclusions as they are.
        if (q.FieldByName("ID_CLIENTE_REPRESENTANTE").AsInteger() != 22) continue;
        q.Edit();
        q.FieldByName("SELECAO").AsInteger(1);
        q.Post();
    }
    ui::Messages::answer(ui::IDYES);
    a.w->btnAtivaCliente->Click();
    EXPECT_EQ(estado(22), "- -");
    EXPECT_EQ(q.RecordCount(), 2);
    a.w->rbAtivo->setChecked(true);
    // The active list now holds 20, which was never excluded, and 22, which came back.
    EXPECT_EQ(q.RecordCount(), 2);
    // With nothing ticked the question comes and nothing changes.
    ui::Messages::answer(ui::IDYES);
    a.w->btnExcluiCliente->Click();
    EXPECT_EQ(estado(20), "- -");
    EXPECT_EQ(estado(22), "- -");
}

TEST_F(Representante, AUserWithoutTheAgentRightChangesNoClientLink) {
    entra(kBruno);
    Agente a(1009);
    // The rows are ticked first, so the click has something to exclude and the refusal comes from
    // the missing right.
    a.w->MarcaClientes(1);
    ui::Messages::clearLog();
    a.w->btnExcluiCliente->Click();
    EXPECT_EQ(ultimaMensagem(),
              "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do Sistema as "
              "permissões no cadastro de Funcionário!");
    // One excluded link is what the demo starts with, so the count is unchanged.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
                    " AND DATA_EXCLUSAO IS NOT NULL"),
              "1");
}

}  // namespace

namespace {

TEST_F(Representante, AddAllLinksEveryMasterRowOnceOnEachList) {
    semLigacoesDoAgente20();
    // The quota tab belongs to the "OUTR" trade, and the last case below uses its list.
    conn->exec("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* pagina;
        const char* mestre;   // the master rows a link is made for
        const char* ligacao;  // the agent's links
    };
    // The master query must match what the window is meant to link: two lists leave out master
    // rows whose key is null. For charge kinds the link query also asks for a minimum order of 1,
    // so a link written without it would make the count fall short.
    const Caso casos[] = {
        {"tsCategoriaPedido", "SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO",
         "SELECT 1 FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"},
        {"tsLinhas", "SELECT 1 FROM MERIX_VEN.LINHA WHERE SEQUENCIAL_LINHA IS NOT NULL",
         "SELECT 1 FROM MERIX_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"},
        {"tsTabelasPreco", "SELECT 1 FROM MERIX_VEN.TABELA_PRECO",
         "SELECT 1 FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"},
        {"tsCondicoesPagamento", "SELECT 1 FROM MERIX_VEN.CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO IS NOT NULL",
         "SELECT 1 FROM MERIX_VEN.CONDICAO_PAGAMENTO_REPRES WHERE CODIGO_REPRESENTANTE = 20"},
        {"tsEspeciePagamento", "SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA",
         "SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 20 AND PEDIDO_MINIMO = 1"},
        {"tsCotas", "SELECT 1 FROM MERIX_VEN.COTA_VENDA",
         "SELECT 1 FROM MERIX_VEN.COTA_VENDA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"},
    };
    Agente a(1009);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        // Finds a page's list and link description by the page's name, so one loop can run the
        // same add and delete on the six pages.
        TF_Entidade2_Representante::Vinculo* v = a.w->VinculoDe(c.pagina);
        ASSERT_NE(v, nullptr);
        const int mestres = conta(c.mestre);
        // Without any master rows the comparisons below would hold for an add that does nothing.
        ASSERT_GT(mestres, 0);
        // The second round finds the links already there and must add none: the count stays at the
        // number of master rows.
        for (int vez = 0; vez < 2; ++vez) {
            ui::Messages::answer(ui::IDYES);
            a.w->AdicionaTodas(*v);
            EXPECT_EQ(conta(c.ligacao), mestres);
            EXPECT_EQ(v->lista->RecordCount(), mestres);
        }
        // Deleting the current row removes that link only, written at once.
        ui::Messages::answer(ui::IDYES);
        a.w->ExcluiVinculo(*v);
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // Counted from the second session, so the deletion must already be committed and not just
        // gone from the window's list.
        auto cur = outra->execute("SELECT COUNT(*) FROM (" + std::string(c.ligacao) + ")");
        ASSERT_TRUE(cur->next());
        EXPECT_EQ(cur->value(0).asInt(), mestres - 1);
    }
}

TEST_F(Representante, AddFromASearchOffersOnlyRowsNotYetLinkedToThisAgent) {
    semLigacoesDoAgente20();
    // Links the uncancelled price table with the lowest key, so the search has exactly one row it
    // must hold back for this agent.
    conn->exec("INSERT INTO MERIX_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE)"
               " SELECT MIN(SEQUENCIAL_TABELA_PRECO), 20 FROM MERIX_VEN.TABELA_PRECO WHERE NVL(CANCELADO, 0) <> 1");
    // The expected number comes from the tables by the rule under test: not cancelled, and no link
    // to agent 20. Links of other agents do not take a table out of the offer.
    const int livres = conta(
        "SELECT 1 FROM MERIX_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM"
        " MERIX_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
        " AND R.CODIGO_REPRESENTANTE = 20)");
    ASSERT_GT(livres, 0);
    Agente a(1009);
    TF_Entidade2_Representante::Vinculo* v = a.w->VinculoDe("tsTabelasPreco");
    const int antes = v->lista->RecordCount();
    // Starts at a value no count can have, so a search that never opened fails the comparison
    // below.
    int oferecidas = -1;
    modal::Watch w([&](QWidget* janela) {
        auto* p = qobject_cast<TF_PesquisaGlobal2*>(janela);
        ASSERT_NE(p, nullptr);
        oferecidas = p->Query.RecordCount();
        p->Query.First();
        // Confirms the search on its first row; the result also ends the modal loop.
        p->setModalResult(ui::mrOk);
    });
    a.w->AdicionaVinculo(*v);
    EXPECT_EQ(oferecidas, livres);
    EXPECT_EQ(v->lista->RecordCount(), antes + 1);
    EXPECT_EQ(conta("SELECT 1 FROM MERIX_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), antes + 1);
}

}  // namespace

namespace {

// Categories through their dialog: an inactive or an already linked category is refused, a
// default mark alone is not checked again; several defaults are allowed.
TEST_F(Representante, CategoryDialogRefusesInactiveAndRepeatedCategories) {
    semLigacoesDoAgente20();
    conn->exec("INSERT INTO MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE)"
               " VALUES (1, 20)");
    // MIN over no rows gives one null value and not an empty result. That is why the check below
    // compares with "<null>".
    const std::string inativa = valor("SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE ATIVA = 0");
    const std::string livre = valor(
        "SELECT MIN(SEQUENCIAL_CATEGORIA_PEDIDO) FROM MERIX_VEN.CATEGORIA_PEDIDO WHERE ATIVA = 1 AND SEQUENCIAL_CATEGORIA_PEDIDO <> 1");
    ASSERT_NE(inativa, "<null>");
    Agente a(1009);
    std::vector<std::string> mensagens;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_RepresentanteCateg*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        // The two refused categories come first, since they leave the dialog open. The free one is
        // saved and closes it, so it has to be the last.
        for (const std::string& codigo : {inativa, std::string("1"), livre}) {
            q.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsString(codigo);
            d->dbSequencialCategExit();
            q.FieldByName("PADRAO").AsInteger(1);
            ui::Messages::clearLog();
            d->B_Grava->Click();
            QApplication::processEvents();
            mensagens.push_back(ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text);
        }
    });
    a.w->Categoria(false);
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Atenção! Esta categoria está desativada!",
                                                   "Categoria já cadastrada para o agente!", ""}));
    EXPECT_EQ(valor("SELECT PADRAO FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"
                    " AND SEQUENCIAL_CATEGORIA_PEDIDO = " + livre),
              "1");
    // Marking the older link as a default too: its category is not checked again.
    TF_Entidade2_Representante::Vinculo* v = a.w->VinculoDe("tsCategoriaPedido");
    // Puts the list on the older link, which is the row that Categoria(true) then opens for
    // change.
    ASSERT_TRUE(v->lista->Locate("SEQUENCIAL_CATEGORIA_PEDIDO", db::Value(1.0)));
    // Category 1 becomes inactive after it was linked. If the save checked it again, the dialog
    // would refuse here and the count of defaults below would stay at 1.
    conn->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET ATIVA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    modal::Watch m([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_RepresentanteCateg*>(janela);
        ASSERT_NE(d, nullptr);
        d->Dados()->FieldByName("PADRAO").AsInteger(1);
        d->B_Grava->Click();
    });
    a.w->Categoria(true);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20 AND PADRAO = 1"),
              "2");
}

}  // namespace

namespace {

TEST_F(Representante, TeamOffersEveryAgentNotYetInItAndDeletesByTheLinksKey) {
    Agente a(1100);  // agent 8 manages 7
    TF_Entidade2_Representante::Vinculo* v = a.w->VinculoDe("TabSheet3");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->lista->RecordCount(), 1);
    EXPECT_EQ(v->lista->FieldByName("NOME VENDEDOR").AsString(), "CARLOS VENDAS");
    // Counts the agents in the table, so the expected offer does not depend on how many the demo
    // has.
    const int agentes = std::stoi(valor("SELECT COUNT(*) FROM MERIX_FIN.REPRESENTANTE"));
    int oferecidos = -1;
    modal::Watch w([&](QWidget* janela) {
        auto* p = qobject_cast<TF_PesquisaGlobal2*>(janela);
        ASSERT_NE(p, nullptr);
        oferecidos = p->Query.RecordCount();
        // The search is keyed by its displayed column name. Agent 31 is picked on purpose, so the
        // later deletion of 7 leaves a known member behind.
        ASSERT_TRUE(p->Query.Locate("Código", db::Value(31.0)));
        p->setModalResult(ui::mrOk);
    });
    a.w->AdicionaVinculo(*v);
    // The agent itself is offered too; only the member already there is not.
    EXPECT_EQ(oferecidos, agentes - 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.AGENTE_VENDEDOR WHERE CODIGO_REPRESENTANTE = 8"), "2");
    ASSERT_TRUE(v->lista->Locate("CODIGO_VENDEDOR", db::Value(7.0)));
    ui::Messages::clearLog();
    ui::Messages::answer(ui::IDYES);
    a.w->ExcluiVinculo(*v);
    EXPECT_EQ(ultimaMensagem(), "Deseja excluir este registro?");
    // The value left is 31, so the deletion took the row the list was on and not the whole team or
    // the row added last.
    EXPECT_EQ(valor("SELECT CODIGO_VENDEDOR FROM MERIX_FIN.AGENTE_VENDEDOR WHERE CODIGO_REPRESENTANTE = 8"), "31");
}

}  // namespace

namespace {

TEST_F(Representante, SubstituteMustBeAStandInAgentWithAPeriodThatEndsAfterItStarts) {
    struct Tentativa {
        const char* codigo;
        const char* inicio;
        const char* fim;
        const char* mensagem;
    };
    const Tentativa tentativas[] = {
        {"7", "01/08/2024", "31/08/2024", "Suplente Inválido !"},
        {"31", "31/08/2024", "01/08/2024", "A data final do período não pode ser anterior à data inicial!"},
        {"31", "01/08/2024", "31/08/2024", ""},
    };
    Agente a(1009);
    std::vector<std::string> mensagens;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Suplente*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        for (const Tentativa& t : tentativas) {
            q.FieldByName("CODIGO_SUPLENTE").AsString(t.codigo);
            // The dates are read day first, so "01/08/2024" is the first of August. The parsed
            // result is dereferenced directly, so the texts in the table must be valid dates.
            q.FieldByName("DATA_INICIAL").AsDateTime(db::DateTime{*ui::TDBDateEdit::parseDate(QString::fromLatin1(t.inicio))});
            q.FieldByName("DATA_FINAL").AsDateTime(db::DateTime{*ui::TDBDateEdit::parseDate(QString::fromLatin1(t.fim))});
            ui::Messages::clearLog();
            d->B_Grava->Click();
            QApplication::processEvents();
            mensagens.push_back(ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text);
        }
    });
    a.w->Suplente('A');
    ASSERT_EQ(mensagens.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mensagens[i], tentativas[i].mensagem) << i;
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT COUNT(*) FROM MERIX_FIN.SUPLENTE WHERE CODIGO_REPRESENTANTE = 20 AND CODIGO_SUPLENTE = 31"
                            " AND DATA_INICIAL = TO_DATE('01/08/2024', 'DD/MM/YYYY')");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
    // The list was read again after the dialog: the substitute from the demo and the new one.
    EXPECT_EQ(a.w->Q_Suplente.RecordCount(), 2);
}

}  // namespace

namespace {

// Agent 7 (entity 1107) has regions 1 and 2 (sector 1) and links to 501-505 and 507; 506 is agent
// 8's, 5501 is free, 5502 is blocked (its latest entry), 602 lies outside the regions.
TEST_F(Representante, AddClientsLinksOnlyFreeClientsOfTheAgentsRegionsByEachWay) {
    struct Caso {
        const char* nome;
        int opcao;  // 0 client, 1 region, 2 sector, 3 agent, 4 all
        double valor;
        const char* mensagem;  // null: written
        const char* novos;     // the new links' clients
    };
    // The bulk ways take free clients only: region 1 yields 5501, and sector 1 adds 506. The
    // blocked 5502 is left out of them but accepted when typed by itself. A client already linked,
    // or one outside the regions, is refused even when typed. Agent 8 shares a region with agent 7
    // and agent 20 does not, so the latter is refused as a choice.
    const Caso casos[] = {
        {"todos", 4, 0, nullptr, "506,5501"},
        {"região 1", 1, 1, nullptr, "5501"},
        {"região de outro agente", 1, 3, "Região de Venda Inválida!", ""},
        {"setor 1", 2, 1, nullptr, "506,5501"},
        {"outro agente na região", 3, 8, nullptr, "506"},
        {"agente sem região comum", 3, 20, "Representante Inválido!", ""},
        {"cliente bloqueado digitado", 0, 5502, nullptr, "5502"},
        {"cliente já ligado", 0, 501, "Cliente Inválido!", ""},
        {"cliente fora das regiões", 0, 602, "Cliente Inválido!", ""},
        {"cliente não informado", 0, 0, "Cliente não Informado!", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The dialog is built directly from the agent's code and the entity's key, without the
        // agent window or a modal loop, and each case gets a new one.
        TF_Entidade2_Representante_Adiciona_Cliente d(db::Value(7.0), db::Value(1107.0));
        // Both arrays follow the numbering of opcao, which is not the order of the edits' names:
        // option 0 uses NumEdit4. "All" has a button but no edit, hence the test for less than 4
        // below.
        QRadioButton* opcoes[] = {d.rbCliente, d.rbRegiao, d.rbSetor, d.rbAgente, d.rbTodos};
        ui::TNumEdit* edits[] = {d.NumEdit4, d.NumEdit1, d.NumEdit2, d.NumEdit3};
        opcoes[c.opcao]->setChecked(true);
        if (c.opcao < 4) {
            EXPECT_TRUE(edits[c.opcao]->isEnabled());
            edits[c.opcao]->setValue(c.valor);
        }
        ui::Messages::clearLog();
        const bool ok = ui::dispatch([&] { d.B_OKClick(); });
        EXPECT_EQ(ok, c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
        }
        std::string novos;
        // Keys from 1000 up mark the links written by this case, and the demo's own lie below. The
        // codes are joined in ascending order, so 5501 and 506 read as "506,5501".
        auto cur = conn->execute("SELECT CODIGO_CLIENTE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 7"
                                 " AND ID_CLIENTE_REPRESENTANTE >= 1000 ORDER BY CODIGO_CLIENTE");
        while (cur->next()) novos += (novos.empty() ? "" : ",") + cur->value(0).asString();
        // Releases the cursor on the table before its rows are deleted on the same connection.
        cur.reset();
        EXPECT_EQ(novos, c.novos);
        // Removes this case's links, so each case starts with the same free clients.
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE >= 1000");
    }
}

}  // namespace

namespace {

// What a dialog's save showed: the last box's text, empty when none.
std::string gravaDialogo(fw::TDetalheBase& d) {
    // Earlier boxes are cleared, so the text returned belongs to this save.
    ui::Messages::clearLog();
    d.B_Grava->Click();
    // Lets queued events run, so that what the click has only posted is done before the log is
    // read.
    QApplication::processEvents();
    return ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text;
}

// Regions go through the region view: a region the agent has is refused, a new one is written at
// once with a key of its own; deleting it and "Adicionar Todas" (twice) reach the table too.
TEST_F(Representante, RegionsAreWrittenThroughTheViewOncePerAgentAndRegion) {
    Agente a(1009);
    ASSERT_EQ(a.w->Q_Setor.RecordCount(), 1);  // agent 20 serves region 3, sector 2
    EXPECT_EQ(a.w->Q_Regiao_Venda.FieldByName("NOME_REGIAO").AsString(), "SERRA GAUCHA");
    std::vector<std::string> mensagens;
    std::string setor;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Regiao*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        // The sector is written and its exit run before the region, because a region is chosen
        // within a sector. Region 3 of sector 2 is the one the agent already has.
        q.FieldByName("SEQUENCIAL_SETOR_VENDA").AsInteger(2);
        d->Setor->Saida();
        q.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsInteger(3);
        mensagens.push_back(gravaDialogo(*d));
        q.FieldByName("SEQUENCIAL_SETOR_VENDA").AsInteger(1);
        d->Setor->Saida();
        setor = q.FieldByName("NOME_SETOR").AsString();
        q.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsInteger(1);
        mensagens.push_back(gravaDialogo(*d));
    });
    a.w->AdicionaRegiao();
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Região de venda já cadastrada!", ""}));
    EXPECT_EQ(setor, "SUDESTE");
    EXPECT_EQ(a.w->Q_Setor.RecordCount(), 2);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The same count as conta, but asked through the second session, so a region still waiting in
    // an open transaction would not be counted.
    auto conta2 = [&](const std::string& sql) {
        auto c = outra->execute("SELECT COUNT(*) FROM (" + sql + ")");
        EXPECT_TRUE(c->next());
        return c->value(0).asInt();
    };
    EXPECT_EQ(conta2("SELECT 1 FROM MERIX_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_REGIAO_VENDA = 1"
                     " AND SEQUENCIAL_REGIAO_REPRESENTANT >= 1000"),
              1);

    // Deleting the region of sector 1: written at once; its sector stays listed until a refresh.
    ASSERT_TRUE(a.w->Q_Setor.Locate("SEQUENCIAL_SETOR_VENDA", db::Value(1.0)));
    // Moving the sector list to sector 1 must bring its region list along, since the deletion
    // works on the region shown there.
    ASSERT_EQ(a.w->Q_Regiao_Venda.FieldByName("SEQUENCIAL_REGIAO_VENDA").AsInteger(), 1);
    ui::Messages::answer(ui::IDYES);
    EXPECT_TRUE(ui::dispatch([&] { a.w->ExcluiRegiao(); }));
    EXPECT_TRUE(a.w->Excluiu_Regiao_Representante);
    EXPECT_EQ(conta2("SELECT 1 FROM MERIX_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), 1);
    EXPECT_EQ(a.w->Q_Setor.RecordCount(), 2);

    const int regioes = conta("SELECT 1 FROM MERIX_FIN.REGIAO_VENDA");
    // Run twice, as a region already linked must be skipped: the count equals the number of
    // regions after both rounds.
    for (int vez = 0; vez < 2; ++vez) {
        ui::Messages::answer(ui::IDYES);
        a.w->AdicionaTodasRegioes();
        EXPECT_EQ(conta2("SELECT 1 FROM MERIX_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20"), regioes);
    }
    // The list is read again here, so the sector with the regions just added is back on a fresh
    // count, with the first one current.
    EXPECT_EQ(a.w->Q_Setor.RecordCount(), 2);
    EXPECT_EQ(a.w->Q_Setor.RecNo(), 1);
}

// A region link another workstation removed meanwhile is not deleted twice: the deletion is
// refused with the changed-record message and the list keeps the row.
TEST_F(Representante, ARegionRemovedByAnotherWorkstationIsReportedOnDelete) {
    Agente a(1009);
    // The window has read its region before the other session deletes it, so it offers a row that
    // no longer exists.
    ASSERT_EQ(a.w->Q_Regiao_Venda.RecordCount(), 1);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    outra->exec("DELETE FROM MERIX_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 20");
    ui::Messages::answer(ui::IDYES);
    std::string erro;
    fechaErro(erro);
    EXPECT_FALSE(ui::dispatch([&] { a.w->ExcluiRegiao(); }));
    EXPECT_NE(erro.find("alterado por outro usuário"), std::string::npos) << erro;
    // The flag lets a changed agent close without a region, so a deletion that failed must not set
    // it.
    EXPECT_FALSE(a.w->Excluiu_Regiao_Representante);
    EXPECT_EQ(a.w->Q_Regiao_Venda.RecordCount(), 1);
}

// Line and charge-kind links are deleted by their own key through the list, with the conflict
// check: one the other workstation changed or removed meanwhile is refused with the changed-record
// message and stays; an untouched one is deleted, which the other workstation sees at once.
TEST_F(Representante, LineAndChargeKindDeletesAreRefusedWhenAnotherWorkstationTouchedTheLink) {
    struct Caso {
        double entidade;  // the agent's entity
        const char* pagina;
        const char* chave;  // the link's own key
        double valor;
        const char* tabela;
        const char* outra;  // what the other workstation does first; empty: nothing
    };
    // The two cases on line link 1 depend on their order. In the first, the other session changes
    // the discount after the list was read, and the deletion is refused. The second opens a new
    // window that reads the changed row, finds it untouched since then and deletes it. Kinds 71,
    // 72 and 73 cover a changed, a removed and an untouched link.
    const Caso casos[] = {
        {1009, "tsLinhas", "SEQUENCIAL_LINHA_REPRESENTANTE", 1, "MERIX_VEN.LINHA_REPRESENTANTE",
         "UPDATE MERIX_VEN.LINHA_REPRESENTANTE SET DESCONTO = 5 WHERE SEQUENCIAL_LINHA_REPRESENTANTE = 1"},
        {1009, "tsLinhas", "SEQUENCIAL_LINHA_REPRESENTANTE", 1, "MERIX_VEN.LINHA_REPRESENTANTE", ""},
        {1107, "tsEspeciePagamento", "ID_ESPECIE_COBRANCA_REPRES", 71, "MERIX_FIN.ESPECIE_COBRANCA_REPRES",
         "UPDATE MERIX_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 900 WHERE ID_ESPECIE_COBRANCA_REPRES = 71"},
        {1107, "tsEspeciePagamento", "ID_ESPECIE_COBRANCA_REPRES", 72, "MERIX_FIN.ESPECIE_COBRANCA_REPRES",
         "DELETE FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA_REPRES = 72"},
        {1107, "tsEspeciePagamento", "ID_ESPECIE_COBRANCA_REPRES", 73, "MERIX_FIN.ESPECIE_COBRANCA_REPRES", ""},
    };
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto contaOutra = [&](const std::string& sql) {
        auto c = outra->execute("SELECT COUNT(*) FROM (" + sql + ")");
        EXPECT_TRUE(c->next());
        return c->value(0).asInt();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pagina) + " " + std::to_string(int(c.valor)) + (*c.outra ? " touched" : ""));
        Agente a(c.entidade);
        TF_Entidade2_Representante::Vinculo* v = a.w->VinculoDe(c.pagina);
        ASSERT_NE(v, nullptr);
        const int linhas = v->lista->RecordCount();
        ASSERT_TRUE(v->lista->Locate(c.chave, db::Value(c.valor)));
        // The other session acts after the window has read its list and located the row; done
        // earlier, the window would simply have read the new values.
        if (*c.outra) outra->exec(c.outra);
        const std::string desta = std::string("SELECT 1 FROM ") + c.tabela + " WHERE " + c.chave + " = " +
                                  std::to_string(int(c.valor));
        // Taken after the other session's change: 1 when it updated the link and 0 when it removed
        // it. Comparing with this number after the refusal covers both cases.
        const int antes = contaOutra(desta);
        ui::Messages::answer(ui::IDYES);
        std::string erro;
        if (*c.outra) fechaErro(erro);  // only a refusal brings the error window up
        const bool excluiu = ui::dispatch([&] { a.w->ExcluiVinculo(*v); });
        if (*c.outra) {
            EXPECT_FALSE(excluiu);
            EXPECT_NE(erro.find("alterado por outro usuário"), std::string::npos) << erro;
            EXPECT_EQ(v->lista->RecordCount(), linhas);
            EXPECT_EQ(contaOutra(desta), antes);  // the changed link is kept as the other one left it
        } else {
            EXPECT_TRUE(excluiu) << erro;
            EXPECT_EQ(v->lista->RecordCount(), linhas - 1);
            EXPECT_EQ(contaOutra(desta), 0);
        }
        // Whichever way it went, no deletion may stay cached, or the window's next write would
        // send it along.
        EXPECT_FALSE(v->lista->UpdatesPending());
    }
}

// Lines through their dialog: a line the agent has is refused on a new link and on a changed one,
// a kept line passes with its new discount; an unticked "Principal" is stored as Null.
TEST_F(Representante, LineDialogRefusesALineTheAgentHasAndKeepsAnUntickedMainMarkNull) {
    Agente a(1009);
    db::Query& linhas = *a.w->VinculoDe("tsLinhas")->lista;
    ASSERT_EQ(linhas.RecordCount(), 1);
    EXPECT_EQ(linhas.FieldByName("VALOR").AsFloat(), 1500);  // "Verba Atual"
    EXPECT_EQ(linhas.FieldByName("AGENTE_PRINCIPAL").AsString(), "Sim");
    struct Caso {
        const char* codigo;
        bool pelaSaida;  // the code edit's exit runs first
        const char* mensagem;
    };
    const Caso novos[] = {
        {"101", true, "Linha não cadastrada ou já vinculada ao agente!"},
        {"999", true, "Linha não cadastrada ou já vinculada ao agente!"},
        {"101", false, "Linha já cadastrada!"},
        {"102", true, ""},
    };
    std::vector<std::string> mensagens;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Linha*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        for (const Caso& c : novos) {
            // Code and key are both written, so that the case which skips the exit handler still
            // reaches the save with a line chosen.
            q.FieldByName("CODIGO_LINHA").AsString(c.codigo);
            q.FieldByName("SEQUENCIAL_LINHA").AsString(c.codigo);
            ui::Messages::clearLog();
            // When the exit refuses, its message is noted and the save is skipped. In the case
            // that bypasses the exit, the condition stops before running it.
            if (c.pelaSaida && !ui::dispatch([&] { d->DBEdit1Exit(); })) {
                mensagens.push_back(ultimaMensagem());
                continue;
            }
            q.FieldByName("PRINCIPAL").AsInteger(0);
            mensagens.push_back(gravaDialogo(*d));
        }
    });
    a.w->Linha(false);
    std::vector<std::string> esperadas;
    for (const Caso& c : novos) esperadas.push_back(c.mensagem);
    EXPECT_EQ(mensagens, esperadas);
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // Reads a link back as "main mark/discount" through the second session. A null mark becomes
    // "nulo", so it can be told apart from a stored 0.
    auto le = [&](const char* linha) {
        auto c = outra->execute(std::string("SELECT NVL(TO_CHAR(PRINCIPAL), 'nulo'), DESCONTO FROM MERIX_VEN.LINHA_REPRESENTANTE"
                                            " WHERE CODIGO_REPRESENTANTE = 20 AND SEQUENCIAL_LINHA = ") + linha);
        EXPECT_TRUE(c->next());
        return c->value(0).asString() + "/" + c->value(1).asString();
    };
    EXPECT_EQ(le("102"), "nulo/0");
    ASSERT_TRUE(linhas.Locate("SEQUENCIAL_LINHA", db::Value(102.0)));
    EXPECT_EQ(linhas.FieldByName("AGENTE_PRINCIPAL").AsString(), "Não");

    // Changing the kept line's discount passes its own exit and save; moving it onto 102 is refused.
    ASSERT_TRUE(linhas.Locate("SEQUENCIAL_LINHA", db::Value(101.0)));
    mensagens.clear();
    modal::Watch m([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Linha*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        q.FieldByName("DESCONTO").AsFloat(4);
        ui::Messages::clearLog();
        // The line is the link's own, so finding it already linked must not count against it.
        EXPECT_TRUE(ui::dispatch([&] { d->DBEdit1Exit(); }));
        mensagens.push_back(gravaDialogo(*d));
    });
    a.w->Linha(true);
    EXPECT_EQ(mensagens, std::vector<std::string>{""});
    // The mark is still 1 and the discount is now 4: changing one field left the other as it was.
    EXPECT_EQ(le("101"), "1/4");
    ASSERT_TRUE(linhas.Locate("SEQUENCIAL_LINHA", db::Value(101.0)));
    modal::Watch n([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Linha*>(janela);
        ASSERT_NE(d, nullptr);
        // The key is written without the exit handler, so the refusal comes from the save. The
        // dialog stays open and is left with "No" to the question about saving.
        d->Dados()->FieldByName("SEQUENCIAL_LINHA").AsInteger(102);
        EXPECT_EQ(gravaDialogo(*d), "Linha já cadastrada!");
        ui::Messages::answer(ui::IDNO);
        d->B_Sair->Click();
    });
    a.w->Linha(true);
    EXPECT_EQ(le("101"), "1/4");
}

// Charge kinds through their dialog: an unknown kind is refused by the exit, one the agent has by
// the save; an empty minimum order is stored empty. Leaving with "No" writes nothing and asks once.
TEST_F(Representante, ChargeKindDialogRefusesUnknownAndRepeatedKindsAndAsksOnceOnLeaving) {
    Agente a(1107);  // agent 7 has kinds 1, 2, 3 and 8
    // Taken before the dialog opens; the last line of the test expects exactly one more, so
    // neither the refused kinds nor the abandoned change added a row.
    const int antes = conta("SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 7");
    std::vector<std::string> mensagens;
    modal::Watch w([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca*>(janela);
        ASSERT_NE(d, nullptr);
        db::Query& q = *d->Dados();
        q.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(999);
        ui::Messages::clearLog();
        EXPECT_FALSE(ui::dispatch([&] { d->DBEdit1Exit(); }));
        mensagens.push_back(ultimaMensagem());
        q.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(1);
        // Kind 1 goes straight to the save without the exit handler, so it is the save that finds
        // it already linked.
        mensagens.push_back(gravaDialogo(*d));
        q.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(38001);
        EXPECT_TRUE(ui::dispatch([&] { d->DBEdit1Exit(); }));
        EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "BOLETO BANCARIO");
        // Cleared on purpose: the column must come back null, not as 0 or as a default amount.
        q.FieldByName("PEDIDO_MINIMO").Clear();
        mensagens.push_back(gravaDialogo(*d));
    });
    a.w->EspeciePagamento(false);
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Espécie Cobrança não Cadastrada !", "Espécie pagamento já cadastrada!", ""}));
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto c = outra->execute("SELECT NVL(TO_CHAR(PEDIDO_MINIMO), 'nulo') FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES"
                            " WHERE CODIGO_REPRESENTANTE = 7 AND ID_ESPECIE_COBRANCA = 38001");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asString(), "nulo");

    // A changed minimum order left with "No": one question, nothing written.
    ASSERT_TRUE(a.w->Q_Especie_Pagamento.Locate("ID_ESPECIE_COBRANCA", db::Value(1.0)));
    int perguntas = 0;
    modal::Watch m([&](QWidget* janela) {
        auto* d = qobject_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca*>(janela);
        ASSERT_NE(d, nullptr);
        d->Dados()->FieldByName("PEDIDO_MINIMO").AsFloat(1);
        // Cleared just before leaving, so the number of boxes in the log is the number of
        // questions asked on the way out.
        ui::Messages::clearLog();
        ui::Messages::answer(ui::IDNO);
        d->B_Sair->Click();
        QApplication::processEvents();
        perguntas = int(ui::Messages::log().size());
    });
    a.w->EspeciePagamento(true);
    EXPECT_EQ(perguntas, 1);
    // The stored 500 is still there; the 1 typed in the dialog was dropped by the "No".
    EXPECT_EQ(valor("SELECT PEDIDO_MINIMO FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 7"
                    " AND ID_ESPECIE_COBRANCA = 1"),
              "500");
    EXPECT_EQ(conta("SELECT 1 FROM MERIX_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 7"), antes + 1);
}

}  // namespace

namespace {

// The order numbering: "Adiciona" only for an agent without a row until the entity's state
// enables it; a posted row is written at once (the other workstation sees it) and disables
// "Adiciona"; "Exclui" removes the row and enables it again.
TEST_F(Representante, OrderNumberingRowsAreWrittenWhenPostedAndAddIsEnabledByTheEntitysState) {
    {
        // A window of its own for the state on opening. The button is enabled although the agent
        // already has a row, since the active entity decides it last.
        Agente a(1009);  // agent 20 has one batch; its entity is active
        EXPECT_EQ(a.w->DBCtrlGrid1->PanelText(0, "ULTIMO_PEDIDO").toStdString(), "2040");
        EXPECT_EQ(a.w->Q_Numeracao_Pedidos.FieldByName("SEQUENCIAL_GRUPO").displayLabel(), "Lote");
        EXPECT_TRUE(a.w->btnAdicionaNumeracao->isEnabled());
    }
    Agente a(1009);
    db::Query& q = a.w->Q_Numeracao_Pedidos;
    a.w->AdicionaNumeracao();
    // Stops here if no new row was begun, because the writes below would otherwise go to the
    // existing batch.
    ASSERT_EQ(q.State(), db::dsInsert);
    q.FieldByName("SEQUENCIAL_GRUPO").AsInteger(2);
    q.FieldByName("VALOR_LIMITE").AsFloat(1000);
    q.FieldByName("ULTIMO_PEDIDO").AsInteger(5000);
    // Posting runs inside dispatch because it writes to the database at once; a failure would come
    // back as false.
    EXPECT_TRUE(ui::dispatch([&] { q.Post(); }));
    EXPECT_FALSE(a.w->btnAdicionaNumeracao->isEnabled());
    EXPECT_EQ(a.w->DBCtrlGrid1->RowCount(), 2);
    // Both batches in the two panels: the new one in the controls, the first one beside it.
    const int atual = a.w->DBCtrlGrid1->PanelIndex();
    EXPECT_EQ(a.w->DBCtrlGrid1->PanelText(atual, "ULTIMO_PEDIDO").toStdString(), "5000");
    // With two panels, numbered 0 and 1, one minus the current index is the other panel, whichever
    // of them the new batch landed in.
    EXPECT_EQ(a.w->DBCtrlGrid1->PanelText(1 - atual, "ULTIMO_PEDIDO").toStdString(), "2040");
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // A key of 100 or more shows that the new row drew its own, above the demo's.
    auto c = outra->execute("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO WHERE CODIGO_REPRESENTANTE = 20"
                            " AND SEQUENCIAL_GRUPO = 2 AND ULTIMO_PEDIDO = 5000 AND ID_PEDIDO_CONTROLE_NUMERO >= 100");
    ASSERT_TRUE(c->next());
    EXPECT_EQ(c->value(0).asInt(), 1);
    // The other workstation moves the first batch on; changing it here is refused, kept in edit.
    outra->exec("UPDATE MERIX_VEN.PEDIDO_CONTROLE_NUMERO SET ULTIMO_PEDIDO = 2041 WHERE ID_PEDIDO_CONTROLE_NUMERO = 1");
    ASSERT_TRUE(q.Locate("ID_PEDIDO_CONTROLE_NUMERO", db::Value(1.0)));
    q.Edit();
    q.FieldByName("VALOR_LIMITE").AsFloat(60000);
    std::string erro;
    fechaErro(erro);
    // The window still holds the first batch as it was before the other session's update, so the
    // post meets a changed row and is refused.
    EXPECT_FALSE(ui::dispatch([&] { q.Post(); }));
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(q.State(), db::dsEdit);
    // The limit is still 50000, so the 60000 typed here never reached the table.
    EXPECT_EQ(valor("SELECT VALOR_LIMITE FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO WHERE ID_PEDIDO_CONTROLE_NUMERO = 1"), "50000");
    // Drops both the open edit and its cached change. Otherwise the refused batch would still be
    // pending when the test moves to another row and deletes it.
    q.Cancel();
    q.CancelUpdates();
    // Deleting the new batch.
    ASSERT_TRUE(q.Locate("SEQUENCIAL_GRUPO", db::Value(2.0)));
    ui::Messages::answer(ui::IDYES);
    EXPECT_TRUE(ui::dispatch([&] { a.w->ExcluiNumeracao(); }));
    EXPECT_TRUE(a.w->btnAdicionaNumeracao->isEnabled());
    // One row left: the first batch, which the deletion of batch 2 did not touch.
    EXPECT_EQ(conta("SELECT 1 FROM MERIX_VEN.PEDIDO_CONTROLE_NUMERO WHERE CODIGO_REPRESENTANTE = 20"), 1);
}

}  // namespace
