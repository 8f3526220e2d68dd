/*
 * Keeps a global pointer to the carrier's certificate dialog: the constructor passes the window
 * name and key column to the base class, and the destructor clears the pointer.
 */
#include "ledgerpatch/carriers/U_Entidade2_Transportadora_CND.h"

TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND = nullptr;

TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(QWidget* owner)
    : entidade::TJanelaCND(owner, "F_Entidade2_Transportadora_CND", "ID_TRANSPORTADORA_CND") {
    F_Entidade2_Transportadora_CND = this;
}

TF_Entidade2_Transportadora_CND::~TF_Entidade2_Transportadora_CND() {
    // If a later dialog has already replaced the pointer, it is left alone, so destroying the
    // older one does not lose the newer.
    if (F_Entidade2_Transportadora_CND == this) F_Entidade2_Transportadora_CND = nullptr;
}
