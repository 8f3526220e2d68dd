#pragma once
// Pexaron's narrow certificate form: its page set-up (44 lines of 94 columns at 10 cpi), ten item
// lines from row 12, the item columns (the description cut to 50, the weight and quantity widths),
// the data block's positions (the inspection number field prints the firm's SIF, the firm field
// the firm; no page totals and no place), the shipping point condensed and cut, the asterisk
// line, the observation pieces at the description's column and "CONTINUA..." on the row below
// the last line. Every cell but the description and the shipping point prints in the page's own
// pitch.
#include "framework/certificados/Forma.h"
#include "platform/print/RDprint.h"

namespace certificados::formas {

struct FormaPexaron {
    Forma forma;
    int linhasPagina, colunasPagina;
    print::TFonteTamanho fontePagina;
    int corteDescricao, larguraPeso, larguraQuantidade;
    int cortePontoEmbarque;
    int colunaAsteriscos;
};

const FormaPexaron& Pexaron();

}  // namespace certificados::formas
