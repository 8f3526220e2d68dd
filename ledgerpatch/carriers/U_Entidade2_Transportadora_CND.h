#pragma once
// TF_Entidade2_Transportadora_CND: one debt clearance certificate of a carrier, over the carrier
// window's certificate query.
#include "ledgerpatch/entities/U_Entidade2_CND.h"

class TF_Entidade2_Transportadora_CND : public entidade::TJanelaCND {
    Q_OBJECT
public:
    explicit TF_Entidade2_Transportadora_CND(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora_CND() override;
};

extern TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND;
