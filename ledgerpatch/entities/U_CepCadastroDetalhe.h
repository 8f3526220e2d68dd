#pragma once
// TF_CepCadastroDetalhe: one postal code of the postal-code list, edited over the list's query.
#include "ledgerpatch/entities/Registro.h"

class TF_CepCadastroDetalhe : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_CepCadastroDetalhe(QWidget* parent = nullptr);

    ui::TDBEdit* DBEdit1;  // CEP
    ui::TDBEdit* DBEdit2;  // LOGRADOURO
    ui::TDBEdit* DBEdit3;  // CODIGO_CIDADE
    ui::TDBText* DBText1;  // CIDADE
    ui::TSpeedButton* b_cep;

    void b_cepClick();
    void DBEdit3Exit();
};

extern TF_CepCadastroDetalhe* F_CepCadastroDetalhe;
