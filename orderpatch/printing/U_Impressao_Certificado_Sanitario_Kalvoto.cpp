#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Kalvoto.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_a;

// Kalvoto's page, given once the check has found products and kept after the print.
void PreparaKalvoto(TF_CertificadoInspecao& j) {
    j.RDprint1.TamanhoQteLinhas = 57;
    j.RDprint1.TamanhoQteColunas = 155;
    j.RDprint1.TamanhoQteLPP = print::Oito;
    j.RDprint1.FonteTamanhoPadrao = print::S20cpp;
}

const Layout kKalvoto{
    "8165", "",
    {
        20, 16, 8, 80, 103, 122,
        {
            {37, 30, Conteudo::Notas}, {37, 60, Conteudo::Serie}, {37, 80, Conteudo::PesoPagina},
            {37, 103, Conteudo::QuantidadePagina}, {37, 122, Conteudo::Graus},
            {40, 37, Conteudo::PontoEmbarque}, {40, 106, Conteudo::Remetente}, {41, 37, Conteudo::Marca},
            {41, 110, Conteudo::Consignatario}, {43, 49, Conteudo::Origem}, {43, 110, Conteudo::Embarcador},
            {44, 36, Conteudo::PlacaVeiculo}, {44, 49, Conteudo::HoraLacre}, {44, 106, Conteudo::Destino},
            {45, 106, Conteudo::NumeroLacre}, {47, 88, Conteudo::Vias}, {53, 64, Conteudo::Cidade},
            {53, 101, Conteudo::Dia}, {53, 115, Conteudo::NomeMes}, {53, 150, Conteudo::Ano},
        },
    },
    {
        24, 11, 8, 78, 100, 119,
        {
            {36, 30, Conteudo::Notas}, {36, 60, Conteudo::Serie}, {36, 78, Conteudo::PesoPagina},
            {36, 100, Conteudo::QuantidadePagina}, {39, 37, Conteudo::PontoEmbarque},
            {39, 106, Conteudo::Remetente}, {39, 120, Conteudo::Graus}, {41, 37, Conteudo::Marca},
            {41, 106, Conteudo::Consignatario}, {43, 49, Conteudo::Origem}, {43, 106, Conteudo::Embarcador},
            {45, 36, Conteudo::PlacaVeiculo}, {45, 49, Conteudo::HoraLacre}, {45, 106, Conteudo::Destino},
            {47, 110, Conteudo::NumeroLacre}, {50, 88, Conteudo::Vias}, {53, 52, Conteudo::Cidade},
            {53, 86, Conteudo::Dia}, {53, 105, Conteudo::NomeMes}, {53, 140, Conteudo::Ano},
        },
    },
    false, Data::HojeNaTrocaSalvoIdc, true, 0, false, false, true, "FRIGORIFICO KALVOTO LTDA", false, PreparaKalvoto,
};

}  // namespace

void ImprimeCertificadoSanitarioKalvoto(TF_CertificadoInspecao*& janela) {
    Imprime(kKalvoto, janela, VerificaConsignatarioDestino);
}
