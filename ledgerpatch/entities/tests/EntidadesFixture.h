#pragma once
// The entity registration's tests run on the demo database through the framework's fixture.
#include <QApplication>

#include <string>

#include "framework/tests/BasesFixture.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "platform/ui/Messages.h"

class EntidadesBase : public BasesTest {
protected:
    // The text of the last box shown.
    static std::string ultimaMensagem() {
        const auto& log = ui::Messages::log();
        return log.empty() ? std::string() : log.back().text;
    }
};

// The detail window over one entity, shown without a modal loop so that focus can be read.
struct Detalhe {
    Detalhe(double id, bool insere) {
        F_Entidade2_Detalhe = new TF_Entidade2_Detalhe();
        d = F_Entidade2_Detalhe;
        d->PreparaDetalhe(id, insere);
        d->situacao = insere ? "N" : "A";
        d->Show();
        QApplication::processEvents();
    }
    ~Detalhe() {
        if (d->qryEntidade.State() == db::dsEdit || d->qryEntidade.State() == db::dsInsert) d->qryEntidade.Cancel();
        d->qryEntidade.CancelUpdates();
        d->Free();
    }
    Detalhe(const Detalhe&) = delete;
    Detalhe& operator=(const Detalhe&) = delete;
    db::Field& f(const char* nome) { return d->qryEntidade.FieldByName(nome); }
    TF_Entidade2_Detalhe* d;
};

// A new legal person that passes every check.
inline void preencheValida(Detalhe& x) {
    x.f("NOME").AsString("NOVA EMPRESA LTDA");
    x.f("CPF_CNPJ").AsString("45.723.174/0001-10");
    x.f("RG_INSCRICAO").AsString("ISENTO");
    x.f("CEP").AsString("90010-150");
    x.f("ENDERECO").AsString("RUA DOS ANDRADAS");
    x.f("NUMERO").AsString("100");
    x.f("BAIRRO").AsString("CENTRO");
    x.f("CIDADE").AsString("PORTO ALEGRE");
    x.f("UF").AsString("RS");
    x.f("FONE").AsString("(51) 3333-4444");
}
