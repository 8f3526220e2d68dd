/*
 * Gives the shared memo guide one constant layout and calls it with the window and the consignee
 * and destination check; no row is printed here. Ten rows from row 15 end on row 24, so the block
 * starts on row 25 with no gap, and a further item row would need the block moved down. Each cell
 * names its own row and column, which is why the boarding point can stand on row 35 although it is
 * listed before the cells of row 27.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dastrel.h"

#include "framework/certificados/GuiaObservacaoMemo.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::DataMemo;
using certificados::FonteMemo;
using certificados::LayoutMemo;
using print::comp17;
using print::comp20;
using print::normal;

// 10 item rows from row 15; sender and shipper after the company's inspection number.
const LayoutMemo kLayout{15, 10, 6, 70, 90, 110, 74, 6, 6, comp17, 12, comp17, 72, true,
                         {
                             {25, 22, FonteMemo::Notas},
                             {25, 52, FonteMemo::Serie},
                             {25, 70, FonteMemo::PesoTotal},
                             {25, 90, FonteMemo::VolumeTotal},
                             {25, 110, FonteMemo::Temperatura},
                             {35, 54, FonteMemo::PontoEmbarque21, normal},
                             {27, 90, FonteMemo::RemetenteComSIF},
                             {28, 25, FonteMemo::MarcaFantasia},
                             {28, 90, FonteMemo::Consignatario},
                             {29, 35, FonteMemo::Origem},
                             {29, 90, FonteMemo::EmbarcadorComSIF},
                             {30, 50, FonteMemo::Placa},
                             {30, 90, FonteMemo::Destino},
                             {31, 35, FonteMemo::HoraLacre},
                             {31, 90, FonteMemo::LacreSIF},
                             {35, 91, FonteMemo::Dia, normal},
                             {35, 103, FonteMemo::Mes, normal},
                             {35, 132, FonteMemo::Ano2, normal},
                         }};

}  // namespace

void ImprimeGuiaTransitoDastrel(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoMemo(kLayout, janela, VerificaConsignatarioDestino);
}
