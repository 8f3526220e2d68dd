#pragma once
// TDetail_Form: the plain OK/Cancel dialog. The descendant binds B_OK; "&Cancela" closes.
#include "framework/C_Global_Form5.h"

class TDetail_Form : public ui::TForm {
    Q_OBJECT
public:
    explicit TDetail_Form(QWidget* parent = nullptr, const char* name = "Detail_Form");

    ui::TPanel* Panel_ToolBar;
    QToolBar* ToolBar1;
    QWidget* ClientArea;
    QVBoxLayout* ClientLayout;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Sair;

    virtual void B_SairClick();
};
