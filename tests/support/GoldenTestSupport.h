#pragma once
// The golden-file compare of the print tests: a printed text against the file that holds what the
// layout must print. A test never rewrites a golden file: with ERP_UPDATE_GOLDEN set, a print that
// differs is written beside it as FILE.novo and the test still fails; `./run golden TEST-REGEX`
// shows each such page's difference and only then puts it in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace golden_teste {

// The whole file, byte for byte; "" when it is not there, as a print that sent nothing leaves no
// file.
inline std::string LeArquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The `golden` folder of a test folder: under the source tree the build names (the tests run from
// the build folder), else beside `fonte`, the support header that asks.
inline std::string PastaGolden(const std::string& pastaTestes, const char* fonte) {
    if (const char* s = std::getenv("ERP_SOURCE_DIR")) return std::string(s) + "/" + pastaTestes + "/golden";
    return (std::filesystem::path(fonte).parent_path() / "golden").string();
}

// A line as the failure shows it: quoted, with the printer's control bytes (escape codes, CR, form
// feed) spelled out, since they are what most often differs and they do not show in a terminal.
inline std::string Mostra(const std::string& linha) {
    std::string s = "\"";
    for (unsigned char c : linha) {
        if (c == '\r') {
            s += "\\r";
        } else if (c == '\t') {
            s += "\\t";
        } else if (c == '\f') {
            s += "\\f";
        } else if (c == '"' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            s += hex;
        } else {
            s += char(c);
        }
    }
    return s + "\"";
}

// The line of `texto` that holds byte `pos`, from the start of its page line up to its line feed
// (a form feed at `pos` shows, as it is what differs), marked where the text ends there.
inline std::string LinhaEm(const std::string& texto, std::size_t pos, const std::string& fim) {
    const bool noFim = pos >= texto.size();
    if (noFim && (texto.empty() || texto.back() == '\n' || texto.back() == '\f')) return fim;
    const std::size_t inicio = pos == 0 ? 0 : texto.find_last_of("\n\f", pos - 1) + 1;  // npos + 1 is 0
    const std::size_t quebra = texto.find('\n', pos);
    const std::string linha = Mostra(texto.substr(inicio, quebra == std::string::npos ? quebra : quebra - inicio));
    return noFim ? linha + " " + fim : linha;
}

// The printed text against the golden file at `caminho`, which is left as it is (a print that must
// match another test's golden). A failure names the file and the first place that differs: its
// line in the file, its page (pages end at form feeds), line and column there, and that line as
// expected and as printed; a missing golden file is a failure of its own.
inline ::testing::AssertionResult ComparaComGolden(const std::string& obtido, const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure() << "golden page " << caminho
                                             << " is missing (./run golden TEST-REGEX writes it from the print)";
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string esperado = ss.str();
    if (obtido == esperado) return ::testing::AssertionSuccess();

    // Both texts are the same up to `pos`, so its place is counted once, in the golden file.
    std::size_t pos = 0, linha = 1, pagina = 1, linhaNaPagina = 1, inicioLinha = 0;
    for (; pos < esperado.size() && pos < obtido.size() && esperado[pos] == obtido[pos]; ++pos) {
        if (esperado[pos] == '\n') {
            ++linha;
            ++linhaNaPagina;
            inicioLinha = pos + 1;
        } else if (esperado[pos] == '\f') {
            ++pagina;
            linhaNaPagina = 1;
            inicioLinha = pos + 1;
        }
    }
    return ::testing::AssertionFailure()
           << "golden page " << caminho << " differs at line " << linha << " (page " << pagina << ", line "
           << linhaNaPagina << ", column " << pos - inicioLinha + 1 << "):\n"
           << "  expected: " << LinhaEm(esperado, pos, "<end of the golden file>") << "\n"
           << "  got:      " << LinhaEm(obtido, pos, "<end of the print>") << "\n"
           << "(" << esperado.size() << " bytes expected, " << obtido.size() << " printed)";
}

// The same compare against the print's own golden file. With ERP_UPDATE_GOLDEN set a differing
// print is also left as CAMINHO.novo for `./run golden` to show and take; the verdict is the
// compare's either way, so a stray variable can never turn a changed page into a pass.
inline ::testing::AssertionResult ConfereGolden(const std::string& obtido, const std::string& caminho) {
    ::testing::AssertionResult veredito = ComparaComGolden(obtido, caminho);
    if (!veredito && std::getenv("ERP_UPDATE_GOLDEN")) {
        std::ofstream out(caminho + ".novo", std::ios::binary);
        out << obtido;
        if (!out.flush()) return ::testing::AssertionFailure() << "golden page " << caminho << ".novo could not be written";
    }
    return veredito;
}

}  // namespace golden_teste
