#pragma once
// TF_Entidade2_Representante_Detalhe_Suplente ("Detalhes Suplente"): an agent of type 'P' standing
// in for the sales agent over a period, edited over the agent window's Q_Suplente and saved by the
// detail base in a transaction of its own.
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Representante_Detalhe_Suplente : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Representante_Detalhe_Suplente(QWidget* owner = nullptr);

    ui::TDBEdit* DBEdit1;  // the substitute's code
    ui::TSpeedButton* SpeedButton3;
    ui::TDBDateEdit* DataInicial;
    ui::TDBDateEdit* DataFinal;
    std::function<db::Value()> Agente;

    void DBEdit1Exit();
};

// The checks before a substitute is posted: an agent of type 'P', a period that ends after it starts.
void SuplenteAntesDeGravar(db::Dataset& ds);

extern TF_Entidade2_Representante_Detalhe_Suplente* F_Entidade2_Representante_Detalhe_Suplente;
