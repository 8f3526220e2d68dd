// The return forms: golden pages, the company hand-over, the item area's limits and row kinds,
// the write-back and the rules of a run.
// A changed page is rewritten only by `./run golden TEST-REGEX`, which shows its difference first.
#include "DevolucaoTestSupport.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Comum.h"

using namespace devolucao_teste;
using nota_teste::Linha;

namespace {

std::string Chaves(const std::vector<long long>& chaves) {
    std::string s;
    for (long long k : chaves) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Golden pages: two small returns per form (the second of some is printed or cancelled already).

class DevolucaoGolden : public DevolucaoTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(DevolucaoGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    ImprimePrevia();
    ImprimeAteParar(c.forma->layout, c.chaves);  // a hand-over ends with a silent abort
    EXPECT_TRUE(ComparaGolden(c.arquivo));
    EXPECT_EQ(EstadoDevolucoes(c.chaves), c.estado);
    EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
}

INSTANTIATE_TEST_SUITE_P(
    DevolucaoFormas, DevolucaoGolden,
    ::testing::Values(
        // 36002 was printed before: it prints its number again and is not written back.
        CasoGolden{"quenvar_soltari", &kSoltari, {36001, 36002}, "I 20101;I 20102;", "20101"},
        // 36012 is cancelled: printed with its entry number, left cancelled.
        CasoGolden{"quenvar_drenvik", &kDrenvik, {36011, 36012}, "I 30211;C ;", "30211"},
        CasoGolden{"quenvar", &kQuenvar, {36021, 36022}, "I 36221;I 36222;", "36222"},
        CasoGolden{"sormaki", &kSormaki, {36031, 36032}, "I 36331;I 36332;", "36332"},
        CasoGolden{"trelbom", &kTrelbom, {36041, 36042}, "I 36041;I 36042;", "36042"},
        CasoGolden{"vunda", &kVunda, {36051, 36052}, "I 36151;I 36152;", "36152"},
        // Numbers drawn from the counter; 36062's entry invoice is cancelled: not written back, so
        // no number is drawn for it and it prints its entry number.
        CasoGolden{"murlanenorte", &kNorte, {36061, 36062}, "I 36401;A ;", "36401"},
        // Ulmerat writes back a cancelled entry invoice too.
        CasoGolden{"ulmerat", &kUlmerat, {36071, 36072}, "I 36501;I 36502;", "36502"},
        CasoGolden{"quenvar_parvone", &kParvone, {36081, 36082}, "I 36681;I 36682;", "36682"},
        CasoGolden{"quenvar_calvimor", &kCalvimor, {36091, 36092}, "I 36791;I 36792;", "36792"},
        // 30 items over two sheets, the amount carried.
        CasoGolden{"quenvar_parvone_30", &kParvone, {kLonga}, "I 36299;", "36600"},
        CasoGolden{"dastrel", &kDastrel, {36101, 36102}, "I 36801;I 36802;", "36802"},
        CasoGolden{"dastrel_quimica", &kQuimica, {36111, 36112}, "I 611;I 612;", "612"},
        CasoGolden{"dastrel_30", &kDastrel, {kLonga}, "I 36299;", "36800"},
        // Series 6 drawn: 36923 after the company's entry invoices, the second one past the first.
        CasoGolden{"dastrelcp", &kDastrelCP, {36121, 36122}, "I 36923;I 36924;", "36900"},
        CasoGolden{"orvalen", &kOrvalen, {36101, 36102}, "I 36801;I 36802;", "36802"},
        CasoGolden{"orvalen_30", &kOrvalen, {kLonga}, "I 36299;", "36800"}),
    NomeCasoGolden);

// ---------------------------------------------------------------------------------------------
// The company hand-over: the selection's companies decide the form, once for the whole run.

TEST_F(DevolucaoTest, TheQuenvarEntryPointsHandEachCompanyToItsForm) {
    // A return without sold invoices has no company (read as 0).
    Executa("DELETE FROM MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 36022");
    enum Forma { Soltari, Drenvik, Propria, Quimica, Dastrel, Recusada };
    struct Caso {
        LayoutDevolucao layout;
        std::vector<long long> chaves;
        Forma forma;
    } casos[] = {
        {ImprimeNotaDevolucaoQuenvar, {36001}, Soltari},
        {ImprimeNotaDevolucaoQuenvar, {36011}, Drenvik},
        {ImprimeNotaDevolucaoQuenvar, {36021}, Propria},
        {ImprimeNotaDevolucaoQuenvar, {36022}, Propria},
        {ImprimeNotaDevolucaoQuenvarContinuo, {36001}, Soltari},
        {ImprimeNotaDevolucaoQuenvarContinuo, {36011}, Drenvik},
        {ImprimeNotaDevolucaoQuenvarContinuo, {36021}, Drenvik},
        {ImprimeNotaDevolucaoQuenvarContinuo, {36022}, Drenvik},
        // The window may stand on a return of one plant while the selection holds the other's.
        {ImprimeNotaDevolucaoQuenvar, {36001, 36011}, Recusada},
        {ImprimeNotaDevolucaoQuenvar, {36021, 36001}, Recusada},
        {ImprimeNotaDevolucaoQuenvarContinuo, {36001, 36021}, Recusada},
        // Two companies that go to the same form print together.
        {ImprimeNotaDevolucaoQuenvarContinuo, {36011, 36021}, Drenvik},
        // Dastrel hands company 6 to its Quimica form.
        {ImprimeNotaDevolucaoDastrel, {36111}, Quimica},
        {ImprimeNotaDevolucaoDastrel, {36101}, Dastrel},
        {ImprimeNotaDevolucaoDastrel, {36101, 36111}, Recusada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Chaves(c.chaves));
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL "
                "WHERE ID_DEVOLUCAO_CLIENTE IN (36001, 36011, 36021, 36022, 36101, 36111)");
        ui::Messages::clearLog();
        ImprimePrevia();
        const bool parou = ImprimeAteParar(c.layout, c.chaves);
        const auto p = nota_teste::Paginas(Paginas());
        if (c.forma == Recusada) {
            EXPECT_TRUE(parou);
            EXPECT_TRUE(p.empty());
            ASSERT_EQ(ui::Messages::log().size(), 1u);
            EXPECT_NE(ui::Messages::log()[0].text.find("formulários diferentes"), std::string::npos);
            std::string nadaGravado;
            for (std::size_t i = 0; i < c.chaves.size(); ++i) nadaGravado += "A ;";
            EXPECT_EQ(EstadoDevolucoes(c.chaves), nadaGravado);
            continue;
        }
        // The Quenvar and Dastrel entry points end a hand-over with a silent abort; the continuous one
        // returns.
        EXPECT_EQ(parou, c.layout != ImprimeNotaDevolucaoQuenvarContinuo && c.forma != Propria && c.forma != Dastrel);
        ASSERT_EQ(p.size(), c.chaves.size());
        const std::pair<int, int> xx[] = {{3, 100}, {2, 85}, {6, 116}, {4, 108}, {4, 123}};
        EXPECT_EQ(Onde(p[0], "XX"), xx[c.forma]);
    }
}

TEST_F(DevolucaoTest, TheContinuousEntryPointPrintsNothingWhenTheCompanyCannotBeRead) {
    Executa("DROP TABLE MERIX_VEN.DEVOLUCAO_CLIENTE_NOTA");
    EXPECT_FALSE(ImprimeAteParar(ImprimeNotaDevolucaoQuenvarContinuo, {36001}));
    EXPECT_EQ(Paginas(), "");
    ASSERT_EQ(ui::Messages::log().size(), 1u);
    EXPECT_EQ(ui::Messages::log()[0].text, "Nota Fiscal não encontrada para impressão.");
    EXPECT_EQ(ui::Messages::log()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(ui::Messages::log()[0].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(EstadoDevolucoes({36001}), "A ;");
}

// ---------------------------------------------------------------------------------------------
// The item area.

TEST_F(DevolucaoTest, TheItemAreaPrintsEachRowByItsKind) {
    // Products, a discount with and without an amount and an observation of two lines, read from a
    // statement of the item query's columns.
    db::Query itens("Data_Base");
    itens.SQL.setText(
        "SELECT 1010 CODIGO_PRODUTO, 'CARNE' DESCRICAO_PRODUTO, 2 QUANTIDADE, '10201' CLASSIFICACAO_FISCAL, "
        "'000' CODIGO_SITUACAO_TRIBUTARIA, 'KG' CODIGO_UNIDADE_MEDIDA, 4.5 PESO, 12.5 VALOR_UNITARIO, "
        "56.25 VALOR_TOTAL_PRODUTO, 12 ALIQUOTA_ICMS, NULL OBSERVACAO, 0 VALOR_DESCONTO FROM DUAL UNION ALL "
        "SELECT NULL, 'DESCONTO PROMOCIONAL.....:  5.00%', 0, NULL, NULL, NULL, 0, 0, 0, 0, NULL, 12.5 FROM DUAL "
        "UNION ALL SELECT NULL, 'DESCONTO CONCEDIDO.......:  0.00%', 0, NULL, NULL, NULL, 0, 0, 0, 0, NULL, 0 FROM DUAL "
        "UNION ALL SELECT NULL, NULL, 0, NULL, NULL, NULL, 0, 0, 0, 0, 'A' || CHR(13) || CHR(10) || 'B', 0 FROM DUAL "
        "UNION ALL SELECT 1020, 'FIGADO', 1, NULL, '000', 'CX', 1, 10, 10, 12, NULL, 0 FROM DUAL");
    itens.Open();
    db::Query cabecalho("Data_Base");
    cabecalho.SQL.setText("SELECT 1 ID_DEVOLUCAO_CLIENTE FROM DUAL");
    cabecalho.Open();
    print::TRDprint& rd = janelaDevolucao_->RDprint1;
    rd.TamanhoQteLinhas = 60;
    rd.TamanhoQteColunas = 150;
    rd.Abrir();
    devolucao::Devolucao d{*janelaDevolucao_, rd, cabecalho};
    const devolucao::ColunasItens colunas{.codigo = 6, .descricao = 16, .quantidade = 68, .classificacao = 0,
                                          .situacao = 78, .unidade = 82, .peso = 91, .unitario = 104, .total = 122,
                                          .aliquota = 134, .textoLinhas = 16};
    int linha = 21;
    EXPECT_EQ(devolucao::ImprimeItens(d, itens, linha, colunas), 5) << "one counted line per row";
    EXPECT_EQ(linha, 27) << "the observation's second line takes a row of its own";
    rd.Fechar();
    const std::string p = nota_teste::Paginas(Paginas()).at(0);
    EXPECT_EQ(Linha(p, 22).substr(5, 18), "   1010   CARNE   ");
    EXPECT_EQ(Onde(p, "56,25").first, 22);
    EXPECT_EQ(Onde(p, "DESCONTO PROMOCIONAL"), std::make_pair(23, 16));
    EXPECT_EQ(Linha(p, 23).substr(121, 10), "     12,50") << "the discount's amount under the item totals";
    EXPECT_EQ(Onde(p, "DESCONTO CONCEDIDO"), std::make_pair(24, 16));
    EXPECT_EQ(Linha(p, 24).find("0,00"), std::string::npos) << "a discount without amount prints its text alone";
    EXPECT_EQ(Linha(p, 25).substr(15, 1), "A");
    EXPECT_EQ(Linha(p, 26).substr(15, 1), "B");
    EXPECT_EQ(Onde(p, "FIGADO").first, 27);
}

TEST_F(DevolucaoTest, AReturnThatDoesNotFitItsFormStopsTheRunAndKeepsTheOnesBefore) {
    // Counted lines: items and the entry observation's pieces (122 characters on Soltari, 141 on the
    // head office and Sormaki).
    const std::string obs(130, 'O');
    struct Caso {
        const FormaDevolucao* forma;
        int itens;
        bool observacao;
        bool cabe;
    } casos[] = {
        {&kSoltari, 20, false, true}, {&kSoltari, 19, true, false}, {&kSoltari, 21, false, false},
        {&kQuenvar, 19, true, true},  {&kQuenvar, 20, true, false}, {&kSormaki, 13, false, true},
        {&kSormaki, 12, true, true},  {&kSormaki, 14, false, false}, {&kTrelbom, 18, true, true},
        {&kVunda, 21, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(c.itens) + (c.observacao ? " + obs" : ""));
        const long long primeira = c.forma->chaves[0], segunda = c.forma->chaves[1];
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL "
                "WHERE ID_DEVOLUCAO_CLIENTE IN (" + std::to_string(primeira) + ", " + std::to_string(segunda) + ")");
        Itens(segunda, c.itens, c.observacao ? obs : "");
        ui::Messages::clearLog();
        const bool parou = ImprimeAteParar(c.forma->layout, {primeira, segunda});
        const auto p = nota_teste::Paginas(Paginas());
        // Each return is printed under its entry invoice's number.
        auto entrada = [this](long long devolucao) {
            return Valor("SELECT E.NOTA_ENTRADA FROM MERIX_MAT.NOTA_ENTRADA E, MERIX_VEN.DEVOLUCAO_CLIENTE D "
                         "WHERE E.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA AND D.ID_DEVOLUCAO_CLIENTE = " +
                         std::to_string(devolucao));
        };
        const std::string primeiraImpressa = "I " + entrada(primeira) + ";";
        if (c.cabe) {
            EXPECT_FALSE(parou);
            EXPECT_EQ(p.size(), 2u);
            EXPECT_EQ(EstadoDevolucoes({primeira, segunda}), primeiraImpressa + "I " + entrada(segunda) + ";");
            continue;
        }
        EXPECT_TRUE(parou);
        ASSERT_EQ(ui::Messages::log().size(), 1u);
        EXPECT_EQ(ui::Messages::log()[0].text, "A nota possui mais itens que o permitido!");
        EXPECT_EQ(p.size(), 1u) << "the refused return leaves no sheet";
        EXPECT_EQ(EstadoDevolucoes({primeira, segunda}), primeiraImpressa + "A ;");
    }
}

TEST_F(DevolucaoTest, ReferencesFillTheFormsRowsAndTheRestIsLeftOut) {
    // The 30-item return behind six sold invoices, cut to fit: the head office lists six, Soltari five,
    // Sormaki none.
    Itens(kLonga, 3);
    struct Caso {
        LayoutDevolucao layout;
        int primeira, referencias;
    } casos[] = {{ImprimeNotaDevolucaoQuenvar, 72, 6},
                 {ImprimeNotaDevolucaoQuenvarSoltari, 55, 5},
                 {ImprimeNotaDevolucaoTrelbom, 72, 6},
                 {ImprimeNotaDevolucaoVunda, 74, 6},
                 {ImprimeNotaDevolucaoSormaki, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.primeira);
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I', NUMERO_NOTA_ENTRADA = 36299 "
                "WHERE ID_DEVOLUCAO_CLIENTE = 36099");
        const std::string p = nota_teste::Paginas(ImprimeDevolucao(c.layout, {kLonga})).at(0);
        EXPECT_EQ(Onde(p, "ENTRADA DEVOLUCAO REFERENTE A:").first, c.primeira);
        int n = 0;
        for (const auto& l : nota_teste::Paginas(p + "\f"))
            for (std::size_t at = l.find("NOTA FISCAL Nro. "); at != std::string::npos; at = l.find("NOTA FISCAL Nro. ", at + 1)) ++n;
        EXPECT_EQ(n, c.referencias);
    }
}

// ---------------------------------------------------------------------------------------------
// Sheets of the continuous forms.

TEST_F(DevolucaoTest, TheContinuousFormsCarryTheAmountFromSheetToSheet) {
    // (form, items, observation pieces) -> the rows of the carry lines on each sheet and the row of
    // the last item; a return of value-10 items.
    struct Caso {
        const FormaDevolucao* forma;
        int itens, pedacos;
        std::vector<int> transportes;  // "A TRANSPORTAR" rows, one per continued sheet
        const char* carregado;         // the amount the first sheet carries
        int ultimaLinha;               // the last item's row on the last sheet
    } casos[] = {
        {&kParvone, 24, 0, {}, "", 51},          {&kParvone, 25, 0, {52}, "240,00", 29},
        {&kParvone, 47, 0, {52}, "240,00", 51},  {&kParvone, 48, 0, {52, 52}, "240,00", 29},
        // The last item keeps room for the observations: the 23rd item and 2 pieces go to a new sheet.
        {&kParvone, 22, 2, {}, "", 49},          {&kParvone, 23, 2, {50}, "220,00", 29},
        {&kCalvimor, 25, 0, {}, "", 51},         {&kCalvimor, 26, 0, {52}, "250,00", 28},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma->nome) + " " + std::to_string(c.itens) + "+" + std::to_string(c.pedacos));
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I' WHERE ID_DEVOLUCAO_CLIENTE = " +
                std::to_string(c.forma->chaves[0]));
        Itens(c.forma->chaves[0], c.itens, std::string(c.pedacos == 0 ? 0 : 141 * (c.pedacos - 1) + 5, 'O'));
        const auto p = nota_teste::Paginas(ImprimeDevolucao(c.forma->layout, {c.forma->chaves[0]}));
        ASSERT_EQ(p.size(), c.transportes.size() + 1);
        const bool parvone = c.forma == &kParvone;
        for (std::size_t i = 0; i < c.transportes.size(); ++i) {
            EXPECT_EQ(Onde(p[i], "A TRANSPORTAR....").first, c.transportes[i]);
            EXPECT_EQ(Onde(p[i], "********").first, parvone ? 53 : 52) << "the boxes of the last sheet voided";
            EXPECT_EQ(Onde(p[i + 1], "DE TRANSPORTE....").first, parvone ? 28 : 27);
        }
        if (!c.transportes.empty()) {
            EXPECT_NE(Linha(p[0], c.transportes[0]).find(c.carregado), std::string::npos);
            EXPECT_NE(Linha(p[1], parvone ? 28 : 27).find(c.carregado), std::string::npos);
        }
        int ultima = 0;
        for (int l = 1; l <= 88; ++l)
            if (Linha(p.back(), l).find("CARNE BOVINA") != std::string::npos) ultima = l;
        EXPECT_EQ(ultima, c.ultimaLinha);
        EXPECT_EQ(Onde(p.back(), "A TRANSPORTAR").first, 0) << "the last sheet carries nothing";
    }
}

TEST_F(DevolucaoTest, DastrelNumbersItsSheetsAsTheyArePrinted) {
    // (lines, of which an observation of three lines) -> sheets, the last sheet's mark and the rows
    // of the first sheet's last item and carry line.
    struct Caso {
        int itens;
        bool observacao;  // one item row is an observation of three lines
        std::vector<std::string> folhas;  // "Folha" text of each sheet ("" none)
        int carga;                        // row of the first carry line (0: none)
    } casos[] = {
        {13, false, {""}, 0},
        {14, false, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 34},
        {27, false, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}, 34},
        // Twelve items and a three-line observation: fourteen lines, the observation on the next sheet.
        {12, true, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}, 32},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.observacao ? " + observation" : ""));
        Itens(36101, c.itens);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = " +
                std::string(c.observacao ? "'LINHA 1' || CHR(13) || 'LINHA 2' || CHR(13) || 'LINHA 3'" : "NULL") +
                " WHERE SEQUENCIAL_NOTA_SAIDA = 36301");
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I' WHERE ID_DEVOLUCAO_CLIENTE = 36101");
        ImprimePrevia();
        const auto p = nota_teste::Paginas(ImprimeDevolucao(kDastrel.layout, {36101}));
        ASSERT_EQ(p.size(), c.folhas.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(Rotinas::TiraEspacos(Linha(p[i], 56)), c.folhas[i]) << "sheet " << i + 1;
        EXPECT_EQ(Onde(p[0], "A TRANSPORTAR").first, c.carga);
        // A continuation sheet with rows opens with the amount carried.
        if (c.itens > 14 || c.observacao) {
            EXPECT_EQ(Onde(p[1], "DE TRANSPORTE").first, 21);
        }
    }
}

TEST_F(DevolucaoTest, OrvalensCarrierDocumentFollowsTheCarriersKind) {
    // (carrier's kind, stored document) -> printed document, or the return stopped and named.
    struct Caso {
        const char* tipo;
        const char* cgc;
        const char* impresso;  // "" the return is stopped
    } casos[] = {{"J", "11444777000161", "11.444.777/0001-61"}, {"F", "52998224725", "529.982.247-25"},
                 {"J", ".", "."}, {"E", "SEM", "SEM"}, {"J", "SEM CNPJ", ""}};
    // The second return carries the carrier; the first has none.
    Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = 31 WHERE SEQUENCIAL_NOTA_ENTRADA = 36202");
    Executa("UPDATE MERIX_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 36201");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.cgc);
        Executa(std::string("UPDATE MERIX_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.tipo + "' WHERE ID_ENTIDADE = 1003");
        Executa(std::string("UPDATE MERIX_VEN.TRANSPORTADORA SET CGC = '") + c.cgc + "' WHERE SEQUENCIAL_TRANSPORTADORA = 31");
        Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL "
                "WHERE ID_DEVOLUCAO_CLIENTE IN (36101, 36102)");
        ImprimePrevia();
        std::string mensagem;
        try {
            ImprimeDevolucao(kOrvalen.layout, {36101, 36102});
        } catch (const std::runtime_error& e) {
            mensagem = e.what();
        }
        const auto p = nota_teste::Paginas(Paginas());
        if (*c.impresso) {
            EXPECT_EQ(mensagem, "");
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(Linha(p[1], 47).substr(127, std::string(c.impresso).size()), c.impresso);
            continue;
        }
        EXPECT_NE(mensagem.find("36102"), std::string::npos) << mensagem;
        EXPECT_EQ(p.size(), 1u) << "the earlier return printed, the stopped one not";
        EXPECT_EQ(EstadoDevolucoes({36101, 36102}), "I 36801;A ;");
    }
}

// ---------------------------------------------------------------------------------------------
// Numbering of the forms that number themselves.

TEST_F(DevolucaoTest, TheSelfNumberingFormsDrawOnlyANumberTheyRecord) {
    struct Caso {
        const char* nome;
        const FormaDevolucao* forma;
        int controla;
        const char* devolucao;  // the return's SITUACAO and NUMERO_NOTA_ENTRADA
        const char* entrada;    // the entry invoice's SITUACAO
        bool contador;          // the company has its counter row
        const char* impresso;   // the number printed ("" nothing printed)
        const char* estado;     // the return afterwards
        const char* sequencia;  // the counter afterwards
    } casos[] = {
        {"drawn", &kNorte, 0, "'A', NULL", "A", true, "36401", "I 36401;", "36401"},
        {"entry printed", &kNorte, 0, "'A', NULL", "I", true, "36461", "A ;", "36400"},
        {"entry cancelled", &kNorte, 0, "'A', NULL", "C", true, "36461", "A ;", "36400"},
        {"reprint", &kNorte, 0, "'I', 36390", "A", true, "36390", "I 36390;", "36400"},
        {"cancelled return", &kNorte, 0, "'C', NULL", "A", true, "36461", "C ;", "36400"},
        {"controlled", &kNorte, 1, "'A', NULL", "A", true, "36461", "I 36461;", "36461"},
        {"no counter", &kNorte, 0, "'A', NULL", "A", false, "", "A ;", "<none>"},
        {"cancelled entry written", &kUlmerat, 0, "'A', NULL", "C", true, "36501", "I 36501;", "36501"},
        // Series 6: the company's entry invoices, outgoing invoices and returns; the counter stays.
        // The form prints the number in six digits.
        {"series 6", &kDastrelCP, 0, "'A', NULL", "A", true, "036923", "I 36923;", "36900"},
        {"series 6 reprint", &kDastrelCP, 0, "'I', 36920", "A", true, "036920", "I 36920;", "36900"},
        {"series 6 controlled", &kDastrelCP, 1, "'A', NULL", "A", true, "036921", "I 36921;", "36900"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long long k = c.forma->chaves[0];
        const std::string empresa = std::to_string(c.forma->empresa);
        Numeracao(k, c.forma->empresa, c.controla, c.devolucao, c.entrada,
                  c.contador ? std::to_string(c.forma->empresa * 100) : "");
        ImprimePrevia();
        std::string paginas;
        try {
            paginas = ImprimeDevolucao(c.forma->layout, {k});
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(empresa), std::string::npos) << e.what();
        }
        const auto p = nota_teste::Paginas(paginas);
        if (*c.impresso) {
            ASSERT_EQ(p.size(), 1u);
            const std::pair<int, int> onde = c.forma == &kNorte     ? std::make_pair(2, 145)
                                             : c.forma == &kUlmerat ? std::make_pair(7, 144)
                                                                    : std::make_pair(4, 144);
            EXPECT_EQ(Onde(p[0], c.impresso), onde);
        } else {
            EXPECT_TRUE(p.empty());
        }
        EXPECT_EQ(EstadoDevolucoes({k}), c.estado);
        EXPECT_EQ(Sequencia(c.forma->empresa), c.sequencia);
        EXPECT_FALSE(conn_->inTransaction()) << "no lock stays";
    }
}

TEST_F(DevolucaoTest, TheSelfNumberingFormsRefuseMoreItemsThanTheirRows) {
    for (const auto& [forma, linhas] : {std::pair{&kNorte, 14}, std::pair{&kUlmerat, 13}}) {
        for (int itens : {linhas, linhas + 1}) {
            SCOPED_TRACE(std::string(forma->nome) + " " + std::to_string(itens));
            Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL "
                    "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(forma->chaves[0]));
            Itens(forma->chaves[0], itens);
            ui::Messages::clearLog();
            ImprimePrevia();
            const bool parou = ImprimeAteParar(forma->layout, {forma->chaves[0]});
            EXPECT_EQ(parou, itens > linhas);
            EXPECT_EQ(nota_teste::Paginas(Paginas()).size(), itens > linhas ? 0u : 1u);
            EXPECT_EQ(EstadoDevolucoes({forma->chaves[0]}).substr(0, 1), itens > linhas ? "A" : "I");
            EXPECT_FALSE(conn_->inTransaction()) << "a refused return gives its number back";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The run.

TEST_F(DevolucaoTest, TheRuralPropertysAddressIsBoundIntoTheHeader) {
    // A quote in the property's address is a value, not part of the statement.
    Executa("UPDATE MERIX_COOP.PROPRIEDADE_RURAL SET ENDERECO = 'ESTRADA DO OLHO D''AGUA' "
            "WHERE ID_PROPRIEDADE_RURAL = 36001");
    const std::string p = nota_teste::Paginas(ImprimeDevolucao(kSoltari.layout, {36001}, 36001)).at(0);
    EXPECT_EQ(Onde(p, "ESTRADA DO OLHO D'AGUA"), std::make_pair(13, 5));
    EXPECT_EQ(Linha(p, 13).substr(80, 1), "0") << "a property without district prints 0";
    EXPECT_EQ(Onde(p, "123456789PR"), std::make_pair(15, 92)) << "the producer's registration";
    // Without a property the client's own address.
    Executa("UPDATE MERIX_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A' WHERE ID_DEVOLUCAO_CLIENTE = 36001");
    const std::string cliente = nota_teste::Paginas(ImprimeDevolucao(kSoltari.layout, {36001})).at(0);
    EXPECT_EQ(Onde(cliente, "RUA DAS FLORES 120"), std::make_pair(13, 5));
}

TEST_F(DevolucaoTest, AnEmptySelectionOpensAndClosesTheJobAndWritesNothing) {
    const std::string antes = Sequencia(4);
    EXPECT_FALSE(ImprimeAteParar(kSoltari.layout, {}));
    EXPECT_EQ(Paginas(), "");
    EXPECT_EQ(Sequencia(4), antes);
}

TEST_F(DevolucaoTest, TheCounterNeverGoesBackForAnOlderEntryNumber) {
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 200000 WHERE CODIGO_EMPRESA = 4");
    ImprimeDevolucao(kSoltari.layout, {36001});
    EXPECT_EQ(EstadoDevolucoes({36001}), "I 20101;");
    EXPECT_EQ(Sequencia(4), "200000");
}

}  // namespace
