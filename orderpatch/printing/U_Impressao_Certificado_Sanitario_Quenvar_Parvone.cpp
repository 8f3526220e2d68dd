/*
 * Derives the edible and the inedible geometry from one shared form, so a change to that form
 * reaches both, and prints through Imprime.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar_Parvone.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using namespace certificados::familia_a;

// The plant's one form; the edibility moves only the city (column 64 or 62).
Geometria Forma(int cidade) {
    return GeometriaDe(certificados::formas::QuenvarParvone(), Conteudo::PlacaVeiculo, cidade);
}

// The order matters: the edible geometry comes first, then the inedible one.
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
