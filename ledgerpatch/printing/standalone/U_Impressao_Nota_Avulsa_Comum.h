#pragma once
// What every stand-alone invoice layout shares: the statements (one builder per statement, each
// layout asking for its columns), the run over the invoices selected under key 0 of
// MERIX.CLAUSULA_IN (hand-over by company, print dialog, page set-up, the number of each form,
// the write-back), and the budgeted sheet engine of the continuous forms. A layout is its page
// set-up, its options and the routine that prints one invoice's sheets.
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/print/U_Nota_Avulsa.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace avulsa {

using LayoutAvulsa = void (*)(TF_Nota_Avulsa*, print::TRDprint*);

// ---------------------------------------------------------------------------------------------
// Statements.

struct OpcoesConsultaNotas {
    bool horaSaida = false;         // HORA_SAIDA, the server's time
    bool empresa = false;           // RAZAO_SOCIAL_EMPRESA and SIF of MERIX_FIS.EMPRESA E
    bool substituicao = false;      // BASE_ICMS_SUBSTITUICAO and the ICMS-ST amount
    bool substituicaoComoValor = false;  // the amount named VALOR_ICMS_SUBSTITUICAO
    bool tipoPessoaTransportadora = false;  // TIPO_PESSOA_TRANSP, the carrier's entity kind
    bool nomeSemCodigo = false;     // NOME_CLIENTE is the entity's name alone
    bool enderecoDaPropriedade = false;  // address and district from the property's description first
    std::string comentario;         // the ticket comment after SELECT ("/*PRG#7919*/")
    std::string colunas;            // further columns, each starting with ","
    std::string tabelas;            // further tables, each starting with ","
    std::string condicoes;          // their joins, each "   AND ...\n"
};
// One row per selected stand-alone invoice (ORIGEM 'M'); no order: as the database returns them.
std::string ConsultaNotas(const OpcoesConsultaNotas& o = {});

struct OpcoesItens {
    bool unidadeDoItem = false;     // the item's own unit instead of the product's weight unit
    bool observacaoCorpo = false;   // the body observation as up to three 130-character rows
    bool soItens = false;           // the typed items alone (no product or classification)
    // The items of one kind alone ('P' products, 'S' services) with the constant column 'I' TIPO;
    // empty: every item.
    std::string tipo;
    std::string comentario;
    bool semValorIpi = false;       // without IPI_VALOR
    std::string colunas;            // further item columns, each starting with ","
    bool semOrdem = false;          // the items of one kind without ORDER BY (a part of a union)
};
// The invoice's items (:SEQ_NOTA) in their order.
std::string ConsultaItens(const OpcoesItens& o = {});
// The distinct ICMS-group observations of the invoice (:sequencial_nota); `condicao` is a further
// condition of the inner statement ("   AND ...\n").
std::string ConsultaObservacoesGrupo(const std::string& condicao = {});
// Its FROM and WHERE (:sequencial_nota), for the statements that select the observations with
// other columns.
std::string FonteObservacoesGrupo();
// The invoice's ICMS rows by nature of operation and rate (:SEQUENCIAL_NOTA_SAIDA).
std::string ConsultaDetalhamentoIcms();
// The fiscal classifications the invoice's items use (:SEQ_NOTA).
std::string ConsultaClassificacoes();
// The invoice's receivable titles by due date (:SEQUENCIAL_NOTA_SAIDA).
std::string ConsultaReceber();
// The highest company code of the selection.
std::string ConsultaEmpresa();
// The write-back block (:sequencial_nota_saida, :nota, :empresa): state 'I' (and the number when
// `gravaNumero`), the titles renumbered to the form number, the company's counter raised to it.
// With `gravaUf` the invoice's UF is set to :UF too; without `gravaSequencia` the counter is left
// as it is (and :empresa is not in the block).
std::string BlocoGravacao(bool gravaNumero, bool gravaUf = false, bool gravaSequencia = true);

// The statement with a ticket comment after its first keyword ("SELECT /*PRG#7919*/ ...").
std::string Comentada(const std::string& sql, const std::string& comentario);

// ---------------------------------------------------------------------------------------------
// The run.

class FolhasOrcadas;

// One invoice of the run, as the layout prints it.
struct NotaAvulsa {
    TF_Nota_Avulsa& janela;
    print::TRDprint& rd;
    db::Query& nota;     // the invoice query on this invoice's row
    double numero = 0;   // the form number
    std::string documento;  // the client's document (algorithm D)

    const db::Field& Campo(const char* nome) const { return nota.FieldByName(nome); }
    std::string Texto(const char* nome) const { return nota.FieldByName(nome).AsString(); }
    double Valor(const char* nome) const { return nota.FieldByName(nome).AsFloat(); }
    // The form number with the "000000" mask.
    std::string NumeroFormulario() const { return impressao::NumeroFormulario(numero); }
    // An amount of the invoice row with a mask.
    std::string Formata(const char* mascara, const char* nome) const {
        return impressao::Formata(mascara, nota.FieldByName(nome));
    }
    // The invoice's key, as the per-invoice statements bind it.
    db::Value Chave() const { return nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsVariant(); }
    bool Estrangeiro() const { return Texto("TIPO_PESSOA") == "E"; }
    // The client document or, for a foreign client, "00.000.000/0000-00"; the state registration
    // or "ISENTO".
    std::string DocumentoImpresso() const { return Estrangeiro() ? "00.000.000/0000-00" : documento; }
    std::string InscricaoImpressa() const {
        return Estrangeiro() ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE");
    }
    // "5.101" from "5101".
    std::string CodigoNatureza() const;
    // The carrier's document: "." as stored, a company's or a person's number punctuated by the
    // carrier's kind (`tipo` empty: as stored). A document without digits stops the invoice.
    std::string DocumentoTransportadora(const std::string& tipo) const;
};

// Opens a per-invoice statement with one parameter bound to the invoice's key.
void AbrePorNota(db::Query& q, const std::string& sql, const char* parametro, const db::Value& chave);

enum class Dialogo { Nenhum, Antes, DepoisDaConsulta };
enum class Numeracao {
    Propria,            // the invoice's own NOTA_SAIDA
    Alocada,            // the company's next form number
    AlocadaControlada,  // the next form number when controla_formulario is 0 and the invoice is not 'I'
};

struct FormularioAvulso {
    // Hand-over by the selection's highest company code (step 1).
    std::vector<std::pair<int, LayoutAvulsa>> entregas;
    Dialogo dialogo = Dialogo::Nenhum;
    // Page set-up; what is not given (0 for the sheet's size) keeps the printer's value.
    int linhas = 66, colunas = 80;
    std::optional<print::TLinhasPorPolegada> lpp;
    std::optional<print::TFonteTamanho> fonte;
    std::optional<bool> spooler;
    bool preview = false;  // the layout switches the printer's preview on
    bool setup = true;     // Setup is called after Abrir
    std::string consulta = ConsultaNotas();
    // Binds the invoice statement's own parameters, if it has any.
    std::function<void(db::Query&)> parametros;
    Numeracao numeracao = Numeracao::Propria;
    bool regraSeisDigitos = true;  // the allocation's zero-suffix rule
    bool gravaNumero = false;      // the write-back stores the form number as NOTA_SAIDA
    // The write-back stores the client's state (UF_CLIENTE; "." or empty: none) as the invoice's UF.
    bool gravaUf = false;
    // With controla_formulario not 0 the invoice is written back too (marked printed with its
    // own number); false: nothing is written in that mode.
    bool gravaControlado = true;
    bool setupRecusadoAborta = false;  // a refused Setup ends the run with the silent abort
    std::string comentario;        // the ticket comment of the write-back block
    // The layout's own write-back in place of the standard block: the invoice's key as
    // :sequencial_nota_saida (and the form number as :nota where the statement has it); run for
    // reprints too when `regravaImpressas`.
    std::string gravacaoPropria;
    bool regravaImpressas = false;
    // The printer's Tag is set to 0 before the job is closed (the host reads it afterwards).
    bool zeraTag = false;
    // Prints one invoice's sheets (steps 6 to 18).
    std::function<void(NotaAvulsa&)> imprime;
};

// Steps 1 to 21 over the selection. Every invoice is written back only when its pages reach a
// printer (a cancelled set-up or a preview closed unprinted writes nothing); a stopped run keeps
// the invoices already written back and drops the stopped one's sheets; a selection whose
// companies go to different layouts is refused before anything prints.
void ImprimeNotasAvulsas(TF_Nota_Avulsa& janela, print::TRDprint& rd, const FormularioAvulso& f);

// The client's document (algorithm D): cut from the stored text as a company's (J) or a person's.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc);

// Step 15: the ICMS breakdown's heading at `linha` (column colunas[0]) and its rows below it: code
// (right, 7), base (right, 12), observation (left, 22), tax (right, 12), rate at colunas[1..5].
// Gives the row below the last breakdown row, or `linha` when there was none.
int ImprimeDetalhamentoIcms(NotaAvulsa& n, int linha, const char* titulo, std::array<int, 6> colunas,
                            const std::string& comentario = {});
// Step 17: the first eight classifications, four on `linha` and four on the next row.
void ImprimeClassificacoes(NotaAvulsa& n, int linha, std::array<int, 4> colunas, const std::string& comentario = {});

// A place on the form (linha 0: the form has none there).
struct Posicao {
    int linha = 0, coluna = 0;
};
// The carrier, volume and weight boxes (steps 13 and 14), the carrier's document as stored.
struct QuadrosTransporte {
    Posicao transportadora, tipoFrete, placa, cgc, endereco, cidade, uf, inscricao, volumes, especie, bruto, liquido;
};
// Prints them (the plate in `comp12`); the weights with `mascaraPeso`, right-aligned to
// `larguraPeso` when that is not 0.
void ImprimeTransporte(NotaAvulsa& n, const QuadrosTransporte& q, const char* mascaraPeso, int larguraPeso);

// The carrier boxes of a sheet that is continued: each gets its run of asterisks.
void AnulaTransporte(print::TRDprint& rd, const QuadrosTransporte& q);

// The header's fields (step 8) where a form has them (linha 0: not on the form): the nature of
// operation cut to 40 and its code, the client with its document and state registration (the
// foreign client's fixed texts), the dates.
struct PosicoesCabecalho {
    Posicao natureza, codigoNatureza, nome, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao;
};
void ImprimeCabecalho(NotaAvulsa& n, const PosicoesCabecalho& p);
// The ten tax and total boxes on two rows (ICMS base and amount, the substitution's "0,00",
// products; freight, the insurance's "0,00", expenses, IPI, total); `freteSoFob`: a CIF invoice's
// freight box prints "0,00"; `estrelas`: asterisks, for a sheet that is continued.
void ImprimeTotais(NotaAvulsa& n, int linha1, int linha2, std::array<int, 5> colunas, bool freteSoFob, bool estrelas);

// Text in chunks of `largura` characters (the i-th chunk from 1), "" past the end.
std::string Pedaco(const std::string& texto, int i, int largura);

// ---------------------------------------------------------------------------------------------
// The budgeted sheet engine: an item area of `capacidade` lines from the row after `linhaInicial`,
// continued on further sheets with the amount carried. Each line asks for its row with
// ProximaLinha: a full sheet prints the carried-forward line below its last line, closes the
// sheet (the layout's `quebra`: voided boxes, stub, Novapagina, header) and opens the next one
// with the carried-over line, which takes one of its lines.
struct LinhaTransporte {
    int coluna;
    const char* texto;
    const char* mascara;
};
class FolhasOrcadas {
public:
    struct Config {
        int capacidade;
        int linhaInicial;
        LinhaTransporte aTransportar, deTransporte;
        std::function<void()> quebra;
        // The overflow test follows each line (the full last sheet still breaks, opening a sheet
        // with the carried amount alone) instead of preceding it.
        bool testeDepois = false;
        // The row above a continuation sheet's carried-over line, when it is not `linhaInicial`.
        std::optional<int> linhaContinuacao;
        // Rows from the last line of a full sheet down to its carried-forward line.
        int saltoATransportar = 1;
        // Another area of the sheet (services beside the products) that is used up: the sheet
        // breaks whatever its item lines.
        std::function<bool()> outraAreaCheia;
    };
    FolhasOrcadas(print::TRDprint& rd, Config c) : linha(c.linhaInicial), rd_(rd), c_(std::move(c)) {}

    int linha;              // the row of the last line printed
    int linhasFolha = 0;    // lines used on the current sheet
    int transportado = 0;   // 1 when the sheet opened with the carried-over line
    int folhas = 1;         // sheets of the invoice so far
    double total = 0;       // the product values printed so far
    // All the lines the invoice prints: a sheet breaks only for an invoice of more lines than one
    // sheet holds (the test-after forms need it; the others never reach a full sheet otherwise).
    int contagem = std::numeric_limits<int>::max();

    // Algorithm S then one line: the row of the next line, counted on its sheet.
    int ProximaLinha();
    // A text printed line by line at `coluna`, cut at carriage returns (line feeds dropped), each
    // line a line of the item area.
    void ImprimeTextoLinhas(const std::string& texto, int coluna);
    // After the last line of a test-after form: the overflow test of that line.
    void Conclui();
    // The sheet breaks now when its other area is used up (the item rows stay where they are
    // otherwise); true when it broke.
    bool QuebraSeOutraAreaCheia();

private:
    bool primeira_ = true;
    void TransportaPagina();
    void Quebra();
    print::TRDprint& rd_;
    Config c_;
};

}  // namespace avulsa
