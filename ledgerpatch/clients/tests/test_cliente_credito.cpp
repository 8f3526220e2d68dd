// The client's credit: the limit panel and its state, the limit typed for a client turned into a
// pending request by the client's own save, the requests and documents of the "Crédito" page,
// the request window with its simulator, and a second workstation on the same rows.
#include <QApplication>

#include <functional>

#include "erpdb/Erpdb.h"
#include "platform/db/OraError.h"
#include "framework/U_Erro.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Documento_Credito.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Proprietario.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "ledgerpatch/clients/U_Simulador_Credito.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito.h"
#include "ledgerpatch/clients/credit/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/ui/Application.h"

namespace {

// Fixture for the credit tests: it adds the two switches the credit page and the limit panel
// depend on, plus helpers to reach the tab, search the message log and catch an error window.
class ClienteCredito : public ClienteBase {
protected:
    // The base set-up runs first because the updates below go through conn. Both switches start
    // on; a test for the "off" behaviour sets them back itself before it opens the client window.
    void SetUp() override {
        ClienteBase::SetUp();
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 1");
        conn->exec("UPDATE MERIX_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
    }
    // The clerk's click on the credit tab (the page is made when first shown).
    static void abreCredito(TF_Entidade2_Cliente& c) {
        // Changing the page alone isn't enough: the pending events have to run so that the page is
        // made and its controls can be used by the next statement.
        c.PageControl1->setCurrentWidget(c.TbSCredito);
        QApplication::processEvents();
    }
    // Searches the whole log, not just the last message, so a caller must clear the log just
    // before the action it wants to judge.
    static bool houve(const std::string& texto) {
        for (const auto& m : ui::Messages::log())
            if (m.text == texto) return true;
        return false;
    }
    // Runs `age` and answers the error window it brings up; the error's technical text, empty
    // when no error window came.
    static std::string comErro(const std::function<void()>& age) {
        // Empty has to mean "no error window", so a window that comes without technical text is
        // reported as "?" instead.
        std::string erro;
        // The watch must exist before the action runs, because the error window appears while age
        // is still executing. Setting its modal result is what lets that window close and the
        // dispatch return. Windows of other classes are left alone.
        modal::Watch w([&](QWidget* e) {
            if (auto* te = qobject_cast<TF_Erro*>(e)) {
                erro = te->sMensagemTecnica.empty() ? "?" : te->sMensagemTecnica;
                te->setModalResult(ui::mrOk);
            }
        });
        ui::dispatch(age);
        return erro;
    }
};

}  // namespace

// Each case writes the limit, the request pointer, the company setting and the user's permission,
// then opens the window afresh and compares what it shows. A positive limit wins over the request:
// 35000 with pending request 2 still reads "Aprovado", while 0 with the same request reads
// "Pendente".
TEST_F(ClienteCredito, PanelStateFollowsTheLimitInForceTheCompanySettingAndTheRight) {
    struct Caso {
        const char* nome;
        // Spliced into the UPDATE as SQL text, which is how a case can give NULL as well as a
        // number.
        const char* limite;    // LIMITE_CREDITO of client 601
        const char* pedido;    // the request the client row points at
        // Decides only whether the panel is shown; the state text and the request button are
        // expected to be the same with it off.
        int painel;            // ATIVAR_CONTROLE_ANALI_CREDITO
        const char* permissao; // ANA's SOLICITAR_CREDITO; nullptr: no row
        const char* situacao;  // the state text shown
        // True only in the two cases with a limit of -1; with zero, null or a positive limit the
        // edit is locked and a change has to go through a request.
        bool limiteEditavel;
        // Expected true in every case, including the one where ANA has no permission row.
        bool botao;
    };
    const Caso casos[] = {
        {"limit in force", "35000", "2", 1, "1", "Aprovado", false, true},
        {"no limit yet, a pending request", "0", "2", 1, "1", "Pendente", false, true},
        {"null limit and no request reads as pending", "NULL", "NULL", 1, "1", "Pendente", false, true},
        {"negative limit keeps the request's state", "-1", "1", 1, "1", "Aprovado", true, true},
        {"negative limit, no request: nothing to ask about", "-1", "NULL", 1, "1", "", true, true},
        {"panel off for the company", "35000", "2", 0, "1", "Aprovado", false, true},
        {"user without a row: the request button still follows the limit", "35000", "2", 0, nullptr, "Aprovado",
         false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The window is opened by entity 1005, but the client, request and document rows of that
        // same client are keyed by client code 601.
        conn->exec(std::string("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = ") + caso.limite +
                   ", ID_LIMITE_SOLICITACAO = " + caso.pedido + " WHERE CODIGO_CLIENTE = 601");
        conn->exec("UPDATE MERIX_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = " + std::to_string(caso.painel) +
                   " WHERE CODIGO_EMPRESA = 1");
        // The row is removed in every pass, so the case with nullptr doesn't inherit the
        // permission inserted by the one before it.
        conn->exec("DELETE FROM MERIX_VEN.PERMISSAO_ANALISE_CREDITO WHERE USUARIO = 'ANA'");
        // A null pointer can't be joined to a string, so this test also guards the concatenation
        // below.
        if (caso.permissao)
            conn->exec(std::string("INSERT INTO MERIX_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, CODIGO_EMPRESA, "
                                   "SOLICITAR_CREDITO) VALUES ('ANA', 1, ") +
                       caso.permissao + ")");
        ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
            EXPECT_EQ(f(c, "INFO_SITUACAO").AsString(), caso.situacao);
            EXPECT_EQ(c.DBE_LimiteCliente->isEnabled(), caso.limiteEditavel);
            // isHidden tells whether the panel itself was hidden. isVisible would also be false
            // when the panel merely sits on a page or parent that isn't showing.
            EXPECT_EQ(!c.panLimiteCredito->isHidden(), caso.painel == 1);
            EXPECT_EQ(c.B_SolicitarCredito->isEnabled(), caso.botao);
            // The stored copy must match the text of the limit edit once the window is shown,
            // whatever the limit is, null included.
            EXPECT_EQ(c.GuardaValorCredito, c.DBE_LimiteCliente->text().toStdString());
            // The state text is the show's: closing an untouched client asks nothing.
            ui::Messages::clearLog();
            c.B_Sair->Click();
            EXPECT_FALSE(houve("Deseja gravar os dados?"));
        }));
    }
}

// Saves a new client three times over, with the limit untouched, typed as 0 and typed as 1000.
// Only the last may create a request, and a repeated save of the same window must not create a
// second one.
TEST_F(ClienteCredito, ALimitTypedForANewClientBecomesOnePendingRequestOfItsSave) {
    const std::string pedidos = "SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 1019";
    struct Caso {
        const char* nome;
        // Does the typing for the case; it runs after the other fields are filled and before the
        // save.
        std::function<void(TF_Entidade2_Cliente&)> digita;
        const char* esperado;
    };
    const Caso casos[] = {
        {"untouched", [](TF_Entidade2_Cliente&) {}, "0"},
        {"typed 0: the same value as none", [](TF_Entidade2_Cliente& c) { f(c, "LIMITE_CREDITO_AJUSTADO").AsFloat(0); },
         "0"},
        {"typed 1000", [](TF_Entidade2_Cliente& c) { f(c, "LIMITE_CREDITO_AJUSTADO").AsFloat(1000); }, "1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each pass must start with entity 1019 not yet a client, otherwise the window would open
        // on the stored row instead of inserting, and requests of the previous pass would be
        // counted again.
        conn->exec("DELETE FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 1019");
        conn->exec("DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019");
        conn->exec("DELETE FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1019");
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019");
        ASSERT_TRUE(comCliente(1019, [&](TF_Entidade2_Cliente& c) {
            // Proves the clean-up worked. The rest of the case means nothing if the window is
            // editing an existing client.
            ASSERT_EQ(c.qryCliente.State(), db::dsInsert);
            EXPECT_TRUE(c.DBE_LimiteCliente->isEnabled());  // a new client may type its limit
            f(c, "CODIGO_SITUACAO").AsInteger(1);
            f(c, "ID_TIPO_CADASTRO").AsInteger(1);
            c.DBEdit20->setText("1");
            caso.digita(c);
            ui::dispatch([&] { c.B_GravaClick(); });
            // A second save of the same window asks for nothing more.
            if (c.isVisible()) ui::dispatch([&] { c.GravaCliente(); });
        }));
        // Checked in every case, so a count of 0 requests can't come from a save that stored
        // nothing at all.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "1");
        EXPECT_EQ(naOutra(pedidos), caso.esperado);
    }
    // Reads the row left by the last case, since each pass deletes the requests of the one before.
    // The 1000 case must therefore stay last in the table. The final part is the request's date
    // minus today in whole days, 0 for a request made today.
    EXPECT_EQ(naOutra("SELECT SITUACAO || '|' || ORIGEM || '|' || VALOR_SOLICITADO || '|' || USUARIO || '|' || MOTIVO"
                      " || '|' || (TRUNC(DATA) - TRUNC(SYSDATE)) FROM MERIX_FIN.LIMITE_SOLICITACAO"
                      " WHERE CODIGO_CLIENTE = 1019"),
              "P|EN|1000|ANA|LIMITE DE CRÉDITO INICIAL|0");
}

// The client and its first request are stored together or not at all. The request is made to fail,
// and afterwards neither the client row nor its relationship row may remain.
TEST_F(ClienteCredito, ARefusedRequestLeavesNoClient) {
    // Without its sequence the request can't be stored, which makes the client's save fail partway
    // with a database error.
    conn->exec("DROP SEQUENCE MERIX_FIN.SQ_LIMITE_SOLICITACAO");
    ASSERT_TRUE(comCliente(1019, [&](TF_Entidade2_Cliente& c) {
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        c.DBEdit20->setText("1");
        f(c, "LIMITE_CREDITO_AJUSTADO").AsFloat(1000);
        // A non-empty answer means an error window did come up; comErro also closes it, so the
        // client window can be examined next.
        EXPECT_FALSE(comErro([&] { c.B_GravaClick(); }).empty());
        EXPECT_TRUE(c.isVisible());  // the window stays for another try
        EXPECT_TRUE(c.Editando());
        // The typed limit must survive the failure, or a second try would save the client without
        // asking for its credit.
        EXPECT_DOUBLE_EQ(f(c, "LIMITE_CREDITO_AJUSTADO").AsFloat(), 1000);
    }));
    EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "0");
    EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019"), "0");
}

// With limit approval switched off the credit tab isn't offered, and neither of its two queries
// may be open.
TEST_F(ClienteCredito, CreditPageIsHiddenAndClosedWithoutLimitApproval) {
    // Overrides the fixture's value, and must come before the window opens.
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 0");
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        EXPECT_FALSE(c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.TbSCredito)));
        EXPECT_FALSE(c.Q_Limite.Active());
        EXPECT_FALSE(c.Q_Documentacao.Active());
    }));
}

// Follows client 601 from two requests, 1 approved and 2 pending, through deleting the pending
// one, a refused new request, a stored one and its later editing. The steps build on each other: a
// new request can be made only once request 2 is gone.
TEST_F(ClienteCredito, RequestsNewestFirstOnlyPendingOnesDeletedAndANewOneStored) {
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.TbSCredito)));
        abreCredito(c);
        ASSERT_EQ(c.Q_Limite.RecordCount(), 2);
        c.Q_Limite.First();
        EXPECT_EQ(c.Q_Limite.FieldByName("ID_LIMITE_SOLICITACAO").AsInteger(), 2);
        EXPECT_EQ(c.Q_Limite.FieldByName("DESC_SITUACAO").AsString(), "Pendente");
        // The newest is pending: no second request until it is settled.
        EXPECT_FALSE(c.b_adiciona_solicitacao->isEnabled());
        EXPECT_TRUE(c.b_exclui_solicitacao->isEnabled());

        // An approved request stays.
        c.Q_Limite.Next();
        ui::Messages::clearLog();
        c.b_exclui_solicitacao->Click();
        EXPECT_EQ(ultimaMensagem(), "Solicitação não está pendente, não pode ser excluída!");
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 601"), "2");

        // The pending one goes after the question, and a new request may be made.
        c.Q_Limite.First();
        // The answer is queued before the click, because the question appears and is answered
        // while the click is still running.
        ui::Messages::answer(ui::IDYES);
        c.b_exclui_solicitacao->Click();
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = 2"), "0");
        // Request 1 is now the newest and it is approved, so the buttons swap: adding is allowed,
        // deleting is not.
        EXPECT_TRUE(c.b_adiciona_solicitacao->isEnabled());
        EXPECT_FALSE(c.b_exclui_solicitacao->isEnabled());

        using S = TF_Entidade2_Cliente_Solicitacao_Credito;
        // A situation code that names none is told and stores nothing.
        naJanela<S>([&] { c.b_adiciona_solicitacao->Click(); },
                    [&](S& s) {
                        EXPECT_TRUE(s.DBEdit1->isEnabled());
                        EXPECT_TRUE(s.DBEdit2->isEnabled());
                        EXPECT_EQ(s.DBText2->text(), "ANA");
                        s.MainTable->FieldByName("VALOR_SOLICITADO").AsFloat(45000);
                        s.DBEdit2->setText("77");
                        ui::Messages::clearLog();
                        s.B_Grava->Click();
                        // The code typed must appear in the message, and the window must stay open
                        // so that it can be corrected.
                        EXPECT_EQ(ultimaMensagem(), "Situação solicitada (77) inexistente! Por favor, verifique!");
                        EXPECT_TRUE(s.isVisible());
                        // The refused request is still unsaved, so leaving asks about it; "No"
                        // drops it.
                        ui::Messages::answer(ui::IDNO);
                        s.B_Sair->Click();
                    });
        // Only request 1 is left: request 2 was deleted and the one with situation 77 never
        // reached the table.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 601"), "1");

        naJanela<S>([&] { c.b_adiciona_solicitacao->Click(); },
                    [&](S& s) {
                        s.MainTable->FieldByName("VALOR_SOLICITADO").AsFloat(45000);
                        s.MainTable->FieldByName("CODIGO_SITUACAO").AsInteger(2);
                        s.DBEdit2->setText("2");
                        s.MainTable->FieldByName("OBSERVACAO").AsString("Nova safra");
                        s.B_Grava->Click();
                    });
        // Request 1 is excluded instead of naming the new number, so the check doesn't depend on
        // what number the new request was given.
        EXPECT_EQ(naOutra("SELECT SITUACAO || '|' || VALOR_SOLICITADO || '|' || SEQUENCIAL_SITUACAO_CLIENTE || '|' || "
                          "USUARIO || '|' || OBSERVACAO FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 601 "
                          "AND ID_LIMITE_SOLICITACAO <> 1"),
                  "P|45000|2|ANA|Nova safra");
        // Listed first, and pending again.
        c.Q_Limite.First();
        EXPECT_EQ(c.Q_Limite.FieldByName("OBSERVACAO").AsString(), "Nova safra");
        EXPECT_FALSE(c.b_adiciona_solicitacao->isEnabled());

        // A stored request changes only its observation.
        naJanela<S>([&] { c.b_modifica_solicitacao->Click(); },
                    [&](S& s) {
                        EXPECT_FALSE(s.DBEdit1->isEnabled());
                        EXPECT_FALSE(s.DBEdit2->isEnabled());
                        EXPECT_FALSE(s.sbPesquisaSituacao->isEnabled());
                        // The description belongs to situation 2, stored above, and must be shown
                        // as soon as the window opens on the saved request.
                        EXPECT_EQ(s.Label6->text(), "SOMENTE A VISTA");
                    });
    }));
}

// Takes the client's documents from two, one delivered and one pending, to three, and checks which
// may be registered or deleted. It also covers the refusal of a document of another registration
// type and of a row changed elsewhere in the meantime.
TEST_F(ClienteCredito, DocumentsAreOfTheClientsTypeDueByTheirTermAndRegisteredOnce) {
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        abreCredito(c);
        ASSERT_EQ(c.Q_Documentacao.RecordCount(), 2);
        c.Q_Documentacao.First();  // delivered
        // A delivered document is closed to both actions; the buttons are set again each time the
        // current row changes, as the move to the pending one shows.
        EXPECT_FALSE(c.b_Registrar->isEnabled());
        EXPECT_FALSE(c.b_Exclui_Documento->isEnabled());
        c.Q_Documentacao.Next();  // pending
        EXPECT_TRUE(c.b_Registrar->isEnabled());
        EXPECT_TRUE(c.b_Exclui_Documento->isEnabled());

        using T = TF_Entidade2_Cliente_Documento_Credito;
        naJanela<T>([&] { c.b_Adiciona_Documento->Click(); },
                    [&](T& d) {
                        EXPECT_FALSE(d.B_Novo->isEnabled());
                        // Type 4 is asked of another registration type.
                        d.MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").AsInteger(4);
                        ui::Messages::clearLog();
                        d.B_Grava->Click();
                        EXPECT_EQ(ultimaMensagem(), "Este documento não pertence ao tipo de cadastro informado no cliente !");
                        EXPECT_TRUE(d.isVisible());
                        // The same window goes on after the refusal: only the type is changed from
                        // 4 to 3, and the second save is accepted.
                        d.MainTable->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO").AsInteger(3);
                        d.B_Grava->Click();
                    });
        // Two documents to begin with plus the one of type 3; the refused type 4 added none.
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 601"), "3");
        // The due date wasn't typed. It comes from the term of the document type, here 15 days
        // from today, compared in whole days so the time of day doesn't matter.
        EXPECT_EQ(naOutra("SELECT TRUNC(DATA_VENCIMENTO) - TRUNC(SYSDATE) FROM MERIX_FIN.CLIENTE_DOCUMENTOS "
                          "WHERE CODIGO_CLIENTE = 601 AND ID_TIPO_CADASTRO_DOCUMENTO = 3"),
                  "15");

        // Another workstation registers the pending document first: this one's register is refused.
        ASSERT_TRUE(c.Q_Documentacao.Locate("ID_TIPO_CADASTRO_DOCUMENTO", 2));
        {
            // A separate login in its own block, so this connection is gone again before the click
            // that follows.
            auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
            outra->exec("UPDATE MERIX_FIN.CLIENTE_DOCUMENTOS SET DATA_ENTREGA = SYSDATE, USUARIO = 'BRUNO' "
                        "WHERE ID_CLIENTE_DOCUMENTO = 2");
        }
        // The technical text is searched for the "record changed" wording, so that some other
        // database error can't pass for the expected refusal.
        EXPECT_NE(comErro([&] { c.b_Registrar->Click(); }).find(db::kRecordChangedText), std::string::npos);
        // The first registration stands: ANA's refused click must not have replaced the user.
        EXPECT_EQ(naOutra("SELECT USUARIO FROM MERIX_FIN.CLIENTE_DOCUMENTOS WHERE ID_CLIENTE_DOCUMENTO = 2"), "BRUNO");

        // The new one is registered with the server's time and the user, then read-only.
        ASSERT_TRUE(c.Q_Documentacao.Locate("ID_TIPO_CADASTRO_DOCUMENTO", 3));
        c.b_Registrar->Click();
        EXPECT_EQ(naOutra("SELECT USUARIO || '|' || (TRUNC(DATA_ENTREGA) - TRUNC(SYSDATE)) FROM "
                          "MERIX_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = 601 AND ID_TIPO_CADASTRO_DOCUMENTO = 3"),
                  "ANA|0");
        // The buttons follow the current row, so the document is located again after the register
        // before they are checked.
        ASSERT_TRUE(c.Q_Documentacao.Locate("ID_TIPO_CADASTRO_DOCUMENTO", 3));
        EXPECT_FALSE(c.b_Registrar->isEnabled());
        EXPECT_FALSE(c.b_Exclui_Documento->isEnabled());
        ui::Messages::clearLog();
        c.b_Exclui_Documento->Click();  // disabled: nothing happens
        EXPECT_TRUE(ui::Messages::log().empty());
    }));
}

// Opens the limit request from the client window twice, leaving with "No" and then saving. Only
// the second may store a row, and the request form must be gone after both.
TEST_F(ClienteCredito, AskingForCreditStoresOneRequestFromTheClientWindowOrNothing) {
    // Counts only rows with this origin and this reason, so the requests client 601 already had
    // don't disturb the 0 and the 1.
    const std::string es = "SELECT COUNT(*) FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 601 AND ORIGEM = 'ES' AND MOTIVO = 'Pedido do cliente'";
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        ASSERT_TRUE(c.B_SolicitarCredito->isEnabled());
        // The order matters: "No" goes first and expects 0. After a saved pass its row would still
        // be there and be counted.
        for (bool grava : {false, true}) {
            SCOPED_TRACE(grava ? "saved" : "left with No");
            // Without this flag the "No" pass would succeed even if no window ever opened, since 0
            // rows is also what doing nothing gives.
            bool mostrou = false;
            // Runs when the window comes up during the click. The widget passed in isn't used; the
            // detail window is reached through its global pointer, which is set while it is open.
            modal::Watch w([&](QWidget*) {
                auto* d = F_Solicita_Alteracao_Limite_Credito_Detalhe;
                ASSERT_NE(d, nullptr);
                mostrou = true;
                // The values are written to the outer form's table, while the buttons clicked
                // afterwards are those of the detail window, so both forms must be working on the
                // same record.
                db::Query& m = F_Solicita_Alteracao_Limite_Credito->MainTable;
                m.FieldByName("VALOR_SOLICITADO").AsFloat(80000);
                m.FieldByName("MOTIVO").AsString("Pedido do cliente");
                if (grava) {
                    d->B_Grava->Click();
                } else {
                    ui::Messages::answer(ui::mrNo);
                    d->B_Sair->Click();
                }
            });
            ui::dispatch([&] { c.B_SolicitarCredito->Click(); });
            EXPECT_TRUE(mostrou);
            // The global pointer must be cleared on both ways out, or the next pass could work
            // with the form of this one.
            EXPECT_EQ(F_Solicita_Alteracao_Limite_Credito, nullptr);
            EXPECT_EQ(naOutra(es), grava ? "1" : "0");
        }
    }));
}

// Opens the simulator from a stored request, which it may not change, and from a new one, which
// takes its value. In between it checks the conversion from money to quantity, hectares and kilos,
// and at the end that the button is absent for another line of business.
TEST_F(ClienteCredito, SimulatorTurnsTheValueIntoTheGuaranteeAndGivesANewRequestItsValue) {
    using S = TF_Entidade2_Cliente_Solicitacao_Credito;
    using M = TF_Simulador_Credito;
    // Soy at 125 a bag (60 kg, 55 bags a hectare); cattle yield no hectares.
    struct Caso {
        // Product code typed in the simulator; 99 matches no product and must give zeros and an
        // empty unit.
        int cultura;
        double valor;
        double quantidade, hectares, quilos;
        const char* unidade;
    };
    // Soy: 25000 / 125 is 200 bags, 200 x 60 is 12000 kg, and 200 / 55 is 3.64 hectares, shown as
    // 4. Cattle: 32000 gives 10 head and 5400 kg, so 3200 and 540 kg each, with hectares left at
    // 0.
    const Caso casos[] = {{10, 25000, 200, 4, 12000, "SC"}, {40, 32000, 10, 0, 5400, "CB"}, {99, 25000, 0, 0, 0, ""}};
    conn->exec("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        abreCredito(c);
        // A stored request: the simulator shows its value and gives nothing back.
        c.Q_Limite.First();
        naJanela<S>([&] { c.b_modifica_solicitacao->Click(); },
                    [&](S& s) {
                        ASSERT_FALSE(s.b_simulador->isHidden());  // a farming company
                        naJanela<M>([&] { s.b_simuladorClick(); },
                                    [&](M& m) {
                                        EXPECT_DOUBLE_EQ(m.edValor->Value(), 60000);
                                        EXPECT_FALSE(m.B_OK->isEnabled());
                                        m.edValor->setValue(1);
                                        // The handler is called directly because the button is
                                        // disabled. It must refuse by itself, so the 1 just
                                        // entered may not reach the request, which still holds
                                        // 60000 below.
                                        m.B_OKClick();
                                    });
                        EXPECT_DOUBLE_EQ(s.MainTable->FieldByName("VALOR_SOLICITADO").AsFloat(), 60000);
                    });
        // A new request: each product's conversion, and the value taken back.
        ui::Messages::answer(ui::IDYES);
        c.b_exclui_solicitacao->Click();
        naJanela<S>([&] { c.b_adiciona_solicitacao->Click(); },
                    [&](S& s) {
                        naJanela<M>([&] { s.b_simuladorClick(); },
                                    [&](M& m) {
                                        EXPECT_TRUE(m.B_OK->isEnabled());
                                        EXPECT_DOUBLE_EQ(m.edValor->Value(), 0);  // empty value
                                        m.B_CancelaClick();
                                    });
                        // After a cancelled simulation the request's value reads as 0 and isn't
                        // null, so both are checked.
                        EXPECT_FALSE(s.MainTable->FieldByName("VALOR_SOLICITADO").IsNull());
                        EXPECT_DOUBLE_EQ(s.MainTable->FieldByName("VALOR_SOLICITADO").AsFloat(), 0);
                        naJanela<M>([&] { s.b_simuladorClick(); },
                                    [&](M& m) {
                                        for (const Caso& caso : casos) {
                                            SCOPED_TRACE(caso.cultura);
                                            m.edValor->setValue(caso.valor);
                                            m.edCultura->setValue(caso.cultura);
                                            // Setting the product from code doesn't move the
                                            // focus, so the exit handler that does the conversion
                                            // is called by hand. The value must be set before it,
                                            // as the quantity is worked out from it.
                                            m.edCulturaExit();
                                            EXPECT_DOUBLE_EQ(m.edQuantidade->Value(), caso.quantidade);
                                            EXPECT_DOUBLE_EQ(m.edQuantidadeHA->Value(), caso.hectares);
                                            EXPECT_DOUBLE_EQ(m.edQuantidadeKG->Value(), caso.quilos);
                                            EXPECT_EQ(m.lbUnidade->text().toStdString(), caso.unidade);
                                        }
                                        // A quantity typed converts at once.
                                        m.edCultura->setValue(10);
                                        m.edCulturaExit();
                                        // The other direction starts from the quantity: 110 bags /
                                        // 55 a hectare is exactly 2.
                                        m.edQuantidade->setValue(110);
                                        m.CalculaConversao();
                                        EXPECT_DOUBLE_EQ(m.edQuantidadeHA->Value(), 2);
                                        // Shows that OK hands back the value edit as it stands:
                                        // 26000, not the 13750 that 110 bags at 125 would be
                                        // worth.
                                        m.edValor->setValue(26000);
                                        m.B_OKClick();
                                    });
                        EXPECT_DOUBLE_EQ(s.MainTable->FieldByName("VALOR_SOLICITADO").AsFloat(), 26000);
                        // The new request is dropped on leaving, so only request 1 is left for the
                        // part below.
                        ui::Messages::answer(ui::IDNO);
                        s.B_Sair->Click();
                    });
    }));
    // Outside a farming company there is no simulator.
    conn->exec("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG' WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(comCliente(1005, [&](TF_Entidade2_Cliente& c) {
        abreCredito(c);
        c.Q_Limite.First();
        // Request 1 can still be opened here; only the simulator button is missing, hidden by its
        // own flag rather than by a parent.
        naJanela<S>([&] { c.b_modifica_solicitacao->Click(); }, [&](S& s) { EXPECT_TRUE(s.b_simulador->isHidden()); });
    }));
}

// The limit typed for a new client becomes its pending request on every way the client is stored,
// not on "Grava" alone: the close question answered "Sim", and an owner added (which stores the
// client first) before the window is left.
TEST_F(ClienteCredito, ALimitTypedForANewClientIsRequestedOnEveryWayTheClientIsStored) {
    // Count and highest value in one text: "1/1000" fails both for a second request and for a
    // single one with the wrong value.
    const std::string pedidos = "SELECT COUNT(*) || '/' || MAX(VALOR_SOLICITADO) FROM MERIX_FIN.LIMITE_SOLICITACAO "
                                "WHERE CODIGO_CLIENTE = 1019";
    struct Caso {
        const char* nome;
        bool dono;  // an owner added first, else the close question answered "Sim"
    };
    for (const Caso& k : {Caso{"the close question answered Sim", false}, Caso{"an owner added first", true}}) {
        SCOPED_TRACE(k.nome);
        // Entity 1019 must again be no client at the start of each way, so that the window
        // inserts.
        conn->exec("DELETE FROM MERIX_FIN.LIMITE_SOLICITACAO WHERE CODIGO_CLIENTE = 1019");
        conn->exec("DELETE FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 1019");
        conn->exec("DELETE FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 1019");
        conn->exec("DELETE FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019");
        ui::Messages::script();
        ASSERT_TRUE(comCliente(1019, [&](TF_Entidade2_Cliente& c) {
            ASSERT_EQ(c.qryCliente.State(), db::dsInsert);
            // Here the values go in through the controls, as a clerk would type them, not through
            // the dataset fields as in the earlier test.
            walk::preenche(c.DBESITUACAO, "1");
            walk::preenche(c.DBEdit20, "1");
            walk::preenche(c.DBE_LimiteCliente, "1000");
            if (k.dono) {
                // Reacts to the owner dialog alone and leaves it without keeping an owner. The
                // client was stored before the dialog opened, so that "No" can't take it back.
                walk::Modal dono([&](QWidget* w) {
                    if (auto* d = qobject_cast<TF_Entidade2_Cliente_Proprietario*>(w)) {
                        ui::Messages::answer(ui::IDNO);  // the owner dialog's "Dados alterados..."
                        walk::clica(d->B_Sair);
                    }
                });
                walk::clica(c.B_ADICIONA2);
                // Makes sure the owner dialog really came up; otherwise this way of storing the
                // client would not have been tried.
                EXPECT_TRUE(dono.viu());
                ui::Messages::script();
                // Answering "No" here is deliberate: the client and its request must already be
                // stored by the owner step, so the counts below can't be owed to the closing save.
                ui::Messages::answer(ui::IDNO);  // "Deseja gravar os dados?", should it be asked
            } else {
                ui::Messages::answer(ui::IDYES);  // "Deseja gravar os dados?"
            }
            walk::clica(c.B_Sair);
            EXPECT_FALSE(c.isVisible());
        }));
        // Both ways end with one client row, even the one whose closing question is answered "No".
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.CLIENTE WHERE ID_ENTIDADE = 1019"), "1");
        EXPECT_EQ(naOutra(pedidos), "1/1000");
    }
}
