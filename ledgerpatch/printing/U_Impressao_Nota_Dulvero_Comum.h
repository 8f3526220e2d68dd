#pragma once
// Dulvero's 68-row invoice form, shared by the outgoing, stand-alone and return invoices: the
// header block, the voids of a sheet that continues, the footer's fixed texts and the item
// sheets with the amount carried from one to the next ("A TRANSPORTAR" / "DE TRANSPORTE" at
// column 32, the next sheet's items from row 19).
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/print/RDprint.h"

namespace dulvero {

// The header block's texts, as the layout reads them from its invoice.
struct Cabecalho {
    std::string numero;      // the form number as the form prints it
    std::string natureza;    // the nature of operation's description (cut to 25)
    std::string codigoNatureza, cliente, documento, emissao, endereco, bairro, cep;
    std::string saida;       // the exit date and time ("dd/mm/yyyy hh:nn:ss"; the time may be absent)
    std::string cidade, fone, uf, inscricao;
    int marca = 104;  // the column of the "X": the exit box, or the entry box (112)
};
void ImprimeCabecalho(print::TRDprint& rd, const Cabecalho& c);
// The postal code of a continued sheet's header: 99999-999 when stored as its 8 digits, else as
// stored (one stored with its dash already).
std::string CepContinuacao(const std::string& cep);

// A rate in "0%"; a null rate in the form's mask for it ("###%", "##%").
std::string Percentual(const db::Field& f, const char* mascaraNula);

// A group of stars voiding a box of a sheet that continues.
struct Estrela {
    int linha, coluna;
    const char* texto;
};
// The voids of the outgoing form, of the stand-alone form and of the return form.
extern const std::vector<Estrela> kAnulacoesSaida;
extern const std::vector<Estrela> kAnulacoesAvulsa;
extern const std::vector<Estrela> kAnulacoesDevolucao;
void Anula(print::TRDprint& rd, const std::vector<Estrela>& anulacoes);

// The footer's fixed texts of every sheet: "DIVERSAS" as the brand, the fiscal post of the
// client's plant (setting notas/posto_fiscal_dulvero) and the form number at the foot; without
// the brand where the sheet prints none (a return's last sheet).
void ImprimeRodape(print::TRDprint& rd, const std::string& numero, bool marca = true);

// The item sheets of one invoice.
class Folhas {
public:
    struct Config {
        int limite;      // counted lines a sheet holds (one less after a carried line)
        int linhasNota;  // the invoice's lines: it breaks sheets only when more than `limite`
        int folhas = -1;  // sheet changes allowed (-1: every full sheet breaks)
        const std::vector<Estrela>* anulacoes = &kAnulacoesAvulsa;
        std::function<void()> rodape;     // the closed sheet's footer, after its voids
        std::function<void()> cabecalho;  // the next sheet's header
        int semQuebra = 0;  // an invoice of up to this many lines never breaks (0: `limite`)
    };
    Folhas(print::TRDprint& rd, Config c) : rd_(rd), c_(std::move(c)) {}

    int linha = 18;      // the row counter
    int contagem = 0;    // counted lines on the current sheet
    double total = 0;    // the item values printed so far
    int folhas = 1;

    // A full sheet gets the carry line on the next row and, while sheet changes are allowed,
    // its voids and footer; the next sheet its header, from row 18.
    void TransportaPagina();
    // The same break whatever the sheet holds.
    void Quebra();
    // 1 once a sheet opened with the carried line.
    int Transportado() const { return transportado_; }
    // After a break: the carried line on the current row, which it takes.
    void Transporte();

private:
    print::TRDprint& rd_;
    Config c_;
    bool transporte_ = false;
    int transportado_ = 0;
};

}  // namespace dulvero
