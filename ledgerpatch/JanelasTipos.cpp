#include "ledgerpatch/JanelasTipos.h"

#include "ledgerpatch/clients/U_Entidade2_Representante.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"

namespace entidade {

void RegistraJanelasTipos() {
    using D = TF_Entidade2_Detalhe;
    (void)sizeof(D);
    // One row per kind window: D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
    D::RegistraJanelaTipo(D::Representante, F_Entidade2_Representante);
}

}  // namespace entidade
