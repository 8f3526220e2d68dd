// Every kind of print window the main window opens, offscreen on the demo's documents with the real
// libraries: the clerk's choices in the window print the page that `erphost print` prints for the
// same keys and values on a fresh copy of the demo; the company's own layouts come first in the
// menus, and another company's form asks first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "host/erphost/MainWindow.h"
#include "host/erphost/Print.h"
#include "host/erphost/PrintDialog.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "host/tests/HostPrintFixture.h"
#include "platform/ui/Messages.h"

namespace {

namespace fs = std::filesystem;

class MenuPrintsTest : public hostprint::DemoDatabaseTest {
protected:
    MenuPrintsTest() : DemoDatabaseTest("erp_menu_prints_") {}

    static host::Host& shared() { return hostprint::sharedHost(); }

    // Logged in as ANA in `company` on the database `db` (the test's own by default).
    host::Host& start(int company, const std::string& db = {}) {
        const std::string banco = db.empty() ? path : db;
        erpdb::openAsOwner(banco)->exec(
            "INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT 'ANA', " + std::to_string(company) +
            " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA' AND "
            "CODIGO_EMPRESA = " + std::to_string(company) + ")");
        host::Host& h = shared();
        h.login({banco, hostprint::kUser, hostprint::kPassword, 1, company});
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) h.handOver(h.load(lib));
        return h;
    }

    // The page `erphost print` leaves for the same run, on a fresh demo database of its own.
    std::string paginaDoComando(int company, const std::string& library, const std::string& exportName,
                                std::map<std::string, std::string> options) {
        const std::string outro = (dir / "comando.db").string();
        erpdb::createDatabase(outro, true, std::getenv("ERP_DATABASE_ROLE_PASSWORD"));
        host::Host& h = start(company, outro);
        const fs::path out = dir / "comando.txt";
        options["format"] = "text";
        options["out"] = out.string();
        EXPECT_EQ(runPrintCommand(h, {library, exportName}, options), 0);
        return hostprint::readFile(out);
    }

    std::string scalar(const std::string& sql) {
        auto cur = erpdb::openAsOwner(path)->execute(sql);
        return cur->next() ? cur->value(0).asString() : "<no row>";
    }
};

QAction* entrada(host::MainWindow& w, const std::string& library, const std::string& exportName) {
    for (const auto& [e, action] : w.Entradas())
        if (e.library == library && e.exportName == exportName) return action;
    return nullptr;
}

// The grid rows of these orders selected, the others not.
void marcaPedidos(TF_CertificadoInspecao& j, const std::vector<long long>& pedidos) {
    int linha = 0;
    for (j.Q_Pedidos.First(); !j.Q_Pedidos.Eof(); j.Q_Pedidos.Next(), ++linha) {
        const auto seq = static_cast<long long>(j.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        j.DBGrid2->selectRow(linha, std::find(pedidos.begin(), pedidos.end(), seq) != pedidos.end());
    }
}

// Typed key by key, as the clerk types (over the whole text when `substitui`: Ctrl+A first).
void digita(QWidget* campo, const QString& texto, bool substitui = false) {
    campo->setFocus();
    if (substitui) {
        QKeyEvent tudo(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(campo, &tudo);
    }
    for (QChar c : texto) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &tecla);
    }
}

// The item dialog of the stand-alone window, answered as the clerk would.
void digitaItem(const char* codigo, const char* peso, const char* volume, const char* natureza) {
    QTimer::singleShot(0, [=] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TF_CertificadoInspecaoAvulsaProduto*>(t); d && d->isVisible()) {
                d->EdCodigoProduto->setText(codigo);
                d->EdPeso->setText(peso);
                d->EdVolume->setText(volume);
                d->EdNatureza->setText(natureza);
                d->B_Confirma->click();
            }
    });
}

// A certificate or guide window opened from its menu entry: what the clerk chooses and types in it
// (`escolhe`, which also points its printers at the file and presses "Imprime"), and the same run
// as `erphost print` options.
struct CasoJanela {
    const char* nome;
    const char* library;
    const char* exportName;
    int company;
    std::function<void(host::MainWindow&, const std::string& out)> escolhe;
    std::map<std::string, std::string> options;
    const char* itens = nullptr;  // the typed items, as `erphost print --items` reads them
};

// Each window's print is the command's page: the order certificate with typed overrides, the
// order guide on the guide the entry opens with, a guide on the second printer, the invoice-based
// certificate and guide, and the stand-alone certificate of typed items.
class MenuWindowPrintTest : public MenuPrintsTest, public ::testing::WithParamInterface<CasoJanela> {};

TEST_P(MenuWindowPrintTest, PrintsTheCommandsPage) {
    const CasoJanela& caso = GetParam();
    host::Host& h = start(caso.company);
    host::MainWindow w(h);
    QAction* acao = entrada(w, caso.library, caso.exportName);
    ASSERT_NE(acao, nullptr);
    const fs::path out = dir / "janela.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        viu = w.CertificadoAberto || w.AvulsoAberto || w.NotaAvulsaAberta;
        if (!viu) return;
        caso.escolhe(w, out.string());
        if (w.CertificadoAberto) w.CertificadoAberto->Close();
        if (w.AvulsoAberto) w.AvulsoAberto->Close();
        if (w.NotaAvulsaAberta) w.NotaAvulsaAberta->Close();
    });
    acao->trigger();
    ASSERT_TRUE(viu);
    ASSERT_TRUE(fs::exists(out)) << "the window printed nothing";
    const std::string janela = hostprint::readFile(out);
    EXPECT_FALSE(janela.empty());
    auto options = caso.options;
    if (caso.itens) {
        const fs::path itens = dir / "itens.txt";
        std::ofstream(itens) << caso.itens;
        options["items"] = itens.string();
    }
    EXPECT_EQ(janela, paginaDoComando(caso.company, caso.library, caso.exportName, options));
}

void imprimePedidos(host::MainWindow& w, const std::string& out, const std::vector<long long>& pedidos) {
    TF_CertificadoInspecao& j = *w.CertificadoAberto;
    marcaPedidos(j, pedidos);
    auto destino = hostprint::destinoEmTexto(out);
    j.B_Imprime->click();
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, MenuWindowPrintTest,
    ::testing::Values(
        CasoJanela{"CertificadoPorPedido", "orderpatch", "ex_impressao_certificado_sanitario_zoltre", 50,
                   [](host::MainWindow& w, const std::string& out) {
                       TF_CertificadoInspecao& j = *w.CertificadoAberto;
                       EXPECT_EQ(j.EmpresaEscolhida(), 50);
                       EXPECT_EQ(j.CB_Romaneio->Text(), "9501");
                       EXPECT_EQ(j.VuzuzeRadioGroup1->ItemIndex(), 1);
                       digita(j.edit_data_emissao, "15/03/2024");
                       EXPECT_EQ(j.edit_data_emissao->Date(), QDate(1899, 12, 30).daysTo(QDate(2024, 3, 15)));
                       digita(j.edObsGeral, "carga conferida");
                       j.edVias->setValue(2);
                       imprimePedidos(w, out, {5001, 5002});
                   },
                   {{"select", "5001,5002"},
                    {"set", "edit_data_emissao=15/03/2024\nedObsGeral=carga conferida\nedVias=2"}}},
        CasoJanela{"GuiaPorPedido", "orderpatch", "ex_impressao_guia_transito_ambrel", 640,
                   [](host::MainWindow& w, const std::string& out) {
                       EXPECT_EQ(w.CertificadoAberto->VuzuzeRadioGroup1->ItemIndex(), 0);
                       imprimePedidos(w, out, {58011, 58012});
                   },
                   {{"select", "58011,58012"}}},
        CasoJanela{"GuiaNaSegundaImpressora", "orderpatch", "ex_impressao_guia_transito_murlane", 532,
                   [](host::MainWindow& w, const std::string& out) {
                       w.CertificadoAberto->edit_consignatario->setText("DISTRIBUIDORA TESTE");
                       imprimePedidos(w, out, {5321, 5322});
                   },
                   {{"select", "5321,5322"}, {"set", "edit_consignatario=DISTRIBUIDORA TESTE"}}},
        CasoJanela{"CertificadoPorNota", "ledgerpatch", "ex_impressao_certificado_sanitario_quenvar", 645,
                   [](host::MainWindow& w, const std::string& out) {
                       TF_Rel_Nota_Avulsa_Certificado_Inspecao& j = *w.NotaAvulsaAberta;
                       const int i = j.CB_Nota->findText("64010 - NF", Qt::MatchStartsWith);
                       ASSERT_GE(i, 0);
                       j.CB_Nota->setItemIndex(i);
                       j.edNumeroLacre->setText("778899");
                       auto destino = hostprint::destinoEmTexto(out);
                       j.B_Imprime->click();
                   },
                   {{"select", "64010"}, {"set", "edNumeroLacre=778899"}}},
        CasoJanela{"GuiaPorNota", "ledgerpatch", "ex_impressao_guia_transito_glendor", 642,
                   [](host::MainWindow& w, const std::string& out) {
                       TF_Rel_Nota_Avulsa_Certificado_Inspecao& j = *w.NotaAvulsaAberta;
                       EXPECT_EQ(j.rgTipoDocumento->ItemIndex(), 0);
                       const int i = j.CB_Nota->findText("64006 - NF", Qt::MatchStartsWith);
                       ASSERT_GE(i, 0);
                       j.CB_Nota->setItemIndex(i);
                       auto destino = hostprint::destinoEmTexto(out);
                       j.B_Imprime->click();
                   },
                   {{"select", "64006"}}},
        CasoJanela{"CertificadoAvulsoDeItensDigitados", "orderpatch",
                   "ex_impressao_certificado_sanitario_avulso_crovane", 648,
                   [](host::MainWindow& w, const std::string& out) {
                       TF_CertificadoInspecaoAvulsa& j = *w.AvulsoAberto;
                       digitaItem("1010", "250,5", "10", "CAIXAS");
                       j.B_Adiciona->click();
                       j.Edit2->setText("MERCADO CENTRAL");
                       auto destino = hostprint::destinoEmTexto(out);
                       j.B_Imprime->click();
                   },
                   {{"set", "Edit2=MERCADO CENTRAL"}}, "1010; 250,5; 10; CAIXAS\n"}),
    [](const auto& info) { return std::string(info.param.nome); });


// A duplicate or bank-slip entry of the menus: the print dialog on the company's invoices, and what
// the clerk chooses in its titles grid and slip fields.
struct CasoTitulos {
    const char* nome;
    const char* exportName;
    bool deixaUmDeFora;  // the last title of the grid is left out
    const char* primeiroBoleto;  // "" for the slips' own numbering; nullptr: no slip fields
    bool escolheBanco;
};

class MenuTitlesPrintTest : public MenuPrintsTest, public ::testing::WithParamInterface<CasoTitulos> {};

TEST_P(MenuTitlesPrintTest, PrintsTheCommandsPage) {
    const CasoTitulos& caso = GetParam();
    host::Host& h = start(80);
    host::MainWindow w(h);
    QAction* acao = entrada(w, "ledgerpatch", caso.exportName);
    ASSERT_NE(acao, nullptr);
    const fs::path out = dir / "janela.txt";
    std::map<std::string, std::string> options{{"select", "7601,7602"}};
    bool viu = false;
    QTimer::singleShot(0, [&] {
        host::PrintDialog* d = w.DialogoAberto;
        if (!d) return;
        viu = true;
        ASSERT_NE(d->GridTitulos, nullptr);
        EXPECT_EQ(d->EdPrimeiroBoleto != nullptr, caso.primeiroBoleto != nullptr);
        EXPECT_FALSE(d->EdPrimeiraNota->isVisible());
        if (isRawDuplicateExport(caso.exportName)) {
            EXPECT_FALSE(d->RbVisualizar->isEnabled());
            EXPECT_FALSE(d->RbPdf->isEnabled());
        }
        d->CbSomenteNaoImpressas->setChecked(false);
        d->SelecionaNotas({7601, 7602});
        const auto titulos = d->TitulosListados();
        ASSERT_GE(titulos.size(), 2u);
        EXPECT_EQ(d->TitulosSelecionados(), titulos);
        if (caso.deixaUmDeFora) {
            std::vector<long long> ficam(titulos.begin(), titulos.end() - 1);
            d->SelecionaTitulos(ficam);
            std::string lista;
            for (long long t : ficam) lista += (lista.empty() ? "" : ",") + std::to_string(t);
            options["titles"] = lista;
        }
        if (caso.primeiroBoleto) {
            d->EdPrimeiroBoleto->setText(caso.primeiroBoleto);
            if (*caso.primeiroBoleto) options["first-slip"] = caso.primeiroBoleto;
            d->EdDataBase->setDate(QDate(2024, 3, 20));
            options["base-date"] = "20/03/2024";
            if (caso.escolheBanco) {
                ASSERT_GE(d->CbBanco->count(), 2);
                d->CbBanco->setCurrentIndex(1);
                options["bank"] = std::to_string(d->CbBanco->currentData().toLongLong());
            }
        }
        d->RbTexto->setChecked(true);
        d->EdArquivo->setText(QString::fromStdString(out.string()));
        d->Imprimir();
        EXPECT_TRUE(d->LbSituacao->text().startsWith("2 nota(s) impressa(s)")) << d->LbSituacao->text().toStdString();
        d->reject();
    });
    acao->trigger();
    ASSERT_TRUE(viu);
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(hostprint::readFile(out), paginaDoComando(80, "ledgerpatch", caso.exportName, options));
}

INSTANTIATE_TEST_SUITE_P(
    Titulos, MenuTitlesPrintTest,
    ::testing::Values(CasoTitulos{"DuplicataDeTodosOsTitulos", "ex_impressao_duplicata_dulvero", false, nullptr, false},
                      CasoTitulos{"DuplicataEmTextoSemUmTitulo", "ex_impressao_duplicata_crovane", true, nullptr, false},
                      CasoTitulos{"BoletosNumeradosPelaImpressao", "ex_imprime_boletos_nota_saida_bradesco", false, "",
                                  false},
                      CasoTitulos{"BoletosDoPrimeiroNumeroDeUmBanco", "ex_imprime_boletos_nota_saida_banco_do_brasil",
                                  true, "500", true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The session company's own layouts come first, marked, the others under "Outros formulários";
// printing its invoices on another company's form asks first, and "Não" prints and writes nothing.
// A host setting gives a company its own list.
TEST_F(MenuPrintsTest, OwnLayoutsFirstAndAForeignFormAsks) {
    host::Host& h = start(30);
    {
        host::MainWindow w(h);
        QMenu* notas = nullptr;
        for (QAction* a : w.Menu(host::Area::Impressao)->actions())
            if (a->menu() && a->text() == "Notas fiscais de &saída") notas = a->menu();
        ASSERT_NE(notas, nullptr);
        const QList<QAction*> acoes = notas->actions();
        ASSERT_GE(acoes.size(), 2);
        EXPECT_EQ(acoes[0]->objectName().toStdString(), "ledgerpatch:ex_ImpressaoNotaSaidaSormaki");
        EXPECT_TRUE(acoes[0]->text().startsWith(QString::fromUtf8("\u2714 "))) << acoes[0]->text().toStdString();
        EXPECT_TRUE(acoes[0]->font().bold());
        QMenu* outros = acoes.back()->menu();
        ASSERT_NE(outros, nullptr);
        EXPECT_EQ(outros->title().remove('&').toStdString(), "Outros formulários");
        bool murlane = false;
        for (QAction* a : outros->actions()) {
            murlane = murlane || a->objectName() == "ledgerpatch:ex_impressao_nota_saida_murlane";
            EXPECT_FALSE(a->font().bold());
        }
        EXPECT_TRUE(murlane);
    }

    const std::string antes = scalar("SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001");
    const fs::path out = dir / "murlane.txt";
    auto imprime = [&](const char* exportName, int resposta) {
        host::PrintDialog d(h, "ledgerpatch", exportName);
        d.CbSomenteNaoImpressas->setChecked(false);
        d.SelecionaNotas({3001});
        d.RbTexto->setChecked(true);
        d.EdArquivo->setText(QString::fromStdString(out.string()));
        ui::Messages::clearLog();
        if (resposta) ui::Messages::answer(resposta);
        d.Imprimir();
        std::vector<std::string> perguntas;
        for (const auto& m : ui::Messages::log())
            if (m.text.find("Imprimir assim mesmo?") != std::string::npos) perguntas.push_back(m.text);
        return perguntas;
    };
    // "Não" (also the default button): nothing drawn, nothing written back.
    for (int resposta : {int(ui::IDNO), 0}) {
        EXPECT_EQ(imprime("ex_impressao_nota_saida_murlane", resposta),
                  std::vector<std::string>{"Este formulário não é o da empresa 30. Imprimir assim mesmo?"});
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA || '/' || SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001"), antes);
    }
    EXPECT_EQ(imprime("ex_impressao_nota_saida_murlane", ui::IDYES).size(), 1u);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001"), "I");
    fs::remove(out);

    // The setting makes Murlane company 30's form, and Sormaki no longer is.
    ::setenv("ERP_HOST_FORMULARIOS_EMPRESA_30", "ledgerpatch:ex_impressao_nota_saida_murlane", 1);
    EXPECT_TRUE(imprime("ex_impressao_nota_saida_murlane", 0).empty());
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(imprime("ex_ImpressaoNotaSaidaSormaki", ui::IDNO).size(), 1u);
    ::unsetenv("ERP_HOST_FORMULARIOS_EMPRESA_30");
}


// The certificate observation typed in the order window's memo is written back to the order and
// printed; an observation another workstation saved since the list was read is not overwritten.
TEST_F(MenuPrintsTest, OrderObservationIsWrittenBackUnlessAnotherClerkChangedIt) {
    host::Host& h = start(50);
    host::MainWindow w(h);
    QAction* acao = entrada(w, "orderpatch", "ex_impressao_certificado_sanitario_zoltre");
    ASSERT_NE(acao, nullptr);
    auto outro = erpdb::openAsOwner(path);
    auto observacao = [&](long long pedido) {
        auto cur = outro->execute("SELECT NVL(OBSERVACAO_CERTIFICADO, '-') FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                  std::to_string(pedido));
        return cur->next() ? cur->value(0).asString() : "<no row>";
    };
    const fs::path out = dir / "janela.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        TF_CertificadoInspecao* j = w.CertificadoAberto;
        if (!j) return;
        viu = true;
        ASSERT_EQ(j->Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsString(), "5001");
        digita(j->DBMemo1, "LOTES CONFERIDOS NA DOCA 3", true);
        imprimePedidos(w, out.string(), {5001, 5002});
        EXPECT_EQ(observacao(5001), "LOTES CONFERIDOS NA DOCA 3");
        // The other workstation saves 5002's observation after this list was read.
        outro->exec("UPDATE MERIX_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'DA OUTRA ESTACAO' WHERE SEQUENCIAL_PEDIDO = 5002");

        j->Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", db::Value(5002));
        digita(j->DBMemo1, "SOBRESCRITA", true);
        std::string erro;
        try {
            j->GravaObservacao();
        } catch (const std::exception& e) {
            erro = e.what();
        }
        EXPECT_NE(erro.find("alterado por outro usuário"), std::string::npos) << erro;
        j->Q_Pedidos.Cancel();
        j->Q_Pedidos.CancelUpdates();
        j->Close();
    });
    acao->trigger();
    ASSERT_TRUE(viu);
    EXPECT_NE(hostprint::readFile(out).find("LOTES CONFERIDOS NA DOCA 3"), std::string::npos);
    EXPECT_EQ(observacao(5002), "DA OUTRA ESTACAO");
}


// Company 50's orders on Ambrel's certificate (company 640's form) ask too: "Não" prints and
// stamps nothing, "Sim" prints.
TEST_F(MenuPrintsTest, ForeignCertificateFormAsks) {
    host::Host& h = start(50);
    host::MainWindow w(h);
    QAction* acao = entrada(w, "orderpatch", "ex_impressao_certificado_sanitario_ambrel");
    ASSERT_NE(acao, nullptr);
    EXPECT_FALSE(acao->font().bold());
    const fs::path out = dir / "ambrel.txt";
    bool viu = false;
    QTimer::singleShot(0, [&] {
        if (!w.CertificadoAberto) return;
        viu = true;
        ui::Messages::clearLog();
        ui::Messages::answer(ui::IDNO);
        imprimePedidos(w, out.string(), {5001, 5002});
        ASSERT_FALSE(ui::Messages::log().empty());
        EXPECT_EQ(ui::Messages::log().back().text, "Este formulário não é o da empresa 50. Imprimir assim mesmo?");
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C'"), "0");
        ui::Messages::answer(ui::IDYES);
        imprimePedidos(w, out.string(), {5001, 5002});
        w.CertificadoAberto->Close();
    });
    acao->trigger();
    ASSERT_TRUE(viu);
    EXPECT_TRUE(fs::exists(out));
}

// The period narrows the loading lists to those with orders issued in it (an order without a date
// is in every period); a date that is none is said and lists nothing.
TEST_F(MenuPrintsTest, CertificatePeriodChoosesTheLoadingLists) {
    erpdb::openAsOwner(path)->exec(
        "UPDATE MERIX_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('11/03/2024', 'DD/MM/YYYY') WHERE CODIGO_EMPRESA = 50");
    host::Host& h = start(50);
    host::MainWindow w(h);
    QAction* acao = entrada(w, "orderpatch", "ex_impressao_certificado_sanitario_zoltre");
    ASSERT_NE(acao, nullptr);
    bool viu = false;
    QTimer::singleShot(0, [&] {
        TF_CertificadoInspecao* j = w.CertificadoAberto;
        if (!j) return;
        viu = true;
        // Closed whatever fails below, so the window's loop ends.
        struct Fecha {
            TF_CertificadoInspecao* j;
            ~Fecha() { j->Close(); }
        } fecha{j};
        EXPECT_EQ(j->VuzuzeDateTimeEdit1->Text(), "11/03/2024");
        EXPECT_EQ(j->CB_Romaneio->Items(), QStringList{"9501"});
        auto periodo = [&](const char* inicio) {
            digita(j->VuzuzeDateTimeEdit1, inicio, true);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(j->VuzuzeDateTimeEdit1, &enter);
        };
        periodo("12/03/2024");
        EXPECT_TRUE(j->CB_Romaneio->Items().isEmpty());
        EXPECT_FALSE(j->Q_Pedidos.Active());
        periodo("01/03/2024");
        EXPECT_EQ(j->CB_Romaneio->Items(), QStringList{"9501"});
        // The window's own message box (the print windows' library shows its own), read and closed
        // as the clerk would.
        std::string aviso;
        QTimer::singleShot(50, [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(t); box && box->isVisible()) {
                    aviso = box->text().toStdString();
                    box->accept();
                }
        });
        periodo("31/02/2024");
        EXPECT_EQ(aviso, "Período inválido: informe as datas como dd/mm/aaaa.");
        EXPECT_TRUE(j->CB_Romaneio->Items().isEmpty());
    });
    acao->trigger();
    ASSERT_TRUE(viu);
}

}  // namespace

namespace {

// A duplicate batch is one preview of every title's page (the layouts close a job per title), and
// a preview closed unprinted marks no title.
TEST_F(MenuPrintsTest, ADuplicateBatchIsOnePreview) {
    host::Host& h = start(80);
    const auto titulos = host::listTitles(*h.connection(), {7601, 7602});
    ASSERT_GE(titulos.size(), 2u);
    const char* marcas = "SELECT COUNT(*) FROM MERIX_FIN.TITULO_RECEBER WHERE SITUACAO_DUPLICATA = 'I'";
    const std::string antes = scalar(marcas);
    for (const char* layout : {"ex_impressao_duplicata_dulvero", "ex_impressao_duplicata_brivonel"}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(runPrintCommand(h, {"ledgerpatch", layout}, {{"select", "7601,7602"}, {"preview", "1"}}), 0);
        EXPECT_EQ(previewsOfLastRun(), 1);
        EXPECT_EQ(previewPagesOfLastRun(), int(titulos.size()));
        EXPECT_EQ(scalar(marcas), antes);
    }
}

}  // namespace
