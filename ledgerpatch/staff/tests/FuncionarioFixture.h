#pragma once
// The employee window over the detail window's entity, shown without a modal loop, every page
// made after the show (as a clerk's visits would) unless the test looks at the pages made on demand.
#include <QApplication>

#include "framework/PaginasSobDemanda.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/ui/Dispatch.h"

struct JanelaFuncionario {
    explicit JanelaFuncionario(double entidade, bool todasAsPaginas = true) : detalhe(entidade, false) {
        F_Entidade2_Funcionario = new TF_Entidade2_Funcionario();
        w = F_Entidade2_Funcionario;
        w->Show();
        QApplication::processEvents();
        if (todasAsPaginas) fw::ConstroiPaginas(w);
    }
    ~JanelaFuncionario() {
        for (db::Query* q : {&w->qryFuncionario, &w->Q_Arquivo}) {
            if (q->Active() && (q->State() == db::dsEdit || q->State() == db::dsInsert)) q->Cancel();
            if (q->Active()) q->CancelUpdates();
        }
        w->Free();
    }
    JanelaFuncionario(const JanelaFuncionario&) = delete;
    JanelaFuncionario& operator=(const JanelaFuncionario&) = delete;
    db::Field& f(const char* c) { return w->qryFuncionario.FieldByName(c); }
    // Saves as "&Grava" does; false when a check or the database refused.
    bool grava() {
        return ui::dispatch([this] { w->GravaFuncionario(); }, w);
    }
    // A payroll sub-page shown.
    void pagina(ui::TTabSheet* p) {
        w->PageControl1->setActivePage(w->tbsFolhaPagamento);
        w->PageControl3->setActivePage(p);
        QApplication::processEvents();
    }
    Detalhe detalhe;
    TF_Entidade2_Funcionario* w;
};

// The entity registration with the employee kind's window registered, as the library does.
class FuncionarioTest : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Funcionario, staff::AbreJanelaFuncionario);
    }
    void TearDown() override {
        TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Funcionario, {});
        EntidadesBase::TearDown();
    }
};
