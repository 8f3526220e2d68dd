#pragma once
// The Quenvar paging of the invoice-based certificates and guides: an edible or inedible form
// chosen by the edibility check, the observation's rows reserved at the foot of the first page's
// body and printed again at the foot of the last, "x" fill lines over the last page's empty rows
// and a data block with the page totals on every page; each layout a table.
#include <vector>

#include "framework/certificados/FormasQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace certificado_avulso::quenvar {

struct Forma {
    int primeira;
    int linhas;
    int largura;  // observation pieces and fill lines
    int descricao, peso, quantidade, volume;
    std::vector<Celula> bloco;
    int codigo = 0;           // CODIGO_PRODUTO_SIF's column (0: none)
    int observacao = 0;       // the pieces' column (0: the description's)
    int enchimento = 0;       // the fill lines' column (0: the description's)
};

// How the last page closes: fill lines down to the observation block and the text in it, or
// (the Yorva guide's edible form) the text right after the items closed by one fill line.
enum class Fecho { Reservado, AposItens };

struct Layout {
    const char* ticket;
    Forma comestivel;
    Forma naoComestivel;
    Fecho fechoComestivel = Fecho::Reservado;
    void (*prepara)(Janela&) = nullptr;  // the page set-up the layout gives RDprint1 first
};

// The data block of the family, fields in the form's order (invoice numbers, series, page weight
// and quantity, temperature, shipping point, sender, firm, consignee, inspection number, shipper,
// transport, destination, seal time and number, copies, place, day, month, year) at `posicoes`.
struct Variante {
    Valor serie = valores::Serie;
    Valor firma = valores::Fixo;
    const char* textoFirma = "QUENVAR";
    Valor sif = valores::SifEdtOuLinha;
    Valor hora = valores::HoraLacre;
    Quando quandoHora = Quando::HoraDada;
    Valor ano = valores::Ano4;
    print::TFonte fonteData = print::comp17;
};
std::vector<Celula> Bloco(const int (&posicoes)[20][2], const Variante& v = Variante{});
// The variant whose series "1" prints "3".
const Variante& SerieTres();

// A form of the shared table with the invoice's cells (pieces and fill lines of 120).
Forma FormaDe(const certificados::formas::FormaQuenvar& forma, const Variante& v = Variante{});

// The rows an observation of `caracteres` takes at `largura` a row (at most 8).
int LinhasObservacao(int caracteres, int largura);

void Imprime(const Layout& layout, Janela*& janela);

}  // namespace certificado_avulso::quenvar
