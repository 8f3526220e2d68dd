// The golden-file compare every print test leans on: it must fail on any difference, say where the
// first one is in terms of the printed pages, and fail on a missing golden file instead of taking
// it as an empty print.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/GoldenTestSupport.h"

namespace {

class GoldenCompare : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/golden-compare-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // A run that rewrites the goldens must not change what these cases see.
        if (const char* v = std::getenv("ERP_UPDATE_GOLDEN")) atualiza_ = v;
        unsetenv("ERP_UPDATE_GOLDEN");
    }
    void TearDown() override {
        if (atualiza_) setenv("ERP_UPDATE_GOLDEN", atualiza_->c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Golden(const std::string& texto) {
        const std::string caminho = dir_ + "/pagina.txt";
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }

    std::string dir_;
    std::optional<std::string> atualiza_;
};

// Two pages of two lines each; the second page opens right after the form feed.
const char* const kDuasPaginas = "CABECALHO\nITEM 1\n\fCABECALHO\nTOTAL 10,00\n";

TEST_F(GoldenCompare, NamesTheFirstDifferenceByPageLineAndColumn) {
    struct Caso {
        const char* nome;
        std::string impresso;
        const char* onde;      // where the failure says the first difference is
        const char* esperado;  // the expected line it shows
        const char* obtido;    // the printed line it shows
    } casos[] = {
        {"a changed figure on the second page", "CABECALHO\nITEM 1\n\fCABECALHO\nTOTAL 11,00\n",
         "differs at line 4 (page 2, line 2, column 8)", "\"TOTAL 10,00\"", "\"TOTAL 11,00\""},
        {"a line lost at the end", "CABECALHO\nITEM 1\n\fCABECALHO\n", "differs at line 4 (page 2, line 2, column 1)",
         "\"TOTAL 10,00\"", "<end of the print>"},
        {"a line added at the end", std::string(kDuasPaginas) + "RODAPE\n",
         "differs at line 5 (page 2, line 3, column 1)", "<end of the golden file>", "\"RODAPE\""},
        {"a line cut short without its line feed", "CABECALHO\nITEM 1\n\fCABECALHO\nTOTAL",
         "differs at line 4 (page 2, line 2, column 6)", "\"TOTAL 10,00\"", "\"TOTAL\" <end of the print>"},
        {"a page break moved", "CABECALHO\nITEM 1\nCABECALHO\nTOTAL 10,00\n",
         "differs at line 3 (page 1, line 3, column 1)", "\"\\fCABECALHO\"", "\"CABECALHO\""},
        {"a printer code that changed", "CABECALHO\nITEM 1\r\n\fCABECALHO\nTOTAL 10,00\n",
         "differs at line 2 (page 1, line 2, column 7)", "\"ITEM 1\"", "\"ITEM 1\\r\""},
        {"an escape code in the line", "CABECALHO\n\x1b" "EITEM 1\n\fCABECALHO\nTOTAL 10,00\n",
         "differs at line 2 (page 1, line 2, column 1)", "\"ITEM 1\"", "\"\\x1bEITEM 1\""},
    };
    const std::string caminho = Golden(kDuasPaginas);
    EXPECT_TRUE(golden_teste::ConfereGolden(kDuasPaginas, caminho));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ::testing::AssertionResult r = golden_teste::ConfereGolden(c.impresso, caminho);
        ASSERT_FALSE(r);
        const std::string m = r.message();
        EXPECT_NE(m.find("golden page " + caminho + " " + c.onde), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("  expected: ") + c.esperado + "\n"), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("  got:      ") + c.obtido + "\n"), std::string::npos) << m;
    }
}

// A missing golden file fails whatever was printed, even nothing at all, and names the file.
TEST_F(GoldenCompare, AMissingGoldenFileFailsAndNamesIt) {
    const std::string caminho = dir_ + "/nao_existe.txt";
    for (const char* impresso : {"", "CABECALHO\n"}) {
        SCOPED_TRACE(impresso);
        const ::testing::AssertionResult r = golden_teste::ConfereGolden(impresso, caminho);
        EXPECT_FALSE(r);
        EXPECT_NE(std::string(r.message()).find("golden page " + caminho + " is missing"), std::string::npos)
            << r.message();
    }
}

// With ERP_UPDATE_GOLDEN set a differing print still fails and is only left beside its golden as
// .novo for `./run golden`; an equal print leaves nothing; a print compared with another test's
// golden leaves that file alone.
TEST_F(GoldenCompare, UpdatingNeverTurnsAChangedPageIntoAPass) {
    const std::string propria = Golden("ANTIGA\n");
    const std::string outra = dir_ + "/outra.txt";
    std::ofstream(outra, std::ios::binary) << "DE OUTRO TESTE\n";
    const std::string impresso = std::string(kDuasPaginas) + "\x1b@\r\n";
    setenv("ERP_UPDATE_GOLDEN", "1", 1);
    EXPECT_FALSE(golden_teste::ConfereGolden(impresso, propria));
    EXPECT_FALSE(golden_teste::ComparaComGolden(impresso, outra));
    EXPECT_TRUE(golden_teste::ConfereGolden("ANTIGA\n", propria));
    unsetenv("ERP_UPDATE_GOLDEN");
    EXPECT_EQ(golden_teste::LeArquivo(propria), "ANTIGA\n");
    EXPECT_EQ(golden_teste::LeArquivo(propria + ".novo"), impresso);
    EXPECT_EQ(golden_teste::LeArquivo(outra), "DE OUTRO TESTE\n");
    EXPECT_FALSE(std::filesystem::exists(outra + ".novo"));
    // Without the variable nothing is written beside the golden.
    std::filesystem::remove(propria + ".novo");
    EXPECT_FALSE(golden_teste::ConfereGolden(impresso, propria));
    EXPECT_FALSE(std::filesystem::exists(propria + ".novo"));
    // A missing golden fails either way; the new page waits beside it.
    setenv("ERP_UPDATE_GOLDEN", "1", 1);
    EXPECT_FALSE(golden_teste::ConfereGolden(impresso, dir_ + "/nova.txt"));
    unsetenv("ERP_UPDATE_GOLDEN");
    EXPECT_EQ(golden_teste::LeArquivo(dir_ + "/nova.txt.novo"), impresso);
}

}  // namespace
