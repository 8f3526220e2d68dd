#include "platform/print/Output.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace print {

namespace {

constexpr char ESC = '\x1B';

// Code page 850 for U+00A0..U+00FF (every Latin-1 letter has a place in it).
constexpr unsigned char kCp850Latin1[96] = {
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE,
    0xAA, 0xF0, 0xA9, 0xEE, 0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA,
    0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8, 0xB7, 0xB5, 0xB6, 0xC7,
    0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA,
    0x9A, 0xED, 0xE8, 0xE1, 0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87,
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B, 0xD0, 0xA4, 0x95, 0xA2,
    0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// A run: consecutive written cells of one font on a row.
struct Run {
    int col;  // 1-based
    std::uint16_t font;
    std::u16string text;
};

std::vector<Run> runsOf(const std::vector<Cell>& cells, int cols) {
    std::vector<Run> runs;
    std::size_t n = std::min(cells.size(), std::size_t(std::max(cols, 0)));
    for (std::size_t i = 0; i < n;) {
        if (cells[i].ch == 0) {
            ++i;
            continue;
        }
        Run r{int(i) + 1, cells[i].font, {}};
        while (i < n && cells[i].ch != 0 && cells[i].font == r.font) r.text += cells[i++].ch;
        runs.push_back(std::move(r));
    }
    return runs;
}

int lastRowWithText(const Page& page) {
    const auto& grid = page.cells();
    int last = std::min(int(grid.size()), page.rows);
    while (last > 0 && runsOf(grid[std::size_t(last - 1)], page.cols).empty()) --last;
    return last;
}

double lpiOf(TLinhasPorPolegada l) { return l == Oito ? 8.0 : 6.0; }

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
    cur = want;
}

QFont baseFont() {
    QFont f("DejaVu Sans Mono");
    f.setStyleHint(QFont::Monospace);
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

}  // namespace

int Pitch::width120() const {
    int w = base == 12 ? 10 : base == 15 ? 8 : 12;
    if (condensed && base == 10) w = 7;   // 17.14 cpi
    if (condensed && base == 12) w = 6;   // 20 cpi
    return expanded ? 2 * w : w;
}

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
    if (f.contains(expandido)) p.expanded = true;
    p.bold = f.contains(negrito);
    p.italic = f.contains(italico);
    p.underline = f.contains(sublinhado);
    return p;
}

unsigned char ToCp850(char16_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<unsigned char>(ch);
    if (ch >= 0xA0 && ch <= 0xFF) return kCp850Latin1[ch - 0xA0];
    return '?';
}

std::string ToText(const std::vector<Page>& pages) {
    std::string out;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) out += '\f';
        for (int r = 1; r <= pages[i].rows; ++r) {
            out += pages[i].line(r);
            out += '\n';
        }
    }
    return out;
}

std::string ToEscp(const std::vector<Page>& pages) {
    std::string out;
    out += ESC;
    out += '@';
    // Character table 1 := code page 850, then select it.
    out += std::string("\x1B(t\x03\x00\x01\x03\x00", 8);
    out += std::string("\x1Bt\x01", 3);
    Pitch cur;  // the printer's state after the reset: 10 cpi, no attributes
    int curLpp = -1, curRows = -1;
    for (const Page& page : pages) {
        if (int(page.lpp) != curLpp) {
            out += ESC;
            out += page.lpp == Oito ? '0' : '2';
        }
        if (int(page.lpp) != curLpp || page.rows != curRows) {
            out += ESC;
            out += 'C';
            if (page.rows >= 1 && page.rows <= 127) {
                out += char(page.rows);
            } else {  // longer forms are given in inches
                int inches = std::clamp(int(std::ceil(page.rows / lpiOf(page.lpp))), 1, 22);
                out += '\x00';
                out += char(inches);
            }
        }
        curLpp = int(page.lpp);
        curRows = page.rows;
        const int cellW = pitchOf(0, page.pitch).width120();
        const int last = lastRowWithText(page);
        for (int r = 1; r <= last; ++r) {
            int head = 0;  // 1/120 inch from the left margin
            for (const Run& run : runsOf(page.cells()[std::size_t(r - 1)], page.cols)) {
                const int target = (run.col - 1) * cellW;
                const int curW = cur.width120();
                if (target > head && (target - head) % curW == 0 && !cur.underline) {
                    out.append(std::size_t((target - head) / curW), ' ');
                } else if (target != head) {
                    int n = target / 2;  // ESC $ counts 1/60 inch
                    out += ESC;
                    out += '$';
                    out += char(n & 0xFF);
                    out += char((n >> 8) & 0xFF);
                }
                head = target;
                emitPitch(out, cur, pitchOf(run.font, page.pitch));
                for (char16_t ch : run.text) out += char(ToCp850(ch));
                head += int(run.text.size()) * cur.width120();
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

double PageWidthInches(const Page& page) {
    double w = std::max(page.cols, 1) * pitchOf(0, page.pitch).width120() / 120.0;
    return std::clamp(w, 1.0, 200.0);
}

double PageHeightInches(const Page& page) {
    return std::clamp(std::max(page.rows, 1) / lpiOf(page.lpp), 1.0, 200.0);
}

void PaintPage(QPainter& painter, const Page& page, double dpiX, double dpiY) {
    const double rowH = dpiY / lpiOf(page.lpp);
    const double cellW = pitchOf(0, page.pitch).width120() / 120.0 * dpiX;
    painter.save();
    painter.fillRect(QRectF(0, 0, PageWidthInches(page) * dpiX, PageHeightInches(page) * dpiY), Qt::white);
    painter.setPen(Qt::black);
    QFont font = baseFont();
    font.setPixelSize(std::max(1, int(std::lround(rowH * 0.8))));
    const auto& grid = page.cells();
    const int rows = std::min(int(grid.size()), page.rows);
    for (int r = 1; r <= rows; ++r) {
        for (const Run& run : runsOf(grid[std::size_t(r - 1)], page.cols)) {
            const Pitch p = pitchOf(run.font, page.pitch);
            QFont f = font;
            f.setBold(p.bold);
            f.setItalic(p.italic);
            f.setUnderline(p.underline);
            QFontMetricsF fm(f, painter.device());
            const double adv = fm.horizontalAdvance(QChar('M'));
            const double charW = p.width120() / 120.0 * dpiX;
            const double sx = adv > 0 ? charW / adv : 1.0;
            painter.setFont(f);
            painter.save();
            painter.translate((run.col - 1) * cellW, (r - 1) * rowH + (rowH - fm.height()) / 2 + fm.ascent());
            painter.scale(sx, 1.0);
            painter.drawText(QPointF(0, 0), QString::fromUtf16(run.text.data(), qsizetype(run.text.size())));
            painter.restore();
        }
    }
    painter.restore();
}

void WritePdf(const std::vector<Page>& pages, const std::string& path, const std::string& title) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw PrintError("A saída em PDF precisa da aplicação gráfica em execução");
    if (pages.empty()) return;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(720);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator("matrix printer");
    auto sizeOf = [](const Page& p) {
        return QPageSize(QSizeF(PageWidthInches(p), PageHeightInches(p)), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    };
    writer.setPageSize(sizeOf(pages.front()));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) throw PrintError("Não foi possível gravar o PDF " + path);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(sizeOf(pages[i]));
            writer.newPage();
        }
        PaintPage(painter, pages[i], writer.resolution(), writer.resolution());
    }
    if (!painter.end()) throw PrintError("Falha ao gravar o PDF " + path);
}

void SendToQueue(const std::string& queue, const std::string& bytes) {
    // A plain CUPS queue name; it must not read as an option of lp.
    bool ok = !queue.empty() && queue.size() <= 127 && queue[0] != '-';
    for (char c : queue)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@')) ok = false;
    if (!ok) throw PrintError("Nome de fila de impressão inválido: \"" + queue + "\"");
    QProcess lp;
    lp.start("lp", {"-d", QString::fromStdString(queue), "-o", "raw"});
    if (!lp.waitForStarted(10000)) throw PrintError("Não foi possível iniciar o lp: " + lp.errorString().toStdString());
    lp.write(bytes.data(), qint64(bytes.size()));
    lp.closeWriteChannel();
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(1000);
        throw PrintError("O lp não terminou ao enviar para a fila " + queue);
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw PrintError("O lp falhou ao enviar para a fila " + queue + ": " +
                         QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

}  // namespace print
