// The entity detail window as the clerk sees it: every control under its name, and a layout that
// fits a 1366x768 screen with each caption beside its field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/tests/EntidadesFixture.h"

namespace {

// Adds nothing to the base fixture; the separate name groups these window checks in a suite of
// their own. Each test builds its own Detalhe, so a row left in edit state or a changed form does
// not reach the next window through the object.
class EntidadeTela : public EntidadesBase {};


// The table pairs an object name with a class name, both as strings, because the lookup goes
// through Qt's object tree and meta-objects and not through the window's C++ members. Renaming a
// control or changing its base class therefore compiles and shows up only here.
TEST_F(EntidadeTela, EveryNamedControlIsFoundByItsNameAndClass) {
    struct Controle {
        const char* nome;
        // Compared with the class and its bases, so the entry is the least the control must be:
        // "QWidget" accepts whatever widget bears the name, while "ui::TDBEdit" needs that class
        // or one derived from it. The namespace is part of the string.
        const char* classe;
    };
    const Controle controles[] = {
        {"PageControl1", "ui::TPageControl"},       {"TabDados", "QWidget"},
        {"dbrgFormaJuridica", "ui::TDBRadioGroup"}, {"dbeEntidade", "ui::TDBEdit"},
        {"dbeCPF_CNPJ", "ui::TDBEdit"},             {"sbPesquisaCPF_CNPJ", "ui::TSpeedButton"},
        {"CB_DocumentoTemporario", "ui::TDBCheckBox"}, {"DBERG", "ui::TDBEdit"},
        {"dbeRazaoSocial", "ui::TDBEdit"},          {"dbeNomeFantasia", "ui::TDBEdit"},
        {"dbeEndereco", "ui::TDBEdit"},             {"DBENUMERO", "ui::TDBEdit"},
        {"DBECOMPLEMENTOENDERECO", "ui::TDBEdit"},  {"dbeBairro", "ui::TDBEdit"},
        {"dbeCidade", "ui::TDBEdit"},               {"dbeCEP", "ui::TDBEdit"},
        {"sbPesquisaCEP", "ui::TSpeedButton"},      {"sbCadastroCep", "ui::TSpeedButton"},
        {"dbeUF", "ui::TDBEdit"},                   {"DBEPais", "ui::TDBEdit"},
        {"b_pais", "ui::TSpeedButton"},             {"dbeEMail", "ui::TDBEdit"},
        {"dbeCaixaPostal", "ui::TDBEdit"},          {"dbeTelefone", "ui::TDBEdit"},
        {"dbeFAX", "ui::TDBEdit"},                  {"DBEdit1", "ui::TDBEdit"},
        {"dbeRG_IE", "ui::TDBEdit"},                {"DBIE_MUNI", "ui::TDBEdit"},
        {"dbeObservacoes", "ui::TDBEdit"},          {"DBContato", "ui::TDBEdit"},
        {"DBCodigoIntegracao", "ui::TDBEdit"},      {"CkSimplesNacional", "ui::TDBCheckBox"},
        {"SpeedButton1", "ui::TSpeedButton"},       {"DBDateEdit1", "ui::TDBDateEdit"},
        {"CB_NaoContribuenteICMS", "ui::TDBCheckBox"}, {"chkParteRelacional", "ui::TDBCheckBox"},
        {"chkRegimeEspecial", "ui::TDBCheckBox"},   {"dbeCNAE", "ui::TDBEdit"},
        {"pnlRegimeEspecial", "ui::TPanel"},        {"gbTipos", "ui::TGroupBox"},
        {"cbAssessorPecuario", "ui::TCheckBox"},    {"rbAssessorPecuario", "QRadioButton"},
        {"cbCliente", "ui::TCheckBox"},             {"rbCliente", "QRadioButton"},
        {"cbFornecedor", "ui::TCheckBox"},          {"rbFornecedor", "QRadioButton"},
        {"cbFuncionario", "ui::TCheckBox"},         {"rbFuncionario", "QRadioButton"},
        {"cbPecuarista", "ui::TCheckBox"},          {"rbPecuarista", "QRadioButton"},
        {"cbRepresentante", "ui::TCheckBox"},       {"rbRepresentante", "QRadioButton"},
        {"cbTransportadora", "ui::TCheckBox"},      {"rbTransportadora", "QRadioButton"},
        {"cbCooperado", "ui::TCheckBox"},           {"rbCooperado", "QRadioButton"},
        {"cbTerceiro", "ui::TCheckBox"},            {"rbTerceiro", "QRadioButton"},
        {"bbEditTipoEntidade", "ui::TButton"},      {"bbDelTipoEntidade", "ui::TButton"},
        {"TabEmail", "ui::TTabSheet"},              {"cxGrid1", "ui::DBGrid"},
        {"TabTelefones", "ui::TTabSheet"},          {"cc", "ui::DBGrid"},
        {"B_Novo", "QWidget"},                      {"B_Grava", "QWidget"},
        {"B_Sair", "QWidget"},                      {"B_Historico", "ui::TSpeedButton"},
        {"B_Bloquear", "ui::TSpeedButton"},         {"PnlEntidadeBloqueada", "ui::TPanel"},
    };
    Detalhe j(1001, false);
    for (const Controle& c : controles) {
        SCOPED_TRACE(c.nome);
        // The search is recursive, so a control is found however deep in tabs, panels and group
        // boxes it sits; moving it to another container does not break this check.
        auto* w = j.d->findChild<QWidget*>(QString::fromLatin1(c.nome));
        // Must stop the test, since the next line dereferences the pointer, and the column checks
        // further down look up names from this same table without testing for null.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(c.classe)) << w->metaObject()->className();
    }
    // The bound controls write the columns the window reads.
    const std::pair<const char*, const char*> campos[] = {
        {"DBCodigoIntegracao", "CODIGO_ANTIGO"}, {"dbeCNAE", "CODIGO_CNAE"}, {"dbeObservacoes", "OBSERVACAO"}};
    for (auto [nome, campo] : campos)
        EXPECT_EQ(j.d->findChild<ui::TDBEdit*>(QString::fromLatin1(nome))->DataField(), campo) << nome;
    // Names and columns do not always match, as with chkParteRelacional and PARTE_RELACIONADA, so
    // each pair is spelled out. Two check boxes with their columns swapped would look right on
    // screen and still store each other's value.
    const std::pair<const char*, const char*> marcas[] = {{"CkSimplesNacional", "SIMPLES_NACIONAL"},
                                                          {"CB_NaoContribuenteICMS", "NAO_CONTRIBUINTE_ICMS"},
                                                          {"chkParteRelacional", "PARTE_RELACIONADA"},
                                                          {"chkRegimeEspecial", "REGIME_ESPECIAL"}};
    for (auto [nome, campo] : marcas)
        EXPECT_EQ(j.d->findChild<ui::TDBCheckBox*>(QString::fromLatin1(nome))->DataField(), campo) << nome;
    // Present and bound, yet hidden: isVisibleTo answers for the control and its parents up to the
    // window, so the result does not hang on the window itself being on screen.
    EXPECT_FALSE(j.d->dbeCNAE->isVisibleTo(j.d));
}

// Every shown caption sits on its field's row, left of it; every shown control lies inside the
// window, and the window fits the screen. ERP_TELAS_DIR, when set, receives a picture per form.
// Typed through the keyboard, an edit takes no more than its column holds and a masked edit keeps
// its mask: the clerk cannot type past the database.
TEST_F(EntidadeTela, TypingKeepsToTheColumnsAndTheMasks) {
    Detalhe j(1001, false);
    TF_Entidade2_Detalhe& d = *j.d;
    d.qryEntidade.Edit();
    // The limit is read from the field, so the test follows the column if it is widened. With a
    // size of 20, for example, 40 letters are typed and 20 must remain.
    const int nome = d.qryEntidade.FieldByName("NOME").Size;
    ASSERT_GT(nome, 0);
    d.dbeRazaoSocial->setFocus();
    // The selection makes the first key replace the stored name; without it the typed letters
    // would join the old text and the result would depend on the data.
    d.dbeRazaoSocial->selectAll();
    QTest::keyClicks(d.dbeRazaoSocial, QString(nome + 20, QChar('A')));
    EXPECT_EQ(d.dbeRazaoSocial->text().size(), nome);
    d.dbeCEP->setFocus();
    d.dbeCEP->selectAll();
    // The letters are refused and the hyphen comes from the mask: 04538 fills the first group, abc
    // is dropped, 133 fills the second, and 999 finds no place left.
    QTest::keyClicks(d.dbeCEP, QStringLiteral("04538abc133999"));
    EXPECT_EQ(d.dbeCEP->text().toStdString(), "04538-133");
}

// Runs the same geometry checks once per person form and once more with telemarketing on, since
// both settings can change which controls are shown.
TEST_F(EntidadeTela, LayoutFitsTheScreenWithEachCaptionBesideItsField) {
    const char* pasta = std::getenv("ERP_TELAS_DIR");
    struct Caso {
        const char* forma;
        bool telemarketing;
    };
    for (const Caso& c : {Caso{"J", false}, Caso{"F", false}, Caso{"E", false}, Caso{"J", true}}) {
        SCOPED_TRACE(std::string(c.forma) + (c.telemarketing ? " telemarketing" : ""));
        // Written before the window is built and in every round, 0 as well as 1, so that no case
        // depends on the value an earlier one left.
        conn->exec(std::string("UPDATE MERIX.CONFIG_MERIX SET UTILIZA_TELEMARKETING = ") + (c.telemarketing ? "1" : "0"));
        Detalhe j(1001, false);
        TF_Entidade2_Detalhe& d = *j.d;
        d.qryEntidade.Edit();
        d.qryEntidade.FieldByName("TIPO_ENTIDADE").AsString(c.forma);
        // The field was set from code and not by a click, so the click handler is called by hand
        // to bring the window in line with the new form.
        d.dbrgFormaJuridicaClick();
        // Lets pending layout work finish; sizes read before this could still be those of the
        // previous form.
        QApplication::processEvents();
        // The frame geometry counts the title bar and borders too, so the whole window may take at
        // most 728 pixels.
        EXPECT_LE(d.frameGeometry().height(), 768 - 40);  // a taskbar stays visible
        EXPECT_LE(d.frameGeometry().width(), 1366);
        const QRect janela = d.rect();
        for (QWidget* w : d.TabDados->findChildren<QWidget*>()) {
            // Hidden controls are left out because their position is not kept up to date by the
            // layout.
            if (!w->isVisibleTo(&d)) continue;
            // Positions are relative to each control's parent, so they are mapped to the window
            // before being compared with its rectangle or with one another.
            const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
            EXPECT_TRUE(janela.contains(r)) << w->objectName().toStdString();
            auto* l = qobject_cast<QLabel*>(w);
            // Only a label tied to a field by its buddy is held to the caption rules; plain labels
            // and other controls need only lie inside the window.
            if (!l || !l->buddy()) continue;
            QWidget* campo = l->buddy();
            EXPECT_TRUE(campo->isVisibleTo(&d)) << "caption without its field: " << l->objectName().toStdString();
            const QRect rc(campo->mapTo(&d, QPoint(0, 0)), campo->size());
            // QRect's right edge is the last pixel inside, left + width - 1: a caption at 10 that
            // is 50 wide ends at 59, so its field may start at 59 or beyond.
            EXPECT_LE(r.right(), rc.left()) << l->objectName().toStdString();
            // Centres are compared, not tops, because a label and its edit differ in height; a
            // caption centred at 100 accepts a field centred from 96 to 104.
            EXPECT_LE(std::abs(r.center().y() - rc.center().y()), 4) << l->objectName().toStdString();
            EXPECT_GE(r.width(), l->sizeHint().width()) << "cut caption: " << l->objectName().toStdString();
        }
        // The same rule from the field's side: a field hidden by the chosen form takes its caption
        // with it.
        for (QLabel* l : d.TabDados->findChildren<QLabel*>()) {
            if (l->buddy() && !l->buddy()->isVisibleTo(&d)) {
                EXPECT_FALSE(l->isVisibleTo(&d)) << l->objectName().toStdString();
            }
        }
        // Group boxes take the height of their rows, not a share of the window.
        for (QWidget* g : {static_cast<QWidget*>(d.dbrgFormaJuridica), static_cast<QWidget*>(d.gbDadosAdicionais)})
            EXPECT_LE(g->height(), g->sizeHint().height() + 2) << g->objectName().toStdString();
        // The suffix keeps the two "J" rounds apart: entidade_J.png and entidade_J_tele.png.
        if (pasta)
            d.grab().save(QString::fromLocal8Bit(pasta) + "/entidade_" + c.forma + (c.telemarketing ? "_tele" : "") + ".png");
        // Drops the form set above, which was never posted, so the stored entity keeps its own.
        d.qryEntidade.Cancel();
    }
}

}  // namespace
