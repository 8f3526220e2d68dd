#pragma once
// "Simulador de Crédito": a requested value as a quantity of an agricultural product offered as
// guarantee (its unit, hectares and kilograms) at the product's price on a base date. The caller
// sets `valor` before showing and reads it back afterwards; "OK" takes the typed value.
#include "framework/C_Filter.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/NumEdit.h"

class TF_Simulador_Credito : public TFilter {
    Q_OBJECT
public:
    explicit TF_Simulador_Credito(QWidget* owner = nullptr);

    double valor = 0;

    ui::TNumEdit* edValor;         // "Valor Solicitado"
    ui::TNumEdit* edCultura;       // "Tipo Garantia": the product's code
    ui::TSpeedButton* SpeedButton1;
    ui::TLabel* lbCultura;
    ui::TEdit* edDataBase;         // "Data Base", dd/mm/yyyy
    ui::TNumEdit* edQuantidade;    // in the product's unit
    ui::TLabel* lbUnidade;
    ui::TNumEdit* edQuantidadeHA;
    ui::TNumEdit* edQuantidadeKG;

    db::Query Q_Calculo_Quantidade{"Data_Base"};
    db::Query Q_Calculo_Conversao{"Data_Base"};

    void FormShow();
    void edCulturaExit();
    void CalculaQuantidade();
    void CalculaConversao();
    void SpeedButton1Click();
    void B_OKClick() override;
};

extern TF_Simulador_Credito* F_Simulador_Credito;
