// Every kind of the host's print windows walked as a clerk walks it, offscreen on a fresh demo
// database with the real libraries: opened from its menu entry, the documents chosen through the
// window's own controls, "Visualiza" (or the preview of the print dialog) gives the pages, and
// "Imprime" to a text file chosen in the destination writes them; what the print recorded (the
// document number stamped on the lots, the invoice's form number and state, the title's mark) is
// read back by another workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <ostream>

#include "framework/tests/Caminhada.h"
#include "host/Host.h"
#include "host/erphost/MainWindow.h"
#include "host/erphost/PrintDialog.h"
#include "host/erphost/SaidaJanela.h"
#include "host/print/U_CertificadoInspecao.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "host/print/U_CertificadoInspecaoAvulsaProduto.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "host/tests/HostPrintFixture.h"
#include "platform/db/Locks.h"
#include "platform/print/Preview.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Messages.h"
#include "tests/support/EsperaCurta.h"

namespace {

namespace fs = std::filesystem;

class PrintWalkTest : public hostprint::DemoDatabaseTest {
protected:
    PrintWalkTest() : DemoDatabaseTest("erp_print_walks_") {}

    host::Host& start(int company) {
        erpdb::openAsOwner(path)->exec(
            "INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT 'ANA', " + std::to_string(company) +
            " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'ANA' AND "
            "CODIGO_EMPRESA = " + std::to_string(company) + ")");
        host::Host& h = hostprint::sharedHost();
        h.login({path, hostprint::kUser, hostprint::kPassword, 1, company});
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) h.handOver(h.load(lib));
        return h;
    }
};

// The entry's action in the main window's menus, found by its caption path as the clerk reads it
// ("Impressão", "Certificados sanitários", "Por pedido", then the layout).
QAction* acaoDoMenu(host::MainWindow& w, const std::string& library, const std::string& exportName) {
    for (const auto& [e, action] : w.Entradas())
        if (e.library == library && e.exportName == exportName) return action;
    return nullptr;
}

// A click on a grid's row, Ctrl held for every row after the first (a clerk's multiple choice).
void marcaLinhas(QAbstractItemView* grade, const std::vector<int>& linhas) {
    bool primeira = true;
    for (int linha : linhas) {
        const QRect r = grade->visualRect(grade->model()->index(linha, 0));
        walk::ativa(grade);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, primeira ? Qt::NoModifier : Qt::ControlModifier,
                          r.center());
        QApplication::processEvents();
        primeira = false;
    }
}

// "Imprime" of a certificate window: the destination dialog answered with a text file, chosen and
// typed as the clerk does.
void imprimeEmTexto(QAbstractButton* imprime, const fs::path& arquivo) {
    walk::Modal destino([arquivo](QWidget* w) {
        auto* d = dynamic_cast<host::DestinoDialog*>(w);
        ASSERT_NE(d, nullptr) << "the destination is asked";
        walk::marca(d->RbTexto);
        walk::digita(d->EdArquivo, QString::fromStdString(arquivo.string()));
        walk::clica(d->BtOk);
    });
    walk::clica(imprime);
    EXPECT_TRUE(destino.viu());
}

// The pages the window's printers hold from its last print.
int paginasDaJanela(QWidget* j) {
    int n = 0;
    if (auto* c = dynamic_cast<TF_CertificadoInspecao*>(j))
        for (auto* rd : c->Impressoras()) n += int(rd->LastJob().pages.size());
    if (auto* a = dynamic_cast<TF_CertificadoInspecaoAvulsa*>(j)) n += int(a->RDprint1.LastJob().pages.size());
    if (auto* r = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao*>(j)) n += int(r->RDprint1.LastJob().pages.size());
    return n;
}

struct Passeio {
    const char* nome;
    const char* library;
    const char* exportName;
    int company;
    // The clerk's choices in the open window (certificate windows) or print dialog.
    std::function<void(QWidget* janela, host::MainWindow& w)> escolhe;
    // A text the printed pages carry.
    const char* impresso;
    // What the print recorded, as another workstation reads it, and what it holds then (nullptr:
    // the document records nothing, so it holds what it held before).
    const char* registro;
    const char* registrado;
};

void PrintTo(const Passeio& p, std::ostream* os) { *os << p.nome; }

class PrintWalk : public PrintWalkTest, public ::testing::WithParamInterface<Passeio> {};

TEST_P(PrintWalk, PreviewGivesPagesAndPrintWritesTheFile) {
    const Passeio& caso = GetParam();
    host::Host& h = start(caso.company);
    host::MainWindow w(h);
    w.show();
    QAction* acao = acaoDoMenu(w, caso.library, caso.exportName);
    ASSERT_NE(acao, nullptr);
    const fs::path arquivo = dir / "impresso.txt";
    auto outra = walk::outraEstacao(path);
    const std::string antes = walk::le(outra, caso.registro).asString();
    int paginasPrevia = -1;
    bool abriu = false;
    walk::Modal janela([&](QWidget* j) {
        abriu = true;
        caso.escolhe(j, w);
        if (auto* d = dynamic_cast<host::PrintDialog*>(j)) {
            // The preview, then the file.
            walk::marca(d->RbVisualizar);
            walk::clica(d->BtImprimir);
            // "Visualização de 1 nota(s) concluída: N página(s)."
            const QString situacao = d->LbSituacao->text();
            const qsizetype dois = situacao.lastIndexOf(": ");
            paginasPrevia = dois < 0 ? 0 : situacao.mid(dois + 2).section(' ', 0, 0).toInt();
            EXPECT_EQ(walk::le(outra, caso.registro).asString(), antes) << "a preview records nothing";
            // Printing leaves the list as it lists again: the invoices chosen once more.
            caso.escolhe(j, w);
            walk::marca(d->RbTexto);
            walk::digita(d->EdArquivo, QString::fromStdString(arquivo.string()));
            walk::clica(d->BtImprimir);
            EXPECT_TRUE(d->LbSituacao->text().contains("impressa")) << d->LbSituacao->text().toStdString();
        } else {
            auto* visualiza = j->findChild<QAbstractButton*>("B_Visualiza");
            auto* imprime = j->findChild<QAbstractButton*>("B_Imprime");
            ASSERT_NE(visualiza, nullptr);
            ASSERT_NE(imprime, nullptr);
            walk::clica(visualiza);
            // Without a display the preview is not shown: its pages stay on the window's printer.
            paginasPrevia = 0;
            paginasPrevia = paginasDaJanela(j);
            EXPECT_EQ(walk::le(outra, caso.registro).asString(), antes) << "a preview closed unprinted records nothing";
            imprimeEmTexto(imprime, arquivo);
            ASSERT_FALSE(ui::Messages::log().empty());
            EXPECT_NE(ui::Messages::log().back().text.find("impress"), std::string::npos)
                << ui::Messages::log().back().text;
        }
        j->close();
    });
    acao->trigger();
    ASSERT_TRUE(abriu);
    EXPECT_GT(paginasPrevia, 0) << "the preview shows pages";
    ASSERT_TRUE(fs::exists(arquivo)) << "Imprime wrote no file";
    const auto paginas = hostprint::pagesOf(hostprint::readFile(arquivo));
    EXPECT_FALSE(paginas.empty());
    EXPECT_NE(hostprint::readFile(arquivo).find(caso.impresso), std::string::npos) << hostprint::readFile(arquivo);
    EXPECT_EQ(walk::le(outra, caso.registro).asString(), caso.registrado ? caso.registrado : antes);
    for (const auto& m : ui::Messages::log())
        EXPECT_EQ(m.text.find("ORA-"), std::string::npos) << m.text;
}

// The orders of the list the window opens on, ticked with the mouse.
void marcaPedidos(QWidget* j, const std::vector<long long>& pedidos) {
    auto* c = dynamic_cast<TF_CertificadoInspecao*>(j);
    ASSERT_NE(c, nullptr);
    std::vector<int> linhas;
    for (long long p : pedidos) {
        int achada = -1;
        for (int i = 0; i < c->DBGrid2->rowCountShown(); ++i)
            if (c->DBGrid2->rowValue(i, "SEQUENCIAL_PEDIDO").asInt() == p) achada = i;
        ASSERT_GE(achada, 0) << p;
        linhas.push_back(achada);
    }
    marcaLinhas(c->DBGrid2, linhas);
    std::vector<long long> vistos = c->PedidosSelecionados();
    std::sort(vistos.begin(), vistos.end());
    EXPECT_EQ(vistos, pedidos);
}

// The invoice of the list, chosen by the keyboard.
void escolheNota(QWidget* j, const char* nota) {
    auto* c = dynamic_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao*>(j);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(walk::escolhe(c->CB_Nota, nota));
}

// The print dialog's invoices of these keys ticked with the mouse, every invoice listed.
void escolheNotas(QWidget* j, const std::vector<long long>& notas) {
    auto* d = dynamic_cast<host::PrintDialog*>(j);
    ASSERT_NE(d, nullptr);
    if (d->CbSomenteNaoImpressas->isChecked()) walk::marca(d->CbSomenteNaoImpressas);
    const std::vector<long long> listadas = d->NotasListadas();
    std::vector<int> linhas;
    for (long long n : notas) {
        const auto i = std::find(listadas.begin(), listadas.end(), n);
        ASSERT_NE(i, listadas.end()) << n;
        linhas.push_back(int(i - listadas.begin()));
    }
    marcaLinhas(d->GridNotas, linhas);
    EXPECT_EQ(d->NotasSelecionadas(), notas);
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, PrintWalk,
    ::testing::Values(
        Passeio{"NotaDeSaida", "ledgerpatch", "ex_ImpressaoNotaSaidaSormaki", 30,
                [](QWidget* j, host::MainWindow&) { escolheNotas(j, {3001}); }, "SORMAKI",
                "SELECT SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3001", "I"},
        Passeio{"Duplicatas", "ledgerpatch", "ex_impressao_duplicata_dulvero", 80,
                [](QWidget* j, host::MainWindow&) { escolheNotas(j, {7601}); }, "11 DE MARÇO DE 2024",
                "SELECT MIN(NVL(T.SITUACAO_DUPLICATA, '-')) FROM MERIX_FIN.TITULO_RECEBER T, "
                "MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 7601 "
                "AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
                "I"},
        Passeio{"Boletos", "ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", 80,
                [](QWidget* j, host::MainWindow&) { escolheNotas(j, {7601}); }, "CNPJ cedente",
                "SELECT COUNT(T.NUMERO_TITULO_BANCO) FROM MERIX_FIN.TITULO_RECEBER T, "
                "MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R, MERIX_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 7601 "
                "AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
                "3"},
        Passeio{"CertificadoPorPedido", "orderpatch", "ex_impressao_certificado_sanitario_zoltre", 50,
                [](QWidget* j, host::MainWindow&) { marcaPedidos(j, {5001, 5002}); }, "CARNE BOVINA",
                "SELECT COUNT(*) || ' ' || MAX(NUMERO_DOCUMENTO) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C'",
                "5 1"},
        Passeio{"GuiaPorPedido", "orderpatch", "ex_impressao_guia_transito_ambrel", 640,
                [](QWidget* j, host::MainWindow&) { marcaPedidos(j, {58011, 58012}); }, "AMBREL",
                "SELECT COUNT(*) || ' ' || MAX(NUMERO_DOCUMENTO) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'G'",
                "5 1"},
        Passeio{"CertificadoPorNotaAvulsa", "ledgerpatch", "ex_impressao_certificado_sanitario_quenvar", 645,
                [](QWidget* j, host::MainWindow&) { escolheNota(j, "64010"); }, "QUENVAR",
                "SELECT SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 64010", "I"},
        Passeio{"GuiaPorNotaAvulsa", "ledgerpatch", "ex_impressao_guia_transito_glendor", 642,
                [](QWidget* j, host::MainWindow&) { escolheNota(j, "64006"); }, "LASKIV CARNES LTDA",
                "SELECT SITUACAO FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 64006", "I"},
        Passeio{"CertificadoAvulso", "orderpatch", "ex_impressao_certificado_sanitario_avulso_crovane", 648,
                [](QWidget* j, host::MainWindow&) {
                    auto* c = dynamic_cast<TF_CertificadoInspecaoAvulsa*>(j);
                    ASSERT_NE(c, nullptr);
                    // "Inclui Itens Pedido": the item typed field by field, confirmed.
                    walk::Modal item([](QWidget* d) {
                        auto* p = dynamic_cast<TF_CertificadoInspecaoAvulsaProduto*>(d);
                        ASSERT_NE(p, nullptr);
                        walk::preenche(p->EdCodigoProduto, "1010");
                        walk::preenche(p->EdPeso, "250,5");
                        walk::preenche(p->EdVolume, "10");
                        walk::preenche(p->EdNatureza, "caixas");
                        walk::clica(p->B_Confirma);
                    });
                    walk::clica(c->B_Adiciona);
                    EXPECT_TRUE(item.viu());
                    walk::preenche(c->Edit2, "mercado central");
                },
                "CAIXAS", "SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL", nullptr}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// What the clerk does in the destination dialog of a refused print (nothing: the dialog is not
// reached).
enum class NoDestino { NaoChega, Fila, Arquivo, Cancela };

struct Recusa {
    const char* nome;
    bool marcaPedido;
    NoDestino destino;
    const char* arquivo;   // typed after "Arquivo texto" (relative to the test's folder when not absolute)
    const char* mensagem;  // how the refusal begins ("": none, the clerk cancelled)
};

void PrintTo(const Recusa& r, std::ostream* os) { *os << r.nome; }

class PrintRefusal : public PrintWalkTest, public ::testing::WithParamInterface<Recusa> {};

// Each refusal of the order certificate window says why, in Portuguese, before anything is drawn:
// no lot is stamped and no file is left.
TEST_P(PrintRefusal, SaysWhyAndRecordsNothing) {
    const Recusa& caso = GetParam();
    host::Host& h = start(50);
    host::MainWindow w(h);
    w.show();
    QAction* acao = acaoDoMenu(w, "orderpatch", "ex_impressao_certificado_sanitario_zoltre");
    ASSERT_NE(acao, nullptr);
    auto outra = walk::outraEstacao(path);
    const char* carimbados = "SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL";
    const std::string antes = walk::le(outra, carimbados).asString();
    const std::string arquivo =
        caso.arquivo && caso.arquivo[0] != '/' && caso.arquivo[0] ? (dir / caso.arquivo).string() : (caso.arquivo ? caso.arquivo : "");
    bool perguntou = false;
    walk::Modal janela([&](QWidget* j) {
        auto* c = dynamic_cast<TF_CertificadoInspecao*>(j);
        ASSERT_NE(c, nullptr);
        if (caso.marcaPedido) marcaPedidos(j, {5001});
        ui::Messages::clearLog();
        std::unique_ptr<walk::Modal> destino;
        if (caso.destino != NoDestino::NaoChega) destino = std::make_unique<walk::Modal>([&](QWidget* d) {
            auto* dd = dynamic_cast<host::DestinoDialog*>(d);
            ASSERT_NE(dd, nullptr);
            perguntou = true;
            switch (caso.destino) {
                case NoDestino::Fila: walk::marca(dd->RbFila); break;
                case NoDestino::Arquivo:
                    walk::marca(dd->RbTexto);
                    walk::digita(dd->EdArquivo, QString::fromStdString(arquivo));
                    break;
                default: break;
            }
            walk::clica(caso.destino == NoDestino::Cancela ? dd->BtCancelar : dd->BtOk);
        });
        walk::clica(c->B_Imprime);
        destino.reset();
        j->close();
    });
    acao->trigger();
    EXPECT_EQ(perguntou, caso.destino != NoDestino::NaoChega);
    if (*caso.mensagem) {
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ui::Messages::log().front().text.rfind(caso.mensagem, 0), 0u) << ui::Messages::log().front().text;
    } else {
        EXPECT_TRUE(ui::Messages::log().empty());
    }
    EXPECT_EQ(walk::le(outra, carimbados).asString(), antes);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("impresso"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Recusas, PrintRefusal,
    ::testing::Values(
        Recusa{"NenhumPedidoMarcado", false, NoDestino::NaoChega, nullptr, "Selecione os pedidos a imprimir."},
        Recusa{"ImpressoraSemFila", true, NoDestino::Fila, nullptr, "Nenhuma fila de impressora configurada"},
        Recusa{"ArquivoSemNome", true, NoDestino::Arquivo, "", "Informe o arquivo de destino."},
        Recusa{"PastaQueNaoExiste", true, NoDestino::Arquivo, "nao-ha/impresso.txt",
               "Não foi possível gravar o arquivo"},
        Recusa{"DestinoCancelado", true, NoDestino::Cancela, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// "Imprime" on the printer: the certificate goes to the installation's queue as one raw ESC/P job,
// and its number is stamped on the orders' lots.
TEST_F(PrintWalkTest, CertificateOnThePrinterQueue) {
    const fs::path fakebin = hostprint::installFakeLp(dir);
    const std::string capture = (dir / "lp.bytes").string();
    const std::string caminho = std::getenv("PATH");
    ::setenv("PATH", (fakebin.string() + ":" + caminho).c_str(), 1);
    ::setenv("LP_CAPTURE", capture.c_str(), 1);
    ::setenv("ERP_PRINTER_QUEUE", "matricial_1", 1);
    struct Volta {
        std::string caminho;
        ~Volta() {
            ::setenv("PATH", caminho.c_str(), 1);
            ::unsetenv("LP_CAPTURE");
        }
    } volta{caminho};
    host::Host& h = start(50);
    host::MainWindow w(h);
    w.show();
    QAction* acao = acaoDoMenu(w, "orderpatch", "ex_impressao_certificado_sanitario_zoltre");
    ASSERT_NE(acao, nullptr);
    bool perguntou = false;
    walk::Modal janela([&](QWidget* j) {
        marcaPedidos(j, {5001, 5002});
        walk::Modal destino([&](QWidget* d) {
            auto* dd = dynamic_cast<host::DestinoDialog*>(d);
            ASSERT_NE(dd, nullptr);
            perguntou = true;
            EXPECT_EQ(dd->LbFila->text(), "matricial_1");
            walk::marca(dd->RbFila);
            walk::clica(dd->BtOk);
        });
        walk::clica(j->findChild<QAbstractButton*>("B_Imprime"));
        j->close();
    });
    acao->trigger();
    EXPECT_TRUE(perguntou);
    hostprint::expectRawJob(capture, "matricial_1", "CARNE BOVINA");
    ASSERT_FALSE(ui::Messages::log().empty());
    EXPECT_EQ(ui::Messages::log().back().text, "Certificado nº 1 impresso na impressora matricial_1.");
    auto outra = walk::outraEstacao(path);
    EXPECT_EQ(walk::le(outra, "SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO = 'C' AND "
                              "NUMERO_DOCUMENTO = 1").asString(),
              "5");
}

}  // namespace

namespace {

// The document number is drawn by the print under the lots' lock: while another workstation holds
// it the print says so in Portuguese and stamps nothing; once it is let go the same print takes
// the next number.
TEST_F(PrintWalkTest, CertificateNumberWaitsForAnotherWorkstationsDraw) {
    EsperaCurta esperaCurta(300);
    host::Host& h = start(50);
    host::MainWindow w(h);
    w.show();
    QAction* acao = acaoDoMenu(w, "orderpatch", "ex_impressao_certificado_sanitario_zoltre");
    ASSERT_NE(acao, nullptr);
    auto outra = walk::outraEstacao(path);
    const char* carimbados = "SELECT COUNT(*) || ' ' || NVL(MAX(NUMERO_DOCUMENTO), 0) FROM MERIX_PCP.LOTE_ENTRADA "
                             "WHERE TIPO_DOCUMENTO = 'C'";
    const fs::path arquivo = dir / "impresso.txt";
    std::vector<std::string> mensagens;
    walk::Modal janela([&](QWidget* j) {
        marcaPedidos(j, {5001, 5002});
        auto* imprime = j->findChild<QAbstractButton*>("B_Imprime");
        outra->startTransaction();
        outra->exec("LOCK TABLE MERIX_PCP.LOTE_ENTRADA IN EXCLUSIVE MODE");
        imprimeEmTexto(imprime, arquivo);
        mensagens.push_back(ui::Messages::log().back().text);
        outra->rollback();
        marcaPedidos(j, {5001, 5002});
        imprimeEmTexto(imprime, arquivo);
        mensagens.push_back(ui::Messages::log().back().text);
        j->close();
    });
    acao->trigger();
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].rfind("A impressão falhou: O registro está sendo alterado em outra estação; tente de novo.", 0), 0u)
        << mensagens[0];
    EXPECT_EQ(mensagens[1], "Certificado nº 1 impresso no arquivo " + arquivo.string() + ".");
    EXPECT_EQ(walk::le(outra, carimbados).asString(), "5 1");
}

}  // namespace
