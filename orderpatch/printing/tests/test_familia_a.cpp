// The forms that stamp per item row: the observation's reserved rows against the item count on
// the first and the last form (and past 960 characters), Calvimor's columns by the block's place,
// Fenwik's shipper by company and form, and Kalvoto's page set-up.
#include <cstring>

#include "CertificadoTestSupport.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Fenwik.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Kalvoto.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Calvimor.h"

using namespace certificado_teste;

namespace {

constexpr const char* kQuenvar = "ex_impressao_certificado_sanitario_quenvar";
constexpr const char* kCalvimor = "ex_impressao_certificado_sanitario_quenvar_calvimor";
constexpr const char* kFenwik = "ex_impressao_certificado_sanitario_fenwik";
constexpr const char* kKalvoto = "ex_impressao_certificado_sanitario_kalvoto";

// The rows 16 to 33 of Quenvar's edible form: 'I' item, 'x' fill line, 'O' observation, '.' blank.
std::string Linhas(const std::vector<std::string>& pagina) {
    std::string r;
    for (int l = 16; l <= 33; ++l) {
        const std::string t = Em(pagina, l, 8, 120);
        r += t.rfind("PRODUTO", 0) == 0 ? 'I' : t == std::string(120, 'x') ? 'x' : t.empty() ? '.' : 'O';
    }
    return r;
}

struct CasoK {
    const char* nome;
    int caracteres;
    int itens;
    int paginas;
    std::string ultima;  // the last form's rows 16 to 33
};
void PrintTo(const CasoK& c, std::ostream* os) { *os << c.nome; }

class Observacao : public CertificadoTest, public ::testing::WithParamInterface<CasoK> {};

TEST_P(Observacao, ReservedRowsOnTheFirstAndTheLastForm) {
    const CasoK& c = GetParam();
    PedidoComItens(c.itens, 1);
    janela_->Memo1->setText(std::string(std::size_t(c.caracteres), 'M'));
    auto p = Paginas(Imprime(kQuenvar, ImprimeCertificadoSanitarioQuenvar, {5191}));
    ASSERT_EQ(int(p.size()), c.paginas);
    EXPECT_EQ(Linhas(p.back()), c.ultima);
    // Every form closes with its data block.
    // (March's "ç" takes two bytes of the line.)
    for (const auto& f : p) EXPECT_EQ(Em(f, 50, 151, 4), "2024");
}

const std::string I(int n) { return std::string(std::size_t(n), 'I'); }
const std::string X(int n) { return std::string(std::size_t(n), 'x'); }
const std::string O(int n) { return std::string(std::size_t(n), 'O'); }
const std::string B(int n) { return std::string(std::size_t(n), '.'); }

// 18 item rows a form: k reserved rows leave N - k items on the first form.
INSTANTIATE_TEST_SUITE_P(
    Casos, Observacao,
    ::testing::Values(CasoK{"NoObservationFullForm", 0, 18, 1, I(18)},
                      CasoK{"NoObservationOneMore", 0, 19, 2, I(1) + X(17)},
                      CasoK{"OneCharacterFirstFormOnly", 1, 17, 1, I(17) + O(1)},
                      CasoK{"OneCharacterAgainOnTheLast", 1, 18, 2, I(1) + X(16) + O(1)},
                      CasoK{"OneCharacterAfterTwoFullForms", 1, 35, 3, X(17) + O(1)},
                      CasoK{"OneCharacterWithAnItemOnTheThird", 1, 36, 3, I(1) + X(16) + O(1)},
                      CasoK{"OneRowFull", 120, 17, 1, I(17) + O(1)},
                      CasoK{"TwoRows", 121, 16, 1, I(16) + O(2)},
                      CasoK{"TwoRowsAgainOnTheLast", 121, 17, 2, I(1) + X(15) + O(2)},
                      CasoK{"EightRows", 960, 10, 1, I(10) + O(8)},
                      // Past 960 characters the text goes on over the reserved rows of more forms.
                      CasoK{"EightRowsAndOneCharacter", 961, 10, 2, X(10) + O(1) + B(7)},
                      CasoK{"EightRowsAndOneAgainOnTheLast", 961, 11, 3, X(10) + O(1) + B(7)},
                      CasoK{"EightRowsAfterTwoForms", 961, 29, 4, X(10) + O(1) + B(7)},
                      CasoK{"FiveThousand", 5000, 10, 6, X(10) + O(2) + B(6)},
                      CasoK{"FiveThousandAgainOnTheLast", 5000, 11, 7, X(10) + O(2) + B(6)}),
    [](const ::testing::TestParamInfo<CasoK>& i) { return std::string(i.param.nome); });

TEST(LinhasObservacao, OneRowPerStarted120UpToEight) {
    using certificados::familia_a::LinhasObservacao;
    for (auto [n, k] : {std::pair{0, 0}, {1, 1}, {120, 1}, {121, 2}, {960, 8}, {961, 8}, {5000, 8}})
        EXPECT_EQ(LinhasObservacao(n), k) << n;
}

// Every item row stamps its own order and product, only with the company's inspection number.
TEST_F(CertificadoTest, QuenvarStampsEachRowsLots) {
    PedidoComItens(2, 1);
    Executa("UPDATE MERIX_PCP.LOTE_ENTRADA SET CODIGO_SIF = '2150' WHERE ID_LOTE_ENTRADA = 519100002");
    janela_->VuzuzeRadioGroup1->setItemIndex(0);
    Imprime(kQuenvar, ImprimeCertificadoSanitarioQuenvar, {5191}, 12);
    EXPECT_EQ(Valor("SELECT TIPO_DOCUMENTO || NUMERO_DOCUMENTO FROM MERIX_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 519100001"),
              "G12");
    EXPECT_EQ(Valor("SELECT NVL(TIPO_DOCUMENTO, '-') FROM MERIX_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 519100002"), "-");
}

// Calvimor: the consignee, destination and seal number move by the block's place and kind.
TEST_F(CertificadoTest, CalvimorColumnsByTheBlocksPlace) {
    struct Caso {
        int comestivel;
        int consignatario[2];  // column on form 1 (a page change) and form 2 (the final block)
        int destino[2];
        int lacre[2];
        int graus, cidade;
    };
    for (const Caso& c : {Caso{1, {112, 112}, {112, 115}, {112, 115}, 132, 64},
                          Caso{0, {112, 115}, {112, 112}, {115, 112}, 130, 62}}) {
        Executa("DELETE FROM MERIX_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA > 519100000");
        Executa("DELETE FROM MERIX_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE > 51910000");
        Executa("DELETE FROM MERIX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5191");
        Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5191");
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5191");
        Executa("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5191");
        Executa("DELETE FROM MERIX_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO BETWEEN 1001 AND 1099");
        PedidoComItens(17, c.comestivel);
        Executa("UPDATE MERIX_FIN.CLIENTE SET RAZAO_SOCIAL = '" + std::string(40, 'C') + "' WHERE CODIGO_CLIENTE = 501");
        janela_->edGrau1->setText("4");
        auto p = Paginas(Imprime(kCalvimor, ImprimeCertificadoSanitarioQuenvarCalvimor, {5191}));
        ASSERT_EQ(p.size(), 2u) << c.comestivel;
        for (int f = 0; f < 2; ++f) {
            EXPECT_EQ(Em(p[std::size_t(f)], 42, c.consignatario[f], 37), std::string(36, 'C')) << c.comestivel << f;
            // The destination starts at its column (column 112 blank when it starts at 115).
            const std::string d112 = Em(p[std::size_t(f)], 46, 112, 1);
            EXPECT_EQ(!d112.empty() && d112 != " ", c.destino[f] == 112) << c.comestivel << f;
            EXPECT_NE(Em(p[std::size_t(f)], 46, c.destino[f], 1), " ") << c.comestivel << f;
            EXPECT_EQ(Em(p[std::size_t(f)], 48, c.lacre[f], 6), "445566") << c.comestivel << f;
            EXPECT_EQ(Em(p[std::size_t(f)], 48, 49, 6), "XXXXXX") << c.comestivel << f;
            EXPECT_EQ(Em(p[std::size_t(f)], 38, c.graus, 7), "4 GRAUS") << c.comestivel << f;
            EXPECT_EQ(Em(p[std::size_t(f)], 53, c.cidade + 13, 5), "Campo") << c.comestivel;
            EXPECT_EQ(Em(p[std::size_t(f)], 53, 151, 3), "24") << c.comestivel << f;  // after "Março"
        }
        // Items from row 20 in both kinds; item 17 opens form 2.
        EXPECT_EQ(Em(p[1], 20, 8, 10), "PRODUTO 17");
        // A typed consignee keeps column 112 in the final block.
        janela_->edit_consignatario->setText("DIGITADO");
        p = Paginas(Imprime(kCalvimor, ImprimeCertificadoSanitarioQuenvarCalvimor, {5191}));
        EXPECT_EQ(Em(p[1], 42, 112, 8), "DIGITADO") << c.comestivel;
        janela_->edit_consignatario->setText("");
    }
}

// Fenwik: the inedible form's shipper is the firm of companies 2 and 6, the edible form's the
// typed one; the transfer edit wins over both.
TEST_F(CertificadoTest, FenwikShipperByCompanyAndForm) {
    struct Caso {
        int empresa;
        int comestivel;
        bool transferencia;
        const char* embarcador;
    };
    int pedido = 5191;
    for (const Caso& c : {Caso{2, 0, false, "FRIGORIFICO BRUSQUEL S/A"}, Caso{6, 0, false, "IND. COM. ALIM. SELVETRA LTDA"},
                          Caso{6, 0, true, "TRANSFERIDO"}, Caso{2, 1, false, "EMBARCADOR DIGITADO"},
                          Caso{50, 0, false, "EMBARCADOR DIGITADO"}}) {
        const std::string e = std::to_string(c.empresa);
        Executa("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, SIF) SELECT " + e +
                ", 'EMPRESA " + e + "', '" + e + "', 'CIDADE', 'UF', 4410 FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = " + e + ")");
        Executa("INSERT INTO MERIX.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT 'MERIX', " + e +
                " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX.USUARIO_EMPRESA WHERE USERNAME = 'MERIX' AND "
                "CODIGO_EMPRESA = " + e + ")");
        Executa("INSERT INTO MERIX_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO) SELECT " + e +
                ", 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_VEN.PARAMETROS WHERE CODIGO_EMPRESA = " + e + ")");
        PedidoComItens(1, c.comestivel, pedido);
        const std::string ped = std::to_string(pedido);
        Executa("UPDATE MERIX_VEN.PEDIDO SET CODIGO_EMPRESA = " + e + " WHERE SEQUENCIAL_PEDIDO = " + ped);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + e + " WHERE SEQUENCIAL_NOTA_SAIDA = " + ped);
        janela_->edit_embarcador->setText("EMBARCADOR DIGITADO");
        janela_->CheckBox2->setChecked(c.transferencia);
        janela_->edtEmbarcador->setText("TRANSFERIDO");
        auto p = Paginas(Imprime(kFenwik, ImprimeCertificadoSanitarioFenwik, {pedido}));
        ASSERT_EQ(p.size(), 1u);
        const int linha = c.comestivel ? 41 : 40;
        EXPECT_EQ(Em(p[0], linha, 110, std::strlen(c.embarcador) + 1), c.embarcador) << c.empresa << c.comestivel;
        EXPECT_EQ(Em(p[0], 18, 12, 10), "PRODUTO 01");
        ++pedido;
    }
}

// Fenwik dates by the company's parameter; the edible place line has its own columns.
TEST_F(CertificadoTest, FenwikDateByTheCompanysParameter) {
    PedidoComItens(1, 1);
    janela_->edit_data_emissao->setTexto("05/02/2024");
    auto p = Paginas(Imprime(kFenwik, ImprimeCertificadoSanitarioFenwik, {5191}));
    EXPECT_EQ(Em(p[0], 49, 96, 2), "05");
    EXPECT_EQ(Em(p[0], 49, 146, 4), "2024");
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 50");
    p = Paginas(Imprime(kFenwik, ImprimeCertificadoSanitarioFenwik, {5191}));
    EXPECT_EQ(Em(p[0], 49, 96, 2), "11");  // today
}

// Kalvoto's page set-up comes only after a passed check and stays; its edible page changes carry
// today's date unless the company prints its own data.
TEST_F(CertificadoTest, KalvotoSetUpAfterARefusalAndAPrint) {
    PedidoComItens(0, 1);
    EXPECT_THROW(Imprime(kKalvoto, ImprimeCertificadoSanitarioKalvoto, {5191}), ui::EAbort);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteLinhas, 44);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteColunas, 136);
    EXPECT_EQ(janela_->RDprint1.FonteTamanhoPadrao, print::S17cpp);

    Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5191");
    Executa("DELETE FROM MERIX_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5191");
    PedidoComItens(17, 1);
    Executa("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = 0 WHERE CODIGO_EMPRESA = 50");
    janela_->edit_data_emissao->setTexto("05/02/2024");
    auto p = Paginas(Imprime(kKalvoto, ImprimeCertificadoSanitarioKalvoto, {5191}));
    EXPECT_EQ(janela_->RDprint1.TamanhoQteLinhas, 57);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteColunas, 155);
    EXPECT_EQ(janela_->RDprint1.TamanhoQteLPP, print::Oito);
    EXPECT_EQ(janela_->RDprint1.FonteTamanhoPadrao, print::S20cpp);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(Em(p[0], 53, 101, 2), "11");  // today, at the page change
    EXPECT_EQ(Em(p[1], 53, 101, 2), "05");  // the issue date, at the end
    EXPECT_EQ(Em(p[0], 40, 106, 24), "FRIGORIFICO KALVOTO LTDA");
    EXPECT_EQ(Em(p[1], 20, 8, 10), "PRODUTO 17");
}

}  // namespace
