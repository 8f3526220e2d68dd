/*
 * Prints the Pexaron certificate through the fixed-block paging on a page of its own size. The
 * framework's form supplies the positions, widths and page measures, and the layout built at
 * start-up pairs them with the invoice's values. When printing, the paging calls the set-up
 * function to give the printer those measures.
 */
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Pexaron.h"

#include "framework/certificados/FormaPexaron.h"
#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

using namespace certificado_avulso;

namespace {

using namespace bloco_fixo;
using namespace valores;
using namespace certificados::formas;

// Must stay above the local Pexaron function: here the name still means the framework's form,
// below it means the layout builder. It must also precede kLayout, whose construction reads P.
const FormaPexaron& P = Pexaron();

void Prepara(TF_Rel_Nota_Avulsa_Certificado_Inspecao& j) {
    j.RDprint1.TamanhoQteLinhas = P.linhasPagina;
    j.RDprint1.TamanhoQteColunas = P.colunasPagina;
    j.RDprint1.FonteTamanhoPadrao = P.fontePagina;
}

// Takes the cell's row and column from the form by field, so a position changes in the framework's
// form and not here. The text serves values such as Fixo that print a given string.
Celula Imp(Campo campo, Valor valor, Quando quando = Quando::Sempre, const char* texto = nullptr) {
    return Celula{P.forma.bloco[campo].linha, P.forma.bloco[campo].coluna, valor, quando, print::comp17, 0, 0, texto, true};
}

// Pexaron's form with the invoice's values: the row's consignee ("DIVERSOS" by the flag), the
// sender as the shipper, the copies as typed; the shipping point cut by its value.
Layout Pexaron() {
    const Forma& f = P.forma;
    // The description has no width but a cut; the three figures have no cut and carry the extra
    // flag. The shipping point's cell is written without Imp, so it keeps the default for Imp's
    // closing flag.
    Layout l{Prepara, f.primeira, f.linhas, {f.descricao, 0, P.corteDescricao}, {f.peso, P.larguraPeso, 0, true},
             {f.quantidade, P.larguraQuantidade, 0, true}, {f.volume, 0, 0, true},
             {
                 Imp(kNotas, Notas), Imp(kSerie, Serie), Imp(kTemperatura, Graus), Imp(kRemetente, Remetente),
                 Imp(kConsignatario, ConsignatarioLinhaDiversos), Imp(kOrigem, FixoSif, Quando::Sempre, "PEXARON - SIF "),
                 Imp(kFirma, Fixo, Quando::Sempre, "PEXARON"), Imp(kEmbarcador, Remetente), Imp(kTransporte, Placa),
                 Imp(kDestino, DestinoDiversos), Imp(kHoraLacre, HoraLacre, Quando::HoraDada), Imp(kNumeroLacre, NumeroLacre),
                 Imp(kVias, ViasTexto), {f.bloco[kPontoEmbarque].linha, f.bloco[kPontoEmbarque].coluna, PontoEmbarque21},
                 Imp(kDia, Dia), Imp(kMes, Mes), Imp(kAno, Ano2),
             },
             Continua::AbaixoDaUltima, f.continua, true, RegraRemetente::DaLinha, nullptr, Fim::Pecas};
    l.asteriscos = f.asteriscos;
    l.colunaAsteriscos = P.colunaAsteriscos;
    l.asteriscosImp = true;
    l.largura = f.largura;
    // Memo pieces start under the descriptions.
    l.colunaPecas = f.descricao;
    l.pecasImp = true;
    l.referencias = true;
    return l;
}
const Layout kLayout = Pexaron();
}  // namespace

void ImprimeCertificadoAvulsoPexaron(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& janela) { Imprime(kLayout, janela); }
