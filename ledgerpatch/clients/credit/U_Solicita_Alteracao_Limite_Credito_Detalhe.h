#pragma once
// TF_Solicita_Alteracao_Limite_Credito_Detalhe ("Detalhes Solicitação de Limite de Crédito"): a
// new credit-limit request for one client, on the request dataset of
// F_Solicita_Alteracao_Limite_Credito, with the client's credit situation beside it.
#include <string>

#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataLink.h"

class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(TF_Solicita_Alteracao_Limite_Credito* lista);

    // A new request for the client, from the caller's origin ("ES", "PD", ...), shown modally.
    void DadosCliente(double ACodigoCliente, const std::string& AOrigem);
    // The text the request list shows for an origin code ("MA" "Manual", ...); empty for another code.
    static std::string TextoOrigem(const std::string& origem);
    void DBE_CodigoExit();
    void ConfiguraMascaraValorSolicitado();
    void FormShow() override;

    TF_Solicita_Alteracao_Limite_Credito* Lista;
    db::Query Q_Situacao_Cliente{"data_base"};
    ui::TDataSource* DS_Situacao_Cliente;
    ui::TDBEdit* DBE_Codigo;
    ui::TSpeedButton* B_ProcuraCliente;
    ui::TLabel* LBL_CNPJ;
    ui::TDBText* DBT_CNPJ;
    ui::TLabel* LBL_RazaoSocial;
    ui::TDBText* DBT_RazaoSocial;
    ui::TDBText* DBT_NomeFantasia;
    ui::TDBEdit* DBE_LimiteSolicitado;
    ui::TDBMemo* DBM_Motivo;
    ui::TDBText* DBT_Situacao;
    ui::TDBText* DBT_Origem;
    ui::TGroupBox* GBX_SituacaoCliente;
    std::vector<ui::TDBText*> Rede;  // the six "Rede" values
    ui::TDBText* DBT_DescricaoSituacao;
    std::string MascaraCGC;
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
