// Re-invoicing mode of the order detail window on order 51001 (beef and liver) and return
// report 61901: the report's items copied once each with what is left of them, the tax-registry
// refusals, an item without components, and the return invoice of the order's own client.
#include <gtest/gtest.h>

#include "orderpatch/orders/tests/CicloPedidoTest.h"

class RefaturamentoPedidoTest : public CicloPedidoTest {
protected:
    void SetUp() override {
        CicloPedidoTest::SetUp();
        lista->origem = "BO";
        // The returned order's item of product 2: 12 kg at 20.00, billed by weight.
        owner->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                    " TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, QUANTIDADE_FATURAMENTO,"
                    " MODO_EMBARQUE) VALUES (61911, 51004, 2, 'P', 12, 20, 20, 12, 'L')");
        owner->exec("INSERT INTO MERIX_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPERACAO, CODIGO_EMPRESA)"
                    " VALUES (61901, 'D', 2)");
        // The beef (already in the order), product 2 (2 boxes, 12 kg) and the liver with nothing left.
        owner->exec("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001 AND SEQUENCIAL_PRODUTO = 3");
        const char* itens[] = {"(61901, 61901, NULL, 1, 10, 10, 'KG')", "(61902, 61901, 61911, 2, 2, 12, 'KG')",
                               "(61903, 61901, NULL, 3, 0, 0, 'CX')"};
        for (const char* i : itens)
            owner->exec(std::string("INSERT INTO MERIX_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
                                    " ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,"
                                    " PESO, CODIGO_UNIDADE_MEDIDA) VALUES ") + i);
    }
    void abreBoletim() {
        abre(51001);
        d->IdBoletimOcorrenciaDev = 61901;
    }
    std::string itensDoPedido() {
        db::Query q("Data_Base");
        q.SQL.setText(
            "SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || MODO_EMBARQUE || ':' || EXPEDIDO || ':' ||"
            " QUANTIDADE_EXPEDIDO || ':' || QUANTIDADE_PESO || ':' || QUANTIDADE_FATURAMENTO FROM MERIX_VEN.ITEM_PEDIDO"
            " WHERE SEQUENCIAL_PEDIDO = 51001 ORDER BY SEQUENCIAL_PRODUTO");
        std::string r;
        for (q.Open(); !q.Eof(); q.Next()) r += q.Fields(0).AsString() + ";";
        return r;
    }
};

TEST_F(RefaturamentoPedidoTest, ReportItemsAreCopiedOnceWithWhatIsLeft) {
    abreBoletim();
    ASSERT_TRUE(d->B_AdicionaItens->isEnabled());
    EXPECT_EQ(executa([this] { d->B_AdicionaItensClick(); }), "");
    // The beef stays as it was; product 2 comes by weight, shipped ("B") with its quantities; the
    // liver had nothing left.
    const std::string esperado = "1:60::0::0:;2:12:B:1:2:12:12;";
    EXPECT_EQ(itensDoPedido(), esperado);
    EXPECT_EQ(scalar("SELECT EXPEDIDO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 51001"
                     " AND ID_BOLETIM_OCORRENCIA_DEV = 61901").asInt(),
              1);
    // Again: nothing more.
    abreBoletim();
    EXPECT_EQ(executa([this] { d->B_AdicionaItensClick(); }), "");
    EXPECT_EQ(itensDoPedido(), esperado);
}

TEST_F(RefaturamentoPedidoTest, TaxRegistryStopsTheCopy) {
    struct Caso {
        const char* situacao;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"B", "Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."},
        {"N", "Não foi possível consultar o Cliente na Sefaz."},  // answered No
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        owner->exec(std::string("UPDATE MERIX_VEN.PEDIDO SET SITUACAO_SINTEGRA = '") + c.situacao +
                    "' WHERE SEQUENCIAL_PEDIDO = 51001");
        abreBoletim();
        ui::Messages::answer(ui::IDNO);
        EXPECT_EQ(executa([this] { d->B_AdicionaItensClick(); }).rfind(c.mensagem, 0), 0u);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 1);
        if (m().State() != db::dsBrowse) m().Cancel();
    }
}

TEST_F(RefaturamentoPedidoTest, ProductWithoutComponentsKeepsTheItem) {
    abreBoletim();
    EXPECT_EQ(executa([this] { d->b_ComposicaoClick(); }), "Este produto não possui composição!");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001").asInt(), 1);
}

// The return invoice must be an open invoice of a report-asking category issued by the order's
// client (the search lists only those too).
TEST_F(RefaturamentoPedidoTest, ReturnInvoiceOfTheOrdersClientOnly) {
    owner->exec("INSERT INTO MERIX_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO,"
                " SOLICITAR_BOLETIM_OCORRENCIA) VALUES (61901, 'DEVOLUCAO DE VENDA', 1)");
    const char* notas[] = {"(61901, 123, 2, 501, '1', 'A')", "(61902, 124, 2, 503, '1', 'A')", "(61903, 125, 2, 501, '1', 'C')"};
    for (const char* n : notas)
        owner->exec(std::string("INSERT INTO MERIX_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA,"
                                " CODIGO_CLIENTE, SERIE, SITUACAO) VALUES ") + n);
    owner->exec("UPDATE MERIX_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 61901 WHERE SEQUENCIAL_NOTA_ENTRADA > 61900");
    const std::string recusa =
        "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! Por favor Verifique!";
    const std::pair<double, std::string> casos[] = {{61902, recusa}, {61903, recusa}, {61901, ""}};
    abreBoletim();
    for (const auto& [nota, mensagem] : casos) {
        SCOPED_TRACE(nota);
        m().FieldByName("NOTA_DEVOLUCAO").AsFloat(nota);
        EXPECT_EQ(executa([this] { d->DBNotaDevolucaoExit(); }), mensagem);
        EXPECT_EQ(d->NotaDevolucao_Ok, mensagem.empty());
    }
    EXPECT_EQ(m().FieldByName("DESC_ENTRADA_DEV").AsString(), "Nota: 123 Série: 1");
}
