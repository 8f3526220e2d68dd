// Closing and reopening an order in the detail window on the demo of company 2: the refusals of
// the close, the planned quantity of a mix order, the reopen refusals in their order, the store
// orders of a distributed order, and the close offered by Save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"

#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/CicloPedidoTest.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

class FechamentoPedidoTest : public CicloPedidoTest {};

// The close's refusals leave the order open; a valid order is closed with its validation flag
// cleared and the button turned to "&Reabrir".
TEST_F(FechamentoPedidoTest, CloseRefusalsAndAValidClose) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        const char* mensagem;  // part of the refusal; nullptr = closes
    };
    const Caso casos[] = {
        {"zero price",
         "UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3",
         "UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3",
         "está com o valor unitário zerado."},
        {"valid", "UPDATE MERIX_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 51001",
         "UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 51001", nullptr},
        {"no items", "DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001", "SELECT 1 FROM DUAL",
         "Atenção! É Necessário informar os itens do pedido."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec(c.preparo);
        abre(51001);
        const std::string r = executa([this] { d->B_FecharPedidoClick(); });
        if (c.mensagem) {
            EXPECT_NE(r.find(c.mensagem), std::string::npos) << r;
            EXPECT_EQ(fechado(51001), 0);
            EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Fechar"));
        } else {
            EXPECT_EQ(r, "");
            EXPECT_EQ(fechado(51001), 1);
            EXPECT_EQ(scalar("SELECT REVALIDAR_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 0);
            EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Reabrir"));
            EXPECT_FALSE(d->btnLiberarPrecoVenda->isEnabled());
        }
        if (m().State() != db::dsBrowse) m().Cancel();
        owner->exec(c.desfaz);
    }
}

// A mix order closes only when its items reach the planned quantity, which then becomes the
// items' total rounded to a whole number (ties to even).
TEST_F(FechamentoPedidoTest, MixOrderPlannedQuantity) {
    struct Caso {
        double total;
        bool fecha;
        double prevista;
    };
    const Caso casos[] = {{99.6, false, 100}, {100, true, 100}, {100.5, true, 100}, {101.5, true, 102}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        // 5 boxes of liver plus the rear beef make the total.
        owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET QUANTIDADE = " + std::to_string(c.total - 5) +
                    " WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 1");
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0, QUANTIDADE_PREVISTA = 100 WHERE SEQUENCIAL_PEDIDO = 51001");
        abre(51001);
        lista->vExibirQtdeNegociadaMixProduto = true;
        const std::string r = executa([this] { d->B_FecharPedidoClick(); });
        if (!c.fecha) {
            EXPECT_EQ(r,
                      "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade Prevista "
                      "para realizar o Fechamento do Pedido!");
            EXPECT_EQ(fechado(51001), 0);
        } else {
            EXPECT_EQ(r, "");
            EXPECT_EQ(fechado(51001), 1);
        }
        EXPECT_DOUBLE_EQ(scalar("SELECT QUANTIDADE_PREVISTA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asFloat(),
                         c.prevista);
        if (m().State() != db::dsBrowse) m().Cancel();
    }
}

// The reopen refuses in its order: the user's right, a card already sent to the operator, an
// order made by a transfer, a sealed loading list; then the order is open again and will be
// validated again.
TEST_F(FechamentoPedidoTest, ReopenRefusalsInOrder) {
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE USERNAME = 'ANA'");
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET TIPO = 'CT' WHERE ID_ESPECIE_COBRANCA = 1");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 51003");
    owner->exec("INSERT INTO MERIX_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (61901, 51003)");
    owner->exec("INSERT INTO MERIX_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, PLACA_VEICULO, NUMERO_LACRE) VALUES (61901, 'ABC1234', 'L-1')");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 61901 WHERE SEQUENCIAL_PEDIDO = 51003");
    struct Passo {
        const char* mensagem;
        const char* remove;  // what takes this refusal away before the next step
    };
    const Passo passos[] = {
        {"Atenção! Usuário sem permissão para Reabrir pedido. Verifique!",
         "UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ANA'"},
        {"Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de Cartão de "
         "Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
         "UPDATE MERIX_VEN.PEDIDO SET CARTAO_SITUACAO = NULL WHERE SEQUENCIAL_PEDIDO = 51003"},
        {"Operação não permitida! O Pedido 51003 é proveniente de uma transferência e não pode ser alterado nesta tela.",
         "DELETE FROM MERIX_PCP.ORDEM_TRANSFERENCIA WHERE ID_ORDEM_TRANSFERENCIA = 61901"},
        {"Operação não permitida! O Pedido 51003 já teve seu romaneio encerrado ao receber o lacre.",
         "UPDATE MERIX_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 61901"},
    };
    abre(51003);
    ASSERT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Reabrir"));
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem);
        EXPECT_EQ(executa([this] { d->ReabrePedido(); }), p.mensagem);
        EXPECT_EQ(fechado(51003), 1);
        owner->exec(p.remove);
    }
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_EQ(fechado(51003), 0);
    EXPECT_EQ(scalar("SELECT REVALIDAR_PEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51003").asInt(), 1);
    EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(m().State(), db::dsEdit);
    // In re-invoicing mode the sealed loading list does not stop the reopen.
    owner->exec("UPDATE MERIX_VEN.ROMANEIO SET NUMERO_LACRE = 'L-1' WHERE SEQUENCIAL_ROMANEIO = 61901");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 51003");
    abre(51003);
    lista->origem = "BO";
    EXPECT_EQ(executa([this] { d->ReabrePedido(); }), "");
    EXPECT_EQ(fechado(51003), 0);
}

// Reopening while the header is not in edit only turns the button back.
TEST_F(FechamentoPedidoTest, ReopenOutsideEditChangesOnlyTheCaption) {
    abre(51003);
    m().Cancel();
    EXPECT_EQ(executa([this] { d->ReabrePedido(); }), "");
    EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Fechar"));
    EXPECT_EQ(fechado(51003), 1);
}

// A distributed order becomes one order per store (the distributed one cancelled); reopening it
// undoes the store orders. One still awaiting approval keeps its distribution for then.
TEST_F(FechamentoPedidoTest, DistributedOrderClosesIntoStoreOrdersAndReopensUndoingThem) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1, CODIGO_CLIENTE = 503 WHERE SEQUENCIAL_PEDIDO = 51001");
    // Stores 5501 and 504 in columns 2 and 4: 40 and 20 kg of beef, all 5 boxes to 504.
    owner->exec("INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO,"
                " CODIGO_CLIENTE_2, QUANTIDADE_2, CODIGO_CLIENTE_4, QUANTIDADE_4)"
                " SELECT 61900 + SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, 5501, DECODE(SEQUENCIAL_PRODUTO, 1, 40, 0), 504,"
                " DECODE(SEQUENCIAL_PRODUTO, 1, 20, 5) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
    abre(51001);
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_EQ(ui::Messages::log().back().text, "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asString(), "C");
    std::string lojas;
    {
        db::Query q("Data_Base");
        q.SQL.setText("SELECT P.CODIGO_CLIENTE, I.QUANTIDADE FROM MERIX_VEN.PEDIDO P, MERIX_VEN.ITEM_PEDIDO I"
                      " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO_ORIGEM = 51001"
                      " ORDER BY P.CODIGO_CLIENTE, I.QUANTIDADE");
        for (q.Open(); !q.Eof(); q.Next()) lojas += q.Fields(0).AsString() + ":" + q.Fields(1).AsString() + ",";
    }
    EXPECT_EQ(lojas, "504:5,504:20,5501:40,");

    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ANA'");
    abre(51001);
    ASSERT_TRUE(d->PedidoDistribuicaoGerado());
    EXPECT_EQ(executa([this] { d->ReabrePedido(); }), "");
    EXPECT_EQ(scalar("SELECT SITUACAO || FECHADO || NVL2(DATA_CANCELAMENTO, 'x', '-') FROM MERIX_VEN.PEDIDO"
                     " WHERE SEQUENCIAL_PEDIDO = 51001").asString(),
              "A0-");
    // Only an order reopened for its own edit is marked to be validated again.
    EXPECT_EQ(scalar("SELECT NVL(REVALIDAR_PEDIDO, 0) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 51001").asInt(), 0);
    // The header saved afterwards keeps the cleared cancellation.
    d->Grava();
    EXPECT_TRUE(scalar("SELECT DATA_CANCELAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").isNull());

    // Awaiting approval: closed, nothing generated, the approval warning.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 51001");
    abre(51001);
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_NE(ui::Messages::log().back().text.find("Para gerar a Distribuição o pedido precisa primeiro ser Aprovado"),
              std::string::npos);
    EXPECT_EQ(fechado(51001), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 51001").asInt(), 0);
}

// Save offers the close to an order on no loading list (No keeps it open, Yes closes it); an
// order on a loading list is closed without the question.
TEST_F(FechamentoPedidoTest, SaveOffersTheCloseOrClosesAnOrderOnALoadingList) {
    struct Caso {
        const char* nome;
        bool romaneio;
        int resposta;  // to "Fechar o pedido?"; 0 = not asked
        int fechado;
    };
    const Caso casos[] = {
        {"declined", false, ui::mrNo, 0},
        {"accepted", false, ui::mrYes, 1},
        {"on a loading list", true, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_ROMANEIO = " +
                    std::string(c.romaneio ? "9501" : "NULL") + " WHERE SEQUENCIAL_PEDIDO = 51001");
        abre(51001);
        if (c.resposta) ui::Messages::answer(c.resposta);
        ui::Messages::clearLog();
        try {
            d->B_GravaClick();
        } catch (const std::exception&) {
        }
        bool perguntou = false;
        for (const auto& msg : ui::Messages::log()) perguntou = perguntou || msg.text == "Fechar o pedido?";
        EXPECT_EQ(perguntou, c.resposta != 0);
        EXPECT_EQ(fechado(51001), c.fechado);
        EXPECT_EQ(ui::Messages::pendingAnswers(), 0u);
        if (m().State() != db::dsBrowse) m().Cancel();
    }
}

// The demo's orders of company 1 issued five days ago: the ready one is closed and reopened, the
// network order becomes its stores' orders, and the card order stays open without a provider.
TEST_F(FechamentoPedidoTest, DemoOrdersCloseAndReopen) {
    lista->ComboPeriodo->setItemIndex(digitacao::pPersonalizado);
    lista->Data->setDate(lista->DataFinal->date().addDays(-10));
    lista->ComboEmpresa->setKeyValue(db::Value(int64_t(1)));
    lista->ComboEmpresaCloseUp();

    abre(61501);
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_EQ(fechado(61501), 1);
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_EQ(fechado(61501), 0);
    EXPECT_EQ(d->B_FecharPedido->text(), QStringLiteral("&Fechar"));
    if (m().State() != db::dsBrowse) m().Cancel();

    abre(61502);
    EXPECT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 61502").asInt(), 2);
    if (m().State() != db::dsBrowse) m().Cancel();

    abre(61503);
    const std::string erro = executa([this] { d->B_FecharPedidoClick(); });
    EXPECT_EQ(erro.rfind("Erro ao comunicar com a Cielo \r", 0), 0u) << erro;
    EXPECT_EQ(fechado(61503), 0);
    EXPECT_TRUE(scalar("SELECT ID_LINK FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 61503").isNull());
}

// A click after the reopen, with the focus in "Categoria": the press moves the focus out of the
// category, whose exit runs before the press reaches the button. Both events are queued at once, as
// a quick click of a real mouse leaves them, so whatever the exit lets run meanwhile sees the
// release too: the first click must still open the item window.
TEST_F(FechamentoPedidoTest, TheFirstClickOnAddAfterReopenOpensTheItemWindow) {
    owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'ANA'");
    abre(51003);
    d->show();
    d->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(executa([this] { d->B_FecharPedidoClick(); }), "");
    ASSERT_TRUE(d->B_Adiciona->isEnabled());
    d->DBEdit3->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d->DBEdit3);
    bool abriu = false;
    modal::Watch passo([&](QWidget*) {
        abriu = F_DigitacaoPedidoDetalheProduto != nullptr;
        db::Query& itens = d->Q_Item_Pedido;
        if (itens.State() != db::dsBrowse) itens.Cancel();
        itens.CancelUpdates();
        if (F_DigitacaoPedidoDetalheProduto) F_DigitacaoPedidoDetalheProduto->Close();
    });
    QWindow* janela = d->window()->windowHandle();
    ASSERT_NE(janela, nullptr);
    const QPointF onde = d->B_Adiciona->mapTo(d->window(), d->B_Adiciona->rect().center());
    const QPointF tela = d->window()->mapToGlobal(onde.toPoint());
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(janela, new QMouseEvent(tipo, onde, onde, tela, Qt::LeftButton,
                                                            tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
    QApplication::processEvents();
    EXPECT_TRUE(abriu);
}
