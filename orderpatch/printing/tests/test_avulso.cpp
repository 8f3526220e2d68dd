// The stand-alone certificate and guide of typed items: page breaks, the asterisk line, the
// observation filled with "X" and an observation that finds no room on the last form; and the
// reading of an items file.
#include "CertificadoTestSupport.h"
#include "host/print/U_CertificadoInspecaoAvulsa.h"
#include "orderpatch/printing/U_CertificadoInspecaoAvulsa.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Avulso_Crovane.h"
#include "orderpatch/printing/U_Impressao_Guia_Transito_Avulso_Crovane.h"

using namespace certificado_teste;

namespace {

using LayoutAvulso = void (*)(TF_CertificadoInspecaoAvulsa*&);

struct CasoAvulso {
    const char* nome;
    LayoutAvulso layout;
    int itens;
    std::string memo;
    // Each form's item rows: 'I' item, '*' asterisk line, 'O' observation text, 'X' a line of
    // "X", '.' nothing.
    std::vector<std::string> formas;
};
void PrintTo(const CasoAvulso& c, std::ostream* os) { *os << c.nome; }

class Avulso : public CertificadoTest, public ::testing::WithParamInterface<CasoAvulso> {
protected:
    void SetUp() override {
        CertificadoTest::SetUp();
        avulsa_ = std::make_unique<TF_CertificadoInspecaoAvulsa>(conn_);
        avulsa_->RDprint1.Destino = print::Destination::text(saida_);
    }
    void TearDown() override {
        avulsa_.reset();
        CertificadoTest::TearDown();
    }
    std::vector<std::vector<std::string>> ImprimeAvulso(LayoutAvulso layout, int n) {
        std::vector<host::ItemAvulso> itens;
        // One product, a weight each: every item is a line of its own.
        for (int i = 1; i <= n; ++i) itens.push_back({1010, double(i), 1, "CAIXAS"});
        std::filesystem::remove(saida_);
        host::ImprimeCertificadoAvulso(*avulsa_, 1, itens, [layout](TF_CertificadoInspecaoAvulsa*& w) { layout(w); });
        return Paginas(LeArquivo(saida_));
    }
    std::unique_ptr<TF_CertificadoInspecaoAvulsa> avulsa_;
};

TEST_P(Avulso, ItemsAsteriskLineAndObservation) {
    const CasoAvulso& c = GetParam();
    avulsa_->Memo1->setText(c.memo);
    const bool guia = c.layout == ImprimeGuiaTransitoAvulsoCrovane;
    const int F = guia ? 12 : 11, N = guia ? 15 : 12, coluna = guia ? 5 : 9;
    auto p = ImprimeAvulso(c.layout, c.itens);
    ASSERT_EQ(p.size(), c.formas.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        std::string visto;
        for (int l = F; l < F + N; ++l) {
            const std::string t = Em(p[i], l, coluna, 126);
            visto += t.rfind("CARNE", 0) == 0                            ? 'I'
                     : !t.empty() && t.find_first_not_of('*') == std::string::npos ? '*'
                     : t.rfind("OBS:", 0) == 0 || t.rfind("M", 0) == 0 ? 'O'
                     : t == std::string(126, 'X')                       ? 'X'
                     : t.empty()                                         ? '.'
                                                                         : '?';
        }
        EXPECT_EQ(visto, c.formas[i]) << "form " << i + 1;
        // Every form ends with its data block (the series "1").
        EXPECT_EQ(Em(p[i], guia ? 27 : 24, guia ? 58 : 52, 1), "1") << "form " << i + 1;
        // The certificate continues on the form's last item row.
        if (!guia && i + 1 < p.size()) {
            const int ultimoItem = F + int(c.formas[i].rfind('I'));
            EXPECT_EQ(Em(p[i], ultimoItem, 124, 11), "CONTINUA...") << "form " << i + 1;
        }
    }
}

const std::string R(char c, int n) { return std::string(std::size_t(n), c); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Avulso,
    ::testing::Values(
        CasoAvulso{"GuideTwentyItems", ImprimeGuiaTransitoAvulsoCrovane, 20, "ABC",
                   {R('I', 15), R('I', 5) + "*O" + R('X', 7) + "."}},
        CasoAvulso{"GuideFifteenNoMemo", ImprimeGuiaTransitoAvulsoCrovane, 15, "", {R('I', 15)}},
        CasoAvulso{"GuideFifteenAndAMemo", ImprimeGuiaTransitoAvulsoCrovane, 15, "ABC",
                   {R('I', 15), "O" + R('X', 13) + "."}},
        CasoAvulso{"GuideThirteenNoMemo", ImprimeGuiaTransitoAvulsoCrovane, 13, "", {R('I', 13) + "*."}},
        // No room left for the observation: it goes on on the next form.
        CasoAvulso{"GuideFourteenAndAMemo", ImprimeGuiaTransitoAvulsoCrovane, 14, "ABC",
                   {R('I', 14) + "*", "O" + R('X', 13) + "."}},
        CasoAvulso{"CertificateThirtyItems", ImprimeCertificadoSanitarioAvulsoCrovane, 30, "",
                   {R('I', 12), R('I', 12), R('I', 6) + "*" + R('X', 5)}},
        CasoAvulso{"CertificateTwelveItems", ImprimeCertificadoSanitarioAvulsoCrovane, 12, "", {R('I', 12), R('X', 12)}},
        CasoAvulso{"CertificateElevenNoMemo", ImprimeCertificadoSanitarioAvulsoCrovane, 11, "", {R('I', 11) + "*"}},
        CasoAvulso{"CertificateElevenAndAMemo", ImprimeCertificadoSanitarioAvulsoCrovane, 11, "MEMO",
                   {R('I', 11) + "*", "O" + R('X', 11)}},
        // 127 characters: the last one goes on on the next form.
        CasoAvulso{"CertificateOneCharacterRest", ImprimeCertificadoSanitarioAvulsoCrovane, 10, R('M', 127),
                   {R('I', 10) + "*O", "O" + R('X', 11)}}),
    [](const ::testing::TestParamInfo<CasoAvulso>& i) { return std::string(i.param.nome); });

TEST_F(Avulso, GuideBlockPrintsTheTypedTexts) {
    avulsa_->Edit2->setText("CLIENTE DIGITADO");
    avulsa_->Edit6->setText("123");
    auto p = ImprimeAvulso(ImprimeGuiaTransitoAvulsoCrovane, 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 31, 28, 15), "CARIMBO OFICIAL");
    EXPECT_EQ(Em(p[0], 31, 84, 16), "CLIENTE DIGITADO");
    EXPECT_EQ(Em(p[0], 35, 84, 17), "123 / S.I.F. 3120");
    EXPECT_EQ(Em(p[0], 27, 76, 15), "          1,000");
    EXPECT_EQ(Em(p[0], 39, 98, 2), "11");
}

// The demo items file on both forms, through the host's run; `./run golden` rewrites the pages.
TEST_F(Avulso, GoldenPages) {
    const auto itens = host::LeItensAvulsos(LeArquivo(std::string(std::getenv("ERP_SOURCE_DIR") ? std::getenv("ERP_SOURCE_DIR")
                                                                                                  : ".") +
                                                      "/demo/certificado-avulso.items"));
    ASSERT_EQ(itens.size(), 3u);
    avulsa_->Edit2->setText("SUPERMERCADO BOA CARNE LTDA");
    avulsa_->Edit4->setText("SAO PAULO - SP");
    avulsa_->Edit6->setText("445566");
    avulsa_->Edit8->setText("801");
    avulsa_->Memo1->setText("MANTER RESFRIADO ENTRE 0 E 4 GRAUS");
    for (auto [nome, layout] : {std::pair<const char*, LayoutAvulso>{"avulso_crovane", ImprimeCertificadoSanitarioAvulsoCrovane},
                                std::pair<const char*, LayoutAvulso>{"guia_avulsa_crovane", ImprimeGuiaTransitoAvulsoCrovane}}) {
        std::filesystem::remove(saida_);
        host::ImprimeCertificadoAvulso(*avulsa_, 1, itens, [layout](TF_CertificadoInspecaoAvulsa*& w) { layout(w); });
        const std::string paginas = LeArquivo(saida_);
        EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + nome + ".txt"));
    }
}

TEST(ItensAvulsos, ReadsTheLinesAndNamesABadOne) {
    auto itens = host::LeItensAvulsos("1010; 250,5; 10; CAIXAS\n\n2030;42.75;3;FARDOS\r\n");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].codigoProduto, 1010);
    EXPECT_DOUBLE_EQ(itens[0].peso, 250.5);
    EXPECT_EQ(itens[1].natureza, "FARDOS");
    EXPECT_DOUBLE_EQ(itens[1].peso, 42.75);
    for (const char* ruim : {"1010; 1; 1", "X; 1; 1; CX", "1010; um; 1; CX", "1010; 1; 1; CX; Y"}) {
        try {
            host::LeItensAvulsos(std::string("1010; 1; 1; CX\n") + ruim);
            ADD_FAILURE() << ruim;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST_F(Avulso, UnknownProductIsRefusedBeforeAnythingPrints) {
    std::filesystem::remove(saida_);
    EXPECT_THROW(host::ImprimeCertificadoAvulso(*avulsa_, 1, {{999999, 1, 1, "CX"}},
                                                [](TF_CertificadoInspecaoAvulsa*& w) { ImprimeGuiaTransitoAvulsoCrovane(w); }),
                 std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(saida_));
}

}  // namespace
