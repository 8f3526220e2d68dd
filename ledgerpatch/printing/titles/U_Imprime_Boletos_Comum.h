#pragma once
// The run every bank-slip form shares: one page per receivable of the host's dataset, each slip
// numbered from the first slip number the clerk typed, and the numbers and the printed state
// written to the titles once the printer has the job.
#include <functional>
#include <string>

#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace impressao::boleto {

// A form's page set-up; a form without one uses the printer as the host set it up.
struct Pagina {
    int linhas, colunas;
    bool oitoPorPolegada;  // 8 lines per inch (else the printer's)
};

// The slip's lines of the dataset's current row; `numero` is its slip number.
using Linhas = std::function<void(db::Query& dados, print::TRDprint& rd, double numero)>;

// Prints every row of `dados` as one page and, when the clerk confirms the printer set-up and
// the job is handed over, writes each title's slip number and state 'I' in one transaction. A
// cancelled set-up, a failed output or a preview closed unprinted writes nothing. A row whose
// value could not be found (an index-linked title without the index's value on the base date)
// stops the run before anything is printed, naming the title.
void ImprimeBoletos(db::Query& dados, print::TRDprint& rd, const Pagina* pagina, const Linhas& linhas);

// Bold in 12 cpi.
inline constexpr print::TFonte kNegrito12 = print::negrito | print::comp12;
// Numbers with the installation's separators: two decimals, none, and as currency.
std::string N2(double valor);
std::string N0(double valor);
std::string Moeda(double valor);
// A date field as "dd/mm/yyyy".
std::string Data(const db::Field& campo);
// `texto` right-aligned so that its last character stands one column before `coluna`.
void ImpDireita(print::TRDprint& rd, int linha, int coluna, const std::string& texto);
// The invoices a title covers, from its observation rows ("Nota Fiscal: 123/124"), when the
// installation is a cooperative's (CODIGO_COOPERATIVA above 0); "" otherwise.
std::string NotaDoTitulo(db::Query& dados);

}  // namespace impressao::boleto
