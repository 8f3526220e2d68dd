/*
 * Describes a certificate on a page size of its own: the Layout carries a function that sets up
 * the printer component, along with cells mostly built by one helper. The constant is filled at
 * program start, and the entry point gives it to Imprime with the window.
 */
#include "ledgerpatch/printing/U_Impressao_Certificado_Avulso_Pexaron.h"

#include "ledgerpatch/printing/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;

void Prepara(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j) {
    j.RDprint1.TamanhoQteLinhas = 44;
    j.RDprint1.TamanhoQteColunas = 94;
    j.RDprint1.FonteTamanhoPadrao = print::S10cpp;
}

// Gives its cells the same comp17 font, zeros and closing true. PontoEmbarque21 is written without
// it in the list below and so keeps Celula's defaults.
Celula Imp(int linha, int coluna, Valor valor, Quando quando = Quando::Sempre, const char* texto = nullptr) {
    return Celula{linha, coluna, valor, quando, print::comp17, 0, 0, texto, true};
}

Layout Pexaron() {
    Layout l{Prepara, 12, 10, {4, 0, 50}, {55, 10, 0, true}, {66, 7, 0, true}, {78, 0, 0, true},
             {
                 Imp(24, 12, Notas), Imp(24, 45, Serie), Imp(24, 75, Graus), Imp(26, 18, Remetente),
                 Imp(26, 56, ConsignatarioLinhaDiversos), Imp(27, 17, FixoSif, Quando::Sempre, "PEXARON - SIF "),
                 Imp(28, 23, Fixo, Quando::Sempre, "PEXARON"), Imp(28, 56, Remetente), Imp(29, 18, Placa),
                 Imp(29, 53, DestinoDiversos), Imp(30, 24, HoraLacre, Quando::HoraDada), Imp(31, 13, NumeroLacre),
                 Imp(32, 55, ViasTexto), {34, 47, PontoEmbarque21}, Imp(34, 66, Dia), Imp(34, 71, Mes),
                 Imp(34, 89, Ano2),
             },
             Continua::AbaixoDaUltima, 4, true, RegraRemetente::DaLinha, nullptr, Fim::Pecas};
    l.asteriscos = 90;
    l.colunaAsteriscos = 3;
    l.asteriscosImp = true;
    l.largura = 86;
    l.colunaPecas = 4;
    l.pecasImp = true;
    l.referencias = true;
    return l;
}
const Layout kLayout = Pexaron();
}  // namespace

void ImprimeCertificadoAvulsoPexaron(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
