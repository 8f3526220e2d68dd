/*
 * Ties each entity kind of TF_Entidade2_Detalhe to what opens its window, and gives the same class
 * the staff function for the rancher's document. It holds no state of its own: all it sets lives
 * in static members of the detail class, which it reaches without an instance.
 */
#include "ledgerpatch/JanelasTipos.h"

#include "ledgerpatch/agents/U_Entidade2_Representante.h"
#include "ledgerpatch/clients/U_Entidade2_Cliente.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor.h"
#include "ledgerpatch/carriers/U_Entidade2_Transportadora.h"
#include "ledgerpatch/staff/U_Entidade2_AssessorPecuario.h"
#include "ledgerpatch/staff/U_Entidade2_Cooperado.h"
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Pecuarista.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"

namespace entidade {

// ex_entidade2 calls this before it creates the entity list, so the rows are in place by the time
// a detail window can be opened from it. It runs again with the same rows at each opening of the
// list.
void RegistraJanelasTipos() {
    using D = TF_Entidade2_Detalhe;
    // One row per kind window.
    D::RegistraJanelaTipo(D::Cliente, F_Entidade2_Cliente);
    D::RegistraJanelaTipo(D::Fornecedor, F_Entidade2_Fornecedor);
    D::RegistraJanelaTipo(D::Transportadora, F_Entidade2_Transportadora);
    // The employee kind is opened through a function of the staff namespace; the other rows pass
    // an F_Entidade2_ name.
    D::RegistraJanelaTipo(D::Funcionario, staff::AbreJanelaFuncionario);
    D::RegistraJanelaTipo(D::Pecuarista, F_Entidade2_Pecuarista);
    D::RegistraJanelaTipo(D::Assessor, F_Entidade2_AssessorPecuario);
    D::RegistraJanelaTipo(D::Cooperado, F_Entidade2_Cooperado);
    D::RegistraJanelaTipo(D::Representante, F_Entidade2_Representante);
    D::RegistraJanelaTipo(D::Terceiro, F_Entidade2_Terceiro);
    // Not a window row but a plain assignment to a static member, so a second call just stores the
    // same function again. Through this member the detail class can reach the staff function
    // without naming it.
    D::AtualizaDocumentoPecuarista = staff::AtualizaDocumentoPecuarista;
}

}  // namespace entidade
