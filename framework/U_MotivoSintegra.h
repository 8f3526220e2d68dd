#pragma once
// TF_MotivoSintegra: asks why a user enables an order that the tax-registry check blocked. After
// the modal show `ok` says whether the user confirmed and Memo1 holds the reason.
#include "framework/C_Form5.h"

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QWidget* parent = nullptr);
    ~TF_MotivoSintegra() override;

    ui::TSpeedButton* SpeedButton1;
    ui::TMemo* Memo1;
    bool ok = false;

    void FormShow() override;
    void B_SairClick() override;
    void SpeedButton1Click();
    void FormClose(ui::CloseAction& Action);
};

extern TF_MotivoSintegra* F_MotivoSintegra;
