#pragma once
// The engine of the transit guides printed on RDprint2 that close their item list with a line of
// asterisks and Memo1's lines under "OBS:" (Dulvero, Laskiv and Dastrel's forms): a data block
// of the page's sums at the foot of every page, no lots stamped. Each layout is a table.
#include <vector>

#include "host/print/U_CertificadoInspecao.h"
#include "platform/print/RDprint.h"

namespace certificados {

enum class FonteMemo {
    Notas, Serie, PesoTotal, VolumeTotal, Temperatura,
    PontoEmbarque,        // PONTO_EMBARQUE of the row, whole
    PontoEmbarque21,      // the transfer edit or PONTO_EMBARQUE, 21 characters
    RemetenteLido,        // the sender read before the first item
    Remetente,            // the transfer edit, else REMETENTE of the row
    RemetenteComSIF,      // the transfer edit, else SIF_EMPRESA " - " the sender read
    TextoAjuste,          // the cell's text and the value of its setting
    MarcaComAjuste,       // the transfer edit, else the cell's text and its setting's value
    MarcaFantasia,        // the transfer edit, else NOME_FANTASIA " - S.I.F.: " SIF_EMPRESA
    Consignatario,        // "DIVERSOS" when decided, else the consignee read
    Origem,               // the transfer edit, else ESTABELECIMENTO_ORIGEM
    EmbarcadorLido, Embarcador, EmbarcadorComSIF,
    MeioTransporte, Placa,
    Destino,              // "DIVERSOS" when decided, else DESTINO
    HoraLacre,
    LacreSIF,             // NUMERO_LACRE " / S.I.F " SIF
    ViasValor, ViasTexto,
    Cidade20,             // CIDADE of the row, 20 characters
    CidadeEmpresa,        // CIDADE of Q_Empresa right-aligned in 30
    Dia, Mes, Ano2, Ano4,
};

struct CelulaMemo {
    int linha;
    int coluna;
    FonteMemo fonteTexto;
    print::TFonte fonte = print::comp17;
    const char* texto = nullptr;
    const char* ajuste = nullptr;  // the setting whose value follows `texto`
    // The column when the page ends inside the observation lines (0: the same).
    int colunaNaObservacao = 0;
};

enum class DataMemo {
    DigitadaOuFaturamento,  // the typed issue date, else the company's billing date, else today
    NotaSeFaturamento,      // the first row's DATA_EMISSAO when the billing date is known, else today
    DigitadaOuNota,         // the typed issue date, else the first row's DATA_EMISSAO
};

struct LayoutMemo {
    int primeiraLinha;
    int linhas;
    int colunaDescricao, colunaPeso, colunaVolume, colunaEmbalagem;
    int larguraFecho, colunaFecho;
    int colunaObs;
    print::TFonte fonteObs;
    int colunaTexto;
    print::TFonte fonteTexto;
    int larguraTexto;
    bool justifica;  // the line justified to the width (else its first characters)
    std::vector<CelulaMemo> bloco;
    DataMemo data = DataMemo::DigitadaOuNota;
    // RDprint2 at 8 lines per inch and this many lines (0: as the window holds it).
    int linhasOito = 0;
    // The volumes of NUMERO_VOLUMES and the packing of EMBALAGEM (else QUANTIDADE, NATUREZA_VOLUME).
    bool numeroVolumes = false;
    int larguraVolumeTotal = 9;
    // Memo1's text enters the observation untrimmed.
    bool memoInteiro = false;
    // Only the consignee is read before the first item (not the typed sender and shipper).
    bool soConsignatario = false;
    // A transfer edit replaces the row's value only when it holds text.
    bool transferenciaPreenchida = false;
    // The seal number prints only when the row has one.
    bool lacreSoPreenchido = false;
    // The window decides "DIVERSOS" afresh at the next print.
    bool limpaDiversos = false;
};

// Prints the layout on RDprint2 of the window, calling `verifica` after every item. Memo1 holds
// the order's certificate observation while the guide prints and the user's own text again
// afterwards, whatever happens.
void ImprimeGuiaObservacaoMemo(const LayoutMemo& layout, TF_CertificadoInspecao*& janela,
                               void (*verifica)(TF_CertificadoInspecao&));

}  // namespace certificados
