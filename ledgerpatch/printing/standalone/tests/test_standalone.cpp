// The stand-alone invoice forms: golden pages, sheet breaks, numbering and the write-back, and the
// rules of a run (dialog, set-up, preview, an invoice that cannot print).
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "AvulsaTestSupport.h"

#include <QPushButton>
#include <regex>

#include "platform/print/Preview.h"

using namespace avulsa_teste;
using nota_teste::ConfereGolden;
using nota_teste::LeArquivo;
using nota_teste::Linha;
using nota_teste::Paginas;

namespace {

// ---------------------------------------------------------------------------------------------
// Golden pages: two small invoices per form, and a 30-item invoice per sheet engine.

struct CasoGolden {
    const char* arquivo;
    const FormaAvulsa* forma;
    std::vector<long long> chaves;
    const char* estado;  // "SITUACAO NOTA_SAIDA;" of each invoice after the print
    // A two-area form's long invoice: the first invoice's items replaced by these products and
    // services (0: the demo's items).
    int produtos = 0, servicos = 0;
};
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.arquivo; }

class GoldenAvulsa : public AvulsaTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(GoldenAvulsa, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    Empresa(c.forma->empresa);
    if (c.produtos + c.servicos > 0) ItensDuasAreas(c.chaves[0], c.produtos, c.servicos, 90);
    // A form that shows its job in a preview is printed from it, as the clerk would.
    RespondePrevia(true);
    // The exit time is the server's clock, which runs on from 10:30 while the test runs.
    const std::string paginas =
        std::regex_replace(nota_teste::SemHora(ImprimeAvulsa(c.forma->layout, c.chaves)), std::regex("10:3[1-9]"), "10:30");
    EXPECT_TRUE(ConfereGolden(paginas, PastaGoldenAvulsa() + "/" + c.arquivo + ".txt"));
    EXPECT_EQ(Estado(c.chaves), c.estado);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, GoldenAvulsa,
    ::testing::Values(CasoGolden{"orvalen", &kOrvalen, {34101, 34102}, "I 34101;I 34102;"},
                      CasoGolden{"orvalen_30", &kOrvalen, {34103}, "I 34103;"},
                      CasoGolden{"murlane", &kMurlane, {34111, 34112}, "I 4711;I 4712;"},
                      CasoGolden{"murlane_30", &kMurlane, {34113}, "I 4711;"},
                      CasoGolden{"murlanenorte", &kNorte, {34111, 34112}, "I 4711;I 4712;"},
                      CasoGolden{"crovane", &kCrovane, {34121, 34122}, "I 34401;I 34402;"},
                      CasoGolden{"quenvar", &kQuenvar, {34131, 34132}, "I 34131;I 34132;"},
                      CasoGolden{"quenvar_soltari", &kSoltari, {34141, 34142}, "I 34141;I 34142;"},
                      CasoGolden{"quenvar_drenvik", &kDrenvik, {34151, 34152}, "I 34151;I 34152;"},
                      CasoGolden{"sormaki", &kSormaki, {34191, 34192}, "I 34191;I 34192;"},
                      CasoGolden{"quenvar_continuo", &kContinuo, {34171, 34172}, "I 34171;I 34172;"},
                      CasoGolden{"quenvar_parvone", &kParvone, {34181, 34182}, "I 34181;I 34182;"},
                      CasoGolden{"quenvar_calvimor", &kCalvimor, {34161, 34162}, "I 34161;I 34162;"},
                      CasoGolden{"glendors", &kGlendors, {34211, 34212}, "I 34211;I 34212;"},
                      CasoGolden{"glendors_30", &kGlendors, {34213}, "I 34213;"},
                      CasoGolden{"tavrex", &kTavrex, {34201, 34202}, "I 34201;I 34202;"},
                      CasoGolden{"tavrex_30", &kTavrex, {34201}, "I 34201;", 24, 6},
                      CasoGolden{"dulvero", &kDulvero, {34221, 34222}, "I 88001;I 88002;"},
                      CasoGolden{"dulvero_30", &kDulvero, {34223}, "I 88001;"},
                      CasoGolden{"dulveronovo", &kDulveroNovo, {34221, 34222}, "I 88001;I 88002;"}),
    [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.arquivo); });

// ---------------------------------------------------------------------------------------------
// Sheet breaks: a full sheet carries its amount to the next one.

struct CasoFolhas {
    const FormaAvulsa* forma;
    int itens;
    std::size_t folhas;
    int linhaATransportar;   // on the first sheet (0: none)
    int linhaDeTransporte;   // on the second sheet
    int linhaUltimoItem;     // of the last item, on the sheet it falls on
    int nota = 0;            // the company's invoice to fill (its first, or its second: a FOB one)
};
void PrintTo(const CasoFolhas& c, std::ostream* os) { *os << c.forma->nome << " " << c.itens; }

class Folhas : public AvulsaTest, public ::testing::WithParamInterface<CasoFolhas> {};

TEST_P(Folhas, AFullSheetCarriesToTheNext) {
    const CasoFolhas& c = GetParam();
    const long long nota = c.forma->chaves[std::size_t(c.nota)];
    Itens(nota, c.itens);
    const auto p = Paginas(ImprimeAvulsa(c.forma->layout, {nota}));
    ASSERT_EQ(p.size(), c.folhas);
    const std::string ultimo = "ITEM " + std::to_string(c.itens) + " ";
    if (c.linhaATransportar == 0) {
        EXPECT_TRUE(LinhasCom(p[0], "A TRANSPORTAR").empty());
        EXPECT_EQ(LinhasCom(p[0], ultimo), std::vector<int>{c.linhaUltimoItem});
        return;
    }
    EXPECT_EQ(LinhasCom(p[0], "A TRANSPORTAR"), std::vector<int>{c.linhaATransportar});
    EXPECT_EQ(LinhasCom(p[1], "DE TRANSPORTE"), std::vector<int>{c.linhaDeTransporte});
    // The amount carried is the sum of the first sheet's items.
    const int primeiraFolha = int(LinhasCom(p[0], "ITEM ").size());
    EXPECT_NE(Linha(p[0], c.linhaATransportar).find(impressao::Formata("##,###,##0.00", 10.0 * primeiraFolha)),
              std::string::npos);
    EXPECT_EQ(LinhasCom(p[1], ultimo), std::vector<int>{c.linhaUltimoItem});
    if (c.folhas == 3) {
        // The second sheet is full: a third one follows with the carried amount and no items.
        EXPECT_EQ(LinhasCom(p[2], "DE TRANSPORTE"), std::vector<int>{c.linhaDeTransporte});
        EXPECT_TRUE(LinhasCom(p[2], "ITEM ").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formas, Folhas,
    ::testing::Values(CasoFolhas{&kOrvalen, 17, 1, 0, 0, 35}, CasoFolhas{&kOrvalen, 18, 2, 36, 19, 20},
                      CasoFolhas{&kMurlane, 14, 1, 0, 0, 32}, CasoFolhas{&kMurlane, 15, 2, 33, 19, 20},
                      CasoFolhas{&kMurlane, 27, 3, 33, 19, 32}, CasoFolhas{&kNorte, 11, 1, 0, 0, 32},
                      CasoFolhas{&kNorte, 12, 2, 33, 22, 23}, CasoFolhas{&kNorte, 21, 3, 33, 22, 32},
                      CasoFolhas{&kCrovane, 15, 2, 34, 20, 21}, CasoFolhas{&kCrovane, 27, 3, 34, 20, 33},
                      CasoFolhas{&kContinuo, 25, 1, 0, 0, 52, 1}, CasoFolhas{&kContinuo, 26, 2, 53, 28, 29, 1},
                      CasoFolhas{&kParvone, 24, 1, 0, 0, 51, 1}, CasoFolhas{&kParvone, 25, 2, 52, 28, 29, 1},
                      CasoFolhas{&kCalvimor, 25, 1, 0, 0, 51, 1}, CasoFolhas{&kCalvimor, 26, 2, 52, 27, 28, 1},
                      CasoFolhas{&kGlendors, 32, 1, 0, 0, 55}, CasoFolhas{&kGlendors, 33, 2, 56, 24, 25},
                      CasoFolhas{&kDulvero, 14, 1, 0, 0, 32}, CasoFolhas{&kDulvero, 15, 2, 34, 18, 19},
                      CasoFolhas{&kDulvero, 27, 3, 34, 18, 31}),
    [](const ::testing::TestParamInfo<CasoFolhas>& i) {
        return std::string(i.param.forma->nome) + "_" + std::to_string(i.param.itens);
    });

// ---------------------------------------------------------------------------------------------
// Two-area forms: products and services each fill their own area and carry their own amount.

TEST_F(AvulsaTest, TheTwoAreasBreakTheSheetEachByItsOwnRoom) {
    Empresa(342);
    using Linhas = std::vector<int>;
    struct Caso {
        const char* nome;
        int produtos, servicos, extra;
        double valor;
        std::size_t folhas;
        Linhas aTransportar;          // rows of the carry lines on the first sheet (column 28)
        Linhas deTransporteProdutos;  // rows of the carried lines on the second sheet (column 8)
        Linhas deTransporteServicos;  // (column 2)
        const char* ultimo;           // the last item's text, its sheet and its row
        std::size_t folhaUltimo;
        int linhaUltimo;
    } casos[] = {
        {"ten products fill one sheet", 10, 0, 0, 10, 1, {}, {}, {}, "ITEM 10 ", 0, 39},
        {"the eleventh product carries", 11, 0, 0, 10, 2, {40}, {26}, {}, "ITEM 11 ", 1, 27},
        {"services alone carry in their area", 0, 6, 0, 10, 2, {57}, {}, {52}, "SERV 6 ", 1, 53},
        // A service that does not fit the area's last line goes on on the next sheet, and the
        // carry line goes below it rather than over it.
        {"a long service goes on on the next sheet", 0, 3, 90, 10, 2, {57}, {}, {52}, "SERV 3 ", 0, 56},
        // The last product waits while more than 12 service passes are left, and the services
        // wait for the products' area to fill: the product prints rather than nothing at all.
        {"a held product still prints", 1, 13, 0, 10, 3, {31, 57}, {26}, {52}, "ITEM 1 ", 0, 30},
        // Nothing to carry: the next sheet still starts its counts afresh, so the twelfth product
        // shares the second sheet with the eleventh.
        {"a sheet without an amount starts afresh", 12, 0, 0, 0, 2, {}, {}, {}, "ITEM 12 ", 1, 27},
    };
    RespondePrevia(true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItensDuasAreas(34202, c.produtos, c.servicos, c.extra, c.valor);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 34202");
        const auto p = Paginas(ImprimeAvulsa(kTavrex.layout, {34202}));
        VerificaFolhasDuasAreas(p, c.folhas, c.aTransportar, c.deTransporteProdutos, c.deTransporteServicos, c.ultimo,
                                c.folhaUltimo, c.linhaUltimo);
    }
}

// ---------------------------------------------------------------------------------------------
// Dulvero: the address block of a rural property, its own numbering and write-back.

TEST_F(AvulsaTest, DulverosPropertyBlockIsBoundAndAStateItCannotReadIsNotWritten) {
    // A quote in the property's address is data, not statement; its district and state are unknown.
    Executa("UPDATE MERIX_COOP.PROPRIEDADE_RURAL SET ENDERECO = 'LINHA D''AGUA', BAIRRO = NULL, UF = NULL, "
            "CNPJ = '11222333000181' WHERE SEQUENCIAL_PROPRIEDADE = 3401");
    std::filesystem::remove(saida_);
    host::PreparaNotaAvulsa(*janelaAvulsa_, {34221, 34222}, 3401, false);
    ImprimeNotaAvulsaDulvero(janelaAvulsa_.get(), &janelaAvulsa_->RDprint);
    const auto p = Paginas(LeArquivo(saida_));
    ASSERT_EQ(p.size(), 2u);
    for (const std::string& folha : p) {
        SCOPED_TRACE(Linha(folha, 11));
        EXPECT_EQ(Linha(folha, 13).find("LINHA D'AGUA"), 23u) << "every invoice shows the property's address";
        EXPECT_EQ(Linha(folha, 13).substr(80, 1), ".");
        EXPECT_EQ(Linha(folha, 15).substr(91, 1), ".");
        EXPECT_EQ(Linha(folha, 11).find("11222333000181"), 100u) << "and its company number";
    }
    EXPECT_EQ(Estado({34221, 34222}), "I 88001;I 88002;");
    EXPECT_EQ(Valor("SELECT NVL(UF, 'none') FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 34221"), "none");
    EXPECT_EQ(Sequencia(40), "88002");

    // Without a property the client's own block, and its state is written back.
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 34221");
    const std::string pagina = ImprimeAvulsa(kDulvero.layout, {34221});
    EXPECT_EQ(Linha(pagina, 13).find("RUA DA MOOCA 1500"), 23u);
    EXPECT_EQ(Valor("SELECT UF FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 34221"), "SP");
}

TEST_F(AvulsaTest, DulverosNumberFollowsTheSettingAndTheState) {
    struct Caso {
        const char* nome;
        int controla;
        const char* situacao;
        const char* numero;  // on the form's first row
        const char* estado;
        const char* contador;
    } casos[] = {{"drawn and written", 0, "A", "88001", "I 88001;", "88001"},
                 {"a reprint prints its own and writes nothing", 0, "I", "34221", "I 34221;", "88000"},
                 // The installation numbers its forms itself: the invoice's own number, never 0.
                 {"controlled: its own, nothing written", 1, "A", "34221", "A 34221;", "88000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 34221, SITUACAO = '") + c.situacao +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 34221");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 88000 WHERE CODIGO_EMPRESA = 40");
        const std::string pagina = ImprimeAvulsa(kDulvero.layout, {34221});
        EXPECT_NE(Linha(pagina, 3).find(c.numero), std::string::npos) << Linha(pagina, 3);
        EXPECT_NE(Linha(pagina, 64).find(c.numero), std::string::npos);
        EXPECT_FALSE(conn_->inTransaction()) << "no lock outlives the run";
        EXPECT_EQ(Estado({34221}), c.estado);
        EXPECT_EQ(Sequencia(40), c.contador);
    }
}

// ---------------------------------------------------------------------------------------------
// Hexilu: printer text, byte for byte.

TEST_F(AvulsaTest, HexilusNotesArePrinterTextOfThirtySixLineSheets) {
    // The second note: 23 items and no instalments, a client name past Windows-1252.
    Itens(34232, 23);
    Executa("DELETE FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 34232");
    Executa("UPDATE MERIX_FIN.CLIENTE SET RAZAO_SOCIAL = 'AÇOUGUE ŁÓDŹ' WHERE CODIGO_CLIENTE = 3402");
    const std::string bytes = ImprimeAvulsa(ImprimeNotaAvulsaHexilu, {34231, 34232});
    EXPECT_TRUE(ConfereGolden(bytes, PastaGoldenAvulsa() + "/hexilu.prn"));

    // What the golden holds: CR LF lines only, sheets of 36 lines each opening with the spacing
    // codes, the 23-row note on three sheets (12 rows, the carried line and 11, none), the
    // discount's rate as given, the equal titles once, the letters outside the code page as "?".
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", i);
        ASSERT_NE(fim, std::string::npos) << "a line without CR LF at byte " << i;
        linhas.push_back(bytes.substr(i, fim - i));
        i = fim + 2;
    }
    ASSERT_EQ(linhas.size(), 4u * 36);
    for (std::size_t folha = 0; folha < 4; ++folha) {
        EXPECT_EQ(linhas[36 * folha], "\x1b" "0");
        EXPECT_EQ(linhas[36 * folha + 1], "\x1b" "2");
        EXPECT_EQ(linhas[36 * folha + 4], "\x1b" "H");
    }
    for (const std::string& l : linhas) EXPECT_EQ(l.find_first_of("\r\n\f"), std::string::npos) << l;
    EXPECT_NE(linhas[36 + 28].find("A TRANSPORTAR"), std::string::npos);
    EXPECT_EQ(linhas[72 + 16].find("DE TRANSPORTE"), 7u) << "the second sheet opens with the carried amount";
    EXPECT_EQ(linhas[108 + 16], "") << "the third sheet holds no rows";
    EXPECT_NE(bytes.find("12,50%"), std::string::npos);
    EXPECT_NE(bytes.find("A\xc7" "OUGUE ?\xd3" "D?"), std::string::npos);
    EXPECT_EQ(Estado({34231, 34232}), "I 34231;I 34232;");
}

// ---------------------------------------------------------------------------------------------
// Single-sheet forms: the hand-over of the plants' invoices and the body's row limit.

TEST_F(AvulsaTest, TheMainFormHandsAPlantsSelectionToThePlantsForm) {
    struct Caso {
        const char* nome;
        const FormaAvulsa* forma;
        std::vector<long long> chaves;
        int linhaNumero;  // where the first invoice's number prints (0: nothing prints)
    } casos[] = {{"Soltari", &kQuenvar, {34141, 34142}, 3},
                 {"Drenvik", &kQuenvar, {34151}, 2},
                 {"main", &kQuenvar, {34131}, 4},
                 {"mixed: refused", &kQuenvar, {34131, 34141}, 0},
                 {"both plants: refused", &kQuenvar, {34142, 34152}, 0},
                 {"continuous form: Drenvik", &kParvone, {34152}, 2},
                 {"continuous form mixed: refused", &kCalvimor, {34161, 34151}, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string antes = Estado(c.chaves);
        ui::Messages::clearLog();
        std::string paginas;
        bool parou = false;
        try {
            paginas = ImprimeAvulsa(c.forma->layout, c.chaves);
        } catch (const ui::EAbort&) {
            parou = true;
        }
        if (c.linhaNumero == 0) {
            EXPECT_TRUE(parou);
            EXPECT_EQ(paginas, "");
            EXPECT_EQ(Estado(c.chaves), antes) << "nothing is written";
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_NE(ui::Messages::log()[0].text.find("formulários diferentes"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(parou) << "after a hand-over the call ends normally";
        const auto p = Paginas(paginas);
        ASSERT_EQ(p.size(), c.chaves.size());
        EXPECT_NE(Linha(p[0], c.linhaNumero).find(impressao::NumeroFormulario(double(c.chaves[0]))),
                  std::string::npos);
        EXPECT_EQ(Estado({c.chaves[0]}), "I " + std::to_string(c.chaves[0]) + ";");
    }
}

TEST_F(AvulsaTest, ABodyPastTheFormsRowsIsRefusedAndTheInvoicesBeforeStay) {
    // The second invoice of each pair is a FOB invoice of a client without ICMS-group
    // observations: its body is its items.
    struct Caso {
        const FormaAvulsa* forma;
        int limite;
    } casos[] = {{&kSoltari, 20}, {&kDrenvik, 20}, {&kQuenvar, 20}, {&kSormaki, 13}};
    for (const Caso& c : casos) {
        const long long primeira = c.forma->chaves[0], segunda = c.forma->chaves[1];
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = " +
                std::to_string(segunda));
        for (int itens : {c.limite, c.limite + 1}) {
            SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(itens));
            Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                    std::to_string(primeira) + ", " + std::to_string(segunda) + ")");
            Itens(segunda, itens);
            ui::Messages::clearLog();
            bool parou = false;
            try {
                ImprimeAvulsa(c.forma->layout, {primeira, segunda});
            } catch (const ui::EAbort&) {
                parou = true;
            }
            const auto p = Paginas(LeArquivo(saida_));
            const std::string primeiraImpressa = "I " + std::to_string(primeira) + ";";
            if (itens == c.limite) {
                EXPECT_FALSE(parou);
                EXPECT_EQ(p.size(), 2u);
                EXPECT_EQ(Estado({primeira, segunda}), primeiraImpressa + "I " + std::to_string(segunda) + ";");
                continue;
            }
            EXPECT_TRUE(parou);
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_EQ(ui::Messages::log()[0].text, "A nota possui mais itens que o permitido!");
            EXPECT_EQ(p.size(), 1u) << "the refused invoice leaves no sheet";
            EXPECT_EQ(Estado({primeira, segunda}), primeiraImpressa + "A " + std::to_string(segunda) + ";");
        }
    }
}

TEST_F(AvulsaTest, SormakisTitlesFlowAlongTheRowsAndStopAboveTheItems) {
    // Fourteen titles of 25 or 26 characters: four a row from row 18; rows 18 to 20 hold twelve.
    Executa("DELETE FROM MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 34192");
    for (int i = 1; i <= 14; ++i) {
        const std::string k = std::to_string(3419200 + i);
        Executa("INSERT INTO MERIX_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
                "VALOR, SEQUENCIAL_ESPECIE_TITULO) VALUES (" + k + ", 'T-" + std::to_string(i) +
                "', TO_DATE('01/01/2027', 'DD/MM/YYYY') + " + std::to_string(i) + ", 1000.5, 1)");
        Executa("INSERT INTO MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (" + k + ", 34192, 34192, 0)");
    }
    const auto p = Paginas(ImprimeAvulsa(kSormaki.layout, {34192}));
    ASSERT_EQ(p.size(), 1u);
    // "T-1  02/01/2027  1.000,50" is 25 characters: columns 1, 36, 71, 106; then the next row.
    EXPECT_EQ(Linha(p[0], 18).find("T-1 "), 0u);
    EXPECT_EQ(Linha(p[0], 18).find("T-2 "), 35u);
    EXPECT_EQ(Linha(p[0], 18).find("T-4 "), 105u);
    EXPECT_EQ(Linha(p[0], 19).find("T-5 "), 0u);
    EXPECT_EQ(Linha(p[0], 20).find("T-9 "), 0u);
    EXPECT_EQ(Linha(p[0], 21).find("T-"), std::string::npos) << "no title runs into the item area";
}

// ---------------------------------------------------------------------------------------------
// The write-back: titles take the form number, the company's counter only goes up.

TEST_F(AvulsaTest, TitlesTakeTheFormNumberAndTheCounterOnlyRises) {
    struct Caso {
        const char* titulo;
        const char* renumerado;
        int contadorAntes;
        const char* contadorDepois;
    } casos[] = {{"123-2", "456-2", 400, "456"}, {"123", "456", 500, "500"}, {"12-3-4", "456-3-4", 455, "456"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', NOTA_SAIDA = 456 WHERE SEQUENCIAL_NOTA_SAIDA = 34101");
        Executa(std::string("UPDATE MERIX_FIN.TITULO_RECEBER SET NUMERO_TITULO = '") + c.titulo +
                "' WHERE SEQUENCIAL_TITULO_RECEBER = 341011");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.contadorAntes) +
                " WHERE CODIGO_EMPRESA = 341");
        ImprimeAvulsa(kOrvalen.layout, {34101});
        EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 341011"),
                  c.renumerado);
        EXPECT_EQ(Estado({34101}), "I 456;");
        EXPECT_EQ(Sequencia(341), c.contadorDepois);
    }
}

TEST_F(AvulsaTest, AReprintWritesNothing) {
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 34101");
    const std::string paginas = ImprimeAvulsa(kOrvalen.layout, {34101});
    EXPECT_NE(paginas.find("034101"), std::string::npos);
    EXPECT_EQ(Valor("SELECT NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 341011"),
              "34101-1");
    EXPECT_EQ(Sequencia(341), "34100");
}

// ---------------------------------------------------------------------------------------------
// Numbering of the forms that draw their numbers: (setting, state, counter) -> number, lock, write.

TEST_F(AvulsaTest, TheNumberFollowsTheSettingTheStateAndTheCounter) {
    struct Caso {
        const char* nome;
        int controla;
        const char* situacao;
        int contador;  // -1: the company has no counter row
        const char* estado;
        const char* contadorDepois;
        bool imprime;
    } casos[] = {{"drawn", 0, "A", 4710, "I 4711;", "4711", true},
                 {"controlled: its own", 1, "A", 4710, "I 34111;", "34111", true},
                 {"reprint: its own, nothing written", 0, "I", 4710, "I 34111;", "4710", true},
                 {"no counter row: refused", 0, "A", -1, "A 34111;", "<none>", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX.CONFIG_MERIX SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
        Executa(std::string("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 34111, SITUACAO = '") + c.situacao +
                "' WHERE SEQUENCIAL_NOTA_SAIDA = 34111");
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
        if (c.contador >= 0)
            Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, " +
                    std::to_string(c.contador) + ")");
        std::string paginas;
        if (c.imprime) {
            paginas = ImprimeAvulsa(kMurlane.layout, {34111});
            EXPECT_FALSE(paginas.empty());
        } else {
            try {
                paginas = ImprimeAvulsa(kMurlane.layout, {34111});
                ADD_FAILURE() << "a company without numbering was printed";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("A empresa 1 "), std::string::npos) << e.what();
            }
            EXPECT_EQ(paginas, "");
        }
        EXPECT_FALSE(conn_->inTransaction()) << "no lock outlives the run";
        EXPECT_EQ(Estado({34111}), c.estado);
        EXPECT_EQ(Sequencia(1), c.contadorDepois);
    }
}

TEST_F(AvulsaTest, NumberTextsOfTheForms) {
    struct Caso {
        const FormaAvulsa* forma;
        int contador;
        const char* impresso;  // at the number box
        const char* gravado;
    } casos[] = {{&kMurlane, 998, "000999", "I 999;"},
                 {&kMurlane, 999999, "000001", "I 1000001;"},
                 {&kNorte, 999999, "1000000", "I 1000000;"},
                 {&kMurlane, 1234566, "234567", "I 1234567;"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " after " + std::to_string(c.contador));
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 34111");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.contador) +
                " WHERE CODIGO_EMPRESA = 1");
        const auto p = Paginas(ImprimeAvulsa(c.forma->layout, {34111}));
        ASSERT_EQ(p.size(), 1u);
        const int linha = c.forma == &kMurlane ? 3 : 2;
        EXPECT_NE(Linha(p[0], linha).find(c.impresso), std::string::npos) << Linha(p[0], linha);
        EXPECT_EQ(Estado({34111}), c.gravado);
    }
}

// ---------------------------------------------------------------------------------------------
// The rules of a run.

TEST_F(AvulsaTest, DeclinedDialogsAndAnEmptySelectionPrintNothing) {
    const std::string antes = Estado({34101, 34111});
    TPrintDialog::SetExecuteHook([] { return false; });
    EXPECT_EQ(ImprimeAvulsa(kMurlane.layout, {34111}), "");
    EXPECT_EQ(ImprimeAvulsa(kOrvalen.layout, {34101}), "");
    TPrintDialog::SetExecuteHook(nullptr);

    print::TRDprint::SetSetupHook([](print::TRDprint&) { return false; });
    EXPECT_EQ(ImprimeAvulsa(kOrvalen.layout, {34101}), "") << "a cancelled set-up prints nothing";
    print::TRDprint::SetSetupHook(nullptr);
    EXPECT_EQ(Estado({34101, 34111}), antes) << "and writes nothing";

    // Billed invoices are no stand-alone invoices: the job opens and closes with nothing in it.
    EXPECT_EQ(ImprimeAvulsa(kOrvalen.layout, {1001, 1002}), "");
    EXPECT_EQ(Estado({1001}), Valor("SELECT 'A' FROM DUAL") + " " +
                                  Valor("SELECT NOTA_SAIDA FROM MERIX_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001") +
                                  ";");
}

TEST_F(AvulsaTest, APreviewWritesBackOnlyWhatItPrints) {
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        int mostradas = 0;
        print::TRDprint::SetPreviewHook([&](print::TPreview& p) {
            mostradas = p.pageCount();
            if (imprime && p.printButton()->isEnabled()) p.printButton()->click();
        });
        const std::string paginas = ImprimeAvulsa(kMurlane.layout, {34111, 34112}, true);
        print::TRDprint::SetPreviewHook(nullptr);
        EXPECT_EQ(mostradas, 2);
        EXPECT_FALSE(conn_->inTransaction());
        if (imprime) {
            EXPECT_EQ(Paginas(paginas).size(), 2u);
            EXPECT_EQ(Estado({34111, 34112}), "I 4711;I 4712;");
        } else {
            EXPECT_EQ(paginas, "");
            EXPECT_EQ(Estado({34111, 34112}), "A 34111;A 34112;");
            EXPECT_EQ(Sequencia(1), "4710") << "the numbers shown are free again";
        }
    }
}

TEST_F(AvulsaTest, AnInvoiceThatCannotPrintStopsTheRunAndKeepsTheOnesBefore) {
    // The second invoice's carrier has a document without digits.
    Executa("UPDATE MERIX_VEN.TRANSPORTADORA SET CGC = 'SEM CNPJ' WHERE SEQUENCIAL_TRANSPORTADORA = 3402");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 3402 WHERE SEQUENCIAL_NOTA_SAIDA = 34103");
    std::string mensagem;
    try {
        ImprimeAvulsa(kOrvalen.layout, {34101, 34103});
    } catch (const std::runtime_error& e) {
        mensagem = e.what();
    }
    EXPECT_NE(mensagem.find("34103"), std::string::npos) << mensagem;
    const auto p = Paginas(LeArquivo(saida_));
    ASSERT_EQ(p.size(), 1u) << "the first invoice's sheet reached the printer, the stopped one's did not";
    EXPECT_NE(Linha(p[0], 3).find("034101"), std::string::npos);
    EXPECT_EQ(Estado({34101, 34103}), "I 34101;A 34103;");
}

}  // namespace
