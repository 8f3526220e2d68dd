// The staff windows walked as a clerk does: opened from the entity window's kind choice and its
// "Detalhe" button, typed into, saved and left through their controls, what they stored read by
// another workstation.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/JanelasTipos.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "ledgerpatch/staff/U_Entidade2_AssessorPecuario.h"
#include "ledgerpatch/staff/U_Entidade2_Cooperado.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"

namespace {

using D = TF_Entidade2_Detalhe;

class Caminhadas : public EntidadesBase {
protected:
    void SetUp() override {
        EntidadesBase::SetUp();
        entidade::RegistraJanelasTipos();
    }
    void TearDown() override {
        for (D::Tipo t : {D::Assessor, D::Cliente, D::Fornecedor, D::Funcionario, D::Pecuarista, D::Representante,
                          D::Transportadora, D::Cooperado, D::Terceiro})
            D::RegistraJanelaTipo(t, {});
        D::AtualizaDocumentoPecuarista = {};
        EntidadesBase::TearDown();
    }
    // The texts of the boxes shown since the log was cleared.
    static std::vector<std::string> mensagens() {
        std::vector<std::string> t;
        for (const auto& m : ui::Messages::log()) t.push_back(m.text);
        return t;
    }
};

QRadioButton* OpcaoDoTipo(D& d, D::Tipo t) {
    switch (t) {
        case D::Funcionario: return d.rbFuncionario;
        case D::Pecuarista: return d.rbPecuarista;
        case D::Terceiro: return d.rbTerceiro;
        case D::Cooperado: return d.rbCooperado;
        case D::Assessor: return d.rbAssessorPecuario;
        default: return nullptr;
    }
}

// Opens the kind's window of the entity as a clerk does, runs `passos` in it and returns whether
// it opened.
bool AbreTipo(Detalhe& x, D::Tipo t, const std::function<void(QWidget*)>& passos) {
    QRadioButton* opcao = OpcaoDoTipo(*x.d, t);
    if (!opcao || !opcao->isEnabled()) return false;
    walk::clica(opcao);
    walk::Modal janela(passos);
    walk::clica(x.d->bbEditTipoEntidade);
    return janela.viu();
}

// Leaving a record as the window showed it asks nothing, whichever staff window shows it: a stored
// one the show put in edit (and aligned), or a new one with only the window's defaults.
TEST_F(Caminhadas, SairWithNothingChangedAsksNothing) {
    struct Caso {
        const char* nome;
        D::Tipo tipo;
        double entidade;
    };
    const Caso casos[] = {
        {"funcionário", D::Funcionario, 1007}, {"pecuarista", D::Pecuarista, 1006}, {"terceiro", D::Terceiro, 1013},
        {"cooperado", D::Cooperado, 1012},     {"assessor", D::Assessor, 1011},
        {"novo pecuarista", D::Pecuarista, 1011}, {"novo terceiro", D::Terceiro, 1006},
        {"novo cooperado", D::Cooperado, 1006},   {"novo assessor", D::Assessor, 1006},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(c.entidade, false);
        std::vector<std::string> vistos;
        const bool abriu = AbreTipo(x, c.tipo, [&](QWidget* w) {
            ui::Messages::clearLog();
            ui::Messages::answer(ui::IDNO);  // were it asked, nothing is saved
            walk::clica(w->findChild<QWidget*>(QStringLiteral("B_Sair")));
            vistos = mensagens();
        });
        ASSERT_TRUE(abriu);
        EXPECT_EQ(std::count(vistos.begin(), vistos.end(), std::string("Deseja gravar os dados?")), 0);
    }
}

}  // namespace
