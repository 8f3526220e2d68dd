/*
 * Declares the window that edits one supplied material as a sub-window of the supplier window. Its
 * query and update object are the base's, under supply names, and saving is forwarded to the base.
 * Label refresh and leaving an edit both run through CamposExit.
 */
#pragma once
// TF_Entidade2_Fornecedor_Material: a material the supplier delivers, with the supplier's own code,
// description and classification for it.
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"

class TF_Entidade2_Fornecedor_Material : public entidade::TSubJanelaFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Material(QWidget* owner, entidade::IJanelaFornecedor& fornecedor);
    ~TF_Entidade2_Fornecedor_Material() override;

    // References to the base's objects, not copies: opening or editing through either name acts on
    // the same query.
    db::Query& qryFornecimento = Propria;
    db::UpdateSQL& usqlFornecimento = Atualiza;
    db::Query Q_Unidade_Medida;
    ui::TDataSource* DsUnidade;
    ui::TDBEdit* dbeMaterial;
    ui::TSpeedButton* sbPesquisaMaterial;
    ui::TLabel* lbDescricao;
    ui::TDBEdit* dbeCtrlInterno;
    ui::TDBEdit* DBEdit2;
    ui::TDBLookupComboBox* DBLookupComboBox1;
    ui::TDBEdit* DBEdit1;
    ui::TDBEdit* DBEdit3;
    ui::TDBEdit* DBEdit4;
    ui::TDBEdit* DBEdit5;

    void PreparaDetalhe(int CFornec, int CFamilia, int CGrupo, double CMaterial, bool Insere);
    bool SalvaFornecimento() { return Salva(); }

    void FormShow() override;
    void sbPesquisaMaterialClick();
    // The exit of the code and classification edits.
    void CamposExit();

protected:
    void DepoisDeSalvar() override;
    // Ignores which field changed and does the same work as leaving an edit.
    void AtualizaRotulos(db::Field*) override { CamposExit(); }

private:
    int fornecedor_ = 0, familia_ = 0, grupo_ = 0;
};

extern TF_Entidade2_Fornecedor_Material* F_Entidade2_Fornecedor_Material;
