#pragma once
// The credit request of the client window's "Crédito" page, on that window's requests: a new
// request takes its value and requested situation; a stored one only its observation. In a
// farming company "Simulador" turns the value into a quantity of a guarantee product.
#include <memory>

#include "framework/CampoCodigo.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Cliente_Solicitacao_Credito : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner = nullptr);

    ui::TDBText* DBText1;                 // "Data Solicitação"
    ui::TDBText* DBText2;                 // "Usuário"
    ui::TDBEdit* DBEdit1;                 // "Valor"
    ui::TDBEdit* DBEdit2;                 // "St Solicitada" (the situation's code)
    ui::TSpeedButton* sbPesquisaSituacao;
    ui::TLabel* Label6;                   // the situation's description
    ui::TDBMemo* DBMemo1;                 // "Observação"
    ui::TSpeedButton* b_simulador;

    void FormShow() override;
    void DBEdit2Exit();
    void b_simuladorClick();

private:
    std::unique_ptr<fw::CampoCodigo> Situacao;
};

extern TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito;
