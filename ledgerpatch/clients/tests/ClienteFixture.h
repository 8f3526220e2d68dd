#pragma once
// The client window's tests: the window opened from the entity window for one entity, and what a
// second workstation reads.
#include <QApplication>

#include <functional>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

class ClienteBase : public EntidadesBase {
protected:
    using D = TF_Entidade2_Detalhe;
    using C = TF_Entidade2_Cliente;
    void SetUp() override {
        EntidadesBase::SetUp();
        TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Cliente, F_Entidade2_Cliente);
    }
    void TearDown() override {
        TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Cliente, {});
        EntidadesBase::TearDown();
    }
    // The client window of `entidade` ("Cliente" and "&Detalhe") with `age` run in it; a window
    // still up afterwards is closed without saving. False when no client window came up.
    bool comCliente(double entidade, const std::function<void(TF_Entidade2_Cliente&)>& age) {
        Detalhe x(entidade, false);
        x.d->rbCliente->setChecked(true);
        QApplication::processEvents();
        bool veio = false;
        modal::Watch w([&](QWidget* janela) {
            auto* c = qobject_cast<TF_Entidade2_Cliente*>(janela);
            if (!c) return;
            veio = true;
            age(*c);
            if (c->isVisible()) {
                if (c->Editando()) c->qryCliente.Cancel();
                c->qryCliente.CancelUpdates();
                c->setModalResult(ui::mrCancel);
            }
        });
        ui::dispatch([&] { x.d->bbEditTipoEntidadeClick(); });
        return veio;
    }
    // The same, `age` also given the entity window; a client window must come up.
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
    // The first value `sql` gives at another workstation ("<null>" for none).
    std::string naOutra(const std::string& sql) {
        auto outra = erpdb::open(path(), "BRUNO", "bruno2024demo");
        auto cur = outra->execute(sql);
        return cur->next() && !cur->value(0).isNull() ? cur->value(0).asString() : std::string("<null>");
    }
    // `age` with the modal window that `abre` brings up, closed afterwards when still up.
    template <class J>
    static void naJanela(const std::function<void()>& abre, const std::function<void(J&)>& age) {
        bool veio = false;
        modal::Watch w([&](QWidget* janela) {
            auto* j = qobject_cast<J*>(janela);
            if (!j) return;
            veio = true;
            age(*j);
            if (j->isVisible()) j->Close();
        });
        ui::dispatch(abre);
        EXPECT_TRUE(veio);
    }
    static db::Field& f(TF_Entidade2_Cliente& c, const char* nome) { return c.qryCliente.FieldByName(nome); }
};
