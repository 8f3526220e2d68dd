#pragma once
// The order list shown for company 2 into F_DigitacaoPedido, freed at the end of the scope.
#include <QApplication>

#include "orderpatch/orders/U_DigitacaoPedido.h"

struct ListaPedidosAberta {
    ListaPedidosAberta() {
        lista = new TF_DigitacaoPedido();
        F_DigitacaoPedido = lista;
        lista->Show();
        QApplication::processEvents();
        lista->ComboEmpresa->setKeyValue(db::Value(int64_t(2)));
        lista->ComboEmpresaCloseUp();
    }
    ~ListaPedidosAberta() {
        lista->Free();
        F_DigitacaoPedido = nullptr;
    }
    ListaPedidosAberta(const ListaPedidosAberta&) = delete;
    ListaPedidosAberta& operator=(const ListaPedidosAberta&) = delete;
    TF_DigitacaoPedido* operator->() const { return lista; }
    TF_DigitacaoPedido* lista;
};
