// The forms printed on the two-area product and service engine: golden pages, the runs of the two
// areas over their sheets, the withheld income tax, and which printed previews are written back.
// ERP_UPDATE_GOLDEN=1 rewrites the expected pages.
#include "AvulsaTestSupport.h"

#include <QPushButton>
#include <regex>

#include "platform/print/Preview.h"

using namespace avulsa_teste;
using nota_teste::LeArquivo;
using nota_teste::Linha;
using nota_teste::Paginas;

namespace {

class DuasAreasForma : public AvulsaTest {
protected:
    void SetUp() override {
        AvulsaTest::SetUp();
        RespondePrevia(true);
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

}  // namespace
