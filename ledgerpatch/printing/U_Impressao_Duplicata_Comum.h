#pragma once
// What the duplicate layouts share: the title queries of the invoices under key 0 (with the cattle
// dealer's alternative), the amount in words in the two ways the forms print it, the raw 36-line
// blocks of the text forms and their sending, and the printed mark of a title.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/print/U_Nota_Faturada.h"

namespace impressao::duplicata {

// The window's duplicate statement restricted to the invoices under key 0, in invoice order.
std::string PorNotas(const std::string& base);
// Q_Impressao_Duplicata on the window's base statement for the invoices under key 0; when that
// gives no title and the shipment of the window's current invoice has cattle-dealer orders, on the
// dealer's statement (the window's base statement stays as it is).
db::Query& AbreTitulosPorNotas(TF_Nota_Faturada& w);
// True when the shipment of the window's current invoice has cattle-dealer orders.
bool TemMarchant(TF_Nota_Faturada& w);

// The amount in words in three pieces of 90 characters, upper case.
std::array<std::string, 3> ExtensoNoventa(TF_Nota_Faturada& w, double valor);
// The amount in words followed by asterisks, in three pieces of 43, without accents, upper case.
std::array<std::string, 3> ExtensoAsteriscos(TF_Nota_Faturada& w, double valor);
// The text in upper case, accented letters too ("março" -> "MARÇO"); anything else as it is.
std::string Maiusculas(const std::string& texto);

// A date field as "dd/mm/yyyy" ("" when empty).
std::string Data(const db::Field& campo);

// A text form's block of one title: 36 lines, the first holding the condensed-print code.
struct Bloco {
    std::array<std::string, 36> linhas;
    Bloco();
    // Line n (from 1).
    std::string& operator[](int n) { return linhas.at(std::size_t(n - 1)); }
};
// The blocks as the printer takes them: each line ended by CR LF in the printer's code page, and
// a closing line with the end of condensed print.
std::string Bytes(const std::vector<Bloco>& blocos, print::TTabelaCaracteres tabela);
// Writes the bytes to a file of this run in the system's temporary folder and sends that file,
// raw, to the printer's destination: its queue (waited for), or its text or ESC/P file. Throws
// print::PrintError when the output fails or the destination takes no raw bytes (PDF, preview).
// `prefixo` names the run's file; `documentos` the documents in the refusal ("As duplicatas").
void EnviaBruto(print::TRDprint& rd, const std::string& bytes, const char* prefixo = "duplicatas",
                const char* documentos = "As duplicatas");

// The value line of a text block: the invoice number ("000000"), 17 blanks, the value, 17 blanks,
// the title's number and its due date, each after its blanks.
std::string LinhaValores(db::Query& q, int antesNota, int antesVencimento);
// One block per row of `q`, laid out by `monta`, sent raw to the duplicates printer; with `marca`
// the rows' titles are then marked printed. `q` is closed after its last row.
void ImprimeBlocos(TF_Nota_Faturada& w, db::Query& q, const std::function<void(db::Query&, Bloco&)>& monta,
                   bool marca);

// The titles' duplicates printed: 'G' becomes 'I' (another state stays), in one transaction.
void MarcaImpressas(const std::vector<db::Value>& titulos);

// A client's document as the printer-component forms print it: by its digits, as a company's (J)
// or a person's number. A document without digits stops the run, naming the title.
std::string DocumentoTitulo(const std::string& tipoPessoa, const std::string& documento,
                            const std::string& numeroTitulo);

}  // namespace impressao::duplicata
