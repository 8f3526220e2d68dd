/*
 * Declares the insurance edit window, whose controls are public so that the carrier window's
 * BeforePost handler can focus the one a refusal concerns. The global points to the most recently
 * built window and becomes null when that window is destroyed.
 */
#pragma once
// TF_Entidade2_Transportadora_Seguro: one cargo-insurance policy of a carrier, over the carrier
// window's insurance query.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Transportadora_Seguro : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Transportadora_Seguro(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora_Seguro() override;

    ui::TDBText* dbtCodigo;
    ui::TDBEdit* edtSeguradora;
    ui::TSpeedButton* btnSeguradora;
    ui::TDBText* dbtNomeSeguradora;
    ui::TDBEdit* edtApolice;
    ui::TDBDateEdit* edtDataContrato;
    ui::TDBDateEdit* edtDataValidade;
    ui::TDBNumEdit* edtValorApolice;
    ui::TDBNumEdit* edtValorFracionado;

    void FormShow() override;
    void btnSeguradoraClick();
    void edtSeguradoraExit();
};

extern TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro;
