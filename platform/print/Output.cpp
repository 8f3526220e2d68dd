/*
 * Turns laid-out pages into plain text, ESC/P bytes, PDF or painter drawing, and delivers bytes to
 * a regular file or a print queue. A run's font flags and the page's default reduce to a Pitch,
 * whose width in 1/120 inch is the horizontal unit shared by the ESC/P and painted renderings.
 * Characters bound for the printer go through byte tables built once and kept for the process. An
 * ESC/P job may be made in parts, provided the same EscpState is passed from part to part.
 * WriteFile returns the offset CutFile needs later, and SendToQueue the id CancelQueueJob takes.
 */
#include "platform/print/Output.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QGuiApplication>

#include <QBuffer>

#include <fcntl.h>
#include <sys/stat.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace print {

namespace {

constexpr char ESC = '\x1B';


// Text placed below the form's last row is left out of both the printer bytes and the drawing.
int lastRowWithText(const Page& page) { return std::min(page.lastRow(), page.rows); }

double lpiOf(TLinhasPorPolegada l) { return l == Oito ? 8.0 : 6.0; }

// Sends codes just for what differs between the printer's current pitch and the wanted one, so a
// run in the same font costs no bytes. It relies on cur matching what the printer was last told.
void emitPitch(std::string& out, Pitch& cur, const Pitch& want) {
    if (want.base != cur.base) {
        out += ESC;
        out += want.base == 12 ? 'M' : want.base == 15 ? 'g' : 'P';
    }
    if (want.condensed != cur.condensed) out += want.condensed ? '\x0F' : '\x12';
    if (want.expanded != cur.expanded) {
        out += ESC;
        out += 'W';
        out += want.expanded ? '\x01' : '\x00';
    }
    if (want.bold != cur.bold) {
        out += ESC;
        out += want.bold ? 'E' : 'F';
    }
    if (want.italic != cur.italic) {
        out += ESC;
        out += want.italic ? '4' : '5';
    }
    if (want.underline != cur.underline) {
        out += ESC;
        out += '-';
        out += want.underline ? '\x01' : '\x00';
    }
    // Without this the next call would compare against an outdated state and skip or repeat codes.
    cur = want;
}

QFont baseFont() {
    QFont f("DejaVu Sans Mono");
    f.setStyleHint(QFont::Monospace);
    // The font database may substitute a proportional face for the requested one; the system's
    // fixed font then takes its place, as column alignment depends on equal advances.
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

}  // namespace

// Character width in 1/120 inch, which keeps column arithmetic in integers: 10 cpi gives 12, 12
// cpi gives 10, 15 cpi gives 8. Condensing changes nothing at base 15, and expansion doubles the
// result, so condensed 10 cpi expanded is 14.
int Pitch::width120() const {
    int w = base == 12 ? 10 : base == 15 ? 8 : 12;
    if (condensed && base == 10) w = 7;   // 17.14 cpi
    if (condensed && base == 12) w = 6;   // 20 cpi
    return expanded ? 2 * w : w;
}

// A pitch flag in the run's font overrides the page's default; with several set, the densest wins
// because the tests run from comp20 down to normal. Example: comp17 with negrito on an S10cpp page
// gives base 10, condensed and bold, 7/120 inch per character.
Pitch pitchOf(std::uint16_t font, TFonteTamanho pageDefault) {
    Pitch p;
    TFonte f(font);
    if (f.contains(comp20)) p = {12, true};
    else if (f.contains(comp17)) p = {10, true};
    else if (f.contains(comp15)) p = {15, false};
    else if (f.contains(comp12)) p = {12, false};
    else if (f.contains(normal)) p = {10, false};
    else {
        switch (pageDefault) {
        case S05cpp: p = {10, false, true}; break;
        case S10cpp: p = {10, false}; break;
        case S12cpp: p = {12, false}; break;
        case S15cpp: p = {15, false}; break;
        case S17cpp: p = {10, true}; break;
        case S20cpp: p = {12, true}; break;
        }
    }
    // Expansion is added to whichever pitch was chosen. It is not cleared here, so an S05cpp page
    // stays expanded for runs without a pitch flag, while a run flagged normal on that page prints
    // at plain 10 cpi.
    if (f.contains(expandido)) p.expanded = true;
    p.bold = f.contains(negrito);
    p.italic = f.contains(italico);
    p.underline = f.contains(sublinhado);
    return p;
}

namespace {

const char* iconvName(TTabelaCaracteres t) {
    switch (t) {
    case TTabelaCaracteres::PC437: return "CP437";
    case TTabelaCaracteres::PC850: return "CP850";
    case TTabelaCaracteres::PC858: return "CP858";
    case TTabelaCaracteres::PC860: return "CP860";
    case TTabelaCaracteres::ISO8859_1: return "ISO-8859-1";
    case TTabelaCaracteres::ISO8859_15: return "ISO-8859-15";
    }
    return "CP850";
}

// A table's upper half read back from the system's converter once: the byte of each character
// of the Basic Multilingual Plane the table holds (0 where it holds none).
struct TabelaBytes {
    std::vector<unsigned char> byteOf = std::vector<unsigned char>(0x10000, 0);
};

void carregaTabela(TabelaBytes& tabela, const char* nome);

// Builds a table on first request and returns the stored one afterwards. The lock covers building
// and lookup; the reference stays valid after it is released because a filled slot is not replaced
// or changed. The enumerator is the array index, so its value must stay below the array's size.
const TabelaBytes& tabelaBytes(TTabelaCaracteres t) {
    static std::mutex m;
    static std::array<std::unique_ptr<TabelaBytes>, 6> tables;
    std::lock_guard lock(m);
    auto& slot = tables[std::size_t(t)];
    if (slot) return *slot;
    slot = std::make_unique<TabelaBytes>();
    carregaTabela(*slot, iconvName(t));
    return *slot;
}

void carregaTabela(TabelaBytes& tabela, const char* nome) {
    auto* slot = &tabela;
    iconv_t cd = iconv_open("UTF-16LE", nome);
    if (cd == iconv_t(-1)) {
        // No converter for the table: its Latin-1 letters stand where the Latin-1 tables have them.
        for (int b = 0xA0; b <= 0xFF; ++b) slot->byteOf[std::size_t(b)] = static_cast<unsigned char>(b);
        // Entries below 0xA0 stay 0 here, so characters outside 0xA0 to 0xFF fall to the callers'
        // substitutes.
        return;
    }
    // The converter works from byte to character, so the map is filled by decoding the 128 upper
    // bytes one at a time. ASCII needs no entries because the callers handle it before looking in
    // the table.
    for (int b = 0x80; b <= 0xFF; ++b) {
        char in = char(b);
        char outBuf[8];
        char* ip = &in;
        char* op = outBuf;
        std::size_t il = 1, ol = sizeof outBuf;
        // Returns the converter to its initial state, so a byte that failed to convert cannot
        // affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Accepts exactly one UTF-16 unit, two bytes of output; undefined bytes and longer results
        // leave no entry.
        if (iconv(cd, &ip, &il, &op, &ol) == std::size_t(-1) || ol != sizeof outBuf - 2) continue;
        const char16_t u = char16_t(static_cast<unsigned char>(outBuf[0]) | (static_cast<unsigned char>(outBuf[1]) << 8));
        // If two bytes decode to the same character, the lower byte is kept. Zero can mean "no
        // entry" because b starts at 0x80.
        if (u >= 0x80 && slot->byteOf[u] == 0) slot->byteOf[u] = static_cast<unsigned char>(b);
    }
    iconv_close(cd);
}

// The character's byte in the table; a letter the table lacks as its base letter, else '?'.
unsigned char encodeIn(char16_t ch, const TabelaBytes& t) {
    // Control characters and DEL do not pass: an ESC inside a run's text comes out as '?' and
    // cannot begin a printer command.
    if (ch >= 0x20 && ch < 0x7F) return static_cast<unsigned char>(ch);
    if (ch < 0x80) return '?';
    if (unsigned char b = t.byteOf[ch]) return b;
    // A letter the table lacks prints as its base letter ("Ã" as "A" on a table without it).
    const QString d = QChar(ch).decomposition();
    if (!d.isEmpty() && d[0].unicode() >= 0x20 && d[0].unicode() < 0x7F) return static_cast<unsigned char>(d[0].unicode());
    return '?';
}

}  // namespace

unsigned char ToTabela(char16_t ch, TTabelaCaracteres tabela) { return encodeIn(ch, tabelaBytes(tabela)); }

unsigned char ToCp850(char16_t ch) { return ToTabela(ch, TTabelaCaracteres::PC850); }

// Unlike encodeIn, this keeps control characters such as line feeds and does not fall back to a
// base letter: a character without a byte of its own becomes '?'.
std::string ToWindows1252(const std::string& texto) {
    // Filled once, on the first call; initialization of a function-local static is thread-safe in
    // C++.
    static const TabelaBytes tabela = [] {
        TabelaBytes t;
        carregaTabela(t, "CP1252");
        return t;
    }();
    std::string bytes;
    for (char16_t ch : QString::fromStdString(texto).toStdU16String()) {
        if (ch < 0x80) bytes += char(ch);
        else if (unsigned char b = tabela.byteOf[ch]) bytes += char(b);
        else bytes += '?';
    }
    return bytes;
}

std::string ToText(const std::vector<Page>& pages) { return ToText(pages, 0, pages.size()); }

std::string ToText(const std::vector<Page>& pages, std::size_t first, std::size_t last) {
    std::string out;
    // Ranges are half open and an end past the last page is cut: with 3 pages, first 1 and last 9
    // gives pages 1 and 2, counted from 0.
    last = std::min(last, pages.size());
    for (std::size_t i = first; i < last; ++i) {
        // The form feed separates pages within this range, so none precedes the first page or
        // follows the last.
        if (i > first) out += '\f';
        for (int r = 1; r <= pages[i].rows; ++r) {
            out += pages[i].line(r);
            out += '\n';
        }
    }
    return out;
}

namespace {

// ESC ( t: the table's two-byte identifier.
std::pair<char, char> tabelaId(TTabelaCaracteres t) {
    switch (t) {
    case TTabelaCaracteres::PC437: return {1, 0};
    case TTabelaCaracteres::PC850: return {3, 0};
    case TTabelaCaracteres::PC858: return {44, 0};
    case TTabelaCaracteres::PC860: return {7, 0};
    case TTabelaCaracteres::ISO8859_1: return {29, 16};
    case TTabelaCaracteres::ISO8859_15: return {29, 15};
    }
    // The same fallback as iconvName's, so the table selected in the printer and the bytes encoded
    // for it agree. A table added to one switch has to be added to the other.
    return {3, 0};
}

}  // namespace

std::string ToEscp(const std::vector<Page>& pages, TTabelaCaracteres tabela) {
    EscpState state;
    return ToEscp(pages, 0, pages.size(), tabela, state);
}

// Column positions come from the page's default pitch, while a run's characters advance at the
// run's own pitch. The code therefore tracks the head's position in 1/120 inch and moves it to
// each run's column before printing.
std::string ToEscp(const std::vector<Page>& pages, std::size_t first, std::size_t last, TTabelaCaracteres tabela,
                   EscpState& state) {
    std::string out;
    // Reset and table selection are sent once per state. Later parts of the job must use the same
    // tabela, since the printer is not told of a change.
    if (!state.started) {
        out += ESC;
        out += '@';
        // Character table 1 := the printer's table, then select it.
        auto [d2, d3] = tabelaId(tabela);
        // The explicit lengths here and below keep the embedded zero byte, which would otherwise
        // end the literal.
        out += std::string("\x1B(t\x03\x00\x01", 6);
        out += d2;
        out += d3;
        out += std::string("\x1Bt\x01", 3);
        state = EscpState{};  // the printer's state after the reset: 10 cpi, no attributes
        state.started = true;
    }
    // A reference into the caller's state: the pitch left by this part's last run is what the next
    // part compares against.
    Pitch& cur = state.pitch;
    const TabelaBytes& bytes = tabelaBytes(tabela);
    last = std::min(last, pages.size());
    for (std::size_t i = first; i < last; ++i) {
        const Page& page = pages[i];
        // Line spacing goes out before the form length, because ESC C counts lines at the spacing
        // in force. For the same reason a change of spacing alone also sends the length again.
        if (int(page.lpp) != state.lpp) {
            out += ESC;
            out += page.lpp == Oito ? '0' : '2';
        }
        if (int(page.lpp) != state.lpp || page.rows != state.rows) {
            out += ESC;
            out += 'C';
            if (page.rows >= 1 && page.rows <= 127) {
                out += char(page.rows);
            } else {  // longer forms are given in inches
                // Rounds up to whole inches: 132 rows at 8 lines per inch are 16.5, sent as 17. A
                // page with no rows also comes here and gets 1 inch.
                int inches = std::clamp(int(std::ceil(page.rows / lpiOf(page.lpp))), 1, 22);
                out += '\x00';
                out += char(inches);
            }
        }
        state.lpp = int(page.lpp);
        state.rows = page.rows;
        // Font 0 carries no pitch flags, so this is the page's own column width: at 10 cpi column
        // 11 begins at 10 * 12 = 120, one inch in.
        const int cellW = pitchOf(0, page.pitch).width120();
        const int lastRow = lastRowWithText(page);
        // Blank rows after the last text are not sent; the form feed covers the remaining
        // distance.
        for (int r = 1; r <= lastRow; ++r) {
            int head = 0;  // 1/120 inch from the left margin
            for (const TextRun& run : page.runs(r)) {
                const int target = (run.col - 1) * cellW;
                const int curW = cur.width120();
                // Spaces serve when the gap is a whole number of characters at the pitch still in
                // force: from 36 to 120 at width 12 is 7 spaces. With underline on they would
                // print as a line, so an absolute move is used instead. Overlapping runs, whose
                // target lies behind the head, also take that branch.
                if (target > head && (target - head) % curW == 0 && !cur.underline) {
                    out.append(std::size_t((target - head) / curW), ' ');
                } else if (target != head) {
                    // The low byte goes first: target 840 gives 420, sent as 0xA4 0x01.
                    int n = target / 2;  // ESC $ counts 1/60 inch
                    out += ESC;
                    out += '$';
                    out += char(n & 0xFF);
                    out += char((n >> 8) & 0xFF);
                }
                head = target;
                // Must follow the move, whose spaces were counted at the old width, and precede
                // the text, whose advance below uses the new one.
                emitPitch(out, cur, pitchOf(run.font, page.pitch));
                for (char16_t ch : run.text) out += char(encodeIn(ch, bytes));
                // Each UTF-16 unit produced one byte, so the run's length is also the number of
                // characters printed.
                head += int(run.text.size()) * cur.width120();
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

// An 80-column page at 10 cpi is 80 * 12 / 120 = 8 inches wide. The clamp keeps an empty page at 1
// inch and bounds extreme ones at 200.
double PageWidthInches(const Page& page) {
    // The set-up's columns, or as far as text reaches past them.
    double w = std::max(std::max(page.cols, 1) * pitchOf(0, page.pitch).width120(), page.extent120()) / 120.0;
    return std::clamp(w, 1.0, 200.0);
}

// 66 rows at 6 lines per inch make 11 inches; zero rows count as one and are then raised to the 1
// inch minimum.
double PageHeightInches(const Page& page) {
    return std::clamp(std::max(page.rows, 1) / lpiOf(page.lpp), 1.0, 200.0);
}

// Places runs on the same column grid as the ESC/P output, scaled by the given resolution. The
// painter's own state is saved and restored, so the caller can go on using it.
void PaintPage(QPainter& painter, const Page& page, double dpiX, double dpiY) {
    const double rowH = dpiY / lpiOf(page.lpp);
    const double cellW = pitchOf(0, page.pitch).width120() / 120.0 * dpiX;
    painter.save();
    painter.fillRect(QRectF(0, 0, PageWidthInches(page) * dpiX, PageHeightInches(page) * dpiY), Qt::white);
    painter.setPen(Qt::black);
    QFont font = baseFont();
    // The glyph height follows the row, not the pitch: at 96 dpi and 6 lines per inch a row is 16
    // pixels and the font 13.
    font.setPixelSize(std::max(1, int(std::lround(rowH * 0.8))));
    const int rows = lastRowWithText(page);
    for (int r = 1; r <= rows; ++r) {
        for (const TextRun& run : page.runs(r)) {
            const Pitch p = pitchOf(run.font, page.pitch);
            QFont f = font;
            f.setBold(p.bold);
            f.setItalic(p.italic);
            f.setUnderline(p.underline);
            QFontMetricsF fm(f, painter.device());
            const double adv = fm.horizontalAdvance(QChar('M'));
            const double charW = p.width120() / 120.0 * dpiX;
            // Stretches or squeezes the text horizontally so one character fills its pitch width:
            // a 9.6 pixel cell with an advance of 8 gives 1.2. Condensed and expanded print are
            // drawn by this factor alone.
            const double sx = adv > 0 ? charW / adv : 1.0;
            painter.setFont(f);
            painter.save();
            // Moves the origin to the run's column and to the baseline that centres the font's
            // height in the row. The translation comes before the scaling, so the column position
            // is not stretched.
            painter.translate((run.col - 1) * cellW, (r - 1) * rowH + (rowH - fm.height()) / 2 + fm.ascent());
            painter.scale(sx, 1.0);
            painter.drawText(QPointF(0, 0), QString::fromUtf16(run.text.data(), qsizetype(run.text.size())));
            painter.restore();
        }
    }
    painter.restore();
}

std::string PdfBytes(const std::vector<Page>& pages, const std::string& title) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw PrintError("A saída em PDF precisa da aplicação gráfica em execução");
    // An empty job gives empty bytes rather than a PDF without pages; WritePdf likewise leaves its
    // path untouched.
    if (pages.empty()) return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 720 dpi 1/120 inch is exactly 6 dots, so the character widths and both row heights
        // (120 and 90 dots) are whole numbers.
        writer.setResolution(720);
        writer.setTitle(QString::fromStdString(title));
        writer.setCreator("matrix printer");
        auto sizeOf = [](const Page& p) {
            return QPageSize(QSizeF(PageWidthInches(p), PageHeightInches(p)), QPageSize::Inch, QString(),
                             QPageSize::ExactMatch);
        };
        // The first page's size must be set before begin, which opens that page.
        writer.setPageSize(sizeOf(pages.front()));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) throw PrintError("Não foi possível gerar o PDF");
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                // A new size applies from the next page on, so it is set before newPage.
                writer.setPageSize(sizeOf(pages[i]));
                writer.newPage();
            }
            PaintPage(painter, pages[i], writer.resolution(), writer.resolution());
        }
        if (!painter.end()) throw PrintError("Falha ao gerar o PDF");
    }
    return buffer.data().toStdString();
}

void WritePdf(const std::vector<Page>& pages, const std::string& path, const std::string& title) {
    if (pages.empty()) return;
    WriteFile(path, PdfBytes(pages, title), false);
}

namespace {

std::mutex& fileCallsMutex() {
    static std::mutex m;
    return m;
}

FileCalls& fileCalls() {
    static FileCalls c;
    return c;
}

long systemWrite(int fd, const char* data, std::size_t n) { return long(::write(fd, data, n)); }

}  // namespace

void SetFileCalls(FileCalls calls) {
    std::lock_guard lock(fileCallsMutex());
    fileCalls() = std::move(calls);
}

namespace {

// Returns a copy, so a write in progress keeps the calls it started with even if SetFileCalls
// replaces them meanwhile.
FileCalls currentFileCalls() {
    std::lock_guard lock(fileCallsMutex());
    return fileCalls();
}

// A system error as the clerk reads it: in Portuguese, the C library's text after it for support.
std::string textoErro(int err) {
    const char* pt = nullptr;
    switch (err) {
    case ENOSPC: pt = "não há espaço livre no dispositivo"; break;
    case EDQUOT: pt = "cota de disco excedida"; break;
    case EACCES:
    case EPERM: pt = "permissão negada"; break;
    case ENOENT: pt = "arquivo ou pasta inexistente"; break;
    case EISDIR: pt = "é uma pasta"; break;
    case EROFS: pt = "sistema de arquivos somente leitura"; break;
    case EIO: pt = "erro de entrada e saída"; break;
    case EFBIG: pt = "arquivo grande demais"; break;
    default: break;
    }
    // A code without a translation gives the C library's text alone.
    return pt ? std::string(pt) + " (" + std::strerror(err) + ")" : std::string(std::strerror(err));
}

int truncateFile(const FileCalls& calls, int fd, long long length) {
    return calls.truncate ? calls.truncate(fd, length) : ::ftruncate(fd, off_t(length));
}

}  // namespace

long long WriteFile(const std::string& path, const std::string& bytes, bool append) {
    const FileCalls calls = currentFileCalls();
    auto fail = [&](const char* what, int err) {
        throw PrintError(std::string(what) + " o arquivo de impressão " + path + ": " + textoErro(err));
    };
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) fail("Não foi possível abrir", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw PrintError("O destino de impressão " + path + " não é um arquivo comum");
    }
    // Taken after the open: the old length when appending, 0 when O_TRUNC has emptied the file. It
    // serves both as the rollback size and as the returned offset.
    const off_t before = st.st_size;
    // The file keeps whole parts only: what this part got of it is taken back.
    auto desfaz = [&](const char* what, int err) {
        const bool retomado = truncateFile(calls, fd, before) == 0;
        static_cast<void>(retomado);  // the failed call's reason is the one reported
        ::close(fd);
        fail(what, err);
    };
    std::size_t done = 0;
    // A write may take fewer bytes than asked; the loop continues from there: 4096 taken of 10000
    // leaves 5904 for the next call. Empty input skips the loop but still creates or truncates the
    // file.
    while (done < bytes.size()) {
        const long n = calls.write ? calls.write(fd, bytes.data() + done, bytes.size() - done)
                                   : systemWrite(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // errno is read before desfaz makes further calls that could change it. A return of 0 sets
        // no errno and would repeat forever, so it is reported as a full device. desfaz throws, so
        // a negative n does not reach the addition below.
        if (n <= 0) desfaz("Falha ao gravar", n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
    // The part counts as taken only once it is on the disk: whoever records it as printed does
    // so after this returns. A file system that reports a full disk late does so here or at the
    // close, and that is a failed output too.
    const int sincronizado = calls.sync ? calls.sync(fd) : ::fdatasync(fd);
    // EINVAL and EROFS are what fdatasync gives when the file does not support synchronization;
    // the data was accepted, so the write is not failed for that.
    if (sincronizado != 0 && errno != EINVAL && errno != EROFS) desfaz("Falha ao gravar", errno);
    const int rc = calls.close ? calls.close(fd) : ::close(fd);
    if (rc != 0) fail("Falha ao fechar", errno);
    return before;
}

// Undoes an append: if WriteFile returned 1000 for 500 bytes, the call is from 1000, end 1500. The
// size check comes before the cut so that pages added later by another writer are not lost with
// these.
void CutFile(const std::string& path, long long from, long long end) {
    const FileCalls calls = currentFileCalls();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw PrintError("Não foi possível abrir o arquivo de impressão " + path + ": " + textoErro(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (long long)st.st_size != end) {
        ::close(fd);
        throw PrintError("O arquivo de impressão " + path + " recebeu outras páginas depois dessas");
    }
    if (truncateFile(calls, fd, from) != 0 || (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        throw PrintError("Não foi possível cortar o arquivo de impressão " + path + ": " + textoErro(err));
    }
    ::close(fd);
}

namespace {

// A queue's or a job's name as lp and cancel take it: never read as an option, never more than
// one argument.
bool NomeSimples(const std::string& nome) {
    // The leading '-' is refused because lp and cancel would take it for an option, although the
    // character is allowed further in.
    bool ok = !nome.empty() && nome.size() <= 127 && nome[0] != '-';
    for (char c : nome)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@')) ok = false;
    return ok;
}

}  // namespace

std::string SendToQueue(const std::string& queue, const std::string& bytes) {
    if (!NomeSimples(queue)) throw PrintError("Nome de fila de impressão inválido: \"" + queue + "\"");
    QProcess lp;
    // Arguments go as a list without a shell, and raw asks the queue to pass the printer codes
    // through unfiltered.
    lp.start("lp", {"-d", QString::fromStdString(queue), "-o", "raw"});
    if (!lp.waitForStarted(10000)) throw PrintError("Não foi possível iniciar o lp: " + lp.errorString().toStdString());
    // QProcess accepts the bytes into its own buffer here; they reach lp during the waits below.
    if (lp.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
        lp.kill();
        lp.waitForFinished(1000);
        throw PrintError("Falha ao enviar para a fila " + queue + ": " + lp.errorString().toStdString());
    }
    // Signals end of input; without it lp would keep waiting for more and the wait below would
    // time out.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw PrintError("O lp não terminou ao enviar para a fila " + queue);
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw PrintError("O lp falhou ao enviar para a fila " + queue + ": " +
                         QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
    // "request id is QUEUE-42 (1 file(s))"
    const std::string saida = lp.readAllStandardOutput().toStdString();
    const std::string marca = "request id is ";
    const auto p = saida.find(marca);
    // lp succeeded, so a missing id is no error; the caller gets an empty string and has nothing
    // to cancel by.
    if (p == std::string::npos) return {};
    const auto inicio = p + marca.size();
    // For "request id is matrix-42 (1 file(s))" the id starts at 14 and the space is at 23, giving
    // the 9 characters "matrix-42". Without a terminator it runs to the end of the output.
    const std::string id = saida.substr(inicio, saida.find_first_of(" \n", inicio) - inicio);
    // Checked by the same rule CancelQueueJob applies, so a returned id that is not empty will be
    // accepted there.
    return NomeSimples(id) ? id : std::string();
}

void CancelQueueJob(const std::string& job) {
    if (!NomeSimples(job)) throw PrintError("Trabalho de impressão inválido: \"" + job + "\"");
    QProcess cancel;
    cancel.start("cancel", {QString::fromStdString(job)});
    if (!cancel.waitForStarted(10000))
        throw PrintError("Não foi possível iniciar o cancel: " + cancel.errorString().toStdString());
    if (!cancel.waitForFinished(60000)) {
        cancel.kill();
        cancel.waitForFinished(1000);
        throw PrintError("O cancel não terminou para o trabalho " + job);
    }
    if (cancel.exitStatus() != QProcess::NormalExit || cancel.exitCode() != 0)
        throw PrintError("O cancel falhou para o trabalho " + job + ": " +
                         QString::fromLocal8Bit(cancel.readAllStandardError()).trimmed().toStdString());
}

}  // namespace print
