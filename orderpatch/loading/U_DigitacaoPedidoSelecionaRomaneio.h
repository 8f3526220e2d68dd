#pragma once
// TF_DigitacaoPedidoSelecionaRomaneio ("Selecione o Romaneio"): names an existing loading list for
// the builder that opened it, which then adds its orders to that list. Only lists without a seal,
// of the last 90 days, of a creator who works in the list's region (region mode) or in the sales
// team of one of its orders (sales-team mode) are accepted, typed or searched.
#include "framework/C_Form5.h"
#include "platform/ui/NumEdit.h"

class TConstrutorRomaneio;

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoSelecionaRomaneio(QWidget* parent, TConstrutorRomaneio* construtor);

    ui::TLabel* Label1;
    ui::TNumEdit* NumEdit1;
    ui::TSpeedButton* SpeedButton1;
    ui::TSpeedButton* SpeedButton3;

    std::string vFiltroDigitacaoPedido = "R";
    // True unless "&Ok" accepted a list: closing the window any other way cancels the add.
    bool cancela = true;

    void SpeedButton1Click();
    void B_SairClick() override;
    void SpeedButton3Click();

    // The eligible lists of the mode, optionally only the one numbered :sequencial_romaneio.
    std::string SqlRomaneios(bool porNumero) const;

private:
    TConstrutorRomaneio* construtor_;
};

extern TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio;
