// Two workstations on one item of the open order 51001: the item query shows several of the
// columns its save writes through an expression (the quantity rounded, the unit as its code, the
// product's weight, a flag read as 0 when empty); a change of any of them at the other
// workstation refuses this one's save with the changed-record text and is kept.
#include <QApplication>

#include <functional>
#include <string>

#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/items/U_DigitacaoPedidoDetalheProduto.h"
#include "orderpatch/orders/tests/CicloPedidoTest.h"
#include "platform/db/OraError.h"
#include "platform/ui/Messages.h"

namespace {

class ItensConflitoTest : public CicloPedidoTest {
protected:
    void SetUp() override {
        CicloPedidoTest::SetUp();
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET LIMITE_CREDITO = 1000000 WHERE CODIGO_CLIENTE = 501");
        abre(51001);
    }
    void TearDown() override {
        delete F_DigitacaoPedidoDetalheProduto;
        F_DigitacaoPedidoDetalheProduto = nullptr;
        CicloPedidoTest::TearDown();
    }
    db::Query& itens() { return d->Q_Item_Pedido; }
    // What the clerk reads of a refused save: the box shown, else the error; "" when it saved.
    static std::string texto(const std::function<void()>& acao) {
        ui::Messages::clearLog();
        try {
            acao();
        } catch (const std::exception& e) {
            const auto& log = ui::Messages::log();
            return log.empty() ? std::string(e.what()) : log.back().text;
        }
        return {};
    }
    // A new item of product 60001, three kilos at 60, through the item save; its key.
    double novoItem() {
        const std::string r = texto([this] {
            itens().Insert();
            itens().FieldByName("CODIGO_PRODUTO").AsFloat(60001);
            itens().FieldByName("SEQUENCIAL_PRODUTO").AsFloat(60001);
            itens().FieldByName("TIPO_UNIDADE_MEDIDA").AsString("P");
            itens().FieldByName("QUANTIDADE").AsFloat(3);
            itens().FieldByName("VALOR_UNITARIO").AsFloat(60);
            itens().FieldByName("VALOR_TOTAL").AsFloat(180);
            itens().FieldByName("COMISSAO").AsFloat(2);
            itens().Post();
        });
        EXPECT_EQ(r, "");
        return scalar("SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51001")
            .asFloat();
    }
    std::string coluna(const std::string& c, double item) {
        db::Value v = scalar("SELECT " + c + " FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                             std::to_string(int64_t(item)));
        return v.isNull() ? "<null>" : v.asString();
    }
};

TEST_F(ItensConflitoTest, AColumnReadThroughAnExpressionChangedAtAnotherWorkstationRefusesTheSave) {
    struct Caso {
        const char* coluna;
        const char* outra;  // its value as the other workstation writes it
        const char* campo;  // what this clerk changes
    } casos[] = {
        {"QUANTIDADE", "7", "QUANTIDADE"},
        {"QUANTIDADE", "7", "OBSERVACAO"},
        {"TIPO_UNIDADE_MEDIDA", "'U'", "QUANTIDADE"},
        {"PESO_BRUTO", "99", "QUANTIDADE"},
        {"DESATIVAR_CONTRATO", "1", "QUANTIDADE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " / " + c.campo);
        const double item = novoItem();
        ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
        owner->exec(std::string("UPDATE MERIX_VEN.ITEM_PEDIDO SET ") + c.coluna + " = " + c.outra +
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(int64_t(item)));
        const std::string antes = coluna(c.coluna, item);
        const std::string r = texto([&] {
            itens().Edit();
            if (std::string(c.campo) == "QUANTIDADE") itens().FieldByName("QUANTIDADE").AsFloat(4);
            else itens().FieldByName(c.campo).AsString("CONFERIR");
            itens().Post();
        });
        EXPECT_NE(r.find(db::kRecordChangedText), std::string::npos) << r;
        EXPECT_EQ(coluna(c.coluna, item), antes);
        if (itens().State() != db::dsBrowse) itens().Cancel();
        itens().CancelUpdates();
    }
}

// Without the other workstation the same changes save, one after the other.
TEST_F(ItensConflitoTest, ChangesOfThoseColumnsSaveInTurn) {
    const double item = novoItem();
    ASSERT_TRUE(itens().Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(item)));
    for (double quantidade : {4.0, 5.5, 6.0}) {
        SCOPED_TRACE(quantidade);
        EXPECT_EQ(texto([&] {
                      itens().Edit();
                      itens().FieldByName("QUANTIDADE").AsFloat(quantidade);
                      itens().Post();
                  }),
                  "");
        EXPECT_EQ(coluna("QUANTIDADE", item), db::formatNumber(quantidade));
    }
}

}  // namespace
