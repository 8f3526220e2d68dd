// The certificate windows' defaults and searches on a fresh demo database: the company's print
// parameters (written by another workstation) fill the edits when a company is chosen, the
// consignee and product searches fill the codes and names, and the company layout table knows the
// companies the layouts hand over to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "host/erphost/FormulariosEmpresa.h"
#include "host/print/PesquisaHost.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "framework/tests/Caminhada.h"
#include "host/tests/HostPrintFixture.h"

namespace {

class CertificateWindowsTest : public hostprint::DemoDatabaseTest {
protected:
    CertificateWindowsTest() : DemoDatabaseTest("erp_certificate_windows_") {}

    host::Host& start(int company) {
        host::Host& h = hostprint::sharedHost();
        h.login({path, hostprint::kUser, hostprint::kPassword, 1, company});
        return h;
    }

    // Another workstation's change, committed before the window reads it.
    void outro(const std::string& sql) { erpdb::openAsOwner(path)->exec(sql); }
};

// The search window open over `janela`, answered with the text typed and the row chosen (OK), or
// cancelled when `linha` is negative.
void respondePesquisa(const QString& texto, int linha, std::string* vistos = nullptr) {
    QTimer::singleShot(0, [=] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TF_PesquisaHost*>(t); p && p->isVisible()) {
                p->Word_Search->setText(texto);
                if (vistos) *vistos = std::to_string(p->Query.RecordCount());
                if (linha < 0) {
                    p->B_Cancela->click();
                    return;
                }
                p->Query.First();
                for (int i = 0; i < linha; ++i) p->Query.Next();
                p->B_OK->click();
            }
    });
}

// The window's own message box (the print windows' library shows its own), read and closed as the
// clerk would.
void leAviso(std::string* texto) {
    QTimer::singleShot(50, [texto] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(t); box && box->isVisible()) {
                *texto = box->text().toStdString();
                box->accept();
            }
    });
}

// Company 50's parameters fill series, degrees and copies when the window opens on it; another
// period keeps what the clerk typed; another company brings its own, and a company without
// parameters leaves the edits as they are.
TEST_F(CertificateWindowsTest, OrderWindowTakesTheChosenCompanysPrintParameters) {
    outro("UPDATE MERIX_VEN.PARAMETROS SET SERIE_CERTIFICADO = 7, GRAUS_CERTIFICADO = -12, VIAS_CERTIFICADO = 5 "
          "WHERE CODIGO_EMPRESA = 50");
    outro("UPDATE MERIX_VEN.PARAMETROS SET SERIE_CERTIFICADO = NULL, GRAUS_CERTIFICADO = NULL, VIAS_CERTIFICADO = NULL "
          "WHERE CODIGO_EMPRESA = 640");
    outro("DELETE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 641");
    host::Host& h = start(50);
    TF_CertificadoInspecao j(h.connection());
    EXPECT_EQ(j.edSerie->Text(), "0");  // the window's own until a company is chosen
    j.AbreRomaneios(50);
    EXPECT_EQ(j.edSerie->Text(), "7");
    EXPECT_EQ(j.edGrau1->Text(), "-12");
    EXPECT_EQ(j.edVias->Value(), 5);

    j.edSerie->setText("9");
    j.VuzuzeDateTimeEdit1->setTexto("01/01/2000");
    j.AtualizaRomaneios();
    EXPECT_EQ(j.edSerie->Text(), "9");

    auto escolhe = [&](long long empresa) {
        j.DBLookupComboBox1->setKeyValue(db::Value(empresa));
        j.DBLookupComboBox1->OnClick();
    };
    // Null parameters are the defaults 1, 0 and 3.
    escolhe(640);
    EXPECT_EQ(j.EmpresaEscolhida(), 640);
    EXPECT_EQ(j.edSerie->Text(), "1");
    EXPECT_EQ(j.edGrau1->Text(), "0");
    EXPECT_EQ(j.edVias->Value(), 3);
    j.edSerie->setText("9");
    escolhe(641);
    EXPECT_EQ(j.EmpresaEscolhida(), 641);
    EXPECT_EQ(j.edSerie->Text(), "9");
    EXPECT_EQ(j.edVias->Value(), 3);
}

// The stand-alone window gets the session company's series, degrees and copies (in two digits, as
// the form prints them).
TEST_F(CertificateWindowsTest, StandAloneWindowTakesTheCompanysPrintParameters) {
    struct Caso {
        const char* parametros;
        const char* serie;
        const char* graus;
        const char* vias;
    };
    for (const Caso& c : {Caso{"SERIE_CERTIFICADO = 2, GRAUS_CERTIFICADO = -18, VIAS_CERTIFICADO = 4", "2", "-18", "04"},
                          Caso{"SERIE_CERTIFICADO = NULL, GRAUS_CERTIFICADO = NULL, VIAS_CERTIFICADO = 12", "1", "0", "12"}}) {
        SCOPED_TRACE(c.parametros);
        outro(std::string("UPDATE MERIX_VEN.PARAMETROS SET ") + c.parametros + " WHERE CODIGO_EMPRESA = 648");
        host::Host& h = start(648);
        TF_CertificadoInspecaoAvulsa j(h.connection());
        j.AplicaParametrosImpressao(648);
        EXPECT_EQ(j.Edit9->Text(), c.serie);
        EXPECT_EQ(j.Edit10->Text(), c.graus);
        EXPECT_EQ(j.Edit7->Text(), c.vias);
    }
    // No parameters: the window's own.
    outro("DELETE FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 648");
    host::Host& h = start(648);
    TF_CertificadoInspecaoAvulsa j(h.connection());
    j.AplicaParametrosImpressao(648);
    EXPECT_EQ(j.Edit7->Text(), "03");
    EXPECT_EQ(j.Edit9->Text(), "1");
}

// The inspection number is typed only for a company whose parameters ask for it.
TEST_F(CertificateWindowsTest, InvoiceWindowAsksForTheSifOnlyWhereTheCompanyWantsIt) {
    const auto* tipo = host::TipoDoCertificadoNotaAvulsa("ex_impressao_guia_transito_glendor");
    ASSERT_NE(tipo, nullptr);
    host::Host& h = start(645);
    TF_Rel_Nota_Avulsa_Certificado_Inspecao j(h.connection());
    auto* rotulo = j.findChild<QLabel*>("lblEdtSif");
    ASSERT_NE(rotulo, nullptr);
    host::PreparaCertificadoNotaAvulsa(j, 64011, 645, *tipo);  // company 645 asks
    EXPECT_TRUE(j.EdtSif->isEnabled());
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_EQ(j.edVias->Value(), 4);
    host::PreparaCertificadoNotaAvulsa(j, 64006, 645, *tipo);  // company 642 does not
    EXPECT_FALSE(j.EdtSif->isEnabled());
    EXPECT_FALSE(rotulo->isEnabled());
    EXPECT_EQ(j.EdtSif->Text(), "");
    // Another workstation turns it on for 642.
    outro("UPDATE MERIX_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 1 WHERE CODIGO_EMPRESA = 642");
    host::PreparaCertificadoNotaAvulsa(j, 64006, 645, *tipo);
    EXPECT_TRUE(j.EdtSif->isEnabled());
}

// The consignee: the search narrows the clients by name and gives the chosen one's name and city;
// a client's code and Enter in the edit do the same; an unknown code is said and changes nothing;
// a cancelled search changes nothing.
TEST_F(CertificateWindowsTest, ConsigneeBySearchOrByCode) {
    host::Host& h = start(648);
    TF_CertificadoInspecaoAvulsa j(h.connection());
    j.Show();
    QApplication::processEvents();
    EXPECT_TRUE(j.B_PesquisaCliente->isVisible());
    EXPECT_GT(j.B_PesquisaCliente->width(), 10);
    std::string vistos;
    respondePesquisa("BOA CARNE", 0, &vistos);
    j.B_PesquisaCliente->click();
    QApplication::processEvents();
    EXPECT_EQ(vistos, "1");
    EXPECT_EQ(j.Edit2->Text(), "SUPERMERCADO BOA CARNE LTDA");
    EXPECT_EQ(j.Edit4->Text(), "SAO PAULO - SP");

    respondePesquisa("JOAO", -1);
    j.B_PesquisaCliente->click();
    QApplication::processEvents();
    EXPECT_EQ(j.Edit2->Text(), "SUPERMERCADO BOA CARNE LTDA");

    // A quote in the text is only text.
    respondePesquisa("D'AGUA", -1, &vistos);
    j.B_PesquisaCliente->click();
    QApplication::processEvents();
    EXPECT_EQ(vistos, "0");

    j.Edit2->setFocus();
    j.Edit2->setText("502");
    emit j.Edit2->editingFinished();
    QApplication::processEvents();
    EXPECT_EQ(j.Edit2->Text(), "JOAO CARLOS DA SILVA");
    EXPECT_EQ(j.Edit4->Text(), "CAMPINAS - SP");

    std::string aviso;
    leAviso(&aviso);
    EXPECT_FALSE(j.EscolheCliente(999999));
    EXPECT_EQ(aviso, "Cliente 999999 não cadastrado.");
    EXPECT_EQ(j.Edit2->Text(), "JOAO CARLOS DA SILVA");
    // A name is no code: left as typed.
    j.Edit2->setText("MERCADO CENTRAL");
    emit j.Edit2->editingFinished();
    QApplication::processEvents();
    EXPECT_EQ(j.Edit2->Text(), "MERCADO CENTRAL");
}

// The item dialog's search puts the chosen product's code in the dialog, which then reads as an
// item; without a connection the dialog has no search.
TEST_F(CertificateWindowsTest, ProductCodeBySearch) {
    host::Host& h = start(648);
    TF_CertificadoInspecaoAvulsaProduto d(nullptr, h.connection());
    EXPECT_FALSE(d.B_PesquisaProduto->isHidden());
    respondePesquisa("TRASEIRO RESFRIADO", 0);
    d.B_PesquisaProduto->click();
    QApplication::processEvents();
    EXPECT_EQ(d.EdCodigoProduto->Text(), "1010");
    d.EdPeso->setText("12,5");
    d.EdVolume->setText("2");
    d.EdNatureza->setText("CAIXAS");
    const auto item = d.Item();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->codigoProduto, 1010);

    TF_CertificadoInspecaoAvulsaProduto semBase;
    EXPECT_TRUE(semBase.B_PesquisaProduto->isHidden());
}

// The company list shows each code whole: two digits at least, a three-digit code uncut.
TEST_F(CertificateWindowsTest, CompanyListShowsTheWholeCode) {
    struct Caso {
        long long empresa;
        const char* inicio;
    };
    for (const Caso& c : {Caso{1, "(01) "}, Caso{50, "(50) "}, Caso{532, "(532) "}}) {
        SCOPED_TRACE(c.empresa);
        outro("INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT 'ANA', " + std::to_string(c.empresa) +
              " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA' AND "
              "CODIGO_EMPRESA = " + std::to_string(c.empresa) + ")");
        host::Host& h = start(int(c.empresa));
        TF_CertificadoInspecao j(h.connection());
        j.AbreRomaneios(c.empresa);
        EXPECT_EQ(j.EmpresaEscolhida(), c.empresa);
        EXPECT_TRUE(j.DBLookupComboBox1->currentText().startsWith(c.inicio)) << j.DBLookupComboBox1->currentText().toStdString();
    }
}

// The item dialog's labels are the Alt letters of their edits: Alt+C goes to the product code,
// whose label shows no "&".
TEST_F(CertificateWindowsTest, ItemDialogAltLettersGoToTheirEdits) {
    host::Host& h = start(648);
    TF_CertificadoInspecaoAvulsaProduto d(nullptr, h.connection());
    d.show();
    QApplication::processEvents();
    struct Caso {
        char letra;
        QWidget* campo;
    };
    for (const Caso& c : {Caso{'p', d.EdPeso}, Caso{'c', d.EdCodigoProduto}, Caso{'n', d.EdNatureza}, Caso{'v', d.EdVolume}}) {
        SCOPED_TRACE(c.letra);
        walk::alt(&d, c.letra);
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
    }
}

// A layout that hands a company over to another layout of the same client is that company's form
// too (a return or stand-alone invoice of it prints on its own plant's form), on top of the
// layout's own company.
TEST(CompanyLayouts, HandOversAreTheCompanysForms) {
    struct Caso {
        const char* exportName;
        long long empresa;
        bool proprio;
    };
    for (const Caso& c : {
             Caso{"ex_impressao_nota_saida_quenvar", 51, true},
             Caso{"ex_impressao_nota_saida_quenvar", 4, true},
             Caso{"ex_impressao_nota_devolucao_quenvar", 362, true},
             Caso{"ex_impressao_nota_devolucao_quenvar", 5, true},
             Caso{"ex_impressao_nota_devolucao_quenvar_continuo", 4, true},
             Caso{"ex_impressao_nota_devolucao_quenvar_calvimor", 4, true},
             Caso{"ex_impressao_nota_devolucao_dastrel", 6, true},
             Caso{"ex_impressao_nota_avulsa_quenvar", 5, true},
             Caso{"ex_impressao_nota_avulsa_quenvar_parvone", 4, true},
             Caso{"ex_impressao_nota_avulsa_kalvoto", 3, true},
             Caso{"ex_ImpressaoNotaAvulsaVunda", 3, true},
             Caso{"ex_impressao_nota_avulsa_brivonel", 7, true},
             Caso{"ex_impressao_nota_avulsa_kalvoto", 4, false},
             Caso{"ex_impressao_nota_avulsa_quenvar", 3, false},
             Caso{"ex_impressao_nota_devolucao_quenvar_soltari", 5, false},
         }) {
        SCOPED_TRACE(std::string(c.exportName) + " " + std::to_string(c.empresa));
        EXPECT_EQ(host::FormularioDaEmpresa("ledgerpatch", c.exportName, c.empresa), c.proprio);
    }
    EXPECT_EQ(host::EmpresasDoFormulario("ledgerpatch", "ex_impressao_nota_saida_quenvar"),
              (std::vector<long long>{51, 4, 5}));
}

}  // namespace
