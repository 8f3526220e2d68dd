// The order detail window's header entry on the demo of company 2 (filter by sales regions,
// categories of agent and client): the client exit and the defaults it brings, the price-table,
// condition and species exits, discounts, freight, delivery place, the change permission, the
// show's modes, and due dates past weekends and holidays.
#include <QApplication>

#include "framework/PaginasSobDemanda.h"
#include "framework/U_MERIX.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

class DetalhePedidoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        CadastroPostal();
        lista->origem = "CA";
    }
    void TearDown() override {
        if (d) d->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
        ListaPedidosTest::TearDown();
    }
    db::Query& m() { return lista->MainTable; }
    // The detail window on the list's row, shown as the list's open shows it (not modal).
    void abre(bool novo, double pedido = 0) {
        if (!novo) {
            ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        }
        d = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = d;
        d->MainTable = &m();
        d->B_Adiciona->OnClick = [this] { ++itensAbertos; };
        if (novo) m().Insert();
        else m().Edit();
        d->FormShow();
    }
    // Runs an exit handler; the text of the last message, empty when it passed.
    std::string sai(const std::function<void()>& exit) {
        ui::Messages::clearLog();
        try {
            exit();
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            return log.empty() ? std::string("(silent)") : log.back().text;
        }
        return {};
    }
    void agente(double entidade) {
        m().FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(entidade);
        ASSERT_EQ(sai([this] { d->DBEdit1Exit(); }), "");
    }
    std::string cliente(double entidade) {
        m().FieldByName("CODIGO_ENTIDADE_CLIENTE").AsFloat(entidade);
        return sai([this] { d->DBEdit4Exit(); });
    }
    TF_DigitacaoPedidoDetalhe* d = nullptr;
    int itensAbertos = 0;
};

// The client exit of a new order: the defaults the client brings, and the item window opened at
// once only when they settle the whole header.
TEST_F(DetalhePedidoTest, ClientExitBringsTheDefaultsAndOpensTheFirstItemWhenAllAreSettled) {
    // Client 502 gets one table of its own, condition 2 is the only one of its situation, and
    // it pays with a species of its own: everything settles.
    owner->exec("INSERT INTO MERIX_FIN.CLIENTE_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_CLIENTE) VALUES (1, 502)");
    struct Caso {
        double entidade;
        const char* categoria;
        const char* tabela;
        bool tabelaLivre;
        const char* condicao;
        const char* especie;
        int itens;
    };
    const Caso casos[] = {
        {1002, "1", "100", false, "2", "2", 1},  // one table, one condition, its own species
        {1503, "1", "100", true, nullptr, "", 0},  // two tables, two conditions, species of the agent
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidade);
        itensAbertos = 0;
        abre(true);
        agente(1107);
        ASSERT_EQ(cliente(c.entidade), "");
        EXPECT_EQ(m().FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsString(), c.categoria);
        EXPECT_EQ(m().FieldByName("NUMERO_TABELA").AsString(), c.tabela);
        EXPECT_EQ(d->DBEdit5->isEnabled(), c.tabelaLivre);
        if (c.condicao) {
            EXPECT_EQ(m().FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString(), c.condicao);
        }
        EXPECT_EQ(d->CondicaoPagamento_OK, c.condicao != nullptr);
        EXPECT_EQ(m().FieldByName("ID_ESPECIE_COBRANCA").AsString(), c.especie);
        EXPECT_FALSE(m().FieldByName("SEQUENCIAL_REGIAO_VENDA").IsNull());
        EXPECT_EQ(itensAbertos, c.itens);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// Refusals of the client exit: the message, and the header kept as far as it was filled.
TEST_F(DetalhePedidoTest, ClientExitRefusals) {
    abre(true);
    agente(1107);
    // Client 506 belongs to agent 8 only.
    EXPECT_EQ(cliente(1506),
              "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!");
    EXPECT_TRUE(m().FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull());
    // A client whose postal code has no town.
    owner->exec("UPDATE MERIX_FIN.CLIENTE SET CEP = '01999-000' WHERE CODIGO_CLIENTE = 501");
    owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01999-000', NULL)");
    EXPECT_EQ(cliente(1001), "Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!\nCEP: 01999-000");
    EXPECT_EQ(m().FieldByName("CODIGO_CLIENTE").AsFloat(), 501);
    // An inactive client entity.
    owner->exec("UPDATE MERIX_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1503");
    EXPECT_EQ(cliente(1503), "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // Leaving an empty client edit clears the client and keeps the rest.
    m().FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
    EXPECT_EQ(sai([this] { d->DBEdit4Exit(); }), "");
    EXPECT_TRUE(m().FieldByName("CODIGO_CLIENTE").IsNull());
    EXPECT_EQ(m().FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").AsFloat(), 1107);
}

// Price table, condition and species exits on an order in edit (51001: client 501, agent 7).
TEST_F(DetalhePedidoTest, TableConditionAndSpeciesExits) {
    abre(false, 51001);
    struct Caso {
        const char* campo;
        const char* valor;
        std::function<void()> sai;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"NUMERO_TABELA", "200", [this] { d->DBEdit5Exit(); }, "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"},
        // The agent's table, refused while the client has a table of its own.
        {"NUMERO_TABELA", "300", [this] { d->DBEdit5Exit(); }, "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"},
        {"NUMERO_TABELA", "100", [this] { d->DBEdit5Exit(); }, ""},
        {"CODIGO_CONDICAO_PAGAMENTO", "99", [this] { d->DBEdit6Exit(); },
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"CODIGO_CONDICAO_PAGAMENTO", "2", [this] { d->DBEdit6Exit(); }, ""},
        {"ID_ESPECIE_COBRANCA", "3", [this] { d->DBEdit11Exit(); }, ""},
        {"ID_ESPECIE_COBRANCA", "77", [this] { d->DBEdit11Exit(); },
         "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
        m().FieldByName(c.campo).AsString(c.valor);
        EXPECT_EQ(sai(c.sai), c.mensagem);
    }
    EXPECT_EQ(m().FieldByName("DESCRICAO_TABELA_PRECO").AsString(), "TABELA VAREJO");
    EXPECT_EQ(m().FieldByName("TIPO_PRECO").AsString(), "CA");
    EXPECT_EQ(m().FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").AsString(), "A VISTA");
    EXPECT_EQ(m().FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(), 2);
    // The card species asks for a payment link and shows its state.
    m().FieldByName("ID_ESPECIE_COBRANCA").AsString("3");
    m().FieldByName("DESCRICAO_CARTAO_SITUACAO").Clear();
    ASSERT_EQ(sai([this] { d->DBEdit11Exit(); }), "");
    EXPECT_EQ(m().FieldByName("TIPO_ESPECIE_COBRANCA").AsString(), "CT");
    EXPECT_EQ(m().FieldByName("DESCRICAO_CARTAO_SITUACAO").AsString(), "Aguardando geração do link.");
    EXPECT_TRUE(d->pnlSituacaoPagamento->isVisibleTo(d));
    // A table whose latest history row blocks it is refused before its membership is looked at.
    // (its older free row stays; the newer blocked one counts).
    owner->exec("INSERT INTO MERIX_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA,"
                " SITUACAO) VALUES (2, 1, TRUNC(SYSDATE) - 1, 'B')");
    m().FieldByName("NUMERO_TABELA").AsString("200");
    EXPECT_EQ(sai([this] { d->DBEdit5Exit(); }), "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
    m().FieldByName("NUMERO_TABELA").AsString("100");
    EXPECT_EQ(sai([this] { d->DBEdit5Exit(); }), "Não é possível realizar esta operação com uma Tabela Bloqueada!");
}

// The minimum order value of the agent's species: refused on save, not for a client with species
// of its own, and not once an item was shipped with nothing.
TEST_F(DetalhePedidoTest, MinimumOrderValueOfTheAgentsSpecies) {
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 3000 WHERE CODIGO_REPRESENTANTE = 7"
                " AND ID_ESPECIE_COBRANCA = 1");
    abre(false, 51001);  // 2,400.00
    d->GravandoPedido = true;
    const std::string recusa = sai([this] { d->ValidaValorMinimoPedido(); });
    EXPECT_EQ(recusa.rfind("O Valor do pedido está abaixo do valor mínimo ( ", 0), 0u) << recusa;
    EXPECT_NE(recusa.find(" ) para a Espécie Pagamento ( 1 )!"), std::string::npos) << recusa;
    EXPECT_FALSE(d->GravandoPedido);
    EXPECT_FALSE(d->permiteFechar);
    d->especie_pagamento_cliente = 1;
    d->GravandoPedido = true;
    EXPECT_EQ(sai([this] { d->ValidaValorMinimoPedido(); }), "");
    d->especie_pagamento_cliente = 0;
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 51001"
                " AND SEQUENCIAL_PRODUTO = 3");
    d->GravandoPedido = true;
    EXPECT_EQ(sai([this] { d->ValidaValorMinimoPedido(); }), "");
    EXPECT_TRUE(d->permiteFechar);
}

// Leaving below the minimum value and answering "Cancelar" deletes the order's items, and with
// them their export and store-distribution rows; "OK" keeps everything and the clerk goes on.
TEST_F(DetalhePedidoTest, LeavingBelowTheMinimumDeletesTheItemsWithTheirRows) {
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 3000 WHERE CODIGO_REPRESENTANTE = 7"
                " AND ID_ESPECIE_COBRANCA = 1");
    owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO)"
                " SELECT 61950 + ROWNUM, SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
    owner->exec("INSERT INTO MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)"
                " SELECT 61960 + ROWNUM, SEQUENCIAL_ITEM_PEDIDO FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
    auto linhas = [this] {
        return scalar("SELECT (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001) || '/' ||"
                      " (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO > 61950) || '/' ||"
                      " (SELECT COUNT(*) FROM MERIX_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE ID_PEDIDO_DISTRIBUICAO_REDE > 61960)"
                      " FROM DUAL")
            .asString();
    };
    const std::string antes = linhas();
    ASSERT_NE(antes.rfind("0/", 0), 0u) << antes;
    abre(false, 51001);  // 2,400.00
    d->GravandoPedido = true;
    d->sair = true;
    ui::Messages::answer(ui::mrOk);
    EXPECT_NE(sai([this] { d->ValidaValorMinimoPedido(); }), "");
    EXPECT_EQ(linhas(), antes);
    d->GravandoPedido = true;
    d->sair = true;
    ui::Messages::answer(ui::mrCancel);
    sai([this] { d->ValidaValorMinimoPedido(); });
    EXPECT_EQ(linhas(), "0/0/0");
    EXPECT_TRUE(d->permiteFechar);
}

// The discounts tab: the agent's switches, the discount conditions and SUFRAMA decide what is
// offered, typed or fixed.
TEST_F(DetalhePedidoTest, DiscountsFollowTheAgentTheConditionsAndSuframa) {
    struct Caso {
        const char* nome;
        const char* agente;     // promotional, granted, special switches of agent 7
        const char* condicao;   // a discount condition row of agent 7, or none
        const char* clienteSql; // an update of client 501
        bool aba;
        double promocional, financeiro;
        bool promocionalLivre, financeiroLivre;
    };
    const Caso casos[] = {
        {"nothing offered", "0, 0, 0", nullptr, nullptr, false, 7, 3, true, true},
        {"agent may grant both", "1, 1, 0", nullptr, nullptr, true, 7, 3, true, true},
        {"package values fix both", "1, 1, 0", "DESCONTO_PROMOCIONAL, DESCONTO_FINANCEIRO) VALUES (1, 7, 2.5, 1.5)", nullptr,
         true, 2.5, 1.5, false, false},
        {"agent may grant none", "0, 0, 0", "DESCONTO_PROMOCIONAL, DESCONTO_FINANCEIRO) VALUES (1, 7, 0, 0.5)", nullptr, true, 0,
         0.5, true, false},
        {"SUFRAMA still valid", "0, 0, 0", nullptr,
         "SUFRAMA = '123456789', DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) + 30", true, 4, 0, false, true},
    };
    owner->exec("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET DESCONTO_SUFRAMA = 4 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string sw = c.agente;
        owner->exec("UPDATE MERIX_FIN.REPRESENTANTE SET (DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL) ="
                    " (SELECT " + sw + " FROM DUAL) WHERE CODIGO_REPRESENTANTE = 7");
        owner->exec("DELETE FROM MERIX_VEN.CONDICAO_DESCONTO");
        if (c.condicao)
            owner->exec(std::string("INSERT INTO MERIX_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_REPRESENTANTE, ") +
                        c.condicao);
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET SUFRAMA = NULL, DATA_VALIDADE_SUFRAMA = NULL WHERE CODIGO_CLIENTE = 501");
        if (c.clienteSql) owner->exec(std::string("UPDATE MERIX_FIN.CLIENTE SET ") + c.clienteSql + " WHERE CODIGO_CLIENTE = 501");
        abre(false, 51001);
        fw::ConstroiPaginas(d);
        m().FieldByName("DESCONTO_PROMOCIONAL").AsFloat(7);
        m().FieldByName("DESCONTO_DUPLICATA").AsFloat(3);
        // An earlier run fixed both edits; this one decides them again.
        d->DBEdit2->setEnabled(false);
        d->DBEdit8->setEnabled(false);
        d->Visualiza_Descontos();
        EXPECT_EQ(d->TabSheet1->TabVisible(), c.aba);
        if (c.aba) {
            EXPECT_DOUBLE_EQ(m().FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), c.promocional);
            EXPECT_DOUBLE_EQ(m().FieldByName("DESCONTO_DUPLICATA").AsFloat(), c.financeiro);
            if (d->DBEdit2->isVisibleTo(d)) {
                EXPECT_EQ(d->DBEdit2->isEnabled(), c.promocionalLivre);
            }
            if (d->DBEdit8->isVisibleTo(d)) {
                EXPECT_EQ(d->DBEdit8->isEnabled(), c.financeiroLivre);
            }
        } else {
            EXPECT_DOUBLE_EQ(m().FieldByName("DESCONTO_PROMOCIONAL").AsFloat(), 7);
        }
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// Freight: a modality other than 0 and 3 charges nothing to the client; the electronic invoice's
// layout version decides whether modalities 3 and 4 are offered.
TEST_F(DetalhePedidoTest, FreightModalityAndCharge) {
    abre(false, 51001);
    fw::ConstroiPaginas(d);
    m().FieldByName("COBRAR_FRETE_VENDA").AsInteger(1);
    m().FieldByName("VALOR_FRETE").AsFloat(120);
    d->dblkModalidadeFrete->setKeyValue(db::Value(int64_t(3)));
    d->dblkModalidadeFreteCloseUp();
    EXPECT_TRUE(d->chkCobrarFrete->isEnabled());
    EXPECT_FALSE(d->edtValorFrete->isReadOnly());
    d->dblkModalidadeFrete->setKeyValue(db::Value(int64_t(1)));
    d->dblkModalidadeFreteCloseUp();
    EXPECT_FALSE(d->chkCobrarFrete->isEnabled());
    EXPECT_EQ(m().FieldByName("COBRAR_FRETE_VENDA").AsInteger(), 0);
    EXPECT_EQ(m().FieldByName("VALOR_FRETE").AsFloat(), 0);
    EXPECT_TRUE(d->edtValorFrete->isReadOnly());
    auto modalidades = [&] {
        std::string s;
        for (d->Q_ModalidadePadrao.First(); !d->Q_ModalidadePadrao.Eof(); d->Q_ModalidadePadrao.Next())
            s += d->Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsString();
        return s;
    };
    d->ModalidadeFretePadrao();
    EXPECT_EQ(modalidades(), "012349");  // the company's default 0 first
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET VERSAO_XML_NFE = '3.10' WHERE CODIGO_EMPRESA = 2");
    owner->exec("UPDATE MERIX_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = 2, COBRAR_FRETE_VENDA = 1 WHERE CODIGO_CLIENTE = 501");
    d->ModalidadeFretePadrao();
    EXPECT_EQ(modalidades(), "2019");  // the client's own first, no 3 and 4
}

// Delivery place: exactly one of the two boxes is ticked; the main address clears the place.
TEST_F(DetalhePedidoTest, DeliveryPlaceOrMainAddress) {
    abre(false, 51002);  // client 503, which has a delivery place
    fw::ConstroiPaginas(d);
    EXPECT_TRUE(d->check_enderecoprincipal->isChecked());
    d->check_outro->setEnabled(true);
    d->check_outro->setChecked(true);
    EXPECT_FALSE(d->check_enderecoprincipal->isChecked());
    m().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").AsFloat(9001);
    d->DBLookupComboBox2CloseUp();
    EXPECT_EQ(d->lb_cidade_local_entrega->text(), "Cidade: SUMARE");
    EXPECT_EQ(d->txtCidadeCliente->text(), "Cidade: OSASCO");
    d->check_outro->setChecked(false);
    EXPECT_TRUE(d->check_enderecoprincipal->isChecked());
    EXPECT_TRUE(m().FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull());
    EXPECT_EQ(d->lb_cidade_local_entrega->text(), "");
}

// Whether the header may be saved before an item change.
TEST_F(DetalhePedidoTest, ChangePermissionBeforeAnItemAction) {
    struct Caso {
        double pedido;
        const char* origem;
        const char* lacre;  // a seal number on the order's loading list
        bool pode;
    };
    const Caso casos[] = {
        {51001, "CA", nullptr, true},   // open
        {51001, "BO", nullptr, true},   // re-invoicing
        {51001, "CO", nullptr, false},  // consultation
        {51001, "CA", "L-77", false},   // sealed
        {51003, "CA", nullptr, false},  // closed
        {51006, "CA", nullptr, false},  // cancelled, no distribution orders
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int64_t(c.pedido)) + " " + c.origem);
        lista->origem = c.origem;
        abre(false, c.pedido);
        if (c.lacre) m().FieldByName("NUMERO_LACRE").AsString(c.lacre);
        EXPECT_EQ(d->alterarPedido(), c.pode);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The show of a new and of an existing order, and of an order made by a transfer order.
TEST_F(DetalhePedidoTest, ShowModes) {
    abre(true);
    EXPECT_FALSE(d->TabSheet1->TabVisible());
    EXPECT_FALSE(d->tabRemessaContaOrdem->TabVisible());
    EXPECT_TRUE(d->TabFretes->TabVisible());
    EXPECT_TRUE(d->DBEdit4->isEnabled());
    EXPECT_TRUE(d->DBEdit1->isEnabled());
    EXPECT_EQ(d->B_FecharPedido->text(), "&Fechar");
    m().Cancel();
    d->Free();
    d = nullptr;

    abre(false, 51003);
    EXPECT_FALSE(d->DBEdit4->isEnabled());
    EXPECT_FALSE(d->B_Cliente->isEnabled());
    EXPECT_EQ(d->B_FecharPedido->text(), "&Reabrir");
    m().Cancel();
    d->Free();
    d = nullptr;

    owner->exec("INSERT INTO MERIX_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 51001)");
    ui::Messages::clearLog();
    abre(false, 51001);
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é permitido visualizar os "
              "dados");
    EXPECT_TRUE(d->DBEdit6->isReadOnly());
    EXPECT_FALSE(d->B_CondicaoPagamento->isEnabled());
    EXPECT_TRUE(d->B_Sair->isEnabled());
}

// Due dates move past weekends and holidays (of the company or of every company).
TEST_F(DetalhePedidoTest, DueDatesMovePastWeekendsAndHolidays) {
    owner->exec("INSERT INTO MERIX_FIN.FERIADO (DATA, DESCRICAO) VALUES (DATE '2030-12-25', 'Natal')");
    owner->exec("INSERT INTO MERIX_FIN.FERIADO (DATA, CODIGO_EMPRESA, DESCRICAO) VALUES (DATE '2030-12-26', 2, 'Local')");
    owner->exec("INSERT INTO MERIX_FIN.FERIADO (DATA, DESCRICAO) VALUES (DATE '2030-12-30', 'Ponte')");
    struct Caso {
        int empresa;
        const char* data;
        const char* vence;
    };
    const Caso casos[] = {
        {1, "2030-12-24", "2030-12-24"},  // a Tuesday
        {1, "2030-12-25", "2030-12-26"},  // Christmas, for every company
        {2, "2030-12-25", "2030-12-27"},  // and the day after, for company 2
        {1, "2030-12-28", "2030-12-31"},  // Saturday, then a Monday holiday
        {1, "2030-12-29", "2030-12-31"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(scalar("SELECT TO_CHAR(MERIX_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(" + std::to_string(c.empresa) +
                         ", DATE '" + c.data + "'), 'YYYY-MM-DD') FROM DUAL")
                      .asString(),
                  c.vence);
    }
    // The due dates the credit group shows: condition 1 pays at 14 and 28 days.
    EXPECT_EQ(scalar("SELECT MERIX_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(DATE '2030-12-14', 1, 1) FROM DUAL").asString(),
              "31/12/2030 - 13/01/2031");
}

// Replicated credit: without a history row the client shows zeros and "LIMITE DESATUALIZADO!!!";
// the refresh writes the client's live credit once per client, and commits no transaction of the
// caller's.
TEST_F(DetalhePedidoTest, ReplicatedCreditFromTheHistory) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 2");
    lista->AbreParametros(2);
    abre(false, 51001);
    db::Query& c = d->Q_Credito_Cliente;
    ASSERT_TRUE(c.Active());
    EXPECT_EQ(c.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 50000);
    EXPECT_EQ(c.FieldByName("OBSERVACAO_ATUALIZACAO").AsString().rfind("Atualizado em ", 0), 0u);
    // The refresh's note shows under the credit, made when shown, black while up to date.
    ui::TDBMemo* nota = d->dbObsAtualizacaoLimiteCredito;
    ASSERT_NE(nota, nullptr);
    EXPECT_TRUE(d->pnlAtualizacaoCredito->isVisibleTo(d));
    EXPECT_TRUE(d->btnAtualizaLimiteCredito->isVisibleTo(d));
    EXPECT_TRUE(nota->toPlainText().startsWith(QStringLiteral("Atualizado em ")));
    EXPECT_EQ(nota->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(d->vExecutouAtualizacaoLimiteCredCliente);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 501").asInt(), 1);
    // Once per client: a second refresh reads the history again without writing it.
    d->AtualizaCreditoCliente();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 501").asInt(), 1);

    // A client without history, in the caller's transaction.
    m().Cancel();
    ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(51002.0)));
    m().Edit();
    d->vExecutouAtualizacaoLimiteCredCliente = true;
    d->AtualizaCreditoCliente();
    EXPECT_EQ(c.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 0);
    EXPECT_EQ(c.FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
    EXPECT_EQ(nota->toPlainText(), QStringLiteral("LIMITE DESATUALIZADO!!!"));
    EXPECT_EQ(nota->palette().color(QPalette::Text), QColor(Qt::red));
    db::Database& banco = m().database();
    banco.StartTransaction();
    exec("UPDATE MERIX_VEN.PEDIDO SET PEDIDO_CLIENTE = 'EM ANDAMENTO' WHERE SEQUENCIAL_PEDIDO = 51002");
    d->vExecutouAtualizacaoLimiteCredCliente = false;
    d->AtualizaCreditoCliente();
    EXPECT_TRUE(banco.InTransaction());
    EXPECT_EQ(c.FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 100000);
    banco.Rollback();
    EXPECT_EQ(scalar("SELECT PEDIDO_CLIENTE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51002").asString(), "S/N");
}

// Re-invoicing (origin "BO"): leaving an order with an item of unit price 0 asks first; No keeps
// the window, Yes deletes the order with its items and re-invoicing links.
TEST_F(DetalhePedidoTest, LeavingAReinvoicingOrderWithAZeroPriceDeletesItOnlyWhenConfirmed) {
    owner->exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 0");
    owner->exec("UPDATE MERIX_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3");
    owner->exec("INSERT INTO MERIX_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV)"
                " VALUES (51001, 1)");
    lista->origem = "BO";
    abre(false, 51001);
    auto fecha = [&](int resposta) {
        ui::Messages::clearLog();
        ui::Messages::answer(resposta);
        bool pode = true;
        d->FormCloseQuery(pode);
        return pode;
    };
    const auto resta = [&] {
        return scalar("SELECT (SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001)"
                      " + (SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001)"
                      " + (SELECT COUNT(*) FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 51001) FROM DUAL")
            .asInt();
    };
    EXPECT_FALSE(fecha(ui::mrNo));
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text,
              "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?");
    EXPECT_EQ(resta(), 4);
    EXPECT_TRUE(fecha(ui::mrYes));
    EXPECT_EQ(resta(), 0);
}

// The credit panel of the order's client: balances in red without credit left, navy with; the
// request button only for a user with a permission row of a company that controls the analysis;
// an outside analyst's client shows its logo and none of our credit buttons.
TEST_F(DetalhePedidoTest, CreditPanelFollowsTheClientsBalanceAndAnalysis) {
    owner->exec("INSERT INTO MERIX_FIN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO) VALUES (2, 'ANALISTA')");
    // The request button follows the connected company's settings.
    const std::string empresa = std::to_string(int64_t(U_MERIX::EmpresaAtual()));
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = " + empresa);
    struct Caso {
        const char* nome;
        double limite;
        const char* forma;       // FORMA_ANALISE_CREDITO
        int permissao;           // the user's SOLICITAR_CREDITO; -1 = no row
        QColor saldo;
        bool logo, solicitaVisivel, solicitaHabilitado;
    };
    const QColor vermelho(Qt::red), marinho(0, 0, 128);
    const Caso casos[] = {
        {"no credit left, no permission row", 0, "1", -1, vermelho, false, false, false},
        {"credit, permission to ask", 1000000, "1", 1, marinho, false, true, true},
        {"credit, a row without the right", 1000000, "1", 0, marinho, false, true, false},
        {"outside analyst", 1000000, "2", 1, marinho, true, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = " + std::to_string(c.limite) +
                    ", FORMA_ANALISE_CREDITO = '" + c.forma + "' WHERE CODIGO_CLIENTE = 501");
        owner->exec("DELETE FROM MERIX_VEN.PERMISSAO_ANALISE_CREDITO WHERE USUARIO = 'ANA'");
        if (c.permissao >= 0)
            owner->exec("INSERT INTO MERIX_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, CODIGO_EMPRESA, SOLICITAR_CREDITO)"
                        " VALUES ('ANA', " + empresa + ", " + std::to_string(c.permissao) + ")");
        abre(false, 51001);
        EXPECT_EQ(d->dbSaldoC->palette().color(QPalette::WindowText), c.saldo);
        EXPECT_EQ(d->dbSaldoR->palette().color(QPalette::WindowText), c.saldo);
        EXPECT_EQ(d->pnlLogoAnaliseCredito->isVisibleTo(d), c.logo);
        EXPECT_EQ(d->Q_LogoAnaliseCredito.Active() && !d->Q_LogoAnaliseCredito.IsEmpty(), c.logo);
        EXPECT_EQ(d->B_SolicitaCredito->isVisibleTo(d), c.solicitaVisivel);
        if (c.solicitaVisivel) {
            EXPECT_EQ(d->B_SolicitaCredito->isEnabled(), c.solicitaHabilitado);
        }
        // Credit not replicated from a head office: nothing to re-synchronise.
        EXPECT_FALSE(d->btnAtualizaLimiteCredito->isVisibleTo(d));
        EXPECT_FALSE(d->pnlAtualizacaoCredito->isVisibleTo(d));
        EXPECT_EQ(d->dbObsAtualizacaoLimiteCredito, nullptr);  // never shown, never made
        // The panel's grid reads as designed, its limit column under Label20's caption.
        QStringList titulos;
        for (int k = 0; k < d->gridCredito->columnCount(); ++k) titulos << d->gridCredito->column(k).Title;
        EXPECT_TRUE(titulos.contains(d->Label20->text())) << titulos.join(", ").toStdString();
        EXPECT_TRUE(titulos.contains(QStringLiteral("Disponível")));
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The re-synchronisation asks first; without a client it says so; a second confirmation refused
// keeps the mark that the client was refreshed, so its history is not refreshed again.
TEST_F(DetalhePedidoTest, CreditResyncConfirmations) {
    struct Caso {
        const char* nome;
        bool semCliente;
        bool jaAtualizou;
        std::vector<int> respostas;
        const char* ultima;  // the last box's text
        bool marca;          // vExecutouAtualizacaoLimiteCredCliente afterwards
    };
    const char* pergunta = "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?";
    const char* novamente =
        "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?";
    const Caso casos[] = {
        {"declined", false, true, {ui::IDNO}, pergunta, true},
        {"no client", true, false, {ui::IDYES}, "É necessário informar o cliente para poder atualizar a Situação !!", false},
        {"again declined", false, true, {ui::IDYES, ui::IDNO}, novamente, true},
        {"again confirmed", false, true, {ui::IDYES, ui::IDYES}, novamente, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(false, 51001);
        if (c.semCliente) m().FieldByName("CODIGO_CLIENTE").Clear();
        d->vExecutouAtualizacaoLimiteCredCliente = c.jaAtualizou;
        ui::Messages::clearLog();
        for (int r : c.respostas) ui::Messages::answer(r);
        ui::dispatch([this] { d->btnAtualizaLimiteCreditoClick(); });
        ASSERT_FALSE(ui::Messages::log().empty());
        EXPECT_EQ(ui::Messages::log().back().text, c.ultima);
        EXPECT_EQ(ui::Messages::log().front().caption, ".:: Atenção ::.");
        EXPECT_EQ(d->vExecutouAtualizacaoLimiteCredCliente, c.marca);
        EXPECT_EQ(ui::Messages::pendingAnswers(), 0u);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// A tab change: the observation memos close once the order is invoiced; the commission tab reads
// the order's movements, credits in and the rest out in its footer.
TEST_F(DetalhePedidoTest, TabChangeMemosAndCommissions) {
    owner->exec("INSERT INTO MERIX_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME) VALUES (901, 'VENDA')");
    owner->exec("INSERT INTO MERIX_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO,"
                " OPERACAO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR_COMISSAO) VALUES (1, 51001, 901, 'C', 1000, 3, 30)");
    owner->exec("INSERT INTO MERIX_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, ID_ESPECIE_COMISSAO,"
                " OPERACAO, VALOR_BASE, ALIQUOTA_COMISSAO, VALOR_COMISSAO) VALUES (2, 51001, 901, 'D', 200, 3, 6)");
    abre(false, 51001);
    d->PageControl1->setActivePage(d->tabComissao);
    ASSERT_TRUE(d->Q_ItemComissao.Active());
    EXPECT_EQ(d->Q_ItemComissao.RecordCount(), 2);
    int valor = -1;
    for (int k = 0; k < d->gridComissao->columnCount(); ++k)
        if (d->gridComissao->column(k).FieldName == "VALOR_COMISSAO") valor = k;
    ASSERT_GE(valor, 0);
    EXPECT_EQ(d->gridComissao->column(valor).Title, QStringLiteral("Valor Comissão"));
    EXPECT_EQ(d->gridComissao->footerText(valor), QStringLiteral("24,00"));
    EXPECT_TRUE(d->DBMemo5->isEnabled());
    ASSERT_NE(fw::Controle<ui::TDBMemo>(d, "DBMemo2"), nullptr);  // the company hides its box
    EXPECT_TRUE(d->DBMemo2->isEnabled());
    // Invoiced: the memos close on the next tab shown, whichever it is.
    m().FieldByName("DATA_FATURAMENTO").AsDateTime(db::DateTime{db::nowDays()});
    d->PageControl1->setActivePage(d->Tab_Produto);
    EXPECT_FALSE(d->DBMemo5->isEnabled());
    EXPECT_FALSE(d->DBMemo2->isEnabled());
}

// The observation boxes the company may hide: a shown box's memo is made with the window and
// bound to its field; a hidden one is made only when asked for, closed as the other memos are
// once the order is invoiced.
// A window is made while the observations still hold the last order's row: its memos show it
// until the show reads the observations of the order it edits (a blank for an order without).
TEST_F(DetalhePedidoTest, ObservationMemosFollowTheOrderShown) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_PEDIDO = CASE SEQUENCIAL_PEDIDO WHEN 51001 THEN 'PRIMEIRO'"
                " WHEN 51002 THEN 'SEGUNDO' END WHERE SEQUENCIAL_PEDIDO IN (51001, 51002, 51003)");
    struct Caso {
        double pedido;
        const char* texto;
    };
    for (const Caso c : {Caso{51001, "PRIMEIRO"}, Caso{51002, "SEGUNDO"}, Caso{51002, "SEGUNDO"}, Caso{51003, " "},
                         Caso{51001, "PRIMEIRO"}}) {
        SCOPED_TRACE(std::to_string(c.pedido));
        abre(false, c.pedido);
        EXPECT_EQ(d->DBMemo5->toPlainText(), QString::fromUtf8(c.texto));
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

TEST_F(DetalhePedidoTest, ObservationBoxesTheCompanyHidesAreMadeWhenShown) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CORPO_NOTA = 'CORPO', OBSERVACAO_NOTA = 'FATURA'"
                " WHERE SEQUENCIAL_PEDIDO = 51001");
    struct Caso {
        int corpo, faturamento;
    };
    for (const Caso c : {Caso{1, 0}, Caso{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.corpo) + std::to_string(c.faturamento));
        owner->exec("UPDATE MERIX_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = " + std::to_string(c.corpo) +
                    ", PED_EXIBIR_OBS_FATURAMENTO = " + std::to_string(c.faturamento) + " WHERE CODIGO_EMPRESA = 2");
        lista->AbreParametros(2);
        abre(false, 51001);
        EXPECT_EQ(d->gbObsCorpoNota->isVisibleTo(d), c.corpo == 1);
        EXPECT_EQ(d->gbObsFaturamento->isVisibleTo(d), c.faturamento == 1);
        EXPECT_EQ(d->DBMemo2 != nullptr, c.corpo == 1);
        EXPECT_EQ(d->DBMemo3 != nullptr, c.faturamento == 1);
        if (d->DBMemo2) {
            EXPECT_EQ(d->DBMemo2->toPlainText(), QStringLiteral("CORPO"));
        }
        if (d->DBMemo3) {
            EXPECT_EQ(d->DBMemo3->toPlainText(), QStringLiteral("FATURA"));
        }
        // Invoiced, then the hidden box asked for: its memo comes closed.
        m().FieldByName("DATA_FATURAMENTO").AsDateTime(db::DateTime{db::nowDays()});
        d->PageControl1->setActivePage(d->TabFretes);
        auto* corpo = fw::Controle<ui::TDBMemo>(d, "DBMemo2");
        ASSERT_NE(corpo, nullptr);
        EXPECT_FALSE(corpo->isEnabled());
        EXPECT_EQ(corpo->toPlainText(), QStringLiteral("CORPO"));
        EXPECT_EQ(corpo->parentWidget(), d->gbObsCorpoNota);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The header's panels shown only on a state: the sales team for a company that files orders by
// team, the return note for an order that has one, the reserved invoice number for a category
// that reserves it. Each is made when its state shows it, bound to its field, and takes the
// window's enabling (read only on a closed order); hidden, it is not made.
TEST_F(DetalhePedidoTest, HeaderPanelsShownOnAStateAreMadeWhenShown) {
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET NOTA_DEVOLUCAO = '4321' WHERE SEQUENCIAL_PEDIDO = 51001");
    struct Caso {
        const char* nome;
        const char* filtro;  // FILTRO_DIGITACAO_PEDIDO
        int fechado;
        bool equipe;
    };
    const Caso casos[] = {
        {"team filter, open order", "E", 0, true},
        {"agent filter, closed order", "R", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        owner->exec(std::string("UPDATE MERIX_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '") + c.filtro +
                    "' WHERE CODIGO_EMPRESA = 2");
        owner->exec("UPDATE MERIX_VEN.PEDIDO SET FECHADO = " + std::to_string(c.fechado) + " WHERE SEQUENCIAL_PEDIDO = 51001");
        lista->B_LocalizaClick();
        abre(false, 51001);
        EXPECT_EQ(d->Panel_EquipeVenda->isVisibleTo(d), c.equipe);
        EXPECT_EQ(d->dbEquipeVenda != nullptr, c.equipe);
        if (d->dbEquipeVenda) {
            EXPECT_EQ(d->dbEquipeVenda->DataField(), "CODIGO_EQUIPE_VENDA");
            EXPECT_EQ(d->DBText31->DataField(), "DESCRICAO_EQUIPE_VENDA");
            EXPECT_EQ(d->dbEquipeVenda->isReadOnly(), c.fechado == 1);
        }
        ASSERT_TRUE(d->pnlNotaDevolucao->isVisibleTo(d));
        ASSERT_NE(d->DBNotaDevolucao, nullptr);
        EXPECT_EQ(d->DBNotaDevolucao->text(), QStringLiteral("4321"));
        EXPECT_EQ(d->DBNotaDevolucao->isReadOnly(), c.fechado == 1);
        EXPECT_EQ(d->b_nota_dev->isEnabled(), c.fechado == 0);
        EXPECT_FALSE(d->pnlNumeroReservado->isVisibleTo(d));
        EXPECT_EQ(d->dbtnumres, nullptr);
        // Asked for by name: made hidden, bound like the rest.
        auto* numero = fw::Controle<ui::TDBEdit>(d, "dbtnumres");
        ASSERT_NE(numero, nullptr);
        EXPECT_EQ(numero->DataField(), "NUMERO_RESERVADO_NOTA");
        EXPECT_EQ(numero->isReadOnly(), c.fechado == 1);  // the window's enabling, applied later
        EXPECT_FALSE(d->pnlNumeroReservado->isVisibleTo(d));
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// Leaving the delivery date: a new order whose header is settled opens its first item; an
// existing order, or a new one without the date, does not.
TEST_F(DetalhePedidoTest, DeliveryDateExitOpensTheFirstItemOfASettledNewOrder) {
    struct Caso {
        const char* nome;
        bool novo;
        bool data;
        int itens;
    };
    const Caso casos[] = {{"new, settled", true, true, 1}, {"new, no date", true, false, 0}, {"existing", false, true, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        itensAbertos = 0;
        abre(c.novo, 51001);
        d->Agente_OK = d->Cliente_OK = d->Categoria_OK = d->TabelaPreco_OK = d->CondicaoPagamento_OK =
            d->EspeciePagamento_OK = d->NotaDevolucao_Ok = d->QuantidadePrevista_OK = true;
        if (c.data) {
            m().FieldByName("DATA_ENTREGA").AsDateTime(db::DateTime{db::nowDays() + 3});
        } else {
            m().FieldByName("DATA_ENTREGA").Clear();
        }
        ui::dispatch([this] { d->VuzuzeDBDateTimeEdit1Exit(); });
        EXPECT_EQ(d->DataEntrega_OK, c.data);
        EXPECT_EQ(itensAbertos, c.itens);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The agent's and the client's search buttons follow their edits from the show on, in browse and
// in edit mode, for an order with items (both settled), without items (both free) and closed.
TEST_F(DetalhePedidoTest, SearchButtonsFollowTheirEditsFromTheShow) {
    owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51002");
    struct Caso {
        double pedido;
        bool edita;
    };
    const Caso casos[] = {{51001, false}, {51001, true}, {51002, false}, {51002, true}, {51003, false}, {51003, true}};
    auto livre = [](QWidget* w) {
        auto* e = qobject_cast<QLineEdit*>(w);
        return w->isEnabled() && !(e && e->isReadOnly());
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int64_t(c.pedido)) + (c.edita ? " edit" : " browse"));
        ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(c.pedido)));
        d = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = d;
        d->MainTable = &m();
        if (c.edita) m().Edit();
        d->FormShow();
        EXPECT_EQ(d->b_representante->isEnabled(), livre(d->DBEdit1));
        EXPECT_EQ(d->B_Cliente->isEnabled(), livre(d->DBEdit4));
        if (c.edita) m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The delivery page is made, with its place list, when it is first shown. Until then the header's
// save keeps the order's place as it stands; made, the page shows that place and the main address
// ticked there clears it. Each save is read back on another connection.
TEST_F(DetalhePedidoTest, DeliveryPageMadeWhenShownAndTheSaveKeepsThePlace) {
    owner->exec("INSERT INTO MERIX_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP,"
                " UF, CODIGO_CLIENTE) VALUES (9101, 'CD NORTE', 'Rua Um', '10', 'Centro', 'JUNDIAI', '13201-000', 'SP', 501)");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 9101 WHERE SEQUENCIAL_PEDIDO = 51001");
    lista->B_LocalizaClick();
    auto outra = erpdb::open(path(), "ANA", "ana2024demo");
    auto local = [&] {
        auto c = outra->execute("SELECT SEQUENCIAL_LOCAL_ENTREGA FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001");
        return c->next() ? c->value(0) : db::Value();
    };
    auto grava = [&] {
        ui::Messages::clearLog();
        try {
            d->Grava();
        } catch (const ui::EAbort&) {
            return ui::Messages::log().empty() ? std::string("(silent)") : ui::Messages::log().back().text;
        }
        return std::string();
    };

    abre(false, 51001);
    EXPECT_EQ(d->DBLookupComboBox2, nullptr);
    EXPECT_FALSE(d->Q_LocalEntrega.Active());
    m().FieldByName("OBS_CONT").AsString("SEM PAGINA");
    ASSERT_EQ(grava(), "");
    EXPECT_EQ(local().asInt(), 9101);
    d->Free();
    d = nullptr;

    abre(false, 51001);
    d->PageControl1->setActivePage(d->Tab_LocalEntrega);
    ASSERT_NE(d->check_outro, nullptr);
    EXPECT_TRUE(d->check_outro->isChecked());
    EXPECT_FALSE(d->check_enderecoprincipal->isChecked());
    EXPECT_EQ(d->lb_cidade_local_entrega->text(), "Cidade: JUNDIAI");
    EXPECT_EQ(d->txtCidadeCliente->text().isEmpty(), false);
    d->check_enderecoprincipal->setChecked(true);
    ASSERT_EQ(grava(), "");
    EXPECT_TRUE(local().isNull());
}

// The discounts page made after the show (the clerk turns to it) shows the rows the show decided:
// the package's values fixed, the special discount the agent may not grant left out.
TEST_F(DetalhePedidoTest, DiscountsPageMadeAfterTheShowTakesTheShowsRows) {
    owner->exec("UPDATE MERIX_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1, DESCONTO_CONCEDIDO = 1, DESCONTO_ESPECIAL = 0"
                " WHERE CODIGO_REPRESENTANTE = 7");
    owner->exec("DELETE FROM MERIX_VEN.CONDICAO_DESCONTO");
    owner->exec("INSERT INTO MERIX_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_REPRESENTANTE, DESCONTO_PROMOCIONAL,"
                " DESCONTO_FINANCEIRO) VALUES (1, 7, 2.5, 1.5)");
    abre(false, 51001);
    EXPECT_EQ(d->DBEdit2, nullptr);
    ASSERT_TRUE(d->TabSheet1->TabVisible());
    d->PageControl1->setActivePage(d->TabSheet1);
    ASSERT_NE(d->DBEdit2, nullptr);
    EXPECT_TRUE(d->DBEdit2->isVisibleTo(d));
    EXPECT_FALSE(d->DBEdit2->isEnabled());
    EXPECT_EQ(d->DBEdit2->Text().substr(0, 3), "2,5");  // bound to the header
    EXPECT_TRUE(d->DBEdit8->isVisibleTo(d));
    EXPECT_FALSE(d->DBEdit8->isEnabled());
    EXPECT_FALSE(d->DBEdit7->isVisibleTo(d));
    EXPECT_FALSE(d->Label15->isVisibleTo(d));
    EXPECT_FALSE(d->Label34->isVisibleTo(d));
}

// The freight page made after the show: the charge shown only to a user allowed to see it (read
// with the page), and a modality that charges nothing leaves the charge box off and the value
// locked, though the window's enabling as a whole came before the page was made.
TEST_F(DetalhePedidoTest, FreightPageMadeAfterTheShowTakesTheModalitysRule) {
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 2");
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 51001");
    lista->AbreParametros(2);
    lista->B_LocalizaClick();
    for (int visualiza : {1, 0}) {
        SCOPED_TRACE(visualiza);
        owner->exec("UPDATE MERIX_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = " + std::to_string(visualiza) +
                    " WHERE USERNAME = 'ANA'");
        abre(false, 51001);
        EXPECT_EQ(d->chkCobrarFrete, nullptr);
        d->PageControl1->setActivePage(d->TabFretes);
        ASSERT_NE(d->chkCobrarFrete, nullptr);
        EXPECT_EQ(d->chkCobrarFrete->isVisibleTo(d), visualiza == 1);
        EXPECT_EQ(d->edtValorFrete->isVisibleTo(d), visualiza == 1);
        EXPECT_FALSE(d->chkCobrarFrete->isEnabled());
        EXPECT_TRUE(d->edtValorFrete->isReadOnly());
        EXPECT_EQ(d->dblkModalidadeFrete->KeyValue().asInt(), 1);
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// A user who may not change orders sees the window frozen; the pages made after that (export,
// remittance, delivery) are frozen alike: their searches stay off.
TEST_F(DetalhePedidoTest, PagesMadeInConsultModeAreFrozenToo) {
    owner->exec("UPDATE MERIX_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1, SUB_OPERACAO = 'EXP'"
                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // The clerk may load and filter orders, not change them.
    owner->exec("UPDATE MERIX.SECURITY SET ACTION = 'LOAD,FILTER' WHERE USUARIO = 'ANA' AND ID_MENU = 2");
    lista->B_LocalizaClick();
    ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(51001.0)));
    d = new TF_DigitacaoPedidoDetalhe(lista);
    F_DigitacaoPedidoDetalhe = d;
    bool consulta = false;
    std::vector<std::pair<std::string, bool>> buscas;
    modal::Watch w([&](QWidget*) {
        consulta = d->ModoConsulta();
        for (ui::TTabSheet* aba : {d->Tab_Exp, d->tabRemessaContaOrdem, d->Tab_LocalEntrega}) {
            d->PageControl1->setActivePage(aba);
            QApplication::processEvents();
        }
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{d->b_porto, d->SpeedButton4, d->B_Local_Entrega})
            if (b) buscas.push_back({b->objectName().toStdString(), b->isEnabled()});
        d->B_Sair->Click();
    });
    d->AlteraRegistro(m());
    EXPECT_TRUE(consulta);
    ASSERT_EQ(buscas.size(), 3u);
    for (auto& [nome, ligado] : buscas) EXPECT_FALSE(ligado) << nome;
}

// Controls the window is made without (hidden until a setting asks for them): the loading-order
// panel where orders do not make their own loading lists, the cut buttons where the company cuts
// products automatically. The show brings them in, laid out, and takes them out again for the
// next order when the settings change.
TEST_F(DetalhePedidoTest, ControlsMadeHiddenAreShownWhenTheSettingsAskForThem) {
    struct Caso {
        int romaneio, corte;
    };
    for (const Caso c : {Caso{0, 1}, Caso{1, 0}, Caso{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.romaneio) + std::to_string(c.corte));
        lista->vGerarRomaneioPedido = c.romaneio;
        owner->exec("UPDATE MERIX_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = " + std::to_string(c.corte) +
                    " WHERE CODIGO_EMPRESA = 2");
        lista->AbreParametros(2);
        abre(false, 51001);
        d->grab();  // laid out as painted
        EXPECT_EQ(d->pnlOrdem->isVisibleTo(d), c.romaneio == 0);
        for (QWidget* b : std::initializer_list<QWidget*>{d->btnListaCortesProdutos, d->btnCortarProdutoPedido}) {
            EXPECT_EQ(b->isVisibleTo(d), c.corte == 1);
            if (c.corte == 1) {
                EXPECT_GT(b->height(), 0);
            }
        }
        if (c.romaneio == 0) {
            EXPECT_GT(d->pnlOrdem->height(), 0);
        }
        EXPECT_FALSE(d->Panel_Secao->isVisibleTo(d));
        m().Cancel();
        d->Free();
        d = nullptr;
    }
}

// The show reads no row twice (the client row for the limit caption and the credit, the credit
// request permission for the credit panel and the request button are each read once), and the
// next show reads them again: what another station changed in between is shown.
TEST_F(DetalhePedidoTest, ShowReadsEachRowOnceAndTheNextShowReadsThemAgain) {
    const std::string empresa = std::to_string(int64_t(U_MERIX::EmpresaAtual()));
    owner->exec("UPDATE MERIX_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = " + empresa);
    owner->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 1000000, TIPO_LIMITE_PEDIDO = 'P' WHERE CODIGO_CLIENTE = 501");
    owner->exec("DELETE FROM MERIX_VEN.PERMISSAO_ANALISE_CREDITO WHERE USUARIO = 'ANA'");
    owner->exec("INSERT INTO MERIX_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, CODIGO_EMPRESA, SOLICITAR_CREDITO) VALUES ('ANA', " +
                empresa + ", 0)");
    std::map<std::string, int> lidas;
    conn->traceStatements([&](const std::string& sql, const std::vector<db::Value>& binds) {
        if (sql.rfind("SELECT", 0) != 0) return;
        std::string chave = sql;
        for (const db::Value& v : binds) chave += "|" + (v.isNull() ? std::string("NULL") : v.asString());
        ++lidas[chave];
    });
    abre(false, 51001);
    conn->traceStatements({});
    for (const auto& [leitura, vezes] : lidas) EXPECT_EQ(vezes, 1) << leitura.substr(0, 200);
    EXPECT_EQ(d->Label20->text(), QStringLiteral("Limite p/ Pedido"));
    EXPECT_TRUE(d->B_SolicitaCredito->isVisibleTo(d));
    EXPECT_FALSE(d->B_SolicitaCredito->isEnabled());
    m().Cancel();
    d->Free();
    d = nullptr;

    owner->exec("UPDATE MERIX_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = 501");
    owner->exec("UPDATE MERIX_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 1 WHERE USUARIO = 'ANA'");
    abre(false, 51001);
    EXPECT_EQ(d->Label20->text(), QStringLiteral("Limite p/ Dia"));
    EXPECT_TRUE(d->B_SolicitaCredito->isEnabled());
}
