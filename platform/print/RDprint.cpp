#include "platform/print/RDprint.h"

#include <fstream>

#include "platform/print/Output.h"
#include "platform/print/Preview.h"
#include "platform/settings/Settings.h"
#include "platform/text/Utf8.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>
#include <utility>

namespace print {

namespace {

std::function<bool(TRDprint&)>& setupHook() {
    static std::function<bool(TRDprint&)> h;
    return h;
}

std::function<void(TPreview&)>& previewHook() {
    static std::function<void(TPreview&)> h;
    return h;
}

// UTF-8 to UTF-16 code units of the BMP. A byte that does not start a valid sequence is taken as
// a Latin-1 character (old data); characters beyond the BMP become '?'.
// Decodes into the caller's buffer: Imp is called for every field of every invoice. (Not a
// thread_local buffer: one with a destructor would keep the library from being unloaded.)
// Accented letters (and the cedilla) become their plain letters in place; a text of plain
// characters is left as it is without further work.
void dropAccents(std::u16string& s) {
    for (char16_t& c : s) {
        if (c < 0xC0 || c > 0x17F) continue;
        const QString plain = QString(QChar(c)).normalized(QString::NormalizationForm_D);
        if (!plain.isEmpty() && plain[0].unicode() < 0x80) c = plain[0].unicode();
    }
}

const std::u16string& decodeText(std::string_view s, std::u16string& out) {
    // Decoded text is never longer than its bytes: the buffer is sized once and trimmed after.
    out.resize(s.size());
    char16_t* d = out.data();
    const std::size_t bytes = s.size();
    std::size_t o = 0;
    for (std::size_t i = 0; i < bytes;) {
        // Plain ASCII, nearly all of a form's text, a byte a character.
        while (i < bytes && static_cast<unsigned char>(s[i]) < 0x80) d[o++] = char16_t(static_cast<unsigned char>(s[i++]));
        if (i == bytes) break;
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = n != 0 && i + n <= bytes;
        for (std::size_t k = 1; ok && k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            d[o++] = char16_t(c);
            ++i;
            continue;
        }
        d[o++] = cp < 0x10000 ? char16_t(cp) : u'?';
        i += n;
    }
    out.resize(o);
    return out;
}

// Whether every byte of s passes, looked at eight at a time: `fora` marks, in the top bit of each
// byte of a word of eight, the bytes that fail; `passa` tests one byte of a text shorter than four
// (one of four to seven bytes is looked at as one word of its first and last four).
template <class Fora, class Passa>
[[gnu::always_inline]] inline bool cadaByte(std::string_view s, Fora fora, Passa passa) {
    const char* p = s.data();
    std::size_t n = s.size();
    if (n < 8) {
        if (n >= 4) {
            // Most fields are short: the first four bytes and the last four (overlapping) as one word.
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            return (fora(std::uint64_t(a) | std::uint64_t(b) << 32) & 0x8080808080808080ull) == 0;
        }
        for (; n > 0; ++p, --n)
            if (!passa(static_cast<unsigned char>(*p))) return false;
        return true;
    }
    std::uint64_t marcas = 0, w;
    for (; n >= 8; p += 8, n -= 8) {
        std::memcpy(&w, p, 8);
        marcas |= fora(w);
    }
    // The tail in the last eight bytes, some of them looked at already.
    if (n > 0) {
        std::memcpy(&w, p + n - 8, 8);
        marcas |= fora(w);
    }
    return (marcas & 0x8080808080808080ull) == 0;
}

constexpr std::uint64_t kUns = 0x0101010101010101ull;

// Every byte below 0x80.
bool ascii(std::string_view s) {
    return cadaByte(s, [](std::uint64_t w) { return w; }, [](unsigned char c) { return c < 0x80; });
}

// Every byte a printable ASCII character (0x20 to 0x7E): a byte of 0x80 or more, below 0x20 or
// at 0x7F has its top bit set in one of the three terms.
[[gnu::always_inline]] inline bool asciiImprimivel(std::string_view s) {
    return cadaByte(
        s,
        [](std::uint64_t w) {
            const std::uint64_t del = w ^ (0x7F * kUns);
            return w | ((w - 0x20 * kUns) & ~w) | ((del - kUns) & ~del);
        },
        [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

void appendUtf8(std::string& out, char16_t c) { text::appendUtf8(out, c); }

// Paths written by this process: the first job to a path replaces the file, later ones add.
// PDF cannot be appended to, so its pages are kept and the whole file is written again.
struct FileRegistry {
    std::mutex m;
    std::set<std::string> seen;
    std::map<std::string, std::vector<Page>> pdfPages;
};

FileRegistry& files() {
    static FileRegistry r;
    return r;
}

// Where in the file the bytes went: [first, second).
std::pair<long long, long long> writeBytes(const std::string& path, const std::string& bytes, bool textFile) {
    std::lock_guard lock(files().m);
    const bool first = files().seen.insert(path).second;
    std::string data;
    // A job added to a text file starts on a new page.
    if (textFile && !first && QFile(QString::fromStdString(path)).size() > 0) data = "\f";
    data += bytes;
    const long long inicio = WriteFile(path, data, !first);
    return {inicio, inicio + (long long)data.size()};
}

bool guiAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool headlessPlatform() {
    const QString p = QGuiApplication::platformName();
    return p == "offscreen" || p == "minimal";
}

}  // namespace

double cpiOf(TFonteTamanho t) {
    switch (t) {
    case S05cpp: return 5;
    case S10cpp: return 10;
    case S12cpp: return 12;
    case S15cpp: return 15;
    case S17cpp: return 120.0 / 7.0;
    case S20cpp: return 20;
    }
    return 10;
}

// ---- Page -------------------------------------------------------------------------------------

namespace {

// The cells of a text in one font, read as the text is: a row takes them in one pass, where
// growing it first would zero each cell only to write it again.
template <class Ch>
struct CelulasDoTexto {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Cell;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Cell;
    const Ch* p;
    std::uint16_t font;
    Cell operator*() const { return Cell{char16_t(std::make_unsigned_t<Ch>(*p)), font}; }
    CelulasDoTexto& operator++() {
        ++p;
        return *this;
    }
    CelulasDoTexto operator++(int) {
        CelulasDoTexto antes = *this;
        ++p;
        return antes;
    }
    CelulasDoTexto& operator--() {
        --p;
        return *this;
    }
    CelulasDoTexto& operator+=(difference_type n) {
        p += n;
        return *this;
    }
    difference_type operator-(const CelulasDoTexto& o) const { return p - o.p; }
    bool operator==(const CelulasDoTexto& o) const { return p == o.p; }
};

template <class Ch, class Imprimivel>
bool todosImprimiveis(std::basic_string_view<Ch> text, Imprimivel imprimivel) {
    if constexpr (std::is_same_v<Ch, char>)
        if (asciiImprimivel(text)) return true;
    return std::all_of(text.begin(), text.end(), imprimivel);
}

}  // namespace

// A page is written in a few fonts, field after field: the last two widths are kept (largura).
int Page::novaLargura(std::uint16_t font) {
    Largura& l = larguras_[proximaLargura_];
    proximaLargura_ ^= 1;
    l = {font, pitch, pitchOf(font, pitch).width120()};
    return l.largura120;
}

template <class Ch>
void Page::putChars(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font, bool printable) {
    if (forma_ == Forma::Compacta) expand();
    auto imprimivel = [](Ch c) {
        const char16_t ch = char16_t(std::make_unsigned_t<Ch>(c));
        return !(ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0));
    };
    auto imprimiveis = [&] {
        int n = 0;
        for (Ch ch : text) n += imprimivel(ch);
        return n;
    };
    if (row < 1 || row > rows) {
        dropped_ += imprimiveis();
        return;
    }
    const int cellW = largura(0);
    const int charW = largura(font);
    // Where the text starts on the carriage; columns far outside it cannot print anything.
    const long long start = ((long long)col - 1) * cellW;
    if (start >= carriage120) {
        dropped_ += imprimiveis();
        return;
    }
    // The printable characters that end within the carriage are placed; the rest are lost.
    const long long cabem = charW > 0 ? (carriage120 - start) / charW : (long long)text.size();
    const long long alcance = (long long)col + std::min<long long>((long long)text.size(), cabem) - 1;  // at the most
    if (alcance < 1) {  // all of it left of column 1 or past the carriage
        dropped_ += imprimiveis();
        return;
    }
    // The usual write: every character printable and all of them within the carriage, from
    // column 1 on. The row grows to the text's last cell and the characters are copied in.
    if (col >= 1 && (long long)text.size() <= cabem && (printable || todosImprimiveis(text, imprimivel))) {
        if (text.empty()) return;
        if (forma_ == Forma::Runs && !putRun(row, col, text, font)) expand();
        if (forma_ == Forma::Runs) {
            written_ += text.size();
            ++escritas_;
            extent120_ = std::max(extent120_, int(start + (long long)text.size() * charW));
            return;
        }
        if (grid_.size() < std::size_t(row)) grid_.resize(std::size_t(row));
        std::vector<Cell>& line = grid_[std::size_t(row - 1)];
        const std::size_t fim = std::size_t(col - 1) + text.size();
        if (line.capacity() < fim) line.reserve(std::max<std::size_t>(fim, std::size_t(std::clamp(cols, 0, 256))));
        if (line.size() <= std::size_t(col - 1)) {
            // Past the row's end, as a row written left to right always is: the gap before the
            // text is zeroed and the text's cells are appended.
            line.resize(std::size_t(col - 1));
            line.insert(line.end(), CelulasDoTexto<Ch>{text.data(), font}, CelulasDoTexto<Ch>{text.data() + text.size(), font});
        } else {
            if (line.size() < fim) line.resize(fim);
            Cell* cell = line.data() + (col - 1);
            for (Ch ch : text) *cell++ = Cell{char16_t(std::make_unsigned_t<Ch>(ch)), font};
        }
        written_ += text.size();
        ++escritas_;
        extent120_ = std::max(extent120_, int(start + (long long)text.size() * charW));
        return;
    }
    // One pass over the text, into a row grown once to where the text can reach and cut back
    // after to its last written cell: a row ends at its last written cell.
    if (forma_ == Forma::Runs) expand();
    const std::size_t linhas = grid_.size();
    if (linhas < std::size_t(row)) grid_.resize(std::size_t(row));
    std::vector<Cell>& line = grid_[std::size_t(row - 1)];
    const std::size_t antes = line.size();
    // A row is usually written field by field from left to right: it is given room for the
    // form's width at once, not grown at every field.
    if (line.capacity() < std::size_t(alcance))
        line.reserve(std::max<std::size_t>(std::size_t(alcance), std::size_t(std::clamp(cols, 0, 256))));
    if (antes < std::size_t(alcance)) line.resize(std::size_t(alcance));
    long long c = col;
    int postos = 0, perdidos = 0;
    for (Ch ch : text) {
        if (!imprimivel(ch)) continue;  // control codes never reach a cell
        if (postos == cabem) {
            ++perdidos;
            continue;
        }
        if (c >= 1) line[std::size_t(c - 1)] = Cell{char16_t(std::make_unsigned_t<Ch>(ch)), font};
        ++c;
        ++postos;
    }
    const int esquerda = col < 1 ? int(std::min<long long>(postos, 1 - (long long)col)) : 0;  // left of column 1
    dropped_ += perdidos + esquerda;
    const long long ultima = (long long)col + postos - 1;  // the last column written
    if (postos - esquerda <= 0) {  // nothing written: the page is as it was
        line.resize(antes);
        if (grid_.size() > linhas) grid_.resize(linhas);
        return;
    }
    if (line.size() > std::max<std::size_t>(antes, std::size_t(ultima))) line.resize(std::max<std::size_t>(antes, std::size_t(ultima)));
    written_ += std::size_t(postos - esquerda);
    ++escritas_;
    extent120_ = std::max(extent120_, int(start + (long long)postos * charW));
}

// The usual write: past the end of the last row written, or of the last run of this row, not
// touching it or going on from it in its font.
template <class Ch>
inline bool Page::appendRun(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font) {
    const std::size_t n = text.size();
    if (!spans_.empty()) {
        Span& ultimo = spans_.back();
        if (ultimo.row > row) return false;
        const int fimUltimo = int(ultimo.col) + int(ultimo.len);
        if (ultimo.row == row && fimUltimo > col) return false;  // written over: the runs are cut
        if (ultimo.row == row && fimUltimo == col) {
            if (ultimo.font != font || std::size_t(ultimo.start) + ultimo.len != narrow_.size()) return false;
            ultimo.len = std::uint16_t(ultimo.len + n);
            appendText(text);
            return true;
        }
    }
    spans_.push_back({std::uint16_t(row), std::uint16_t(col), font, std::uint16_t(n), std::uint32_t(narrow_.size())});
    appendText(text);
    return true;
}

template <class Ch>
bool Page::putRun(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font) {
    if constexpr (sizeof(Ch) > 1)
        for (Ch ch : text)
            if (ch > 0xFF) return false;
    const std::size_t n = text.size();
    if (row > 0xFFFF || std::size_t(col) + n > 0xFFFF || narrow_.size() > kMaxTexto) return false;
    if (appendRun(row, col, text, font)) return true;
    const int c = col, e = col + int(n);  // the text takes columns [c, e)
    const auto fimDe = [](const Span& s) { return int(s.col) + int(s.len); };
    // The row's runs are [.., b) of spans_; those of [a, b) end past c, and those of [a, k) the
    // text covers, at least in part. Written row after row, left to right, the text goes last.
    std::size_t b = spans_.size();
    if (b > 0 && spans_[b - 1].row > row)
        b = std::size_t(std::upper_bound(spans_.begin(), spans_.end(), row, [](int r, const Span& s) { return r < s.row; }) -
                        spans_.begin());
    std::size_t a = b;
    while (a > 0 && spans_[a - 1].row == row && fimDe(spans_[a - 1]) > c) --a;
    std::size_t k = a;
    while (k < b && spans_[k].col < e) ++k;
    // What the covered runs keep: a piece before the text (of the first) and one after it (of
    // the last), their characters where they were.
    Span antes, depois;
    const bool temAntes = a < k && spans_[a].col < c;
    if (temAntes) {
        antes = spans_[a];
        antes.len = std::uint16_t(c - antes.col);
    }
    const bool temDepois = a < k && fimDe(spans_[k - 1]) > e;
    if (temDepois) {
        const Span& s = spans_[k - 1];
        depois = s;
        depois.col = std::uint16_t(e);
        depois.start = s.start + std::uint32_t(e - s.col);
        depois.len = std::uint16_t(fimDe(s) - e);
    }
    // The runs [de, ate) of spans_ give way to what is left of them and the text's run, which
    // takes in a run of its font it touches on either side.
    std::size_t de = a, ate = k;
    const Span* esquerda = nullptr;
    if (temAntes) {
        if (antes.font == font) esquerda = &antes;
    } else if (a > 0 && spans_[a - 1].row == row && fimDe(spans_[a - 1]) == c && spans_[a - 1].font == font) {
        esquerda = &spans_[a - 1];
        de = a - 1;
    }
    const Span* direita = nullptr;
    if (temDepois) {
        if (depois.font == font) direita = &depois;
    } else if (k < b && spans_[k].col == e && spans_[k].font == font) {
        direita = &spans_[k];
        ate = k + 1;
    }
    Span novo{std::uint16_t(row), std::uint16_t(c), font, 0, std::uint32_t(narrow_.size())};
    if (esquerda) {
        novo.col = esquerda->col;
        const std::size_t fimTexto = std::size_t(esquerda->start) + esquerda->len;
        if (fimTexto == narrow_.size()) {
            novo.start = esquerda->start;  // its text ends the page's: the text follows it there
        } else if (temAntes && std::size_t(spans_[a].start) + spans_[a].len == narrow_.size() && !(temDepois && k - 1 == a)) {
            // The run cut short ended the page's text, and nothing after its piece is still read.
            narrow_.resize(fimTexto);
            novo.start = esquerda->start;
        } else {
            copyText(esquerda->start, esquerda->len);
        }
    }
    appendText(text);
    if (direita) copyText(direita->start, direita->len);
    novo.len = std::uint16_t(narrow_.size() - novo.start);
    Span lista[3];
    int m = 0;
    if (temAntes && !esquerda) lista[m++] = antes;
    lista[m++] = novo;
    if (temDepois && !direita) lista[m++] = depois;
    if (de == spans_.size() && m == 1) {
        spans_.push_back(novo);
    } else {
        const std::size_t velhos = ate - de;
        const std::size_t comuns = std::min<std::size_t>(velhos, std::size_t(m));
        std::copy(lista, lista + comuns, spans_.begin() + std::ptrdiff_t(de));
        if (velhos > comuns) spans_.erase(spans_.begin() + std::ptrdiff_t(de + comuns), spans_.begin() + std::ptrdiff_t(ate));
        else spans_.insert(spans_.begin() + std::ptrdiff_t(ate), lista + comuns, lista + m);
    }
    return true;
}

[[gnu::always_inline]] inline bool Page::putAfterRuns(int row, int col, std::string_view text, std::uint16_t font) {
    if (forma_ != Forma::Runs || row < 1 || row > rows || col < 1 || text.empty()) return false;
    const int charW = largura(font);
    const long long fim = ((long long)col - 1) * largura(0) + (long long)text.size() * charW;
    const std::size_t n = text.size();
    if (charW <= 0 || fim > carriage120 || row > 0xFFFF || std::size_t(col) + n > 0xFFFF || narrow_.size() > kMaxTexto)
        return false;
    if (!appendRun(row, col, text, font)) return false;
    written_ += n;
    ++escritas_;
    extent120_ = std::max(extent120_, int(fim));
    return true;
}

template <class Ch>
void Page::appendText(std::basic_string_view<Ch> text) {
    if constexpr (sizeof(Ch) == 1) {
        narrow_.append(text.data(), text.size());
    } else {
        narrow_.append(text.size(), '\0');
        char* d = narrow_.data() + narrow_.size() - text.size();
        for (Ch ch : text) *d++ = char(std::uint8_t(ch));
    }
}

void Page::copyText(std::uint32_t from, std::size_t n) {
    // Room first: the text is read from the string it is appended to.
    narrow_.reserve(narrow_.size() + n);
    narrow_.append(narrow_.data() + from, n);
}

void Page::put(int row, int col, std::u16string_view text, std::uint16_t font) { putChars(row, col, text, font); }

void Page::put(int row, int col, std::string_view latin1, std::uint16_t font) { putChars(row, col, latin1, font); }

Cell Page::at(int row, int col) const {
    if (row < 1 || col < 1) return {};
    if (forma_ != Forma::Cells) {
        // The last run starting at or before the cell, if it reaches it.
        auto it = std::upper_bound(spans_.begin(), spans_.end(), std::pair{row, col}, [](auto key, const Span& s) {
            return key.first < s.row || (key.first == s.row && key.second < s.col);
        });
        if (it == spans_.begin()) return {};
        const Span& s = *--it;
        if (s.row != row || col >= s.col + s.len) return {};
        return Cell{charAt(s.start + std::size_t(col - s.col)), s.font};
    }
    if (std::size_t(row) > grid_.size()) return {};
    const auto& line = grid_[std::size_t(row - 1)];
    return std::size_t(col) <= line.size() ? line[std::size_t(col - 1)] : Cell{};
}

namespace {

// The spans of one row in the compact form.
template <class Spans>
auto rowSpans(const Spans& spans, int row) {
    auto first = std::lower_bound(spans.begin(), spans.end(), row, [](const auto& s, int r) { return s.row < r; });
    auto last = std::upper_bound(first, spans.end(), row, [](int r, const auto& s) { return r < s.row; });
    return std::pair{first, last};
}

}  // namespace

std::vector<TextRun> Page::runs(int row) const {
    std::vector<TextRun> out;
    if (row < 1) return out;
    if (forma_ != Forma::Cells) {
        const auto [first, last] = rowSpans(spans_, row);
        for (auto it = first; it != last; ++it) out.push_back({it->col, it->font, textOf(*it)});
        return out;
    }
    if (std::size_t(row) > grid_.size()) return out;
    const auto& cells = grid_[std::size_t(row - 1)];
    const std::size_t n = cells.size();
    for (std::size_t i = 0; i < n;) {
        if (cells[i].ch == 0) {
            ++i;
            continue;
        }
        TextRun r{int(i) + 1, cells[i].font, {}};
        while (i < n && cells[i].ch != 0 && cells[i].font == r.font) r.text += cells[i++].ch;
        out.push_back(std::move(r));
    }
    return out;
}

int Page::lastRow() const {
    if (forma_ != Forma::Cells) return spans_.empty() ? 0 : spans_.back().row;
    for (std::size_t r = grid_.size(); r > 0; --r)
        for (const Cell& c : grid_[r - 1])
            if (c.ch != 0) return int(r);
    return 0;
}

std::string Page::line(int row) const {
    std::string out;
    if (row < 1) return out;
    std::u16string chars;
    if (forma_ != Forma::Cells) {
        const auto [first, last] = rowSpans(spans_, row);
        for (auto it = first; it != last; ++it) {
            chars.resize(std::size_t(it->col - 1), u' ');
            chars += textOf(*it);
        }
    } else {
        if (std::size_t(row) > grid_.size()) return out;
        for (const Cell& c : grid_[std::size_t(row - 1)]) chars += c.ch ? c.ch : u' ';
    }
    std::size_t n = chars.size();
    while (n > 0 && chars[n - 1] == u' ') --n;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) appendUtf8(out, chars[i]);
    return out;
}

std::u16string Page::textOf(const Span& s) const {
    if (!wide_.empty()) return wide_.substr(s.start, s.len);
    std::u16string out(s.len, u' ');
    for (std::size_t k = 0; k < s.len; ++k) out[k] = char16_t(std::uint8_t(narrow_[s.start + k]));
    return out;
}

namespace {

static_assert(sizeof(Cell) == 4);

std::uint32_t palavra(const Cell& c) { return std::uint32_t(c.ch) | std::uint32_t(c.font) << 16; }

// Two cells as one word, the first in the low half (as palavra places each).
std::uint64_t duas(const Cell* c) { return std::uint64_t(palavra(c[0])) | std::uint64_t(palavra(c[1])) << 32; }

}  // namespace

// The rows of a compacted page: handed on emptied, or freed.
void Page::giveRows(Room* room) {
    if (room) {
        for (auto& line : grid_) line.clear();
        room->rows = std::move(grid_);
        grid_.clear();
    }
    std::vector<std::vector<Cell>>().swap(grid_);
}

void Page::compact(Room* room) {
    if (forma_ == Forma::Compacta || released_) return;
    if (forma_ == Forma::Runs) {
        // The runs are the compact form already: they are kept in room of their own size, without
        // the text runs written over left behind, and the room they were written in is handed on.
        std::vector<Span> spans(spans_.begin(), spans_.end());
        std::size_t vivos = 0;
        for (const Span& s : spans) vivos += s.len;
        std::string texto;
        if (vivos == narrow_.size()) {
            texto = narrow_;
        } else {
            texto.resize(vivos);
            char* d = texto.data();
            for (Span& s : spans) {
                std::memcpy(d, narrow_.data() + s.start, s.len);
                s.start = std::uint32_t(d - texto.data());
                d += s.len;
            }
        }
        if (room) {
            spans_.clear();
            narrow_.clear();
            room->spans = std::move(spans_);
            room->text = std::move(narrow_);
        }
        spans_ = std::move(spans);
        narrow_ = std::move(texto);
        giveRows(room);
        forma_ = Forma::Compacta;
        return;
    }
    std::vector<Span> spans;
    // A write makes one run, unless it is split by another written over it: the page's writes are
    // room enough for its runs nearly always.
    spans.reserve(escritas_);
    // The runs' characters, a byte each until one beyond Latin-1 turns them all into two.
    std::string narrow;
    std::u16string wide;
    bool estreito = true;
    // Sized for the cells held (written_ counts at least them) and trimmed after.
    narrow.resize(written_);
    std::size_t usados = 0;  // characters in narrow, or in wide once there
    for (std::size_t r = 0; r < grid_.size(); ++r) {
        const Cell* cells = grid_[r].data();
        const std::size_t n = grid_[r].size();
        for (std::size_t i = 0; i < n;) {
            // Blanks, two cells at a time.
            while (i + 2 <= n && (duas(cells + i) & 0x0000FFFF0000FFFFull) == 0) i += 2;
            if (i < n && cells[i].ch == 0) ++i;
            if (i == n || cells[i].ch == 0) continue;
            const std::uint16_t font = cells[i].font;
            const std::size_t inicio = usados;
            std::size_t fim = i;
            if (estreito) {
                // A cell is one word, its character in the low half and its font in the high
                // one: a written Latin-1 character of the run's font is one test, and two cells
                // are tested at once. The run found, its characters are copied.
                const std::uint32_t daFonte = std::uint32_t(font) << 16;
                const std::uint64_t daFonte2 = std::uint64_t(daFonte) << 32 | daFonte;
                for (std::uint64_t w; fim + 2 <= n; fim += 2) {
                    w = duas(cells + fim);
                    if ((w & 0xFFFFFF00FFFFFF00ull) != daFonte2 || (w & 0xFFull) == 0 || (w & 0xFF00000000ull) == 0)
                        break;
                }
                for (std::uint32_t w; fim < n; ++fim) {
                    w = palavra(cells[fim]);
                    if ((w & 0xFFFFFF00u) != daFonte || (w & 0xFFu) == 0) break;
                }
                char* d = narrow.data() + usados;
                for (std::size_t k = i; k < fim; ++k) *d++ = char(std::uint8_t(cells[k].ch));
                usados += fim - i;
                if (fim < n && cells[fim].ch > 0xFF && cells[fim].font == font) {
                    // A character beyond Latin-1: from here on every character takes two bytes.
                    wide.resize(written_);
                    for (std::size_t k = 0; k < usados; ++k) wide[k] = char16_t(std::uint8_t(narrow[k]));
                    std::string().swap(narrow);
                    estreito = false;
                }
            }
            if (!estreito) {
                char16_t* d = wide.data();
                for (; fim < n && cells[fim].ch != 0 && cells[fim].font == font; ++fim) d[usados++] = cells[fim].ch;
            }
            // Rows and columns are bounded by the set-up and the carriage far below these limits;
            // a page beyond them simply stays in cells.
            if (r + 1 > 0xFFFF || fim > 0xFFFF || usados > 0xFFFFFFFFu) return;
            spans.push_back({std::uint16_t(r + 1), std::uint16_t(i + 1), font, std::uint16_t(fim - i), std::uint32_t(inicio)});
            i = fim;
        }
    }
    if (estreito) narrow.resize(usados);
    else wide.resize(usados);
    spans.shrink_to_fit();
    spans_ = std::move(spans);
    if (estreito) {
        narrow.shrink_to_fit();
        narrow_ = std::move(narrow);
    } else {
        wide.shrink_to_fit();
        wide_ = std::move(wide);
    }
    giveRows(room);
    forma_ = Forma::Compacta;
}

void Page::takeRoom(Room&& room) {
    if (forma_ != Forma::Runs || released_ || written_ != 0 || !grid_.empty() || !spans_.empty() || !narrow_.empty())
        return;
    for (auto& line : room.rows) line.clear();
    grid_ = std::move(room.rows);
    room.spans.clear();
    room.text.clear();
    spans_ = std::move(room.spans);
    narrow_ = std::move(room.text);
}

void Page::expand() {
    // Into the rows kept for the cells, if any (a page being written as runs keeps them empty).
    std::vector<std::vector<Cell>> grid = std::move(grid_);
    for (auto& line : grid) line.clear();
    for (const Span& s : spans_) {
        if (grid.size() < s.row) grid.resize(s.row);
        auto& line = grid[std::size_t(s.row - 1)];
        if (line.size() < std::size_t(s.col - 1 + s.len)) line.resize(std::size_t(s.col - 1 + s.len));
        for (std::size_t k = 0; k < s.len; ++k) line[std::size_t(s.col - 1) + k] = Cell{charAt(s.start + k), s.font};
    }
    grid_ = std::move(grid);
    std::vector<Span>().swap(spans_);
    std::string().swap(narrow_);
    std::u16string().swap(wide_);
    forma_ = Forma::Cells;
}

void Page::release() {
    std::vector<std::vector<Cell>>().swap(grid_);
    std::vector<Span>().swap(spans_);
    std::string().swap(narrow_);
    std::u16string().swap(wide_);
    forma_ = Forma::Cells;
    released_ = true;
}

bool Job::empty() const {
    for (const Page& p : pages)
        if (!p.blank()) return false;
    return pages.size() <= 1;
}

TTabelaCaracteres TabelaDeNome(std::string_view nome) {
    std::string n;
    for (char c : nome)
        if (c != '-' && c != '_' && c != ' ') n += char(std::tolower(static_cast<unsigned char>(c)));
    struct Nome {
        const char* nome;
        TTabelaCaracteres tabela;
    };
    static constexpr Nome kNomes[] = {
        {"pc437", TTabelaCaracteres::PC437},        {"cp437", TTabelaCaracteres::PC437},
        {"pc850", TTabelaCaracteres::PC850},        {"cp850", TTabelaCaracteres::PC850},
        {"pc858", TTabelaCaracteres::PC858},        {"cp858", TTabelaCaracteres::PC858},
        {"pc860", TTabelaCaracteres::PC860},        {"cp860", TTabelaCaracteres::PC860},
        {"iso88591", TTabelaCaracteres::ISO8859_1}, {"latin1", TTabelaCaracteres::ISO8859_1},
        {"iso885915", TTabelaCaracteres::ISO8859_15},
    };
    for (const Nome& k : kNomes)
        if (n == k.nome) return k.tabela;
    throw PrintError("Tabela de caracteres da impressora desconhecida: \"" + std::string(nome) +
                     "\" (pc437, pc850, pc858, pc860, iso8859-1 ou iso8859-15)");
}

Destination Destination::fromFormat(std::string_view format, std::string target) {
    if (format == "text") return text(std::move(target));
    if (format == "escp") return escp(std::move(target));
    if (format == "lp") return escpQueue(std::move(target));
    if (format == "pdf") return pdf(std::move(target));
    if (format == "preview") return preview();
    if (format == "memory") return memory();
    throw PrintError("Formato de impressão desconhecido: " + std::string(format));
}

// ---- TRDprint ---------------------------------------------------------------------------------

TRDprint::TRDprint(std::string_view name, QObject* parent) : QObject(parent) {
    SetName(name);
    // The installation's printer; a setting that cannot be read keeps the default and says so
    // when the job is printed, not when a window is built.
    const std::string largura = settings::value("printer/carriage_width");
    if (!largura.empty()) {
        bool ok = false;
        const double v = QString::fromStdString(largura).toDouble(&ok);
        if (ok && v > 0 && v <= 100) LarguraCarro = v;
        else erroConfiguracao_ = "printer/carriage_width \"" + largura + "\" não é uma largura em polegadas";
    }
    const std::string tabela = settings::value("printer/charset");
    if (!tabela.empty()) {
        try {
            TabelaCaracteres = TabelaDeNome(tabela);
        } catch (const PrintError& e) {
            erroConfiguracao_ = e.what();
        }
    }
}

TRDprint::~TRDprint() = default;

std::string TRDprint::Name() const { return objectName().toStdString(); }

void TRDprint::SetName(std::string_view name) {
    setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void TRDprint::SetSetupHook(std::function<bool(TRDprint&)> hook) { setupHook() = std::move(hook); }

void TRDprint::SetPreviewHook(std::function<void(TPreview&)> hook) { previewHook() = std::move(hook); }

void TRDprint::requireOpen(const char* member) const {
    if (!open_)
        throw PrintError(std::string(member) + ": nenhum trabalho de impressão aberto em " + Name());
}

void TRDprint::Abrir() {
    if (open_) Fechar();
    if (!erroConfiguracao_.empty()) throw PrintError(erroConfiguracao_);
    job_ = Job{};
    job_.title = Titulo;
    job_.tabela = TabelaCaracteres;
    job_.pages.emplace_back();
    open_ = true;
    printed_ = false;
    outputFailed_ = false;
    sent_ = 0;
    released_ = 0;
    ultimo_ = Envio{};
    escp_ = EscpState{};
    pdfPending_.clear();
    finishPage();  // the first page takes the current set-up
    if (AoAbrir) AoAbrir(*this);
}

// A page takes the set-up in force when it is written to and when it ends.
void TRDprint::finishPage() {
    if (job_.pages.empty()) return;
    Page& p = job_.pages.back();
    aplicado_ = ajuste();
    // No form is that large; the bound keeps a mistyped set-up from exhausting memory.
    constexpr int kMaxCells = 10000;
    p.rows = std::clamp(TamanhoQteLinhas, 0, kMaxCells);
    p.cols = std::clamp(TamanhoQteColunas, 0, kMaxCells);
    p.lpp = TamanhoQteLPP;
    p.pitch = FonteTamanhoPadrao;
    p.carriage120 = int(std::clamp(LarguraCarro, 0.0, 100.0) * 120);
}

bool TRDprint::Setup() {
    bool ok;
    if (OnSetup) {
        ok = OnSetup(*this);
    } else if (setupHook()) {
        ok = setupHook()(*this);
    } else if (!guiAvailable() || headlessPlatform()) {
        ok = true;  // nobody to ask: keep the set-up as it is
    } else {
        TSetupDialog dlg(*this);
        ok = dlg.exec() == QDialog::Accepted;
        if (ok) Destino = dlg.destination();
    }
    if (!ok && open_) job_.cancelled = true;
    return ok;
}

void TRDprint::Imp(int linha, int coluna, std::string_view texto, TColor cor) {
    if (!open_) requireOpen("Imp");
    write(linha, coluna, texto, 0);
}

void TRDprint::ImpF(int linha, int coluna, std::string_view texto, TFonte fonte, TColor cor) {
    if (!open_) requireOpen("ImpF");
    write(linha, coluna, texto, fonte.bits);
}

void TRDprint::write(int linha, int coluna, std::string_view texto, std::uint16_t fonte) {
    if (!(ajuste() == aplicado_)) finishPage();
    // Plain ASCII, nearly all of a form's text, is its own characters and has no accents: it
    // goes to the page as it is, printable characters known as such. Other text is decoded first.
    if (asciiImprimivel(texto)) {
        Page& p = job_.pages.back();
        if (!p.putAfterRuns(linha, coluna, texto, fonte)) p.putChars(linha, coluna, texto, fonte, true);
        return;
    }
    if (ascii(texto)) {
        job_.pages.back().put(linha, coluna, texto, fonte);
        return;
    }
    decodeText(texto, decoded_);
    if (Acentuacao == SemAcento) dropAccents(decoded_);
    job_.pages.back().put(linha, coluna, decoded_, fonte);
}

void TRDprint::Novapagina() {
    requireOpen("Novapagina");
    finishPage();
    // What the finished page wrote in, emptied, is the next page's: a job does not grow its runs
    // or allocate its rows again for every page.
    Page::Room espaco;
    job_.pages.back().compact(&espaco);
    job_.pages.emplace_back();
    job_.pages.back().takeRoom(std::move(espaco));
    finishPage();
    if (OnNovaPagina) OnNovaPagina(*this, int(job_.pages.size()));
}

bool TRDprint::Previsualiza() const { return OpcoesPreview.Preview || Destino.kind == Destination::Kind::Preview; }

void TRDprint::Fechar() {
    if (!open_) return;
    finishPage();
    job_.pages.back().compact();
    open_ = false;
    printed_ = false;
    if (job_.cancelled) return;
    if (Previsualiza()) {
        if (!job_.empty()) showPreview();
        return;
    }
    EnviaAte(int(job_.pages.size()));
    writePdfPending();
    printed_ = true;
}

void TRDprint::Abandona() {
    if (!open_) return;
    open_ = false;
    printed_ = false;
    // The pages already sent stay sent; a PDF holding them is written now.
    writePdfPending();
}

// A PDF cannot be added to: the pages sent while the job was open are written when it ends.
void TRDprint::writePdfPending() {
    if (pdfPending_.empty()) return;
    Job part;
    part.title = job_.title;
    part.pages = std::move(pdfPending_);
    pdfPending_.clear();
    try {
        Send(part, Destino);
    } catch (const PrintError&) {
        outputFailed_ = true;
        throw;
    }
}

std::string DocumentosDoArquivo(const std::string& path) { return path + ".documentos"; }

void TRDprint::EnviaAte(int paginas) {
    // The note is of this part only, however it ends.
    struct Limpa {
        std::string& documento;
        ~Limpa() { documento.clear(); }
    } limpa{DocumentoEmEnvio};
    const int last = std::clamp(paginas, 0, int(job_.pages.size()));
    if (job_.cancelled || last <= sent_) return;
    if (open_ && Previsualiza()) return;  // the preview shows the whole job at its end
    if (open_) finishPage();
    bool blank = true;
    for (int i = sent_; i < last; ++i)
        if (!job_.pages[std::size_t(i)].blank()) blank = false;
    ultimo_ = Envio{};
    ultimo_.de = ultimo_.ate = sent_;
    if (!blank) {
        const EscpState antes = escp_;
        try {
            sendPart(last);
        } catch (const PrintError&) {
            ultimo_ = Envio{};
            escp_ = antes;  // the pages not taken are sent again from the same printer state
            outputFailed_ = true;
            throw;
        }
        ultimo_.escp = antes;
        ultimo_.ate = last;
    }
    sent_ = last;
    // Pages out on a file or a queue are not needed again, but for the last part, which may be
    // taken back and sent again.
    const bool saida = Destino.kind == Destination::Kind::Text || Destino.kind == Destination::Kind::Escp ||
                       Destino.kind == Destination::Kind::EscpQueue;
    if (saida)
        for (; released_ < ultimo_.de; ++released_) job_.pages[std::size_t(released_)].release();
}

std::string TRDprint::RetiraUltimoEnvio() {
    const Envio e = std::exchange(ultimo_, Envio{});
    if (e.ate <= e.de) return {};
    try {
        if (!e.arquivo.empty()) {
            std::lock_guard lock(files().m);
            CutFile(e.arquivo, e.inicio, e.fim);
        } else if (!e.fila.empty()) {
            if (e.trabalho.empty())
                throw PrintError("o lp não informou o número do trabalho entregue à fila " + e.fila +
                                 ", que não pôde ser cancelado");
            CancelQueueJob(e.trabalho);
        } else if (e.pdf) {
            takeBackPdf(e.ate - e.de, e.pdfEscrito);
        }
    } catch (const PrintError& erro) {
        outputFailed_ = true;
        return erro.what();
    }
    sent_ = e.de;
    escp_ = e.escp;
    return {};
}

void TRDprint::takeBackPdf(int pages, bool written) {
    if (!written) {
        pdfPending_.resize(pdfPending_.size() - std::min(pdfPending_.size(), std::size_t(pages)));
        return;
    }
    std::vector<Page> all;
    {
        std::lock_guard lock(files().m);
        auto& kept = files().pdfPages[Destino.path];
        kept.resize(kept.size() - std::min(kept.size(), std::size_t(pages)));
        all = kept;
    }
    if (all.empty()) WriteFile(Destino.path, {}, false);
    else WritePdf(all, Destino.path, job_.title);
}

// Pages [sent_, last) of the job to the destination.
void TRDprint::sendPart(int last) {
    const auto first = job_.pages.begin() + sent_;
    const auto end = job_.pages.begin() + last;
    switch (Destino.kind) {
    case Destination::Kind::Memory:
    case Destination::Kind::Preview: break;
    case Destination::Kind::Text:
    case Destination::Kind::Escp: {
        if (Destino.path.empty()) throw PrintError("Arquivo de impressão não informado");
        const bool texto = Destino.kind == Destination::Kind::Text;
        const auto [inicio, fim] = writeBytes(
            Destino.path,
            texto ? ToText(job_.pages, std::size_t(sent_), std::size_t(last))
                  : ToEscp(job_.pages, std::size_t(sent_), std::size_t(last), job_.tabela, escp_),
            texto);
        ultimo_.arquivo = Destino.path;
        ultimo_.inicio = inicio;
        ultimo_.fim = fim;
        if (!DocumentoEmEnvio.empty()) {
            // After the pages, so the note never names a document whose pages are not there.
            std::ofstream nota(DocumentosDoArquivo(Destino.path), std::ios::app);
            nota << DocumentoEmEnvio << '\n';
            nota.flush();
        }
        break;
    }
    case Destination::Kind::EscpQueue: {
        // Each part is a job of its own on the queue, from the printer's reset.
        EscpState fresh;
        ultimo_.fila = Destino.queue;
        ultimo_.trabalho =
            SendToQueue(Destino.queue, ToEscp(job_.pages, std::size_t(sent_), std::size_t(last), job_.tabela, fresh));
        break;
    }
    case Destination::Kind::Pdf:
        pdfPending_.insert(pdfPending_.end(), first, end);
        ultimo_.pdf = true;
        ultimo_.pdfEscrito = !open_;
        if (!open_) writePdfPending();
        break;
    }
}

void TRDprint::showPreview() {
    if (!guiAvailable()) return;  // no window system: the pages stay in LastJob()
    // A preview that is itself the destination has no printer to print to: printing from it would
    // record what reaches no paper.
    TBotaoImprimir botao = OpcoesPreview.BotaoImprimir;
    if (Destino.kind == Destination::Kind::Preview && botao == Ativo) botao = Inativo;
    TPreview preview(job_.pages, botao, QString::fromStdString(job_.title));
    std::exception_ptr erro;
    preview.onPrint = [this, &preview, &erro] {
        if (printed_) return;  // a job is printed once
        try {
            if (AoImprimirPreview) AoImprimirPreview(*this);
            else EnviaAte(int(job_.pages.size()));
            printed_ = true;
        } catch (...) {
            erro = std::current_exception();
        }
        preview.printButton()->setEnabled(false);
        preview.accept();
    };
    if (OnPreview) OnPreview(preview);
    else if (previewHook()) previewHook()(preview);
    else if (!headlessPlatform()) preview.exec();
    if (erro) std::rethrow_exception(erro);
}

void TRDprint::Send(const Job& job, const Destination& dest) {
    if (job.cancelled || job.empty()) return;
    switch (dest.kind) {
    case Destination::Kind::Memory:
    case Destination::Kind::Preview: return;
    case Destination::Kind::Text:
        if (dest.path.empty()) throw PrintError("Arquivo de impressão não informado");
        writeBytes(dest.path, ToText(job.pages), true);
        return;
    case Destination::Kind::Escp:
        if (dest.path.empty()) throw PrintError("Arquivo de impressão não informado");
        writeBytes(dest.path, ToEscp(job.pages, job.tabela), false);
        return;
    case Destination::Kind::EscpQueue: SendToQueue(dest.queue, ToEscp(job.pages, job.tabela)); return;
    case Destination::Kind::Pdf: {
        if (dest.path.empty()) throw PrintError("Arquivo de impressão não informado");
        std::vector<Page> all;
        {
            std::lock_guard lock(files().m);
            bool first = files().seen.insert(dest.path).second;
            auto& kept = files().pdfPages[dest.path];
            if (first) kept.clear();
            kept.insert(kept.end(), job.pages.begin(), job.pages.end());
            all = kept;
        }
        WritePdf(all, dest.path, job.title);
        return;
    }
    }
}

}  // namespace print
