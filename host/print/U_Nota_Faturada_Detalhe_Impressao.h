#pragma once
// The host's print-detail window of billed invoices, as the bank-slip routines borrow it: the
// receivables of the selected invoices (Q_Impressao_Boleto) and the slip printer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Form.h"

class TF_Nota_Faturada_Detalhe_Impressao : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    db::Database BaseNotas;
    // The titles under key 2 of MERIX.CLAUSULA_IN of the invoices under key 0, in invoice and due
    // order, with the slip's columns; parameters numero_primeiro_boleto (echoed on every row),
    // data_base (an index-linked title's VALOR is its value times the index in force that day;
    // Null when the index has none) and codigo_banco (Null: every bank).
    db::Query Q_Impressao_Boleto;
    print::TRDprint RDprint{"RDprint"};
};

namespace host {

// Fills the selection (the invoices, and `titulos` in place of their unsettled titles when given)
// and opens the window's receivables for the first slip number, the base date and the bank.
void PreparaBoletos(TF_Nota_Faturada_Detalhe_Impressao& janela, const std::vector<long long>& notas,
                    const std::optional<std::vector<long long>>& titulos, double primeiroBoleto, double dataBase,
                    std::optional<long long> banco);

}  // namespace host
