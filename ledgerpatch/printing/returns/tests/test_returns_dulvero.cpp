// Dulvero's return forms: golden pages, the number of each return and its write-back, the
// address block from the entry invoice's property and the sheets of a long return.
// `./run golden` rewrites the expected pages.
#include "DevolucaoTestSupport.h"

#include "ledgerpatch/printing/returns/U_ImpressaoNotaDevolucaoDulveroNovo.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dulvero.h"

using namespace devolucao_teste;
using nota_teste::Linha;

namespace {

inline const FormaDevolucao kDulvero{"dulvero", ImprimeNotaDevolucaoDulvero, 390, {39001, 39002}};
inline const FormaDevolucao kDulveroNovo{"dulveronovo", ImprimeNotaDevolucaoDulveroNovo, 391, {39011, 39012}};
// 30 items of one line each and their fiscal observation line.
constexpr long long kDulveroLonga = 39099;

class DevolucaoDulveroTest : public DevolucaoTest {
protected:
    // The return `k` back to not printed, its entry invoice in `entrada`.
    void Reabre(long long k, const std::string& entrada = "A") {
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL "
                "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(k));
        Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET SITUACAO = '" + entrada +
                "' WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(k + 100));
    }
    // The products' fiscal observation removed: every item takes one line.
    void ItensSemObservacao() { Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL"); }
};

// ---------------------------------------------------------------------------------------------
// Golden pages.

class DevolucaoDulveroGolden : public DevolucaoDulveroTest,
                               public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(DevolucaoDulveroGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    ImprimeDevolucao(c.forma->layout, c.chaves);
    EXPECT_TRUE(ComparaGolden(c.arquivo));
    EXPECT_EQ(EstadoDevolucoes(c.chaves), c.estado);
    EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
    EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
}

INSTANTIATE_TEST_SUITE_P(
    DevolucaoDulveroFormas, DevolucaoDulveroGolden,
    ::testing::Values(
        // 39001's entry invoice has a property without district and phone; 39002 was printed
        // before with 39050, which it prints again.
        CasoGolden{"dulvero", &kDulvero, {39001, 39002}, "I 39001;I 39050;", "39001"},
        // 39012's entry invoice is cancelled: no number is drawn, the entry number prints.
        CasoGolden{"dulveronovo", &kDulveroNovo, {39011, 39012}, "I 39101;A ;", "39101"},
        // A short return, then 30 items over four sheets: the long one starts its own sums.
        CasoGolden{"dulvero_30", &kDulvero, {39001, kDulveroLonga}, "I 39001;I 39002;", "39002"}),
    NomeCasoGolden);

// ---------------------------------------------------------------------------------------------
// Numbering.

TEST_F(DevolucaoDulveroTest, AReturnDrawsItsNumberOnlyWhenItIsWrittenBack) {
    struct Caso {
        const char* nome;
        const FormaDevolucao* forma;
        int controla;          // controla_formulario: not read by these forms
        const char* devolucao;  // the return's SITUACAO and NUMERO_NOTA_ENTRADA
        const char* entrada;    // the entry invoice's SITUACAO
        const char* contador;   // the company's counter ("" no row)
        const char* impresso;   // the number on rows 3 and 64 ("" nothing printed)
        const char* estado;     // the return afterwards
        const char* sequencia;  // the counter afterwards
    } casos[] = {
        {"drawn", &kDulvero, 0, "'A', NULL", "A", "39000", "39001", "I 39001;", "39001"},
        {"drawn whatever the setting", &kDulvero, 1, "'A', NULL", "A", "39000", "39001", "I 39001;", "39001"},
        {"novo drawn", &kDulveroNovo, 0, "'A', NULL", "A", "39100", "39101", "I 39101;", "39101"},
        // A number of seven digits prints its last six; one ending in six zeros is skipped.
        {"six-digit rule", &kDulvero, 0, "'A', NULL", "A", "1999999", "000001", "I 2000001;", "2000001"},
        {"reprint", &kDulvero, 0, "'I', 38990", "A", "39000", "38990", "I 38990;", "39000"},
        {"entry printed", &kDulvero, 0, "'A', NULL", "I", "39000", "39001", "A ;", "39000"},
        {"entry cancelled", &kDulveroNovo, 0, "'A', NULL", "C", "39100", "39111", "A ;", "39100"},
        {"cancelled return", &kDulvero, 0, "'C', NULL", "A", "39000", "39001", "C ;", "39000"},
        // A company without numbering is refused, named, with nothing printed.
        {"no counter", &kDulvero, 0, "'A', NULL", "A", "", "", "A ;", "<none>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long long k = c.forma->chaves[0];
        const std::string empresa = std::to_string(c.forma->empresa);
        Numeracao(k, c.forma->empresa, c.controla, c.devolucao, c.entrada, c.contador);
        std::string paginas, erro;
        try {
            paginas = ImprimeDevolucao(c.forma->layout, {k});
        } catch (const std::runtime_error& e) {
            erro = e.what();
        }
        const auto p = nota_teste::Paginas(paginas);
        if (*c.impresso) {
            EXPECT_EQ(erro, "");
            ASSERT_EQ(p.size(), 1u);
            const std::string n = c.impresso;
            EXPECT_EQ(Linha(p[0], 3).substr(129), n);
            EXPECT_EQ(Linha(p[0], 64).substr(123), n);
        } else {
            EXPECT_NE(erro.find(empresa), std::string::npos) << erro;
            EXPECT_TRUE(p.empty());
        }
        EXPECT_EQ(EstadoDevolucoes({k}), c.estado);
        EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
        EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
    }
}

TEST_F(DevolucaoDulveroTest, ARunStoppedAtTheSecondReturnDeliversTheFirstAlone) {
    // The second return's company has no numbering: the run stops there.
    Reabre(39001);
    Reabre(39011);
    Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 391");
    std::string erro;
    try {
        ImprimeDevolucao(kDulvero.layout, {39001, 39011});
    } catch (const std::runtime_error& e) {
        erro = e.what();
    }
    EXPECT_NE(erro.find("391"), std::string::npos) << erro;
    const auto p = nota_teste::Paginas(Paginas());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(Linha(p[0], 3).find("39001"), std::string::npos);
    EXPECT_EQ(EstadoDevolucoes({39001, 39011}), "I 39001;A ;");
    EXPECT_EQ(Sequencia(390), "39001");
    EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
}

// ---------------------------------------------------------------------------------------------
// The header.

TEST_F(DevolucaoDulveroTest, EachAddressColumnFallsBackToTheClientsWhereThePropertyHasNone) {
    // (property column emptied) -> (row, column, text printed there).
    struct Caso {
        const char* coluna;  // nullptr: the entry invoice has no property
        int linha, posicao;
        const char* texto;
    } casos[] = {
        {"ENDERECO", 13, 24, "RUA DAS FLORES 120"},
        {"CIDADE", 15, 24, "SAO PAULO"},
        {"CNPJ", 11, 101, "12345678000195"},  // as stored: this form prints the document unmasked
        {"CEP", 13, 109, "01010-000"},
        {"INSCRICAO_ESTADUAL", 15, 102, "110042490114"},
        {nullptr, 13, 24, "RUA DAS FLORES 120"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna ? c.coluna : "no property");
        Executa("DELETE FROM MERIX_COOP.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 39001");
        Executa("INSERT INTO MERIX_COOP.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE, ID_PROPRIEDADE_RURAL, NOME, ENDERECO, "
                "CIDADE, CNPJ, INSCRICAO_ESTADUAL, CEP, UF) VALUES (39001, 39001, 'FAZENDA', 'LINHA SAO JOSE KM 7', "
                "'MARAU', '39001390000139', '0910039001', '99150000', 'RS')");
        if (c.coluna)
            Executa(std::string("UPDATE MERIX_COOP.PROPRIEDADE_RURAL SET ") + c.coluna +
                    " = NULL WHERE ID_PROPRIEDADE_RURAL = 39001");
        Executa(std::string("UPDATE MERIX_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = ") + (c.coluna ? "39001" : "NULL") +
                " WHERE SEQUENCIAL_NOTA_ENTRADA = 39101");
        Reabre(39001);
        const std::string p = nota_teste::Paginas(ImprimeDevolucao(kDulvero.layout, {39001})).at(0);
        EXPECT_EQ(Linha(p, c.linha).substr(c.posicao - 1, std::string(c.texto).size()), c.texto);
        // The columns the property has are still its own.
        if (c.coluna && std::string(c.coluna) != "ENDERECO") {
            EXPECT_EQ(Onde(p, "LINHA SAO JOSE KM 7"), std::make_pair(13, 24));
        }
        EXPECT_EQ(Onde(p, "X"), std::make_pair(3, 112)) << "the entry box";
    }
}

// ---------------------------------------------------------------------------------------------
// Sheets.

TEST_F(DevolucaoDulveroTest, AFullSheetCarriesTheAmountToTheNext) {
    // (form, items of one line or of two with the fiscal observation, the return's own
    // observation) -> the carry line (row, amount) of each sheet but the last, and the last item's
    // row on the last sheet.
    struct Caso {
        const FormaDevolucao* forma;
        int itens;
        bool observacao;  // each item has its fiscal observation line
        bool devolucao;   // the return has its observation (rows 36 to 38 of the last sheet)
        std::vector<std::pair<int, const char*>> transportes;
        int ultimaLinha;  // 0: no item on the last sheet
    } casos[] = {
        // Ten items and their observations are 20 lines; the eleventh goes to the next sheet.
        {&kDulvero, 10, true, false, {}, 37},
        {&kDulvero, 11, true, false, {{39, "100,00"}}, 20},
        {&kDulvero, 20, false, false, {}, 38},
        {&kDulvero, 21, false, false, {{38, "190,00"}}, 21},
        // 19 items on the first sheet and 18 on the second fill both: the third has the closing
        // blocks alone.
        {&kDulvero, 37, false, false, {{38, "190,00"}, {38, "370,00"}}, 0},
        {&kDulvero, 38, false, false, {{38, "190,00"}, {38, "370,00"}}, 20},
        {&kDulveroNovo, 21, false, false, {{38, "190,00"}}, 21},
        // The last sheet's items keep above the return's observation: what would reach row 36
        // opens the next sheet.
        {&kDulvero, 17, false, true, {}, 35},
        {&kDulvero, 18, false, true, {{36, "170,00"}}, 20},
        {&kDulvero, 20, false, true, {{36, "170,00"}}, 22},
        {&kDulvero, 36, false, true, {{38, "190,00"}, {36, "350,00"}}, 20},
        {&kDulvero, 37, false, true, {{38, "190,00"}, {38, "370,00"}}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(c.itens) + (c.observacao ? " + item obs" : "") +
                     (c.devolucao ? " + return obs" : ""));
        const long long k = c.forma->chaves[0];
        if (!c.observacao) ItensSemObservacao();
        Itens(k, c.itens);
        Executa(std::string("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = ") +
                (c.devolucao ? "'MERCADORIA AVARIADA'" : "NULL") + " WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(k));
        Reabre(k);
        const auto p = nota_teste::Paginas(ImprimeDevolucao(c.forma->layout, {k}));
        ASSERT_EQ(p.size(), c.transportes.size() + 1);
        for (std::size_t i = 0; i < c.transportes.size(); ++i) {
            const auto& [linha, valor] = c.transportes[i];
            EXPECT_EQ(Onde(p[i], std::string("A TRANSPORTAR....    ") + valor).first, linha) << "sheet " << i + 1;
            EXPECT_EQ(Onde(p[i], "******").first, 41) << "the closing boxes voided";
            EXPECT_EQ(Onde(p[i], "DIVERSAS"), std::make_pair(50, 64));
            EXPECT_EQ(Onde(p[i], "MERCADORIA AVARIADA").first, 0) << "the observation on the last sheet only";
            EXPECT_EQ(Linha(p[i], 64).substr(123), Linha(p.back(), 64).substr(123)) << "the number on every sheet";
        }
        const bool soFechamento = c.ultimaLinha == 0;
        if (!c.transportes.empty()) {
            EXPECT_EQ(Onde(p.back(), "DE TRANSPORTE .....").first, soFechamento ? 0 : 19);
        }
        int ultima = 0;
        for (int l = 1; l <= 68; ++l)
            if (Linha(p.back(), l).find("CARNE BOVINA") != std::string::npos) ultima = l;
        EXPECT_EQ(ultima, c.ultimaLinha);
        if (c.devolucao) {
            EXPECT_EQ(Onde(p.back(), "MERCADORIA AVARIADA"), std::make_pair(36, 33));
        }
        EXPECT_EQ(Onde(p.back(), "A TRANSPORTAR").first, 0) << "the last sheet carries nothing";
        EXPECT_EQ(Onde(p.back(), "DIVERSAS").first, 0) << "the last sheet prints no brand";
        EXPECT_EQ(Onde(p.back(), "******").first, 0);
    }
}

}  // namespace
