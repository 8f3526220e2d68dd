#pragma once
// TF_Entidade2_Transportadora: the carrier data of the entity shown by the entity detail window:
// its MERIX_VEN.TRANSPORTADORA row and the lists that hang on the carrier's key. One window, its
// behaviour split over units by subject:
//   U_Entidade2_Transportadora.ui / .cpp          header, datasets, opening, save and its rules
//   U_Entidade2_Transportadora_Frete.cpp          purchase and sale freight, subcontracting
//   U_Entidade2_Transportadora_Cartao.cpp         payment card, holder, the card service's calls
//   U_Entidade2_Transportadora_Conhecimento.cpp   transport documents, manifests, series
//   U_Entidade2_Transportadora_SeguroCND.cpp      insurance, certificates, trip monitoring
// The tabs are laid out in their own .ui files beside these.
#include <functional>
#include <string>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/PaginasSobDemanda.h"
#include "ledgerpatch/carriers/U_ComunicacaoPamCard.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_Entidade2_Transportadora_Seguro;
class TF_Entidade2_Transportadora_Serie;
class TF_Entidade2_Transportadora_CND;

namespace entidade {
// The statements of an update object over `tabela` keyed by `chave`: the insert writes `colunas`,
// the update the same by the old key, the delete by the old key. `valor` gives a column's value
// expression (":COLUNA" when not given).
void MontaAtualizacao(db::UpdateSQL& u, const std::string& tabela, const std::string& chave,
                      const std::vector<std::string>& colunas,
                      const std::function<std::string(const std::string&)>& valor = {});
}  // namespace entidade

class TF_Entidade2_Transportadora : public TF_DetailGrid2, public entidade::IJanelaTransportadora {
    Q_OBJECT
public:
    explicit TF_Entidade2_Transportadora(QWidget* owner = nullptr);
    ~TF_Entidade2_Transportadora() override;

    // --- fields
    std::string MASK_CPF;
    std::string CNPJ_Empresa;
    bool AcionaEventoChkBox = false;
    bool AcionaEventoCbxManifesto = false;

    // --- datasets
    db::Query QryTransportadora;
    db::UpdateSQL UpdQryTransportadora;
    ui::TDataSource* dsTransportadora;
    db::Query qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade;
    db::Query Q_ConfigMerix;
    db::Query Q_Rateio_Frete_Compra;
    db::UpdateSQL Upd_Rateio_Frete_Compra;
    ui::TDataSource* dsRateio;
    db::Query Q_Transportadora_Frete_Venda;
    db::UpdateSQL Upd_Transportadora_Frete_Venda;
    ui::TDataSource* dsFreteVenda;
    db::Query Q_Operadora, Q_TipoCartao, Q_TipoPropriedade;
    ui::TDataSource *dsOperadora, *dsTipoCartao, *dsTipoPropriedade;
    db::Query QueryIncluirCartao, Q_VerificaAPI, Q_VerificaRecurso, Q_InsertLog;
    db::Query qryTransportadora_Serie;
    db::UpdateSQL updQryTransportadora_Serie;
    ui::TDataSource* dsQryTransportadora_Serie;
    db::Query Q_SerieEmpresa;
    db::UpdateSQL UPD_SerieEmpresa;
    ui::TDataSource* dsSerieEmpresa;
    db::Query qryTipoEmitente, Q_tipoTransportador;
    ui::TDataSource *dsTipoEmitente, *dsTipoTransportador;
    db::Query qryTransportadora_Seguro;
    db::UpdateSQL updQryTransportadora_Seguro;
    ui::TDataSource* DsQryTransportadora_Seguro;
    db::Query Q_PermissaoFuncionario;
    db::Query qryCND;
    db::UpdateSQL updCND;
    ui::TDataSource* dsCND;

    // --- the window
    ui::TPageControl* PageControl1{};
    // Every tab but the purchase freight shown at open is made, and its lists read, when it first
    // shows (or when a rule or a tool asks for it); until then its control pointers are null and
    // the carrier's fields hold what its controls would show.
    fw::PaginasSobDemanda* Paginas = nullptr;
    ui::TTabSheet *TabSheet1{}, *TabSheet2{}, *tbsConhecimentoTransporte{}, *tbsManifesto{}, *TabSheet4{};
    // header
    ui::TDBText *dbtCodigo{}, *dbtNome{}, *dbtNomeGerente{}, *dbtContaContabil{};
    ui::TDBEdit *edtPlaca{}, *edtUFPlaca{}, *edtGerente{}, *edtContaContabil{};
    ui::TDBNumEdit *edtCapacidadeCarga{}, *edtCapacidadeM3{};
    ui::TSpeedButton* btnGerente{};
    // purchase freight
    ui::TDBEdit *DBEdit2{}, *DBEdit3{}, *DBEdit4{}, *DBEdit5{}, *DBEdit6{}, *DBEdit7{};
    ui::TSpeedButton *b_calculo_frete1{}, *b_categoria{}, *b_natureza_de{}, *b_natureza_fe{};
    ui::TDBText *dbtCalculoFreteCompra{}, *dbtCategoria{}, *dbtNaturezaDE{}, *dbtNaturezaFE{};
    ui::TDBCheckBox* DBCheckBox1{};
    ui::DBGrid* DBGrid1{};
    ui::TSpeedButton *b_adiciona_rateio{}, *b_exclui_rateio{};
    // sale freight
    ui::TPageControl* PageControl2{};
    ui::TTabSheet *tsFrete{}, *tsSubcontratacao{};
    ui::DBGrid* DBGrid2{};
    ui::TSpeedButton *b_adiciona{}, *b_modifica{}, *b_exclui{};
    ui::TLabel* Lbl_StatusGrid2{};
    ui::TDBCheckBox *DBCheckBox2{}, *CbDescontarTaxaMonitoramento{}, *CbComestiveis{}, *CbNaoComestiveis{}, *ckbEnviarEmailTransp{};
    ui::TDBNumEdit* EdTaxaMonitoramento{};
    ui::TDBRadioGroup* RgFormaDesconto{};
    ui::TDBEdit* edtAutoTextoTransp{};
    ui::TSpeedButton* btnAutoTextoTransp{};
    ui::TDBText* txtAutoTextoTransp{};
    // subcontracting
    ui::TDBCheckBox* cbxSubcontratado{};
    ui::TDBRadioGroup* rdgTipoSubcontrato{};
    ui::TDBEdit *dbeEmpresaLocalPag{}, *dbeEspecieTituloPag{}, *dbeContaContabilPag{};
    ui::TSpeedButton *btnPesquisaEmpresaLocalPag{}, *btnPesquisaEspecieTituloPag{}, *btnPesquisaContaContabilPag{};
    ui::TDBText *dbtEmpresaLocalPag{}, *dbtEspecieTituloPag{}, *dbtContaContabilPag{};
    // card and holder
    ui::TGroupBox* gbCartao{};
    ui::TPageControl* PageControl3{};
    ui::TDBEdit *dbeBanco{}, *DBEdit10{}, *DBEdit12{}, *EDTPortador_Nome{}, *EDTPortador_RG{}, *EDTPortador_CPF{};
    ui::TSpeedButton *btnPesquisaBanco{}, *SpeedButton2{}, *SpeedButton3{};
    ui::TDBText *dbtBanco{}, *DBText4{};
    ui::TDBLookupComboBox *DBLookupComboBox1{}, *DBLookupComboBox2{}, *DBLookupComboBox3{};
    ui::TDBDateEdit *edtResideDesde{}, *edtPortadorNascimento{};
    // transport documents
    ui::TPageControl *PageControl4{}, *PageControl5{};
    ui::TTabSheet *tsGeral{}, *tsGeralCte{}, *tsConfigEmpresa{}, *tsSeguro{}, *tsCND{};
    ui::TCheckBox *chkGerarConhecimentoTransporte{}, *ckbUtilizaSerieForaDoEstado{};
    ui::TDBEdit *edtSerie{}, *edtSerieForaEstado{}, *edtSituacaoTributariaPisCofins{}, *edtRTNRC{};
    ui::TSpeedButton* btnPesquisaSituacaoTributariaPisCofins{};
    ui::TDBText *dbtSituacaoTributariaPisCofins{}, *dbtRntrcValidade{}, *dbtRntrcSituacao{};
    ui::TDBNumEdit *edtAliquotaPis{}, *edtAliquotaCofins{};
    ui::TPanel* pnlConfigEmpresa{};
    ui::DBGrid* cxgConfigEmpresa{};
    ui::TSpeedButton *btnIncluirconfempresa{}, *btnAlterarconfempresa{}, *btnExcluirconfempresa{};
    // manifest
    ui::TCheckBox* cbxGerarManifesto{};
    ui::TDBEdit *edtRntrcManifesto{}, *edtCategoriaPedido{};
    ui::TSpeedButton* btnCategoriaPedido{};
    ui::TDBText* dbtCategoriaPedido{};
    ui::TDBLookupComboBox *cbxTipoEmitente{}, *dbTpTrnsp{};
    ui::TDBCheckBox* cbxMDFeAutomatico{};
    ui::DBGrid* cxGridSerieEmpresa{};
    ui::TSpeedButton *B_IncluiSerieEmpresa{}, *B_ExcluiSerieEmpresa{};
    // insurance, certificates, monitoring
    ui::TPanel *pnlBotoes{}, *Panel8{};
    ui::DBGrid *grdSeguro{}, *grdCND{};
    ui::TSpeedButton *btnIncluirSeguro{}, *btnAlteraSeguro{}, *btnExcluiSeguro{}, *btnIncluirCND{}, *btnAlterarCND{}, *btnExcluiCND{};
    ui::TDBCheckBox* DBCheckBox3{};

    // --- opening, save, closing
    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;
    // Writes the carrier row and makes sure of the carrier kind, in one transaction. A refused
    // check or a database error raises, the row back in edit.
    bool GravaTransportadora();
    // The checks before the carrier row is posted, in their order, each under its name: a failing
    // one shows its message, shows its tab, focuses its control and ends the post.
    struct RegraGravacao {
        const char* nome;
        std::function<void()> confere;
    };
    std::vector<RegraGravacao> RegrasGravacao();
    // The tab and control a refusal names; set by the failing rule.
    struct Recusa {
        std::string mensagem;
        ui::TTabSheet* aba = nullptr;
        QWidget* foco = nullptr;
    };
    Recusa UltimaRecusa;
    void btnGerenteClick();
    void edtGerenteExit();
    bool UtilizaSerieForaEstado() override;

    // --- freight and subcontracting
    void DBCheckBox1Click();
    void HabilitaCamposCTRC(bool habilita);
    void b_adiciona_rateioClick();
    void b_exclui_rateioClick();
    void RateioSaidaColuna(const std::string& campo);
    // Leaving a column of the apportionment or the sale-freight grid.
    void DBGrid1ColExit(const std::string& campo);
    void DBGrid2ColExit(const std::string& campo);
    void b_adicionaClick(bool novo);
    void b_excluiClick();
    void FreteVendaPesquisa(const std::string& campo);
    void FreteVendaSaidaColuna(const std::string& campo);
    void FreteVendaEntradaColuna(const std::string& campo);
    void CbDescontarTaxaMonitoramentoClick();
    void controlaCheckEnvEmail();
    void edtAutoTextoTranspExit();
    void btnAutoTextoTranspClick();
    void cbxSubcontratadoClick();
    void rdgTipoSubcontratoClick();
    bool ValidaTipoSubcontratacao(int indice);
    void PreencheTituloSubcontratacao();
    void dbeEmpresaLocalPagExit();
    void dbeEspecieTituloPagExit();
    void dbeContaContabilPagExit();
    void PesquisaCodigoFrete(QWidget* edit, const char* campo, const std::string& sql, int resultado,
                             const std::function<void()>& saida);
    // The description of a payable financial account; Null when it is not a valid one.
    db::Value DescricaoEmpenhoPagar(const std::string& codigo);

    // --- card
    void SpeedButton2Click();  // "Consultar"
    void SpeedButton3Click();  // "Incluir Cartão"
    void btnPesquisaBancoClick();
    void dbeBancoExit();
    void PageControl3Change();
    // The request lists of the two operations, as the service gets them.
    std::vector<RFields> CamposConsultaCartao();
    std::vector<RFields> CamposInclusaoCartao();
    bool VerificaIntegracao();
    void GravaLogIntegracao(TContext contexto, const std::vector<RFields>& pedido, const TReturnPamCard& resposta);

    // --- transport documents and manifests
    void chkGerarConhecimentoTransporteClick();
    void ckbUtilizaSerieForaDoEstadoClick();
    bool ValidaSituacaoTributariaSaida();
    void edtSituacaoTributariaPisCofinsExit();
    void btnPesquisaSituacaoTributariaPisCofinsClick();
    void SerieCte(int operacao);  // 0 new, 1 change, 2 delete
    void cxgConfigEmpresaExit();
    void cbxGerarManifestoClick();
    void btnCategoriaPedidoClick();
    void edtCategoriaPedidoExit();
    void cbxTipoEmitenteCloseUp();
    void B_IncluiSerieEmpresaClick();
    void B_ExcluiSerieEmpresaClick();
    void HabilitaExclusaoSerieMdfe();
    void AplicaSerieMdfe();
    void cxGridSerieEmpresaExit();

    // --- insurance and certificates
    void Seguro(int operacao);  // 0 new, 1 change, 2 delete
    void CND(int operacao);
    bool PermiteAlterarSeguro();

    // The insurance, series and CND dialogs, each made the first time it is needed and kept with
    // the window (most openings use none).
    TF_Entidade2_Transportadora_Seguro& DialogoSeguro();
    TF_Entidade2_Transportadora_Serie& DialogoSerie();
    TF_Entidade2_Transportadora_CND& DialogoCND();
    TF_Entidade2_Transportadora_Seguro* F_Seguro = nullptr;
    TF_Entidade2_Transportadora_Serie* F_Serie = nullptr;
    TF_Entidade2_Transportadora_CND* F_CND = nullptr;

private:
    // A list's popup: "&Adiciona" (Insert), "&Modifica" (Alt+Enter, when given), "&Exclui" (Ctrl+Del).
    void MenuLista(QWidget* grade, std::function<void()> adiciona, std::function<void()> modifica,
                   std::function<void()> exclui);
    void CriaDatasets();
    void CriaControles();
    // Each tab's datasets are defined with the window; its controls by its builder.
    void CriaFreteCompra();
    void CriaListasFreteVenda();
    void CriaFreteVenda();
    void CriaListasCartao();
    void CriaCartao();
    // The card's lists show the row's card type, phone operator and property type.
    void MostraListasCartao();
    void CriaListasConhecimento();
    void CriaConhecimento();
    void CriaManifesto();
    void CriaListasSeguroCND();
    void CriaSeguroCND();
    void CriaMonitoramento();
    // The tab's controls made (or made with the window).
    bool Feita(const ui::TTabSheet* aba) const { return !Paginas || Paginas->Construida(aba); }
    // What the row's fields and the tab's switches decide for the controls of a made tab.
    void SegueFreteVenda();
    void SegueConhecimento();
    void MostraFrete();
    void MostraConhecimento();
    void AbreListasDaAba(ui::TTabSheet* aba);
    void FormCloseQuery(bool& podeFechar);
    void HabilitaGrava();
    // Puts the carrier row into edit when it is browsing.
    void EditaTransportadora();
    // The lists hang on the carrier's key: before a list row is written the carrier row must be
    // stored. A new carrier is saved first (as the freight grids do), a stored one is posted into
    // the cache; either way it goes back into edit.
    void PreparaLista();
    // The carrier row is in the database (not a new row still waiting in the window).
    bool Gravada();
    // Rereads the MDF-e series unless it holds changes not written yet (a new carrier's series
    // wait for the carrier's save).
    void RelerSerieMdfe();
    // A new carrier's MDF-e list holds a series not written yet.
    bool SerieMdfePendente();
    // Commits a list's posted or deleted row at once. A refused write puts a posted row back in
    // edit with what was typed, a deleted one back in the list, and raises.
    void AplicaLista(db::Query& q, bool exclusao = false);
    db::Field& F(const char* campo) { return QryTransportadora.FieldByName(campo); }
    double Sequencial();
    bool mostrada_ = false;
    // "Não" to the close question: what the window holds is dropped, the grids' exits write nothing.
    bool descartando_ = false;
    // The entity is active: the controls of a tab made after the show may be edited.
    bool ativa_ = true;
};

extern TF_Entidade2_Transportadora* F_Entidade2_Transportadora;
