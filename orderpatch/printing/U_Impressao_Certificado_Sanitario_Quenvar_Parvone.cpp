#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Parvone.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_a;

// The plant's one form; the edibility moves only the city (column 64 or 62).
Geometria Forma(int cidade) {
    return {
        17, 12, 8, 85, 106, 130,
        {
            {29, 30, Conteudo::Notas}, {29, 60, Conteudo::Serie}, {29, 85, Conteudo::PesoPagina},
            {29, 106, Conteudo::QuantidadePagina}, {29, 132, Conteudo::Graus},
            {33, 37, Conteudo::PontoEmbarque}, {33, 106, Conteudo::Remetente}, {35, 37, Conteudo::Marca},
            {35, 106, Conteudo::Consignatario}, {37, 40, Conteudo::Origem}, {37, 106, Conteudo::Embarcador},
            {39, 34, Conteudo::PlacaVeiculo}, {39, 106, Conteudo::Destino}, {41, 49, Conteudo::HoraLacre},
            {41, 106, Conteudo::NumeroLacre}, {43, 85, Conteudo::Vias}, {47, cidade, Conteudo::Cidade},
            {47, 101, Conteudo::Dia}, {47, 117, Conteudo::NomeMes}, {47, 150, Conteudo::Ano},
        },
    };
}

const Layout kQuenvarParvone{
    "6111", "",
    Forma(64),
    Forma(62),
    true, Data::EmissaoOuHoje, false, 0, false, false, false, nullptr, false, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioQuenvarParvone(TF_CertificadoInspecao*& janela) {
    Imprime(kQuenvarParvone, janela, VerificaConsignatarioDestino);
}
