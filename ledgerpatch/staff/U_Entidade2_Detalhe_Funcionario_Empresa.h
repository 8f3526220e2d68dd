#pragma once
// TF_Entidade2_Detalhe_Funcionario_Empresa: the companies an entity is employed by, one row per
// company with its newest employment; opens the employee window on one of them or on a new one.
#include "framework/C_EntryGrid5.h"

class TF_Entidade2_Detalhe_Funcionario_Empresa : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe_Funcionario_Empresa() override;

    ui::DBGrid* cxGrid1;
    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // Reads the list again on the row of `codigoEmpresa` (the first when it is gone).
    void Reabre();
};

extern TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa;

namespace staff {
// The employee kind's window as "&Detalhe" opens it: with payroll in use, the entity's company
// list when it has rows, else the employee window.
void AbreJanelaFuncionario();
}  // namespace staff
