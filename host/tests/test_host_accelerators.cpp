// The host's own windows and dialogs, each page of them as the clerk sees it: no two controls
// reachable on one page share an Alt letter, and no caption shows its "&" as a character (a label
// with an Alt letter names the control it goes to).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/Host.h"
#include "host/erphost/LoginDialog.h"
#include "host/erphost/PrintDialog.h"
#include "host/erphost/PrintProgress.h"
#include "host/erphost/PrinterSetup.h"
#include "host/erphost/SaidaJanela.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "host/tests/HostPrintFixture.h"

namespace {

class HostAccelerators : public hostprint::DemoDatabaseTest {
protected:
    HostAccelerators() : DemoDatabaseTest("erp_host_accelerators_") {}

    host::Host& start(int company) {
        host::Host& h = hostprint::sharedHost();
        h.login({path, hostprint::kUser, hostprint::kPassword, 1, company});
        return h;
    }
};

// The Alt letter of a caption (0: none); "&&" is a shown "&".
QChar letra(const QString& texto) {
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != '&') continue;
        if (texto[i + 1] == '&') {
            ++i;
            continue;
        }
        return texto[i + 1].toUpper();
    }
    return QChar();
}

// The Alt letters of what the page shows now, by letter, each with the captions that hold it; and
// the captions whose "&" is shown as a character.
void confere(QWidget* janela, const std::string& pagina) {
    SCOPED_TRACE(pagina);
    std::map<QChar, QStringList> letras;
    auto anota = [&](const QString& texto) {
        if (QChar c = letra(texto); !c.isNull()) letras[c] << texto;
    };
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) anota(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) anota(g->title());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) anota(t->tabText(i));
        if (auto* l = qobject_cast<QLabel*>(w); l && l->textFormat() != Qt::RichText && !letra(l->text()).isNull()) {
            EXPECT_NE(l->buddy(), nullptr) << "\"" << l->text().toStdString() << "\" shows its & as a character";
            anota(l->text());
        }
    }
    for (const auto& [c, textos] : letras)
        EXPECT_EQ(textos.size(), 1) << "Alt+" << QString(c).toStdString() << ": " << textos.join(" | ").toStdString();
}

// Every page: each tab of each page control in turn.
void conferePaginas(QWidget* janela, const std::string& nome) {
    janela->show();
    QApplication::processEvents();
    const auto abas = janela->findChildren<QTabWidget*>();
    if (abas.isEmpty()) confere(janela, nome);
    for (QTabWidget* a : abas)
        for (int i = 0; i < a->count(); ++i) {
            a->setCurrentIndex(i);
            QApplication::processEvents();
            confere(janela, nome + " / " + a->tabText(i).trimmed().toStdString());
        }
    janela->hide();
}

TEST_F(HostAccelerators, NoPageSharesAnAltLetter) {
    struct Caso {
        const char* nome;
        int empresa;
        std::function<std::unique_ptr<QWidget>(host::Host&)> abre;
    };
    const Caso casos[] = {
        {"Login", 1, [](host::Host& h) { return std::make_unique<host::LoginDialog>(h, host::LoginData{}); }},
        {"NotasDeSaida", 30,
         [](host::Host& h) { return std::make_unique<host::PrintDialog>(h, "ledgerpatch", "ex_ImpressaoNotaSaidaSormaki"); }},
        {"Boletos", 80,
         [](host::Host& h) {
             return std::make_unique<host::PrintDialog>(h, "ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco");
         }},
        {"ConfigurarImpressora", 1,
         [](host::Host&) { return std::make_unique<host::PrinterSetupDialog>(nullptr, "Arquivo", true, "fila"); }},
        {"DestinoDaImpressao", 1, [](host::Host&) { return std::make_unique<host::DestinoDialog>(host::DestinoEscolhido{}); }},
        {"Progresso", 1, [](host::Host&) { return std::make_unique<host::PrintProgress>(3); }},
        {"CertificadoPorPedido", 50,
         [](host::Host& h) {
             auto j = std::make_unique<TF_CertificadoInspecao>(h.connection());
             j->AbreRomaneios(50);
             return j;
         }},
        {"CertificadoAvulso", 648, [](host::Host& h) { return std::make_unique<TF_CertificadoInspecaoAvulsa>(h.connection()); }},
        {"ItemDoCertificadoAvulso", 648,
         [](host::Host& h) { return std::make_unique<TF_CertificadoInspecaoAvulsaProduto>(nullptr, h.connection()); }},
        {"CertificadoPorNota", 645,
         [](host::Host& h) { return std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(h.connection()); }},
    };
    for (const Caso& c : casos) {
        host::Host& h = start(c.empresa);
        auto janela = c.abre(h);
        conferePaginas(janela.get(), c.nome);
    }
}

}  // namespace
