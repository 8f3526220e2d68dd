#pragma once
// TF_Entidade2_Transportadora_Serie: a carrier's transport-document series for one company, over
// the carrier window's series query.
#include "ledgerpatch/entities/Registro.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"

class TF_Entidade2_Transportadora_Serie : public entidade::TDetalheRegistro5 {
    Q_OBJECT
public:
    TF_Entidade2_Transportadora_Serie(QWidget* owner, entidade::IJanelaTransportadora& transportadora);
    ~TF_Entidade2_Transportadora_Serie() override;

    entidade::IJanelaTransportadora& Transportadora;
    ui::TDBText* dbtCodigo;
    ui::TDBEdit* edtEmpresa;
    ui::TSpeedButton* SpeedButton3;
    ui::TDBText* edtNomeEmpresa;
    ui::TDBEdit* edtSerie;
    ui::TDBEdit* edtSerieForaEstado;
    ui::TDBEdit* edtMDFE;

    void FormShow() override;
    // A carrier without an out-of-state series saves none.
    void Grava() override;
    void SpeedButton3Click();
    void edtEmpresaExit();
    void edtMDFEExit();
};

extern TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie;
