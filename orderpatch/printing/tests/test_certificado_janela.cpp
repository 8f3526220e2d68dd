// The certificate window's methods and the host's print around a layout: the "DIVERSOS"
// decision, line breaks, the refusal without products and the lots of a failing print.
#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"
#include "orderpatch/printing/U_ImpressaoCertificadoSanitarioZoltre.h"

using namespace certificado_teste;

namespace {

struct CasoDiversos {
    const char* nome;
    const char* consignatarioRef;
    const char* destinoRef;
    int selecionados;
    bool metodoC;
    bool jaVerificado;
    bool diversos;  // ImprimeDiversos after the call
};
void PrintTo(const CasoDiversos& c, std::ostream* os) { *os << c.nome; }

class Diversos : public CertificadoTest, public ::testing::WithParamInterface<CasoDiversos> {};

// The item query's first row is "DIVERSOS" / "DIVERSOS" for the two demo orders of two clients.
TEST_P(Diversos, DecidesOncePerPrint) {
    const CasoDiversos& c = GetParam();
    host::PreparaCertificadoInspecao(*janela_, {5001, 5002}, 1, TF_CertificadoInspecao::Itens::Padrao);
    if (c.metodoC) Executa("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = 'METODO_C'");
    janela_->ConsignatarioReferencia = c.consignatarioRef;
    janela_->DestinoReferencia = c.destinoRef;
    janela_->UltimoConsignatario = "LAYOUT";
    janela_->UltimoDestino = "CIDADE DO LAYOUT";
    janela_->QuantidadeSelecionada = c.selecionados;
    janela_->DiversosVerificado = c.jaVerificado;
    VerificaConsignatarioDestino(*janela_);
    EXPECT_EQ(janela_->ImprimeDiversos, c.diversos);
    EXPECT_TRUE(janela_->DiversosVerificado);
    EXPECT_EQ(janela_->ConsignatarioAtual, "DIVERSOS");
    EXPECT_EQ(janela_->DestinoAtual, "DIVERSOS");
    if (c.metodoC) {
        EXPECT_EQ(janela_->ConsignatarioReferencia, "LAYOUT");
        EXPECT_EQ(janela_->DestinoReferencia, "CIDADE DO LAYOUT");
    } else {
        EXPECT_EQ(janela_->ConsignatarioReferencia, c.consignatarioRef);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Diversos,
    ::testing::Values(CasoDiversos{"BothDifferTwoOrders", "A", "B", 2, false, false, true},
                      CasoDiversos{"BothDifferOneOrder", "A", "B", 1, false, false, false},
                      CasoDiversos{"SameConsignee", "DIVERSOS", "B", 2, false, false, false},
                      CasoDiversos{"SameDestination", "A", "DIVERSOS", 2, false, false, false},
                      CasoDiversos{"AlreadyDecided", "A", "B", 2, false, true, false},
                      CasoDiversos{"MetodoCTakesTheLayoutsOwn", "DIVERSOS", "DIVERSOS", 2, true, false, true}),
    [](const ::testing::TestParamInfo<CasoDiversos>& i) { return std::string(i.param.nome); });

TEST(SubstituiQuebraLinha, KeepsTheLength) {
    EXPECT_EQ(SubstituiQuebraLinha("A\r\nB"), "A  B");
    EXPECT_EQ(SubstituiQuebraLinha("A\nB\rC"), "A B C");
    EXPECT_EQ(SubstituiQuebraLinha("ÇÃO"), "ÇÃO");
}

std::string Carimbos(db::Connection& c) {
    auto cur = c.execute("SELECT COUNT(*) FROM MERIX_PCP.LOTE_ENTRADA WHERE NUMERO_DOCUMENTO IS NOT NULL");
    cur->next();
    return cur->value(0).asString();
}

TEST_F(CertificadoTest, NoProductRefusesAndStampsNothing) {
    // Order 5191 is invoiced without products.
    PedidoComItens(0, 1);
    EXPECT_THROW(Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5191}),
                 ui::EAbort);
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Não há produtos para imprimir!");
    EXPECT_EQ(ui::Messages::log()[0].icon, ui::MsgIcon::Error);
    EXPECT_EQ(Valor("SELECT 1 FROM DUAL"), "1");
    EXPECT_FALSE(std::filesystem::exists(saida_));
    EXPECT_EQ(Carimbos(*conn_), "0");
}

TEST_F(CertificadoTest, AFailingPrintLeavesNoLotStamped) {
    // The output cannot be written: the job fails when it is sent, after the lots were stamped.
    for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::text(dir_ + "/sem-pasta/paginas.txt");
    EXPECT_ANY_THROW(
        Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5001, 5002}));
    EXPECT_EQ(Carimbos(*conn_), "0");
    EXPECT_EQ(Carimbos(*erpdb::openAsOwner(caminho_)), "0");
    // The session is usable afterwards and a good print stamps.
    for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::text(saida_);
    Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoSanitarioZoltre, {5001, 5002});
    EXPECT_EQ(Carimbos(*erpdb::openAsOwner(caminho_)), "5");
}

TEST_F(CertificadoTest, OrdersOfOneCompanyAndOneList) {
    struct Caso {
        std::vector<long long> pedidos;
        const char* problema;
    };
    for (const Caso& c : {Caso{{5001, 5002}, ""}, Caso{{5001, 999}, "no order with the key 999"},
                          Caso{{5001, 3001}, "the orders are of more than one company"},
                          Caso{{1001, 1002}, "the orders are on more than one loading list"}}) {
        std::string p = host::ProblemaDosPedidos(*conn_, c.pedidos);
        EXPECT_EQ(p.substr(0, std::string(c.problema).size()), c.problema) << p;
        EXPECT_EQ(p.empty(), std::string(c.problema).empty()) << p;
    }
}

}  // namespace
