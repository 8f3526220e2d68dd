#pragma once
// TF_ConsultaEstoqueVendas ("Consulta de Estoque"): the stock sales may still promise per product,
// as physical stock or as the day's sales quota, grouped by family and line, filtered by
// warehouse, delivery date, campaign and region or sector; below it the order items behind the
// focused product. It refreshes by hand or on a timer, runs the stock update job, previews the
// stock report and opens an item's order for editing, keeping both grids' state.
#include <QDateEdit>
#include <QSplitter>
#include <QTimer>
#include <memory>

#include "framework/C_Consult_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/NumEdit.h"
#include "stockpatch/inquiry/U_ConsultaEstoqueVendasEstado.h"

class TF_ConsultaEstoqueVendas : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaEstoqueVendas(QWidget* parent = nullptr);
    ~TF_ConsultaEstoqueVendas() override;

    ui::TSpeedButton* B_DetalhePedido;
    ui::TSpeedButton* b_AtualizarEstoque;
    ui::TSpeedButton* B_Imprimir;
    QAction* ToolButton3;  // the toolbar divider
    ui::TPopupMenu* PopupMenu1;
    ui::TLabel* Label2;
    ui::TMemo* Memo1;
    ui::TSpeedButton* b_Almoxarifado;
    ui::TLabel* LbAlmoxarifado;
    ui::TGroupBox* Pn_Filtro;
    ui::TPanel* Pnl_Campanha;
    ui::TComboBox* DBLkCB_Campanha;
    ui::TPanel* Pnl_Regiao;
    ui::TLabel* Lbl_Regiao;
    ui::TNumEdit* NumEdit1;
    ui::TSpeedButton* SpeedButton1;
    ui::TLabel* l_DescVenda;
    ui::TRadioGroup* RG_BaseEstoque;
    ui::TCheckBox* B_LigaTimer;
    ui::TLabel* lblAtualizacaoAutomatica;
    ui::TPanel* PnlDataEntrega;
    QDateEdit* cxDataEntrega;
    ui::TCheckBox* ckbProducao_Disponivel;
    ui::TLabel* Label1;
    ui::TLabel* lbl_ultimaAtualizacaoJob;
    QSplitter* Splitter1;
    ui::DBGrid* grdFamiliaGrupo;  // view DBTVConsulta
    ui::DBGrid* grdPedidos;       // view DBTVConsultaDetalhe
    QTimer* TimerAtualiacaoAuto;

    db::Query Q_Funcionario{"Data_Base"};
    db::Query Q_ParametroVenda{"Data_Base"};
    db::Query QR_CampanhaFIFO{"Data_Base"};
    db::Query Q_Consulta{"Data_Base"};
    db::Query Q_ConsultaDetalhe{"Data_Base"};
    db::Query Q_AtualizaGrid{"Data_Base"};
    db::Query Q_AtualizaEstoque{"Data_Base"};
    db::Query Q_ConsultaRel{"Data_Base"};
    db::UpdateSQL UpdateConsulta;  // no statements: a corrected product row is never written
    ui::TDataSource* DS_Consulta;
    ui::TDataSource* DS_ConsultaDetalhe;
    ui::TDataSource* DS_ConsultaRel;
    report::TReport ppLayout;
    report::DatasetPipeline ppRelatorio;
    int ppLogotipoTag = 0;  // 1 once the company logo is in the report

    // The grids' state while a re-query runs (nil in between).
    std::unique_ptr<TcxGridStatus> LayoutConsulta;
    std::unique_ptr<TcxGridStatus> LayoutDetalhe;

    void FormCreate() override;
    void FormShow() override;
    void B_LocalizaClick() override;
    void QR_CampanhaFIFOBeforeOpen();
    void Q_ConsultaAfterOpen();
    void Q_ConsultaDetalheAfterOpen();
    void RG_BaseEstoqueClick();
    void ckbProducao_DisponivelClick();
    void b_AlmoxarifadoClick();
    void Memo1KeyDown(int& key);
    void Memo1Change();
    void SpeedButton1Click();
    void NumEdit1Exit();
    void cxDataEntregaExit();
    void b_AtualizarEstoqueClick();
    void B_LigaTimerClick();
    void TimerAtualiacaoAutoTimer();
    void DBTVConsultaStylesGetContentStyle(const ui::TColumn& column, const db::Value& value, QColor& text);
    void DBTVConsultaKeyUp();
    void DBTVConsultaCanFocusRecord();
    void DBTVConsultaDetalheCanFocusRecord();
    void DBTVConsultaDetalheRAZAO_SOCIAL_CLIENTEPropertiesStartClick();
    void B_DetalhePedidoClick();
    void B_ImprimirClick();
    void ppLayoutBeforePrint();
    void ppHeaderBand2BeforePrint();
    void Q_ConsultaRelAfterOpen();
    void FormClose();

    void PreencheAlmoxarifados(int chave);
    void AtualizaLinhaProduto();
    void ConfiguraBandaCampanha();
    std::string segmentacao() const { return segmentacao_; }

private:
    void montaLayoutRelatorio();
    void reabreCampanhas();
    void aplicaBandas(const std::array<bool, 12>& bandas);
    std::array<bool, 12> bandas() const;
    void aplicaLayoutBase(bool cota);
    // The order window's part of the action: steps 4 to 8 (order list hidden, narrowed, edited).
    void editaPedido();
    std::string segmentacao_;
    int corteAutomatico_ = 0;
};

extern TF_ConsultaEstoqueVendas* F_ConsultaEstoqueVendas;

// The last run of the automatic stock update job as text; empty when it cannot be read.
std::string UltimaAtualizacaoEstoque(TF_ConsultaEstoqueVendas* janela);
// True when the order of the query's current row has, for its product, a row the query does not
// show or that differs from it in any field.
bool PedidoAlterado(TF_ConsultaEstoqueVendas* janela, db::Query& consulta);
