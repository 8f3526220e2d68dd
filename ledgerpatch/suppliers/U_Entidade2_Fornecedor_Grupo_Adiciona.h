#pragma once
// TF_Entidade2_Fornecedor_Grupo_Adiciona: links to a supplier, at once, every active group of a
// family or of all families.
#include <QFormLayout>

#include "framework/C_Filter5.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"
#include "platform/ui/NumEdit.h"

class TF_Entidade2_Fornecedor_Grupo_Adiciona : public TFilter5 {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Grupo_Adiciona(QWidget* owner, entidade::IJanelaFornecedor& fornecedor);
    ~TF_Entidade2_Fornecedor_Grupo_Adiciona() override;

    entidade::IJanelaFornecedor& Fornecedor;
    ui::TNumEdit* neditFamilia;
    ui::TSpeedButton* sbPesquisaFamilia;
    ui::TLabel* lbFamilia;
    ui::TNumEdit* neditGrupo;
    ui::TSpeedButton* sbPesquisaGrupo;
    ui::TLabel* lbGrupo;

    void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere) {}
    // The package links the groups; family or group 0 stands for all of them.
    void Incluir(double codigo_familia, double codigo_fornecedor, double codigo_grupo);

    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void FormShow();
    void neditFamiliaChange();
    void neditFamiliaExit();
    void neditGrupoExit();
    void sbPesquisaFamiliaClick();
    void sbPesquisaGrupoClick();

private:
    void habilitaGrupo(bool sim);
};

extern TF_Entidade2_Fornecedor_Grupo_Adiciona* F_Entidade2_Fornecedor_Grupo_Adiciona;
