#pragma once
// The host's stand-alone invoice window ("Nota Fiscal de Saída Manual") as the print routines
// borrow it: the owner of the queries a layout creates, its print dialog, the rural property the
// clerk chose, and its matrix printer, which the host hands to the layouts as their printer.
#include <memory>
#include <string>
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Form.h"

class TF_Nota_Avulsa : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_Nota_Avulsa() override;

    db::Database BaseNotas;
    // The window's list of stand-alone invoices and its company; no layout reads them.
    db::Query Q_Nota_Saida;
    db::Query Q_Empresa;
    // The service invoices selected under key 3 of MERIX.CLAUSULA_IN, the items of one of them
    // and its ISS rows (:SEQUENCIAL_NOTA_SAIDA): the service invoice layout prints from these.
    db::Query Q_NotaSaida;
    db::Query Q_Itens;
    db::Query Q_Tributacao;

    // As designed: 72 lines of 170 columns, six lines per inch, 20 characters per inch, through
    // the spooler.
    print::TRDprint RDprint{"RDprint"};
    TPrintDialog PrintDialog1;
    // The rural property chosen in the window (0: none).
    double IdPropriedadeRural = 0;
};

namespace host {

// Fills the window as the host does before it calls a stand-alone print export: the keys under
// `chave` of MERIX.CLAUSULA_IN (replacing what was there: 0 for the invoices, 3 for the service
// invoices), the chosen property and the printer's preview flag.
void PreparaNotaAvulsa(TF_Nota_Avulsa& janela, const std::vector<long long>& chaves, double propriedade,
                       bool preview, int chave = 0);

// The key of MERIX.CLAUSULA_IN a stand-alone print export reads its selection under.
int ChaveSelecaoAvulsa(const std::string& exportacao);

}  // namespace host
