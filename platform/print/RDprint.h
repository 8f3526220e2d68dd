#pragma once
// Matrix-printer component: a print job is a list of pages, each a grid of character rows and
// columns (counted from 1) whose cells carry their font attributes. A closed job goes to the
// component's destination: the preview window, a text file, ESC/P bytes (file or CUPS queue) or PDF.
#include <QObject>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace print {

class TPreview;

// Lines per inch of the page set-up.
enum TLinhasPorPolegada { Seis, Oito };

// Default pitch of the page set-up, in characters per inch.
enum TFonteTamanho { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Accented letters as written (ComAcento) or as their plain letters (SemAcento: "ã" prints "a").
enum TAcentuacao { ComAcento, SemAcento };

// State of the preview's print button.
enum TBotaoImprimir { Ativo, Inativo, Invisivel };

// The printer's character table (ESC ( t): the bytes ESC/P text is encoded in.
enum class TTabelaCaracteres { PC437, PC850, PC858, PC860, ISO8859_1, ISO8859_15 };
// From a setting's text ("pc850", "PC437", "iso8859-1", ...); throws PrintError on another.
TTabelaCaracteres TabelaDeNome(std::string_view nome);

// A wide-carriage printer's line, in inches (136 columns at 10 characters per inch).
inline constexpr double kCarroLargo = 13.6;

// Colour argument of Imp/ImpF; a matrix printer prints in one colour, so it is accepted and ignored.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;

// A set of font attributes (bit flags), combined with |.
struct TFonte {
    std::uint16_t bits = 0;
    constexpr TFonte() = default;
    constexpr explicit TFonte(unsigned b) : bits(static_cast<std::uint16_t>(b & 0x1FF)) {}
    constexpr bool contains(TFonte f) const { return f.bits != 0 && (bits & f.bits) == f.bits; }
    constexpr bool empty() const { return bits == 0; }
    friend constexpr TFonte operator|(TFonte a, TFonte b) { return TFonte(unsigned(a.bits | b.bits)); }
    friend constexpr bool operator==(TFonte a, TFonte b) { return a.bits == b.bits; }
};
inline constexpr TFonte negrito{1};
inline constexpr TFonte italico{2};
inline constexpr TFonte sublinhado{4};
inline constexpr TFonte expandido{8};
inline constexpr TFonte normal{16};
inline constexpr TFonte comp12{32};
inline constexpr TFonte comp17{64};
inline constexpr TFonte comp20{128};
inline constexpr TFonte comp15{256};

struct TOpcoesPreview {
    bool Preview = false;
    TBotaoImprimir BotaoImprimir = Ativo;
};

// Where a closed job goes. Memory keeps the pages on the component only (LastJob()).
// A file destination collects every job this process sends to it: the first job to a path
// replaces the file, later ones are added after it.
struct Destination {
    enum class Kind { Memory, Preview, Text, Escp, EscpQueue, Pdf };
    Kind kind = Kind::Memory;
    std::string path;   // Text, Escp, Pdf
    std::string queue;  // EscpQueue: CUPS queue name, sent with `lp -d QUEUE -o raw`

    static Destination memory() { return {}; }
    static Destination preview() { return {Kind::Preview, {}, {}}; }
    static Destination text(std::string p) { return {Kind::Text, std::move(p), {}}; }
    static Destination escp(std::string p) { return {Kind::Escp, std::move(p), {}}; }
    static Destination escpQueue(std::string q) { return {Kind::EscpQueue, {}, std::move(q)}; }
    static Destination pdf(std::string p) { return {Kind::Pdf, std::move(p), {}}; }

    // From a command line's format name ("text", "escp", "lp", "pdf", "preview", "memory") and
    // its target (file path, or queue name for "lp"). Throws PrintError on an unknown format.
    static Destination fromFormat(std::string_view format, std::string target);
};

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One character cell; ch 0 is a cell nothing was written to.
struct Cell {
    char16_t ch = 0;
    std::uint16_t font = 0;  // TFonte bits; 0 is the page's default font (Imp)
};

// Consecutive written cells of one font on a row, as a page hands them to its outputs.
struct TextRun {
    int col;  // 1-based
    std::uint16_t font;
    std::u16string text;
};

// The note beside an output file of the documents whose pages were written to it (a line each).
std::string DocumentosDoArquivo(const std::string& path);

// Characters per inch of a pitch.
double cpiOf(TFonteTamanho t);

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

// Where the ESC/P bytes sent so far left the printer, so a job sent in parts makes the bytes of
// the whole job; a fresh state starts with the reset and the character table.
struct EscpState {
    bool started = false;
    int lpp = -1, rows = -1;
    Pitch pitch;
};

class Page {
    // One run of the runs' form: its characters are [start, start + len) of the runs' text.
    struct Span {
        std::uint16_t row, col, font, len;
        std::uint32_t start;
    };

public:
    // What an ended page leaves the next page of its job to write in: its rows, emptied, and the
    // room its runs and their text took, so a batch does not grow them again for every page.
    class Room {
        friend class Page;
        std::vector<std::vector<Cell>> rows;
        std::vector<Span> spans;
        std::string text;
    };

    int rows = 66;
    int cols = 80;  // the set-up's columns, counted at the default pitch: where columns are placed
    TLinhasPorPolegada lpp = Seis;
    TFonteTamanho pitch = S10cpp;
    // The carriage's printable width in 1/120 inch: a character that would end past it is lost.
    int carriage120 = int(kCarroLargo * 120);

    // Writes the text from (row, col). Column col starts (col - 1) default-pitch characters from
    // the left margin and each character advances by its own font's width, so condensed text fits
    // more; a character ending past the carriage, rows outside the form and control characters
    // are dropped, and written cells replace what was there.
    void put(int row, int col, std::u16string_view text, std::uint16_t font);
    // The same for text of one byte a character, each byte the Latin-1 character of its value
    // (plain ASCII needs no decoding).
    void put(int row, int col, std::string_view latin1, std::uint16_t font);

    Cell at(int row, int col) const;
    // The row's text, unwritten cells as blanks, trailing blanks trimmed (UTF-8).
    std::string line(int row) const;
    bool blank() const { return written_ == 0; }
    // The last row holding a written cell (0 for none).
    int lastRow() const;
    // The row's text left to right, one run per stretch of written cells of one font.
    std::vector<TextRun> runs(int row) const;
    // A page is written as its runs of text with their fonts while every write is Latin-1 text of
    // printable characters within the carriage (a form's fields nearly always are), runs written
    // over cut or split where the new text covers them; a write of any other text turns it into a
    // grid of cells (4 bytes each, blanks included). A finished page is kept compact: its runs,
    // their text packed, a few times smaller than cells, for the preview and for the pages a job
    // holds until they are sent. Everything reads the same from every form; writing to a compact
    // page turns it back into cells.
    // With `room`, what the page wrote in is handed there for another page to write in.
    void compact(Room* room = nullptr);
    bool compacted() const { return forma_ == Forma::Compacta; }
    // A blank page takes what an ended page left (emptied) to write in.
    void takeRoom(Room&& room);
    // How far right the written text reaches, in 1/120 inch from the left margin.
    int extent120() const { return extent120_; }
    // Printable characters put() could not place (outside the form's rows, left of column 1 or
    // past the carriage): a layout whose set-up holds every cell drops none.
    int dropped() const { return dropped_; }
    // Frees the cells of a page that went out to a file or a queue and can no longer be taken
    // back: the page keeps its set-up and counts as written, and reads as blank from then on.
    void release();
    bool released() const { return released_; }

private:
    friend class TRDprint;
    // `printable`: the text is known to hold printable characters only (TRDprint tested it).
    template <class Ch>
    void putChars(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font, bool printable = false);
    // Writes printable text that fits the carriage from column `col` on into the runs; false, with
    // the page untouched, for text the runs do not take (beyond Latin-1, or a page's runs grown
    // past their bound).
    template <class Ch>
    bool putRun(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font);
    // putRun's usual case, text that goes after the page's runs; false, the page untouched, for
    // text written over a run.
    template <class Ch>
    [[gnu::always_inline]] inline bool appendRun(int row, int col, std::basic_string_view<Ch> text, std::uint16_t font);
    // The usual write, as putChars makes it, of printable one-byte text (TRDprint tested it): on
    // a row of the form from column 1 on, ending within the carriage, after the last run of its
    // row (or going on from it in its font) on a page written as runs. False, with the page
    // untouched, for any other write, which putChars then makes.
    bool putAfterRuns(int row, int col, std::string_view text, std::uint16_t font);
    // Rows and columns are bounded by the set-up and the carriage far below a span's limits, and
    // the text a page's writes leave behind by this bound; a page past them goes to cells.
    static constexpr std::size_t kMaxTexto = std::size_t(1) << 24;
    template <class Ch>
    void appendText(std::basic_string_view<Ch> text);
    // Appends [from, from + n) of the runs' text to its end.
    void copyText(std::uint32_t from, std::size_t n);
    void expand();
    void giveRows(Room* room);
    char16_t charAt(std::size_t i) const { return wide_.empty() ? char16_t(std::uint8_t(narrow_[i])) : wide_[i]; }
    std::u16string textOf(const Span& s) const;
    // The width in 1/120 inch of a character in this font at the page's pitch.
    [[gnu::always_inline]] int largura(std::uint16_t font) {
        for (const Largura& l : larguras_)
            if (l.fonte == font && l.passo == pitch) return l.largura120;
        return novaLargura(font);
    }
    int novaLargura(std::uint16_t font);
    struct Largura {
        std::uint16_t fonte = 0xFFFF;  // no font: an empty entry
        TFonteTamanho passo = S10cpp;
        int largura120 = 0;
    };
    Largura larguras_[2];
    int proximaLargura_ = 0;

    // Runs: spans_ (a row's runs apart, one font's adjacent ones joined) over narrow_, which
    // keeps the text runs written over left behind until the page is compacted; grid_ holds only
    // rows kept for the cells. Cells: grid_. Compacta: spans_ over narrow_ or wide_, packed.
    enum class Forma : std::uint8_t { Runs, Cells, Compacta };
    Forma forma_ = Forma::Runs;
    std::vector<std::vector<Cell>> grid_;
    std::vector<Span> spans_;  // by row, then column
    // The runs' characters one after another: one byte each while all are Latin-1 (the forms'
    // text nearly always is), else two (only in a compact page made from cells).
    std::string narrow_;
    std::u16string wide_;
    bool released_ = false;
    std::size_t written_ = 0;
    std::size_t escritas_ = 0;  // puts that wrote a cell
    int extent120_ = 0;
    int dropped_ = 0;
};

struct Job {
    std::vector<Page> pages;
    bool cancelled = false;  // the set-up dialog was cancelled: nothing is sent
    std::string title;
    TTabelaCaracteres tabela = TTabelaCaracteres::PC850;  // of the ESC/P bytes
    // Nothing was ever written: closing it sends nothing anywhere.
    bool empty() const;
};

class TRDprint : public QObject {
    Q_OBJECT
public:
    explicit TRDprint(std::string_view name = "RDprint", QObject* parent = nullptr);
    ~TRDprint() override;

    std::string Name() const;
    void SetName(std::string_view name);

    // Page set-up, read when a page is written and when it ends.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinhasPorPolegada TamanhoQteLPP = Seis;
    TFonteTamanho FonteTamanhoPadrao = S10cpp;
    TAcentuacao Acentuacao = ComAcento;
    // The printer itself, from the settings "printer/carriage_width" (inches the head prints
    // across; a wide carriage when unset) and "printer/charset" (the ESC/P character table,
    // pc850 when unset).
    double LarguraCarro = kCarroLargo;
    TTabelaCaracteres TabelaCaracteres = TTabelaCaracteres::PC850;
    bool UsaGerenciadorImpr = true;
    std::string PortaComunicacao = "LPT1";
    std::string Titulo;
    TOpcoesPreview OpcoesPreview;
    // A free number of the component's owner (a print routine leaves its mark here for the host).
    int Tag = 0;
    // What the pages the next EnviaAte sends hold, as a print routine names it (a form number).
    // Sent to a text or ESC/P file, it is noted on a line of DocumentosDoArquivo(path) once the
    // pages are written through, so pages a print left behind when it was stopped can be told;
    // EnviaAte clears it.
    std::string DocumentoEmEnvio;
    Destination Destino;
    // Called after Novapagina has started a new page (the window's own page handler).
    std::function<void(TRDprint&, int pagina)> OnNovaPagina;
    // Called when Abrir has opened a job (the host names the job's port and route).
    std::function<void(TRDprint&)> AoAbrir;
    // The owner's own printer set-up: when set, Setup asks it instead of the dialog and the hook.
    std::function<bool(TRDprint&)> OnSetup;

    // Opens a job with its first page. A job still open is closed (sent) first.
    void Abrir();
    // The printer set-up dialog; false when cancelled, and a cancelled job is not sent.
    bool Setup();
    void Imp(int linha, int coluna, std::string_view texto, TColor cor = clNone);
    void ImpF(int linha, int coluna, std::string_view texto, TFonte fonte, TColor cor = clNone);
    void Novapagina();
    // Ends the job. Outside a preview the pages not sent yet go to the destination; in a preview
    // (OpcoesPreview.Preview, or the preview destination) the preview is shown, and its
    // "Imprimir" runs AoImprimirPreview when set (which sends the pages with EnviaAte), else sends
    // the whole job. Without an open job it does nothing.
    void Fechar();
    // Ends the job without sending what was not sent yet (a failed document's pages).
    void Abandona();
    // Sends pages [PaginasEnviadas(), paginas) of the open or last closed job to the destination
    // at once (a file gets them appended, written through and flushed to the disk; a queue gets
    // them as one job), so a finished document is out, and can be recorded as printed, before the
    // rest of the job is made. Throws PrintError when the output fails; the pages then count as
    // not sent and nothing of them is left in a file. Does nothing for a cancelled job, and a
    // preview's pages wait for its "Imprimir".
    void EnviaAte(int paginas);
    int PaginasEnviadas() const { return sent_; }
    // Takes the pages the last EnviaAte sent back out of the output, for a document whose record
    // could not be committed after its pages went out: a text or ESC/P file is cut back to where
    // they began, their queue job is cancelled (`cancel` of the id lp gave), PDF pages are dropped
    // (the file written again without them when it was written already). Returns what could not
    // be taken back, as a message (empty: nothing of them is left); such pages stay sent and the
    // output counts as failed (SaidaFalhou).
    std::string RetiraUltimoEnvio();
    // Closing the job shows the preview instead of sending it.
    bool Previsualiza() const;
    // The last closed job was printed: sent to its destination, or printed from its preview.
    bool Impresso() const { return printed_; }
    // Run by the preview's "Imprimir" in place of sending the whole job: whoever must record what
    // is printed before the paper comes out does so here, sending the pages with EnviaAte.
    std::function<void(TRDprint&)> AoImprimirPreview;
    // Receives this printer's previews instead of them being shown (before the process-wide
    // preview hook); a member, so it holds whichever module's code shows the preview.
    std::function<void(TPreview&)> OnPreview;
    // An output of this printer failed (a write, its close or the queue's hand-over) since its
    // last Abrir; the pages it did not take count as not sent.
    bool SaidaFalhou() const { return outputFailed_; }

    bool Aberto() const { return open_; }
    int PaginaAtual() const { return open_ ? int(job_.pages.size()) : 0; }
    // The open job, or the last closed one. A job printed to a file or a queue keeps only the
    // cells of the pages not sent yet and of its last part sent (which RetiraUltimoEnvio may take
    // back and send again); the pages before it are released (Page::released), so a job of any
    // length holds a few pages.
    const Job& LastJob() const { return job_; }

    // Sends pages to an output destination (Text, Escp, EscpQueue, Pdf); Memory and Preview do nothing.
    static void Send(const Job& job, const Destination& dest);

    // Scripted answers for headless runs and tests. The set-up hook replaces the dialog and gives
    // its answer; the preview hook receives the preview window instead of it being run modally.
    static void SetSetupHook(std::function<bool(TRDprint&)> hook);
    static void SetPreviewHook(std::function<void(TPreview&)> hook);

private:
    void requireOpen(const char* member) const;
    void finishPage();
    // The set-up as finishPage last gave it to the open job's last page: a write gives it again
    // only when it has changed since.
    struct Ajuste {
        int linhas = -1, colunas = -1;
        TLinhasPorPolegada lpp = Seis;
        TFonteTamanho passo = S10cpp;
        double carro = -1;
        bool operator==(const Ajuste&) const = default;
    };
    Ajuste ajuste() const { return {TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao, LarguraCarro}; }
    Ajuste aplicado_;
    void write(int linha, int coluna, std::string_view texto, std::uint16_t fonte);
    void showPreview();
    void sendPart(int last);
    void writePdfPending();
    void takeBackPdf(int pages, bool written);

    // What the last EnviaAte sent, so it can be taken back.
    struct Envio {
        int de = 0, ate = 0;          // pages [de, ate) of the job (none when equal)
        std::string arquivo;          // the text or ESC/P file they were added to
        long long inicio = 0, fim = 0;  // where in it they begin and end
        std::string fila, trabalho;   // the queue and the job's id lp gave
        bool pdf = false, pdfEscrito = false;
        EscpState escp;               // where the printer stood before them
    };
    Envio ultimo_;

    Job job_;
    bool open_ = false;
    std::u16string decoded_;  // the text of the last Imp, decoded (kept to reuse its buffer)
    bool printed_ = false;
    bool outputFailed_ = false;
    int sent_ = 0;
    int released_ = 0;  // pages [0, released_) of the job were released
    std::string erroConfiguracao_;  // a printer setting that could not be read
    EscpState escp_;                // where the job's ESC/P bytes so far left the printer
    std::vector<Page> pdfPending_;  // PDF pages sent but not yet written (a PDF is written whole)
};

}  // namespace print
