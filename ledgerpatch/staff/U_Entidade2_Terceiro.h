#pragma once
// TF_Entidade2_Terceiro: an entity as an outsourced worker of a company (rows of
// MERIX_RH.FUNCIONARIO with TIPO 'TR' whose entity has the outsourced-worker kind row), opened by
// the entity detail window's "&Detalhe" while that window stays on the entity. The employee
// record's columns without payroll, rights pages or dismissal; it adds references and the block
// history of the person's transport equipment. Split by subject:
//   U_Entidade2_Terceiro.cpp            window, datasets, code fields, showing, closing
//   U_Entidade2_Terceiro_Gravacao.cpp   new record, the save rules, the write
//   U_Entidade2_Terceiro_Paginas.cpp    photo, signature, dependants, pictures, references,
//                                       block history and allowed companies
// The personal-data, documents and identification pages are laid out in .ui files.
//
// The save is one short transaction: the record and the entity's outsourced-worker kind row.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/CampoCodigo.h"
#include "framework/PaginasSobDemanda.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBGrid.h"
#include "ledgerpatch/staff/Comum.h"

class TF_Entidade2_Funcionario_Referencias;

class TF_Entidade2_Terceiro : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Terceiro(QWidget* owner = nullptr);
    ~TF_Entidade2_Terceiro() override;

    // --- public operations
    void AbreQuery(double id_entidade, double codigo_re, double codigo_empresa);
    void AtualizaParametros();
    // Called by the dependant and allowed-company windows after a save.
    void AtualizaGridEmpresa(double sequencial);
    void AtualizaGridDependente(double id);
    void CarregaFoto();
    // Saves the record in edit or insert with its kind row; true when written, else the failing
    // step's error goes on (a refused check has shown its message).
    bool GravaTerceiro();
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();
    // The lowest number no record holds as its numeric reference (1 when none does).
    static double ProximaReferenciaLivre();

    // --- datasets
    db::Query qryFuncionario;
    db::UpdateSQL usqlFuncionario;
    ui::TDataSource* dsFuncionario;
    db::Query qryFuncEmpresa, qryFuncDependente, qryTipoDeficiencia, qryReferencias, Q_Historico, Q_Arquivo;
    db::UpdateSQL updReferencias, Upd_Arquivo;
    ui::TDataSource *dsFuncEmpresa, *dsFuncDependente, *dsTipoDeficiencia, *dsReferencias, *dsHistorico, *dsArquivo;

    // --- pages
    ui::TPageControl* PageControl3;
    ui::TTabSheet *TabSheet4, *TabSheet3, *TabSheet8, *TabSheet5, *TabSheet10, *tbReferencias, *tabBloqueio;

    // --- controls of the record
    ui::TDBEdit *dbeEmpresa, *dbeFuncao, *dbeReferencia, *dbeNomeMae;
    // On the documents and identification pages: null until their page is made.
    ui::TDBEdit *dbePisPasep = nullptr, *dbeCNH = nullptr;
    ui::TSpeedButton *sbPesquisaEmpresa, *SpeedButton2;
    ui::TDBRadioGroup *dbrgSituacao, *dbrgSexo;
    ui::TDBRadioGroup* dbrgTipoConta = nullptr;
    ui::TDBCheckBox *dbchkDeficienteFisico, *dbchkCasadoBrasileiro;
    ui::TDBLookupComboBox* dblcTipoDeficiencia;
    ui::TDBComboBox* dbcbGrupoSanguineo;
    ui::TDBImage* imgAssinatura;
    ui::TDBImage* imgFoto;  // not bound: shows the stored photo
    ui::TDBText* dbtSituacaoAtual{};

    // --- lists, made with their pages when first shown (`Paginas`); until then null
    fw::PaginasSobDemanda* Paginas{};
    ui::DBGrid *grdFuncDependente{}, *grdReferencias{}, *grdHistorico{};
    // The pictures, two by two; the current one in imgArquivo with its own menu.
    ui::TDBCtrlGrid* grdArquivo{};
    ui::TDBImage* imgArquivo{};
    ui::TPopupMenu* PopupMenuImagem{};
    ui::TSpeedButton *SpeedButton21{}, *SpeedButton23{}, *SpeedButton22{};  // dependants: add, modify, remove
    ui::TSpeedButton *sbAdicionaArquivo{}, *sbExcluiArquivo{};
    ui::TSpeedButton *sbAdicionaReferencia{}, *sbModificaReferencia{}, *sbExcluiReferencia{};
    ui::TPopupMenu* PopupMenu3{};  // the references list's menu
    ui::TMenuItem *AdicionaReferencia1{}, *ModificaReferencia1{}, *ExcluiReferencia1{};

    // --- handlers
    void dbeEmpresaExit();
    void sbPesquisaEmpresaClick();
    void dbePisPasepExit();
    void SpeedButton2Click();
    void dbchkDeficienteFisicoClick();
    void PageControl3Change();
    void imgFotoDblClick();
    void imgAssinaturaDblClick();
    void SpeedButton21Click();
    void SpeedButton23Click();
    void SpeedButton22Click();
    void sbAdicionaArquivoClick();
    void sbExcluiArquivoClick();
    void grdArquivoDblClick();
    void CriaFotos();
    void AdicionaReferencia();
    void ModificaReferencia();
    void ExcluiReferencia();
    void AdicionaEmpresa();
    void ExcluiEmpresa();
    // The fleet-owner warnings about the references, given when the window closes.
    void AvisaReferencias();

    void FormShow() override;
    void B_NovoClick() override {}
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    // The record as shown or last saved: what a close asks about.
    staff::ValoresMostrados mostrados_;
    void CriaDatasets();
    void CriaControles();
    void CriaCodigos(QWidget* raiz);
    void LigaCampos(QWidget* raiz);
    void CriaDocumentos();
    void CriaIdentificacao();
    TF_Entidade2_Funcionario_Referencias* Referencias();
    void AbreDependentes();
    void AbreHistorico();
    void CriaPaginas();
    void CriaDependentes();
    void CriaReferencias();
    void CriaBloqueio();
    void NovoTerceiro(db::Dataset& ds);
    void AntesDeGravar();
    void EscreveNaTransacao();
    void FormCloseQuery(bool& podeFechar);
    bool EntidadeAtiva() const;
    bool Demitido() const;
    // The record stored before an action that needs its code: a new one inserted when there is
    // none, one in edit or insert saved; false when the save was refused.
    bool GravaAntesDaAcao();
    // The references of the record's current code (0 while it has none).
    void AbreReferencias();
    void AbreArquivos();
    // Whether the entity is a fleet owner (the detail window's Q_Proprietario has rows).
    bool Proprietario();
    std::vector<std::unique_ptr<fw::CampoCodigo>> codigos_;
    TF_Entidade2_Funcionario_Referencias* referencias_ = nullptr;
    bool mostrada_ = false;
};

extern TF_Entidade2_Terceiro* F_Entidade2_Terceiro;
