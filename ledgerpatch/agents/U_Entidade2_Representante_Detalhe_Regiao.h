#pragma once
// TF_Entidade2_Representante_Detalhe_Regiao ("Detalhes Entidade Região Venda"): one sales region of
// an agent, edited over the agent window's Q_Regiao_Venda (the region view) and written at once.
#include <functional>
#include <memory>

#include "framework/CampoCodigo.h"
#include "framework/GravacaoPropria.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Representante_Detalhe_Regiao : public fw::TGravacaoPropria, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Representante_Detalhe_Regiao(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit* DBEdit1;  // "Setor"
    ui::TSpeedButton* b_setor;
    ui::TDBEdit* DBEdit2;  // "Região"
    ui::TSpeedButton* b_regiao;
    std::unique_ptr<fw::CampoCodigo> Setor, Regiao;
    // The agent whose regions the searches leave out.
    std::function<db::Value()> Agente;

protected:
    void NovaLinha() override;
};

// The check before a region link is posted: a region the agent already has is refused.
void RegiaoAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Regiao* dialogo);

extern TF_Entidade2_Representante_Detalhe_Regiao* F_Entidade2_Representante_Detalhe_Regiao;
