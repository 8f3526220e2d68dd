#pragma once
// The order list of company 2 (the demo's orders in all their states), shown offscreen.
#include <QApplication>

#include "orderpatch/orders/U_DigitacaoPedido.h"
#include "orderpatch/orders/tests/OrdersTest.h"

class ListaPedidosTest : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        lista = new TF_DigitacaoPedido();
        F_DigitacaoPedido = lista;
        lista->Show();
        QApplication::processEvents();
        lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
        lista->ComboEmpresaCloseUp();
    }
    void TearDown() override {
        if (F_DigitacaoPedido) F_DigitacaoPedido->Free();
        F_DigitacaoPedido = nullptr;
        OrdersTest::TearDown();
    }
    TF_DigitacaoPedido* lista = nullptr;
};
