#include "ledgerpatch/JanelasTipos.h"

#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Entidade2_Transportadora.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/entities/U_Entidade2_Fornecedor.h"

namespace entidade {

void RegistraJanelasTipos() {
    using D = TF_Entidade2_Detalhe;
    // One row per kind window: D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
    D::RegistraJanelaTipo(D::Transportadora, F_Entidade2_Transportadora);
    D::RegistraJanelaTipo(D::Funcionario, F_Entidade2_Funcionario);
    D::RegistraJanelaTipo(D::Fornecedor, F_Entidade2_Fornecedor);
}

}  // namespace entidade
