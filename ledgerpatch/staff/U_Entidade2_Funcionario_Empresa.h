#pragma once
// TF_Entidade2_Funcionario_Empresa ("Detalhes Empresa"): one more company the employee may work in
// (a new row of MERIX_RH.FUNCIONARIO_EMPRESA).
#include <string>

#include "ledgerpatch/staff/LinhaFuncionario.h"

class TF_Entidade2_Funcionario_Empresa : public staff::TJanelaLinhaFuncionario {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario_Empresa(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Empresa() override;

    void PreparaDetalhe(int CFunc, int CSeq, bool Insere);
    // "Funcionario" from the employee window; anything else answers the outsourced-worker window.
    std::string Entidade;

    db::Query qryEmpresa;
    db::UpdateSQL usqlEmpresa;
    ui::TDataSource* dsEmpresa;
    ui::TDBEdit* dbeEmpresa;
    ui::TSpeedButton* sbPesquisaEmpresa;
    ui::TLabel* lbEmpresa;

    void sbPesquisaEmpresaClick();

protected:
    std::string Descricao(const std::string& codigo) override;
    void NovaLinha() override;
};

extern TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa;
