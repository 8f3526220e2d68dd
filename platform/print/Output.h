#pragma once
// Renderings of a job's pages: plain text, ESC/P printer bytes, PDF, and drawing on a painter
// (shared by the PDF writer and the preview).
#include "platform/print/RDprint.h"

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace print {

// Each page as its rows (all of the page's rows, trailing blanks trimmed, "\n" after each),
// a form feed between pages. UTF-8.
std::string ToText(const std::vector<Page>& pages);
std::string ToText(const std::vector<Page>& pages, std::size_t first, std::size_t last);

// ESC/P bytes for 9/24-pin printers: reset and the character table, per page line spacing and
// form length, text runs at their columns with pitch and attribute codes, a form feed after each
// page. With a state, pages [first, last) continue from where earlier parts of the job left.
std::string ToEscp(const std::vector<Page>& pages, TTabelaCaracteres tabela = TTabelaCaracteres::PC850);
std::string ToEscp(const std::vector<Page>& pages, std::size_t first, std::size_t last, TTabelaCaracteres tabela,
                   EscpState& state);

// The text's character in code page 850, '?' where it has none.
unsigned char ToCp850(char16_t ch);
// The character in the table; a letter the table lacks prints as its unaccented letter, anything
// else it lacks as '?'.
unsigned char ToTabela(char16_t ch, TTabelaCaracteres tabela);
// The text (UTF-8) in Windows-1252, '?' for each character it lacks; control bytes as they are.
std::string ToWindows1252(const std::string& texto);

// One PDF page per form page, sized from the form's columns and rows at its pitch and spacing.
// Needs a running QGuiApplication (fonts). Throws PrintError when the file cannot be written.
void WritePdf(const std::vector<Page>& pages, const std::string& path, const std::string& title = {});
// The PDF's bytes.
std::string PdfBytes(const std::vector<Page>& pages, const std::string& title = {});

// Writes bytes to a file through the system calls below, every write, the flush to the disk
// (fdatasync) and the close checked; `append` adds to the file, else it is replaced. Returns the
// offset the bytes begin at. Throws PrintError naming the file and the system's reason; the file
// is then cut back to what it held before.
long long WriteFile(const std::string& path, const std::string& bytes, bool append);
// Cuts the file back to `from` bytes, the size it had before bytes were added up to `end`; a file
// that no longer ends at `end` (something was added after them) is left as it is. Throws
// PrintError saying why the bytes could not be taken back.
void CutFile(const std::string& path, long long from, long long end);

// The system calls file outputs are made with. Tests put failing ones in place (a full disk on
// the Nth write); an empty member is the system's own.
struct FileCalls {
    std::function<long(int fd, const char* data, std::size_t n)> write;
    std::function<int(int fd)> close;
    std::function<int(int fd)> sync;
    std::function<int(int fd, long long length)> truncate;
};
void SetFileCalls(FileCalls calls);

// Draws the page at the painter's origin with the given resolution (dots per inch).
void PaintPage(QPainter& painter, const Page& page, double dpiX, double dpiY);

// Page size in inches.
double PageWidthInches(const Page& page);
double PageHeightInches(const Page& page);

// Sends bytes to a CUPS queue in raw mode (`lp -d QUEUE -o raw`, no shell) and returns the job's
// id as lp printed it ("request id is QUEUE-42 ..."; empty when it printed none). Throws
// PrintError when the queue name is not a plain queue name or lp fails.
std::string SendToQueue(const std::string& queue, const std::string& bytes);
// Cancels a job lp queued (`cancel ID`, no shell). Throws PrintError when the id is not a plain
// job id or cancel fails (the job may already be printing).
void CancelQueueJob(const std::string& job);

}  // namespace print
