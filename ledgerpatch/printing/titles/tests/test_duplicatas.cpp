// The duplicates: the raw blocks of the text forms byte for byte, the printer-component pages, the
// printed marks (only after the printer has the title), the cattle dealer's alternative, the index
// factor and the titles that stop a run.
#include "ledgerpatch/printing/tests/NotaTestSupport.h"
#include "platform/print/Preview.h"
#include "framework/Rotinas.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Brivonel.h"
#include "ledgerpatch/printing/U_Impressao_Duplicata_Comum.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Crovane.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Dulvero.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Hovalmira.h"
#include "ledgerpatch/printing/titles/U_Impressao_Duplicata_Ulmerat.h"

using namespace nota_teste;

namespace {

struct CasoDuplicata {
    const char* nome;
    Layout layout;
    const char* arquivo;  // expected output beside the tests
    const char* marcas;   // situacao_duplicata of 76011..76013 afterwards
};
void PrintTo(const CasoDuplicata& c, std::ostream* os) { *os << c.nome; }

const CasoDuplicata kCrovane{"crovane", ImprimeDuplicataCrovane, "duplicata_crovane.prn", "I;I;I;"};
const CasoDuplicata kUlmerat{"ulmerat", ImprimeDuplicataUlmerat, "duplicata_ulmerat.prn", "I;I;I;"};
const CasoDuplicata kHovalmira{"hovalmira", ImprimeDuplicataHovalmira, "duplicata_hovalmira.prn", "G;G;G;"};
const CasoDuplicata kDulvero{"dulvero", ImprimeDuplicataDulvero, "duplicata_dulvero.txt", "I;I;I;"};
const CasoDuplicata kBrivonel{"brivonel", ImprimeDuplicataBrivonel, "duplicata_brivonel.txt", "G;G;G;"};

class Duplicata : public NotaTest {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        Empresa(80);
    }
    std::string Marcas() {
        std::string r;
        for (int t : {76011, 76012, 76013})
            r += Valor("SELECT SITUACAO_DUPLICATA FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                       std::to_string(t)) +
                 ";";
        return r;
    }
};

class DuplicataGolden : public Duplicata, public ::testing::WithParamInterface<CasoDuplicata> {};

// Invoice 7601 has three titles (a discount and rebate, a rural property's sale, a dollar-indexed
// one); 7602 none, so Hovalmira prints its payment condition's two instalments.
TEST_P(DuplicataGolden, PrintsTheFormAndMarksWhatItPrinted) {
    const CasoDuplicata& c = GetParam();
    const std::string saida = Imprime(c.layout, {7601, 7602});
    EXPECT_TRUE(ConfereGolden(saida, PastaGolden() + "/" + c.arquivo));
    EXPECT_EQ(Marcas(), c.marcas);
}

INSTANTIATE_TEST_SUITE_P(Duplicatas, DuplicataGolden,
                         ::testing::Values(kCrovane, kUlmerat, kHovalmira, kDulvero, kBrivonel),
                         [](const ::testing::TestParamInfo<CasoDuplicata>& i) { return std::string(i.param.nome); });

TEST_F(Duplicata, TextBlocksAreThirtySixCrLfLinesInTheCodePage) {
    for (const CasoDuplicata* c : {&kCrovane, &kUlmerat, &kHovalmira}) {
        SCOPED_TRACE(c->nome);
        const std::string saida = Imprime(c->layout, {7601});
        ASSERT_GE(saida.size(), 4u);
        EXPECT_EQ(saida.substr(0, 4), "\x1b\x0f\r\n");
        EXPECT_EQ(saida.substr(saida.size() - 4), "\x1b\x12\r\n");
        int linhas = 0;
        for (std::size_t p = saida.find("\r\n"); p != std::string::npos; p = saida.find("\r\n", p + 2)) ++linhas;
        EXPECT_EQ(linhas, 3 * 36 + 1);
        EXPECT_EQ(saida.find('\n', 0) , 3u);  // no bare line feed before the first CR LF
        // "TRÊS" upper case whole, accented letter too: the Ê of code page 850 (0xD2), not its ê (0x88).
        EXPECT_NE(saida.find("TR\xD2S MIL REAIS"), std::string::npos);
    }
}

// A failed hand-over to the printer marks nothing; the error says why.
TEST_F(Duplicata, AFailedQueueSendMarksNothing) {
    for (const CasoDuplicata* c : {&kCrovane, &kUlmerat}) {
        SCOPED_TRACE(c->nome);
        host::PreparaNotaFaturada(*janela_, {7601}, 0, false);
        janela_->RDPrintDup.Destino = print::Destination::escpQueue("-sem fila");
        EXPECT_THROW(c->layout(janela_), print::PrintError);
        EXPECT_EQ(Marcas(), "G;G;G;");
    }
}

TEST_F(Duplicata, RawBlocksTakeNoPdf) {
    host::PreparaNotaFaturada(*janela_, {7601}, 0, false);
    janela_->RDPrintDup.Destino = print::Destination::pdf(dir_ + "/d.pdf");
    EXPECT_THROW(ImprimeDuplicataCrovane(janela_), print::PrintError);
    EXPECT_EQ(Marcas(), "G;G;G;");
}

// Dulvero: the clerk confirms each title; a cancelled one prints nothing and stays unmarked.
TEST_F(Duplicata, DulveroCancelledSetupDiscardsThatTitle) {
    int chamada = 0;
    print::TRDprint::SetSetupHook([&](print::TRDprint&) { return ++chamada != 2; });
    const std::vector<std::string> paginas = Paginas(Imprime(ImprimeDuplicataDulvero, {7601}));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_NE(paginas[0].find("47601-1"), std::string::npos);
    EXPECT_NE(paginas[1].find("47601-3"), std::string::npos);
    EXPECT_EQ(Marcas(), "I;G;I;");
}

// A preview closed unprinted marks nothing; printed from its button, its titles are marked.
TEST_F(Duplicata, DulveroPreviewMarksWhatItPrints) {
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        RespondePrevia(imprime);
        const std::string paginas = Imprime(ImprimeDuplicataDulvero, {7601}, 0, true);
        print::TRDprint::SetPreviewHook(nullptr);
        EXPECT_EQ(Paginas(paginas).size(), imprime ? 3u : 0u);
        EXPECT_EQ(Marcas(), imprime ? "I;I;I;" : "G;G;G;");
    }
}

TEST_F(Duplicata, DulveroAsksForTheSpecialConditionsOncePerWindow) {
    const struct {
        const char* resposta;
        const char* linha;
    } casos[] = {{"3,50%", "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,50% AO MES"}, {"   ", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        delete janela_;
        janela_ = new TF_Nota_Faturada(conn_);
        for (auto* rd : janela_->Impressoras()) rd->Destino = print::Destination::text(saida_);
        ui::Messages::script();
        ui::Messages::input(std::string(c.resposta));
        const std::string primeira = Imprime(ImprimeDuplicataDulvero, {7601});
        Imprime(ImprimeDuplicataDulvero, {7601});
        int caixas = 0;
        for (const auto& m : ui::Messages::log()) caixas += m.kind == ui::ShownMessage::Kind::InputBox;
        EXPECT_EQ(caixas, 1);
        EXPECT_EQ(Linha(Paginas(primeira)[0], 14).find("APOS VCTO") != std::string::npos, *c.linha != 0);
        EXPECT_EQ(janela_->CondicaoEspecial, c.linha);
    }
}

// Brivonel: a title that is not index-linked prints its value; an index-linked one its value times
// the index in force on the invoice's date, and without one the run stops there, naming it.
TEST_F(Duplicata, BrivonelIndexFactor) {
    std::vector<std::string> paginas = Paginas(Imprime(ImprimeDuplicataBrivonel, {7601}));
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_NE(Linha(paginas[0], 12).find("R$  3.000,00 47601-1"), std::string::npos);
    EXPECT_NE(Linha(paginas[2], 12).find("R$    497,35 47601-3"), std::string::npos);

    Executa("UPDATE MERIX_FIN.VALOR_INDICE SET DATA = TO_DATE('12/03/2024', 'DD/MM/YYYY')");
    try {
        Imprime(ImprimeDuplicataBrivonel, {7601});
        ADD_FAILURE() << "printed without the index's value";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("47601-3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Paginas(LeArquivo(saida_)).size(), 2u);  // the titles before it are out
}

// A client document without digits stops at that title; the titles before it stay printed and
// marked.
TEST_F(Duplicata, ADocumentWithoutDigitsStopsAtItsTitle) {
    Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 502 WHERE SEQUENCIAL_TITULO_RECEBER = 76013");
    Executa("UPDATE MERIX_VEN.ENTIDADE SET CGC_CPF = 'ISENTO' WHERE ID_ENTIDADE = 1002");
    try {
        Imprime(ImprimeDuplicataDulvero, {7601});
        ADD_FAILURE() << "printed a document without digits";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("47601-3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Paginas(LeArquivo(saida_)).size(), 2u);
    EXPECT_EQ(Marcas(), "I;I;G;");
}

// A cattle dealer's shipment whose invoice has no titles prints one duplicate for the invoice; the
// window's base statement stays, so the next print reads titles again.
TEST_F(Duplicata, DealersAlternativeLeavesTheBaseStatement) {
    Executa("UPDATE MERIX_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 3 WHERE CODIGO_REPRESENTANTE = 7");
    const std::string base = janela_->SQLBaseDuplicata;
    const std::string saida = Imprime(ImprimeDuplicataCrovane, {7602});
    EXPECT_NE(saida.find("47602-1"), std::string::npos);
    EXPECT_EQ(janela_->SQLBaseDuplicata, base);
    EXPECT_NE(Imprime(ImprimeDuplicataCrovane, {7601}).find("47601-3"), std::string::npos);
}

// The amount in words: 90-character pieces on the text forms, 43-character pieces filled with
// asterisks on the printer-component forms.
TEST_F(Duplicata, AmountInWordsPieces) {
    using impressao::duplicata::ExtensoAsteriscos;
    using impressao::duplicata::ExtensoNoventa;
    const struct {
        double valor;
        bool duasLinhas;  // the words run past 90 characters
        bool asteriscos;  // the words leave room for the filler within 129 characters
    } casos[] = {{3000.0, false, true}, {1234567.89, true, true}, {777777777777.77, true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        janela_->Extenso1.Value = c.valor;
        const std::string texto = impressao::duplicata::Maiusculas(janela_->Extenso1.Text());
        const auto noventa = ExtensoNoventa(*janela_, c.valor);
        EXPECT_EQ(noventa[0] + noventa[1] + noventa[2], Rotinas::Copia(texto, 1, 270));
        EXPECT_EQ(Rotinas::Comprimento(noventa[0]), std::min(90, Rotinas::Comprimento(texto)));
        EXPECT_EQ(!noventa[1].empty(), c.duasLinhas);
        const auto asteriscos = ExtensoAsteriscos(*janela_, c.valor);
        for (const std::string& p : asteriscos) EXPECT_EQ(Rotinas::Comprimento(p), 43) << p;
        EXPECT_EQ(asteriscos[2].back() == '*', c.asteriscos);
        EXPECT_EQ(asteriscos[0].substr(0, 10),
                  impressao::duplicata::Maiusculas(Rotinas::RemoveAcentosSimbolos(janela_->Extenso1.Text())).substr(0, 10));
    }
}

}  // namespace
