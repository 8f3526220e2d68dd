#pragma once
// What every return layout shares: the statements (the rural property's address, the return
// header, the items with the sold invoices' discounts, the sold-invoice references, the company
// lookup, the write-back block), the run over the returns selected under key 0 of
// MERIX.CLAUSULA_IN (company hand-over, print dialog, page set-up, the number of each form, the
// write-back through the print job's rules) and the item area's row kinds. A layout is its page
// set-up, its options and the routine that prints one return's sheet.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/print/U_Devolucao_Nota_Saida.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Comum.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace devolucao {

using LayoutDevolucao = void (*)(TF_Devolucao_Nota_Saida*, print::TRDprint*);

// ---------------------------------------------------------------------------------------------
// Statements.

// The chosen property's address (:propriedade); a missing value reads '0'.
std::string ConsultaPropriedade();

struct OpcoesCabecalho {
    bool horaEntrada = true;   // HORA_ENTRADA, the server's time
    bool tipoNota = true;      // DEVOLUCAO_CLIENTE.TIPO_NOTA
    bool substituicao = true;  // the ICMS-ST base and amount
    bool propriedade = false;  // the client's address from the property (bound :P_* values)
    bool observacaoDevolucao = false;  // OBSERVACOES is the return's own OBSERVACAO
    bool volumesZero = false;  // QUANTIDADE_VOLUMES is 0, not the returned quantities
    bool tipoPessoaTransportadora = false;  // TIPO_PESSOA_TRANSP, the carrier's entity kind
    std::string comentario;    // the ticket comment after SELECT ("/*PRG#7920*/")
    bool validadeSuframa = false;  // CLIENTE.DATA_VALIDADE_SUFRAMA after CLIENTE.SUFRAMA
    // RAZAO_SOCIAL_CLIENTE and CGC_CLIENTE are the client's own columns (no entity record).
    bool clienteProprio = false;
    std::string ordem;         // the header's ORDER BY list (empty: no order)
};
// One row per selected return that has an entry invoice; no order. With `propriedade` the address
// columns are the parameters P_ENDERECO, P_BAIRRO, P_INSCRICAO, P_CIDADE, P_CEP and P_UF.
std::string ConsultaCabecalho(const OpcoesCabecalho& o = {});
// The return's items (:ID_DEVOLUCAO_CLIENTE) by product code, then the sold invoices' discounts;
// `soItens`: the items alone, in the order they were typed.
std::string ConsultaItens(const std::string& comentario = {}, bool soItens = false);
// The WHERE of the return's items (:ID_DEVOLUCAO_CLIENTE): each item with its return, product, sold
// item and invoice, the invoice's client, the client's state and the product's ICMS item for the
// state's region and the invoice's order category.
std::string CondicoesItens();
// The tables (and `tabelas`, ", "-led) and conditions of the return's items (:ID_DEVOLUCAO_CLIENTE)
// with their sold invoices, products and ICMS group items.
std::string FonteItens(const std::string& tabelas = {});
// The items and discounts followed by each sold invoice's body observation as up to three rows
// of 130 characters; `ipi`: the items' IPI amount and rate (VALOR_IPI, ALIQUOTA_IPI).
std::string ConsultaItensObservacoes(const std::string& comentario, bool ipi);
// The items and discounts by description, with QTD_ITENS, the rows of the whole result.
std::string ConsultaItensContados(const std::string& comentario);
// The entry invoice's ICMS rows (:SEQUENCIAL_NOTA_ENTRADA).
std::string ConsultaTributacao();
// The sold invoices the return returns (:ID_DEVOLUCAO_CLIENTE).
std::string ConsultaReferencias(const std::string& comentario = {});
// The companies of the sold invoices of the selected returns.
std::string ConsultaEmpresas(const std::string& comentario = {});
// The write-back (:id_devolucao_cliente, :nota, :empresa): state 'I' and the printed number, the
// company's counter raised to it (unless not `contador`); commits.
// `extra`: further statements (same parameters) before the COMMIT.
std::string BlocoGravacao(const std::string& comentario = {}, bool contador = true, const std::string& extra = {});

// ---------------------------------------------------------------------------------------------
// The run.

// A place on the form (linha 0: the form has none there).
struct Pos {
    int linha = 0, coluna = 0;
};

// One return of the run, as the layout prints it.
struct Devolucao {
    TF_Devolucao_Nota_Saida& janela;
    print::TRDprint& rd;
    db::Query& cabecalho;  // the header query on this return's row
    double numero = 0;     // the number the form prints
    std::string documento;  // the client's document with the customer document mask
    std::string comentario;  // the layout's ticket comment

    const db::Field& Campo(const char* nome) const { return cabecalho.FieldByName(nome); }
    std::string Texto(const char* nome) const { return cabecalho.FieldByName(nome).AsString(); }
    double Valor(const char* nome) const { return cabecalho.FieldByName(nome).AsFloat(); }
    std::string Formata(const char* mascara, const char* nome) const {
        return impressao::Formata(mascara, cabecalho.FieldByName(nome));
    }
    // The number with the "000000" mask.
    std::string NumeroFormulario() const { return impressao::NumeroFormulario(numero); }
    db::Value Chave() const { return cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE").AsVariant(); }
    // Neither printed ('I') nor cancelled ('C'): the return is written back.
    bool Grava() const;
    // A text at a place of the form (none when the form has no such place); with a font set.
    void Imp(Pos p, const std::string& texto) const {
        if (p.linha > 0) rd.Imp(p.linha, p.coluna, texto);
    }
    void ImpF(Pos p, const std::string& texto, print::TFonte fonte) const {
        if (p.linha > 0) rd.ImpF(p.linha, p.coluna, texto, fonte);
    }
};

// The header's nature of operation and client block (the nature in `fonteNatureza`, none: the
// page's pitch), the client's document with the customer document mask.
struct QuadroCliente {
    Pos natureza;
    print::TFonte fonteNatureza;
    Pos cfop, nome, documento, emissao, endereco, bairro, cep, entrada, cidade, fone, uf, inscricao, hora;
};
void ImprimeCliente(const Devolucao& d, const QuadroCliente& q);
// The two rows of five total boxes: ICMS base and amount, ICMS-ST base and amount (the entry
// invoice's with `substituicao`, else "0,00"), products; freight, insurance, other expenses, IPI,
// the invoice's total.
struct QuadroTotais {
    int linha1, linha2;
    int colunas[5];
};
void ImprimeTotais(const Devolucao& d, const QuadroTotais& q, bool substituicao);
// The carrier, volume and weight boxes (the plate in comp12; the weights in `mascaraPeso`,
// right-aligned to `larguraPeso` unless 0).
struct QuadroTransporte {
    Pos transportadora, tipoFrete, placa, cgc, endereco, cidade, uf, inscricao, volumes, especie, bruto, liquido;
    const char* mascaraPeso = "#,##0.000";
    int larguraPeso = 9;
};
void ImprimeTransporte(const Devolucao& d, const QuadroTransporte& q);

enum class Numeracao {
    Entrada,  // the entry invoice's NOTA_ENTRADA
    Alocada,  // the company's next form number when controla_formulario is 0 and the return is
              // written back; a reprint prints the number first printed
};

struct FormularioDevolucao {
    // Hand-over by the selection's company (of the sold invoices); `outros`, when set, takes every
    // company not listed.
    std::vector<std::pair<int, LayoutDevolucao>> entregas;
    LayoutDevolucao outros = nullptr;
    bool dialogo = false;  // the print dialog first
    // Page set-up; what is not given keeps the printer's value.
    int linhas = 66, colunas = 80;
    std::optional<print::TLinhasPorPolegada> lpp;
    std::optional<print::TFonteTamanho> fonte;
    std::optional<bool> spooler;
    bool preview = false;
    bool setup = true;
    OpcoesCabecalho cabecalho;
    Numeracao numeracao = Numeracao::Entrada;
    // The entry invoice's states (SITUACAO) that keep a return from being written back, besides
    // the return's own 'I' and 'C'.
    std::string entradaSemGravacao;
    // The allocation's number from another series than the company's counter: the next number
    // (parameter :empresa) under the counter's lock; its write-back leaves the counter alone.
    std::string serie;
    // The layout's own header statement, in place of the property and header queries.
    std::string consulta;
    // Alocada: controla_formulario not 0 prints the stored number (false: the setting is not read).
    bool controlaFormulario = true;
    // A cancelled kit set-up ends the run silently before any return is numbered.
    bool setupEncerra = false;
    // The client's address from the property chosen in the window (false: always the client's).
    bool propriedade = true;
    // The write-back raises the company's counter to the printed number.
    bool contador = true;
    // The return kinds (DEVOLUCAO_CLIENTE.TIPO_NOTA) an allocating layout prints with their entry
    // number: no number is drawn for them and their write-back leaves the counter alone.
    std::vector<std::string> tiposSemSorteio;
    // Statements the write-back runs before its COMMIT (:ID_DEVOLUCAO_CLIENTE, :nota).
    std::string gravacaoExtra;
    // A failed write-back names the return and the number it was printed with.
    bool nomeiaFalha = false;
    // The allocation's six-digit rule (a number ending in six zeros is raised by one).
    bool regraSeisDigitos = false;
    // Prints one return's sheet.
    std::function<void(Devolucao&)> imprime;
};

// The hand-over of a layout that serves several companies: every selected return's company is
// looked up; a selection whose returns go to different layouts is refused (message, silent
// abort). Gives the layout the run goes to, nullptr for the layout itself (no company, or one it
// prints).
LayoutDevolucao Destino(const std::vector<std::pair<int, LayoutDevolucao>>& entregas, LayoutDevolucao outros,
                        const std::string& comentario = {});

// The run over the selection: hand-over (the target prints the whole run and the call ends with
// a silent abort), print dialog, page set-up, Abrir/Setup, the property and header queries, and
// per return the number, the layout's sheet and the write-back; Fechar. The print job's rules
// hold (TrabalhoNotas): a return is written back only when its page reaches a printer; a stopped
// run keeps the returns written back before and drops the stopped one's sheet.
void ImprimeDevolucoes(TF_Devolucao_Nota_Saida& janela, print::TRDprint& rd, const FormularioDevolucao& f);

// The customer document mask: a company's (J) or a person's groups cut from the stored text.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc);

// ---------------------------------------------------------------------------------------------
// The item area.

// Where a layout prints the item columns (0: not printed).
struct ColunasItens {
    int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, unitario, total, aliquota;
    int larguraCodigo = 7;
    const char* mascaraCodigo = "#######";
    int descontoDescricao = 0;  // the discount line's description column (0: the description's)
    int descontoValor = 0;      // the discount line's amount column (0: the total's)
    int larguraDescricao = 40;
    int larguraQuantidade = 7;
    int larguraPeso = 7;
    const char* mascaraAliquota = "#0.0";
    int larguraClassificacao = 5;
    int textoLinhas;            // the observation line's column (impressao::ImprimeTextoLinhas)
};
// Prints the current row of the item query at `linha` by its kind: a product line, a discount
// line, or an observation, which goes to `observacao`.
void ImprimeItem(Devolucao& d, db::Query& itens, int linha, const ColunasItens& c,
                 const std::function<void(const std::string&)>& observacao);
// Prints the return's item rows from the row after `linha` (raised before each row) and gives the
// counted lines (one per row); observation lines may take further rows, not counted.
int ImprimeItens(Devolucao& d, db::Query& itens, int& linha, const ColunasItens& c);
// After the items: one empty row, then the entry invoice's OBSERVACOES in pieces of `largura` at
// `coluna`, one counted row each; gives the pieces printed.
int ImprimeObservacoes(Devolucao& d, int& linha, int largura, int coluna);
// The references: when the return has sold invoices, the heading on `primeira` and one sold
// invoice per following row up to `ultima`; the rest is not printed. Gives the row below the last
// printed one (`primeira` when nothing was printed).
int ImprimeReferencias(Devolucao& d, int primeira, int ultima, int coluna);
// The lower item list: the product rows again from the row after `linha`.
void ImprimeListaInferior(Devolucao& d, int linha, const ColunasItens& c);

// Opens a per-return statement with its key bound.
void AbrePorDevolucao(db::Query& q, const std::string& sql, const char* parametro, const db::Value& chave);

}  // namespace devolucao
