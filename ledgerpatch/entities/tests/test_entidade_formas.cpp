// The entity window as a clerk meets it: the person form of a new entity, the document exit of an
// entity that shares its document, "Grava" following the changes, the opening focus, "Novo"
// without a kind, the form abroad, a taken code, the phones pop-up and the postal-code report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

#include "framework/tests/Caminhada.h"
#include "ledgerpatch/entities/U_CepCadastro.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Dispatch.h"

namespace {

class EntidadeFormas : public EntidadesBase {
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

// A click on the person form's radio button that bears `texto`, on its round box.
void escolheForma(TF_Entidade2_Detalhe* d, const QString& texto) {
    for (QRadioButton* r : d->dbrgFormaJuridica->findChildren<QRadioButton*>())
        if (r->text().remove('&') == texto) {
            walk::ativa(r);
            QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(6, r->height() / 2));
            QApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no person form " << texto.toStdString();
}

// A new entity's document and registration are those of the form it has: each switch starts them
// again (a natural person in Brazil is "ISENTO" until told otherwise; a foreign one takes its code).
TEST_F(EntidadeFormas, SwitchingTheFormOfANewEntityStartsItsDocumentsAgain) {
    struct Caso {
        const char* antes;
        const char* depois;
        const char* documento;  // "=" for the entity's code
        const char* inscricao;
    };
    const Caso casos[] = {
        {"J", "Pessoa Física", "", "ISENTO"},
        {"F", "Pessoa Jurídica", "", ""},
        {"J", "Exterior", "=", "ISENTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depois);
        Detalhe x(0, true);
        x.f("TIPO_ENTIDADE").AsString(c.antes);
        x.d->dbrgFormaJuridicaClick();
        x.f("CPF_CNPJ").AsString(std::string(c.antes) == "J" ? "45.723.174/0001-10" : "529.982.247-25");
        x.f("RG_INSCRICAO").AsString("123456");
        escolheForma(x.d, QString::fromUtf8(c.depois));
        const std::string documento = std::string(c.documento) == "=" ? x.f("CODIGO_ENTIDADE").AsString() : c.documento;
        EXPECT_EQ(x.f("CPF_CNPJ").AsString(), documento);
        EXPECT_EQ(x.f("RG_INSCRICAO").AsString(), c.inscricao);
    }
}

// Entity 1001 shares its CNPJ with 3401: leaving its document edit after another change says
// nothing, as its save does; another entity's document is still refused.
TEST_F(EntidadeFormas, LeavingTheDocumentSparesTheEntitysOwnDocument) {
    ASSERT_EQ(valor("SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE CPF_CNPJ = '12.345.678/0001-95'"), "2");
    Detalhe x(1001, false);
    walk::preenche(x.d->dbeRazaoSocial, "BOA CARNE COMERCIO DE CARNES LTDA");
    ui::Messages::clearLog();
    walk::clica(x.d->dbeCPF_CNPJ);
    walk::tab();
    EXPECT_EQ(ultimaMensagem(), "");
    EXPECT_EQ(x.d->qryEntidade.State(), db::dsEdit);
    const std::string outro = valor("SELECT CPF_CNPJ FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1003");
    walk::digita(x.d->dbeCPF_CNPJ, QString::fromStdString(outro).remove(QRegularExpression("[^0-9]")));
    walk::tab();
    EXPECT_EQ(ultimaMensagem(), "Este Documento já existe! ");
}

// "Grava" is enabled while the entity or one of its e-mail rows holds a change, and only then.
TEST_F(EntidadeFormas, GravaFollowsTheEntitysAndTheEmailsChanges) {
    struct Caso {
        const char* nome;
        std::function<void(TF_Entidade2_Detalhe*)> muda;
    };
    const Caso casos[] = {
        {"entity", [](TF_Entidade2_Detalhe* d) { walk::digita(d->dbeNomeFantasia, "BOA CARNE II"); }},
        {"e-mail",
         [](TF_Entidade2_Detalhe* d) {
             ASSERT_TRUE(walk::abreAba(d->PageControl1, "Email"));
             walk::clica(d->SpeedButton24);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe x(1001, false);
        EXPECT_FALSE(x.d->B_Grava->isEnabled()) << "nothing changed yet";
        c.muda(x.d);
        EXPECT_TRUE(x.d->B_Grava->isEnabled());
    }
}

// A stored entity opens on its document; when the user's set-up locks the document, on its
// registration.
TEST_F(EntidadeFormas, AStoredEntityOpensOnItsRegistrationWhenItsDocumentIsLocked) {
    for (bool trava : {false, true}) {
        SCOPED_TRACE(trava);
        conn->exec(std::string("UPDATE MERIX_VEN.ITEM_SETUP_ENTIDADE SET ALTERA_CPF_CNPJ = ") + (trava ? "0" : "1") +
                   " WHERE ID_SETUP_ENTIDADE = 1");
        Detalhe x(1001, false);
        EXPECT_EQ(x.d->dbeCPF_CNPJ->isEnabled(), !trava);
        EXPECT_EQ(x.d->focusWidget(), trava ? static_cast<QWidget*>(x.d->dbeRG_IE) : x.d->dbeCPF_CNPJ);
    }
}

// "Novo" on a stored entity that has no kind asks for one and keeps the entity shown.
TEST_F(EntidadeFormas, NovoOnAStoredEntityWithoutAKindAsksForOne) {
    // A kind the clerk may choose (its window is not opened here).
    TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Cliente, [] {});
    struct Desfaz {
        ~Desfaz() { TF_Entidade2_Detalhe::RegistraJanelaTipo(TF_Entidade2_Detalhe::Cliente, {}); }
    } desfaz;
    Detalhe x(1019, false);
    ASSERT_FALSE(x.d->cbCliente->isChecked());
    walk::clica(x.d->B_Novo);
    EXPECT_EQ(ultimaMensagem(), "É necessario relacionar o novo registro a um Tipo de Entidade!");
    EXPECT_EQ(x.f("ID_ENTIDADE").AsString(), "1019");
}

// Abroad the person form gives a new entity the company's country; a legal person's city and
// state come from its postal code; a natural person's document is its code; a foreign entity's
// country is the clerk's to choose.
TEST_F(EntidadeFormas, ANewEntityAbroadFollowsItsForm) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET CODIGO_PAIS_EMPRESA = 595");
    struct Caso {
        const char* forma;
        bool cidade;  // city and state enabled
        const char* pais;
        bool documentoCodigo;
    };
    const Caso casos[] = {
        {"Pessoa Jurídica", false, "595", false},
        {"Pessoa Física", true, "595", true},
        {"Exterior", true, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        Detalhe x(0, true);
        escolheForma(x.d, QString::fromUtf8(c.forma));
        EXPECT_EQ(x.d->dbeCidade->isEnabled(), c.cidade);
        EXPECT_EQ(x.d->dbeUF->isEnabled(), c.cidade);
        EXPECT_EQ(x.f("CODIGO_PAIS").AsString(), c.pais);
        EXPECT_TRUE(x.d->DBEPais->isEnabled());
        EXPECT_EQ(x.f("CPF_CNPJ").AsString() == x.f("CODIGO_ENTIDADE").AsString(), c.documentoCodigo);
    }
}

// In Brazil a stored entity without a country may be given one; with one, its country is fixed.
// (The country's search button is enabled with every button of an active entity.)
TEST_F(EntidadeFormas, AStoredEntityWithoutACountryMayBeGivenOne) {
    for (bool semPais : {false, true}) {
        SCOPED_TRACE(semPais);
        if (semPais) conn->exec("UPDATE MERIX_VEN.ENTIDADE SET ID_PAIS = NULL WHERE ID_ENTIDADE = 1001");
        Detalhe x(1001, false);
        EXPECT_EQ(x.d->DBEPais->isEnabled(), semPais);
    }
}

// A code another entity holds: the save says whose it is and the clerk's row stays as typed.
TEST_F(EntidadeFormas, ACodeAnotherEntityHoldsIsToldAndTheRowKept) {
    conn->exec("CREATE UNIQUE INDEX MERIX_VEN.UK_TESTE_CODIGO_ENTIDADE ON MERIX_VEN.ENTIDADE (CODIGO_ENTIDADE)");
    Detalhe x(0, true);
    preencheValida(x);
    walk::preenche(x.d->dbeEntidade, "1001");
    ui::Messages::clearLog();
    bool gravou = false;
    ui::dispatch([&] { gravou = x.d->GravaEntidade(); });
    EXPECT_FALSE(gravou);
    EXPECT_EQ(ultimaMensagem(), "O código 1001 já pertence à entidade \"" +
                                    valor("SELECT NOME FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = 1001") +
                                    "\". Informe outro código.");
    EXPECT_NE(x.d->qryEntidade.State(), db::dsBrowse);
    EXPECT_EQ(x.d->qryEntidade.updateStatus(), db::usInserted);
    EXPECT_EQ(x.f("NOME").AsString(), "NOVA EMPRESA LTDA");
    EXPECT_EQ(x.f("CODIGO_ENTIDADE").AsString(), "1001");
    EXPECT_EQ(walk::le(walk::outraEstacao(path()), "SELECT COUNT(*) FROM MERIX_VEN.ENTIDADE WHERE NOME = 'NOVA EMPRESA LTDA'")
                  .asString(),
              "0");
}

// The phones grid's pop-up adds and deletes as its buttons do.
TEST_F(EntidadeFormas, ThePhonesPopupAddsAndDeletes) {
    conn->exec("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_TELEMARKETING = 1");
    Detalhe x(1001, false);
    ASSERT_NE(x.d->Adiciona1, nullptr);
    ASSERT_EQ(ui::popupMenuOf(x.d->cc) ? ui::popupMenuOf(x.d->cc)->find(QStringLiteral("Adiciona1")) : nullptr, x.d->Adiciona1);
    x.d->Adiciona1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(x.d->Q_Telefones.State(), db::dsInsert);
    x.d->Q_Telefones.Cancel();
    ui::Messages::clearLog();
    ui::Messages::answer(ui::IDNO);
    x.d->Exclui1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ultimaMensagem(), "Deseja excluir registro?");
}

// The postal-code list prints its report: "Imprime" is enabled and previews the codes.
TEST_F(EntidadeFormas, ThePostalCodeListPrintsItsReport) {
    auto* lista = new TF_CepCadastro();
    lista->Show();
    QApplication::processEvents();
    EXPECT_TRUE(lista->B_Print->isEnabled());
    const std::string cep = valor("SELECT MIN(CEP) FROM MERIX_FIN.CEP");
    QStringList textos;
    walk::Modal previa([&](QWidget* w) {
        auto* p = dynamic_cast<report::TPreviewWindow*>(w);
        ASSERT_NE(p, nullptr);
        textos = p->viewer()->Report()->page(0).texts();
        p->close();
    });
    walk::clica(lista->B_Print);
    EXPECT_TRUE(previa.viu());
    for (const QString& t : {QStringLiteral("Cep"), QStringLiteral("Cidade"), QString::fromStdString(cep)})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << textos.join('|').toStdString();
    lista->Free();
}

}  // namespace
