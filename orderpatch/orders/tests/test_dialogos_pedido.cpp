// The order's move and cancel dialogs and its card-payment history: what each confirmation writes,
// what stops it, and what the provider's answers let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "OrdersTest.h"
#include "ProvedorCheckout.h"
#include "framework/tests/ModalHelpers.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoCancelamento.h"
#include "orderpatch/orders/dialogs/U_DigitacaoPedidoMover.h"
#include "orderpatch/payments/U_HistoricoTransacaoPagamento.h"

namespace {

// Lists the toolbar in display order as plain strings, so a test can compare the whole layout at
// once. A separator becomes "|", and an action that isn't visible is left out. The move dialog,
// for example, gives "|", "B_Confirmar", "B_Sair".
std::vector<std::string> BotoesDaBarra(TF_Global_Form5& f) {
    std::vector<std::string> nomes;
    for (QAction* a : f.ToolBar1->actions()) {
        if (a->isSeparator()) {
            nomes.push_back("|");
        } else if (QWidget* w = f.ToolBar1->widgetForAction(a); w && a->isVisible()) {
            nomes.push_back(w->objectName().toStdString());
        }
    }
    return nomes;
}

// The message log also holds warnings and questions, so this keeps the error entries alone, in the
// order they were shown.
std::vector<std::string> Erros() {
    std::vector<std::string> textos;
    for (const auto& m : ui::Messages::log())
        if (m.icon == ui::MsgIcon::Error) textos.push_back(m.text);
    return textos;
}

// ----------------------------------------------------------------------------------------------
// Cancel

// The checkout's set-up: its own connection logs in with the hand-over parameters; the API at
// `url` with a valid token, the resources the cancellation uses, the demo card kind integrated.
void ConfiguraCheckout(db::Connection& owner, TDataModule_Library& dm, const std::string& url) {
    // These variables belong to the whole process and outlast the test, so each caller of this
    // function has to unset them when it is done.
    setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
    setenv("ERP_INTEGRACAO_TIMEOUT_MS", "1500", 1);
    dm.Database1.Params().setValues("USER NAME", "ANA");
    dm.Database1.Params().setValues("PASSWORD", "ana2024demo");
    // The slash added after the URL joins it to the resource path: a base of ".../api" and the
    // resource "links" give ".../api/links". The token expires one day ahead, so it is still valid
    // while the test runs.
    owner.exec("INSERT INTO MERIX_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, VALIDADE_TOKEN)"
               " VALUES (1, 'CHECKOUT', '" + url + "/', '" + kUsuarioApi + "', '" + kSenhaApi + "', '" + kToken +
               "', SYSDATE + 1)");
    // Each pair is the resource name and its path under the API's URL. Deleting a link and
    // querying one share the path "links" but keep separate rows, because the names differ.
    const char* recursos[][2] = {{"token", "oauth/token"},
                                 {"ExcluirLinkPagamento", "links"},
                                 {"ConsultarPagamentoIDLink", "links"},
                                 {"CancelarTransacao", "orders"}};
    int id = 1;
    for (const auto& r : recursos)
        owner.exec("INSERT INTO MERIX_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                   " NOME_RECURSO, STORED_PROCEDURE) VALUES (" + std::to_string(id++) + ", 1, '" + r[0] + "', '" + r[1] +
                   "')");
    // This update ties kind 3 to the API row inserted above, so that row has to exist first.
    owner.exec("UPDATE MERIX_FIN.ESPECIE_COBRANCA SET ID_INTEGRACAO_API = 1 WHERE ID_ESPECIE_COBRANCA = 3");
}


// The test body turns these into the ids 1, 3 and 903. Kind 3 is the one that ConfiguraCheckout
// ties to the API.
enum class Especie { Boleto, CartaoIntegrado, CartaoSemIntegracao };

// One row of the cancel table. A null idLink, orderNumber or cartaoSituacao is written to the
// order as SQL NULL, not as empty text.
struct CasoCancelamento {
    const char* name;
    Especie especie;
    const char* idLink;
    const char* orderNumber;
    const char* cartaoSituacao;
    // Key chosen in the reason combo; 0 is the blank entry.
    double motivo;
    // True means both that the order ends as "C" and that the dialog closes by itself. False means
    // that the order stays "A" and the dialog remains open.
    bool cancela;
    const char* aviso;  // warning shown, or null
    const char* erro;   // start of the error shown, or null
};

class Cancelamento : public OrdersTest, public ::testing::WithParamInterface<CasoCancelamento> {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the lines below dereference owner and dm.
        OrdersTest::SetUp();
        // A provider on a port nothing listens on.
        ConfiguraCheckout(*owner, *dm, "https://127.0.0.1:1");
        // A card kind with integration type 0 and no API id. It lets a case carry a link and an
        // order number and still cancel without the provider.
        owner->exec("INSERT INTO MERIX_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API)"
                    " VALUES (903, 'CARTAO MAQUINA', 'CT', 0)");
    }
    // Clears the variables set by ConfiguraCheckout, so that later tests in the same process don't
    // inherit them.
    void TearDown() override {
        unsetenv("ERP_DATABASE_ROLE_PASSWORD");
        unsetenv("ERP_INTEGRACAO_TIMEOUT_MS");
        OrdersTest::TearDown();
    }
};

}  // namespace

TEST_P(Cancelamento, CancelsOnlyWhenTheReasonAndTheProviderAllow) {
    const CasoCancelamento c = GetParam();
    const int especie = c.especie == Especie::Boleto ? 1 : c.especie == Especie::CartaoIntegrado ? 3 : 903;
    db::ParamList p;
    p.add("E", db::Value(double(especie)));
    p.add("L", c.idLink ? db::Value(c.idLink) : db::Value());
    p.add("O", c.orderNumber ? db::Value(c.orderNumber) : db::Value());
    p.add("S", c.cartaoSituacao ? db::Value(c.cartaoSituacao) : db::Value());
    // Every case rewrites all four columns of order 51004, so nothing from the seeded row affects
    // which path the dialog takes.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = :E, ID_LINK = :L, ORDER_NUMBER_LINK = :O,"
                " CARTAO_SITUACAO = :S WHERE SEQUENCIAL_PEDIDO = 51004",
                &p);

    TF_DigitacaoPedidoCancelamento f;
    f.pedido = 51004;
    // Has to be captured inside the callback: once ShowModal returns, the dialog is closed whether
    // or not the order was cancelled.
    bool aberta = false;
    std::vector<std::string> botoes;
    // ShowModal doesn't return until the dialog closes, so the user's steps run from this
    // callback. The watch has to be created before the ShowModal call.
    modal::Watch watch([&](QWidget*) {
        botoes = BotoesDaBarra(f);
        EXPECT_EQ(f.cmbMotivo->KeyValue().asFloat(), 0);  // the blank reason comes first
        f.cmbMotivo->setKeyValue(db::Value(c.motivo));
        f.btnConfirmar->Click();
        aberta = f.isVisible();
        // A refused confirmation leaves the dialog open. Without this click ShowModal would not
        // return and the test would hang.
        if (aberta) f.B_Sair->Click();
    });
    f.ShowModal();
    // If the callback had not run, aberta would still be false and would look like a successful
    // cancel, so the test stops here.
    ASSERT_TRUE(watch.fired());
    EXPECT_EQ(botoes, (std::vector<std::string>{"btnConfirmar", "B_Sair"}));

    EXPECT_EQ(aberta, !c.cancela);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString(),
              c.cancela ? "C" : "A");
    if (c.cancela) {
        EXPECT_EQ(scalar("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004")
                      .asFloat(),
                  c.motivo);
        EXPECT_EQ(scalar("SELECT USUARIO_CANCELAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString(),
                  "ANA");
        EXPECT_FALSE(scalar("SELECT DATA_CANCELAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").isNull());
    }
    const auto& log = ui::Messages::log();
    if (c.aviso) {
        // Stops the test before log[0] is read from an empty log.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0].text, c.aviso);
        EXPECT_EQ(log[0].icon, ui::MsgIcon::Warning);
    }
    const auto erros = Erros();
    if (c.erro) {
        ASSERT_EQ(erros.size(), 1u);
        // rfind with position 0 is a "starts with" check: it gives 0 when the text begins with
        // c.erro and npos otherwise. The rest of the message is left open and is printed on
        // failure.
        EXPECT_EQ(erros[0].rfind(c.erro, 0), 0u) << erros[0];
    } else {
        // The streamed erros[0] is evaluated only when the check fails, which means the vector has
        // an element, so indexing it here is sound.
        EXPECT_TRUE(erros.empty()) << erros[0];
    }
    // Nothing reached the provider that could be recorded as done.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 51004").asFloat(),
              0);
}

// The values follow the field order of CasoCancelamento, and each name becomes the suffix of its
// test's name, so names must be unique and alphanumeric. The two error prefixes differ by a space
// before the parenthesis as well as by the resource name, and they have to match the dialog's text
// exactly.
INSTANTIATE_TEST_SUITE_P(
    Casos, Cancelamento,
    ::testing::Values(
        CasoCancelamento{"MotivoEmBranco", Especie::Boleto, nullptr, nullptr, nullptr, 0, false,
                         "É Necessário Informar o Motivo de Cancelamento!", nullptr},
        CasoCancelamento{"NaoCartao", Especie::Boleto, "link-1", "77", nullptr, 2, true, nullptr, nullptr},
        CasoCancelamento{"CartaoSemLink", Especie::CartaoIntegrado, nullptr, nullptr, nullptr, 3, true, nullptr,
                         nullptr},
        CasoCancelamento{"CartaoSemIntegracao", Especie::CartaoSemIntegracao, "link-1", "77", nullptr, 2, true,
                         nullptr, nullptr},
        // The provider does not answer: the void fails and the order stays as it was.
        CasoCancelamento{"ProvedorSemResposta", Especie::CartaoIntegrado, "link-1", "77", "P", 2, false, nullptr,
                         "Erro cancelamento Cielo (CancelarTransacao) \r"},
        // Without an order number the payment is looked up; not found, the void is skipped and the
        // link deletion is what fails.
        CasoCancelamento{"SemNumeroDoProvedor", Especie::CartaoIntegrado, "link-1", nullptr, "P", 2, false, nullptr,
                         "Erro cancelamento Cielo(ExcluirLinkPagamento) \r"},
        // Already voided: that refusal lets the cancellation go on to the link deletion.
        CasoCancelamento{"JaCancelado", Especie::CartaoIntegrado, "link-1", "77", "C", 2, false, nullptr,
                         "Erro cancelamento Cielo(ExcluirLinkPagamento) \r"}),
    [](const ::testing::TestParamInfo<CasoCancelamento>& i) { return std::string(i.param.name); });

// A provider that answers: the void and the link deletion it accepts let the order be cancelled;
// a void it refuses stops the cancellation with its text.
TEST_F(OrdersTest, CancelVoidsAtTheProviderAndStopsOnItsRefusal) {
    auto ca = nettest::MakeCaSigned();
    ASSERT_NE(ca, nullptr) << "openssl could not make the test CA";
    // QTemporaryDir deletes its directory when destroyed, so it is declared at test scope to
    // outlast both rounds below.
    QTemporaryDir caDir;
    ASSERT_TRUE(InstalaCa(*ca, caDir));
    Provedor provedor(ca->server);
    // The provider has to be running before this call, since its URL goes into the API row. With
    // "/api" as the base, the link deletion arrives as "DELETE /api/links/lnk-9", the key
    // registered below.
    ConfiguraCheckout(*owner, *dm, provedor.server.url(QStringLiteral("/api")).toString().toStdString());
    // Kind 3, a link and an order number together send the cancellation through the void first and
    // the link deletion after it.
    owner->exec("UPDATE MERIX_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = 'lnk-9', ORDER_NUMBER_LINK = 'ord-7',"
                " CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 51004");
    provedor.respostas["DELETE /api/links/lnk-9"] = {204, "No Content", {}, {}};

    struct Caso {
        int statusVoid;
        bool cancela;
    };
    // The refusal has to come first: it leaves the order at "A", so the accepted round can use the
    // same order. In reverse, the second round would start from an order already cancelled.
    for (const Caso k : {Caso{7, false}, Caso{3, true}}) {
        // Erros reads the whole log, so the first round's error would otherwise be counted in the
        // second.
        ui::Messages::clearLog();
        // Replaces the previous round's answer. Both rounds reply with HTTP 200, so the status in
        // the body decides: {"status":7} counts as a refusal and {"status":3} as an accepted void.
        provedor.respostas["PUT /api/orders/ord-7/void"] =
            Json(200, QByteArray("{\"status\":") + QByteArray::number(k.statusVoid) + "}");
        TF_DigitacaoPedidoCancelamento f;
        f.pedido = 51004;
        bool aberta = false;
        modal::Watch watch([&](QWidget*) {
            f.cmbMotivo->setKeyValue(db::Value(2.0));
            f.btnConfirmar->Click();
            aberta = f.isVisible();
            if (aberta) f.B_Sair->Click();
        });
        f.ShowModal();
        ASSERT_TRUE(watch.fired());
        EXPECT_EQ(aberta, !k.cancela) << k.statusVoid;
        EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString(),
                  k.cancela ? "C" : "A")
            << k.statusVoid;
        const auto erros = Erros();
        if (k.cancela) {
            EXPECT_TRUE(erros.empty()) << erros[0];
            // A cancelled order must also lose its link; NULL and empty text both count as
            // cleared.
            EXPECT_TRUE(scalar("SELECT ID_LINK FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").isNull() ||
                        scalar("SELECT ID_LINK FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString().empty());
        } else {
            ASSERT_EQ(erros.size(), 1u);
            EXPECT_EQ(erros[0].rfind("Erro cancelamento Cielo (CancelarTransacao) \r", 0), 0u) << erros[0];
        }
    }
    // This test uses the plain OrdersTest fixture, without the TearDown of Cancelamento, so it
    // clears the environment itself.
    unsetenv("ERP_NET_CA_FILE");
    unsetenv("ERP_DATABASE_ROLE_PASSWORD");
    unsetenv("ERP_INTEGRACAO_TIMEOUT_MS");
}

// Calls FormShow directly, which fills the reason query without a modal loop.
TEST_F(OrdersTest, CancelReasonsOfferTheBlankEntryAndNotTheSystemsOwn) {
    TF_DigitacaoPedidoCancelamento f;
    f.FormShow();
    std::vector<double> chaves;
    for (f.Q_Motivo.First(); !f.Q_Motivo.Eof(); f.Q_Motivo.Next())
        chaves.push_back(f.Q_Motivo.FieldByName("SEQUENCIAL_MOTIVO_CANCELAMENTO").AsFloat());
    // Key 0 is the blank entry. Key 1 is missing because it is the reason a move writes on the
    // origin order, as the move test checks. Comparing whole vectors fixes the order too.
    EXPECT_EQ(chaves, (std::vector<double>{0, 2, 3, 4}));
}

// ----------------------------------------------------------------------------------------------
// Move

namespace {

// Sim and Nao choose company 40 and answer the question; SemDestino leaves the company empty, so
// no question is expected.
enum class Escolha { Sim, Nao, SemDestino };

struct CasoMover {
    const char* name;
    Escolha escolha;
    // True when the origin is cancelled and a copy is created; false when neither happens.
    bool move;
};

class Mover : public OrdersTest, public ::testing::WithParamInterface<CasoMover> {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // The order list's row as the list shows it.
        origem.SQL.setText(
            "SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, 7 CODIGO_ENTIDADE_REPRESENTANTE,"
            " 'JOAO' NOME_FANTASIA_REPRESENTANTE, 501 CODIGO_ENTIDADE_CLIENTE, 'MERCADO' NOME_FANTASIA_CLIENTE,"
            " P.SEQUENCIAL_CATEGORIA_PEDIDO, 'NORMAL' DESCRICAO_CATEGORIA, 2400 VALOR_TOTAL_GRID"
            " FROM MERIX_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = 51004");
        // The dialog reads the order from this open row. The customer's code and name are literals
        // in the SELECT, which is why the label is expected to be exactly "501 - MERCADO".
        origem.Open();
    }
    // The dialog receives just a pointer to this query, so the fixture owns it and keeps it alive
    // longer than the dialog.
    db::Query origem{"Data_Base"};
};

}  // namespace

TEST_P(Mover, MovesOnlyToAChosenCompanyAfterYes) {
    const CasoMover c = GetParam();
    // Counted beforehand so that the later check measures the change and doesn't depend on how
    // many orders are seeded.
    const double pedidosAntes = scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO").asFloat();
    TF_DigitacaoPedidoMover f;
    f.Origem = &origem;
    std::vector<std::string> empresas, botoes;
    std::string rotuloEmpresa, rotuloCliente;
    bool aberta = false;
    // The question appears during the click on B_Confirmar, so its answer has to be queued before
    // the dialog opens. The case without a destination queues none.
    if (c.escolha != Escolha::SemDestino) ui::Messages::answer(c.escolha == Escolha::Sim ? ui::mrYes : ui::mrNo);
    modal::Watch watch([&](QWidget*) {
        botoes = BotoesDaBarra(f);
        for (f.Q_Empresa.First(); !f.Q_Empresa.Eof(); f.Q_Empresa.Next())
            empresas.push_back(f.Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
        rotuloEmpresa = f.txtEmpresa->text().toStdString();
        rotuloCliente = f.txtCliente->text().toStdString();
        // A null key stands for no company chosen.
        if (c.escolha == Escolha::SemDestino)
            f.ComboEmpresa->setKeyValue(db::Value());
        else
            f.ComboEmpresa->setKeyValue(db::Value(40.0));
        f.B_Confirmar->Click();
        aberta = f.isVisible();
        if (aberta) f.B_Sair->Click();
    });
    f.ShowModal();
    ASSERT_TRUE(watch.fired());
    EXPECT_EQ(botoes, (std::vector<std::string>{"|", "B_Confirmar", "B_Sair"}));
    // The origin company is not offered; the others the user may use are, code as "09".
    EXPECT_EQ(double(empresas.size()),
              scalar("SELECT COUNT(*) FROM MERIX.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA <> 2").asFloat());
    // Compares the full displayed text, code prefix included, so the padded code counts first in
    // the order.
    EXPECT_TRUE(std::is_sorted(empresas.begin(), empresas.end()));
    for (const std::string& e : empresas) EXPECT_NE(e.rfind("( 02) ", 0), 0u) << e;
    EXPECT_EQ(std::count_if(empresas.begin(), empresas.end(), [](const std::string& e) { return e.rfind("( 40) ", 0) == 0; }),
              1);
    EXPECT_EQ(rotuloEmpresa.rfind("2 - ", 0), 0u) << rotuloEmpresa;
    EXPECT_EQ(rotuloCliente, "501 - MERCADO");
    EXPECT_EQ(aberta, !c.move);

    const auto& log = ui::Messages::log();
    // Each case logs something first: the warning about the missing company, or the question
    // itself, which is logged as well as answered.
    ASSERT_FALSE(log.empty());
    if (c.escolha == Escolha::SemDestino) {
        EXPECT_EQ(log[0].text, "Informe a Empresa Destino!");
    } else {
        EXPECT_EQ(log[0].text, "O Pedido 51004 será cancelado na Empresa 2 e será movido para a Empresa 40. "
                               "Confirma a operação?");
    }
    EXPECT_TRUE(Erros().empty());

    EXPECT_EQ(scalar("SELECT SITUACAO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asString(),
              c.move ? "C" : "A");
    // A move keeps the origin row and adds one, so the count rises by exactly 1; otherwise it must
    // not change.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO").asFloat(), pedidosAntes + (c.move ? 1 : 0));
    if (c.move) {
        EXPECT_EQ(
            scalar("SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004").asFloat(),
            1);
        // The copy: in the destination, numbered by it, with the origin's items and total.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.PEDIDO WHERE CODIGO_EMPRESA = 40 AND CODIGO_CLIENTE = 501"
                         " AND SITUACAO = 'A' AND NUMERO_PEDIDO = SEQUENCIAL_PEDIDO")
                      .asFloat(),
                  1);
        // The expected total is computed from the origin's items at run time, so the check holds
        // if the seeded quantities or prices change.
        EXPECT_EQ(scalar("SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO) FROM MERIX_VEN.ITEM_PEDIDO I, MERIX_VEN.PEDIDO P"
                         " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND P.CODIGO_EMPRESA = 40"
                         " AND P.CODIGO_CLIENTE = 501")
                      .asFloat(),
                  scalar("SELECT SUM(QUANTIDADE * VALOR_UNITARIO) FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 51004")
                      .asFloat());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Mover,
                         ::testing::Values(CasoMover{"Sim", Escolha::Sim, true}, CasoMover{"Nao", Escolha::Nao, false},
                                           CasoMover{"SemDestino", Escolha::SemDestino, false}),
                         [](const ::testing::TestParamInfo<CasoMover>& i) { return std::string(i.param.name); });

// ----------------------------------------------------------------------------------------------
// Card-payment history

TEST_F(OrdersTest, PaymentHistoryDecodesOperationStatusAndReason) {
    // The first three fields are what gets stored; the last three are the texts the history must
    // show for them.
    struct Linha {
        const char* operacao;
        int status;
        const char* motivo;
        const char* textoOperacao;
        const char* textoStatus;
        const char* textoMotivo;
    };
    // The rows are listed in the order the history is expected to return them. A reason that is
    // NULL and the reason "99" both come out as empty text.
    const Linha linhas[] = {
        {"A", 1, nullptr, "Pré-Autorização Crédito", "Pendente", ""},
        {"P", 2, "00", "Consulta Pré-Autorização", "Pago", "TRANSACAO AUTORIZADA"},
        {"F", 3, "51", "Consulta Faturamento", "Negado", "SALDO INSUFICIENTE"},
        {"V", 7, "99", "Captura de Valor", "Autorizado", ""},
        {"C", 5, nullptr, "Cancelamento", "Cancelado", ""},
        {"C", 8, nullptr, "Cancelamento", "Chargeback", ""},
    };
    int n = 0;
    for (const Linha& l : linhas) {
        db::ParamList p;
        // N is both the id and the hour: row 1 is dated today at 01:00 and row 6 at 06:00. The
        // distinct times give the rows a definite order to be compared in.
        p.add("N", db::Value(double(++n)));
        p.add("O", db::Value(l.operacao));
        p.add("S", db::Value(double(l.status)));
        p.add("M", l.motivo ? db::Value(l.motivo) : db::Value());
        owner->exec("INSERT INTO MERIX_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
                    " OPERACAO, DATA, VALOR, STATUS, MOTIVO) VALUES (:N, 51004, :O, TRUNC(SYSDATE) + :N / 24, 1234.5, :S, :M)",
                    &p);
    }
    // A row for another order. If the history ignored the order number, this would turn up as a
    // seventh row and fail the checks below.
    owner->exec("INSERT INTO MERIX_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO,"
                " OPERACAO, DATA, STATUS) VALUES (99, 51003, 'A', SYSDATE, 1)");

    TF_HistoricoTransacaoPagamento f;
    // The order has to be set before FormShow, which loads the history for it.
    f.SetSequencialPedido(51004);
    f.FormShow();
    auto& q = f.Q_HistoricoTransacaoPagamento;
    EXPECT_EQ(q.FieldByName("VALOR").DisplayFormat, ",0.00");
    size_t i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        // Stops on a surplus row before linhas is indexed past its end.
        ASSERT_LT(i, std::size(linhas));
        // The fields themselves return the decoded text, not the stored codes: "A" reads back as
        // "Pré-Autorização Crédito".
        EXPECT_EQ(q.FieldByName("OPERACAO").AsString(), linhas[i].textoOperacao) << i;
        EXPECT_EQ(q.FieldByName("STATUS").AsString(), linhas[i].textoStatus) << i;
        EXPECT_EQ(q.FieldByName("MOTIVO").AsString(), linhas[i].textoMotivo) << i;
    }
    // Catches missing rows, which the loop alone would not notice: an empty result would skip it
    // entirely.
    EXPECT_EQ(i, std::size(linhas));
}
