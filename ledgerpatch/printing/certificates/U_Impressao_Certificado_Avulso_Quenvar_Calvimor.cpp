/*
 * Prints the Calvimor variant of the Quenvar certificate through the shared paging, with its own
 * positions and changes to the seal time and the year.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Calvimor.h"

#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace quenvar;

const int kC4[20][2] = {
    {38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115}, {42, 37}, {42, 115}, {44, 40},
    {44, 115}, {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150}
};
Variante Calvimor() {
    Variante v;
    v.hora = valores::HoraLacreOuX;
    // The default, HoraDada, would skip the cell when no time is given, and the X could then never
    // print.
    v.quandoHora = Quando::Sempre;
    v.ano = valores::Ano2;
    return v;
}
const Variante kCalvimor = Calvimor();
// Reads kCalvimor, so it must stay below it. Items take rows 20 to 35, above the block on 38.
const Layout kLayout = {"", {20, 16, 120, 8, 77, 100, 130, Bloco(kC4, kCalvimor)}, {20, 16, 120, 8, 77, 100, 130, Bloco(kC4, kCalvimor)}};
}  // namespace

void ImprimeCertificadoAvulsoQuenvarCalvimor(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
