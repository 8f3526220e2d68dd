#pragma once
// TF_Entidade2_Representante_Detalhe_Especie_Cobranca ("Detalhe Cobrança Entidade Representante"):
// one charge kind of an agent with its minimum order, edited over the agent window's
// Q_Especie_Pagamento and written at once.
#include <functional>
#include <memory>

#include "framework/CampoCodigo.h"
#include "framework/GravacaoPropria.h"
#include "ledgerpatch/entities/Registro.h"

class TF_Entidade2_Representante_Detalhe_Especie_Cobranca : public fw::TGravacaoPropria, public entidade::CamposDetalhe {
    Q_OBJECT
public:
    explicit TF_Entidade2_Representante_Detalhe_Especie_Cobranca(QWidget* owner = nullptr);
    void FormShow() override;

    ui::TDBEdit* DBEdit1;  // "Código"
    ui::TSpeedButton* SpeedButton1;
    ui::TDBEdit* DBEdit2;  // "Pedido Mínimo"
    std::unique_ptr<fw::CampoCodigo> Especie;
    std::function<db::Value()> Agente;

    void DBEdit1Exit();
};

// The check before a charge-kind link is posted: a kind the agent already has (a new link, or one
// whose kind changed) is refused.
void EspecieCobrancaAntesDeGravar(db::Dataset& ds, TF_Entidade2_Representante_Detalhe_Especie_Cobranca* dialogo);

extern TF_Entidade2_Representante_Detalhe_Especie_Cobranca* F_Entidade2_Representante_Detalhe_Especie_Cobranca;
