#pragma once
// The client window opened from the entity window as a clerk opens it ("Cliente", "&Detalhe"),
// for the tests of its pages.
#include <QApplication>

#include <functional>

#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

class ClienteBase : public EntidadesBase {
protected:
    using D = TF_Entidade2_Detalhe;
    using C = TF_Entidade2_Cliente;
    void SetUp() override {
        EntidadesBase::SetUp();
        D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
    }
    void TearDown() override {
        D::RegistraJanelaTipo(D::Cliente, {});
        EntidadesBase::TearDown();
    }
    // The client window of `entidade` with `age` run in it; left without saving afterwards.
    void comCliente(double entidade, const std::function<void(C&, D&)>& age) {
        Detalhe x(entidade, false);
        x.d->rbCliente->setChecked(true);
        QApplication::processEvents();
        bool veio = false;
        modal::Watch w([&](QWidget* janela) {
            auto* c = qobject_cast<C*>(janela);
            if (!c) return;
            veio = true;
            age(*c, *x.d);
            if (c->Editando()) {
                c->qryCliente.Cancel();
                c->qryCliente.CancelUpdates();
            }
            if (c->isVisible()) c->setModalResult(ui::mrCancel);
        });
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        EXPECT_TRUE(veio);
    }
};
