#pragma once
// The host's billed-invoice window as the print routines borrow it: its queries with the statements
// the host keeps in them, its matrix printers, the amount-in-words component and the plain fields
// that carry the selection and the form numbers into a print export.
//
// The second client group's frame reads the same window under other names:
//   SQLImpressaoNota = SQLBase, ListaNotasSelecionadas = ListaNotas, NotaInformada = NotaInicial.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/kits/Extenso.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Form.h"

// The window's print dialog: Execute asks for the printer and gives false when cancelled.
class TPrintDialog {
public:
    bool Execute();
    // Scripted answer for headless runs and tests (replaces the dialog).
    static void SetExecuteHook(std::function<bool()> hook);
};

class TF_Nota_Faturada : public ui::TForm {
    Q_OBJECT
public:
    // The window's queries run on `conexao` (the host's connection).
    explicit TF_Nota_Faturada(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_Nota_Faturada() override;

    // The database the window's queries run on.
    db::Database BaseNotas;

    db::Query Q_Nota_Fiscal;
    db::Query Q_Imprime_Nota;
    db::Query Q_Item_Nota;
    db::Query Q_Item_Nota_MetodoC;
    db::Query Q_Item_Nota_Frig;
    db::Query Q_Item_Nota_Dulvero;
    db::Query Q_Fatura;
    db::Query Q_Observacao;
    db::Query Q_Observacao_MetodoC;
    db::Query Q_ObservacaoMarchant;
    db::Query Q_VerificaMarchant;
    db::Query Q_VerificaDistribuicao;
    db::Query Q_Frete;
    db::Query Q_Parametros;
    db::Query Q_PesoNota;
    db::Query Q_Atualiza_Nota;
    db::Query Q_Atualiza_NotaC;
    db::Query Q_Atualiza_Titulo;
    db::Query Q_Resumo;
    db::Query Q_VerificaPauta;
    // The second client group's item statements: the refrigerated items with the row kind (TIPO,
    // 3 the load's seal line) and, for Pexaron, each product row's fiscal operation; and a
    // product's ICMS rate and base reduction for an order (aliquota, reducao).
    db::Query Q_Item_Nota_Pexaron;
    db::Query Q_Item_Nota_Geral;
    db::Query Q_VerificaReducao;
    // Duplicates: the title rows (the layouts rebuild its statement), Brivonel's titles of the
    // invoices under key 1, the cattle dealer's one duplicate per invoice (the alternative when a
    // selection has no titles of its own) and a title's observation rows.
    db::Query Q_Impressao_Duplicata;
    db::Query Q_Impressao_Duplicata_Brivonel;
    db::Query Q_Duplicata_Marchant;
    db::Query Q_Titulo_Observacao;
    // The states of the invoice's company and of the invoice (uf_empresa, uf_nota), parameters
    // codigo_empresa and sequencial_nota_saida.
    db::Query Q_PesquisaEmpresa;
    // The invoice's item, discount and ICMS observation rows (parameter seq_nota), and its titles
    // (NUMERO_TITULO, VALOR_PARCELA, VENCIMENTO; parameter SEQUENCIAL_NOTA_SAIDA).
    db::Query Q_Item_Pedido;
    db::Query Q_TituloNota;
    // The invoice's observation lines (Observacao), parameter seq_nota.
    db::Query Q_Obs_Brivo;

    print::TRDprint RDprint{"RDprint"};
    print::TRDprint RDprint1{"RDprint1"};
    print::TRDprint RDprint4{"RDprint4"};
    // The 66-row, 80-column printers of the Seqanto and Brivonel forms.
    print::TRDprint RDprint2{"RDprint2"};
    print::TRDprint RDprint3{"RDprint3"};
    // The duplicates' printer: a 36-line form of 90 columns at 10 characters per inch, which
    // holds both the Dulvero and the Brivonel tables; the raw duplicate blocks go to its
    // destination too.
    print::TRDprint RDPrintDup{"RDPrintDup"};
    TPrintDialog PrintDialog1;
    kits::TExtenso Extenso1;

    std::string SQLBase;
    std::string ListaNotas;
    double ProximaNota = 0;
    double NotaInicial = 0;
    std::string TextoExtenso;
    // The base statement of Q_Impressao_Duplicata (titles of charging kind 'CA', invoice alias nf).
    std::string SQLBaseDuplicata;
    // The window's own item statement (Q_Item_Nota's as designed), which layouts that replaced it
    // with another source's put back.
    std::string SQLItensNota;
    // Dulvero's special-conditions line, asked once per window.
    std::string CondicaoEspecial;
    bool CondicaoEspecialInformada = false;
    // The host's progress between the invoices of a batch: the print frame calls it after each
    // invoice is printed and written back; false stops the batch before the next invoice.
    std::function<bool()> AoTerminarNota;
    // The session's company and whether Q_Parametros holds its row, as read for the batch being
    // printed: every invoice of a batch reads the same ones, so they are read at its first
    // invoice only. Opening a batch's invoices (Q_Imprime_Nota) forgets them.
    std::optional<int> EmpresaDoLote;
    bool ParametrosDoLote = false;
    // What the host does to every window created from now on, once it is built (its progress
    // and its printers' set-up for a print run); empty: nothing.
    static void SetPreparoHost(std::function<void(TF_Nota_Faturada&)> preparo);

    // Every printer of the window, for set-ups that apply to all of them.
    std::vector<print::TRDprint*> Impressoras() {
        return {&RDprint, &RDprint1, &RDprint4, &RDPrintDup, &RDprint2, &RDprint3};
    }

private:
    void MontaComandos();
};

namespace host {

// The print selection under MERIX.CLAUSULA_IN: the invoices under keys 0 and 1, their unsettled
// titles under key 2 (replacing what was there). Returns the invoices as "k1,k2,...".
std::string SelecionaNotas(db::Connection& c, const std::vector<long long>& chaves);

// Fills the window as the host does before it calls a print export: the keys under key 0 of
// MERIX.CLAUSULA_IN (replacing what was there), ListaNotas, the form-number fields (NotaInicial =
// ProximaNota = firstNumber; 0 lets the routine draw the numbers), the preview flag of every
// printer, the invoice list on the selection and the shipment counts of its first invoice.
void PreparaNotaFaturada(TF_Nota_Faturada& janela, const std::vector<long long>& chaves,
                         double primeiroNumero, bool preview);

// Key 2 of MERIX.CLAUSULA_IN: the titles whose duplicates print, in place of the selection's.
void SelecionaTitulos(db::Connection& c, const std::vector<long long>& titulos);
void TitulosSelecionados(TF_Nota_Faturada& janela, const std::vector<long long>& titulos);

}  // namespace host
