#pragma once
// TF_Consult_Form5: the base of read-only inquiry windows: locate, details, print and chart
// buttons after the close button (the last three without a base action) and the title-click
// sort of the fifth generation.
#include "framework/C_Form5.h"
#include "platform/ui/DBGrid.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr, const char* name = "F_Consult_Form5");

    QFrame* Divisor;
    ui::TSpeedButton* B_Localiza;
    ui::TSpeedButton* b_detalhe;
    ui::TSpeedButton* b_imprime;
    ui::TSpeedButton* b_grafico;

    virtual void B_LocalizaClick();
    void CliqueTitulo(ui::DBGrid& Grid, const ui::TColumn& Column);

protected:
    // Shows or hides a toolbar button (a button inside a toolbar follows its action).
    void mostraBotao(QWidget* botao, bool visivel);
};
