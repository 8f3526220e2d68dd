#pragma once
// TF_LiberacaoPrecoProduto: the release worksheet. A header (company, client, agent, table,
// condition, network flag, validity period) lists one row per product: the default products and
// every product released for that header and period; saving a row writes or updates its release.
#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/NumEdit.h"

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QWidget* parent = nullptr);

    ui::TDBLookupComboBox* dblEmpresa;
    ui::TNumEdit* NumEdit2;
    ui::TLabel* Label5;
    ui::TSpeedButton* SpeedButton8;
    ui::TNumEdit* NumEdit1;
    ui::TLabel* Label2;
    ui::TSpeedButton* SpeedButton2;
    ui::TEdit* NumEdit3;
    ui::TLabel* Label6;
    ui::TSpeedButton* SpeedButton3;
    ui::TEdit* NumEdit4;
    ui::TLabel* Label9;
    ui::TSpeedButton* SpeedButton4;
    ui::TCheckBox* CheckBox1;
    ui::TEdit* VuzuzeDateTimeEdit1;
    ui::TEdit* VuzuzeDateTimeEdit2;
    ui::TSpeedButton* b_execute;
    ui::DBGrid* DTVProduto;
    ui::TSpeedButton* B_Adiciona;
    ui::TSpeedButton* B_Exclui;
    ui::TSpeedButton* b_produtos;
    ui::TPopupMenu* PopupMenu1;
    ui::TPanel* Panel1;
    ui::TLabel* LabelDica;

    ui::TDataSource* DataSource1;
    db::Query Q_Produtos;
    db::UpdateSQL UPD_Produtos;
    db::Query Q_Entidade;
    db::Query QEmpresa;
    ui::TDataSource* DS_Empresa;
    db::Query Q_Parametros;
    db::Query Q_PermissaoUsuario;
    db::Query Q_Atualiza;

    void FormShow() override;
    void B_SairClick() override;
    void b_executeClick();
    void dblEmpresaClick();
    void VuzuzeDateTimeEdit2Exit();
    void NumEdit2Exit();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void CheckBox1Click();
    void SpeedButton8Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void b_produtosClick();
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void CarregaProdutoPlanilha();
    void DTVProdutoPESO_MINIMOPropertiesValidate(const std::string& digitado);
    void DTVProdutoFocusedItemChanged();

    // The header as chosen (0 = not chosen).
    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_codigo_empresa = 0;
    double v_variacao_unidade_vendida = 0;

    // The company of the company box (0 for "<Todas>", which lists and writes nothing).
    double EmpresaCaixa() const;
    // The two dates of the header (day numbers; 0 when not a date).
    double DataInicial() const;
    double DataFinal() const;

private:
    void Q_ProdutosBeforeOpen();
    void Q_ProdutosAfterOpen();
    void Q_ProdutosAfterInsert();
    void Q_ProdutosAfterScroll();
    void Q_ProdutosBeforePost();
    bool CabecalhoCompleto() const;
    void PostaLinha();
    void ReabreParametros();
    bool LiberaPorQuantidade();
    db::Value IdEntidade(double codigo);
    std::string NomeEntidade(const db::Value& id);
    void Pesquisa(QWidget* caixa, const std::string& sql, int resultado, int coluna, void (TF_LiberacaoPrecoProduto::*saida)());
    int ColunaPeso() const;
    bool atualizandoCodigo_ = false;
};

extern TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto;
