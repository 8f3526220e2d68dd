#pragma once
// TF_Tipo_Tabela_Detalhe: one price-table type, edited over the type list's query.
#include "ledgerpatch/entities/Registro.h"

class TF_Tipo_Tabela_Detalhe : public entidade::TDetalheRegistro {
    Q_OBJECT
public:
    explicit TF_Tipo_Tabela_Detalhe(QWidget* parent = nullptr);

    ui::TDBText* DBText1;  // ID_TIPO_TABELA
    ui::TDBEdit* DBEdit1;
    ui::TDBCheckBox* DBCheckBox1;
    ui::TDBCheckBox* DBCheckBox3;
    ui::TDBCheckBox* chk_tabelaCusto;
    ui::TDBCheckBox* ckbCampanhaVenda;
    ui::TDBCheckBox* ckbTabelaVenda;

};

extern TF_Tipo_Tabela_Detalhe* F_Tipo_Tabela_Detalhe;
