#pragma once
// TF_Entidade2_Cliente_CND: one debt clearance certificate of a client, over the client window's
// certificate list (dsCND); made with the client window and released with it.
#include "ledgerpatch/entities/U_Entidade2_CND.h"

class TF_Entidade2_Cliente_CND : public entidade::TJanelaCND {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_CND(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_CND() override;
};

extern TF_Entidade2_Cliente_CND* F_Entidade2_Cliente_CND;
