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

// State of the preview's print button.
enum TBotaoImprimir { Ativo, Inativo, Invisivel };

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

// Characters per inch of a pitch.
double cpiOf(TFonteTamanho t);

class Page {
public:
    int rows = 66;
    int cols = 80;
    TLinhasPorPolegada lpp = Seis;
    TFonteTamanho pitch = S10cpp;

    // Writes the text from (row, col); characters outside the grid are dropped, control
    // characters are skipped, and written cells replace what was there.
    void put(int row, int col, std::u16string_view text, std::uint16_t font);

    Cell at(int row, int col) const;
    // The row's text, unwritten cells as blanks, trailing blanks trimmed (UTF-8).
    std::string line(int row) const;
    bool blank() const { return written_ == 0; }
    // Rows actually holding cells (row index from 0); a row shorter than cols ends early.
    const std::vector<std::vector<Cell>>& cells() const { return grid_; }

private:
    std::vector<std::vector<Cell>> grid_;
    std::size_t written_ = 0;
};

struct Job {
    std::vector<Page> pages;
    bool cancelled = false;  // the set-up dialog was cancelled: nothing is sent
    std::string title;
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
    bool UsaGerenciadorImpr = true;
    std::string PortaComunicacao = "LPT1";
    std::string Titulo;
    TOpcoesPreview OpcoesPreview;
    Destination Destino;
    // Called after Novapagina has started a new page (the window's own page handler).
    std::function<void(TRDprint&, int pagina)> OnNovaPagina;
    // The owner's own printer set-up: when set, Setup asks it instead of the dialog and the hook.
    std::function<bool(TRDprint&)> OnSetup;

    // Opens a job with its first page. A job still open is closed (sent) first.
    void Abrir();
    // The printer set-up dialog; false when cancelled, and a cancelled job is not sent.
    bool Setup();
    void Imp(int linha, int coluna, std::string_view texto, TColor cor = clNone);
    void ImpF(int linha, int coluna, std::string_view texto, TFonte fonte, TColor cor = clNone);
    void Novapagina();
    // Ends the job and sends it to the preview (OpcoesPreview.Preview) or the destination.
    // Without an open job it does nothing.
    void Fechar();

    bool Aberto() const { return open_; }
    int PaginaAtual() const { return open_ ? int(job_.pages.size()) : 0; }
    // The open job, or the last closed one.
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
    void showPreview();

    Job job_;
    bool open_ = false;
};

}  // namespace print
