/*
 * Declares the window for a single supplier link; callers load a row with PreparaDetalhe and store
 * it with SalvaGrupoFornecedor.
 */
#pragma once
// TF_Entidade2_Fornecedor_Grupo: one family/group a supplier supplies, added or changed.
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"

class TF_Entidade2_Fornecedor_Grupo : public entidade::TSubJanelaFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Grupo(QWidget* owner, entidade::IJanelaFornecedor& fornecedor);

    // This and the next member are other names for the base window's own query and update SQL, not
    // separate objects, so a change through either name affects what the base saves.
    db::Query& qryGrupoFornecedor = Propria;
    db::UpdateSQL& usqlGrupoFornecedor = Atualiza;
    ui::TDBEdit* dbeFamilia;
    ui::TSpeedButton* sbPesquisaFamilia;
    ui::TLabel* lbFamilia;
    ui::TDBEdit* dbeGrupo;
    ui::TSpeedButton* sbPesquisaGrupo;
    ui::TLabel* lbGrupo;

    void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, bool Insere);
    bool SalvaGrupoFornecedor() { return Salva(); }

    void sbPesquisaFamiliaClick();
    void dbeFamiliaExit();
    void sbPesquisaGrupoClick();
    void dbeGrupoExit();

protected:
    void DepoisDeSalvar() override;
    void AtualizaRotulos(db::Field*) override;

private:
    // The supplier kept here outlives the call to PreparaDetalhe because new rows read it later.
    int fornecedor_ = 0, familia_ = 0, grupo_ = 0;
};

extern TF_Entidade2_Fornecedor_Grupo* F_Entidade2_Fornecedor_Grupo;
