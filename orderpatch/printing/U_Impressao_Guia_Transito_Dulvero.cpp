/*
 * Fills a memo layout for a long form and passes it to the shared guide routine with the consignee
 * and destination check. The positional list sets rows, columns and cells, the fields after it
 * adjust what the list does not cover, and kLayout keeps the result for every print. 19 rows from
 * row 19 end on row 37, and the block runs from row 39 to row 54, within the 68 lines of the page.
 */
#include "orderpatch/printing/U_Impressao_Guia_Transito_Dulvero.h"

#include "framework/certificados/GuiaObservacaoMemo.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::DataMemo;
using certificados::FonteMemo;
using certificados::LayoutMemo;
using print::comp17;
using print::comp20;
using print::normal;

// 19 item rows from row 19; the plant's inspection number of the origin is the setting
// guias/sif_dulvero.
LayoutMemo Dulvero() {
    // A cell with a setting name after its text, as on row 46, adds the number from that setting;
    // the one on row 44 names no setting and has just its text.
    LayoutMemo l{19, 19, 4, 73, 95, 115, 78, 2, 4, comp17, 8, comp17, 74, true,
                 {
                     {39, 19, FonteMemo::Notas},
                     {39, 56, FonteMemo::Serie},
                     {39, 73, FonteMemo::PesoTotal},
                     {39, 95, FonteMemo::VolumeTotal},
                     {42, 23, FonteMemo::PontoEmbarque, comp20},
                     {42, 84, FonteMemo::RemetenteLido, comp20},
                     {44, 23, FonteMemo::TextoAjuste, comp20, "DULVERO"},
                     {44, 88, FonteMemo::Consignatario, comp20},
                     {46, 33, FonteMemo::TextoAjuste, comp20, "S.I.F.: ", "guias/sif_dulvero"},
                     {46, 88, FonteMemo::EmbarcadorLido, comp20},
                     {48, 26, FonteMemo::MeioTransporte, comp20},
                     {48, 84, FonteMemo::Destino, comp20},
                     {50, 23, FonteMemo::HoraLacre, comp20},
                     {50, 84, FonteMemo::LacreSIF, comp20},
                     {51, 71, FonteMemo::ViasValor},
                     {54, 66, FonteMemo::Cidade20},
                     {54, 97, FonteMemo::Dia},
                     {54, 107, FonteMemo::Mes},
                     {54, 127, FonteMemo::Ano4},
                 }};
    l.data = DataMemo::DigitadaOuFaturamento;
    l.linhasOito = 68;
    l.numeroVolumes = true;
    l.larguraVolumeTotal = 10;
    l.memoInteiro = true;
    l.lacreSoPreenchido = true;
    l.limpaDiversos = true;
    return l;
}

const LayoutMemo kLayout = Dulvero();

}  // namespace

void ImprimeGuiaTransitoDulvero(TF_CertificadoInspecao*& janela) {
    certificados::ImprimeGuiaObservacaoMemo(kLayout, janela, VerificaConsignatarioDestino);
}
