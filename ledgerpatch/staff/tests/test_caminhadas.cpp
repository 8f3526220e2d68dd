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
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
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
    walk::marca(opcao);
    bool viu = false;
    walk::Modal janela([&](QWidget* w) {
        // With the payroll in use an employee's employments are listed first: the current one is
        // opened with "Altera" and the list left with "Sair" afterwards.
        if (auto* lista = qobject_cast<TF_Entidade2_Detalhe_Funcionario_Empresa*>(w)) {
            walk::Modal funcionario(passos);
            walk::clica(lista->B_Altera);
            viu = funcionario.viu();
            walk::clica(lista->B_Sair);
            return;
        }
        viu = true;
        passos(w);
    });
    walk::clica(x.d->bbEditTipoEntidade);
    return janela.viu() && viu;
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

// Opens the tab captioned `aba` of whichever page control of the window holds it, as a click on it.
bool AbreAbaDaJanela(QWidget* janela, const QString& aba) {
    for (QTabWidget* abas : janela->findChildren<QTabWidget*>())
        if (abas->isVisible() && walk::abreAba(abas, aba)) return true;
    return false;
}

// A record typed and saved through each staff window, a stored one changed and a new one made,
// read back by another workstation.
TEST_F(Caminhadas, EachStaffWindowSavesWhatIsTypedIntoIt) {
    struct Passo {
        const char* aba;       // tab to open first ("" none)
        const char* controle;  // the control's name
        const char* texto;     // typed into it; nullptr: clicked
    };
    struct Caso {
        const char* nome;
        D::Tipo tipo;
        double entidade;
        const char* prepara;  // the stored data the walk starts from ("" none)
        std::vector<Passo> passos;
        const char* consulta;  // what the other workstation reads
        const char* esperado;
    };
    const Caso casos[] = {
        {"pecuarista alterado", D::Pecuarista, 1006,
         "UPDATE MERIX_PEC.PECUARISTA SET UTILIZA_CNPJ_SEFAZ = 0 WHERE ID_ENTIDADE = 1006",
         {{"", "DBCheckBox3", nullptr}},
         "SELECT UTILIZA_CNPJ_SEFAZ FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1006", "1"},
        {"pecuarista novo", D::Pecuarista, 1011, "", {{"", "DBCheckBox3", nullptr}},
         "SELECT UTILIZA_CNPJ_SEFAZ || '/' || (SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R WHERE"
         " R.ID_ENTIDADE = 1011 AND R.ID_TIPO_ENTIDADE = 5) FROM MERIX_PEC.PECUARISTA WHERE ID_ENTIDADE = 1011",
         "1/1"},
        {"funcionário alterado", D::Funcionario, 1007, "",
         {{"Manutenção Industrial", "dbeCustoHoraExtra", "17,50"}},
         "SELECT CUSTO_HORA_EXTRA FROM MERIX_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 200", "17.5"},
        {"terceiro alterado", D::Terceiro, 1013,
         "UPDATE MERIX_RH.FUNCIONARIO SET CASADO_BRASILEIRO = 0 WHERE ID_ENTIDADE = 1013 AND DATA_DEMISSAO IS NULL",
         {{"Dados Pessoais", "dbchkCasadoBrasileiro", nullptr}},
         "SELECT CASADO_BRASILEIRO FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1013 AND DATA_DEMISSAO IS NULL", "1"},
        {"cooperado alterado", D::Cooperado, 1012, "", {{"", "DBEdit7", "MARIA DA SILVA"}},
         "SELECT FAVORECIDO FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1012", "MARIA DA SILVA"},
        {"assessor alterado", D::Assessor, 1011, "", {{"", "DBEdit1", "2"}},
         "SELECT A.ID_TIPO_COMISSAO || '/' || T.DESCRICAO FROM MERIX_PEC.ASSESSOR_PECUARIO A,"
         " MERIX_PEC.TIPO_COMISSAO T WHERE A.ID_ENTIDADE = 1011 AND T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO",
         "2/PERCENTUAL SOBRE O LOTE"},
        {"assessor novo", D::Assessor, 1006, "", {{"", "DBEdit1", "2"}, {"", "DBEdit2", "99"}},
         "SELECT ID_TIPO_COMISSAO || '/' || ID_TIPO_FECHAMENTO_COMISSAO FROM MERIX_PEC.ASSESSOR_PECUARIO"
         " WHERE ID_ENTIDADE = 1006",
         "2/99"},
        {"funcionário novo", D::Funcionario, 1006, "", {{"", "dbeEmpresa", "1"}},
         "SELECT NOME || '/' || TIPO || '/' || CODIGO_EMPRESA || '/' || (SELECT COUNT(*) FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE R"
         " WHERE R.ID_ENTIDADE = 1006 AND R.ID_TIPO_ENTIDADE = 7) FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1006",
         "MARIA APARECIDA SOUZA/PR/1/1"},
        {"terceiro novo", D::Terceiro, 1011, "", {{"", "dbeEmpresa", "1"}},
         "SELECT TIPO || '/' || CODIGO_EMPRESA FROM MERIX_RH.FUNCIONARIO WHERE ID_ENTIDADE = 1011", "TR/1"},
        {"cooperado novo", D::Cooperado, 1006, "", {{"", "DBEdit7", "MARIA APARECIDA"}},
         "SELECT FAVORECIDO FROM MERIX_COOP.COOPERADO WHERE ID_ENTIDADE = 1006", "MARIA APARECIDA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.prepara) conn->exec(c.prepara);
        Detalhe x(c.entidade, false);
        ui::Messages::clearLog();
        bool fez = false;
        const bool abriu = AbreTipo(x, c.tipo, [&](QWidget* w) {
            for (const Passo& p : c.passos) {
                if (*p.aba) {
                    ASSERT_TRUE(AbreAbaDaJanela(w, QString::fromUtf8(p.aba))) << p.aba;
                }
                QWidget* controle = w->findChild<QWidget*>(QString::fromLatin1(p.controle));
                ASSERT_NE(controle, nullptr) << p.controle;
                ASSERT_TRUE(controle->isVisible() && controle->isEnabled()) << p.controle;
                if (p.texto) {
                    walk::preenche(controle, QString::fromUtf8(p.texto));
                } else {
                    walk::clica(controle);
                }
            }
            walk::clica(w->findChild<QWidget*>(QStringLiteral("B_Grava")));
            // A window that stays open after its save is left with "Sair"; nothing is left to ask.
            if (w->isVisible()) {
                ui::Messages::answer(ui::IDNO);
                walk::clica(w->findChild<QWidget*>(QStringLiteral("B_Sair")));
            }
            fez = !w->isVisible();
        });
        ASSERT_TRUE(abriu);
        EXPECT_TRUE(fez) << "the window stayed open";
        auto outra = walk::outraEstacao(path());
        EXPECT_EQ(walk::le(outra, c.consulta).asString(), c.esperado);
        for (const auto& m : ui::Messages::log()) EXPECT_NE(m.text, "Deseja gravar os dados?");
    }
}

// The client's rural property, reached as a clerk does: the client's window from the entity
// window, its "Propriedades Rurais" tab, "Modifica" on a stored property or "Adiciona" for a new
// one; the property's name typed and saved, read back by another workstation.
TEST_F(Caminhadas, ARuralPropertyIsTypedAndSavedFromTheClientWindow) {
    user->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(2); END;");  // the farming company
    struct Caso {
        const char* nome;
        const char* botao;
        const char* propriedade;
    };
    const Caso casos[] = {{"deixada como estava", "b_mod_propriedade", nullptr},
                          {"alterada", "b_mod_propriedade", "SITIO BOA VISTA II"},
                          {"nova", "b_add_propriedade", "FAZENDA NOVA ERA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(1005, false);
        ui::Messages::clearLog();
        bool cliente = false, propriedade = false;
        walk::marca(x.d->rbCliente);
        ASSERT_TRUE(x.d->rbCliente->isChecked() && x.d->bbEditTipoEntidade->isEnabled());
        walk::Modal janela([&](QWidget* w) {
            cliente = true;
            QTabWidget* abas = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_NE(abas, nullptr);
            ASSERT_TRUE(walk::abreAba(abas, QStringLiteral("Propriedades Rurais")));
            walk::Modal detalhe([&](QWidget* p) {
                propriedade = true;
                if (!c.propriedade) {
                    walk::clica(p->findChild<QWidget*>(QStringLiteral("B_Sair")));
                    return;
                }
                QWidget* nome = p->findChild<QWidget*>(QStringLiteral("DBEdit2"));
                ASSERT_NE(nome, nullptr);
                walk::preenche(nome, QString::fromLatin1(c.propriedade));
                walk::clica(p->findChild<QWidget*>(QStringLiteral("B_Grava")));
                if (p->isVisible()) walk::clica(p->findChild<QWidget*>(QStringLiteral("B_Sair")));
            });
            walk::clica(w->findChild<QWidget*>(QString::fromLatin1(c.botao)));
            ui::Messages::answer(ui::IDNO);  // the client itself was not changed
            walk::clica(w->findChild<QWidget*>(QStringLiteral("B_Sair")));
        });
        walk::clica(x.d->bbEditTipoEntidade);
        ASSERT_TRUE(cliente && propriedade) << (ui::Messages::log().empty() ? std::string() : ui::Messages::log().back().text);
        for (const auto& m : ui::Messages::log()) EXPECT_NE(m.text, "Dados alterados. Deseja gravar o registro?");
        if (!c.propriedade) continue;
        auto outra = walk::outraEstacao(path());
        EXPECT_EQ(walk::le(outra, std::string("SELECT COUNT(*) FROM MERIX_AGR.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = 1005"
                                              " AND NOME = '") + c.propriedade + "'")
                      .asInt(),
                  1);
    }
}

}  // namespace
