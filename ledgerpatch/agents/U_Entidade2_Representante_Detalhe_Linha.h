#pragma once
// TF_Entidade2_Representante_Detalhe_Linha ("Detalhes Linha Entidade Representante"): one product
// line of an agent with its discount, surcharge and main-agent mark, edited over the agent
// window's Q_Linha and written at once.
#include <functional>
#include <memory>

#include "framework/CampoCodigo.h"
#include "framework/GravacaoPropria.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Representante_Detalhe_Linha : public fw::TGravacaoPropria, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Representante_Detalhe_Linha(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit* DBEdit1;  // "Código"
    ui::TSpeedButton* SpeedButton1;
    ui::TDBEdit* DBEdit2;  // "Desconto"
    ui::TDBEdit* DBEdit3;  // "Acréscimo"
    ui::TDBCheckBox* DBCheckBox1;  // "Principal"
    std::unique_ptr<fw::CampoCodigo> Linha;
    std::function<db::Value()> Agente;

    void DBEdit1Exit();
};

// The checks before a line link is posted: an unticked "Principal" is stored as Null; a line the
// agent already has (a new link, or one whose line changed) is refused.
void LinhaAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Linha* dialogo);

extern TF_Entidade2_Representante_Detalhe_Linha* F_Entidade2_Representante_Detalhe_Linha;
