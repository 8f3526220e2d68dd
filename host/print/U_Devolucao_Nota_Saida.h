#pragma once
// The host's customer-return window ("Devoluções Notas Saída") as the return print routines
// borrow it: the owner of the queries a layout creates, its print dialog, the list of returns
// (its current row decides a company hand-over), the rural property the clerk chose, and its
// matrix printer, which the host hands to the layouts as their printer.
#include <memory>
#include <vector>

#include "host/print/U_Nota_Faturada.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Form.h"

class TF_Devolucao_Nota_Saida : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Devolucao_Nota_Saida(std::shared_ptr<db::Connection> conexao, QWidget* parent = nullptr);
    ~TF_Devolucao_Nota_Saida() override;

    db::Database BaseDevolucoes;
    // The selected returns, by key; the current row is the one the clerk stands on.
    db::Query Q_Devolucao;

    // As designed: 66 lines of 80 columns, six lines per inch, 10 characters per inch, through
    // the spooler, port "LPT1".
    print::TRDprint RDprint1{"RDprint1"};
    TPrintDialog PrintDialog1;
    // The rural property chosen in the window (0: none).
    double IdPropriedadeRural = 0;
};

namespace host {

// Fills the window as the host does before it calls a return print export: the keys under key 0
// of MERIX.CLAUSULA_IN (replacing what was there), Q_Devolucao opened on them and standing on the
// first, the chosen property and the printer's preview flag.
void PreparaDevolucao(TF_Devolucao_Nota_Saida& janela, const std::vector<long long>& chaves, double propriedade,
                      bool preview);

}  // namespace host
