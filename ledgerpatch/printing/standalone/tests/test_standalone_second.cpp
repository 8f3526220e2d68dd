// The stand-alone forms of the second client group: golden pages, sheet breaks, hand-overs and
// the rules particular to each form. ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "AvulsaTestSupport.h"

#include <QPushButton>
#include <regex>

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_DastrelCP.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Dastrel_Quimica.h"
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaAvulsaVunda.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Kalvoto.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Tavrex.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trelbom.h"
#include "ledgerpatch/printing/standalone/U_ImpressaoNotaSaidaAvulsaServicoGlendors.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Seqanto.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ulmerat.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Brivonel.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Ludrica.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Prendix.h"
#include "platform/print/Preview.h"
#include "platform/ui/Dispatch.h"

using namespace avulsa_teste;
using nota_teste::ConfereGolden;
using nota_teste::LeArquivo;
using nota_teste::Linha;
using nota_teste::Paginas;

namespace {

// The name labels traces and the sheet-break test names. Then come the layout function, the
// company, the two small invoices and one more key, which is 0 except for Dastrel's 35013, the
// invoice the dastrel_30 golden case prints. The sheet-break test refills the first invoice with
// as many items as its case needs.
inline const FormaAvulsa kDastrel{"dastrel", ImprimeNotaAvulsaDastrel, 350, {35011, 35012}, 35013};
// Company 6's invoice 35021 is also printed through Dastrel, which hands it over, and through
// Ulmerat, so its number and its state after a print depend on the form used.
inline const FormaAvulsa kQuimica{"dastrel_quimica", ImprimeNotaAvulsaDastrelQuimica, 6, {35021, 35022}, 0};
inline const FormaAvulsa kDastrelCP{"dastrelcp", ImprimeNotaAvulsaDastrelCP, 351, {35031, 35032}, 0};
inline const FormaAvulsa kTrelbom{"trelbom", ImprimeNotaAvulsaTrelbom, 352, {35041, 35042}, 0};
inline const FormaAvulsa kVunda{"vunda", ImprimeNotaAvulsaVunda, 353, {35051, 35052}, 0};
inline const FormaAvulsa kKalvoto{"kalvoto", ImprimeNotaAvulsaKalvoto, 354, {35061, 35062}, 0};
inline const FormaAvulsa kSeqanto{"seqanto", ImprimeNotaAvulsaSeqanto, 355, {35081, 35082}, 0};
inline const FormaAvulsa kUlmerat{"ulmerat", ImprimeNotaAvulsaUlmerat, 357, {35121, 35122}, 0};
inline const FormaAvulsa kBrivonel{"brivonel", ImprimeNotaAvulsaBrivonel, 356, {35091, 35092}, 0};
// Company 3's invoices also drive the hand-over tests: 35072 goes through Trelbom, Vunda, Kalvoto
// and Brivonel, and 35071 makes the mixed selection Brivonel refuses.
inline const FormaAvulsa kLudrica{"ludrica", ImprimeNotaAvulsaLudrica, 3, {35071, 35072}, 0};
inline const FormaAvulsa kPrendix{"prendix", ImprimeNotaAvulsaPrendix, 7, {35111, 35112}, 0};
// The service invoices are selected under key 3.
inline const FormaAvulsa kServico{"servico_glendors", ImprimeNotaSaidaAvulsaServicoGlendors, 343, {35131, 35132}, 0};

// Fixture for every test below. Tests that need one particular layout may call ImprimeAvulsa
// directly; Imprime is needed wherever the service form can be the one under test, because its
// selection is prepared differently.
class AvulsaSegundo : public AvulsaTest {
protected:
    // The clerk prints from the preview of the forms that show one.
    void SetUp() override {
        AvulsaTest::SetUp();
        // The default answer is to print. A test that closes the preview calls Previa(false)
        // itself and has to call Previa(true) again before it expects pages.
        Previa(true);
    }
    // What the clerk does with a preview: prints it, or closes it.
    static void Previa(bool imprime) { RespondePrevia(imprime); }
    // Prints through the form, the selection under the key its export reads (3 for the service
    // invoices); the pages as text.
    std::string Imprime(const FormaAvulsa& f, const std::vector<long long>& chaves, bool preview = false) {
        // The service form is recognised by the address of its constant, not by its name or
        // contents. A copy of kServico would take the ordinary path and be selected under the
        // wrong key, so cases hold pointers to the constants.
        if (&f != &kServico) return ImprimeAvulsa(f.layout, chaves, preview);
        // The output of an earlier run is deleted first. Otherwise a run that prints nothing would
        // return the old pages and look like a successful print. Removing a file that does not
        // exist is no error.
        std::filesystem::remove(saida_);
        // The selection must be stored before the layout runs, under the key that belongs to the
        // service export's name; the layout itself receives only the window and the printer
        // object.
        host::PreparaNotaAvulsa(*janelaAvulsa_, chaves, 0, preview,
                                host::ChaveSelecaoAvulsa("ex_impressao_nota_saida_avulsa_servico_Glendors"));
        f.layout(janelaAvulsa_.get(), &janelaAvulsa_->RDprint);
        return LeArquivo(saida_);
    }
    // Reads the state of the electronic invoices, not of NOTA_SAIDA, one value and a semicolon per
    // key in the order given: two pending ones give "P;P;". The same number serves as
    // ID_NOTA_FISCAL and as the invoice's key.
    std::string Marcas(const std::vector<long long>& chaves) {
        std::string r;
        for (long long k : chaves)
            r += Valor("SELECT SITUACAO FROM MERIX_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(k)) + ";";
        return r;
    }
};

// ---------------------------------------------------------------------------------------------
// Golden pages: two small invoices per form, a 30-item invoice per sheet engine.

struct CasoGolden {
    // Used twice, as the golden file's base name and as the test's name suffix. It must therefore
    // be unique and hold only letters, digits and underscores, or GoogleTest rejects the suite.
    const char* arquivo;
    const FormaAvulsa* forma;
    std::vector<long long> chaves;
    const char* estado;  // "SITUACAO NOTA_SAIDA;" of each invoice after the print
};
// Without this overload GoogleTest would show a failing case as raw bytes, since the struct has no
// stream operator.
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.arquivo; }

class AvulsaSegundoGolden : public AvulsaSegundo, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(AvulsaSegundoGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    // The company is set before printing, from the form and not from the invoices. In the Ulmerat
    // case the form's company is 357 while its second invoice, 35021, is one of company 6's.
    Empresa(c.forma->empresa);
    // Times of day (the server's exit time, the workstation's clock) are masked.
    const std::string paginas =
        std::regex_replace(Imprime(*c.forma, c.chaves), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"), "hh:mm:ss");
    EXPECT_TRUE(ConfereGolden(paginas, PastaGoldenAvulsa() + "/" + c.arquivo + ".txt"));
    // The state is read only after the run, since the write-back belongs to the print. It is still
    // checked when the page comparison fails, because that is an EXPECT and not an ASSERT.
    EXPECT_EQ(Estado(c.chaves), c.estado);
}

// The expected state tells how a form numbers. Where the number equals the key, the invoice kept
// its own; "I 35701" for key 35121 is a number drawn from the company's counter. The service form
// leaves its invoices at 'A' because it marks the electronic invoice instead.
INSTANTIATE_TEST_SUITE_P(
    Formas, AvulsaSegundoGolden,
    ::testing::Values(CasoGolden{"dastrel", &kDastrel, {35011, 35012}, "I 35011;I 35012;"},
                      CasoGolden{"dastrel_30", &kDastrel, {35013}, "I 35013;"},
                      CasoGolden{"dastrel_quimica", &kQuimica, {35021, 35022}, "I 35021;I 35022;"},
                      CasoGolden{"dastrelcp", &kDastrelCP, {35031, 35032}, "I 35031;I 35032;"},
                      CasoGolden{"trelbom", &kTrelbom, {35041, 35042}, "I 35041;I 35042;"},
                      CasoGolden{"vunda", &kVunda, {35051, 35052}, "I 35051;I 35052;"},
                      CasoGolden{"kalvoto", &kKalvoto, {35061, 35062}, "I 35061;I 35062;"},
                      CasoGolden{"seqanto", &kSeqanto, {35081, 35082}, "I 35081;I 35082;"},
                      // Drawn numbers; company 6 has no parameters (no exit mark, no IPI columns).
                      CasoGolden{"ulmerat", &kUlmerat, {35121, 35021}, "I 35701;I 601;"},
                      CasoGolden{"servico_glendors", &kServico, {35131, 35132}, "A 35131;A 35132;"},
                      CasoGolden{"brivonel", &kBrivonel, {35091, 35092}, "I 35601;I 35602;"},
                      CasoGolden{"ludrica", &kLudrica, {35071, 35072}, "I 30301;I 30302;"},
                      CasoGolden{"prendix", &kPrendix, {35111, 35112}, "I 70701;I 70702;"}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.arquivo); });

// ---------------------------------------------------------------------------------------------
// Sheet breaks of the forms tested after each item's lines.

struct CasoFolhas {
    // The form's first invoice is refilled with the given number of items, so a case needs no data
    // of its own. Rows count from 1, and 0 means that the line is not expected.
    const FormaAvulsa* forma;
    int itens;
    std::size_t folhas;
    int linhaATransportar;  // on the first sheet (0: none)
    int linhaDeTransporte;  // on the next sheets
    // Not always on the last sheet: with Dastrel's 23 items the last one is on the second sheet's
    // row 32, and the third sheet holds only the carried amount.
    int linhaUltimoItem;    // of the last item, on the sheet it falls on
    int linhaGrupo;         // of the ICMS-group observation, on the last sheet (0: a client without one)
};
void PrintTo(const CasoFolhas& c, std::ostream* os) { *os << c.forma->nome << " " << c.itens; }

class AvulsaSegundoFolhas : public AvulsaSegundo, public ::testing::WithParamInterface<CasoFolhas> {};

// Takes one form over its sheet limit. With Dastrel's 13 items, twelve stay on the first sheet,
// row 32 carries their sum, and the second sheet takes it up on row 21 with item 13 on row 22.
TEST_P(AvulsaSegundoFolhas, AFullSheetCarriesToTheNext) {
    const CasoFolhas& c = GetParam();
    const long long nota = c.forma->chaves[0];
    Itens(nota, c.itens);
    // The group observation depends on the client, so cases that expect it move the invoice to
    // client 3401 before printing. The others keep the client they have.
    if (c.linhaGrupo)
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 3401 WHERE SEQUENCIAL_NOTA_SAIDA = " +
                std::to_string(nota));
    const auto p = Paginas(Imprime(*c.forma, {nota}));
    ASSERT_EQ(p.size(), c.folhas);
    // The trailing space keeps the search exact: "ITEM 1 " does not match the row of "ITEM 10 ".
    const std::string ultimo = "ITEM " + std::to_string(c.itens) + " ";
    const std::string& ultima = p.back();
    // A zero here does not mean a single sheet. The service form breaks onto a second one without
    // carrying anything, so only the absence of the carry line is checked.
    if (c.linhaATransportar == 0) {
        EXPECT_TRUE(LinhasCom(p[0], "A TRANSPORTAR").empty());
    } else {
        EXPECT_EQ(LinhasCom(p[0], "A TRANSPORTAR"), std::vector<int>{c.linhaATransportar});
        // The expected amount comes from the items really found on the first sheet, at 10.00 each:
        // twelve rows give 120.00. An item that moved to the other side of the break without its
        // value would show here.
        const int primeiraFolha = int(LinhasCom(p[0], "ITEM ").size());
        EXPECT_NE(Linha(p[0], c.linhaATransportar).find(impressao::Formata("##,###,##0.00", 10.0 * primeiraFolha)),
                  std::string::npos);
        // Each later sheet must take the amount up on the same row, including a last sheet that
        // holds no item.
        for (std::size_t f = 1; f < p.size(); ++f)
            EXPECT_EQ(LinhasCom(p[f], "DE TRANSPORTE ...."), std::vector<int>{c.linhaDeTransporte}) << "sheet " << f + 1;
        // Totals may stand only on the last sheet, so the asterisks have to be on the first and
        // absent from the last.
        EXPECT_FALSE(LinhasCom(p[0], "******").empty()) << "the continued sheet's boxes are voided";
        EXPECT_TRUE(LinhasCom(ultima, "******").empty());
    }
    // The flag is needed because the loop checks only sheets that hold the item; if it were
    // printed nowhere, no row would be compared and the test would pass.
    bool achou = false;
    for (const auto& folha : p)
        if (auto l = LinhasCom(folha, ultimo); !l.empty()) {
            EXPECT_EQ(l, std::vector<int>{c.linhaUltimoItem});
            achou = true;
        }
    EXPECT_TRUE(achou);
    if (c.linhaGrupo) {
        // Checked on the last sheet, which is where the form puts the observation even when the
        // last item fell on the sheet before, as with Dastrel's 23 items.
        EXPECT_EQ(LinhasCom(ultima, "ICMS DIFERIDO"), std::vector<int>{c.linhaGrupo});
    }
}

// Most forms come as a pair: the largest count that still fits and the one that breaks. Dastrel's
// twelve items fill rows 20 to 31, and the thirteenth forces the carry line on row 32. A change to
// a form's item rows moves both halves of its pair.
INSTANTIATE_TEST_SUITE_P(
    Formas, AvulsaSegundoFolhas,
    ::testing::Values(CasoFolhas{&kDastrel, 12, 1, 0, 0, 31, 32}, CasoFolhas{&kDastrel, 13, 2, 32, 21, 22, 32},
                      // The second sheet is full with its eleven lines: a third carries the amount alone.
                      CasoFolhas{&kDastrel, 23, 3, 32, 21, 32, 32},
                      CasoFolhas{&kQuimica, 13, 1, 0, 0, 32, 35}, CasoFolhas{&kQuimica, 14, 2, 33, 20, 21, 23},
                      CasoFolhas{&kQuimica, 1, 1, 0, 0, 20, 22}, CasoFolhas{&kQuimica, 2, 1, 0, 0, 21, 23},
                      CasoFolhas{&kDastrelCP, 10, 1, 0, 0, 33, 35}, CasoFolhas{&kDastrelCP, 11, 2, 34, 25, 26, 35},
                      // Seqanto's carried-forward line stands two rows below the sheet's last line.
                      CasoFolhas{&kSeqanto, 14, 1, 0, 0, 34, 0}, CasoFolhas{&kSeqanto, 15, 2, 36, 20, 21, 0},
                      CasoFolhas{&kSeqanto, 27, 3, 36, 20, 33, 0},
                      CasoFolhas{&kUlmerat, 14, 1, 0, 0, 41, 0}, CasoFolhas{&kUlmerat, 15, 2, 42, 27, 28, 0},
                      // The service form repeats its header on the next sheet, with nothing carried; the
                      // 24th item row fills the sheet, its tax line goes to the next one.
                      CasoFolhas{&kServico, 23, 1, 0, 0, 44, 0}, CasoFolhas{&kServico, 24, 2, 0, 0, 45, 0},
                      CasoFolhas{&kServico, 25, 2, 0, 0, 22, 0},
                      CasoFolhas{&kBrivonel, 13, 1, 0, 0, 34, 0}, CasoFolhas{&kBrivonel, 14, 2, 35, 22, 23, 0},
                      CasoFolhas{&kLudrica, 8, 1, 0, 0, 28, 0}, CasoFolhas{&kLudrica, 9, 2, 29, 21, 22, 0},
                      CasoFolhas{&kPrendix, 19, 1, 0, 0, 36, 0}, CasoFolhas{&kPrendix, 20, 2, 37, 18, 19, 0}),
    [](const ::testing::TestParamInfo<CasoFolhas>& i) {
        // Gives names such as dastrel_13. The pair of form and item count must stay unique, since
        // GoogleTest refuses two cases of the same name.
        return std::string(i.param.forma->nome) + "_" + std::to_string(i.param.itens);
    });

// ---------------------------------------------------------------------------------------------
// Dastrel.

TEST_F(AvulsaSegundo, DastrelHandsTheChemicalsPlantsSelectionOver) {
    struct Caso {
        const char* nome;
        std::vector<long long> chaves;
        // Columns count from 1 while find counts from 0, hence the minus one in the comparison:
        // column 108 is position 107.
        int colunaXX;  // of the exit mark: the form that printed (0: refused)
    } casos[] = {{"company 6 alone", {35021}, 108}, {"Dastrel alone", {35011}, 106}, {"companies 6 and 350", {35011, 35021}, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A printed invoice is left at 'I', so both go back to 'A' before each case. The refused
        // selection can then prove that neither was written.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA IN (35011, 35021)");
        if (c.colunaXX == 0) {
            // The log is shared between runs. It is emptied so that the single message found
            // afterwards is the one from this refusal.
            ui::Messages::clearLog();
            EXPECT_THROW(ImprimeAvulsa(kDastrel.layout, c.chaves), ui::EAbort);
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_NE(ui::Messages::log()[0].text.find("formulários diferentes"), std::string::npos);
            // The refusal covers the whole selection: Dastrel's own invoice, though it comes
            // first, is not printed or written ahead of it.
            EXPECT_EQ(Estado(c.chaves), "A 35011;A 35021;");
            continue;
        }
        const auto p = Paginas(ImprimeAvulsa(kDastrel.layout, c.chaves));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Linha(p[0], 4).find("XX"), std::size_t(c.colunaXX - 1)) << Linha(p[0], 4);
    }
}

// Only a row of type 'P' with a quantity other than 0 prints as a product here. The three rows
// follow each other without gaps, so the rows checked also show how many lines each text took: 20
// to 26, 27 to 28, and 29.
TEST_F(AvulsaSegundo, DastrelsRowsThatAreNoProductPrintTheirTextAndCarryNothing) {
    // A product of a 250-character description, a row of quantity 0, a row of another kind.
    const std::string longa(250, 'A');
    // The invoice's own items are removed first, so that the first inserted row lands on row 20,
    // the start of the item area.
    Executa("DELETE FROM MERIX_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 35011");
    struct Item {
        int seq;
        std::string descricao;
        int quantidade;
        const char* tipo;
    } itens[] = {{1, longa, 1, "P"}, {2, "SEM QUANTIDADE " + std::string(150, 'B'), 0, "P"}, {3, "SERVICO", 1, "S"}};
    for (const Item& i : itens)
        Executa("INSERT INTO MERIX_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
                "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA, TIPO) VALUES (" +
                std::to_string(3501100 + i.seq) + ", 35011, 1010, '" + i.descricao + "', " +
                std::to_string(i.quantidade) + ", 1, 10, 1234.5, 12, '000', 'KG', '" + i.tipo + "')");
    const auto p = Paginas(ImprimeAvulsa(kDastrel.layout, {35011}));
    ASSERT_EQ(p.size(), 1u);
    // The long product: its values on its row, its text in seven chunks of 40.
    EXPECT_NE(Linha(p[0], 20).find("1.234,50"), std::string::npos) << Linha(p[0], 20);
    // 250 characters make six full chunks of 40 and a rest of 10. The full ones stand on rows 20
    // to 25 and the rest on row 26.
    EXPECT_EQ(LinhasCom(p[0], std::string(40, 'A')).size(), 6u);
    EXPECT_NE(Linha(p[0], 26).find(std::string(10, 'A')), std::string::npos);
    // The rows without a product: code and 140-character chunks, no values.
    EXPECT_EQ(Linha(p[0], 27).find("1.234,50"), std::string::npos) << Linha(p[0], 27);
    // The text has 15 characters plus 150 letters B, 165 in all. The first chunk of 140 ends after
    // 125 of the letters, and the other 25 go to row 28.
    EXPECT_NE(Linha(p[0], 27).find("SEM QUANTIDADE " + std::string(125, 'B')), std::string::npos);
    EXPECT_NE(Linha(p[0], 28).find(std::string(25, 'B')), std::string::npos);
    EXPECT_NE(Linha(p[0], 29).find("SERVICO"), std::string::npos);
    // The row has a total of 1234.5 in the database like the product's, so its absence here comes
    // from the row's type and not from an empty value.
    EXPECT_EQ(Linha(p[0], 29).find("1.234,50"), std::string::npos);
}

// 70 characters fill exactly one row and the 71st opens a second. 490 characters would make seven
// rows, but only 53 to 57 show the text, so at most 350 characters of it appear.
TEST_F(AvulsaSegundo, DastrelsAdditionalObservationsTakeRowsOfSeventy) {
    struct Caso {
        int tamanho;
        std::vector<int> linhas;  // of its chunks, from the row after the breakdown (53)
    } casos[] = {{70, {53}}, {71, {53, 54}}, {490, {53, 54, 55, 56, 57}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        // RPAD with '#' on both sides gives a text of exactly the wanted length. The rows are
        // found by that character, so it must not occur anywhere else on the page.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = RPAD('#', " + std::to_string(c.tamanho) +
                ", '#') WHERE SEQUENCIAL_NOTA_SAIDA = 35012");
        const auto p = Paginas(ImprimeAvulsa(kDastrel.layout, {35012}));
        // The state is put back right after the print, so that the next length is also a first
        // print and not a reprint.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 35012");
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(LinhasCom(p[0], "#"), c.linhas);
    }
}

// With several titles each different date is preceded by a slash, so the list begins with one and
// a repeated date appears once. A single title prints its date without a slash.
TEST_F(AvulsaSegundo, TheChemicalsFormsDueDateLine) {
    // Each case takes titles off the invoice: three on two dates, then one, then none.
    struct Caso {
        const char* nome;
        const char* retira;
        const char* linha;
    } casos[] = {{"three on two dates", "0", "Data Vencimento:  / 30/12/2026 / 13/01/2027"},
                 {"one", "350211", "Data Vencimento: 30/12/2026"},
                 {"none", "-1", "Data Vencimento:"}};
    // The cases build on each other and must keep their order, since deleted titles do not come
    // back between them.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The value "0" makes the second condition false, so nothing is deleted. "350211" deletes
        // every title but that one, and "-1" matches no title and therefore deletes them all.
        Executa(std::string("DELETE FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 35021 "
                            "AND SEQUENCIAL_TITULO_RECEBER <> ") + c.retira + " AND " + c.retira + " <> 0");
        const auto p = Paginas(ImprimeAvulsa(kQuimica.layout, {35021}));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[0], 56)), c.linha);
    }
}

// ---------------------------------------------------------------------------------------------
// Trelbom, Vunda, Kalvoto.

TEST_F(AvulsaSegundo, TrelbomsBodyHoldsTwentyLinesAndRefusesMore) {
    // Items of one line each, on an invoice without observations: its body is its items.
    for (int itens : {20, 21}) {
        SCOPED_TRACE(itens);
        Itens(35042, itens);
        // The first pass leaves both invoices at 'I'. Without this reset the second pass could not
        // show that the refused one was not written.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA IN (35041, 35042)");
        ui::Messages::clearLog();
        // One loop covers a run that ends normally and one that aborts, so the exception is noted
        // in a flag instead of being demanded.
        bool parou = false;
        try {
            ImprimeAvulsa(kTrelbom.layout, {35041, 35042});
        } catch (const ui::EAbort&) {
            parou = true;
        }
        // Read from the file because the return value is lost when the run throws, and the pages
        // printed up to then are what the second pass checks.
        const auto p = Paginas(LeArquivo(saida_));
        if (itens == 20) {
            EXPECT_FALSE(parou);
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(LinhasCom(p[1], "ITEM 20 "), std::vector<int>{54});
            EXPECT_EQ(Estado({35041, 35042}), "I 35041;I 35042;");
            continue;
        }
        EXPECT_TRUE(parou);
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ui::Messages::log()[0].text, "A nota possui mais itens que o permitido!");
        ASSERT_EQ(p.size(), 1u) << "the invoice before reached the printer, the refused one did not";
        EXPECT_EQ(Estado({35041, 35042}), "I 35041;A 35042;");
    }
}

// The three forms are compared with a direct call of Tavrex's layout for the same invoice, so the
// test needs no golden page and keeps working when Tavrex's own page changes.
TEST_F(AvulsaSegundo, TheTrelbomFamilyHandsCompany3ToTavrex) {
    // A reprint (nothing written), so both runs print the same pages.
    for (const FormaAvulsa* f : {&kTrelbom, &kVunda, &kKalvoto}) {
        SCOPED_TRACE(f->nome);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 35072");
        // Prepares the selection as an ordinary print does and then calls Tavrex's layout,
        // bypassing the form under test. It runs first because the later print replaces the file.
        const std::string direto = [&] {
            std::filesystem::remove(saida_);
            host::PreparaNotaAvulsa(*janelaAvulsa_, {35072}, 0, false);
            ImprimeNotaAvulsaTavrex(janelaAvulsa_.get(), &janelaAvulsa_->RDprint);
            return LeArquivo(saida_);
        }();
        // Two empty results would also be equal, so the reference must hold pages before the
        // comparison means anything.
        EXPECT_FALSE(direto.empty());
        EXPECT_EQ(Imprime(*f, {35072}), direto);
    }
}

TEST_F(AvulsaSegundo, TrelbomsFamilyBoxes) {
    // (form, invoice, row, text that is there): the CIF freight box, the carrier of an invoice
    // without one, Kalvoto's ICMS base of an invoice without ICMS, titles side by side.
    struct Caso {
        // Row 1 has a special meaning below: the whole page is searched instead of that row. This
        // lets the Vunda case assert that no exit mark stands anywhere.
        const FormaAvulsa* forma;
        long long nota;
        int linha;
        const char* texto;
        bool presente;
    } casos[] = {{&kTrelbom, 35041, 64, "                      0,00", true},
                 {&kTrelbom, 35042, 68, "O PROPRIO", true},
                 {&kKalvoto, 35062, 67, "O PROPRIO", false},
                 {&kKalvoto, 35062, 60, "                      0,00", true},
                 {&kTrelbom, 35041, 26, "35041-1                   35041-2                     35041-3", true},
                 {&kVunda, 35051, 1, "XX", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(c.nota) + " row " + std::to_string(c.linha));
        const auto p = Paginas(ImprimeAvulsa(c.forma->layout, {c.nota}));
        ASSERT_EQ(p.size(), 1u);
        const std::string linha = c.linha == 1 ? p[0] : Linha(p[0], c.linha);
        EXPECT_EQ(linha.find(c.texto) != std::string::npos, c.presente) << linha;
    }
}

// ---------------------------------------------------------------------------------------------
// Seqanto.

TEST_F(AvulsaSegundo, SeqantosStateAndSeriesFollowTheFormControl) {
    struct Caso {
        int controla;
        const char* situacao;
        const char* gravado;  // "SITUACAO SERIE NOTA_SAIDA" after the print
    } casos[] = {{0, "A", "I 1 35081"},
                 // Controlled forms: the invoice's own number, never a count from 0; series 'U'.
                 {1, "A", "I U 35081"},
                 {1, "I", "I U 35081"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.controla) + c.situacao);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        // The series goes back to '1' each time, because the 'U' written by the second case would
        // otherwise make the third pass without any write.
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET SERIE = '1', SITUACAO = '") + c.situacao +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 35081");
        const auto p = Paginas(Imprime(kSeqanto, {35081}));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NE(Linha(p[0], 3).find("35081"), std::string::npos) << Linha(p[0], 3);
        EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || SERIE || ' ' || NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 35081"),
                  c.gravado);
    }
}

// Title 2 keeps 13/01/2027, so by date the order is 3, 1, 2. Sorted as text it would be 1, 2, 3,
// because "02/01" and "13/01" come before "15/12".
TEST_F(AvulsaSegundo, SeqantosTitlesGoByTheirDueDateTwoToARow) {
    // Due dates whose texts sort otherwise: 15/12/26, 02/01/27, 13/01/27 (by text 02/01 came first).
    Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('02/01/2027','DD/MM/YYYY') "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 350811");
    Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('15/12/2026','DD/MM/YYYY') "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 350813");
    const auto p = Paginas(Imprime(kSeqanto, {35081}));
    ASSERT_EQ(p.size(), 1u);
    const std::string primeira = Linha(p[0], 17), segunda = Linha(p[0], 18);
    EXPECT_EQ(primeira.find("35081-3"), 1u) << primeira;
    // The second title of a row starts at position 69, column 70. The third title opens the next
    // row at the left again, which shows that rows fill from left to right.
    EXPECT_EQ(primeira.find("35081-1"), 69u) << primeira;
    EXPECT_EQ(segunda.find("35081-2"), 1u) << segunda;
}

// ---------------------------------------------------------------------------------------------
// Ulmerat.

TEST_F(AvulsaSegundo, UlmeratsNumberFollowsTheSettingAndIsWrittenWhenPrinted) {
    struct Caso {
        const char* nome;
        int controla;
        const char* situacao;
        bool imprime;  // the clerk prints from the preview (else closes it)
        const char* estado;
        const char* contador;
    } casos[] = {{"drawn", 0, "A", true, "I 35701;", "35701"},
                 {"controlled: its own, the counter never lowered", 1, "A", true, "I 35121;", "35700"},
                 {"reprint", 0, "I", true, "I 35121;", "35700"},
                 {"preview closed: nothing written, the number free", 0, "A", false, "A 35121;", "35700"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        // The number is restored together with the state, since the first case replaces 35121 by
        // the drawn one and the later cases expect the invoice's own.
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 35121, SITUACAO = '") + c.situacao +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 35121");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 35700 WHERE CODIGO_EMPRESA = 357");
        // The clerk's answer is set before the print, because the preview is shown and answered
        // while the layout runs.
        Previa(c.imprime);
        const std::string paginas = Imprime(kUlmerat, {35121});
        EXPECT_EQ(paginas.empty(), !c.imprime);
        // Matters most for the closed preview: a transaction left open there would keep the
        // counter's row locked for other users although nothing was printed.
        EXPECT_FALSE(conn_->inTransaction()) << "no lock outlives the run";
        EXPECT_EQ(Estado({35121}), c.estado);
        EXPECT_EQ(Sequencia(357), c.contador);
    }
}

// The first two cases differ only in the substitution base, the last two only in the invoice and
// so in its company, which separates the effect of the base from that of the trade.
TEST_F(AvulsaSegundo, UlmeratsIcmsBoxesUnderSubstitution) {
    // (invoice, substitution base) -> the ICMS base box: "0,00" under substitution, unless the
    // company trades soap (company 6).
    struct Caso {
        long long nota;
        int base;
        const char* caixa;
    } casos[] = {{35121, 0, "4.961,00"}, {35121, 100, "0,00"}, {35021, 100, "4.961,00"}};
    // Company 6 is inserted only when it is not there yet. The trade is set by a separate update,
    // so that it also reaches a row that already existed.
    Executa("INSERT INTO MERIX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC) SELECT 6, 'DASTREL QUIMICA LTDA', '6' "
            "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = 6)");
    Executa("UPDATE MERIX_FIS.EMPRESA SET RAMO_ATIVIDADE = 'SOAP' WHERE CODIGO_EMPRESA = 6");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + " " + std::to_string(c.base));
        // State 'I' makes each run a reprint, so no number is drawn and the same invoice can be
        // printed again for the next base.
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I', BASE_ICMS_SUBSTITUICAO = " + std::to_string(c.base) +
                " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(c.nota));
        const auto p = Paginas(Imprime(kUlmerat, {c.nota}));
        ASSERT_EQ(p.size(), 1u);
        // The box is compared from column 26 for the length of the expected text. A full base
        // would give "4.96" against "0,00", so the two outcomes cannot be confused.
        EXPECT_EQ(Linha(p[0], 45).substr(25, std::string(c.caixa).size()), c.caixa) << Linha(p[0], 45);
    }
}

// ---------------------------------------------------------------------------------------------
// Brivonel, Ludrica, Prendix.

TEST_F(AvulsaSegundo, BrivonelHandsCompanies3And7ToTheirForms) {
    struct Caso {
        const char* nome;
        std::vector<long long> chaves;
        const char* marca;  // a text only the form that printed has
        int linha;
    } casos[] = {{"company 3", {35072}, "XX", 1}, {"company 7", {35112}, "VENDA DE PRODUCAO DO ESTA", 8},
                 {"Brivonel", {35092}, "XX", 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = Paginas(Imprime(kBrivonel, c.chaves));
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NE(Linha(p[0], c.linha).find(c.marca), std::string::npos) << Linha(p[0], c.linha);
    }
    // Companies that go to different forms are refused, nothing printed or written.
    ui::Messages::clearLog();
    // The earlier cases do not touch these two invoices, but the state is set all the same, so
    // that the check after the refusal rests on a known start.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA IN (35071, 35091)");
    EXPECT_THROW(Imprime(kBrivonel, {35071, 35091}), ui::EAbort);
    EXPECT_EQ(Estado({35071, 35091}), "A 35071;A 35091;");
}

// Drawing a number also writes the state into UF. The other cases keep the '-' put there
// beforehand, which shows that the field was not touched.
TEST_F(AvulsaSegundo, BrivonelsNumberFollowsTheSettingTheStateAndTheCounter) {
    struct Caso {
        const char* nome;
        int controla;
        const char* situacao;
        // From 999999 the next number would be 1000000; it is passed over, and both the invoice
        // and the counter get 1000001.
        long long contador;  // -1: the company has no counter row
        const char* estado;
        const char* contadorDepois;
    } casos[] = {{"drawn", 0, "A", 35600, "I 35601 SP;", "35601"},
                 {"zero suffix skipped", 0, "A", 999999, "I 1000001 SP;", "1000001"},
                 {"controlled: its own, only the state written", 1, "A", 35600, "I 35091 -;", "35600"},
                 {"reprint: nothing written", 0, "I", 35600, "I 35091 -;", "35600"},
                 {"no counter row: refused", 0, "A", -1, "A 35091 -;", "<none>"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 35091, UF = '-', SITUACAO = '") + c.situacao +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 35091");
        // The counter is deleted and inserted again rather than updated, because the last case
        // needs the company to have no row at all.
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 356");
        if (c.contador >= 0)
            Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (356, " +
                    std::to_string(c.contador) + ")");
        try {
            Imprime(kBrivonel, {35091});
        } catch (const std::runtime_error& e) {
            // Only the case without a counter may end here. A runtime error in another case fails
            // with its message, and the checks after it still run.
            EXPECT_EQ(c.contador, -1) << e.what();
        }
        EXPECT_FALSE(conn_->inTransaction()) << "no lock outlives the run";
        EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || NOTA_SAIDA || ' ' || UF FROM MERIX_MAT.NOTA_SAIDA "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 35091") + ";",
                  c.estado);
        EXPECT_EQ(Sequencia(356), c.contadorDepois);
    }
}

// The set-up comes before any number is drawn: after the refusal the counter is still 35600 and
// both invoices are unprinted. Unlike the service form, which just returns, this one aborts with
// an exception.
TEST_F(AvulsaSegundo, ARefusedSetupEndsTheBrivonelRun) {
    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_THROW(Imprime(kBrivonel, {35091, 35092}), ui::EAbort);
    // The hook is static and outlives the test body, so it is taken off again; EXPECT_THROW
    // catches the exception and this line is reached.
    print::TRDprint::SetSetupHook(nullptr);
    EXPECT_EQ(Estado({35091, 35092}), "A 35091;A 35092;");
    EXPECT_EQ(Sequencia(356), "35600");
}

// ---------------------------------------------------------------------------------------------
// The service invoice.

TEST_F(AvulsaSegundo, OnlyPrintedServiceInvoicesMarkTheirElectronicInvoice) {
    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_EQ(Imprime(kServico, {35131, 35132}), "") << "a cancelled set-up ends the run";
    print::TRDprint::SetSetupHook(nullptr);
    EXPECT_EQ(Marcas({35131, 35132}), "P;P;");

    // The preview is requested through the last argument here and then closed, so pages were built
    // but none reached the printer.
    Previa(false);
    EXPECT_EQ(Imprime(kServico, {35131, 35132}, true), "");
    EXPECT_EQ(Marcas({35131, 35132}), "P;P;") << "a preview closed unprinted marks nothing";

    Previa(true);
    EXPECT_EQ(Paginas(Imprime(kServico, {35131})).size(), 1u);
    // Only 35131 was selected. The second invoice stays at 'P', which shows that the mark goes by
    // the printed selection.
    EXPECT_EQ(Marcas({35131, 35132}), "A;P;");
    EXPECT_EQ(Estado({35131}), "A 35131;") << "the invoice itself is not written";
}

}  // namespace
