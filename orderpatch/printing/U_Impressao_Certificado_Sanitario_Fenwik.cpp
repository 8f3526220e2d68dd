#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Fenwik.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_a;

const Layout kFenwik{
    "8159", "",
    GeometriaDe(certificados::formas::FenwikComestivel()),
    {
        18, 14, 12, 82, 104, 123,
        {
            {34, 34, Conteudo::Notas}, {34, 64, Conteudo::Serie}, {34, 82, Conteudo::PesoPagina},
            {34, 104, Conteudo::QuantidadePagina}, {34, 124, Conteudo::Graus},
            {36, 41, Conteudo::PontoEmbarque}, {36, 110, Conteudo::Remetente}, {38, 41, Conteudo::Marca},
            {38, 110, Conteudo::Consignatario}, {40, 53, Conteudo::Origem}, {40, 110, Conteudo::Embarcador},
            {42, 40, Conteudo::Placas}, {42, 110, Conteudo::Destino}, {45, 53, Conteudo::HoraLacre},
            {45, 110, Conteudo::NumeroLacre}, {47, 99, Conteudo::Vias}, {49, 66, Conteudo::Cidade},
            {49, 105, Conteudo::Dia}, {49, 119, Conteudo::NomeMes}, {49, 154, Conteudo::Ano},
        },
    },
    false, Data::HojeSalvoIdc, true, 0, false, false, false, nullptr, true, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioFenwik(TF_CertificadoInspecao*& janela) {
    Imprime(kFenwik, janela, VerificaConsignatarioDestino);
}
