// The client window's agents, network, block history and occurrence pages: removing a link
// stamps it, the right to maintain agents, the agent's own window read-only with the entity
// window back on the client, the head office and its branches, and the occurrence list's buttons.
#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "erpdb/Erpdb.h"
#include "framework/Transacao.h"
#include "framework/U_Erro.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Anexo.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Detalhe_Historico_Ocorrencia.h"
#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "platform/ui/Application.h"

namespace {

using D = TF_Entidade2_Detalhe;
using C = TF_Entidade2_Cliente;

// Runs `act` once the active modal window passes `e` (other modal windows, the client window
// among them, are waited past), or every time with `sempre`; stops when destroyed.
class Espera {
public:
    // Polling starts in the constructor, so create the object before the click that opens the
    // modal window. The callbacks may hold references to locals of the same scope, as long as
    // those are declared first and so outlive it.
    Espera(std::function<bool(QWidget*)> e, std::function<void(QWidget*)> act, bool sempre = false)
        : s_(std::make_shared<Estado>(Estado{std::move(e), std::move(act), sempre})) {
        poll(s_);
    }
    // Only raises the flag. A timer still pending sees it on its next tick and ends without
    // calling `e` or `act`, whose captured locals may be gone by then.
    ~Espera() { s_->parado = true; }
    // A copy would share the same state, so destroying it would also stop the first object's
    // polling.
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    // Owned jointly by the Espera and by the pending timer's lambda, so a tick that fires after
    // the Espera is destroyed still has valid state to read.
    struct Estado {
        std::function<bool(QWidget*)> e;
        std::function<void(QWidget*)> act;
        bool sempre = false;
        bool parado = false;
    };
    // Static and given the state instead of `this`, so no timer refers to an Espera that may no
    // longer exist.
    static void poll(std::shared_ptr<Estado> s) {
        // Each tick arms the next one. The timers also fire in the event loop of an open modal
        // window, which is how `act` can work on a window while the click that opened it is still
        // waiting.
        QTimer::singleShot(1, qApp, [s] {
            if (s->parado) return;
            QWidget* w = QApplication::activeModalWidget();
            if (w && s->e(w)) {
                // The next tick is armed only after `act` returns, so `act` is not entered again
                // while it runs. With `sempre` it is called anew on later ticks for as long as the
                // window matches, so it should close that window.
                s->act(w);
                if (!s->sempre) return;
            }
            poll(s);
        });
    }
    std::shared_ptr<Estado> s_;
};


// Demo: client 601 (entity 1005) is served by agent 91 (link 7801: route R01, Monday) and had
// agent 20 (link 22, removed); the network's head office 503 (entity 1503) names itself as head
// office, its branches are 504, 5501 and 5502.
class ClienteAgentesRede : public ClienteBase {
protected:
    static bool houve(const std::string& texto) {
        for (const auto& m : ui::Messages::log())
            if (m.text == texto) return true;
        return false;
    }
    // The clerk's click on the page's tab (a page is made when first shown).
    static void abreAba(C& c, QWidget* aba) {
        // Processing events lets the work queued by the tab change finish before the caller reads
        // the page's data.
        c.PageControl1->setCurrentWidget(aba);
        QApplication::processEvents();
    }
    static constexpr const char* kSemDireito =
        "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do "
        "Sistema as permissões no cadastro de Funcionário!";
};

}  // namespace

// The "No" pass comes first and must leave link 7801 untouched, since the "Yes" pass needs it
// still active. Each pass checks the list in the window and then the stored row.
TEST_F(ClienteAgentesRede, TheActiveLinksShowTheirVisitPlanAndRemovingOneStampsItWithServerDateAndUser) {
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        comCliente(1005, [&](C& c, D&) {
            abreAba(c, c.TbsCliente_Repres);
            db::Query& q = c.Q_ClienteRepresentante;
            ASSERT_EQ(q.RecordCount(), 1);  // the removed link 22 is not listed
            EXPECT_EQ(q.FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 91);
            EXPECT_EQ(q.FieldByName("DESCRICAO_PERIODICIDADE").AsString(), "Semanal");
            EXPECT_EQ(q.FieldByName("DESC_DIA_VISITA").AsString(), "Segunda");
            EXPECT_EQ(q.FieldByName("ROTA_VISITA").AsString(), "R01");
            // DisplayText is the formatted value, with a dot for thousands and a comma for
            // decimals.
            EXPECT_EQ(q.FieldByName("LIMITE_PEDIDO").DisplayText(), "5.000,00");
            ui::Messages::clearLog();
            // The question is asked inside the click, so its answer has to be set beforehand.
            ui::Messages::answer(confirma ? ui::mrYes : ui::mrNo);
            EXPECT_TRUE(ui::dispatch([&] { c.SpeedButton3->Click(); }));
            EXPECT_TRUE(houve("Deseja excluir registro?"));
            EXPECT_EQ(q.RecordCount(), confirma ? 0 : 1);
        });
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        // TRUNC drops the time of day on both sides, so a stamp made today by the database clock
        // gives 0 whatever the hour.
        auto r = outra->execute(
            "SELECT USUARIO_EXCLUSAO, TRUNC(DATA_EXCLUSAO) - TRUNC(SYSDATE), ROTA_VISITA FROM "
            "MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = 7801");
        ASSERT_TRUE(r->next());
        if (confirma) {
            // The removal carries the user of the program's session, while this check reads it
            // through BRUNO's connection.
            EXPECT_EQ(r->value(0).asString(), "ANA");
            EXPECT_EQ(r->value(1).asInt(), 0);
        } else {
            EXPECT_TRUE(r->value(0).isNull());
        }
        EXPECT_EQ(r->value(2).asString(), "R01");  // stamped, never deleted
    }
}

// With the right taken away, each of the three buttons must give the refusal as its first message,
// open no window, and leave link 7801 both listed and unstamped.
TEST_F(ClienteAgentesRede, WithoutTheAgentRightNoButtonOpensAWindowOrWrites) {
    conn->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_INCLUIR_AGENTE = 0 WHERE USERNAME = 'ANA'");
    struct Caso {
        const char* nome;
        // Pointer to a member, because each pass opens a new client window and the button has to
        // be picked from that one.
        ui::TSpeedButton* C::*botao;
    };
    const Caso casos[] = {{"Adiciona", &C::SpeedButton1}, {"Modifica", &C::SpeedButton8}, {"Exclui", &C::SpeedButton3}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        comCliente(1005, [&](C& c, D&) {
            bool abriu = false;
            // Catches a modal window other than the client's and cancels it if it is a form, so a
            // window opened by mistake makes the test fail instead of leaving it waiting.
            Espera outra([&](QWidget* j) { return j != &c; },
                         [&](QWidget* j) {
                             abriu = true;
                             if (auto* f = qobject_cast<ui::TForm*>(j)) f->setModalResult(ui::mrCancel);
                         });
            // Cleared before the tab is shown, so a message raised by showing it would come first
            // in the log and fail the check below.
            ui::Messages::clearLog();
            abreAba(c, c.TbsCliente_Repres);
            ui::dispatch([&] { (c.*k.botao)->Click(); });
            QApplication::processEvents();
            EXPECT_FALSE(abriu);
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_EQ(ui::Messages::log().front().text, kSemDireito);
            EXPECT_EQ(c.Q_ClienteRepresentante.RecordCount(), 1);
        });
        // Looks at the stored row too, since an unchanged list alone would not prove that nothing
        // was written. NVL turns a null user into "-" so it can be compared as text.
        EXPECT_EQ(valor("SELECT NVL(USUARIO_EXCLUSAO, '-') FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE "
                        "ID_CLIENTE_REPRESENTANTE = 7801"),
                  "-");
    }
}

// The entity window's query is shared: it moves to the agent's entity while the agent's window is
// open and must return to 1005 afterwards. The second case gives the same link another agent,
// which shows that the entity follows the link's agent.
TEST_F(ClienteAgentesRede, DetailsShowTheAgentReadOnlyAndPutTheEntityWindowBackOnTheClient) {
    struct Caso {
        const char* nome;
        int agente;
        int entidadeAgente;
    };
    const Caso casos[] = {{"the demo link's agent", 91, 1507}, {"the link moved to another agent", 7, 1107}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conn->exec("UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET CODIGO_REPRESENTANTE = " + std::to_string(k.agente) +
                   " WHERE ID_CLIENTE_REPRESENTANTE = 7801");
        comCliente(1005, [&](C& c, D& d) {
            bool viu = false;
            std::string erro;
            // Stays active for the whole step, because more than one error window may appear. Each
            // is closed so that the waiting click can go on, and its technical text is collected
            // for the check at the end.
            Espera mensagemErro([](QWidget* j) { return qobject_cast<TF_Erro*>(j) != nullptr; },
                                [&](QWidget* j) {
                                    auto* e = qobject_cast<TF_Erro*>(j);
                                    erro += e->sMensagemTecnica + "\n";
                                    e->setModalResult(ui::mrOk);
                                },
                                true);
            Espera agente([](QWidget* j) { return qobject_cast<TF_Entidade2_Representante*>(j) != nullptr; },
                          [&](QWidget* j) {
                              auto* r = qobject_cast<TF_Entidade2_Representante*>(j);
                              viu = true;
                              // The agent's own entity, every control but "Sair" off.
                              EXPECT_EQ(d.qryEntidade.FieldByName("ID_ENTIDADE").AsInteger(), k.entidadeAgente);
                              EXPECT_FALSE(r->B_Grava->isEnabled());
                              EXPECT_TRUE(r->B_Sair->isEnabled());
                              // Set before closing, so that a question raised by the close already
                              // has its answer.
                              ui::Messages::answer(ui::IDNO);
                              r->setModalResult(ui::mrCancel);
                          });
            abreAba(c, c.TbsCliente_Repres);
            // Returns only after the watcher has closed the agent's window, so the checks below
            // see the state after the return to the client.
            ui::dispatch([&] { c.SpeedButton17->Click(); });
            QApplication::processEvents();
            EXPECT_TRUE(viu);
            EXPECT_TRUE(erro.empty()) << erro;
            EXPECT_EQ(F_Entidade2_Representante, nullptr);  // released
            EXPECT_EQ(d.qryEntidade.FieldByName("ID_ENTIDADE").AsInteger(), 1005);
        });
    }
}

// The head office 1503 and its branch 1504 must show the same network, one head office with three
// branches. Client 1005 has none, and both lists stay empty.
TEST_F(ClienteAgentesRede, TheNetworkShowsTheHeadOfficeAndItsBranchesOnlyForAClientWithAHeadOffice) {
    struct Caso {
        double entidade;
        const char* matriz;  // nullptr: no head office shown
        int filiais;
    };
    const Caso casos[] = {{1503, "REDE BOI FORTE SUPERMERCADOS SA", 3}, {1504, "REDE BOI FORTE SUPERMERCADOS SA", 3},
                          {1005, nullptr, 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entidade);
        comCliente(k.entidade, [&](C& c, D&) {
            // For a client without a head office the query is still open and merely has no rows,
            // so emptiness can be asked in each case.
            ASSERT_TRUE(c.qryMatriz.Active());
            if (k.matriz) {
                ASSERT_FALSE(c.qryMatriz.IsEmpty());
                EXPECT_EQ(c.qryMatriz.FieldByName("NOME").AsString(), k.matriz);
            } else {
                EXPECT_TRUE(c.qryMatriz.IsEmpty());
            }
            std::vector<std::string> cnpjs;
            // The Active() test makes a closed branch query count as no branches, which is what
            // the case of 1005 expects.
            for (c.qryFilial.First(); c.qryFilial.Active() && !c.qryFilial.Eof(); c.qryFilial.Next())
                cnpjs.push_back(c.qryFilial.FieldByName("CPF_CNPJ").AsString());
            EXPECT_EQ(static_cast<int>(cnpjs.size()), k.filiais);
            // The head office names itself as its own head office, so a search by head office
            // alone would list it among its branches.
            for (const std::string& cnpj : cnpjs) EXPECT_NE(cnpj, "22333444000181");  // the head office itself
        });
    }
}

// The later entry gets the lower id: 9901 is dated 2 March and 9902 1 March. Order by id would
// give "Desbloqueado" first, so the expected order can only come from the date. Type 'X' stands
// for any kind other than 'B' and must read as released.
TEST_F(ClienteAgentesRede, TheBlockHistoryNamesEveryKindButBlockedAsReleasedOldestFirst) {
    conn->exec("INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, "
               "MOTIVO, USUARIO) VALUES (9901, 601, DATE '2024-03-02', 'X', 'OUTRO', 'ANA')");
    conn->exec("INSERT INTO MERIX_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, "
               "MOTIVO, USUARIO) VALUES (9902, 601, DATE '2024-03-01', 'B', 'ATRASO', 'ANA')");
    comCliente(1005, [&](C& c, D&) {
        abreAba(c, c.TsHitorico_Bloqueio);
        std::vector<std::string> tipos;
        for (c.Q_Bloqueio.First(); !c.Q_Bloqueio.Eof(); c.Q_Bloqueio.Next())
            tipos.push_back(c.Q_Bloqueio.FieldByName("DESCRICAO_TIPO").AsString());
        // Comparing the whole list also checks that there are exactly two entries.
        EXPECT_EQ(tipos, (std::vector<std::string>{"Bloqueado", "Desbloqueado"}));
        EXPECT_TRUE(c.DBGrid2->ReadOnly);
    });
}

// Tries to delete an occurrence of type 'Z', which must be refused, and then adds one through the
// occurrence window. The database is read at the end for both outcomes.
TEST_F(ClienteAgentesRede, TheOccurrencePageRefusesToDeleteASefazOccurrenceAndAddsOneForAStoredClient) {
    conn->exec("INSERT INTO MERIX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, "
               "TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO) VALUES (9901, 601, DATE '2024-03-01', 'Z', 0, 'SEFAZ OK')");
    comCliente(1005, [&](C& c, D&) {
        abreAba(c, c.TabSheet1);
        db::Query& q = c.Q_Ocorrencia;
        // The delete button is meant to act on the current row, so the query must stand on the
        // Sefaz occurrence before the click.
        ASSERT_TRUE(q.Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", db::Value(9901)));
        EXPECT_EQ(q.FieldByName("DESC_TIPO_CONSULTA").AsString(), "Sefaz");
        ui::Messages::clearLog();
        ui::dispatch([&] { c.SpeedButton16->Click(); });
        EXPECT_EQ(ultimaMensagem(),
                  "Operação não Permitida! Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.");
        // Counted after the refused deletion, so the growth by one measures the addition alone.
        const int antes = q.RecordCount();
        // Created before the click on the add button, which waits until the occurrence window is
        // closed.
        Espera janela([](QWidget* j) { return qobject_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia*>(j) != nullptr; },
                      [&](QWidget* j) {
            auto* o = qobject_cast<TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia*>(j);
            o->memHistorico->setPlainText(QStringLiteral("CONSULTA SERASA"));
            // The text is set in the query's field as well as in the memo, so the record holds it
            // without relying on the memo passing on a change made by code.
            q.FieldByName("HISTORICO").AsString("CONSULTA SERASA");
            o->B_GravaClick();
            o->setModalResult(ui::mrOk);
        });
        ui::dispatch([&] { c.SpeedButton14->Click(); });
        QApplication::processEvents();
        EXPECT_EQ(q.RecordCount(), antes + 1);
    });
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    // The test never sets a type itself, so 'O' is what a newly added occurrence is expected to
    // receive.
    auto r = outra->execute("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 601 AND "
                            "HISTORICO = 'CONSULTA SERASA' AND TIPO_CONSULTA = 'O'");
    ASSERT_TRUE(r->next());
    EXPECT_EQ(r->value(0).asInt(), 1);
    // The refused occurrence must still be stored, not just still be listed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MERIX_FIN.OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE = 9901"), "1");
}

TEST_F(ClienteAgentesRede, AttachFileOpensTheClientsAttachmentsAndReleasesThem) {
    comCliente(1005, [&](C& c, D&) {
        ASSERT_NE(c.SpeedButton20, nullptr);
        // Starts at 0, so the final 601 also proves that the attachment window opened. The
        // expected value is the client code, not the entity number 1005 used to open the client.
        double codigo = 0;
        Espera anexos([](QWidget* j) { return qobject_cast<TF_Entidade2_Cliente_Anexo*>(j) != nullptr; },
                      [&](QWidget* j) {
            auto* a = qobject_cast<TF_Entidade2_Cliente_Anexo*>(j);
            codigo = a->CodigoCliente;
            a->setModalResult(ui::mrCancel);
        });
        ui::dispatch([&] { c.SpeedButton20->Click(); });
        QApplication::processEvents();
        EXPECT_EQ(codigo, 601);
        // The global pointer must be null again once the window has been closed.
        EXPECT_EQ(F_Entidade2_Cliente_Anexo, nullptr);
    });
}

// Writes day names into the description fields and expects the numbers to follow: "Sábado" becomes
// 7, while "Feriado" is no weekday and leaves the 6 stored below.
TEST_F(ClienteAgentesRede, DayNamesBecomeDayNumbersAndAnUnknownNameLeavesTheNumber) {
    // Gives the second day a known number, so that "left alone" can be told apart from "emptied".
    conn->exec("UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET DIA_VISITA2 = 6 WHERE ID_CLIENTE_REPRESENTANTE = 7801");
    comCliente(1005, [&](C& c, D&) {
        abreAba(c, c.TbsCliente_Repres);
        db::Query& q = c.Q_ClienteRepresentante;
        ASSERT_TRUE(q.Locate("ID_CLIENTE_REPRESENTANTE", db::Value(7801)));
        q.Edit();
        q.FieldByName("DESC_DIA_VISITA").AsString("Sábado");
        q.FieldByName("DESC_DIA_VISITA2").AsString("Feriado");
        // The numbers are checked right after the post, before the changes are sent to the
        // database.
        q.Post();
        EXPECT_EQ(q.FieldByName("DIA_VISITA").AsInteger(), 7);
        EXPECT_EQ(q.FieldByName("DIA_VISITA2").AsInteger(), 6);
        // The posted change is still only held by the query; ApplyUpdates writes it inside a
        // transaction. CommitUpdates comes after that, because it drops the pending changes, which
        // are still needed if the write fails.
        fw::EmTransacao(q.database(), [&] { q.ApplyUpdates(); });
        q.CommitUpdates();
    });
    auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
    auto r = outra->execute("SELECT DIA_VISITA, DIA_VISITA2 FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE "
                            "ID_CLIENTE_REPRESENTANTE = 7801");
    ASSERT_TRUE(r->next());
    // Read through a second connection, so the converted numbers must really have been committed
    // and not just be held by the window's query.
    EXPECT_EQ(r->value(0).asInt(), 7);
    EXPECT_EQ(r->value(1).asInt(), 6);
}
