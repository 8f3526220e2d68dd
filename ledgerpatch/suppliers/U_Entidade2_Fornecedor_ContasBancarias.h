#pragma once
// TF_Entidade2_Fornecedor_ContasBancarias: one bank account of a supplier's entity, over the
// supplier window's bank-account query; the payee is the entity itself or another active supplier.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Fornecedor_ContasBancarias : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor_ContasBancarias() override;

    db::Query Q_Aux;  // the document mask of a person form
    ui::TDBCheckBox* chkTerceiro;
    ui::TDBEdit* edtFavorecido;
    ui::TSpeedButton* btnFavorecido;
    ui::TDBRadioGroup* rdgTipo;
    ui::TLabel* Label9;
    ui::TDBEdit* edtCnpjCpf;
    ui::TDBEdit* DBEdit6;  // holder's name
    ui::TDBEdit* DBEdit1;  // bank
    ui::TSpeedButton* b_pesquisaBanco;
    ui::TDBText* DBText1;
    ui::TDBEdit* DBEdit2;
    ui::TDBEdit* DBEdit3;
    ui::TDBEdit* DBEdit4;
    ui::TDBEdit* DBEdit5;
    ui::TDBRadioGroup* rdgTipoFavorecido;  // account type
    ui::TDBRadioGroup* rdgAtiva;

    void FormShow() override;
    void setarMascara();
    void chkTerceiroClick();
    void edtFavorecidoExit();
    void btnFavorecidoClick();
    void DBEdit1Exit();
    void b_pesquisaBancoClick();

private:
    bool terceiroAntes_ = false;
};

extern TF_Entidade2_Fornecedor_ContasBancarias* F_Entidade2_Fornecedor_ContasBancarias;
