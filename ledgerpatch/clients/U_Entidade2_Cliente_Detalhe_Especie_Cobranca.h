#pragma once
// The client's charging-kind dialog: one row of the client window's charging-kind list, saved by
// the own save (the row joins the transaction the entity window keeps open).
#include "framework/CampoCodigo.h"
#include "framework/GravacaoPropria.h"
#include "ledgerpatch/entities/Registro.h"

#include <memory>

class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public fw::TGravacaoPropria, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit* DBEdit1;  // "Espécie"
    ui::TDBText* DBText1;  // its description
    ui::TSpeedButton* b_especie;
    ui::TDBCheckBox* DBCheckBox1;  // "Padrão"
    std::unique_ptr<fw::CampoCodigo> Especie;
};

extern TF_Entidade2_Cliente_Detalhe_Especie_Cobranca* F_Entidade2_Cliente_Detalhe_Especie_Cobranca;

// The client's charging-instruction dialog, saved the same way.
class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public fw::TGravacaoPropria, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit* DBEdit1;  // "Instrução"
    ui::TDBText* DBText1;  // its description
    ui::TSpeedButton* b_familia;
    ui::TDBEdit* DBEdit2;  // "Complemento"
    std::unique_ptr<fw::CampoCodigo> Instrucao;
};

extern TF_Entidade2_Cliente_Itens_Instrucao_Cobranca* F_Entidade2_Cliente_Itens_Instrucao_Cobranca;
