#pragma once
// The certificate forms that only print (no edibility check, no lot stamping, no write-back):
// item lines, a continuation on the last item row, an asterisk line, observation pieces of a
// fixed width, a temperature line and a data block on every form, each layout a table.
#include <string>
#include <vector>

#include "host/print/U_CertificadoInspecao.h"
#include "platform/print/RDprint.h"

namespace certificados::familia_c {

// What a cell prints.
enum class Conteudo {
    Descricao, Peso, Quantidade, NaturezaVolume,  // the item row's columns
    Notas, Serie, PesoPagina, QuantidadePagina, Graus,
    Remetente,      // edtRemetente when transferring, else the sender read before the items
    RemetenteLido,  // the sender read before the items, never the transfer edit
    MarcaEmpresa,   // edtMarca when transferring, else NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA
    Consignatario, ConsignatarioDiversos,  // the latter "DIVERSOS" by the window's flag
    Origem, Embarcador, Placa, Destino, DestinoDiversos, HoraLacre, NumeroLacre,
    Vias,       // "00"
    ViasTexto,  // edVias's text as shown
    PontoEmbarque,       // edtPontoEmbarque when transferring, else the column
    PontoEmbarqueCampo,  // the column
    Dia, NomeMes, Ano2, Ano4,
    Fixo,       // the cell's own text
    FixoSif,    // the cell's own text + the item row's SIF
    NomeEmpresa,  // Q_Empresa's NOME_EMPRESA
};

enum class Condicao { Sempre, SoNoFinal, HoraDada, ViasPositivas };

// The default font: the cell prints with Imp at the printer's default pitch.
inline constexpr print::TFonte kPadrao{0};

struct Celula {
    int linha;  // 0 = the current row (item lines)
    int coluna;
    print::TFonte fonte;
    Conteudo conteudo;
    Condicao condicao = Condicao::Sempre;
    const char* mascara = nullptr;
    int largura = 0;  // right-aligned to this width when a mask is given, else cut to it (0: whole)
    const char* texto = nullptr;
};

// Where the issue date comes from when edit_data_emissao holds none.
enum class DataSemEmissao { ItemDataEmissao, DataFaturamento };

struct Layout {
    // The page set-up the layout gives the window's printers before its first line.
    void (*preparaImpressoras)(TF_CertificadoInspecao&);
    int impressora;  // 1 = RDprint1, 2 = RDprint2
    int primeiraLinha;
    int linhasPorPagina;
    std::vector<Celula> itens;
    std::vector<Celula> bloco;
    // "CONTINUA...": its column and font, on the last item row (or the row after it).
    int colunaContinua;
    print::TFonte fonteContinua;
    bool continuaAbaixo;
    // The asterisk line after the items.
    int asteriscos;
    int colunaAsteriscos;
    print::TFonte fonteAsteriscos;
    // The list's end goes on when Memo1 has lines (else when the observation is not empty), or the
    // page has room.
    bool fimPorLinhasMemo;
    // Observation pieces of `larguraObservacao` characters, at most `pecas` (0: as many as the text
    // needs), each at `colunaObservacao`.
    int larguraObservacao;
    int pecas;
    int colunaObservacao;
    print::TFonte fonteObservacao;
    // "Temp.: " line at this column before the last block (0: none).
    int colunaTemperatura;
    // The sender and shipper read before the items carry SIF_EMPRESA + " - " in front.
    bool prefixoSif;
    // The typed consignee is taken trimmed (else as typed).
    bool consignatarioAparado;
    DataSemEmissao data;
};

// Prints the layout on the window: `verifica` after each item (the window's consignee and
// destination check).
void Imprime(const Layout& layout, TF_CertificadoInspecao*& janela, void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados::familia_c
