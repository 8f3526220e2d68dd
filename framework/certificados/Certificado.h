#pragma once
// The steps every order-based sanitary certificate shares (edibility check, document kind, lot
// stamping, number and date formats) and the engine of the form family that prints items, an
// observation filled with asterisks and a data block per page, each layout a table of its own.
#include <functional>
#include <string>
#include <vector>

#include "framework/certificados/Forma.h"
#include "host/print/U_CertificadoInspecao.h"
#include "platform/print/RDprint.h"

namespace certificados {

// The edibility check of the selected orders (key 0): COMESTIVEL of the first row the statement
// returns, whose first line carries the layout's ticket. No product: the error message and a
// silent abort.
// With `pedido` given (0 or more), the check of that one order's invoices instead.
int VerificaComestivel(const std::string& ticket, long long pedido = -1);
// The check of one order (the item query's current one) as the forms that stamp per row run it.
int VerificaComestivelPedido(long long pedido);

// 'G' with "Guia de Trânsito" chosen in "Documentos", else 'C'.
char TipoDocumento(const TF_CertificadoInspecao& janela);

// Stamps every lot of the selected orders made under the ordering company's own inspection
// number with the document kind and number. Commits nothing.
// `ticket`, when given, marks the statement's select ("/*PRG# 6111*/").
void MarcaLotesDocumento(char tipo, int numero, const std::string& ticket = std::string());
// The same for one order and product (the forms that stamp per item row); `ticketUpdate` marks
// the UPDATE line too when given.
void MarcaLotesPedidoProduto(char tipo, int numero, long long pedido, long long produto, const std::string& ticket,
                             const std::string& ticketUpdate = std::string());
// The same without a ticket.
void MarcaLotesDocumentoItem(char tipo, int numero, long long pedido, long long produto);

// A number by its mask (",0.000"), right-aligned in `largura` characters.
std::string Numero(double valor, const char* mascara, int largura);

// Today's local date (day number since 1899-12-30); tests may fix it.
double Hoje();
void DefineHoje(std::function<double()> relogio);

// Whether the billing configuration (calculo_faturamento) is "METODO_C"; no row is not.
bool CalculoMetodoC();

// The first `n` characters (not bytes) of a UTF-8 text, and what follows them.
std::string Inicio(const std::string& texto, int n);
std::string Resto(const std::string& texto, int n);
// Characters (not bytes) of a UTF-8 text.
int Tamanho(const std::string& texto);


// The seal time of the window in the long time format; empty when none is given.
std::string HoraLacre(const TF_CertificadoInspecao& janela);

// Memo1 gets back the text it holds now when the guard goes, also by an error: the layouts
// that put the order's observation into it give the user's exact text back.
class GuardaMemo1 {
public:
    explicit GuardaMemo1(TF_CertificadoInspecao*& janela) : janela_(janela), texto_(janela->Memo1->Text()) {}
    ~GuardaMemo1() { janela_->Memo1->setText(texto_); }
    GuardaMemo1(const GuardaMemo1&) = delete;
    GuardaMemo1& operator=(const GuardaMemo1&) = delete;
    const std::string& Texto() const { return texto_; }

private:
    TF_CertificadoInspecao*& janela_;
    std::string texto_;
};

// What a cell prints.
enum class Fonte {
    Descricao, Peso, Quantidade, NaturezaVolume,  // the item row's columns
    Notas, Serie, PesoPagina, QuantidadePagina, Graus,
    PontoEmbarque, Marca, Origem, MeioTransporte, HoraLacre, NumeroLacre,
    Remetente, Consignatario, Embarcador, Destino, Vias, CidadeEmpresa,
    Dia, NomeMes, Ano2,
    // The sender and shipper read before the first item (edit_remetente / edit_embarcador when
    // typed), with the transfer edits over them.
    RemetenteLido, EmbarcadorLido,
    // The origin without the query's fallback under the "METODO_C" billing (the transfer edit
    // still prints); the MEIO_TRANSPORTE and CIDADE columns; the four-digit year.
    OrigemForaMetodoC, MeioTransporteCampo, CidadeItens, Ano4,
    // The origin only under the "METODO_C" billing (the transfer edit always); the item query's
    // CIDADE with a comma; the shipper read before the first item without the transfer edit;
    // the cell's fixed text.
    OrigemSoMetodoC, CidadeItensVirgula, EmbarcadorDigitado, Fixo,
    // The inspection numbers of Q_SIF, five columns apart (" " before each, "," under "METODO_C");
    // the first and the second 82 characters of the current row's OBSERVACAO_CERTIFICADO.
    ListaSIF, ObservacaoCertificado1, ObservacaoCertificado2,
};

// When a cell prints.
enum class Condicao { Sempre, Comestivel, NaoComestivel, ViasPositivas, Transferencia, SemTransferencia, MetodoC, NaoMetodoC,
                      ViasPositivasMetodoC, ViasPositivasNaoMetodoC };

// A cell: row (item row, or relative to the data block's row L), column (with the geometry's
// column delta added when `delta`), font, source, number mask and right-alignment width.
struct Celula {
    int linha;
    int coluna;
    bool delta;
    print::TFonte fonte;
    Fonte fonteTexto;
    Condicao condicao = Condicao::Sempre;
    const char* mascara = nullptr;
    int largura = 0;
    const char* texto = nullptr;  // Fonte::Fixo
};

// The text with every carriage return and line feed turned into one blank (same length).
std::string SemQuebraLinha(const std::string& texto);

struct Geometria {
    int primeiraLinha;
    int linhasPorPagina;
    int delta;
};

// A layout of the family: its ticket, the two geometries, the fixed column shift, the row move of
// the inedible data block, the item columns, the observation's line width and column, the
// "CONTINUA..." column and the data block's cells.
struct LayoutItens {
    const char* ticket;
    Geometria comestivel;
    Geometria naoComestivel;
    int deslocamento;
    bool desceBlocoNaoComestivel;
    std::vector<Celula> itens;
    int larguraObservacao;
    int colunaObservacao;
    int colunaContinua;
    // Data block rows are relative to its first row P (the current row, moved down `desceAntes`
    // rows); after the block the current row is P + `desceDepois` ("CONTINUA..." prints there).
    std::vector<Celula> bloco;
    int desceAntes = 0;
    int desceDepois = 0;
    // The consignee read before the first item: edit_consignatario when typed (else the first
    // row's), cut to `corteConsignatario` characters when not 0.
    bool consignatarioDigitado = false;
    int corteConsignatario = 0;
    // What joins edObsGeral, Memo1 and DBMemo1 into the observation (or Memo1 alone).
    const char* separadorObservacao = "";
    bool observacaoSoMemo1 = false;
    // The date printed: edit_data_emissao when given, else today (or always today).
    bool dataEmissao = false;
    // No edibility check (the geometry is the edible one); the lot stamping's ticket.
    bool semVerificaComestivel = false;
    const char* ticketLotes = "";
    // The data block's rows are the form's own, not relative to the current row.
    bool blocoAbsoluto = false;
    // A full page found by an item puts "CONTINUA..." on the last item line printed (the block
    // leaves the current row alone), else on the current row after the block.
    bool continuaNaUltimaLinha = false;
    // With CheckBox1 checked, the item's trimmed producao_validade_produto on the next row at this
    // column, filled with "*" to `larguraValidade` (0: none).
    int colunaValidade = 0;
    int larguraValidade = 0;
    // Transit guides: consignee and destination print "DIVERSOS" while the window's ImprimeDiversos
    // is set and their edit is empty; the typed consignee alone is cut to `corteDigitado`.
    bool diversos = false;
    int corteDigitado = 0;
    // A sheet of items ends after this many item rows (0: the lines per page); the observation
    // and the fill lines still go to the lines per page.
    int linhasItens = 0;
    // No "CONTINUA..." at a sheet break.
    bool semContinua = false;
    // In place of the observation and fill lines: Memo1's lines one per row under an "OBS : "
    // label at `colunaObservacao`, after a separator of `larguraObservacao` "*" at `colunaSeparador`.
    bool observacaoLinhasMemo1 = false;
    int colunaSeparador = 0;
    // Under "METODO_C" the data block prints the totals last written back to the window.
    bool totaisDaJanelaMetodoC = false;
    // The window's own data block in place of the cells (it reads what is written back).
    void (*dados)(TF_CertificadoInspecao&) = nullptr;
    // Memo1 holds its trimmed text and the first row's certificate observation while the guide
    // prints, and the user's own text again afterwards, whatever happens.
    bool memoComObservacao = false;
};

// What a data-block field of a form prints, when, in which font and number format.
struct CampoBloco {
    formas::Campo campo;
    print::TFonte fonte;
    Fonte fonteTexto;
    Condicao condicao = Condicao::Sempre;
    const char* mascara = nullptr;
    int largura = 0;
};

// The order's values of a form's fields: the page totals, the window's edits, the item row's
// columns (the sender and shipper of the row, the transport "RODOVIARIO - " and the plate),
// the company's place and today's date with a two-digit year.
std::vector<CampoBloco> CamposDoPedido();

// The layout's geometries, item columns, observation and "CONTINUA..." columns and data-block
// cells from the form's edible and inedible tables (the same one for a single form): a column of
// the edible form lying the edible geometry's delta off the inedible one moves with it, a field
// only one form has prints on that form only, other differing fields print each on their own
// form. Block rows count from the block's first row, and the block moves down to it.
void DaForma(LayoutItens& layout, const formas::Forma& comestivel, const formas::Forma& naoComestivel,
             const std::vector<CampoBloco>& campos);

// A transit guide whose sheets end with the window's own data block `dados`: items from row
// `primeira` (`linhas` a sheet) at the four columns, no edibility check, no "CONTINUA...", and
// Memo1's lines under "OBS : " at column 6 after 73 asterisks at `colunaSeparador`.
LayoutItens LayoutBlocoDaJanela(int primeira, int linhas, int colunaDescricao, int colunaPeso, int colunaQuantidade,
                                int colunaNatureza, int colunaSeparador, void (*dados)(TF_CertificadoInspecao&));

// Prints the layout on RDprint1 of the window: the edibility check, one stamping of the lots for
// the whole print, the items with page continuation, the write-back and the window's check of
// consignee and destination (`verifica`) after each item, the observation lines and the data
// block per page.
void ImprimeItensComBloco(const LayoutItens& layout, TF_CertificadoInspecao*& janela,
                          void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados
