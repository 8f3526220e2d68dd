#pragma once
// TF_Entidade2_Fornecedor: the supplier data of the entity the detail window shows (its row of
// MERIX_MAT.FORNECEDOR and the lists hanging on the supplier code), opened modally from the detail
// window's "&Detalhe". One window; its behaviour is split over units by tab:
//   U_Entidade2_Fornecedor.cpp                 window, datasets, opening, the save and its rules, closing
//   U_Entidade2_Fornecedor_Informacoes.cpp     general data: lookups, payment, PIX key
//   U_Entidade2_Fornecedor_Recebimento.cpp     receiving and fiscal data: modes, models, inspection
//   U_Entidade2_Fornecedor_Fornecimento.cpp    supply: families, groups and materials
//   U_Entidade2_Fornecedor_Contabilidade.cpp   accounts: general, per company, per category, analytic
//   U_Entidade2_Fornecedor_Listas.cpp          purchase blocks, occurrences, warehouses, bank accounts
// The tabs with fields are laid out in U_Entidade2_Fornecedor_<tab>.ui; the grid tabs are built in
// code (a grid with its buttons). Every tab's content, and the lists only it shows, is made the
// first time the tab is shown (`Paginas`): until then its control pointers are null.
//
// The save writes the supplier row and the supplier kind's relation in one short transaction.
#include <functional>
#include <tuple>

#include <QBoxLayout>
#include <QKeySequence>
#include <string>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/PaginasSobDemanda.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/suppliers/U_Entidade2_Fornecedor_Comum.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_Entidade2_Fornecedor : public TF_DetailGrid2, public entidade::IJanelaFornecedor {
    Q_OBJECT
public:
    explicit TF_Entidade2_Fornecedor(QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor() override;

    std::string MASK_CNPJ;

    // --- entity detail window's data
    TF_Entidade2_Detalhe& Entidade();
    db::Value IdEntidade();

    // --- IJanelaFornecedor
    double CodigoFornecedorAtual() override;
    db::Query& qryGrupoFornecedor() override { return qryGrupoFornecedor_; }
    void AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo) override;
    void AtualizaGridMaterial(int CFornec, double CMaterial) override;
    void AtualizaGridContabilidade(double CFornec) override;

    // --- the save
    // Writes the supplier row (the entity's common data copied in) and the supplier relation in
    // one transaction; true, or raises (db::EAbort / ui::EAbort after a refusal's message), the
    // row back in edit.
    bool GravaFornecedor();
    // The checks before the supplier row is posted, in their order, each under its name: a
    // failing one shows its message on its tab, focuses its control and ends the save.
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    // The save-before-open step of the list buttons: a new row when there is none, a save when
    // the row is being edited; false when the save failed.
    bool GravaAntesDeAbrir();
    bool EditandoFornecedor() const;
    void PoeEmEdicao();

    // --- datasets
    db::Query qryFornecedor;
    db::UpdateSQL usqlFornecedor;
    ui::TDataSource* dsFornecedor;
    db::Query qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade;
    db::Query qryGrupoFornecedor_;
    ui::TDataSource* dsGrupoFornecedor;
    db::Query qryFornecimento;
    ui::TDataSource* dsFornecimento;
    db::Query Q_ExisteMaterial, qryDelGrupoFornecedor;
    db::Query qryContaCategoria, qryDelContaCategoria;
    ui::TDataSource* dsContaCategoria;
    db::Query Q_ParametroConta;
    db::UpdateSQL Upd_ParametroConta;
    ui::TDataSource* dsParametroConta;
    db::Query qryBloqueio, Q_Verifica, Q_Bloquear;
    ui::TDataSource* dsBloqueio;
    db::Query Q_Ocorrencia;
    db::UpdateSQL pd_Ocorrencia;
    ui::TDataSource* dsOcorrencia;
    db::Query qryArmazem;
    db::UpdateSQL updtArmazem;
    ui::TDataSource* dsArmazem;
    db::Query Q_ContaCorrenteEntidade;
    db::UpdateSQL UPD_ContaCorrenteEntidade;
    ui::TDataSource* dsContaCorrenteEntidade;
    db::Query Q_Orgao_Sanitario, Qry_FormaRecepcao, Q_NaturezaEstabelecimento;
    ui::TDataSource *dsOrgaoSanitario, *dsFormaRecepcao, *dsNaturezaEstabelecimento;

    // --- frame
    ui::TPageControl* PageControl1{};
    fw::PaginasSobDemanda* Paginas{};
    ui::TTabSheet *tsInformacoes{}, *tbsRecebimento{}, *TabFiscal{}, *tsDesenpenho{}, *tsFornecimento{}, *tsContabilidade{},
        *tsHistBloqueio{}, *tsOcorrencia{}, *tsArmazem{}, *TabSheet1{};
    ui::TSpeedButton* b_bloquear{};

    // --- "Informações" (null until the tab is made, as every tab's controls)
    ui::TDBEdit *dbeNomeVendedor{}, *dbeCGCMatriz{}, *dbeBanco{}, *dbeAgencia{}, *dbeDigitoAgencia{}, *dbeConta{}, *dbeDigitoConta{},
        *dbeLayoutOrdemCompra{}, *dbeTipo{}, *dbeOrgaoEmissorRG{}, *dbeInscricaoINSS{}, *dbeCBO{};
    ui::TSpeedButton *sbBanco{}, *sbLayoutOrdemCompra{}, *sbTipo{};
    ui::TDBText *dbtDescricaoBanco{}, *dbtLayoutOrdemCompra{}, *dbtTipo{};
    ui::TDBRadioGroup *dbrgTipoConta{}, *dbrgSituacao{}, *dbrgTipoFornecedor{}, *dbrgFormaLancamento{}, *dbrgFormaEnvioCotacao{},
        *dbrgTipoChave{};
    ui::TDBMemo* dbmChavePix{};
    ui::TDBCheckBox* chkPrazoFixo{};
    ui::TPanel* pnlPessoaFisica{};
    ui::TGroupBox* gbSEFIP{};
    void sbBancoClick();
    void dbeBancoExit();
    void sbLayoutOrdemCompraClick();
    void dbeLayoutOrdemCompraExit();
    void sbTipoClick();
    void dbeTipoExit();
    void HabilitaAgencia();
    // The natural person's panel and the payroll box by the entity's and the row's person kind.
    void MostraDadosPessoa();
    // The key memo's length by key type; a change of type clears the key.
    void dbrgTipoChaveClick();
    void dbmChavePixKeyPress(QChar& c);
    // The key's pattern (e-mail, CPF/CNPJ) when the memo is left and before a save.
    void ValidaCampoChavePix();
    static int TamanhoChavePix(const std::string& tipo);

    // --- "Recebimento" and "Fiscal"
    ui::TDBLookupComboBox *cbOrgaoSanitario{}, *cbFormaRecepcao{}, *cbNaturezaEstabelecimento{};
    ui::TDBEdit *dbeSIF{}, *dbeModeloArquivo{}, *dbeModeloEtiqueta{};
    ui::TSpeedButton *sbModeloArquivo{}, *sbModeloEtiqueta{};
    ui::TDBText *dbtModeloArquivo{}, *dbtModeloEtiqueta{};
    ui::TDBRadioGroup* dbrgFormaCalculoDifal{};
    ui::TDBCheckBox *chkRetencaoIVA{}, *chkLiminarIcmsPis{}, *chkPrevidenciaReceitaBruta{};
    void HabilitaInspecaoSanitaria();
    void cbFormaRecepcaoClick();
    void LimpaModelosRecepcao();
    void sbModeloArquivoClick();
    void dbeModeloArquivoExit();
    void sbModeloEtiquetaClick();
    void dbeModeloEtiquetaExit();
    // The text of a reception mode ('' and unknown codes: "Sem Regra Definida").
    static std::string TextoFormaRecepcao(const std::string& codigo);

    // --- "Índices de desempenho"
    ui::TDBEdit *dbePrecoJusto{}, *dbeQualidade{}, *dbePontualidade{}, *dbeAtendimento{}, *dbeIndiceDesempenho{};

    // --- "Fornecimento"
    ui::TComboBox *cbColunaGrupo{}, *cbColunaMaterial{};
    ui::TEdit *edtPesquisaGrupo{}, *edtPesquisaMaterial{};
    ui::DBGrid *grdGrupo{}, *grdMaterial{};
    ui::TButton *btnAdicionaGrupo{}, *btnModificaGrupo{}, *btnExcluiGrupo{}, *btnAdicionaTodos{};
    ui::TButton *btnAdicionaMaterial{}, *btnModificaMaterial{}, *btnExcluiMaterial{};
    void AtualizaBotoesFornecimento();
    void AbreFornecimento();
    void AdicionaGrupoClick();
    void ModificaGrupoClick();
    void AdicionaTodosClick();
    void ExcluiGrupoClick();
    void AdicionaMaterialClick();
    void ModificaMaterialClick();
    void ExcluiMaterialClick();
    void PesquisaGrupoChange();
    void PesquisaMaterialChange();
    // Only digits and backspace while a code column is chosen.
    static void FiltraDigito(QChar& c, bool codigo);
    // The column lists take no typed characters.
    static void BloqueiaTecla(QChar& c);

    // --- "Contabilidade"
    ui::TDBEdit *dbeContaContabil{}, *dbeHistorico{};
    ui::TSpeedButton *sbContaContabil{}, *sbHistorico{}, *sbContaSintetica{};
    ui::TDBText *dbtDescricaoConta{}, *dbtDescricaoHistorico{};
    ui::TGroupBox *gbPorEmpresa{}, *gbPorCategoria{};
    ui::DBGrid *grdParametroConta{}, *grdContaCategoria{};
    ui::TButton *btnAdicionaEmpresa{}, *btnExcluiEmpresa{}, *btnAdicionaCategoria{}, *btnModificaCategoria{}, *btnExcluiCategoria{};
    ui::TPanel* Pnl_ContaAnaliticaAutomatica{};
    ui::TEdit* Edt_ContaSintetica{};
    ui::TLabel* Lbl_ContaAnalitica{};
    ui::TButton* btnConfirma{};
    // Warns when no account of the company (0: of any) is allowed for suppliers.
    void VerificaContasPermitidas(int empresa);
    void sbContaContabilClick();
    void dbeContaContabilExit();
    void sbHistoricoClick();
    void dbeHistoricoExit();
    void AdicionaEmpresaClick();
    void ExcluiEmpresaClick();
    void ColunaEmpresaExit();
    void ColunaContaExit();
    void ParametroContaF3();
    void AdicionaCategoriaClick();
    void ModificaCategoriaClick();
    void ExcluiCategoriaClick();
    bool ContaAnaliticaAutomaticaAtiva(int empresa);
    bool ExisteContaAnalitica(int empresa, double fornecedor);
    bool ExisteContaVinculada(int empresa, double fornecedor);
    void InsereContaAnalitica(double sintetica, int empresa, double fornecedor);
    void CarregaContaFornecedor(double fornecedor);
    void AtualizaPainelContaAnalitica();
    void sbContaSinteticaClick();
    void Edt_ContaSinteticaExit();
    void ConfirmaClick();

    // --- lists
    ui::DBGrid *grdBloqueio{}, *grdOcorrencia{}, *grdArmazem{}, *grdContasBancarias{};
    ui::TButton *btnAdicionaOcorrencia{}, *btnModificaOcorrencia{}, *btnExcluiOcorrencia{};
    ui::TButton *btnAdicionaArmazem{}, *btnModificaArmazem{}, *btnExcluiArmazem{};
    ui::TButton *btnAdicionaConta{}, *btnModificaConta{}, *btnExcluiConta{};
    void MostraBloqueio();
    void b_bloquearClick();
    void AbreOcorrencia(int operacao);  // 0 new, 1 change, 2 delete
    void AbreArmazem(int operacao);
    void AbreContaBancaria(int operacao);
    void AbreContasBancarias();

    // --- window
    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;
    // The lists that hang on the supplier code, read again for the current row (those of the
    // tabs already made; a tab made later opens its own).
    void AbreListas();
    // Showing the window's state on a made tab: read-only for an inactive entity, then the tab's
    // own enabling.
    void AjustaAba(ui::TTabSheet* aba);

    // The first column of a statement's first row, its values bound; Null when there is none.
    static db::Value Valor(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> binds);
    // A read-only grid over `ds` whose title clicks sort, and a button of a grid's row of
    // buttons (its handler runs only while it is enabled); the grid tabs are built of them.
    static ui::DBGrid* Grade(QWidget* pai, const char* nome, ui::TDataSource* ds,
                             const std::vector<entidade::ColunaGrade>& colunas);
    static ui::TButton* Botao(QWidget* pai, QBoxLayout* linha, const char* nome, const QString& titulo,
                              std::function<void()> clique);
    // The popup menu of a grid: its items click the buttons.
    static void MenuGrade(ui::DBGrid* grade, const std::vector<std::tuple<ui::TButton*, QKeySequence>>& itens);

private:
    void CriaDatasets();
    void DatasetsFornecimento();
    void DatasetsContabilidade();
    void CriaControles();
    void CriaInformacoes();
    void CriaRecebimento();
    void CriaFiscal();
    void CriaDesempenho();
    void CriaFornecimento();
    void CriaContabilidade();
    void CriaLista(ui::TTabSheet* aba);
    void LigaDatasetsListas();
    void FormCloseQuery(bool& podeFechar);
    void Relacao();
    db::Value Config(const char* coluna);
    // The supplier code the lists were opened with.
    db::Value codigoListas_;
    // The lists each tab shows, opened with the supplier code when the tab is made.
    std::vector<db::Query*> ListasDaAba(const ui::TTabSheet* aba);
    void AbreListasDaAba(ui::TTabSheet* aba);
    bool mostrada_ = false;
    bool permiteInsercaoEmpresa_ = false;
};

extern TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor;
