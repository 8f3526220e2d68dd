#pragma once
// The client window: the client row of the entity the entity detail window holds, and the lists
// kept under the client code. Opened by that window's "&Detalhe" for the client kind, modal,
// released afterwards; everything it does is keyed on the entity window's current row, read
// through the global F_Entidade2_Detalhe.
//
// One class split by concern: U_Entidade2_Cliente.cpp (datasets, creation, show, closing),
// _Gravacao.cpp (defaults of a new row and the save), _DadosPessoais.cpp (the look-up fields and
// the region and situation rules), _Listas.cpp (the list tabs).
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/CampoCodigo.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

class TF_Entidade2_Detalhe;
struct TDadosCEP;

class TF_Entidade2_Cliente : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Cliente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente() override;

    // --- tabs
    QTabWidget* PageControl1;
    QWidget *tsDadosPessoais, *tsEnderecoCobranca, *TbSCredito, *tsPreferencias, *tabCND, *tabSuframa,
        *TabInfoComerciais, *TbsContabilidade, *tsRede, *TbsCliente_Repres, *TsHitorico_Bloqueio, *TabSheet1,
        *TsDependentes, *TsInformacoes, *TabPropriedade, *TabContatoCliente, *TabSecoes, *tabECF, *tabObservacoes;
    QTabWidget* PgCtrl_Preferencias;
    QWidget *TsEspecieCobranca, *TsInstrucaoCobranca, *Linhas, *tbDiasFixos, *TabSheet5, *TabSheet2, *TabSheet3,
        *TabSheet4, *TabSheet6;

    // --- "Dados pessoais"
    QLabel *Label5, *Label40, *lblSituacao;
    ui::TDBEdit *DBEdit5, *DBEdit6, *dbeCNPJMatriz, *dbeRegiaoVenda, *DBEdit19, *DBESEQUENCIAENTREGA, *edtRota,
        *dbeSuframa, *DBESITUACAO, *dbeContato, *dbeCargoContato, *DBEdit20, *DBEdit21, *DBEdit22;
    ui::TDBDateEdit* cxDBDateEdit1;
    ui::TDBText *DBTextRegiao, *DBTextSetor, *DBTextRota, *DBText4, *DBTextTipoCadastro;
    ui::TSpeedButton *sbPesquisaRegiao, *b_Setor, *btnRota, *sbPesquisaSituacao, *b_tipo_cadastro;
    ui::TDBCheckBox* DBCkbOrgaoPublico;
    ui::DBGrid* DBGrid10;
    ui::TSpeedButton *B_ADICIONA2, *B_MODIFICA2, *B_EXCLUI2;

    // --- "Endereços"
    ui::TDBEdit *dbeCEP, *dbeEndereco, *DBENUMERO, *dbeBairro, *dbeCidade, *dbeUF, *DBEdit18;
    ui::TSpeedButton *btnPesquisaCEPCobranca, *sbPesquisaCEP;
    ui::DBGrid* DBGrid3;
    ui::TSpeedButton *SpeedButton2, *SpeedButton4, *SpeedButton5;

    // --- the small lists
    ui::DBGrid *DBGrid7, *DBGrid6, *DBGrid9, *DBGrid11, *DBGrid12;
    ui::TSpeedButton *SpeedButton11, *SpeedButton12, *SpeedButton13, *SpeedButton7, *SpeedButton9, *SpeedButton10,
        *b_adiciona_dependente, *b_modifica_dependente, *b_exclui_dependente, *B_Adiciona_Info_Especificas,
        *B_modifica_Info_Especificas, *B_Exclui_Info_Especificas;
    ui::TPopupMenu *PopupMenu13, *PopupMenu6, *PopupMenu5, *PopupMenu4, *PopupMenu9, *PopupMenu10;

    // --- datasets
    db::Query qryCliente;
    db::UpdateSQL upd_Cliente;
    ui::TDataSource* dsCliente;
    db::Query qryCEP, qryCidade, qryMatriz, qryFilial, qryLocalEntrega;
    db::Query qryRelacEntidade, qryProxIdRelacEntidade, qryInsRelacEntidade;
    db::Query Q_Instrucao_Cliente, Q_Especie_Cobranca, Q_Dependentes, Q_Entidade2_Proprietario,
        Q_Entidade2_Fornecedor, Q_Entidade2_Informacao, Q_Bloqueio, Q_ParametrosVenda, Q_HorarioRecebimento;
    ui::TDataSource *dsMatriz, *dsLocalEntrega, *DS_Instrucao_Cliente, *DS_Especie_Cobranca, *DS_Dependentes,
        *DS_Entidade2_Proprietario, *DS_Entidade2_Fornecedor, *DS_Entidade2_Informacao;

    std::string MASK_CPF;
    std::string MASK_CNPJ;
    double old_percentual = 0;

    // --- window
    void FormCreate();
    void FormShow() override;
    void FormCloseQuery(bool& podeFechar);
    // The owner and agent rule and the housekeeping; false keeps the window open.
    bool FormClose();
    void FormDestroy();
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    void P_HorarioRecebimento();
    // The document caption and masks of the legal form (after the client row is opened).
    void qryClienteAfterOpen();
    void dsClienteDataChange();

    // --- save
    bool GravaCliente();
    bool ValidaCEPCliente(const std::string& cep);
    bool ValidaCNPJMatriz();
    // The before-post checks, in order, each under its name.
    void ValidaAntesDeGravar();

    // --- personal data
    bool PermiteAlterarRegiao();
    void HabilitaSituacao(double idEntidade);
    void sbPesquisaRegiaoClick();
    void sbPesquisaSituacaoClick();
    void b_SetorClick();
    void b_tipo_cadastroClick();
    std::unique_ptr<fw::CampoCodigo> Regiao, Setor, Situacao, TipoCadastro, Rota;
    // The route's description from the route registry (city, state, route kilometre).
    void edtRotaExit();

    // --- the charging address
    bool UsaServicoCEP() const;
    void HabilitaEnderecoCobranca(bool flag);
    void dbeCEPExit();
    void sbPesquisaCEPClick();
    void btnPesquisaCEPCobrancaClick();

    // --- coordinates: what a coordinate edit takes of a typed character (`ch` becomes null when
    // refused), judged on the text the edit would hold after it.
    static void FiltraTeclaCoordenada(const QLineEdit& edit, QChar& ch);

    // --- the show steps of the pages the credit, preferences and commercial tabs fill
    void MostraCredito();             // credit settings, the credit tab and its limit panel
    void MostraListasCredito();       // credit requests and documents
    void MostraPropriedades();        // rural properties of an agribusiness company
    void MostraCabecalhoECF();        // the point-of-sale tab
    void MostraRota();                // the route's description
    void MostraECF();                 // point-of-sale enabling
    void MostraLimiteCredito();       // limit panel, request button, analysis form
    void MostraDiasFixos();           // layout file and fixed due days
    void AtualizaListasPreferencias();  // product lines, labels, order categories, price tables, CNAE

    db::UpdateSQL Upd_LocalEntrega, Upd_Dependentes;

    // --- supplier information: the suppliers on the left, the chosen one's information on the right
    db::UpdateSQL Upd_Entidade2_Informacao;
    void AbreInformacoes();  // the supplier list again, back on its first supplier

    // --- charging kinds and instructions
    db::UpdateSQL Upd_Especie_Cobranca, UPD_Instrucao_Cliente;
    bool ValidaEspeciePadrao();

    // --- owners
    db::UpdateSQL Upd_Entidade2_Proprietario;
    void ValidaProprietario();
    // GravaCliente for a list action's save-first step: false on any refusal (told to the user).
    bool SalvaClienteAntes();

    // --- the client's agents: links without an exclusion, edited in TF_Entidade2_Cliente_Agente
    db::Query Q_ClienteRepresentante;
    db::UpdateSQL Upd_ClienteRepresentante;
    ui::TDataSource* DS_ClienteRepresentante = nullptr;
    // While a new link is being entered: revives this client's removed link to the agent (committed
    // at once), re-opens the list and answers true; false when there is none.
    bool AtualizaDataExclusaoAgente(double p_codigo_cliente, double p_codigo_representante);

    // --- rural properties (agribusiness companies): edited in TF_PropriedadeRuralDetalhe
    db::Query Q_Propriedade;
    db::UpdateSQL UPD_Propriedade;
    ui::TDataSource* DS_Propriedade = nullptr;
    ui::DBGrid* DBGrid13 = nullptr;
    ui::TSpeedButton *b_add_propriedade = nullptr, *b_mod_propriedade = nullptr, *b_exclui_propriedade = nullptr;
    ui::TPopupMenu* PopupPropriedade = nullptr;
    void b_add_propriedadeClick();
    void b_mod_propriedadeClick();
    void b_exclui_propriedadeClick();

    // Opens a list dataset for the row's client code.
    void ReabreLista(db::Query& q, const char* parametro = "CODIGO_CLIENTE");

    TF_Entidade2_Detalhe& Entidade() const;
    bool Editando() const;

private:
    void montaDatasets();
    void montaListas();
    void montaProprietarios();
    void montaCobranca();
    void montaLocaisEntrega();
    void montaDependentes();
    void montaInformacoes();
    void montaAgentes();
    void montaPropriedades();
    void liberaPropriedades();
    double vIdEspecieCobranca = 0;
    void ligaDadosPessoais();
    void NovoCliente();
    struct EnderecoCEP EnderecoCobranca();
    bool inserindoNovo = false;
    double vIdTipoAtendimentoOld = 0;
    double vCodigoTipoClienteOld = 0;
    // The tab and control a refused check sends the clerk to.
    QWidget* abaRecusa_ = nullptr;
    QWidget* focoRecusa_ = nullptr;
};

extern TF_Entidade2_Cliente* F_Entidade2_Cliente;
