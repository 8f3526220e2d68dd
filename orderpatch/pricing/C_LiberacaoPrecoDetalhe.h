#pragma once
// TCF_LiberacaoPrecoDetalhe: the form of the price-release detail, on the detail base: the
// header panel (agent, client, network flag, table, condition, product, date) with their search
// buttons, the expected-quantity panel and the price panel.
#include "framework/C_DetailGrid5.h"
#include "platform/ui/DBControls.h"

class TCF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_LiberacaoPrecoDetalhe(QWidget* parent = nullptr, const char* name = "F_LiberacaoPrecoDetalhe");

    ui::TPanel* Panel1;
    ui::TDBEdit* DBEdit3;
    ui::TDBText* DBText3;
    ui::TSpeedButton* SpeedButton2;
    ui::TDBEdit* DBEdit1;
    ui::TDBText* DBText1;
    ui::TSpeedButton* SpeedButton8;
    ui::TDBCheckBox* ckhLiberarRede;
    ui::TDBEdit* DBEdit5;
    ui::TDBText* DBText5;
    ui::TSpeedButton* SpeedButton3;
    ui::TDBEdit* DBEdit6;
    ui::TDBText* DBText6;
    ui::TSpeedButton* SpeedButton4;
    ui::TDBEdit* DBEdit2;
    ui::TDBText* DBText2;
    ui::TSpeedButton* SpeedButton1;
    ui::TDBDateEdit* VuzuzeDBDateTimeEdit1;

    ui::TPanel* Panel2;
    ui::TDBEdit* DBEdit9;

    ui::TPanel* Panel3;
    ui::TDBText* DBText4;
    ui::TLabel* Label4;
    ui::TDBEdit* DBEdit4;
    ui::TDBCheckBox* DBChk_VendaLiberada;
    ui::TDBText* DBText8;
    ui::TDBEdit* DBEdit8;
    ui::TDBCheckBox* cxDBCheckBox1;
    ui::TDBEdit* DBEdit7;
    ui::TDBCheckBox* VuzuzeDBCheckBox1;
    ui::TDBText* DBText7;

    db::Query Q_Entidade;

    // Binds every data control to the release dataset's source.
    void LigaDados(ui::TDataSource* ds);
};
