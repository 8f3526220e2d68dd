#pragma once
// The carrier window over one entity of the demo, shown without a modal loop, and its fixture.
#include <QApplication>

#include <functional>

#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

struct JanelaTransportadora {
    // `visitaAbas`: every tab made and its lists read, as a clerk's visits would; otherwise only
    // the tab shown at open.
    explicit JanelaTransportadora(double id, bool visitaAbas = true) : x(id, false) {
        t = new TF_Entidade2_Transportadora();
        t->Show();
        QApplication::processEvents();
        if (visitaAbas) fw::ConstroiPaginas(t);
    }
    ~JanelaTransportadora() {
        for (db::Query* q : {&t->QryTransportadora, &t->qryTransportadora_Seguro, &t->qryCND, &t->Q_Rateio_Frete_Compra,
                             &t->Q_Transportadora_Frete_Venda, &t->qryTransportadora_Serie, &t->Q_SerieEmpresa})
            if (q->Active()) {
                if (q->State() != db::dsBrowse) q->Cancel();
                q->CancelUpdates();
            }
        t->Free();
    }
    JanelaTransportadora(const JanelaTransportadora&) = delete;
    JanelaTransportadora& operator=(const JanelaTransportadora&) = delete;
    db::Field& f(const char* c) { return t->QryTransportadora.FieldByName(c); }
    void edita() {
        if (t->QryTransportadora.State() == db::dsBrowse) t->QryTransportadora.Edit();
    }
    // The save; false when a rule refused (its box is in the log).
    bool grava() {
        try {
            return t->GravaTransportadora();
        } catch (const ui::EAbort&) {
            return false;
        } catch (const db::EAbort&) {
            return false;
        }
    }
    Detalhe x;
    TF_Entidade2_Transportadora* t;
};

// Runs `acao`; false when it ended with a refusal (its box is in the log).
inline bool passa(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const ui::EAbort&) {
        return false;
    } catch (const db::EAbort&) {
        return false;
    }
}

// Message boxes answered by script, the log read by the tests.
class TransportadoraBase : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        ui::Messages::script();
    }
    void TearDown() override {
        ui::Messages::unscript();
        EntidadesBase::TearDown();
    }
};
