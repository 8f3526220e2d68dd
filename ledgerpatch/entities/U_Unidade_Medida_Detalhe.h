#pragma once
// TF_Unidade_Medida_Detalhe: one unit of measure, edited over the unit list's query.
#include "ledgerpatch/entities/Registro.h"

class TF_Unidade_Medida_Detalhe : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Unidade_Medida_Detalhe(QWidget* parent = nullptr);

    ui::TDBEdit* DBEdit2;  // Sigla
    ui::TDBEdit* DBEdit3;  // Descrição
    ui::TDBRadioGroup* DBRadioGroup1;  // Fator
    ui::TDBEdit* DBUnidMedCte;
    ui::TSpeedButton* b_unidadeCTE;
    ui::TDBText* DBText1;

    void b_unidadeCTEClick();
    void DBUnidMedCteExit();
};

extern TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe;
