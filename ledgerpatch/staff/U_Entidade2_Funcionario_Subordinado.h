#pragma once
// TF_Entidade2_Funcionario_Subordinado ("Subordinado"): an employee placed under this employee (a
// new row of MERIX_RH.FUNCIONARIO_SUBORDINADO), with the financial-approval flag.
#include "ledgerpatch/staff/LinhaFuncionario.h"

class TF_Entidade2_Funcionario_Subordinado : public staff::TJanelaLinhaFuncionario {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario_Subordinado(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario_Subordinado() override;

    void PreparaDetalhe(int CFunc, bool Insere);

    db::Query qrySubordinado;
    db::UpdateSQL usqlSubordinado;
    ui::TDataSource* dsSubordinado;
    ui::TDBEdit* dbeSubordinado;
    ui::TSpeedButton* sbPesquisaFuncionario;
    ui::TLabel* lbSubordinado;
    ui::TDBCheckBox* DBCheckBox1;  // "Aprovação Financeiro"

    void sbPesquisaFuncionarioClick();
    void FormShow() override;

protected:
    std::string Descricao(const std::string& codigo) override;
    void NovaLinha() override;
};

extern TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado;
