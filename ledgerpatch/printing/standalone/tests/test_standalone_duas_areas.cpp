// The forms printed on the two-area product and service engine: golden pages, the runs of the two
// areas over their sheets, the withheld income tax, and which printed previews are written back.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "AvulsaTestSupport.h"

#include <QPushButton>
#include <regex>

#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Pexaron.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Trovisk.h"
#include "platform/print/Preview.h"

using namespace avulsa_teste;
using nota_teste::ConfereGolden;
using nota_teste::Linha;
using nota_teste::Paginas;

namespace {

inline const FormaAvulsa kPexaron{"pexaron", ImprimeNotaAvulsaPexaron, 370, {37001, 37002}, 0};
inline const FormaAvulsa kTrovisk{"trovisk", ImprimeNotaAvulsaTrovisk, 371, {37011, 37012}, 0};

class DuasAreasForma : public AvulsaTest {
protected:
    void SetUp() override {
        AvulsaTest::SetUp();
        RespondePrevia(true);
    }
    // The clerk switches the preview off in the printer's set-up: the job goes to the printer.
    static void SetupSemPrevia() {
        print::TRDprint::SetSetupHook([](print::TRDprint& rd) {
            rd.OpcoesPreview.Preview = false;
            return true;
        });
    }
    // The invoice's services get this income tax withheld.
    void Irrf(long long nota, double irrf) {
        Executa("UPDATE MERIX_MAT.ITEM_NOTA_SERVICO SET IRRF = " + std::to_string(irrf) +
                " WHERE TIPO = 'S' AND SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
};

// ---------------------------------------------------------------------------------------------
// The withheld income tax: once per service, its line after the service's last description line.

TEST_F(DuasAreasForma, TheWithheldTaxIsCountedOncePerServiceAndPrintedAfterItsLastLine) {
    Empresa(342);
    struct Caso {
        const char* nome;
        int servicos, extra;
        std::vector<int> linhas;          // rows of the withholding lines (Tavrex's services from 52)
        std::vector<std::string> totais;  // the total withheld each shows
    } casos[] = {
        // 197 characters: two lines in the first pass, the third in a second pass of its own.
        {"a service over two passes", 1, 190, {55}, {"0,15"}},
        {"two one-line services", 2, 0, {53, 55}, {"0,15", "0,30"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItensDuasAreas(34202, 0, c.servicos, c.extra, 10);
        Irrf(34202, 1.5);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 34202");
        const auto p = Paginas(ImprimeAvulsa(kTavrex.layout, {34202}));
        ASSERT_EQ(p.size(), 1u);
        const auto linhas = LinhasCom(p[0], "Imposto de Renda Retido na Fonte");
        ASSERT_EQ(linhas, c.linhas);
        for (std::size_t i = 0; i < linhas.size(); ++i)
            EXPECT_TRUE(Linha(p[0], linhas[i]).ends_with(" " + c.totais[i])) << Linha(p[0], linhas[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// The two areas over their sheets: each area carries its own amount, services wait for the
// products, and a held-back last product still ends the run.

TEST_F(DuasAreasForma, TheAreasRunOverTheSheets) {
    using Linhas = std::vector<int>;
    struct Caso {
        const char* nome;
        const FormaAvulsa* forma;
        int produtos, servicos;
        std::size_t folhas;
        Linhas aTransportar;          // rows of the carry lines at column 28 on the first sheet
        Linhas deTransporteProdutos;  // rows of the carried lines on the second sheet, column 8
        Linhas deTransporteServicos;  // column 2
        const char* ultimo;           // the last item, its sheet and its row
        std::size_t folhaUltimo;
        int linhaUltimo;
    } casos[] = {
        {"pexaron: the eleventh product carries", &kPexaron, 11, 0, 2, {35}, {25}, {}, "ITEM 11 ", 1, 26},
        {"pexaron: three and three on one sheet", &kPexaron, 3, 3, 1, {}, {}, {}, "SERV 3", 0, 41},
        {"pexaron: seven services and a product", &kPexaron, 1, 7, 2, {26, 44}, {25}, {39}, "SERV 7", 1, 41},
        // The last product waits while more than twelve services are left and the services wait
        // for the product area to fill: the product goes, and the services after it.
        {"pexaron: a held-back product ends", &kPexaron, 1, 13, 3, {26, 44}, {25}, {39}, "SERV 13", 2, 42},
        {"trovisk: the eleventh product carries", &kTrovisk, 11, 0, 2, {41}, {31}, {}, "ITEM 11 ", 1, 32},
        {"trovisk: three and three on one sheet", &kTrovisk, 3, 3, 1, {}, {}, {}, "SERV 3", 0, 47},
        {"trovisk: seven services and a product", &kTrovisk, 1, 7, 2, {32, 50}, {31}, {45}, "SERV 7", 1, 47},
        {"trovisk: a held-back product ends", &kTrovisk, 1, 13, 3, {32, 50}, {31}, {45}, "SERV 13", 2, 48},
    };
    SetupSemPrevia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long long nota = c.forma->chaves[0];
        ItensDuasAreas(nota, c.produtos, c.servicos);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = NULL WHERE SEQUENCIAL_NOTA_SAIDA = " +
                std::to_string(nota));
        const auto p = Paginas(ImprimeAvulsa(c.forma->layout, {nota}));
        VerificaFolhasDuasAreas(p, c.folhas, c.aTransportar, c.deTransporteProdutos, c.deTransporteServicos, c.ultimo,
                                c.folhaUltimo, c.linhaUltimo);
    }
}

// Pexaron's description: 27 characters on the product's row, then pieces of 32, each a product
// line; Trovisk's ICMS-group observations take blank product rows, and the body and group
// observations follow the last of them.
TEST_F(DuasAreasForma, DescriptionsAndObservationRowsTakeTheirRows) {
    SetupSemPrevia();
    ItensDuasAreas(37001, 1, 0);
    Executa("UPDATE MERIX_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + std::string(27, 'A') + std::string(32, 'B') +
            "Z' WHERE SEQUENCIAL_NOTA_SAIDA = 37001");
    const auto p = Paginas(ImprimeAvulsa(kPexaron.layout, {37001}));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Linha(p[0], 25).substr(7, 27), std::string(27, 'A'));
    EXPECT_EQ(Linha(p[0], 26).substr(7), std::string(32, 'B'));
    EXPECT_EQ(Linha(p[0], 27).substr(7), "Z");

    // Three products of the client's state, whose ICMS group has two observations.
    ItensDuasAreas(37011, 3, 0);
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 37001, OBSERVACOES_CORPO = 'MANTER REFRIGERADO' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 37011");
    Executa("INSERT INTO MERIX_VEN.ITEM_GRUPO_ICMS (CODIGO_GRUPO_ICMS, UF, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO, "
            "DESTINO, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA) VALUES (34, 'MG', 1, 'SEGUNDA OBSERVACAO', 35, "
            "34, '000')");
    const auto t = Paginas(ImprimeAvulsa(kTrovisk.layout, {37011}));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(LinhasCom(t[0], "ITEM "), (std::vector<int>{31, 32, 33}));
    EXPECT_EQ(Linha(t[0], 34), "");
    EXPECT_EQ(Linha(t[0], 35), "");
    EXPECT_EQ(Linha(t[0], 36), "MANTER REFRIGERADO");
    EXPECT_EQ(LinhasCom(t[0], "ICMS DIFERIDO"), std::vector<int>{37});
    EXPECT_EQ(LinhasCom(t[0], "SEGUNDA OBSERVACAO"), std::vector<int>{39});
}

// ---------------------------------------------------------------------------------------------
// Preview and set-up: an invoice is written back only when its pages reach a printer.

TEST_F(DuasAreasForma, OnlyPrintedInvoicesAreWrittenBack) {
    struct Caso {
        const char* nome;
        const FormaAvulsa* forma;
        bool dialogo;   // the print dialog is confirmed (Trovisk asks)
        int setup;      // 0 cancelled, 1 keeps the preview, 2 switches it off
        bool imprime;   // the clerk presses the preview's print button when he can
        bool paginas;   // pages reached the printer
        const char* estado;
    } casos[] = {
        // Pexaron's preview has no print button: only a job printed without it is recorded.
        {"pexaron: preview kept", &kPexaron, true, 1, true, false, "A 37001;"},
        {"pexaron: preview switched off", &kPexaron, true, 2, true, true, "I 37001;"},
        {"pexaron: set-up cancelled", &kPexaron, true, 0, true, false, "A 37001;"},
        // Trovisk's preview prints from its button, and what it prints is recorded.
        {"trovisk: printed from the preview", &kTrovisk, true, 1, true, true, "I 37011;"},
        {"trovisk: preview closed", &kTrovisk, true, 1, false, false, "A 37011;"},
        {"trovisk: preview switched off", &kTrovisk, true, 2, true, true, "I 37011;"},
        {"trovisk: set-up cancelled", &kTrovisk, true, 0, true, false, "A 37011;"},
        {"trovisk: dialog declined", &kTrovisk, false, 1, true, false, "A 37011;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const long long nota = c.forma->chaves[0];
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        TPrintDialog::SetExecuteHook([&] { return c.dialogo; });
        print::TRDprint::SetSetupHook([&](print::TRDprint& rd) {
            if (c.setup == 2) rd.OpcoesPreview.Preview = false;
            return c.setup != 0;
        });
        std::optional<bool> botao;  // the preview's print button, when a preview was shown
        print::TRDprint::SetPreviewHook([&](print::TPreview& p) {
            botao = p.printButton()->isEnabled();
            if (c.imprime && *botao) p.printButton()->click();
        });
        EXPECT_EQ(!ImprimeAvulsa(c.forma->layout, {nota}).empty(), c.paginas);
        EXPECT_EQ(Estado({nota}), c.estado);
        if (botao) {
            EXPECT_EQ(*botao, c.forma == &kTrovisk);
        }
        EXPECT_EQ(botao.has_value(), c.dialogo && c.setup == 1);
    }
    TPrintDialog::SetExecuteHook(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The carrier's number: nothing when empty, "." as stored, else punctuated as a company's from its
// digits; a number without digits stops the run with a message, the invoice printed before it
// written back and the stopped one not.

TEST_F(DuasAreasForma, TheCarriersNumberBox) {
    SetupSemPrevia();
    struct Caso {
        const char* cgc;
        const char* impresso;  // at Pexaron's row 52, column 65
    } casos[] = {{"", ""}, {".", "."}, {"98765432000110", "98.765.432/0001-10"}, {"98765432100", "00.098.765/4321-00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cgc);
        Executa(std::string("UPDATE MERIX_VEN.TRANSPORTADORA SET CGC = '") + c.cgc +
                "' WHERE SEQUENCIAL_TRANSPORTADORA = 3401");
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 37001");
        const std::string linha = Linha(ImprimeAvulsa(kPexaron.layout, {37001}), 52);
        EXPECT_EQ(linha.size() > 64 ? linha.substr(64) : std::string(), c.impresso);
    }
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 37001");
    Executa("UPDATE MERIX_VEN.TRANSPORTADORA SET CGC = 'SEM CNPJ' WHERE SEQUENCIAL_TRANSPORTADORA = 3402");
    EXPECT_THROW(ImprimeAvulsa(kPexaron.layout, {37001, 37002}), std::exception);
    EXPECT_EQ(Estado({37001, 37002}), "I 37001;A 37002;");
    EXPECT_FALSE(janelaAvulsa_->RDprint.Aberto()) << "the job is closed";
}

// ---------------------------------------------------------------------------------------------
// Golden pages: two small invoices per form (the engine's 30-item page is Tavrex's).

TEST_F(DuasAreasForma, GoldenPagesOfTheTwoSmallInvoices) {
    struct Caso {
        const FormaAvulsa* forma;
        const char* estado;  // after the print
    } casos[] = {{&kPexaron, "I 37001;I 37002;"}, {&kTrovisk, "I 37011;I 37012;"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma->nome);
        Empresa(c.forma->empresa);
        SetupSemPrevia();
        // A continued sheet's header has the server's time of day.
        const std::string paginas =
            std::regex_replace(ImprimeAvulsa(c.forma->layout, c.forma->chaves), std::regex("\\d\\d:\\d\\d:\\d\\d"), "10:30:00");
        EXPECT_TRUE(ConfereGolden(paginas, PastaGoldenAvulsa() + "/" + c.forma->nome + ".txt"));
        EXPECT_EQ(Estado(c.forma->chaves), c.estado);
    }
}

}  // namespace
