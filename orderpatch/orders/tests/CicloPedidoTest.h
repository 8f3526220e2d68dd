#pragma once
// The order detail window on a listed demo order of company 2, in edit as the list opens it, with
// scripted message boxes: what the order's close, reopen and store distribution tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "orderpatch/orders/list/U_DigitacaoPedido.h"
#include "orderpatch/orders/detail/U_DigitacaoPedidoDetalhe.h"
#include "orderpatch/orders/tests/ListaPedidosTest.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

class CicloPedidoTest : public ListaPedidosTest {
protected:
    void SetUp() override {
        ListaPedidosTest::SetUp();
        CadastroPostal();
        lista->origem = "CA";
        ui::Messages::script();
    }
    void TearDown() override {
        if (d) d->Free();
        F_DigitacaoPedidoDetalhe = nullptr;
        ListaPedidosTest::TearDown();
    }
    db::Query& m() { return lista->MainTable; }
    void abre(double pedido) {
        if (d) d->Free();
        lista->B_LocalizaClick();
        ASSERT_TRUE(m().Locate("SEQUENCIAL_PEDIDO", db::Value(pedido)));
        d = new TF_DigitacaoPedidoDetalhe(lista);
        F_DigitacaoPedidoDetalhe = d;
        d->MainTable = &m();
        m().Edit();
        d->FormShow();
    }
    // Runs an action; the text of the message that stopped it (the last box, or the error), empty
    // when it went through.
    std::string executa(const std::function<void()>& acao) {
        ui::Messages::clearLog();
        try {
            acao();
        } catch (const ui::EAbort&) {
            const auto& log = ui::Messages::log();
            return log.empty() ? std::string("(silent)") : log.back().text;
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    int fechado(double pedido) {
        return scalar("SELECT FECHADO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(int64_t(pedido)))
            .asInt();
    }
    TF_DigitacaoPedidoDetalhe* d = nullptr;
};
