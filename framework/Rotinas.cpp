/*
 * Texts are held as UTF-8 but measured, cut and padded in characters, so a value lands in the same
 * column with or without accents. Comprimento and Copia work straight on the bytes when these are
 * plain ASCII and decode to UTF-32 otherwise; the alignment and padding helpers are built on them
 * together with Espacos and TiraEspacos. Accent removal runs through lookup tables built on first
 * use. The decimal separator is the one setting shared between calls, and it decides whether
 * TextoParaNumero reads its input at all.
 */
#include "framework/Rotinas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "framework/CampoNaTela.h"
#include "framework/Utf8.h"
#include "platform/db/Value.h"

namespace {
// Every program of the framework names a refused field as its windows show it (this unit is part
// of every one of them).
[[maybe_unused]] const bool campoNaTelaLigado = (fw::LigaCampoNaTela(), true);
}  // namespace

namespace Rotinas {

namespace {
// Shared by the whole process. With a value other than ',' TextoParaNumero answers its default for
// every text.
char g_decimalSeparator = ',';

using MapaCaracteres = std::unordered_map<char32_t, char32_t>;

// Expands each group into one entry per character. A character listed in two groups keeps the
// target of the later one.
MapaCaracteres montaMapa(std::initializer_list<std::pair<std::u32string, char32_t>> grupos) {
    MapaCaracteres m;
    for (const auto& [de, para] : grupos)
        for (char32_t c : de) m[c] = para;
    return m;
}

// Replaces one character by one character, so columns stay in place although the byte length may
// shrink: "ç" takes two bytes and its "c" one.
std::string aplicaMapa(const MapaCaracteres& mapa, const std::string& texto) {
    auto s = utf8::decode(texto);
    for (auto& c : s) {
        auto it = mapa.find(c);
        if (it != mapa.end()) c = it->second;
    }
    return utf8::encode(s);
}

// Plain ASCII text counts one character a byte, and most text a layout prints is plain.
// Eight bytes at a time: forms measure and cut a few dozen texts an invoice.
bool SoAscii(std::string_view texto) {
    const char* p = texto.data();
    std::size_t n = texto.size();
    std::uint64_t marcas = 0, w;
    for (; n >= 8; p += 8, n -= 8) {
        // memcpy reads the eight bytes without needing aligned data. Their order inside w does not
        // matter, because the final mask tests the top bit of every byte alike.
        std::memcpy(&w, p, 8);
        marcas |= w;
    }
    for (; n > 0; ++p, --n) marcas |= static_cast<unsigned char>(*p);
    // In UTF-8 each byte of a character beyond ASCII has its top bit set, so one such byte
    // anywhere leaves a mark. An empty text counts as ASCII.
    return (marcas & 0x8080808080808080ull) == 0;
}
}  // namespace

char DecimalSeparator() { return g_decimalSeparator; }
void SetDecimalSeparator(char c) { g_decimalSeparator = c; }

// "Março" has six bytes and takes the decoding path, which gives 5.
int Comprimento(const std::string& texto) {
    return SoAscii(texto) ? int(texto.size()) : int(utf8::decode(texto).size());
}

// Copia("Março", 4, 2) checks the first five bytes, meets the "ç", decodes the text and returns
// "ço".
std::string Copia(std::string_view texto, int inicio, int quantidade) {
    // A start before the text moves to 1 without shortening the count: Copia("ABC", 0, 2) gives
    // "AB".
    if (inicio < 1) inicio = 1;
    // Plain characters up to where the cut ends are their bytes, whatever comes after them.
    const std::size_t ate = quantidade > 0 ? std::min(texto.size(), std::size_t(inicio - 1) + std::size_t(quantidade)) : 0;
    if (SoAscii(texto.substr(0, ate))) {
        // This test has to come before substr, which throws when the start lies beyond the end.
        if (quantidade <= 0 || size_t(inicio) > texto.size()) return {};
        return std::string(texto.substr(size_t(inicio - 1), size_t(quantidade)));
    }
    // From here on sizes and positions are in characters, so the start is tested again against the
    // decoded length.
    auto s = utf8::decode(texto);
    if (quantidade <= 0 || size_t(inicio) > s.size()) return {};
    return utf8::encode(s.substr(size_t(inicio - 1), size_t(quantidade)));
}

// Signs and separators go too: "12.345-6" becomes "123456".
std::string SoNumeros(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// Strips the space character alone; tabs and line breaks stay. A text of blanks gives an empty
// one.
std::string TiraEspacos(const std::string& texto) {
    auto b = texto.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    auto e = texto.find_last_not_of(' ');
    return texto.substr(b, e - b + 1);
}

std::string TiraEspacosEsquerda(const std::string& texto) {
    auto b = texto.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : texto.substr(b);
}

std::string TiraEspacosDireita(const std::string& texto) {
    auto e = texto.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : texto.substr(0, e + 1);
}

std::string Espacos(int quantidade) { return quantidade > 0 ? std::string(size_t(quantidade), ' ') : std::string(); }

std::string AlinhaDireita(const std::string& texto, int largura) {
    // The padding is measured on the text as received, then the text is trimmed.
    return Espacos(largura - Comprimento(texto)) + TiraEspacos(texto);
}

// Blanks are counted before trimming here as well: " AB" in width 5 gives "AB" and two blanks. A
// wider text is not cut.
std::string AlinhaEsquerda(const std::string& texto, int largura) {
    return TiraEspacos(texto) + Espacos(largura - Comprimento(texto));
}

// Neither trims nor cuts: "12" in width 5 gets three blanks, and "1234" in width 3 comes back
// whole.
std::string PreencheEsquerda(std::string texto, int largura) {
    // The blanks go in front of the text itself: forms pad every number they print.
    const int falta = largura - Comprimento(texto);
    if (falta > 0) texto.insert(0, std::size_t(falta), ' ');
    return texto;
}

// Yields exactly `largura` characters, since Copia cuts whatever exceeds them; a width of zero or
// less gives an empty text.
std::string PreencheDireita(const std::string& texto, int largura) {
    return Copia(texto + Espacos(largura - Comprimento(texto)), 1, largura);
}

std::string RepeteCaracter(const std::string& caracter, int quantidade) { return RepeteTexto(caracter, quantidade); }

std::string RepeteTexto(const std::string& texto, int quantidade) {
    std::string r;
    for (int i = 0; i < quantidade; ++i) r += texto;
    return r;
}

std::string NomeMes(int mes) {
    static const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1, and a number outside 1 to 12 gives an empty name instead of reading
    // past the table.
    return (mes >= 1 && mes <= 12) ? nomes[mes - 1] : std::string();
}

TDataHoraDecomposta DecompoeDataHora(double dataHora) {
    int y, m, d, h, mi, s, ms;
    db::decodeDateTime(dataHora, y, m, d, h, mi, s, ms);
    // The casts are required: braces do not accept a narrowing from int to uint16_t.
    return {uint16_t(y), uint16_t(m), uint16_t(d), uint16_t(h), uint16_t(mi), uint16_t(s), uint16_t(ms)};
}

// Quotes and the other symbols of the first group become a blank instead of disappearing, so the
// characters after them keep their positions. Characters in no group pass unchanged.
std::string RemoveAcentosSimbolos(const std::string& texto) {
    static const MapaCaracteres mapa = montaMapa({
        {U"\u0022\u0027\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021", U' '},
        {U"\u00A1ÌÍÎÏ", U'I'},
        {U"\u00A2ç", U'c'},
        {U"\u00A5ýÿ", U'y'},
        {U"\u00A6\u00AAàáâãäåæ", U'a'},
        {U"\u00A7\u00B0\u00BAòóôõöø", U'o'},
        {U"\u00B2", U'2'},
        {U"\u00B3", U'3'},
        {U"\u00B5ùúû", U'u'},
        {U"ÀÁÂÃÄÅÆ", U'A'},
        {U"Ç", U'C'},
        {U"ÈÉÊË", U'E'},
        {U"Ð", U'D'},
        {U"Ñ", U'N'},
        {U"ÒÓÔÕÖØ", U'O'},
        {U"ÙÚÛ", U'U'},
        {U"Ý\u0178", U'Y'},
        {U"ß", U'b'},
        {U"èéêë", U'e'},
        {U"ìíîï", U'i'},
        {U"ñ", U'n'},
        {U"\u0152", U'R'},
        {U"\u0153\u0160", U'S'},
        {U"\u017D", U'Z'},
        {U"\u017E", U'z'},
        {U"\u0192", U'f'},
    });
    return aplicaMapa(mapa, texto);
}

std::string RemoveAcentos(const std::string& texto) {
    static const MapaCaracteres mapa = montaMapa({
        {U"ÀÁÂÃÄ", U'A'}, {U"Ç", U'C'}, {U"ÈÉÊË", U'E'}, {U"ÌÍÎÏ", U'I'}, {U"Ñ", U'N'}, {U"ÒÓÔÕÖ", U'O'},
        {U"ÙÚÛÜ", U'U'}, {U"àáâãä", U'a'}, {U"ç", U'c'}, {U"èéêë", U'e'}, {U"ìíîï", U'i'}, {U"ñ", U'n'},
        {U"òóôõö", U'o'}, {U"ùúûü", U'u'},
    });
    return aplicaMapa(mapa, texto);
}

// Only the first character of `procura` and of `troca` counts. An empty `procura` or an empty
// `troca` leaves the text as it is.
std::string SubstituiCaracter(const std::string& texto, const std::string& procura, const std::string& troca) {
    auto s = utf8::decode(texto);
    auto p = utf8::decode(procura), t = utf8::decode(troca);
    if (p.empty()) return texto;
    for (auto& c : s)
        if (c == p[0]) c = t.empty() ? p[0] : t[0];
    return utf8::encode(s);
}

// "1.234,56" loses its dot, has its comma turned into a point and is read as 1234.56.
double TextoParaNumero(const std::string& texto, double padrao) {
    if (g_decimalSeparator != ',') return padrao;
    std::string t;
    for (char c : texto)
        if (c != '.') t += (c == ',' ? '.' : c);
    // The old conversion accepted surrounding blanks and nothing else.
    t = TiraEspacos(t);
    if (t.empty()) return padrao;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The whole text must be consumed: "1,2,3" becomes "1.2.3", strtod stops at the second point
    // and the default is returned. A number too large for a double comes out infinite and is
    // refused too.
    if (end == t.c_str() || *end != '\0' || std::isnan(v) || std::isinf(v)) return padrao;
    // strtod also reads hexadecimal and "inf"; the old conversion did not.
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return padrao;
    return v;
}

// Widens the gaps between words from left to right, one blank per turn: "A B C" in width 7 becomes
// "A  B C" and then "A  B  C".
std::string JustificaTexto(const std::string& texto, int largura) {
    auto s = utf8::decode(texto);
    if (largura < 0) largura = 0;
    if (s.size() >= size_t(largura)) return utf8::encode(s.substr(0, size_t(largura)));
    // Without a blank there is no gap to widen, so the text comes back shorter than `largura`.
    if (s.find(U' ') == std::u32string::npos) return texto;
    const size_t n = s.size();
    size_t p = 0;  // 0-based
    for (int k = 0; k < largura - int(n); ++k) {
        size_t janela = std::min(n, s.size() > p ? s.size() - p : 0);
        size_t offset = std::u32string::npos;
        for (size_t i = 0; i < janela; ++i)
            if (s[p + i] == U' ') {
                offset = i;
                break;
            }
        if (offset == std::u32string::npos) {
            // No blank is left ahead, so the remaining ones pile up at p, just before the last
            // word: "A BC" in width 7 ends with four blanks between "A" and "BC".
            s.insert(s.begin() + long(std::min(p, s.size())), U' ');
            p = p + 1;
        } else {
            s.insert(s.begin() + long(p + offset + 1), U' ');
            p = p + offset + 2;
        }
    }
    return utf8::encode(s);
}

// With two decimals 0.125 scales to 12.5, rounds to 12 and gives 0.12.
double ArredondaDecimais(uint8_t decimais, double valor) {
    double f = std::pow(10.0, decimais);
    return std::nearbyint(valor * f) / f;  // halves go to the even neighbour (default rounding mode)
}

// The time of day is dropped along with the day.
double PrimeiroDiaMes(double data) {
    int y, m, d, h, mi, s, ms;
    db::decodeDateTime(data, y, m, d, h, mi, s, ms);
    return db::encodeDate(y, m, 1);
}

}  // namespace Rotinas
