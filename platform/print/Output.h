#pragma once
// Renderings of a job's pages: plain text, ESC/P printer bytes, PDF, and drawing on a painter
// (shared by the PDF writer and the preview).
#include "platform/print/RDprint.h"

#include <string>
#include <vector>

class QPainter;

namespace print {

// How a run of cells is printed: base pitch 10/12/15 cpi, optionally condensed (10 -> 17.14,
// 12 -> 20) and expanded (double width), plus the style attributes.
struct Pitch {
    int base = 10;
    bool condensed = false;
    bool expanded = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Pitch&) const = default;
    // Width of one character in 1/120 inch.
    int width120() const;
};

// The pitch of a cell with these font bits on a page with this default pitch.
Pitch pitchOf(std::uint16_t font, TFonteTamanho pageDefault);

// Each page as its rows (all of the page's rows, trailing blanks trimmed, "\n" after each),
// a form feed between pages. UTF-8.
std::string ToText(const std::vector<Page>& pages);

// ESC/P bytes for 9/24-pin printers: reset, code page 850, per page line spacing and form
// length, text runs at their columns with pitch and attribute codes, a form feed after each page.
std::string ToEscp(const std::vector<Page>& pages);

// The text's character in code page 850, '?' where it has none.
unsigned char ToCp850(char16_t ch);

// One PDF page per form page, sized from the form's columns and rows at its pitch and spacing.
// Needs a running QGuiApplication (fonts). Throws PrintError when the file cannot be written.
void WritePdf(const std::vector<Page>& pages, const std::string& path, const std::string& title = {});

// Draws the page at the painter's origin with the given resolution (dots per inch).
void PaintPage(QPainter& painter, const Page& page, double dpiX, double dpiY);

// Page size in inches.
double PageWidthInches(const Page& page);
double PageHeightInches(const Page& page);

// Sends bytes to a CUPS queue in raw mode (`lp -d QUEUE -o raw`, no shell). Throws PrintError
// when the queue name is not a plain queue name or lp fails.
void SendToQueue(const std::string& queue, const std::string& bytes);

}  // namespace print
