#pragma once
// TF_ConsultaEstoqueVendas ("Consulta de Estoque"): the stock sales may still promise per product,
// as physical stock or as the day's sales quota, filtered by warehouse and delivery date.
#include <QDateEdit>
#include <QTimer>

#include "framework/C_Consult_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"

class TF_ConsultaEstoqueVendas : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaEstoqueVendas(QWidget* parent = nullptr);
    ~TF_ConsultaEstoqueVendas() override;

    ui::TSpeedButton* B_DetalhePedido;
    ui::TSpeedButton* b_AtualizarEstoque;
    ui::TSpeedButton* B_Imprimir;
    QAction* ToolButton3;  // the toolbar divider
    ui::TLabel* Label2;
    ui::TMemo* Memo1;
    ui::TSpeedButton* b_Almoxarifado;
    ui::TLabel* LbAlmoxarifado;
    ui::TGroupBox* Pn_Filtro;
    ui::TPanel* Pnl_Campanha;
    ui::TComboBox* DBLkCB_Campanha;
    ui::TPanel* Pnl_Regiao;
    ui::TLabel* Lbl_Regiao;
    ui::TEdit* NumEdit1;
    ui::TLabel* l_DescVenda;
    ui::TRadioGroup* RG_BaseEstoque;
    ui::TCheckBox* B_LigaTimer;
    ui::TLabel* lblAtualizacaoAutomatica;
    ui::TPanel* PnlDataEntrega;
    QDateEdit* cxDataEntrega;
    ui::TCheckBox* ckbProducao_Disponivel;
    ui::TLabel* Label1;
    ui::TLabel* lbl_ultimaAtualizacaoJob;
    ui::DBGrid* grdFamiliaGrupo;
    QTimer* TimerAtualiacaoAuto;

    db::Query Q_Funcionario{"Data_Base"};
    db::Query Q_ParametroVenda{"Data_Base"};
    db::Query QR_CampanhaFIFO{"Data_Base"};
    db::Query Q_Consulta{"Data_Base"};
    ui::TDataSource* DS_Consulta;

    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick() override;
    void RG_BaseEstoqueClick();
    void ckbProducao_DisponivelClick();
    void B_LigaTimerClick();
    void TimerAtualiacaoAutoTimer();
    void Memo1Change();
    void PreencheAlmoxarifados(int chave);
    void ConfiguraBandaCampanha();

private:
    void aplicaBandas(const std::array<bool, 12>& bandas);
    std::array<bool, 12> bandas() const;
    void aplicaLayoutBase(bool cota);
    std::string segmentacao_;
    int corteAutomatico_ = 0;
};

extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;
