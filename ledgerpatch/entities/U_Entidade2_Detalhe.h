#pragma once
// TF_Entidade2_Detalhe: one entity of MERIX_VEN.ENTIDADE edited in a modal window: person form,
// documents, names, address, contacts, kinds and the active state. The class is one window; its
// behaviour is split over units by subject:
//   U_Entidade2_Detalhe.ui              the first tab's layout (Qt Designer)
//   U_Entidade2_Detalhe.cpp             window, datasets, loading, the save road, closing
//   U_Entidade2_Detalhe_Documentos.cpp  person form, CPF/CNPJ checks, duplicates, state registration
//   U_Entidade2_Detalhe_Tipos.cpp       the kinds the entity has and the user may register
//   U_Entidade2_Detalhe_Contatos.cpp    postal code, phones, e-mails
//   U_Entidade2_Detalhe_Ativacao.cpp    deactivation and reactivation
//
// Transactions are short: each write (the entity with its kind copies, a kind removal, the
// activation) runs in a transaction of its own that commits when it is made, so the window never
// holds the database's one writer while a clerk types.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/C_DetailGrid2.h"
#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DBControls.h"

class TF_CEP;
class TF_SEFAZ;
struct TDadosCEP;

// The common data of the current entity, handed to the kind windows.
struct TEntidade {
    int64_t ID = 0;
    int64_t CodigoEntidade = 0;
    std::string Aprovacao;
    std::string TipoPessoa;
    std::string CGC;
    std::string IE;
    std::string Nome;
    double DataNascimento = 0;
    std::string Fantasia;
    std::string CEP;
    std::string Endereco;
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string UF;
    std::string CaixaPostal;
    std::string EMail;
    std::string Fone;
    std::string FAX;
    std::string Obs;
    std::string Celular;
    double DataValidade = 0;
};

class TF_Entidade2_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Entidade2_Detalhe(QWidget* owner = nullptr);
    ~TF_Entidade2_Detalhe() override;

    // --- public operations
    void PreparaDetalhe(double IDEnt, bool Insere);
    void PegaDadosEntidade(TEntidade& Entidade);
    bool Verifica_Permissao_Manutencao_Agente();
    // Writes the entity (validations, then the entity row and its kind copies in one transaction).
    // False when a check refused or the postal code was not found.
    bool GravaEntidade();
    // The checks before the entity row is posted, in their order, each under its name: a failing
    // one shows its message, focuses its field and ends the save.
    using RegraGravacao = std::pair<const char*, std::function<void()>>;
    std::vector<RegraGravacao> RegrasGravacao();

    // --- fields
    std::string cnpj;
    std::string MASK_CPF;
    std::string MASK_CNPJ;
    std::string situacao;  // "N" new, "A" change
    double codigoFuncionarioVeiculo = 0;
    bool ativandoDaTelaVeiculos = false;
    bool SomenteLeitura = false;  // opened from a list whose user may not change entities

    // --- datasets
    db::Query qryEntidade;
    db::UpdateSQL usqlEntidade;
    ui::TDataSource* dsEntidade;
    db::Query Q_ConfigMerix;
    db::Query Q_Parametro_Setup;
    db::Query qryProximoIdEntidade;
    db::Query qryCPF_CNPJ;
    db::Query qrySetupEntidade;

    // The kinds, in the order of their check boxes.
    enum Tipo { Assessor, Cliente, Fornecedor, Funcionario, Pecuarista, Representante, Transportadora, Cooperado, Terceiro };
    struct TipoEntidade {
        int codigo;
        const char* coluna;  // column of Q_Parametro_Setup
        db::Query* dados;    // the kind's rows of this entity
        ui::TCheckBox* caixa;
        QRadioButton* opcao;
    };
    std::array<TipoEntidade, 9> Tipos;
    db::Query qryAssessorPecuario, qryCliente, qryFornecedor, qryFuncionario, qryPecuarista, qryRepresentante,
        qryTransportadora, qry_Cooperado, qryTerceiro;
    // A vehicle owner by document who is a natural person on the staff.
    db::Query Q_Proprietario;
    // Binds the kind codes of Q_Parametro_Setup (client, agent, supplier, assessor, carrier,
    // rancher, employee, cooperative member, third party) and opens it.
    void AbreParametroSetup(const std::array<int, 9>& codigos);
    double IdTipo(Tipo t);
    bool PossuiTipo(Tipo t) const;
    bool TipoPermitido(Tipo t) const { return permitidos_[size_t(t)]; }
    // The kinds' windows. Each kind window registers one row: how it is opened, modally into its
    // global and released afterwards (also when an error interrupts). A kind without a row cannot
    // be chosen.
    using AbreJanelaTipo = std::function<void()>;
    static void RegistraJanelaTipo(Tipo t, AbreJanelaTipo abre);  // an empty opener removes the row
    template <class W>
    static void RegistraJanelaTipo(Tipo t, W*& global) {
        RegistraJanelaTipo(t, [&global] {
            fw::JanelaTemporaria<W, fw::Liberacao::Free> janela(global, new W());
            global->ShowModal();
        });
    }
    static bool TipoTemJanela(Tipo t);
    // Carries the entity's changed CPF/CNPJ (`anterior` the one it had) into the cattle rancher's
    // row within the entity's write; a refusal stops that write. Registered with the kind windows.
    static std::function<void(const std::string& anterior)> AtualizaDocumentoPecuarista;
    // "&Detalhe": saves the entity, checks the state registration, opens the chosen kind's window,
    // reloads the entity and commits.
    void bbEditTipoEntidadeClick();
    // The answer of the same-address warning of a new client.
    bool cadastraEnderecoCliente = false;
    // Clients of other entities at the entity's postal code, address and number.
    db::Query qryLocalizaEnderecoClientes;
    void AbreTiposEntidade(bool abre);
    void CarregaPermissoesTipos();
    void MarcaTiposEntidade();
    void HabilitaTiposEntidade();
    // "Grava" follows the entity and its e-mail rows: enabled while either holds a change.
    void HabilitaGrava();
    // The name of another entity that holds this row's code (Null when none does).
    db::Value DonoDoCodigo(db::Dataset& ds);
    void TipoClick();
    void bbDelTipoEntidadeClick();
    // The vehicle registration's driver: only the third-party kind may be chosen.
    void TravaTiposExcetoTerceiro();

    // --- documents
    bool ValidaCPFCNPJ();
    void VerificaCPFCNPJDuplicado();
    void dbrgFormaJuridicaClick();
    // Leaving the person form: a new foreign entity, or any new one abroad, is "ISENTO".
    void dbrgFormaJuridicaExit();
    // The partial registry lookup of the legal person ("Obter dados na SEFAZ e atualizar").
    void SpeedButton1Click();
    void dbeCPF_CNPJExit();
    void dbeRG_IEExit();
    void TravaDocumento();
    // The state tax registry: Cadastro (new legal person, the registry window asks the state),
    // Consulta (a client's check, with its occurrence and block history), Pesquisa (nothing),
    // ConsultaParcial (CNAE, Simples Nacional and, when confirmed, the registry's data).
    enum TTipoConsulta { Cadastro, Consulta, Pesquisa, ConsultaParcial };
    void ConsultarDadosSefaz(const std::string& CNPJ, const std::string& UF, double codigoEmpresa,
                             double codigoCliente, TTipoConsulta tipo);
    void RegistraOcorrenciaSefaz(double codigoCliente);
    void BloqueiaClienteSefaz(double codigoCliente);
    TF_SEFAZ* Sefaz() { return sefaz_; }
    bool Brasil() const;

    // --- contacts
    // Checks a phone, fax ("F") or mobile ("C") number; `grade` for the phones grid.
    void ValidaTelefone(bool grade, const std::string& numero, char tipo);
    void dbeCEPExit();
    // The postal-code service's address into the entity (its postal code too when `comCep`).
    void CopiaEnderecoCEP(const TDadosCEP& d, bool comCep);
    void RegraEmailFaturamento();
    std::string CEPNaoEncontrado;  // "CEP não encontrado!"
    // Phones and e-mails: each posted or deleted row is written and committed at once.
    db::Query Q_Telefones;
    db::UpdateSQL Upd_Telefones;
    ui::TDataSource* dsTelefones;
    db::Query Q_Email;
    db::UpdateSQL Upd_Email;
    ui::TDataSource* dsEmail;
    db::Query Q_TipoEmail;
    ui::TDataSource* dsTipoEmail = nullptr;
    ui::TTabSheet* TabEmail;
    ui::TTabSheet* TabTelefones;
    ui::DBGrid* cc;        // phones
    ui::DBGrid* cxGrid1;   // e-mails
    ui::TSpeedButton* B_Adiciona;
    ui::TSpeedButton* B_ExcluiTelefone;
    ui::TMenuItem* Adiciona1 = nullptr;  // the phones grid's pop-up
    ui::TMenuItem* Exclui1 = nullptr;
    ui::TSpeedButton* SpeedButton24;  // add e-mail
    ui::TSpeedButton* SpeedButton25;  // delete e-mail
    void CriaContatos();
    void AbreContatos();
    void PostaEmailPendente();
    // Writes an e-mail row the entity's save posted (after the entity's own write).
    void GravaEmailsPendentes();

    // --- searches and the country
    void sbPesquisaCPF_CNPJClick();
    void sbPesquisaCEPClick();
    void b_paisClick();
    void DBEPaisExit();
    ui::TSpeedButton* sbPesquisaCPF_CNPJ;
    ui::TSpeedButton* sbPesquisaCEP;
    ui::TSpeedButton* b_pais;

    // --- activation and credit analysis
    bool FlagAnaliseCreditoDetalhes = false;  // set before showing: the read-only credit-analysis view
    void SetFlagAnaliseCreditoDetalhes(bool valor) { FlagAnaliseCreditoDetalhes = valor; }
    void DetalhesAnaliseCredito();
    // Records the initial credit-limit request of `AQuery`'s CODIGO_CLIENTE for its
    // LIMITE_CREDITO_AJUSTADO (no commit: the caller's).
    void InsereLimiteCredito(db::Dataset& AQuery);
    void B_BloquearClick();
    void AplicaEstadoAtivo();

    // --- controls
    ui::TPageControl* PageControl1;
    ui::TTabSheet* TabDados;
    ui::TDBRadioGroup* dbrgFormaJuridica;
    ui::TDBEdit* dbeEntidade;
    ui::TDBEdit* dbeCPF_CNPJ;
    ui::TDBCheckBox* CB_DocumentoTemporario;
    ui::TDBEdit* DBERG;
    ui::TDBEdit* dbeRazaoSocial;
    ui::TDBEdit* dbeNomeFantasia;
    ui::TDBEdit* dbeEndereco;
    ui::TDBEdit* DBENUMERO;
    ui::TDBEdit* DBECOMPLEMENTOENDERECO;
    ui::TDBEdit* dbeBairro;
    ui::TDBEdit* dbeCidade;
    ui::TDBEdit* dbeCEP;
    ui::TDBEdit* dbeUF;
    ui::TDBEdit* DBEPais;
    ui::TDBEdit* dbeEMail;
    ui::TDBEdit* dbeCaixaPostal;
    ui::TDBEdit* dbeTelefone;
    ui::TDBEdit* dbeFAX;
    ui::TDBEdit* DBEdit1;  // mobile
    ui::TDBEdit* dbeRG_IE;
    ui::TDBEdit* DBIE_MUNI;
    ui::TDBEdit* dbeObservacoes;
    ui::TDBEdit* DBContato;
    ui::TDBEdit* DBCodigoIntegracao;
    ui::TDBText* dbtDescricaoPais;
    ui::TDBText* dbtCadastro;  // CADASTRO: who registered the entity and when
    // "Dados Adicionais": the legal person's panel (Simples Nacional and the registry lookup), the
    // natural person's (birth date), the ICMS and related-party flags, the cattle rancher's.
    ui::TGroupBox* gbDadosAdicionais;
    ui::TPanel* pnlPessoaJuridica;
    ui::TPanel* pnlPessoaFisica;
    ui::TPanel* pnlRegimeEspecial;
    ui::TDBCheckBox* CkSimplesNacional;
    ui::TSpeedButton* SpeedButton1;  // "Obter dados na SEFAZ e atualizar"
    ui::TDBCheckBox* CB_NaoContribuenteICMS;
    ui::TDBCheckBox* chkParteRelacional;
    ui::TDBCheckBox* chkRegimeEspecial;
    ui::TDBEdit* dbeCNAE;  // hidden: kept for the registry lookup
    ui::TDBDateEdit* DBDateEdit1;
    ui::TLabel* lblDocumento;
    ui::TLabel* lblNome;
    ui::TGroupBox* gbTipos;
    ui::TCheckBox *cbAssessorPecuario, *cbCliente, *cbFornecedor, *cbFuncionario, *cbPecuarista, *cbRepresentante,
        *cbTransportadora, *cbCooperado, *cbTerceiro;
    QRadioButton *rbAssessorPecuario, *rbCliente, *rbFornecedor, *rbFuncionario, *rbPecuarista, *rbRepresentante,
        *rbTransportadora, *rbCooperado, *rbTerceiro;
    ui::TButton* bbEditTipoEntidade;
    ui::TButton* bbDelTipoEntidade;
    ui::TSpeedButton* sbCadastroCep;  // "Cadastrar Cep"
    ui::TSpeedButton* B_Historico;
    ui::TSpeedButton* B_Bloquear;
    ui::TPanel* PnlEntidadeBloqueada;

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    void CopiaTipos(const TEntidade& e);
    void CriaControles();
    void CriaDatasets();
    void ValidaAntesDeGravar();
    void EscreveEntidade(db::UpdateKind kind);
    void FormCloseQuery(bool& podeFechar);
    bool CommitaTransacao();
    db::Value Config(const char* coluna);
    QWidget* focoRecusa_ = nullptr;
    bool emailNaGravacao_ = false;  // the entity's save is posting a pending e-mail row
    std::array<bool, 9> permitidos_{};
    std::string documentoInicial_;  // the document held when editing began
    TF_CEP* F_CEP_ = nullptr;
    TF_SEFAZ* sefaz_ = nullptr;
};

extern TF_Entidade2_Detalhe* F_Entidade2_Detalhe;
