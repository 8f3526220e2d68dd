/*
 * Pairs Quenvar's edible form with the inedible one in a single family A layout, in that order,
 * and leaves the printing to Imprime.
 */
#include "orderpatch/printing/U_Impressao_Certificado_Sanitario_Quenvar.h"

#include "framework/certificados/CertificadoFamiliaA.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

using namespace certificados::familia_a;

// A function's own constant: the plants' layouts copy it while the library loads.
const Geometria& FormaComestivelQuenvar() {
    // Built by the first call, so it is ready whichever source file initialises first.
    static const Geometria forma = GeometriaDe(certificados::formas::QuenvarComestivel());
    return forma;
}

namespace {

const Layout kQuenvar{
    "6111", "",
    FormaComestivelQuenvar(),
    GeometriaDe(certificados::formas::QuenvarNaoComestivel()),
    false, Data::EmissaoOuItem, false, 0, false, false, false, nullptr, false, nullptr,
};

}  // namespace

void ImprimeCertificadoSanitarioQuenvar(TF_CertificadoInspecao*& janela) {
    Imprime(kQuenvar, janela, VerificaConsignatarioDestino);
}
