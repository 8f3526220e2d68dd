#pragma once
// TF_Entidade2_Funcionario: the employments of one entity (rows of MERIX_RH.FUNCIONARIO with TIPO
// 'PR'), opened by the entity detail window's "&Detalhe" while that window stays on the entity.
// One window, its behaviour split by subject:
//   U_Entidade2_Funcionario.cpp            window, datasets, pages, showing, closing
//   U_Entidade2_Funcionario_Gravacao.cpp   new record, field checks, the save rules, the write
//   U_Entidade2_Funcionario_Direitos.cpp   the rights page, built from the rights table
// The general, documents, payroll identification and maintenance pages are laid out in .ui files.
//
// The save is one short transaction: the record, its registration number drawn under the
// company's lock, and the entity's employee-kind row, committed together.
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/CampoCodigo.h"
#include "framework/PaginasSobDemanda.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "ledgerpatch/staff/Comum.h"

class TF_Entidade2_Funcionario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario() override;

    // The payroll setting as the opener read it for this opening (the payroll page shows with it);
    // read by the show when not given.
    std::optional<bool> UsaFolhaPagamento;

    // --- public operations
    void AbreQuery(double id_entidade, double codigo_re, double codigo_empresa);
    // The entity's employments without showing any: the window starts a new one as it is typed into.
    void AbreSemRegistro(double id_entidade);
    void AtualizaParametros();
    void AtualizaComponente(bool ativa);
    // Saves the current record (in edit or insert); true when written, else the failing step's
    // error goes on (a refused check has shown its message).
    bool GravaFuncionario();
    // The checks before the record is posted, in order, each under its name.
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    // Only MERIX_ADMIN's holders and the schema owner see the rights and change them.
    static bool Administrador();

    // --- datasets
    db::Query qryFuncionario;
    db::UpdateSQL usqlFuncionario;
    ui::TDataSource* dsFuncionario{};
    db::Query qryParametroFolha;

    // --- field handlers
    void dbeEmpresaExit();
    void dbeObjCustoExit();
    void dbeUserNameExit();
    void dbePisPasepExit();
    void SpeedButton2Click();
    void dbeCodigoExit(ui::TDBEdit* edit, const char* tabela, const char* chave, const char* descricao,
                       const char* campo);

    // --- pages
    ui::TPageControl* PageControl1{};
    ui::TTabSheet *tsGeral{}, *tsDocumentos{}, *tsEmpresaPermitida{}, *tsSubordinados{}, *tsObjCusto{}, *tbsPermissoes{},
        *tbsFolhaPagamento{}, *tbsManutencaoInd{};
    // Every page but the general one is made when first shown (or needed: `Paginas->Garante`);
    // until then its control pointers are null.
    fw::PaginasSobDemanda* Paginas{};
    ui::TPageControl* PageControl2{};  // rights sub-pages
    ui::TPageControl* PageControl3{};  // payroll sub-pages
    ui::TTabSheet *TabSheet8{}, *TabSheet2{}, *TabSheet5{}, *TabSheet6{}, *TabSheet7{}, *tsArquivosDigitais{};

    // --- controls
    ui::TDBEdit *dbeCodigo{}, *dbeEmpresa{}, *dbeObjCusto{}, *dbeConta{}, *dbeFuncao{}, *dbeUserName{}, *dbeReferencia{};
    ui::TSpeedButton *btnEmpresa{}, *btnObjCusto{}, *btnConta{}, *btnFuncao{}, *btnUserName{}, *SpeedButton2{}, *btnSeguradora{};
    ui::TDBRadioGroup* dbrgSituacao{};
    ui::TDBEdit *dbePisPasep{}, *dbeOrgaoEmissorRG{}, *dbeUFEmissaoRG{}, *dbeCNH{}, *dbeSeguradora{}, *dbeCodigoSeguro{};
    ui::TDBDateEdit *dbdEmissaoRG{}, *dbdValidadeCNH{}, *dbdVigenciaSeguro{}, *dbdAdmissao{}, *dbdUltimoExame{};
    ui::TDBEdit *dbeRE{}, *dbeFPAS{}, *dbeOcorrenciaSefip{}, *dbeGrauInstrucao{}, *dbeTipoDeficiencia{};
    ui::TDBCheckBox* dbchkDeficienteFisico{};
    ui::TDBEdit *dbeCustoHoraNormal{}, *dbeCustoHoraExtra{}, *dbeCustoHoraTerceiro{};
    ui::TSpeedButton* B_Retornar{};

    // --- dismissal page, dismissals register and readmission
    db::Query Q_RegistroDemissoes;
    ui::TDataSource* dsRegistroDemissoes{};
    ui::DBGrid* grdRegistroDemissoes{};
    ui::TSpeedButton* SpeedButton1{};  // "Exibir Detalhes"
    ui::TSpeedButton* sbReadimitirFuncionario{};
    void PreparaRegistroDemissoes();
    void CriaDemissao();
    void AbreRegistroDemissoes();
    void SpeedButton1Click();
    void B_RetornarClick();
    void sbReadimitirFuncionarioClick();

    // --- cost objects (U_Entidade2_Funcionario_ObjetosCusto.cpp)
    db::Query qryFuncObjCusto;
    ui::TDataSource* dsFuncObjCusto{};
    ui::DBGrid* cxGrid1{};
    ui::TSpeedButton *b_SelecionarTodos{}, *b_DesmarcarTodos{}, *b_InverterSelecao{};
    void PreparaObjetosCusto();
    void CriaObjetosCusto();
    void AbreObjetosCusto();
    // The current row's tick written at once (the record saved first when it is pending).
    void MarcaObjetoCusto(bool permitido);
    enum class Selecao { Todos, Nenhum, Inverte };
    void SelecionaObjetosCusto(Selecao s);

    // --- allowed companies and subordinates (U_Entidade2_Funcionario_Listas.cpp)
    db::Query qryFuncEmpresa, qryFuncSubordinado;
    ui::TDataSource *dsFuncEmpresa{}, *dsFuncSubordinado{};
    ui::DBGrid *grdFuncEmpresa{}, *grdFuncSubordinado{};
    ui::TSpeedButton *sbAddEmpresa{}, *sbExcEmpresa{}, *sbAddSubordinado{}, *sbExcSubordinado{};
    void PreparaListas();
    // The list of `pagina` (allowed companies, subordinates or dependants) with its buttons.
    void CriaLista(ui::TTabSheet* pagina);
    void AbreListas();
    void AbreLista(db::Query& lista);
    void AbreParametroFolha();
    // Called by the list windows after a save: the list re-read, on the saved row or else the last.
    void AtualizaGridEmpresa(double sequencial);
    void AtualizaGridSubordinados(double sequencial);
    void sbAddEmpresaClick();
    void sbExcEmpresaClick();
    void sbAddSubordinadoClick();
    void sbExcSubordinadoClick();
    // Dependants, on the payroll page.
    db::Query qryFuncDependente;
    ui::TDataSource* dsFuncDependente{};
    ui::DBGrid* grdFuncDependente{};
    ui::TSpeedButton *SpeedButton21{}, *SpeedButton23{}, *SpeedButton22{};  // add, modify, remove
    void AtualizaGridDependente(double id);
    void SpeedButton21Click();
    void SpeedButton23Click();
    void SpeedButton22Click();

    // --- payroll sub-pages "Admissão" and "Cálculo", code fields (U_Entidade2_Funcionario_Folha.cpp)
    ui::TDBComboBox* dbcbDiasPrimeiroPeriodo{};
    ui::TDBEdit *dbeDiasProrrogacao{}, *dbeSalarioContratual{}, *dbeCagedAdmissao{}, *dbePercentualInsalubridade{};
    ui::TDBCheckBox* dbchkInsalubridade{};
    QLabel* lblPercentual{};
    void CriaFolha();
    void CriaCodigos();
    void CriaCodigosDocumentos();
    void CriaCodigosFolha();
    // The probation dates from the admission date and the periods' days (the record put into edit).
    void CalculaPeriodoExperiencia();
    void MostraInsalubridade();
    void PageControl3Change();

    // --- photo, signature and digital files (U_Entidade2_Funcionario_Arquivos.cpp)
    ui::TDBImage* Foto{};      // not bound: shows the stored photo
    ui::TDBImage* DBImage1{};  // the signature
    db::Query Q_Arquivo;
    db::UpdateSQL Upd_Arquivo;
    ui::TDataSource* dsArquivo{};
    ui::DBGrid* DBGrid2{};
    ui::TSpeedButton *B_AdicionaArquivo{}, *B_ExcluiArquivo{};
    void PreparaArquivos();
    void CriaAssinatura();
    void CriaFoto();
    void CriaArquivos();
    void CarregaFoto();
    void FotoDblClick();
    void DBImage1DblClick();
    void TabSheetArquivosDigitaisShow();
    void B_AdicionaArquivoClick();
    void B_ExcluiArquivoClick();
    void DBGrid2CellClick();

    // --- rights page (U_Entidade2_Funcionario_Direitos.cpp)
    std::map<std::string, ui::TDBCheckBox*> MarcasDireitos;  // by column; VERIFICA_ESTOQUE has a second box
    ui::TDBCheckBox* VerificaEstoque2 = nullptr;
    ui::TDBRadioGroup *RB_Aprova_Pedido{}, *RB_Aprova_Pedido_AGR{}, *rgModoAlteracaoComissao{}, *rgAprovacaoModo{},
        *rgLiberacaoModo{}, *rgAprovacaoOrcamento{};
    ui::TLabel *lblModoAlteracaoComissao{}, *lblAprovacaoModo{}, *lblLiberacaoModo{}, *lblAprovacaoOrcamento{};
    ui::TCheckBox* CheckBox1{};  // "Pagamento Orçamento"
    ui::TPanel* pnlFormaEntrada{};
    ui::TEdit* edtFuncionario{};
    ui::TSpeedButton* btnFuncionario{};
    ui::TLabel* lblNomeFuncionario{};
    ui::TButton* btnExecutarCopia{};
    void CriaDireitos();
    // Which order-approval group shows: the agribusiness one for an AGRI company.
    void MostraAprovacaoPedido();
    // "Pagamento Orçamento": the box, or before the rights page is made, the record's approval mode.
    bool PagamentoOrcamento();
    void AlinhaDependentes(bool regraCompleta, const char* clicado = nullptr);
    void MostraGruposCondicionais(bool escolhePrimeiro, bool ajustaValores = true);
    void AtualizaLegendaRomaneioIntegrado();
    void btnExecutarCopiaClick();
    void edtFuncionarioExit();
    void btnFuncionarioClick();

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    // The record as shown or last saved: what a close asks about.
    staff::ValoresMostrados mostrados_;
    void CriaDatasets();
    void CriaControles();
    void CriaDocumentos();
    void CriaFolhaPagamento();
    void CriaManutencao();
    // `controle` of `pagina`, the page made first (a rule's focus on a page not shown yet).
    template <class T>
    T* ControleDe(ui::TTabSheet* pagina, T*& controle) {
        Paginas->Garante(pagina);
        return controle;
    }
    void NovoFuncionario(db::Dataset& ds);
    void AntesDeGravar();
    void EscreveNaTransacao();
    void ChecaDireitosAlterados();
    void HabilitaPorEntidade(bool desabilitaGrava);
    void PageControl1Change();
    void FormCloseQuery(bool& podeFechar);
    bool EntidadeAtiva() const;
    bool Demitido() const;
    std::string Config(const char* coluna) const;
    std::vector<std::unique_ptr<fw::CampoCodigo>> codigos_;
    double idEntidade_ = 0;
    double oldDataAdmissao = 0;
    double semRegistro_ = 0;
    bool retornando_ = false;
    bool mostrada_ = false;
    bool selecionando_ = false;
    bool marcadoAntes_ = false;  // the select-all buttons write links without saving the record  // a register entry is shown; B_Retornar goes back
    void MostraRetornar(bool mostra);
    // The record saved when it has pending work, so a list row gets its code; false when refused.
    bool GravaAntesDaLista();
    void HabilitaExclusoes();
    void IncluiObjetoCustoFuncionario(double funcionario, double objeto);
    void RemoveObjetoCustoFuncionario(double funcionario, double objeto);
};

extern TF_Entidade2_Funcionario* F_Entidade2_Funcionario;
