#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

using namespace certificados::familia_a;

// A function's own constant: the plants' layouts copy it while the library loads.
const Geometria& FormaComestivelQuenvar() {
    static const Geometria forma{
        16, 18, 8, 80, 103, 122,
        {
            {35, 30, Conteudo::Notas}, {35, 60, Conteudo::Serie}, {35, 80, Conteudo::PesoPagina},
            {35, 103, Conteudo::QuantidadePagina}, {35, 122, Conteudo::Graus},
            {37, 37, Conteudo::PontoEmbarque}, {37, 106, Conteudo::Remetente}, {39, 37, Conteudo::Marca},
            {39, 106, Conteudo::Consignatario}, {41, 49, Conteudo::Origem}, {41, 106, Conteudo::Embarcador},
            {43, 36, Conteudo::Placas}, {43, 106, Conteudo::Destino}, {45, 49, Conteudo::HoraLacre},
            {45, 106, Conteudo::NumeroLacre}, {47, 99, Conteudo::Vias}, {50, 64, Conteudo::Cidade},
            {50, 101, Conteudo::Dia}, {50, 115, Conteudo::NomeMes}, {50, 150, Conteudo::Ano},
        },
    };
    return forma;
}

namespace {

const Layout kQuenvar{
    "6111", "",
    FormaComestivelQuenvar(),
    {
        19, 14, 8, 78, 100, 119,
        {
            {34, 30, Conteudo::Notas}, {34, 60, Conteudo::Serie}, {34, 78, Conteudo::PesoPagina},
            {34, 100, Conteudo::QuantidadePagina}, {34, 120, Conteudo::Graus},
            {36, 37, Conteudo::PontoEmbarque}, {36, 106, Conteudo::Remetente}, {38, 37, Conteudo::Marca},
            {38, 106, Conteudo::Consignatario}, {40, 49, Conteudo::Origem}, {40, 106, Conteudo::Embarcador},
            {42, 36, Conteudo::Placas}, {42, 106, Conteudo::Destino}, {45, 49, Conteudo::HoraLacre},
            {45, 106, Conteudo::NumeroLacre}, {47, 95, Conteudo::Vias}, {49, 62, Conteudo::Cidade},
            {49, 101, Conteudo::Dia}, {49, 115, Conteudo::NomeMes}, {49, 150, Conteudo::Ano},
        },
    },
    false, Data::EmissaoOuItem, false, 0, false, false, false, nullptr, false, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioQuenvar(TF_CertificadoInspecao*& janela) {
    Imprime(kQuenvar, janela, VerificaConsignatarioDestino);
}
