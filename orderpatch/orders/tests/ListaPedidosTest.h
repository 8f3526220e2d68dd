#pragma once
// The order list of company 2 (the demo's orders in all their states), shown offscreen.
#include <QApplication>

#include "orderpatch/orders/list/U_DigitacaoPedido.h"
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
    // Postal codes and towns of the demo clients, as the registry keeps them (the header's save
    // rules check the client's address); client 501 in São Paulo.
    void CadastroPostal() {
        owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                    " SELECT 3509502, 3509502, 'CAMPINAS', 'SP', 3509502 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3509502)");
        owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                    " SELECT 3534401, 3534401, 'OSASCO', 'SP', 3534401 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3534401)");
        owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '13010-100', 3509502 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '13010-100')");
        owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '06010-000', 3534401 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '06010-000')");
        owner->exec("INSERT INTO MERIX_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
                    " SELECT 3550308, 3550308, 'SAO PAULO', 'SP', 3550308 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CIDADE WHERE ID_CIDADE = 3550308)");
        owner->exec("INSERT INTO MERIX_FIN.CEP (CEP, CODIGO_CIDADE) SELECT '01010-000', 3550308 FROM DUAL"
                    " WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIN.CEP WHERE CEP = '01010-000')");
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET CIDADE = 'OSASCO' WHERE CODIGO_CLIENTE = 503");
        // Client 501 as these tests know it: in São Paulo, on a postal code with its town.
        owner->exec("UPDATE MERIX_FIN.CLIENTE SET UF = 'SP', CEP = '01010-000' WHERE CODIGO_CLIENTE = 501");
    }
    TF_DigitacaoPedido* lista = nullptr;
};
