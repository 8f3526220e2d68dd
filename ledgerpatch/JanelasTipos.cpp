#include "ledgerpatch/JanelasTipos.h"

#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"

namespace entidade {

void RegistraJanelasTipos() {
    using D = TF_Entidade2_Detalhe;
    // One row per kind window.
    D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
}

}  // namespace entidade
