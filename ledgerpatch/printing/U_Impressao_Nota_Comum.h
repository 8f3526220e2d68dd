#pragma once
// What every invoice print frame shares (outgoing, stand-alone and return invoices) apart from any
// window: the draw of the next pre-printed form number and its reservation, the print job and its
// write-back rules, the number texts and masks, the item-row limit, the observation routines, the
// continuous-sheet engine and the client's registration text.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace impressao {

// The next free form number of a company, reserved from its draw until its write-back commits.
// The draw takes the exclusive lock of MERIX_MAT.NOTA_SAIDA_SEQUENCIA, which holds until the
// connection's next COMMIT; the write-back blocks end with that COMMIT. An invoice that is not
// written back gives its number back (Libera), so the lock never outlives the invoice.
class ReservaNumero {
public:
    ReservaNumero() = default;
    ReservaNumero(const ReservaNumero&) = delete;
    ReservaNumero& operator=(const ReservaNumero&) = delete;
    ~ReservaNumero();  // gives back a number that was not written back

    // Highest SEQUENCIA_NOTA of the company plus one, under the lock of that company's counter rows
    // (other companies draw meanwhile). A company without a row has no numbering:
    // the draw is refused (the lock given back) with a message naming the company, rather than
    // printing every form as 000000. With the six-digit rule a number whose last six digits are
    // zero is raised by one.
    double Sorteia(double codigoEmpresa, bool regraSeisDigitos);
    // Under the lock of the whole counter table, a number of another series: `proxima` (one parameter :empresa) gives the
    // next number in its first column; none (no number of that series yet) gives 1.
    double SorteiaSerie(double codigoEmpresa, const std::string& proxima);
    // Ends the reservation without a write-back: the transaction the draw opened is rolled back
    // (it holds nothing but the lock).
    void Libera();
    // The write-back committed the number: nothing is left to give back.
    void Gravada() { ativa_ = abriuTransacao_ = false; }
    bool Ativa() const { return ativa_; }

private:
    // The company's counter rows, or the whole table for a negative company. Gives the highest
    // number of the company's rows as locked (NaN when it has none; 0 for the whole table).
    double Trava(double codigoEmpresa = -1);
    std::unique_ptr<db::Query> contador_;  // the company's counter rows, for update
    bool ativa_ = false;
    bool abriuTransacao_ = false;
};

// The six-digit rule: a number longer than six digits whose last six are 0 is raised by one.
double RegraSeisDigitos(double nota);
// The number's decimal text ("4711").
std::string TextoNumero(double nota);
// "000000" mask: at least six digits, zero-filled.
std::string NumeroFormulario(double nota);
// The last six characters of a number longer than six digits; a shorter one with the "000000"
// mask (`mascaraCurto`) or as its plain text.
std::string NumeroSeisDigitos(double nota, bool mascaraCurto);
// A title's number on a form numbered `nota`: the number, then the old number's tail from its
// first "-" ("123-2" on 4711 gives "4711-2").
std::string TituloNaNota(const std::string& numeroTitulo, double nota);

// A write-back to be run later (the invoice's keys were taken when it was made) and the form
// number it writes.
struct Gravacao {
    std::function<void()> executa;
    double nota = 0;  // the form number it writes
    // The invoice as the clerk knows it (NomeDaNota), which a failure names: the form number may be
    // given back and go to another invoice. Empty: "em curso".
    std::string documento;
    explicit operator bool() const { return bool(executa); }
    void operator()() const { executa(); }
};
// An invoice as the messages name it: its number before the print ("801"), or "de chave 3001"
// while it has none.
std::string NomeDaNota(const db::Value& numero, const db::Value& chave);

// The own-number write-back of the layouts that print the invoice's own NOTA_SAIDA: the invoice
// is marked printed ('I') with its company's series ("1" when the company does not control its
// numbering or has no parameters row) and its order's print date is stamped, in one block ending
// with its COMMIT. The invoice's number, its titles and the form sequence are not touched; a
// reprint is written again. `nota` is only the number the messages name.
void GravaNumeroProprio(double codigoEmpresa, const db::Value& sequencialNotaSaida,
                        const db::Value& sequencialPedido);
Gravacao GravacaoNumeroProprio(double codigoEmpresa, const db::Value& sequencialNotaSaida,
                               const db::Value& sequencialPedido, double nota);
// The same block with the series given, its statements carrying the layout's ticket comment.
void GravaNumeroProprio(const std::string& serie, const db::Value& sequencialNotaSaida,
                        const db::Value& sequencialPedido, const std::string& comentario);

// One print job of invoices on one of the window's printers, and the rules every layout keeps
// through it:
// - no record without a page: an invoice's pages go out first (a file gets them appended,
//   written through and flushed to the disk; a queue gets them as a job of their own), and only
//   then its write-back runs and commits, in one short transaction, with the drawn number held
//   by its lock until then. An output that fails records nothing and gives the number back;
// - no page without a record: an invoice whose write-back fails has its pages taken back out of
//   the output (the file cut back, the queue job cancelled; what cannot be taken back is said,
//   with the form to void), and anything failing before leaves no page; either way its drawn
//   number is given back. A crash leaves at most the invoice in progress in doubt (its pages out,
//   its record not committed);
// - a failure says which invoice was not printed (it may simply be printed again), which ones
//   this job printed before it, and that the run stopped there;
// - a preview writes back exactly what is printed from its "Imprimir": the invoices wait with
//   their numbers reserved and are written back and sent one by one when it is pressed; closed
//   unprinted it writes nothing and gives the numbers back. A cancelled printer set-up prints
//   and writes nothing.
// The layout opens the printer's job (Abrir), makes each invoice's pages and ends each invoice
// with NotaConcluida; Fecha ends the job. Leaving the scope otherwise (an error) abandons the
// unfinished invoice.
class TrabalhoNotas {
public:
    explicit TrabalhoNotas(print::TRDprint& rd);
    TrabalhoNotas(const TrabalhoNotas&) = delete;
    TrabalhoNotas& operator=(const TrabalhoNotas&) = delete;
    ~TrabalhoNotas();

    // The company's next free form number (ReservaNumero::Sorteia), past the numbers this job
    // holds for invoices not yet written back.
    double Sorteia(double codigoEmpresa, bool regraSeisDigitos);
    // A number of another series (ReservaNumero::SorteiaSerie), past the numbers this job holds.
    double SorteiaSerie(double codigoEmpresa, const std::string& proxima);
    // The invoice whose pages were just made is done; `gravacao` writes it back (empty: nothing is
    // written, and a number drawn for it is given back).
    void NotaConcluida(Gravacao gravacao);
    // Ends the job: closes the printer's job (showing a preview) and, for a printed preview,
    // writes back and sends its invoices.
    void Fecha();

private:
    struct Pendente {
        Gravacao gravacao;
        int paginas;  // the job's pages up to and including this invoice's
        bool sorteado;
        double empresa, numero;
        bool seisDigitos;
    };
    void GravaPendentes();
    // Sends pages up to `paginas` and then commits the invoice's write-back; what fails leaves
    // neither (the pages taken back, the number given back) and says so.
    void ImprimeEGrava(int paginas, const Gravacao& gravacao);
    static void MorteAntesDaGravacao();
    // Which invoices this job printed and recorded before the one that failed, and that the run
    // stopped there.
    std::string Resumo() const;
    void Libera();

    print::TRDprint& rd_;
    ReservaNumero reserva_;
    std::vector<Pendente> pendentes_;
    bool sorteado_ = false;  // a number was drawn for the invoice in progress
    double empresa_ = 0, numero_ = 0;
    bool seisDigitos_ = false;
    bool fechado_ = false;
    std::vector<double> impressas_;  // the numbers this job printed and recorded
};

// The client's tax number as the forms print it: "00.000.000/0000-00" for a foreign client ('E'),
// a company's (J) or a person's number cut from the stored text otherwise.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& documento);

// The CIF freight note's text for the freight amount.
std::string TextoFreteCif(const db::Field& frete);
// Step G: more item rows than the layout's limit shows the message and aborts silently.
void VerificaLimiteItens(int contagem, int limite);
inline constexpr const char* kMensagemLimiteItens = "A nota possui mais itens que o permitido!";

// The observation routines, printing on `rd` and counting item rows in `contagem`.
// Up to three rows of `largura` characters of the text joined into one line.
void ImprimeObservacaoPartes(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem,
                             int largura, int coluna);
// A multi-line text row by row (cut after each carriage return); a text without one is printed
// once and not counted.
void ImprimeTextoLinhas(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem, int coluna);

// The one routine the forms print a multi-line text with: line by line at `coluna`, each line cut
// after its carriage return, line feeds dropped (a text without a return is one line). `proxima`
// gives the row of each further line: it counts the line and carries a full sheet over.
struct OpcoesTextoLinhas {
    bool primeiraAvanca = false;  // the first line asks `proxima` for its row too
    bool avancaNoFim = false;     // a text ending in a return moves past its last line
    bool mantemRetorno = true;    // the printed lines keep their carriage return
};
void ImprimeLinhas(print::TRDprint& rd, const std::string& texto, int coluna, int linha,
                   const std::function<int()>& proxima, OpcoesTextoLinhas o = {});

// The item body of a continuous form, running over as many sheets as it needs. Every body row is
// counted on its sheet; a row past the sheet's limit first closes the sheet with the amount carried
// ("A TRANSPORTAR....") and stars in its total boxes, starts the next sheet with its header and
// opens it with the same amount ("DE TRANSPORTE...."). The layout supplies its header, its star
// groups and where the body starts.
struct GrupoEstrelas {
    int linha, coluna;
    const char* estrelas;
};
class FolhasContinuas {
public:
    FolhasContinuas(print::TRDprint& rd, int limite, int colunaTransporte, std::vector<GrupoEstrelas> estrelas,
                    std::function<void()> cabecalho)
        : saida{"A TRANSPORTAR....           ", colunaTransporte},
          entrada{"DE TRANSPORTE....           ", colunaTransporte},
          rd_(rd), limite_(limite), colunaTransporte_(colunaTransporte), estrelas_(std::move(estrelas)),
          cabecalho_(std::move(cabecalho)) {}

    int linha = 0;       // the row of the next text
    int contagem = 0;    // body rows used on the current sheet
    double total = 0;    // the item values printed so far, carried from sheet to sheet

    // The carry lines: the closing one ("A TRANSPORTAR") and the opening one ("DE TRANSPORTE"),
    // each a text followed by the amount in its mask, at its column. Both columns start at the
    // constructor's column; a form with other texts sets its own.
    // The amount follows the text, or stands at `colunaValor` padded to `largura`; `fonte`: the
    // line's font (none: the page's).
    struct LinhaTransporte {
        std::string texto;
        int coluna;
        std::string mascara = "##,###,##0.00";
        int colunaValor = 0;
        int largura = 0;
        const print::TFonte* fonte = nullptr;
    };
    LinhaTransporte saida, entrada;
    // What the form prints on a sheet it closes, after the stars and before the next sheet starts
    // (a continuation notice, the sheet's footer); empty: nothing.
    std::function<void()> fechaFolha;

    // The body-line limit of a continued sheet, its carried amount included (0: the first sheet's).
    int limiteContinuacao = 0;

    // The next body row, taking `linhas` lines (the row's own and the ones it prints below it):
    // advances the row and the count, carrying to a new sheet first when the row does not fit.
    void ProximaLinha(int linhas = 1);
    // A multi-line text (cut after each carriage return), each further line a body row of its own.
    void ImprimeTextoLinhas(const std::string& texto, int coluna);
    // The sheets a body of `linhas` lines takes: `primeira` on the first sheet, `seguintes` on each
    // continued one (-1: one less, for its carried amount); 0 for none.
    static int Folhas(int linhas, int primeira, int seguintes = -1);

    // The star groups that void the total boxes of a sheet that continues; a group that would
    // fall on the carry line's text (row `linha`, columns [de, ate]) is left out, so the amount
    // carried stays legible.
    void InutilizaTotais(int linha = 0, int de = 0, int ate = 0);

private:
    void TransportaPagina();
    void ImprimeTransporte(const LinhaTransporte& l);
    print::TRDprint& rd_;
    int limite_, colunaTransporte_;
    int extra_ = 0;            // lines the last row took below its own
    bool continuada_ = false;  // the current sheet continues an earlier one
    std::vector<GrupoEstrelas> estrelas_;
    std::function<void()> cabecalho_;
};

// The fields of a dataset found by name once each: a layout reads the same fields of every
// invoice of a batch, and the invoices' dataset is not reopened while the batch prints. Names are
// the layout's own literals, kept by their address.
class CamposPorNome {
public:
    explicit CamposPorNome(db::Dataset& dados) : dados_(dados) {}
    db::Field& operator()(const char* nome);

private:
    db::Dataset& dados_;
    std::unordered_map<const char*, db::Field*> campos_;
};

// Number masks with the installation's separators ("###,###,##0.00" -> "1.234,56").
std::string Formata(const std::string& mascara, double valor);
std::string Formata(const std::string& mascara, const db::Field& campo);
// The same with a mask a layout parsed once for its batch.
std::string Formata(const db::NumberMask& mascara, const db::Field& campo);
// A document number laid out as a company's (99.999.999/9999-99) or a person's (999.999.999-99).
std::string FormataCNPJ(const std::string& numero);
std::string FormataCPF(const std::string& numero);
// Characters [inicio, inicio + n) of a text, counted from 1.
std::string Copia(std::string_view texto, int inicio, int n);
// The text wrapped at `largura` columns on blanks and tabs (a longer word is cut).
std::vector<std::string> QuebraTexto(const std::string& texto, int largura);
// The text cut into lines of about `largura` characters: a line ends just after the last blank or
// tab that stands after its first character and within its first `largura` characters (the blank
// stays at the line's end, further blanks start the next line); a line without one runs on to the
// first blank after it; a passage between a quotation mark (" or ') and its matching mark is never
// broken (an unmatched mark quotes nothing). Characters, not bytes, are counted.
std::vector<std::string> QuebraTextoAspas(const std::string& texto, int largura);

// The client's state registration as the forms print it (merix.formata_rg_inscricao).
std::string RegistroInscricao(const db::Value& inscricao, const db::Value& tipoPessoa, const db::Value& uf);
// The same for a print that writes one an invoice: its query is made once and reopened with the
// values of each invoice.
class RegistrosInscricao {
public:
    RegistrosInscricao();
    std::string operator()(const db::Value& inscricao, const db::Value& tipoPessoa, const db::Value& uf);

private:
    db::Query q_{"Data_Base"};
};

// The body lines an item row takes: a body observation one per carriage return, plus its last
// piece; any other row one.
int LinhasDoItem(db::Query& item);

// Up to three pieces of the text joined into one line, each of its own width at its own column, in
// `fonte` (none: the page's font); each printed piece moves the row and the count on by one.
struct PecaObservacao {
    int largura, coluna;
};
void ImprimeObservacaoPartes(print::TRDprint& rd, const std::string& texto, int& linha, int& contagem,
                             const PecaObservacao (&pecas)[3], const print::TFonte* fonte = nullptr);

// The billing kind of an invoice: 4 for species "NS" with category 99, 5 for "NA" with 150, 3
// otherwise. Each kind prints on the port of MERIX_VEN.TIPO_FATURAMENTO.
int TipoFaturamento(const std::string& especie, const std::string& categoria);
inline constexpr const char* kMensagemSemPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";
// The company's series for the own-number write-back of the layouts that require it: a company
// without one shows the message naming it and ends the run silently.
std::string SerieObrigatoria(double codigoEmpresa, const std::string& comentario = {});
// The companies of the invoices under key 0 of MERIX.CLAUSULA_IN; the companies as text
// ("1, 4 e 30"), one left out.
std::set<double> EmpresasDaSelecao();
std::string TextoEmpresas(const std::set<double>& empresas, double exceto);

// Adds a statement's lines to `q`, the layout's ticket comment (none: nothing) after the first
// line's leading keyword.
void LinhasComentadas(db::Query& q, const std::string& comentario, std::initializer_list<const char*> linhas);

}  // namespace impressao
