#pragma once
// TF_ConsultaPreCadastroEntidade: the pending client pre-registrations; one is cancelled with a
// written reason or confirmed into an entity, which then opens in the entity detail window.
#include <string>

#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBGrid.h"

class TF_ConsultaPreCadastroEntidade : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaPreCadastroEntidade(QWidget* owner = nullptr);
    ~TF_ConsultaPreCadastroEntidade() override;

    db::Query MainTable;
    db::UpdateSQL UPD_MainTable;
    ui::TDataSource* DS_MainTable;
    ui::DBGrid* cxGrid1;
    ui::TSpeedButton* B_Localiza;
    ui::TSpeedButton* B_Efetivar;
    ui::TSpeedButton* B_Cancelar;
    ui::TComboBox* cmbCampo;
    ui::TComboBox* cmbOperador;
    ui::TEdit* edtConteudo;
    std::string sqlAntiga;

    void FormShow() override;
    void B_LocalizaClick();
    void B_CancelarClick();
    void B_EfetivarClick();
};
