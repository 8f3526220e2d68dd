#pragma once
// TF_Entidade2_Fornecedor_Conta_Categoria: the ledger account, accounting history and company the
// supplier's entries of one entry category go to.
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"

class TF_Entidade2_Fornecedor_Conta_Categoria : public entidade::TSubJanelaFornecedor {
    Q_OBJECT
public:
    TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner, entidade::IJanelaFornecedor& fornecedor);
    ~TF_Entidade2_Fornecedor_Conta_Categoria() override;

    db::Query& qryContaCategoria = Propria;
    db::UpdateSQL& usqlContaCategoria = Atualiza;
    ui::TDBEdit* DBEdit4;  // company
    ui::TSpeedButton* b_pesquisaEmpresa;
    ui::TDBText* DBText4;
    ui::TDBEdit* dbeCategEntrada;
    ui::TSpeedButton* sbPesquisaCategoriaEntrada;
    ui::TLabel* lbCtaEntrada;
    ui::TDBEdit* dbeCtaContabil;
    ui::TSpeedButton* sbPesquisaContaContabil;
    ui::TLabel* lbCtaContabil;
    ui::TDBEdit* DBEdit3;  // history
    ui::TSpeedButton* b_historico;
    ui::TDBText* DBText3;

    void PreparaDetalhe(int CFornec, int CSequencial, bool Insere);
    bool SalvaContaCategoria() { return Salva(); }
    // Warns when no account of the company (0: of any company) can take supplier entries.
    void VerificaContasParametrizadas(double codigoEmpresa);

    void sbPesquisaCategoriaEntradaClick();
    void dbeCategEntradaExit();
    void sbPesquisaContaContabilClick();
    void dbeCtaContabilExit();
    void b_historicoClick();
    void DBEdit3Exit();
    void b_pesquisaEmpresaClick();
    void DBEdit4Exit();

protected:
    void NovaLinha() override;
    void DepoisDeSalvar() override;
    void AtualizaRotulos(db::Field* campo) override;

private:
    void ChecaAntesDeGravar();
    // The row's company, else the current one.
    double Empresa();
    int fornecedor_ = 0;
};

extern TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria;
