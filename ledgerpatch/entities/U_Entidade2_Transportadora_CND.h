#pragma once
// TF_Entidade2_Transportadora_CND: one debt clearance certificate of a carrier, over the carrier
// window's certificate query.
#include "framework/C_DetailGrid5.h"
#include "platform/ui/DBControls.h"

class TF_Entidade2_Transportadora_CND : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Transportadora_CND(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora_CND() override;

    ui::TDataSource* dsCND;
    ui::TDBText* txtCodigo;
    ui::TDBEdit* edtNome;
    ui::TDBEdit* edtProtocolo;
    ui::TDBDateEdit* edtDataValidade;

    // Binds the controls to the opener's query, then the base's show.
    void FormShow() override;
};

extern TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND;
