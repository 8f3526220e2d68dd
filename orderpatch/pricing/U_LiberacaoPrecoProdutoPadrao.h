#pragma once
// TF_LiberacaoPrecoProdutoPadrao: the default products of the release worksheet, which it lists
// for every header, released or not.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* parent = nullptr);

    ui::DBGrid* DBGrid1;
    ui::TDataSource* DataSource1;
    ui::TPanel* Panel2;
    ui::TSpeedButton* B_Adiciona;
    ui::TSpeedButton* B_Exclui;
    db::Query Q_ProdutosPadrao;

    void FormShow() override;
    void B_AdicionaClick();
    void B_ExcluiClick();
};

extern TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao;
