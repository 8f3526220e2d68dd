/*
 * Keeps both forms of the plant in one family A table, with row, column and content spelled out
 * cell by cell, and hands it to Imprime with the consignee and destination check. A field common
 * to both forms therefore has to be moved in both geometries.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Calvimor.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_a;

// The first geometry is the edible form, the second the inedible one. 16 rows from row 20 end on
// row 35, so the block from row 38 stays clear of the items. The differences are small: the
// temperature is at column 132 or 130, the city at 64 or 62, and the consignee, destination and
// seal number cells end in different values.
const Layout kQuenvarCalvimor{
    "6111", "",
    {
        20, 16, 8, 77, 100, 130,
        {
            {38, 30, Conteudo::Notas}, {38, 60, Conteudo::Serie}, {38, 77, Conteudo::PesoPagina},
            {38, 100, Conteudo::QuantidadePagina}, {38, 132, Conteudo::Graus},
            {40, 37, Conteudo::PontoEmbarque}, {40, 110, Conteudo::Remetente}, {42, 37, Conteudo::Marca},
            {42, 112, Conteudo::Consignatario}, {44, 40, Conteudo::Origem}, {44, 112, Conteudo::Embarcador},
            {46, 34, Conteudo::Placas}, {46, 112, Conteudo::Destino, 115, 0}, {48, 49, Conteudo::HoraLacre},
            {48, 112, Conteudo::NumeroLacre, 115, 0}, {50, 90, Conteudo::Vias}, {53, 64, Conteudo::Cidade},
            {53, 101, Conteudo::Dia}, {53, 117, Conteudo::NomeMes}, {53, 150, Conteudo::Ano},
        },
    },
    {
        20, 16, 8, 77, 100, 130,
        {
            {38, 30, Conteudo::Notas}, {38, 60, Conteudo::Serie}, {38, 77, Conteudo::PesoPagina},
            {38, 100, Conteudo::QuantidadePagina}, {38, 130, Conteudo::Graus},
            {40, 37, Conteudo::PontoEmbarque}, {40, 110, Conteudo::Remetente}, {42, 37, Conteudo::Marca},
            {42, 112, Conteudo::Consignatario, 115, 0}, {44, 40, Conteudo::Origem},
            {44, 112, Conteudo::Embarcador}, {46, 34, Conteudo::Placas}, {46, 112, Conteudo::Destino},
            {48, 49, Conteudo::HoraLacre}, {48, 112, Conteudo::NumeroLacre, 0, 115}, {50, 90, Conteudo::Vias},
            {53, 62, Conteudo::Cidade}, {53, 101, Conteudo::Dia}, {53, 117, Conteudo::NomeMes},
            {53, 150, Conteudo::Ano},
        },
    },
    true, Data::EmissaoOuHoje, false, 36, true, true, false, nullptr, false, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioQuenvarCalvimor(TF_CertificadoInspecao*& janela) {
    Imprime(kQuenvarCalvimor, janela, VerificaConsignatarioDestino);
}
