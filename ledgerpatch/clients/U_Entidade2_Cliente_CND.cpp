/*
 * Ties the shared certificate window to the client's key field ID_CLIENTE_CND and keeps a global
 * pointer to the living window.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_CND.h"

TF_Entidade2_Cliente_CND* F_Entidade2_Cliente_CND = nullptr;

TF_Entidade2_Cliente_CND::TF_Entidade2_Cliente_CND(QWidget* owner)
    : entidade::TJanelaCND(owner, "F_Entidade2_Cliente_CND", "ID_CLIENTE_CND") {
    F_Entidade2_Cliente_CND = this;
}

TF_Entidade2_Cliente_CND::~TF_Entidade2_Cliente_CND() {
    if (F_Entidade2_Cliente_CND == this) F_Entidade2_Cliente_CND = nullptr;
}
