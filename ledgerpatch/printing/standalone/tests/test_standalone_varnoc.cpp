// Varnoc's stand-alone form: its golden pages, the two areas' sheets, where the discounts print
// and what they carry, the preview and set-up rules with the printer's Tag, the observations and
// the write-back. ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "AvulsaTestSupport.h"

#include <QPushButton>

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/standalone/U_Impressao_Nota_Avulsa_Varnoc.h"
#include "platform/print/Preview.h"

using namespace avulsa_teste;
using nota_teste::ConfereGolden;
using nota_teste::Linha;
using nota_teste::Paginas;

namespace {

using Linhas = std::vector<int>;

class VarnocTest : public AvulsaTest {
protected:
    void SetUp() override {
        AvulsaTest::SetUp();
        Empresa(380);
        Previa(true);
    }
    // What the clerk does with the preview: prints it, or closes it.
    static void Previa(bool imprime) { RespondePrevia(imprime); }
    std::vector<std::string> Imprime(const std::vector<long long>& chaves) {
        return Paginas(ImprimeAvulsa(ImprimeNotaAvulsaVarnoc, chaves));
    }
    // The invoice's discount: one row of the given kind.
    void Desconto(long long nota, const char* tipo, double percentual, double valor) {
        const std::string k = std::to_string(nota);
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = " + k);
        Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIA, DESCRICAO, PERCENTUAL, "
                "VALOR, TIPO) VALUES (" + k + ", 1, 'X', " + std::to_string(percentual) + ", " +
                std::to_string(valor) + ", '" + tipo + "')");
    }
    std::string Titulos(long long nota) {
        std::string r;
        auto cur = conn_->execute(
            "SELECT T.NUMERO_TITULO FROM MERIX_FIN.TITULO_RECEBER T, MERIX_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(nota) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
        while (cur->next()) r += cur->value(0).asString() + ";";
        return r;
    }
};

// The rows of a page where a text starts at a column.
Linhas Na(const std::string& pagina, const std::string& texto, int coluna) {
    Linhas r;
    for (int l : LinhasCom(pagina, texto))
        if (Linha(pagina, l).find(texto) == std::size_t(coluna - 1)) r.push_back(l);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Golden pages: two small invoices (products, services and a discount; services alone for a
// foreign buyer) and one of 22 products and 8 services over two sheets.

struct CasoGolden {
    const char* arquivo;
    std::vector<long long> chaves;
    const char* estado;
};
void PrintTo(const CasoGolden& c, std::ostream* os) { *os << c.arquivo; }

class VarnocGolden : public VarnocTest, public ::testing::WithParamInterface<CasoGolden> {};

TEST_P(VarnocGolden, PrintsTheFormAndWritesBack) {
    const CasoGolden& c = GetParam();
    const std::string paginas = ImprimeAvulsa(ImprimeNotaAvulsaVarnoc, c.chaves);
    EXPECT_TRUE(ConfereGolden(paginas, PastaGoldenAvulsa() + "/" + c.arquivo + ".txt"));
    EXPECT_EQ(Estado(c.chaves), c.estado);
}

INSTANTIATE_TEST_SUITE_P(Varnoc, VarnocGolden,
                         ::testing::Values(CasoGolden{"varnoc", {38001, 38002}, "I 38101;I 38102;"},
                                           CasoGolden{"varnoc_30", {38003}, "I 38103;"}),
                         [](const ::testing::TestParamInfo<CasoGolden>& i) { return std::string(i.param.arquivo); });

// ---------------------------------------------------------------------------------------------
// The two areas: 12 lines each a sheet, the last product waiting for the services, and a run
// that always ends.

TEST_F(VarnocTest, TheTwoAreasFillTheirSheetsAndAlwaysEnd) {
    struct Caso {
        const char* nome;
        int produtos, servicos, extra;
        std::size_t folhas;
        Linhas aTransportar;          // rows of the carry lines on the first sheet (column 28)
        Linhas deTransporte;          // rows of the carried lines on the second sheet (column 2)
        const char* ultimo;           // the last item's text, its sheet and its row
        std::size_t folhaUltimo;
        int linhaUltimo;
    } casos[] = {
        {"seven services and one product", 1, 7, 0, 1, {}, {}, "SERV 7 ", 0, 48},
        {"a full product block", 12, 0, 0, 1, {}, {}, "ITEM 12 ", 0, 37},
        {"the thirteenth product carries", 13, 0, 0, 2, {38}, {26}, "ITEM 13 ", 1, 27},
        {"services alone carry in their area", 0, 13, 0, 2, {54}, {42}, "SERV 13 ", 1, 43},
        // More than 12 service lines wait for the last product, which waits for them: the product
        // prints, the services follow, and the run ends.
        {"a held product still prints", 1, 13, 0, 2, {27, 54}, {26, 42}, "SERV 13 ", 1, 43},
        // A description of 46 characters puts its last one alone on the next row.
        {"a 46-character service takes two rows", 0, 2, 39, 1, {}, {}, "SERV 2 ", 0, 44},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItensDuasAreas(38002, c.produtos, c.servicos, c.extra);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A', OBSERVACOES_ADICIONAIS = NULL "
                "WHERE SEQUENCIAL_NOTA_SAIDA = 38002");
        Executa("DELETE FROM MERIX_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 38002");
        const auto p = Imprime({38002});
        ASSERT_EQ(p.size(), c.folhas);
        EXPECT_EQ(Na(p[0], "A TRANSPORTAR", 28), c.aTransportar);
        if (c.folhas > 1) {
            EXPECT_EQ(Na(p[1], "DE TRANSPORTE", 2), c.deTransporte);
        }
        EXPECT_EQ(LinhasCom(p[c.folhaUltimo], c.ultimo), Linhas{c.linhaUltimo});
        if (c.extra == 39) {
            EXPECT_EQ(Linha(p[0], 43), "    X");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The discounts: printed once, in the services' area when the invoice has services, and carried
// by the area that prints them.

TEST_F(VarnocTest, TheDiscountPrintsOnceAndCountsInTheAreaThatPrintsIt) {
    struct Caso {
        const char* nome;
        int produtos, servicos;
        std::size_t folhas;
        std::size_t folhaDesconto;
        int linhaDesconto;
        int colunaPercentual;
        const char* produtosLevados;  // the products' amount carried to the next sheet ("": none)
        const char* servicosLevados;
    } casos[] = {
        {"products alone: in the products' area", 2, 0, 1, 0, 28, 74, "", ""},
        {"services alone: below the services", 0, 2, 1, 0, 45, 65, "", ""},
        // The products' blank discount row is not in their carried amount.
        {"both areas: among the services only", 2, 14, 2, 1, 46, 65, "20,00", "120,00"},
        // Carried past a full product block, the discount prints on the next sheet.
        {"after a full product block", 12, 0, 2, 1, 27, 74, "120,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItensDuasAreas(38002, c.produtos, c.servicos);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 38002");
        Desconto(38002, "ES", 5, 7.5);
        const auto p = Imprime({38002});
        ASSERT_EQ(p.size(), c.folhas);
        std::vector<std::pair<std::size_t, int>> onde;
        for (std::size_t f = 0; f < p.size(); ++f)
            for (int l : Na(p[f], "(#) DESCONTO ESPECIAL", 8)) onde.emplace_back(f, l);
        EXPECT_EQ(onde, (std::vector<std::pair<std::size_t, int>>{{c.folhaDesconto, c.linhaDesconto}}));
        const std::string linha = Linha(p[c.folhaDesconto], c.linhaDesconto);
        // (In the services' area the total's column takes the percentage's last one, as the form has it.)
        EXPECT_EQ(linha.find("5,00"), std::size_t(c.colunaPercentual + 4)) << linha;
        EXPECT_NE(linha.find("7,50"), std::string::npos) << linha;
        if (c.folhas < 2) continue;
        std::string levados[2];
        for (int l : Na(p[0], "A TRANSPORTAR", 28)) {
            const std::string t = Linha(p[0], l);
            levados[l >= 42 ? 1 : 0] = Rotinas::TiraEspacos(t.substr(t.find("....") + 4));
        }
        EXPECT_EQ(levados[0], c.produtosLevados);
        EXPECT_EQ(levados[1], c.servicosLevados);
    }
}

// ---------------------------------------------------------------------------------------------
// The rules of a run: the dialog first, the preview (no set-up asked), the write-back only of
// what reached the printer, and the printer's Tag set to 0 when the job closes.

TEST_F(VarnocTest, OnlyAPrintedPreviewWritesBackAndTheTagIsClearedOnClose) {
    struct Caso {
        const char* nome;
        bool confirma;     // the print dialog
        bool imprime;      // the preview's print button
        bool setup;        // what a set-up would answer (the form asks none)
        std::size_t paginas;
        const char* estado;
        int tag;
    } casos[] = {
        {"declined dialog", false, true, true, 0, "A 38101;", 7},
        {"preview closed", true, false, true, 0, "A 38101;", 0},
        {"preview printed", true, true, true, 2, "I 38101;", 0},
        {"a set-up that would be refused is not asked", true, true, false, 2, "I 38101;", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 38001");
        Executa("UPDATE MERIX_FIN.TITULO_RECEBER SET NUMERO_TITULO = '38001-1' WHERE SEQUENCIAL_TITULO_RECEBER = 38411");
        TPrintDialog::SetExecuteHook([&] { return c.confirma; });
        print::TRDprint::SetSetupHook([&](print::TRDprint&) { return c.setup; });
        Previa(c.imprime);
        janelaAvulsa_->RDprint.Tag = 7;
        janelaAvulsa_->RDprint.TamanhoQteLinhas = 66;
        const std::string paginas = ImprimeAvulsa(ImprimeNotaAvulsaVarnoc, {38001, 38002}, true);
        EXPECT_EQ(Paginas(paginas).size(), c.paginas);
        EXPECT_EQ(Estado({38001}), c.estado);
        EXPECT_EQ(Titulos(38001).substr(0, 8), c.paginas ? "38101-1;" : "38001-1;");
        EXPECT_EQ(janelaAvulsa_->RDprint.Tag, c.tag);
        EXPECT_EQ(janelaAvulsa_->RDprint.TamanhoQteLinhas, c.confirma ? 88 : 66) << "the page is set after the dialog";
        EXPECT_FALSE(conn_->inTransaction());
    }
    TPrintDialog::SetExecuteHook(nullptr);
}

// The write-back stores the number on the invoice and its titles, commits, and leaves the
// company's counter alone; a reprint writes nothing.
TEST_F(VarnocTest, TheWriteBackRenumbersTheTitlesAndLeavesTheCounter) {
    Executa("INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (380, 5)");
    Imprime({38001});
    EXPECT_EQ(Estado({38001}), "I 38101;");
    EXPECT_EQ(Titulos(38001), "38101-1;38101-2;38101-3;38101-4;38101-5;38101-6;38101-7;");
    EXPECT_EQ(Sequencia(380), "5");
    EXPECT_FALSE(conn_->inTransaction());

    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET NOTA_SAIDA = 38999 WHERE SEQUENCIAL_NOTA_SAIDA = 38001");
    const auto p = Imprime({38001});
    ASSERT_FALSE(p.empty());
    EXPECT_NE(Linha(p[0], 3).find("038999"), std::string::npos) << "a reprint prints its own number";
    EXPECT_EQ(Estado({38001}), "I 38999;");
    EXPECT_EQ(Titulos(38001), "38101-1;38101-2;38101-3;38101-4;38101-5;38101-6;38101-7;") << "and writes nothing";
}

// ---------------------------------------------------------------------------------------------
// The observations: the ICMS-group ones joined by "/" (or the additional ones), then the tax
// observations of the invoice's natures of operation, which the form can do without.

TEST_F(VarnocTest, TheObservationsAndTaxObservationsThatCannotBeReadAreLeftOut) {
    // Two ICMS-group observations of the invoice's items, each with its lines joined.
    Executa("UPDATE MERIX_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' WHERE CODIGO_GRUPO_ICMS = 34");
    Executa("INSERT INTO MERIX_VEN.ITEM_GRUPO_ICMS (CODIGO_GRUPO_ICMS, UF, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO, "
            "DESTINO, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA) SELECT 38, UF, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "'BASE' || CHR(13) || CHR(10) || 'REDUZIDA', DESTINO, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_TRIBUTARIA "
            "FROM MERIX_VEN.ITEM_GRUPO_ICMS WHERE CODIGO_GRUPO_ICMS = 34");
    const auto grupo = Imprime({38001});
    ASSERT_EQ(grupo.size(), 1u);
    const std::string juntas = Linha(grupo[0], 70);
    EXPECT_TRUE(juntas == "      ICMS DIFERIDO/BASE REDUZIDA" || juntas == "      BASE REDUZIDA/ICMS DIFERIDO") << juntas;
    EXPECT_EQ(Na(grupo[0], "ICMS DESTACADO NOS TERMOS DO REGULAMENTO.", 7), Linhas{71});

    // Without them, the additional observations.
    Executa("DELETE FROM MERIX_VEN.ITEM_GRUPO_ICMS");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 38001");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'PEDIDO' || CHR(13) || CHR(10) || '3801.' "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 38001");
    const auto com = Imprime({38001});
    ASSERT_EQ(com.size(), 1u);
    EXPECT_EQ(Linha(com[0], 70), "      PEDIDO 3801.") << "the additional observations, lines joined";
    EXPECT_EQ(Na(com[0], "ICMS DESTACADO NOS TERMOS DO REGULAMENTO.", 7), Linhas{71});
    EXPECT_EQ(Na(com[0], "ISS RECOLHIDO AO MUNICIPIO DO PRESTADOR CONFOR", 7).size(), 1u);

    Executa("DROP TABLE MERIX_MAT.OBSERVACAO_IMPOSTO");
    Executa("UPDATE MERIX_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 38001");
    const auto sem = Imprime({38001});
    ASSERT_EQ(sem.size(), 1u);
    EXPECT_TRUE(LinhasCom(sem[0], "ICMS DESTACADO").empty());
    EXPECT_EQ(Linha(sem[0], 84), Linha(com[0], 84)) << "the invoice prints on to its foot";
    EXPECT_EQ(Estado({38001}), "I 38101;");
}

}  // namespace
