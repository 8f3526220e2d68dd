// What the client window keeps a clerk from losing or misreading: refused saves that point at the
// field and store nothing, a situation an old row never had, the route's one text, a delivery
// place an order still uses, the link's visit days inside the save, and the guarantee simulator.
#include <sqlite3.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <functional>
#include <string>

#include "framework/U_Erro.h"
#include "framework/tests/Caminhada.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Agente.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente_Local_Entrega.h"
#include "ledgerpatch/clients/U_Simulador_Credito.h"
#include "ledgerpatch/clients/tests/ClienteFixture.h"
#include "platform/ui/Application.h"

namespace {

// Provokes a situation in which work could be lost or misread, then compares the open window with
// the stored row. Most tests put a recognisable value in place, act through the client window and
// read the table again through another connection, often after the window has closed. Where two
// clerks meet, the second connection writes while the window is open, because the order of
// reading, the other clerk's write and saving is what is being tested. The last tests measure
// grids, so the page must be shown and its events run before any width is read.
class ClienteSalvaguardas : public ClienteBase {
protected:
    // Looks for the exact text anywhere in the log, so other messages before or after it do no
    // harm. The log has to be cleared before the action, or a message of an earlier step would
    // count.
    static bool houve(const std::string& texto) {
        for (const auto& m : ui::Messages::log())
            if (m.text == texto) return true;
        return false;
    }
};

}  // namespace

TEST_F(ClienteSalvaguardas, ARefusedCheckShowsItsPageWithTheFocusOnItsFieldAndStoresNothing) {
    conn->exec("INSERT INTO MERIX_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, ATIVA, CODIGO_EMPRESA) "
               "VALUES (98001, '9.9.98', 'CONTA DESATIVADA', 0, 1)");
    // `prepara` makes the open row one the save must refuse. The page and the field are given as
    // functions because the widgets exist only once a window is open, and each case opens a new
    // one.
    struct Caso {
        const char* nome;
        std::function<void(C&)> prepara;
        const char* mensagem;
        std::function<QWidget*(C&)> aba, foco;
    };
    auto conta = [](C& c) -> QWidget* { return c.TbsContabilidade; };
    auto contaFoco = [](C& c) -> QWidget* { return c.DBEdit2; };
    const Caso casos[] = {
        {"unknown account", [](C& c) { f(c, "CONTA").AsString("7.7.77"); }, "Conta Contábil não cadastrada!",
         conta, contaFoco},
        {"inactive account", [](C& c) { f(c, "CONTA").AsString("9.9.98"); },
         "Conta Contábil informada está desativada!", conta, contaFoco},
        {"receiving hour required",
         [this](C& c) {
             // The window is already open and has read its parameters, so changing the table is
             // not enough: the query is closed and opened again to bring the new setting in.
             conn->exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 1");
             c.Q_ParametrosVenda.Close();
             c.Q_ParametrosVenda.Open();
             f(c, "HORARIO_RECEBIMENTO").Clear();
         },
         "Atenção! Informe o campo Horário Recebimento na aba Preferências.",
         [](C& c) -> QWidget* { return c.tsPreferencias; },
         [](C& c) -> QWidget* { return c.cxDBCB_HorarioRecebimento; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The last case turns this setting on in the database. Clearing it at the start of each
        // round keeps a case from being refused for another case's reason, whatever their order.
        conn->exec("UPDATE MERIX_VEN.PARAMETROS SET OBRIGA_INF_HORARIO_RECEBIMENTO = 0");
        const std::string antes = naOutra("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(comCliente(1005, [&](C& c) {
            f(c, "CODIGO_SITUACAO").AsInteger(1);
            // A harmless change that travels with the refused one. If the save wrote part of the
            // row before its check, this contact would be found in the table afterwards.
            f(c, "CONTATO").AsString("CONTATO RECUSADO");
            k.prepara(c);
            // Starts from a page that none of the cases expects, so ending on the expected page
            // shows that the refusal moved there.
            c.PageControl1->setCurrentWidget(c.tsDadosPessoais);
            ui::Messages::clearLog();
            bool gravou = false;
            ui::dispatch([&] { gravou = c.GravaCliente(); });
            EXPECT_FALSE(gravou);
            EXPECT_TRUE(houve(k.mensagem));
            EXPECT_EQ(c.PageControl1->currentWidget(), k.aba(c));
            // Asks the window for its own focused child rather than the application, so the result
            // does not depend on the window being the active one on the desktop.
            EXPECT_EQ(c.focusWidget(), k.foco(c))
                << (c.focusWidget() ? c.focusWidget()->objectName().toStdString() : "none");
        }));
        // Read once the window is gone, so that a write made on closing would be noticed as well.
        EXPECT_EQ(naOutra("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), antes);
    }
}

TEST_F(ClienteSalvaguardas, AnUnknownChargingPostalCodeIsRefusedBeforeTheClientIsWritten) {
    const std::string antes = naOutra("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601");
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        f(c, "CODIGO_SITUACAO").AsInteger(1);
        f(c, "CONTATO").AsString("CONTATO SEM CEP");
        // A postal code with no match. The clerk's new contact is set beside it to show what
        // becomes of the rest of the row.
        f(c, "CEP_COBRANCA").AsString("00001-999");
        ui::Messages::clearLog();
        bool gravou = false;
        ui::dispatch([&] { gravou = c.GravaCliente(); });
        EXPECT_FALSE(gravou);
        EXPECT_TRUE(houve("CEP não encontrado!"));
        EXPECT_TRUE(c.Editando());  // the clerk's change is still there to mend
        EXPECT_EQ(f(c, "CONTATO").AsString(), "CONTATO SEM CEP");
    }));
    // The check has to come before the first write: a code refused halfway would leave the new
    // contact stored without its address.
    EXPECT_EQ(naOutra("SELECT NVL(CONTATO, '-') FROM MERIX_FIN.CLIENTE WHERE CODIGO_CLIENTE = 601"), antes);
}

TEST_F(ClienteSalvaguardas, AStoredClientChoosesASituationOnlyWhileItHasNone) {
    struct Caso {
        const char* situacao;  // SEQUENCIAL_SITUACAO_CLIENTE stored
        bool escolhe;
    };
    // A client without a situation is a row stored before the schema had its constraint: this
    // file's copy of the constraint's check on update is dropped to write one.
    ASSERT_EQ(sqlite3_exec(conn->handle(), "DROP TRIGGER \"ORA_CK.MERIX_FIN.FIN0010_0051.UPDATE\"", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // NULL is tried first, then a real situation, so one run shows the field open and the next
    // shows it closed again.
    for (const Caso& k : {Caso{"NULL", true}, Caso{"1", false}}) {
        SCOPED_TRACE(k.situacao);
        // The value is joined to the statement as bare SQL, which lets the same line write NULL or
        // a number.
        conn->exec(std::string("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = ") + k.situacao +
                   " WHERE CODIGO_CLIENTE = 601");
        ASSERT_TRUE(comCliente(1005, [&](C& c) {
            // A field can be closed in two ways, disabled or locked against typing, so both are
            // looked at. The search button must agree, or it would be a way around the closed
            // field.
            EXPECT_EQ(c.DBESITUACAO->isEnabled() && !ui::isLocked(c.DBESITUACAO), k.escolhe);
            EXPECT_EQ(c.sbPesquisaSituacao->isEnabled(), k.escolhe);
        }));
    }
}

TEST_F(ClienteSalvaguardas, TheRouteReadsTheSameOnOpeningAndAfterItsLookUp) {
    // The route takes whichever city comes first, so nothing here depends on a particular one
    // being in the data. The 45 is the distance that must appear in the text.
    conn->exec("INSERT INTO MERIX_FIN.CIDADE_REGIAO (ID_CIDADE_REGIAO, DESCRICAO, ID_CIDADE, KM_ROTA) "
               "SELECT 71, 'ROTA LITORAL', ID_CIDADE, 45 FROM MERIX_FIN.CIDADE WHERE ROWNUM = 1");
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET ID_CIDADE_REGIAO = 71 WHERE CODIGO_CLIENTE = 601");
    // The expected text is put together by the database from the same city: description, state and
    // distance, separated by dashes.
    const std::string esperado =
        naOutra("SELECT C.DESCRICAO || ' - ' || C.UF || ' - Km Rota 45' FROM MERIX_FIN.CIDADE C, "
                "MERIX_FIN.CIDADE_REGIAO R WHERE R.ID_CIDADE = C.ID_CIDADE AND R.ID_CIDADE_REGIAO = 71");
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        EXPECT_EQ(c.DBTextRota->text().toStdString(), esperado);
        // Leaving the field runs the look-up again and rewrites the description. The two texts
        // have separate sources, the opening query and this look-up, and must stay equal when
        // either is changed.
        c.edtRotaExit();
        EXPECT_EQ(f(c, "DESCRICAO_CIDADE_REGIAO").AsString(), esperado);
    }));
}

TEST_F(ClienteSalvaguardas, ADeliveryPlaceAnOrderUsesIsKeptAndTheOrderNamed) {
    conn->exec("INSERT INTO MERIX_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, NOME, CODIGO_CLIENTE, CODIGO_LOCAL) "
               "VALUES (9701, 'DEPOSITO USADO', 601, '9701')");
    conn->exec("INSERT INTO MERIX_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, NOME, CODIGO_CLIENTE, CODIGO_LOCAL) "
               "VALUES (9702, 'DEPOSITO LIVRE', 601, '9702')");
    // The order takes the place from another workstation while the client window is open.
    const std::string sequencial = naOutra("SELECT MIN(SEQUENCIAL_PEDIDO) FROM MERIX_VEN.PEDIDO");
    // MIN over an empty table still returns one row, holding a null, which the helper gives as
    // "<null>". Stopping here keeps that text out of the statements built below.
    ASSERT_NE(sequencial, "<null>");
    const std::string pedido =
        naOutra("SELECT NUMERO_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + sequencial);
    struct Caso {
        int local;
        bool fica;
    };
    // The order uses 9701 in both rounds. The second round therefore shows that a place no order
    // uses can still be deleted while another place of the client is in use.
    for (const Caso& k : {Caso{9701, true}, Caso{9702, false}}) {
        SCOPED_TRACE(k.local);
        ASSERT_TRUE(comCliente(1005, [&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Endereços"));
            // Done after the page is open, so what the window has read knows nothing of the order.
            // The deletion has to look at the orders at that moment and not trust its own list.
            walk::outraEstacao(path())->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 9701 "
                                             "WHERE SEQUENCIAL_PEDIDO = " + sequencial);
            // The delete button acts on the current row, so the list is placed on the round's
            // address first.
            ASSERT_TRUE(c.qryLocalEntrega.Locate("SEQUENCIAL_LOCAL_ENTREGA", db::Value(k.local)));
            ui::Messages::clearLog();
            ui::Messages::answer(ui::IDYES);
            ui::dispatch([&] { c.SpeedButton5->Click(); });
            EXPECT_EQ(houve("Este local de entrega não pode ser excluído: o pedido " + pedido + " o utiliza."), k.fica);
            // `Locate` tells whether the place is still listed. The kept one must stay on the
            // screen too, not just in the table.
            EXPECT_EQ(c.qryLocalEntrega.Locate("SEQUENCIAL_LOCAL_ENTREGA", db::Value(k.local)), k.fica);
        }));
        EXPECT_EQ(naOutra("SELECT COUNT(*) FROM MERIX_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = " +
                          std::to_string(k.local)),
                  k.fica ? "1" : "0");
    }
}

TEST_F(ClienteSalvaguardas, ThePlaceWindowLeavesStreetAndDistrictToAnyServiceSetting) {
    struct Caso {
        int servico;
        bool digita;
    };
    // With the setting at 0 the clerk types street and district. With 2 both fields are closed, so
    // the window must test for more than one particular non-zero value.
    for (const Caso& k : {Caso{0, true}, Caso{2, false}}) {
        SCOPED_TRACE(k.servico);
        // Written before the window opens, so that it is in place when the settings are read.
        conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_WEBSERVICE_CEP = " + std::to_string(k.servico));
        ASSERT_TRUE(comCliente(1005, [&](C& c) {
            ASSERT_TRUE(walk::abreAba(c.PageControl1, "Endereços"));
            naJanela<TF_Entidade2_Cliente_Local_Entrega>([&] { c.SpeedButton2->Click(); },
                                                         [&](TF_Entidade2_Cliente_Local_Entrega& j) {
                                                             EXPECT_EQ(j.dbeEndereco->isEnabled(), k.digita);
                                                             EXPECT_EQ(j.dbeBairro->isEnabled(), k.digita);
                                                         });
        })) << [] { std::string t; for (const auto& m : ui::Messages::log()) t += m.text + "|"; return t; }();
    }
}

TEST_F(ClienteSalvaguardas, ALinkSaveRefusedForAnotherClerksChangeLeavesTheStoredVisitDays) {
    conn->exec("UPDATE MERIX_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 601");
    // The five values differ from one another and from null, so the check at the end can tell
    // which of them was touched.
    conn->exec("INSERT INTO MERIX_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,"
               " CODIGO_REPRESENTANTE, PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA, ROTA_VISITA)"
               " VALUES (9110, 601, 7, 'B', 2, 5, 15, 'R1')");
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        c.PageControl1->setCurrentWidget(c.TbsCliente_Repres);  // the clerk's click on the tab
        QApplication::processEvents();
        ASSERT_TRUE(c.Q_ClienteRepresentante.Locate("ID_CLIENTE_REPRESENTANTE", db::Value(9110)));
        TF_Entidade2_Cliente_Agente janela(&c);
        bool recusou = false;
        modal::Watch w([&](QWidget* j) {
            auto* a = qobject_cast<TF_Entidade2_Cliente_Agente*>(j);
            // The watcher may be called for another window as well, and only the link's window is
            // handled here.
            if (!a) return;
            // With this kind the two weekdays no longer apply. It is the change that would clear
            // days 2 and 5 in the table if it were written apart from the refused save.
            a->VuzuzeDBRadioGroup1->setItemIndex(3);  // "Mensal": only the day of the month stays
            QApplication::processEvents();
            // Written after the link's window has read its row and before it saves, so the save
            // finds a row that differs from the one it read.
            walk::outraEstacao(path())->exec(
                "UPDATE MERIX_FIN.CLIENTE_REPRESENTANTE SET ROTA_VISITA = 'R2' WHERE ID_CLIENTE_REPRESENTANTE = 9110");
            // The save may report the conflict in an error window, which would hold the dispatch
            // below. This second watcher notes it and closes it so that the test can go on.
            modal::Watch erro([&](QWidget* e) {  // the refusal the clerk reads
                if (auto* te = qobject_cast<TF_Erro*>(e)) {
                    recusou = true;
                    te->setModalResult(ui::mrOk);
                }
            });
            ui::dispatch([&] { a->B_GravaClick(); });
            ui::Messages::answer(ui::IDNO);  // leaves without saving again
            // After a refusal the window stays open, and `AlteraRegistro` does not return until it
            // is closed, so the test closes it by cancelling.
            if (a->isVisible()) a->setModalResult(ui::mrCancel);
        });
        janela.AlteraRegistro(c.Q_ClienteRepresentante);
        // Drops the change still pending in the list, so that closing the client window has
        // nothing left to store or to ask about.
        c.Q_ClienteRepresentante.CancelUpdates();
        // The refusal may arrive as an error window or as a logged message. Either will do, but
        // one of them must have been seen.
        EXPECT_TRUE(recusou || houve("O registro foi alterado por outro usuário. Abra-o novamente para ver a versão atual."));
    }));
    auto outra = walk::outraEstacao(path());
    auto r = outra->execute("SELECT PERIODICIDADE_VISITA, DIA_VISITA, DIA_VISITA2, DIA_MES_VISITA, ROTA_VISITA"
                            " FROM MERIX_FIN.CLIENTE_REPRESENTANTE WHERE ID_CLIENTE_REPRESENTANTE = 9110");
    ASSERT_TRUE(r->next());
    EXPECT_EQ(r->value(0).asString(), "B");
    // A null becomes -1, which no visit day can be, so a cleared day fails with a clear difference
    // instead of being read as a number.
    EXPECT_EQ(r->value(1).isNull() ? -1 : r->value(1).asInt(), 2);
    EXPECT_EQ(r->value(2).isNull() ? -1 : r->value(2).asInt(), 5);
    EXPECT_EQ(r->value(3).isNull() ? -1 : r->value(3).asInt(), 15);
    // The other clerk's route is still there, so the refused save did not overwrite it either.
    EXPECT_EQ(r->value(4).asString(), "R2");
}

TEST_F(ClienteSalvaguardas, TheSimulatorConvertsAtTheBaseDaysPriceInDecimalsAndRefusesADayThatDoesNotExist) {
    // A product at 0,25 since January and 0,20 from 10:00 of 15/03/2025.
    conn->exec("INSERT INTO MERIX_AGR.CULTURA (ID_CULTURA, CODIGO_CULTURA, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
               " MEDIA_PRODUTIVIDADE_HA, FATOR_CONVERSAO_KG) VALUES (77, 77, 'MILHO TESTE', 'SC', 0, 60)");
    conn->exec("INSERT INTO MERIX_AGR.CULTURA_PRECO (ID_CULTURA, DATA, PRECO) VALUES (77, DATE '2025-01-01', 0.25)");
    // The new price starts in the middle of the day, while the base date given below has no hour.
    // 15/03 must already use 0,20, so the price has to be sought up to the end of that day and not
    // at midnight.
    conn->exec("INSERT INTO MERIX_AGR.CULTURA_PRECO (ID_CULTURA, DATA, PRECO) VALUES (77,"
               " TO_DATE('15/03/2025 10:00', 'DD/MM/YYYY HH24:MI'), 0.20)");
    struct Caso {
        const char* data;
        double quantidade;
        bool recusada;
    };
    // The result is a whole quantity: 500,5 goes up to 501 and 400,4 goes down to 400. In binary
    // floating point the first division can land just under the half and give 500, which is why
    // the calculation must be made in decimals.
    const Caso casos[] = {
        {"15/03/2025", 501, false},  // 100,10 / 0,20 = 500,5 exactly
        {"14/03/2025", 400, false},  // 100,10 / 0,25 = 400,4
        {"31/02/2025", 0, true},
        {"  /  /    ", 0, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.data);
        TF_Simulador_Credito s(nullptr);
        s.edValor->setValue(100.10);
        s.edCultura->setValue(77);
        // An old result is left in the field on purpose. A refused date must replace it with 0, or
        // the clerk could take 123 for the answer to the new question.
        s.edQuantidade->setValue(123);
        // The day is set as text, since a date type could not hold 31/02. The blank mask has its
        // separators but no digits and must be refused in the same way.
        s.edDataBase->setText(QString::fromLatin1(k.data));
        ui::Messages::clearLog();
        s.CalculaQuantidade();
        EXPECT_DOUBLE_EQ(s.edQuantidade->Value(), k.quantidade);
        EXPECT_EQ(houve("Data Base inválida! Informe uma data existente no formato dd/mm/aaaa."), k.recusada);
    }
}

TEST_F(ClienteSalvaguardas, TheCreditListsShowTheirStampsWhole) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET APROVACAO_LIMITE_CREDITO = 1");
    // Both stamps carry hours, minutes and seconds, which makes the text as long as these columns
    // have to show.
    conn->exec("UPDATE MERIX_FIN.LIMITE_SOLICITACAO SET DATA = TO_DATE('28/12/2025 18:45:59', 'DD/MM/YYYY HH24:MI:SS'),"
               " DATA_SITUACAO = TO_DATE('29/12/2025 08:05:07', 'DD/MM/YYYY HH24:MI:SS') WHERE CODIGO_CLIENTE = 601");
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        c.PageControl1->setCurrentWidget(c.TbSCredito);  // the clerk's click on the tab
        QApplication::processEvents();
        // Without a row there is no text to measure, and the width checks below would say nothing.
        ASSERT_FALSE(c.Q_Limite.IsEmpty());
        const QFontMetrics fm(c.DBGrid4->font());
        int vistas = 0;
        for (int i = 0; i < c.DBGrid4->columnCount(); ++i) {
            const ui::TColumn& coluna = c.DBGrid4->column(i);
            // Picks the columns whose field name begins with DATA, which covers the date of the
            // request and that of the situation without naming them.
            if (coluna.FieldName.rfind("DATA", 0) != 0) continue;
            const db::Field* campo = c.Q_Limite.FindField(coluna.FieldName);
            ASSERT_NE(campo, nullptr);
            // The text is measured in the grid's own font, with 8 pixels added for the space
            // around it in the cell. A column narrower than that would cut the end of the stamp,
            // where the seconds are.
            EXPECT_GE(coluna.Width, fm.horizontalAdvance(QString::fromStdString(campo->DisplayText())) + 8)
                << coluna.FieldName << " " << campo->DisplayText();
            ++vistas;
        }
        // If the columns were renamed the loop would skip them all and pass without a single
        // check. The count prevents that.
        EXPECT_GT(vistas, 0);
    }));
}

TEST_F(ClienteSalvaguardas, TheInformationPageShowsEveryColumnOfBothListsWithoutScrolling) {
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        // The size is set before the tab is opened, so that the page is laid out at this width. In
        // a wider window the columns could fit by luck.
        c.resize(886, 690);  // the window as designed, well within 1366x768
        ASSERT_TRUE(walk::abreAba(c.PageControl1, "Informações"));
        QApplication::processEvents();
        for (ui::DBGrid* g : {c.DBGrid11, c.DBGrid12}) {
            SCOPED_TRACE(g->objectName().toStdString());
            // Qt shows the bar when the columns together are wider than the visible area. Both
            // widths are printed on failure to show how much is missing.
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible())
                << g->width() << " " << g->viewport()->width() << " " << g->horizontalHeader()->length() << " " << c.width();
        }
    }));
}

TEST_F(ClienteSalvaguardas, TheAgentsPageShowsTheAgentsNameWholeAndEveryColumnWithoutScrolling) {
    ASSERT_TRUE(comCliente(1005, [&](C& c) {
        c.resize(886, 690);  // the window as designed
        ASSERT_TRUE(walk::abreAba(c.PageControl1, "Agentes de Vendas"));
        QApplication::processEvents();
        // The grid is found by its name in the window, and a missing one stops the test here.
        ui::DBGrid* g = c.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << g->viewport()->width() << " " << g->horizontalHeader()->length();
        // The name to measure comes from the current row, so the list must not be empty.
        ASSERT_FALSE(c.Q_ClienteRepresentante.IsEmpty());
        const QFontMetrics fm(g->font());
        for (int i = 0; i < int(g->Columns().size()); ++i) {
            const ui::TColumn& coluna = g->column(i);
            if (coluna.FieldName != "FANTASIA") continue;
            const std::string nome = c.Q_ClienteRepresentante.FieldByName("FANTASIA").AsString();
            // This pulls against the scroll bar check above: widening the name column satisfies
            // this one but can push the last column out of view. A new width has to satisfy both.
            EXPECT_GE(coluna.Width, fm.horizontalAdvance(QString::fromStdString(nome)) + 8) << nome;
        }
    }));
}
