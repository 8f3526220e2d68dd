/*
 * Builds a memo layout once and hands it to the shared guide routine with the consignee and
 * destination check. Ten rows from row 14 end on row 23, directly above the block on row 24, so a
 * further item row would run into the totals unless the block moves too.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Laskiv.h"

#include "framework/certificados/GuiaObservacaoMemo.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::DataMemo;
using certificados::FonteMemo;
using certificados::LayoutMemo;
using print::comp17;
using print::comp20;
using print::normal;

// 10 item rows from row 14; the brand's inspection number is the setting guias/sif_laskiv.
LayoutMemo Laskiv() {
    // The brand cell on row 28 joins a fixed text to the setting, so the number can change without
    // touching this table.
    LayoutMemo l{14, 10, 6, 70, 90, 110, 74, 6, 6, comp17, 12, comp17, 72, false,
                 {
                     {24, 25, FonteMemo::Notas},
                     {24, 52, FonteMemo::Serie},
                     {24, 70, FonteMemo::PesoTotal},
                     {24, 90, FonteMemo::VolumeTotal},
                     {24, 110, FonteMemo::Temperatura},
                     {27, 31, FonteMemo::PontoEmbarque21},
                     {27, 90, FonteMemo::Remetente},
                     {28, 25, FonteMemo::MarcaComAjuste, comp17, "LASKIV - S.I.F.: ", "guias/sif_laskiv"},
                     {28, 90, FonteMemo::Consignatario},
                     {29, 35, FonteMemo::Origem},
                     {29, 90, FonteMemo::Embarcador},
                     {30, 50, FonteMemo::Placa},
                     {30, 90, FonteMemo::Destino},
                     {31, 39, FonteMemo::HoraLacre},
                     {31, 90, FonteMemo::LacreSIF},
                     {32, 80, FonteMemo::ViasTexto},
                     {35, 33, FonteMemo::CidadeEmpresa, normal},
                     {35, 88, FonteMemo::Dia, normal},
                     {35, 99, FonteMemo::Mes, normal},
                     {35, 126, FonteMemo::Ano2, normal},
                 }};
    // Set by name because the list above stops at the cells; without these lines the date,
    // consignee and transfer choices would keep the layout's defaults.
    l.data = DataMemo::NotaSeFaturamento;
    l.soConsignatario = true;
    l.transferenciaPreenchida = true;
    return l;
}

const LayoutMemo kLayout = Laskiv();

}  // namespace

void ImprimeGuiaTransitoLaskiv(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoMemo(kLayout, janela, VerificaConsignatarioDestino);
}
