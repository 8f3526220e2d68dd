/*
 * Fills a memo layout in two steps, the positional list and then one field by name, and keeps the
 * result as a constant for the shared guide routine. 14 rows from row 15 end on row 28, which
 * leaves row 29 free above the block on row 30.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel_Para.h"

#include "framework/certificados/GuiaObservacaoMemo.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::DataMemo;
using certificados::FonteMemo;
using certificados::LayoutMemo;
using print::comp17;
using print::comp20;
using print::normal;

// 14 item rows from row 15; a page that ends inside the observation moves the invoice numbers
// and the series.
LayoutMemo DastrelPara() {
    // The last value of the first two cells is the column for a page that ends inside the
    // observation: the invoice numbers go from 23 to 27, the series from 53 back to 50.
    LayoutMemo l{15, 14, 4, 66, 85, 108, 74, 4, 4, normal, 10, normal, 72, true,
                 {
                     {30, 23, FonteMemo::Notas, comp17, nullptr, nullptr, 27},
                     {30, 53, FonteMemo::Serie, comp17, nullptr, nullptr, 50},
                     {30, 66, FonteMemo::PesoTotal},
                     {30, 85, FonteMemo::VolumeTotal},
                     {30, 108, FonteMemo::Temperatura},
                     {32, 88, FonteMemo::RemetenteComSIF},
                     {33, 88, FonteMemo::Consignatario},
                     {34, 90, FonteMemo::EmbarcadorComSIF},
                     {35, 50, FonteMemo::Placa},
                     {35, 88, FonteMemo::Destino},
                     {36, 35, FonteMemo::HoraLacre},
                     {36, 88, FonteMemo::LacreSIF},
                     {40, 75, FonteMemo::Dia, normal},
                     {40, 98, FonteMemo::Mes, normal},
                     {40, 125, FonteMemo::Ano4, normal},
                 }};
    l.larguraVolumeTotal = 10;
    return l;
}

const LayoutMemo kLayout = DastrelPara();

}  // namespace

void ImprimeGuiaTransitoDastrelPara(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoMemo(kLayout, janela, VerificaConsignatarioDestino);
}
