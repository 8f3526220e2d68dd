#pragma once
// The certificate window's methods as the invoice-based certificate and guide layouts call them
// (the consignee check, the line-break cleaner, the edibility check and the window's data blocks)
// and the print frame most of those layouts share: certificate lines page by page, the joined or
// three-piece observation and a data block on every page, each layout a table.
#include <string>
#include <vector>

#include "framework/certificados/Forma.h"
#include "host/print/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/print/RDprint.h"

namespace certificado_avulso {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// What a data block reads while it prints: the window, the billing configuration ("METODO_C")
// and the company's print switch, the column shift, the page totals and the values the layout
// kept for the whole call.
struct Contexto {
    Janela& j;
    bool metodoC = false;
    bool idc = false;
    int deslocamento = 0;
    double pesoPagina = 0;
    double quantidadePagina = 0;
    std::string consignatario;
    std::string destino;
    std::string remetente;
    std::string embarcador;
    std::string notas;  // in place of the row's NOTAS when not empty
    bool comestivel = true;

    std::string Campo(const char* nome) const;
};

struct Celula;
using Valor = std::string (*)(Contexto&, const Celula&);

// When a cell prints.
enum class Quando { Sempre, C, NaoC, I, NaoI, Diversos, NaoDiversos, HoraDada, GrauDado, Comestivel, NaoComestivel };

// A data-block cell: its row and column (under "METODO_C" the C ones when given), what it
// prints, when, in which font; `imp` prints it in the page's default font (Imp).
struct Celula {
    int linha;
    int coluna;
    Valor valor;
    Quando quando = Quando::Sempre;
    print::TFonte fonte = print::comp17;
    int linhaC = 0;
    int colunaC = 0;
    const char* texto = nullptr;  // a fixed text, or the setting naming one
    bool imp = false;
};

void ImprimeCelulas(const std::vector<Celula>& celulas, Contexto& x);

// The values cells print.
namespace valores {
std::string Notas(Contexto&, const Celula&);
std::string Serie(Contexto&, const Celula&);
std::string SerieTres(Contexto&, const Celula&);      // "3" when edSerie holds "1"
std::string PesoJanela(Contexto&, const Celula&);     // PesoTotal ",0.000" in 15
std::string QuantidadeJanela(Contexto&, const Celula&);  // QuantidadeTotal ",0.00" in 10
std::string PesoPagina(Contexto&, const Celula&);
std::string QuantidadePagina(Contexto&, const Celula&);
std::string QuantidadePagina9(Contexto&, const Celula&);  // ",0.000" in 9
std::string QuantidadePaginaEm9(Contexto&, const Celula&);  // ",0.00" in 9
std::string PesoImpressao(Contexto&, const Celula&);
std::string QuantidadeImpressao9(Contexto&, const Celula&);
std::string Graus(Contexto&, const Celula&);
std::string TempGraus(Contexto&, const Celula&);
std::string PontoEmbarque(Contexto&, const Celula&);
std::string PontoEmbarque21(Contexto&, const Celula&);
std::string PontoEmbarque30(Contexto&, const Celula&);
std::string Remetente(Contexto&, const Celula&);
std::string RemetenteGuardado(Contexto&, const Celula&);
std::string Embarcador(Contexto&, const Celula&);
std::string Embarcador35(Contexto&, const Celula&);
std::string EmbarcadorGuardado(Contexto&, const Celula&);
std::string CidadeEmpresa(Contexto&, const Celula&);
std::string NomeEmpresa(Contexto&, const Celula&);
std::string NomeEmpresa35(Contexto&, const Celula&);
std::string Fixo(Contexto&, const Celula&);
std::string Ajuste(Contexto&, const Celula&);        // the setting `texto` names; missing: an error naming it
std::string FirmaAjuste(Contexto&, const Celula&);   // "LASKIV - " and the setting `texto`
std::string FixoSif(Contexto&, const Celula&);       // `texto` + the row's SIF
std::string MeioTransporte(Contexto&, const Celula&);
std::string RodoviarioMeio(Contexto&, const Celula&);
std::string RodoviarioPlaca(Contexto&, const Celula&);
std::string MeioEPlaca(Contexto&, const Celula&);    // meio " - " placa
std::string Placa(Contexto&, const Celula&);
std::string TransporteRodoviario(Contexto&, const Celula&);  // the "RODOVIARIO" rules of the switch
std::string TransporteOuPlaca(Contexto&, const Celula&);     // meio, else "ROD: " + placa
std::string HoraLacre(Contexto&, const Celula&);
std::string HoraLacreOuX(Contexto&, const Celula&);
std::string NumeroLacre(Contexto&, const Celula&);
std::string LacreSif(Contexto&, const Celula&);      // lacre " / S.I.F " SIF
std::string Vias(Contexto&, const Celula&);
std::string ViasTexto(Contexto&, const Celula&);
std::string Lugar24(Contexto&, const Celula&);       // CIDADE right-aligned in 24, ","
std::string Lugar30(Contexto&, const Celula&);       // CIDADE "," right-aligned in 30
std::string Cidade(Contexto&, const Celula&);
std::string CidadeVirgula(Contexto&, const Celula&);
std::string Dia(Contexto&, const Celula&);
std::string Mes(Contexto&, const Celula&);
std::string Ano4(Contexto&, const Celula&);
std::string Ano2(Contexto&, const Celula&);
std::string DiaEmissao(Contexto&, const Celula&);
std::string MesEmissao(Contexto&, const Celula&);
std::string AnoEmissao4(Contexto&, const Celula&);
std::string Estabelecimento(Contexto&, const Celula&);       // ESTABELECIMENTO_ORIGEM "- S.I.F " EdtSif
std::string EstabelecimentoDigitado(Contexto&, const Celula&);  // edtEstabelecimentoOrigem, else the row's
std::string EstabelecimentoMarca(Contexto&, const Celula&);  // I: MARCA " - S.I.F " SIF, else Estabelecimento
std::string EstabelecimentoOuSif(Contexto&, const Celula&);  // the row's, else "S.I.F " SIF
std::string ConsignatarioDiversos(Contexto&, const Celula&);  // "DIVERSOS" by the flag, else the reference
std::string DestinoDiversos(Contexto&, const Celula&);
std::string Consignatario(Contexto&, const Celula&);         // the one kept for the call
std::string ConsignatarioReferencia(Contexto&, const Celula&);
std::string ConsignatarioLinhaDiversos(Contexto&, const Celula&);  // the row's, "DIVERSOS" by the flag
std::string Destino(Contexto&, const Celula&);
std::string Marca(Contexto&, const Celula&);
std::string MarcaOuAjuste(Contexto&, const Celula&);  // MARCA unless blank, else the setting `texto`
std::string SifEdtOuLinha(Contexto&, const Celula&);  // "SIF - " EdtSif, else the row's SIF
std::string SifLinha(Contexto&, const Celula&);       // "SIF - " the row's SIF
}  // namespace valores

// The window's methods.
void VerificaConsignatarioDestino(Janela& janela);
std::string SubstituiQuebraLinha(Janela& janela, const std::string& texto);
// COMESTIVEL of the invoice's products (1 edible); `ticket` goes after SELECT. No product: the
// message and a silent abort.
int VerificaComestivel(Janela& janela, const std::string& ticket = std::string());
void ImprimeDadosCertificadoUlmerat(Janela& janela);
void ImprimeDadosGuiaPintel(Janela& janela);
void ImprimeDadosCertificadoAmbrel(Janela& janela);
void ImprimeDadosGuiaAmbrel(Janela& janela);
void ImprimeDadosGuiaLaskiv(Janela& janela);

// The memo's text without leading and trailing blanks and control characters.
std::string MemoAparado(const Janela& janela);
// The number formats of the certificate lines.
std::string Peso15(double v);
std::string Quantidade10(double v);
std::string Inicio(const std::string& texto, int n);
std::string Resto(const std::string& texto, int n);
int Tamanho(const std::string& texto);
// The pieces of the three-piece observation: pieces of `largura` from the untrimmed memo, the
// first when the trimmed text is longer than 1, the second past `largura`, the third past twice
// `largura` (every character up to three widths prints).
std::vector<std::string> TresPecas(const Janela& janela, int largura);

// The frame's geometry: first body row, body rows, the line columns (shift included).
struct Geometria {
    int primeira;
    int linhas;
    int descricao, peso, quantidade, natureza;
};

enum class FormaObservacao { Juntada, TresPecas };

struct Quadro {
    Geometria g;
    int continua;               // "CONTINUA..." of the line loop, on the last line's row
    void (*bloco)(Contexto&);   // the page's data block
    FormaObservacao forma;
    int largura;                // joined pieces / three pieces
    int coluna;                 // piece column
    // Joined: a guide breaks first when Memo1 has a line and the body is full ("CONTINUA..." on
    // the last line's row at this column; 0: no such break), and a break before a piece prints
    // "CONTINUA..." on the current row at `continuaPeca` (0: none).
    int continuaMemo = 0;
    int continuaPeca = 0;
    // The current row the block leaves (rows below the body) where a piece's "CONTINUA..." goes.
    int desceBloco = 0;
    // Three-piece: the separator's asterisks and column, the "CONTINUA..." columns of a break at
    // the separator, before piece 1 and before pieces 2 and 3.
    int asteriscos = 0, colunaSeparador = 0;
    int continuaSeparador = 0, continuaPeca1 = 0, continuaPeca23 = 0;
    // The kept consignee's length (0: whole).
    int corteConsignatario = 0;
};

// The data block of the forms that share one list of texts (invoice numbers, series, weight,
// quantity, temperature, shipping point, sender, brand, consignee, establishment, shipper,
// transport, destination, seal time and number, copies, place, day, month, year) at `posicoes`
// (a place row of 0: none); a certificate prints its page totals, a guide the window's.
std::vector<Celula> BlocoPorPosicoes(const certificados::formas::Posicao (&posicoes)[certificados::formas::kCampos],
                                     bool guia, Valor marca, const char* textoMarca = nullptr);

// What a data-block field of a form prints, when and in which font (`texto` a fixed text or the
// setting naming one; `imp` the page's default font).
struct CampoBloco {
    certificados::formas::Campo campo;
    Valor valor;
    Quando quando = Quando::Sempre;
    print::TFonte fonte = print::comp17;
    const char* texto = nullptr;
    bool imp = false;
};

// The data-block cells of `campos` at the positions of the edible and the inedible form (the same
// one for a single form): a field both forms place alike prints once, the others each on its own
// form (such a field takes no condition of its own).
std::vector<Celula> CelulasDaForma(const certificados::formas::Forma& comestivel,
                                   const certificados::formas::Forma& naoComestivel, const std::vector<CampoBloco>& campos);

// The frame of a form's body with the joined observation (pieces of the form's width at the
// description's column, "CONTINUA..." at the form's column) and the data block `bloco`.
Quadro QuadroDe(const certificados::formas::Forma& forma, void (*bloco)(Contexto&));

// Prints one document of the frame on the window's RDprint1.
void ImprimeQuadro(const Quadro& quadro, Janela*& janela, bool comestivel = true);

}  // namespace certificado_avulso
