// The entity detail window: its controls and datasets, loading an entity, the save road with its
// checks in order, the entity's write with its kind copies, the next new entity and closing.
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QRadioButton>

#include "framework/Rotinas.h"
#include "framework/Telas.h"
#include "framework/U_CEP.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_SEFAZ.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_CepCadastro.h"
#include "ledgerpatch/entities/U_Entidade2.h"
#include "ledgerpatch/entities/U_Historico_Entidade.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe_Comum.h"
#include "platform/db/DisplayFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Detalhe.h"

// The detail window in use, for code that holds no pointer of its own. OnDestroy and the
// destructor clear it only while it still points at the window going away, so closing one window
// does not wipe the pointer to another.
TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace entidade {

// The columns the entity's update object writes (SENHA_EMAIL_REMETENTE is neither read nor
// written: the sender's password never reaches the window and stays as it is).
const std::vector<std::string>& ColunasEntidade() {
    // This one list feeds the SELECT, the INSERT and the UPDATE built in CriaDatasets, so a column
    // added here is read and written at once. The key ID_ENTIDADE is left out because those
    // statements name it themselves.
    static const std::vector<std::string> c = {
        "CODIGO_ENTIDADE", "ID_SETUP_TIPO_CADASTRO", "NOME", "FANTASIA", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE",
        "CEP", "UF", "E_MAIL", "CAIXA_POSTAL", "FONE", "FAX", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO",
        "INSCRICAO_MUNICIPAL", "APROVACAO", "DATA_VALIDADE", "OBSERVACAO", "CODIGO_ANTIGO", "IERG", "CELULAR",
        "CONTATO", "COMISSAO", "DATA_NASCIMENTO", "DATA_CADASTRO", "USUARIO", "REGIME_ESPECIAL",
        "COMPLEMENTO_ENDERECO", "DOCUMENTO_TEMPORARIO", "ID_PAIS", "SIMPLES_NACIONAL", "NUMERO_RG", "CODIGO_CNAE",
        "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA", "ATIVA"};
    return c;
}

// Null, empty text and text that TiraEspacos reduces to nothing all count as not filled in, so a
// field of blanks does not satisfy a required-field rule.
bool Vazio(db::Field& f) { return f.IsNull() || Rotinas::TiraEspacos(f.AsString()).empty(); }

// Covers a new row as well as a changed one. A row already posted to the cache but not yet applied
// is in neither state, which is why callers ask UpdatesPending as well.
bool Editando(const db::Dataset& ds) { return ds.State() == db::dsEdit || ds.State() == db::dsInsert; }

// Ends by ui::Abort and never returns, so a rule that calls it stops the save at that point and
// needs no return value. An empty title stands for the application's title; a disabled control is
// not given the focus.
[[noreturn]] void Recusa(const std::string& texto, unsigned icone, QWidget* foco, const std::string& titulo) {
    ui::Messages::MessageBox(texto, titulo.empty() ? ui::Application::instance().Title : titulo, ui::MB_OK | icone);
    if (foco && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
    ui::Abort();
}

}  // namespace entidade

using namespace entidade;

// The order of the calls counts: CriaDatasets sets up the queries and dsEntidade, CriaControles
// binds the controls to them, and only then can Q_ConfigMerix be opened, since its statement comes
// from CriaDatasets.
TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : TF_DetailGrid2(owner, "F_Entidade2_Detalhe") {
    setCaption(QStringLiteral("Entidade Detalhe"));
    CEPNaoEncontrado = "CEP não encontrado!";
    CriaDatasets();
    CriaControles();
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    OnDestroy = [this] {
        if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
        // The history window is created by this constructor and has no owner, so it is released
        // here with the detail window, and its global is cleared so that the B_Historico handler
        // finds null instead of a released form.
        if (F_Historico_Entidade) F_Historico_Entidade->Release();
        F_Historico_Entidade = nullptr;
    };
    F_Historico_Entidade = new TF_Historico_Entidade();
    sefaz_ = new TF_SEFAZ();
    // The global is taken only when it is free. The destructor clears it only if it still holds
    // this window's object, and does so before the delete, so it is not left pointing at freed
    // memory.
    if (!F_SEFAZ) F_SEFAZ = sefaz_;
    Q_ConfigMerix.Open();
    AbreParametroSetup({1, 2, 3, 6, 4, 5, 7, 9, 10});
    ativandoDaTelaVeiculos = false;
    resize(745, 560);
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
    delete F_CEP_;
    if (F_SEFAZ == sefaz_) F_SEFAZ = nullptr;
    delete sefaz_;
    if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
}

// Answers from the open row of Q_ConfigMerix when that query has the column, without another
// database call. Settings outside its SELECT, such as UTILIZA_CONTROLE_CNPJ_TEMP, go to
// BuscaConfig, so a caller need not know which of the two holds a setting.
db::Value TF_Entidade2_Detalhe::Config(const char* coluna) {
    if (db::Field* f = Q_ConfigMerix.Active() ? Q_ConfigMerix.FindField(coluna) : nullptr) return f->AsVariant();
    return U_MERIX::BuscaConfig(coluna);
}

// A null country setting answers false, which also switches off the state registration check in
// RegrasGravacao. The const_cast is needed because Config is not a const method.
bool TF_Entidade2_Detalhe::Brasil() const {
    auto* self = const_cast<TF_Entidade2_Detalhe*>(this);
    db::Value v = self->Config("CODIGO_PAIS_EMPRESA");
    return !v.isNull() && v.asFloat() == 55;
}

void TF_Entidade2_Detalhe::CriaDatasets() {
    qryEntidade.Name = "qryEntidade";
    // With cached updates a post only reaches the memory of the dataset: BeforePost runs the
    // checks then, while the database is written later, when GravaEntidade calls ApplyUpdates.
    qryEntidade.CachedUpdates = true;
    {
        std::string sql = "SELECT /*PRG#4370*/ E.ID_ENTIDADE";
        for (const std::string& c : ColunasEntidade()) sql += ", E." + c;
        // The columns added here are for display and are not in ColunasEntidade, so the update
        // object does not write them. The (+) is Oracle's outer join: an entity without a country
        // is still loaded. MAX keeps the employee subquery to one value when several rows share
        // the entity.
        sql +=
            ",\n       E.CODIGO_ENTIDADE || ' - ' || E.NOME DESCRICAO_ENTIDADE,"
            "\n       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') CADASTRO,"
            "\n       P.DESCRICAO DESCRICAO_PAIS, P.CODIGO_PAIS,"
            "\n       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM MERIX_RH.FUNCIONARIO F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)"
            " CODIGO_FUNCIONARIO"
            "\n  FROM MERIX_VEN.ENTIDADE E, MERIX_FIS.PAIS P"
            "\n WHERE P.ID_PAIS(+) = E.ID_PAIS"
            "\n   AND E.ID_ENTIDADE = :ID_ENTIDADE";
        qryEntidade.SQL.Add(sql);
    }
    {
        std::string cols = "ID_ENTIDADE", vals = ":ID_ENTIDADE", sets;
        // For the column NOME the loop adds ", NOME" to cols, ", :NOME" to vals and "NOME = :NOME"
        // to sets. The key is only in the insert lists; an update finds its row by
        // :OLD_ID_ENTIDADE and leaves the key alone.
        for (const std::string& c : ColunasEntidade()) {
            cols += ", " + c;
            vals += ", :" + c;
            sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
        }
        // The invoice prints read the older names of four of these columns; they follow.
        const std::string irmas =
            "TIPO_PESSOA = :TIPO_ENTIDADE, NOME_FANTASIA = :FANTASIA, INSCRICAO_ESTADUAL = :RG_INSCRICAO, "
            "CGC_CPF = SUBSTR(MERIX.SO_NUMERO(:CPF_CNPJ), 1, 14)";
        // The insert gives TIPO_PESSOA the value 'J' when TIPO_ENTIDADE is null, which the update
        // does not do. SUBSTR keeps CGC_CPF to 14 characters at most.
        usqlEntidade.InsertSQL.setText("INSERT INTO MERIX_VEN.ENTIDADE (" + cols +
                                       ", TIPO_PESSOA, NOME_FANTASIA, INSCRICAO_ESTADUAL, CGC_CPF) VALUES (" + vals +
                                       ", NVL(:TIPO_ENTIDADE, 'J'), :FANTASIA, :RG_INSCRICAO, "
                                       "SUBSTR(MERIX.SO_NUMERO(:CPF_CNPJ), 1, 14))");
        usqlEntidade.ModifySQL.setText("UPDATE MERIX_VEN.ENTIDADE SET " + sets + ", " + irmas +
                                       " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        usqlEntidade.DeleteSQL.setText("DELETE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
    }
    qryEntidade.UpdateObject = &usqlEntidade;
    dsEntidade = new ui::TDataSource("dsEntidade", this, &qryEntidade);
    MainTable = &qryEntidade;
    dsEntidade->OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaGrava(); };
    dsEntidade->OnStateChange = [this](db::DataSource&) {
        // Entering or leaving edit changes what the kinds may do (a kind window saves the entity first).
        if (!Tipos.empty() && Tipos.front().opcao) HabilitaTiposEntidade();
        HabilitaGrava();
    };

    qryEntidade.OnNewRecord = [](db::Dataset& ds) {
        ds.FieldByName("TIPO_ENTIDADE").AsString("J");
        ds.FieldByName("APROVACAO").AsString("S");
    };
    // Fills a new entity as soon as the row exists: the user, the day, the flags at 0, ATIVA at 1,
    // and one sequence number that serves both as the key and as the proposed code. The clerk may
    // type another code, but the key stays.
    qryEntidade.AfterInsert = [this](db::Dataset& ds) {
        // The cast cuts off the time of day, so 45000.75 becomes 45000 and DATA_CADASTRO holds a
        // plain day.
        const double hoje = double(int64_t(U_MERIX::DataHoraServidor()));
        const std::string usuario = U_MERIX::UsuarioAtual();
        ds.FieldByName("CADASTRO").AsString(usuario + " - " + db::formatDateTime("dd/mm/yyyy", hoje));
        ds.FieldByName("DATA_CADASTRO").AsDateTime(db::DateTime{hoje});
        ds.FieldByName("USUARIO").AsString(usuario);
        for (const char* c : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL", "NAO_CONTRIBUINTE_ICMS",
                              "PARTE_RELACIONADA"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("ATIVA").AsInteger(1);
        // The query is closed before and after the read so that each new entity draws a new
        // NEXTVAL; left open, it would hand out the number it had already fetched. A number drawn
        // for an entity that is then cancelled is not given back, so gaps in the codes are normal.
        qryProximoIdEntidade.Close();
        qryProximoIdEntidade.Open();
        const double id = qryProximoIdEntidade.FieldByName("RESULT").AsFloat();
        qryProximoIdEntidade.Close();
        ds.FieldByName("ID_ENTIDADE").AsFloat(id);
        ds.FieldByName("CODIGO_ENTIDADE").AsFloat(id);
        documentoInicial_.clear();
    };
    // Keeps the document as it stood when editing began. Post, cancel and a new row clear it, and
    // GravaEntidade puts it back when a write fails after the post.
    qryEntidade.AfterEdit = [this](db::Dataset& ds) { documentoInicial_ = ds.FieldByName("CPF_CNPJ").AsString(); };
    // Once the row is posted, its code and its legal form are settled, so their controls are
    // locked. B_NovoClick has to unlock them for the next entity.
    qryEntidade.AfterPost = [this](db::Dataset&) {
        documentoInicial_.clear();
        dbeEntidade->setEnabled(false);
        dbeEntidade->setReadOnly(true);
        dbrgFormaJuridica->setEnabled(false);
    };
    qryEntidade.AfterCancel = [this](db::Dataset&) { documentoInicial_.clear(); };
    // The checks hang on the post itself, so every road that posts the row passes them, whichever
    // button or question started it. A refusal leaves by exception, and the post does not take
    // place.
    qryEntidade.BeforePost = [this](db::Dataset&) { ValidaAntesDeGravar(); };
    // Takes over the write from the dataset: EscreveEntidade sends the statement and the kind
    // copies, and uaApplied reports the row as done so that the dataset does not write it a second
    // time.
    qryEntidade.OnUpdateRecord = [this](db::Dataset&, db::UpdateKind kind, db::UpdateAction& action) {
        EscreveEntidade(kind);
        action = db::uaApplied;
    };
    qryEntidade.OnUpdateError = [this](db::Dataset& ds, const db::OraError& e, db::UpdateKind, db::UpdateAction& action) {
        const std::string msg = e.what();
        db::Value dono;
        // A unique violation alone does not tell which value clashed. It is blamed on the code
        // only if DonoDoCodigo finds another entity that has it; otherwise the general message
        // with the database's text is shown.
        if (e.code() == db::ora::UniqueViolated) dono = DonoDoCodigo(ds);
        if (msg.find("MERIX_VEN.VEN0580_0009") != std::string::npos) {
            ui::Messages::MessageBox("O campo CPF/CNPJ não pode ser nulo.", "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
            focoRecusa_ = dbeCPF_CNPJ;
        } else if (!dono.isNull()) {
            // Another workstation may have taken the code since it was drawn: the clerk types another.
            ui::Messages::MessageBox("O código " + ds.FieldByName("CODIGO_ENTIDADE").AsString() +
                                         " já pertence à entidade \"" + dono.asString() + "\". Informe outro código.",
                                     "Mensagem", ui::MB_OK | ui::MB_ICONWARNING);
            focoRecusa_ = dbeEntidade->isEnabled() ? static_cast<QWidget*>(dbeEntidade) : nullptr;
        } else {
            ui::Messages::MessageBox("Erro durante a gravação dos dados.\r" + msg, ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONERROR);
        }
        // Stops the whole apply. The control to correct has only been noted in focoRecusa_;
        // GravaEntidade sets the focus after it has put the row back into edit.
        action = db::uaAbort;
    };

    // Finds a row only when the owner of the document is also an employee: the EXISTS asks for an
    // entity of type 'F' with the same document and a row in FUNCIONARIO. The birth date rule in
    // RegrasGravacao only looks at whether a row came back.
    Q_Proprietario.Name = "Q_Proprietario";
    // With the staff data of the person (mother's name, PIS) and the entity's birth date and phone.
    Q_Proprietario.SQL.Add(
        "SELECT P.ID_PROPRIETARIO, P.NOME, P.CNPJ_CPF, P.TIPO_PESSOA,"
        " (SELECT MAX(F.NOME_MAE) FROM MERIX_VEN.ENTIDADE E, MERIX_RH.FUNCIONARIO F"
        "   WHERE E.CPF_CNPJ = P.CNPJ_CPF AND F.ID_ENTIDADE = E.ID_ENTIDADE) NOME_MAE,"
        " (SELECT MAX(F.NUMERO_PIS) FROM MERIX_VEN.ENTIDADE E, MERIX_RH.FUNCIONARIO F"
        "   WHERE E.CPF_CNPJ = P.CNPJ_CPF AND F.ID_ENTIDADE = E.ID_ENTIDADE) NUMERO_PIS,"
        " (SELECT MAX(E.DATA_NASCIMENTO) FROM MERIX_VEN.ENTIDADE E WHERE E.CPF_CNPJ = P.CNPJ_CPF) DATA_NASCIMENTO,"
        " (SELECT MAX(E.FONE) FROM MERIX_VEN.ENTIDADE E WHERE E.CPF_CNPJ = P.CNPJ_CPF) FONE"
        " FROM MERIX_FRO.PROPRIETARIO P"
        " WHERE P.CNPJ_CPF = :CPF_CNPJ"
        "   AND EXISTS (SELECT 1 FROM MERIX_VEN.ENTIDADE E, MERIX_RH.FUNCIONARIO F"
        "                WHERE E.CPF_CNPJ = P.CNPJ_CPF AND E.TIPO_ENTIDADE = 'F' AND F.ID_ENTIDADE = E.ID_ENTIDADE)");

    qryProximoIdEntidade.Name = "qryProximoIdEntidade";
    qryProximoIdEntidade.SQL.Add("SELECT MERIX_VEN.SQ_ENTIDADE.NEXTVAL RESULT FROM DUAL");

    Q_ConfigMerix.Name = "Q_ConfigMerix";
    Q_ConfigMerix.SQL.Add(
        "SELECT /*PRG#4370*/ NOMENCLATURA_REGISTRO_EXTERIOR, VALIDA_RUC_REGISTRO_EXTERIOR, CODIGO_PAIS_EMPRESA, "
        "EXTERIOR_NOMENCLATURA_FISICA, EXTERIOR_MASCARA_PESSOA_FISICA, EXTERIOR_MASCARA_PESSOA_JURID, "
        "UTILIZA_WEBSERVICE_CEP, UTILIZA_TELEMARKETING, OBRIGATORIEDADE_TELEFONE, ENTIDADE_INICIO_VALIDA_EMAIL, "
        "ANALISE_CREDITO_TERCEIROS FROM MERIX.CONFIG_MERIX");

    // Looks for other entities with the same document. The entity's own id is excluded, so saving
    // it again with an unchanged document does not report it as its own duplicate.
    qryCPF_CNPJ.Name = "qryCPF_CNPJ";
    qryCPF_CNPJ.SQL.Add(
        "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ FROM MERIX_VEN.ENTIDADE "
        "WHERE CPF_CNPJ = :CPF_CNPJ AND ID_ENTIDADE <> :OLD_ID_ENTIDADE");

    // Reads the kind permissions of the connected database user: USER is Oracle's name of the
    // session's user, normally in upper case, hence the UPPER on the stored name. A user without a
    // setup row gets an empty result.
    qrySetupEntidade.Name = "qrySetupEntidade";
    qrySetupEntidade.SQL.Add(
        "SELECT I.ID_TIPO_ENTIDADE, I.PERMISSAO_CADASTRO, I.PERMISSAO_APROVACAO, I.PERMISSAO_FULL "
        "FROM MERIX_VEN.SETUP_ENTIDADE S, MERIX_VEN.ITEM_SETUP_ENTIDADE I, MERIX_VEN.TIPO_ENTIDADE T "
        "WHERE I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE AND T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE "
        "AND UPPER(S.USERNAME) = USER");
}

void TF_Entidade2_Detalhe::CriaControles() {
    PageControl1 = ui::component<ui::TPageControl>(ClientArea, "PageControl1");
    TabDados = PageControl1->addSheet("TabDados", QStringLiteral("Dados"));
    ClientLayout->addWidget(PageControl1, 1);
    // The first tab is laid out in U_Entidade2_Detalhe.ui; bindings and behaviour follow here.
    Ui::TF_Entidade2_Detalhe_Dados tela;
    // setupUi creates the widgets as children of TabDados; tela itself only carries the pointers
    // to them, so it may go out of scope once they are copied into the members.
    tela.setupUi(TabDados);
    fw::RotulosSeguemCampos(TabDados);
    dbrgFormaJuridica = tela.dbrgFormaJuridica;
    dbeEntidade = tela.dbeEntidade;
    dbeCPF_CNPJ = tela.dbeCPF_CNPJ;
    CB_DocumentoTemporario = tela.CB_DocumentoTemporario;
    DBERG = tela.DBERG;
    dbeRazaoSocial = tela.dbeRazaoSocial;
    dbeNomeFantasia = tela.dbeNomeFantasia;
    dbeEndereco = tela.dbeEndereco;
    DBENUMERO = tela.DBENUMERO;
    DBECOMPLEMENTOENDERECO = tela.DBECOMPLEMENTOENDERECO;
    dbeBairro = tela.dbeBairro;
    dbeCidade = tela.dbeCidade;
    dbeCEP = tela.dbeCEP;
    dbeUF = tela.dbeUF;
    DBEPais = tela.DBEPais;
    dbtDescricaoPais = tela.dbtDescricaoPais;
    dbeEMail = tela.dbeEMail;
    dbeCaixaPostal = tela.dbeCaixaPostal;
    dbeTelefone = tela.dbeTelefone;
    dbeFAX = tela.dbeFAX;
    DBEdit1 = tela.DBEdit1;
    dbeRG_IE = tela.dbeRG_IE;
    DBIE_MUNI = tela.DBIE_MUNI;
    dbeObservacoes = tela.dbeObservacoes;
    DBContato = tela.DBContato;
    DBCodigoIntegracao = tela.DBCodigoIntegracao;
    dbtCadastro = tela.dbtCadastro;
    gbDadosAdicionais = tela.gbDadosAdicionais;
    pnlPessoaJuridica = tela.pnlPessoaJuridica;
    pnlPessoaFisica = tela.pnlPessoaFisica;
    pnlRegimeEspecial = tela.pnlRegimeEspecial;
    CkSimplesNacional = tela.CkSimplesNacional;
    SpeedButton1 = tela.SpeedButton1;
    DBDateEdit1 = tela.DBDateEdit1;
    CB_NaoContribuenteICMS = tela.CB_NaoContribuenteICMS;
    chkParteRelacional = tela.chkParteRelacional;
    chkRegimeEspecial = tela.chkRegimeEspecial;
    dbeCNAE = tela.dbeCNAE;
    lblDocumento = tela.lblDocumento;
    lblNome = tela.lblNome;
    sbPesquisaCPF_CNPJ = tela.sbPesquisaCPF_CNPJ;
    sbPesquisaCEP = tela.sbPesquisaCEP;
    b_pais = tela.b_pais;
    sbCadastroCep = tela.sbCadastroCep;
    gbTipos = tela.gbTipos;
    cbAssessorPecuario = tela.cbAssessorPecuario;
    cbCliente = tela.cbCliente;
    cbFornecedor = tela.cbFornecedor;
    cbFuncionario = tela.cbFuncionario;
    cbPecuarista = tela.cbPecuarista;
    cbRepresentante = tela.cbRepresentante;
    cbTransportadora = tela.cbTransportadora;
    cbCooperado = tela.cbCooperado;
    cbTerceiro = tela.cbTerceiro;
    rbAssessorPecuario = tela.rbAssessorPecuario;
    rbCliente = tela.rbCliente;
    rbFornecedor = tela.rbFornecedor;
    rbFuncionario = tela.rbFuncionario;
    rbPecuarista = tela.rbPecuarista;
    rbRepresentante = tela.rbRepresentante;
    rbTransportadora = tela.rbTransportadora;
    rbCooperado = tela.rbCooperado;
    rbTerceiro = tela.rbTerceiro;
    bbEditTipoEntidade = tela.bbEditTipoEntidade;
    bbDelTipoEntidade = tela.bbDelTipoEntidade;

    dbrgFormaJuridica->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física"), QStringLiteral("Exterior")});
    // Matched by position with the captions above: J for a company, F for a person, E for a
    // foreign entity. These letters are what is stored and what the save rules compare, so a new
    // caption needs its letter at the same place.
    dbrgFormaJuridica->setValues({"J", "F", "E"});
    dbrgFormaJuridica->setColumns(3);
    dbrgFormaJuridica->setDataSource(dsEntidade);
    dbrgFormaJuridica->setDataField("TIPO_ENTIDADE");
    dbrgFormaJuridica->OnClick = [this] { dbrgFormaJuridicaClick(); };
    const std::pair<ui::TDBEdit*, const char*> campos[] = {
        {dbeEntidade, "CODIGO_ENTIDADE"}, {dbeCPF_CNPJ, "CPF_CNPJ"},
        {dbeRazaoSocial, "NOME"},         {dbeNomeFantasia, "FANTASIA"},
        {dbeRG_IE, "RG_INSCRICAO"},       {DBERG, "NUMERO_RG"},
        {DBIE_MUNI, "INSCRICAO_MUNICIPAL"}, {DBCodigoIntegracao, "CODIGO_ANTIGO"},
        {dbeCEP, "CEP"},                  {DBEPais, "CODIGO_PAIS"},
        {dbeEndereco, "ENDERECO"},        {DBENUMERO, "NUMERO"},
        {DBECOMPLEMENTOENDERECO, "COMPLEMENTO_ENDERECO"}, {dbeBairro, "BAIRRO"},
        {dbeCidade, "CIDADE"},            {dbeUF, "UF"},
        {dbeTelefone, "FONE"},            {dbeFAX, "FAX"},
        {DBEdit1, "CELULAR"},             {dbeCaixaPostal, "CAIXA_POSTAL"},
        {dbeEMail, "E_MAIL"},             {DBContato, "CONTATO"},
        {dbeObservacoes, "OBSERVACAO"},   {dbeCNAE, "CODIGO_CNAE"},
    };
    for (auto [e, campo] : campos) {
        e->setDataSource(dsEntidade);
        e->setDataField(campo);
    }
    DBDateEdit1->setDataSource(dsEntidade);
    DBDateEdit1->setDataField("DATA_NASCIMENTO");
    for (auto [t, campo] : {std::pair{dbtDescricaoPais, "DESCRICAO_PAIS"}, std::pair{dbtCadastro, "CADASTRO"}}) {
        t->setDataSource(dsEntidade);
        t->setDataField(campo);
    }
    const std::pair<ui::TDBCheckBox*, const char*> marcas[] = {
        {CB_DocumentoTemporario, "DOCUMENTO_TEMPORARIO"}, {CkSimplesNacional, "SIMPLES_NACIONAL"},
        {CB_NaoContribuenteICMS, "NAO_CONTRIBUINTE_ICMS"}, {chkParteRelacional, "PARTE_RELACIONADA"},
        {chkRegimeEspecial, "REGIME_ESPECIAL"}};
    // The flags are stored as 1 and 0, the same values the insert writes, so a new row shows its
    // boxes unticked and not undefined.
    for (auto [c, campo] : marcas) {
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
        c->setDataSource(dsEntidade);
        c->setDataField(campo);
    }
    for (auto [edit, botao] : {std::pair{static_cast<QWidget*>(dbeCPF_CNPJ), sbPesquisaCPF_CNPJ},
                               std::pair{static_cast<QWidget*>(dbeCEP), sbPesquisaCEP},
                               std::pair{static_cast<QWidget*>(DBEPais), b_pais}})
        ui::setSearchButton(edit, botao);
    sbPesquisaCPF_CNPJ->OnClick = [this] { sbPesquisaCPF_CNPJClick(); };
    sbPesquisaCEP->OnClick = [this] { sbPesquisaCEPClick(); };
    b_pais->OnClick = [this] { b_paisClick(); };
    DBEPais->OnExit = [this] { DBEPaisExit(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    sbCadastroCep->OnClick = [this] {
        fw::JanelaTemporaria<TF_CepCadastro, fw::Liberacao::Free> janela(F_CepCadastro, new TF_CepCadastro());
        F_CepCadastro->ShowModal();
    };
    // toggled fires for the button switched off as well as for the one switched on, so one choice
    // can call TipoClick twice. It has to work from the current state of the buttons and must bear
    // being repeated.
    for (QRadioButton* rb : {rbAssessorPecuario, rbCliente, rbFornecedor, rbFuncionario, rbPecuarista, rbRepresentante,
                             rbTransportadora, rbCooperado, rbTerceiro})
        QObject::connect(rb, &QRadioButton::toggled, this, [this](bool) { ui::dispatch([this] { TipoClick(); }, this); });
    bbDelTipoEntidade->OnClick = [this] { bbDelTipoEntidadeClick(); };
    bbEditTipoEntidade->OnClick = [this] { bbEditTipoEntidadeClick(); };

    // The position in this table is the Tipo value, as tipoEscolhivel turns an index straight into
    // a Tipo, so the rows must keep the order of that enumeration. The leading number is something
    // else: Assessor stands at index 0 but carries 6.
    Tipos = {{{6, "Assessor", &qryAssessorPecuario, cbAssessorPecuario, rbAssessorPecuario},
              {1, "Cliente", &qryCliente, cbCliente, rbCliente},
              {3, "Fornecedor", &qryFornecedor, cbFornecedor, rbFornecedor},
              {7, "Funcionario", &qryFuncionario, cbFuncionario, rbFuncionario},
              {5, "Pecuarista", &qryPecuarista, cbPecuarista, rbPecuarista},
              {2, "Representante", &qryRepresentante, cbRepresentante, rbRepresentante},
              {4, "Transportadora", &qryTransportadora, cbTransportadora, rbTransportadora},
              {9, "Cooperado", &qry_Cooperado, cbCooperado, rbCooperado},
              {10, "Terceiro", &qryTerceiro, cbTerceiro, rbTerceiro}}};
    // Has to follow the filling of Tipos, which links each kind to its query and its controls.
    CriaDatasetsTipos(*this);

    PnlEntidadeBloqueada = ui::component<ui::TPanel>(ClientArea, "PnlEntidadeBloqueada");
    auto* aviso = new QHBoxLayout(PnlEntidadeBloqueada);
    aviso->addWidget(new QLabel(QStringLiteral("ENTIDADE INATIVADA"), PnlEntidadeBloqueada));
    PnlEntidadeBloqueada->setVisible(false);
    // Index 0 puts the notice above the tabs, although it is created after them; it stays hidden
    // until something shows it.
    ClientLayout->insertWidget(0, PnlEntidadeBloqueada);

    B_Historico = fw::BotaoBarra(ToolBar1, "B_Historico", QStringLiteral("&Histórico"), QStringLiteral("Histórico de alterações"));
    B_Historico->OnClick = [this] {
        if (F_Historico_Entidade) F_Historico_Entidade->ShowModal();
    };
    B_Bloquear = fw::BotaoBarra(ToolBar1, "B_Bloquear", QStringLiteral("&Inativar"), QStringLiteral("Ativar/Inativar Entidade"));
    B_Bloquear->OnClick = [this] { B_BloquearClick(); };

    dbeCPF_CNPJ->OnExit = [this] { dbeCPF_CNPJExit(); };
    dbeRG_IE->OnExit = [this] { dbeRG_IEExit(); };
    DBIE_MUNI->OnExit = [this] { dbeRG_IEExit(); };
    dbeCEP->OnExit = [this] { dbeCEPExit(); };
    // The init-captures copy the control and its letter into each handler, because the loop's own
    // bindings are gone when the field is left. An empty number is let through here; whether a
    // phone is required is decided when the entity is saved.
    for (auto [e, t] : {std::pair{dbeTelefone, 'T'}, std::pair{dbeFAX, 'F'}, std::pair{DBEdit1, 'C'}})
        e->OnExit = [this, e = e, t = t] {
            if (!e->Text().empty()) ValidaTelefone(false, e->Text(), t);
        };
    dbeRazaoSocial->OnExit = [this] {
        // The dataset is tested first because a control can lose the focus while no entity is
        // open, and FieldByName would then have no row to read.
        if (qryEntidade.Active() && Vazio(qryEntidade.FieldByName("NOME"))) {
            ui::Messages::MessageBox("O campo Nome deve ser preenchido! ", ui::Application::instance().Title,
                                     ui::MB_OK | ui::MB_ICONINFORMATION);
            dbeRazaoSocial->setFocus(Qt::OtherFocusReason);
        }
    };
    // Turns a typed comma, hyphen or full stop into the null character, which drops the key:
    // typing 12.345-6 leaves 123456 in the field.
    auto semPontuacao = [](QChar& c) {
        if (c == ',' || c == '-' || c == '.') c = QChar();
    };
    DBERG->OnKeyPress = semPontuacao;
    dbeRG_IE->OnKeyPress = semPontuacao;
    DBIE_MUNI->OnKeyPress = semPontuacao;
    FirstTabField = dbeCPF_CNPJ;
    CriaContatos();
}

// Loads the entity IDEnt and, with Insere, starts a new one on top of it. AbreTiposEntidade runs
// on both sides of the reload, with false while the old entity is still there and true once the
// new one is. B_NovoClick passes 0 and true: the query is opened even then, because Append needs
// an active dataset. Permissions, kind marks and contacts come last, since they depend on the row
// that is then current.
void TF_Entidade2_Detalhe::PreparaDetalhe(double IDEnt, bool Insere) {
    AbreTiposEntidade(false);
    qryEntidade.Close();
    qryEntidade.ParamByName("ID_ENTIDADE").AsFloat(IDEnt);
    qryEntidade.Open();
    AbreTiposEntidade(true);
    if (Insere) qryEntidade.Append();
    CarregaPermissoesTipos();
    MarcaTiposEntidade();
    AbreContatos();
}

// Takes a copy of the entity's current fields for CopiaTipos, which carries them into the kinds'
// rows. It reads the dataset and not the controls, so what it copies is what the entity's own
// statement has just written.
void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
    db::Dataset& q = qryEntidade;
    auto texto = [&q](const char* c) { return q.FieldByName(c).AsString(); };
    e.ID = q.FieldByName("ID_ENTIDADE").AsInteger();
    e.CodigoEntidade = q.FieldByName("CODIGO_ENTIDADE").AsInteger();
    const std::string tipo = texto("TIPO_ENTIDADE");
    e.TipoPessoa = tipo.empty() ? std::string() : tipo.substr(0, 1);
    // The kinds' copies keep the document as the ERP stores it there: digits only (the forms'
    // masks cut the stored digits by position).
    e.CGC = texto("CPF_CNPJ");
    // The document 12.345.678/0001-95 becomes 12345678000195 in the copy; the field of the entity
    // itself keeps its punctuation.
    std::erase_if(e.CGC, [](char c) { return c < '0' || c > '9'; });
    e.IE = texto("RG_INSCRICAO");
    e.Nome = texto("NOME");
    // A missing birth date is passed on as 0, so whoever uses DataNascimento must read 0 as no
    // date.
    e.DataNascimento = q.FieldByName("DATA_NASCIMENTO").IsNull() ? 0 : q.FieldByName("DATA_NASCIMENTO").AsFloat();
    e.Fantasia = texto("FANTASIA");
    e.CEP = texto("CEP");
    e.Endereco = texto("ENDERECO");
    e.Numero = texto("NUMERO");
    e.Bairro = texto("BAIRRO");
    e.Cidade = texto("CIDADE");
    e.UF = texto("UF");
    e.CaixaPostal = texto("CAIXA_POSTAL");
    e.EMail = texto("E_MAIL");
    e.Fone = texto("FONE");
    e.FAX = texto("FAX");
    e.Obs = texto("OBSERVACAO");
    e.Celular = texto("CELULAR");
}

// Asks whether the current user may maintain agents and shows the refusal itself, so a caller only
// has to stop on false. Both names are trimmed in the statement, so padding blanks do not hide the
// employee.
bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT PERMITE_INCLUIR_AGENTE FROM MERIX_RH.FUNCIONARIO WHERE TRIM(USERNAME) = TRIM(:USUARIO)");
    q.ParamByName("USUARIO").AsString(U_MERIX::UsuarioAtual());
    q.Open();
    // No employee row, a null permission and a zero all refuse; only a value other than zero lets
    // the user go on. Eof is tested first because without a row there is no field to read.
    if (q.Eof() || q.Fields(0).IsNull() || q.Fields(0).AsFloat() == 0) {
        ui::Messages::MessageBox(
            "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o Administrador do "
            "Sistema as permissões no cadastro de Funcionário!",
            "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    return true;
}

// Adapts the window to the entity that PreparaDetalhe loaded and to situacao, so both must be set
// before it is shown. The steps go from general to particular: legal form, new or stored, active
// state, document lock and view-only last.
void TF_Entidade2_Detalhe::FormShow() {
    PageControl1->setActivePageIndex(0);
    sbCadastroCep->setVisible(Config("UTILIZA_WEBSERVICE_CEP").asFloat() == 0);
    {
        db::Query q("Data_Base");
        q.SQL.Add("SELECT /*PRG#4370*/ mascara_cpf, mascara_cnpj FROM MERIX.CONFIG_MERIX");
        q.Open();
        // Without a configuration row the two masks keep the values they had.
        if (!q.Eof()) {
            MASK_CPF = q.Fields(0).AsString();
            MASK_CNPJ = q.Fields(1).AsString();
        }
    }
    // Called by hand because showing an entity is no click, and the window still has to take the
    // shape of its legal form.
    dbrgFormaJuridicaClick();
    const bool novo = situacao == "N";
    if (!novo) dbrgFormaJuridica->setEnabled(false);
    // The code can be typed only while the entity is new; AfterPost locks it in the same way after
    // the first save.
    dbeEntidade->setEnabled(novo);
    dbeEntidade->setReadOnly(!novo);
    CB_DocumentoTemporario->setVisible(Config("UTILIZA_CONTROLE_CNPJ_TEMP").asFloat() != 0);
    DBECOMPLEMENTOENDERECO->setVisible(qryEntidade.FieldByName("TIPO_ENTIDADE").AsString() == "E");
    AplicaEstadoAtivo();
    if (situacao == "A") TravaDocumento();
    // Comes after the steps that enable controls, so that view-only has the last word.
    // HabilitaGrava below tests SomenteLeitura too and does not switch the save back on.
    if (SomenteLeitura) {
        U_MERIX::HabilitaControles(ClientArea, false);
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
        B_Grava->setEnabled(false);
        Grava1->setEnabled(false);
        B_Bloquear->setEnabled(false);
    }
    // A stored entity opens on its document, or on its registration when the document is locked.
    if (!novo) {
        if (dbeCPF_CNPJ->isEnabled())
            dbeCPF_CNPJ->setFocus(Qt::OtherFocusReason);
        else if (dbeRG_IE->isEnabled())
            dbeRG_IE->setFocus(Qt::OtherFocusReason);
    }
    HabilitaGrava();
    if (FlagAnaliseCreditoDetalhes) DetalhesAnaliseCredito();
    // 745 wide at least; wider and taller only as far as the laid-out fields need.
    resize(std::max(745, sizeHint().width()), sizeHint().height());
}

// Builds the checks in the order in which ValidaAntesDeGravar runs them, and the order is part of
// the behaviour: the first refusal ends the save, and some rules also write fields that a later
// one reads. The rules capture this, so the list must not outlive the window.
std::vector<TF_Entidade2_Detalhe::RegraGravacao> TF_Entidade2_Detalhe::RegrasGravacao() {
    auto campo = [this](const char* c) -> db::Field& { return qryEntidade.FieldByName(c); };
    const unsigned erro = ui::MB_ICONERROR;
    auto telemarketing = [this] { return Config("UTILIZA_TELEMARKETING").asFloat() == 1; };
    auto forma = [campo] { return campo("TIPO_ENTIDADE").AsString(); };
    auto idPais = [campo](const std::string& codigo) {
        // Cleared first, so an empty or unknown country code leaves ID_PAIS null and never the
        // country of an earlier choice.
        campo("ID_PAIS").Clear();
        if (codigo.empty()) return;
        db::Value id = U_MERIX::BuscaCampo("MERIX_FIS.PAIS", "ID_PAIS", "CODIGO_PAIS", "", db::Value(codigo));
        if (!id.isNull()) campo("ID_PAIS").AsVariant(id);
    };
    return {
        {"telefone obrigatório",
         [=, this] {
             // With telemarketing on, the phones are kept in a tab of their own, so the FONE field
             // is not required here; FormCloseQuery asks for at least one phone in that tab
             // instead.
             if (Config("OBRIGATORIEDADE_TELEFONE").asFloat() == 1 && !telemarketing() && Vazio(campo("FONE")))
                 Recusa("É necessário informar o Telefone, por favor verifique! ", erro, dbeTelefone, {});
         }},
        {"telefones válidos",
         [=, this] {
             if (telemarketing()) return;
             // Each number is checked only when it is filled in. The letter tells ValidaTelefone
             // which of the three it is looking at.
             if (!Vazio(campo("FONE"))) ValidaTelefone(false, campo("FONE").AsString(), 'T');
             if (!Vazio(campo("FAX"))) ValidaTelefone(false, campo("FAX").AsString(), 'F');
             if (!Vazio(campo("CELULAR"))) ValidaTelefone(false, campo("CELULAR").AsString(), 'C');
         }},
        // A new entity needs a postal code; a changed one may have none, but not an empty one.
        {"CEP",
         [=, this] {
             db::Field& cep = campo("CEP");
             const bool cepVazio = !cep.IsNull() && Rotinas::TiraEspacos(cep.AsString()).empty();
             if ((situacao == "N" && cep.IsNull()) || cepVazio)
                 Recusa("O Campo CEP não pode ser nulo! ", erro, dbeCEP, {});
         }},
        {"endereço",
         [=, this] {
             std::string endereco;
             for (char c : campo("ENDERECO").AsString())
                 if (c != '.' && c != ' ') endereco += c;
             // Dots and spaces do not count: "R. A" leaves "RA", which is too short. The length is
             // taken from a QString because UTF-8 uses several bytes for an accented letter: "Sã"
             // is 3 bytes but 2 characters, and is refused.
             if (QString::fromStdString(endereco).size() < 3)
                 Recusa("O campo endereço deve conter mais que três caracteres, diferentes de pontos e espaços! ", erro,
                        dbeEndereco, {});
         }},
        {"número",
         [=, this] {
             if (Vazio(campo("NUMERO"))) Recusa("O Campo Número não pode ser nulo! ", erro, DBENUMERO, {});
         }},
        {"bairro",
         [=, this] {
             if (Vazio(campo("BAIRRO"))) Recusa("O Campo Bairro não pode ser nulo! ", erro, dbeBairro, {});
         }},
        {"cidade",
         [=, this] {
             if (Vazio(campo("CIDADE"))) Recusa("O Campo Cidade não pode ser nulo! ", erro, dbeCidade, {});
         }},
        {"RG/inscrição",
         [=, this] {
             if (Vazio(campo("RG_INSCRICAO")))
                 Recusa("O campo \"RG/Inscr. Est.\" não pode ser nulo.", ui::MB_ICONWARNING, dbeRG_IE, "Mensagem");
         }},
        {"documento do exterior",
         [=] {
             // A foreign entity may come without a document and then takes its own code: code 1234
             // gives the document "1234". This must stand before the CPF/CNPJ rule, which would
             // otherwise meet an empty field.
             if (forma() == "E" && Vazio(campo("CPF_CNPJ"))) campo("CPF_CNPJ").AsString(campo("CODIGO_ENTIDADE").AsString());
         }},
        {"CPF/CNPJ",
         [this] {
             if (!ValidaCPFCNPJ()) ui::Abort();
         }},
        {"inscrição estadual",
         [=, this] {
             // ValidaInscricaoEstadual answers 1 for a registration that fails. The check is made
             // only for a company, in Brazil and with the setting switched on; the && stops before
             // the call in the other cases.
             if (forma() == "J" && Brasil() && Config("VALIDAR_INSCRICAO_ESTADUAL").asFloat() == 1 &&
                 U_MERIX::ValidaInscricaoEstadual(campo("RG_INSCRICAO").AsString(), campo("UF").AsString()) == 1)
                 Recusa("A Inscrição Estadual não é válida !", erro, dbeRG_IE, {});
         }},
        {"cidade do crédito",
         [=, this] {
             if (Config("APROVACAO_LIMITE_CREDITO").asFloat() != 1) return;
             if (Vazio(campo("CIDADE"))) Recusa("É necessário informar a Cidade !", erro, dbeCidade, {});
             if (Vazio(campo("UF"))) Recusa("É necessário informar a Cidade !", erro, dbeUF, {});
         }},
        // A domestic entity is of the company's country; a foreign one of the country shown.
        {"país",
         [=, this] {
             if (forma() != "E") {
                 const db::Value pais = Config("CODIGO_PAIS_EMPRESA");
                 // Only the codes 55 and 5860 are looked up. Any other setting, or none, passes an
                 // empty code, and idPais then leaves the country null.
                 const bool conhecido = !pais.isNull() && (pais.asFloat() == 55 || pais.asFloat() == 5860);
                 idPais(conhecido ? pais.asString() : std::string());
             } else {
                 idPais(Vazio(campo("CODIGO_PAIS")) ? std::string() : campo("CODIGO_PAIS").AsString());
             }
         }},
        {"RG da pessoa física",
         [=, this] {
             if (forma() == "F" && Vazio(campo("NUMERO_RG")))
                 Recusa("Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! ", erro, DBERG, {});
         }},
        {"e-mail",
         [=, this] {
             if (!U_MERIX::ValidaEmail(campo("E_MAIL").AsString()))
                 Recusa("Atenção! Este email é inválido! Por favor verifique!", erro, dbeEMail, {});
         }},
        // A vehicle owner who drives for the company needs a birth date as a third party.
        {"nascimento do proprietário",
         [=, this] {
             // The query is spared when a birth date is there or the entity is not marked as a
             // third party, as then nothing can be refused.
             if (!Vazio(campo("DATA_NASCIMENTO")) || !(cbTerceiro->isChecked() || rbTerceiro->isChecked())) return;
             Q_Proprietario.Close();
             Q_Proprietario.ParamByName("CPF_CNPJ").AsString(campo("CPF_CNPJ").AsString());
             Q_Proprietario.Open();
             const bool proprietario = !Q_Proprietario.Eof();
             // Closed before the refusal and not after it, because Recusa does not return.
             Q_Proprietario.Close();
             if (proprietario) Recusa("É Necessário Informar a Data de Nascimento! ", erro, DBDateEdit1, {});
         }},
        // An e-mail typed but not posted is written with the entity.
        {"e-mail pendente",
         [this] {
             // Tells the e-mail code that it runs inside the entity's save. Fim's destructor takes
             // the flag back when the rule ends, also when PostaEmailPendente leaves by an
             // exception; otherwise a refused e-mail would leave the flag set for later calls.
             emailNaGravacao_ = true;
             struct Fim {
                 bool& f;
                 ~Fim() { f = false; }
             } fim{emailNaGravacao_};
             PostaEmailPendente();
         }},
        {"e-mail de faturamento", [this] { RegraEmailFaturamento(); }},
    };
}

// A rule refuses by throwing, so reaching the end of the loop means that all of them passed. The
// names only label the rules and play no part in the run.
void TF_Entidade2_Detalhe::ValidaAntesDeGravar() {
    for (const auto& [nome, regra] : RegrasGravacao()) {
        (void)nome;
        regra();
    }
}

// An optional hook, empty until it is assigned. EscreveEntidade tests it before the call, because
// calling an empty std::function throws.
std::function<void(const std::string&)> TF_Entidade2_Detalhe::AtualizaDocumentoPecuarista;

// Runs for each cached row during ApplyUpdates. The entity's own statement goes first; a new or a
// deleted entity ends there, and only a change is carried on to the kinds. An exception from any
// step reaches OnUpdateError or the caller, and nothing is committed here.
void TF_Entidade2_Detalhe::EscreveEntidade(db::UpdateKind kind) {
    usqlEntidade.Apply(qryEntidade, kind);
    if (kind != db::ukModify) return;
    TEntidade e;
    PegaDadosEntidade(e);
    CopiaTipos(e);
    // 17: a cattle rancher's changed document follows into the rancher row, in this transaction.
    const db::Value anterior = qryEntidade.FieldByName("CPF_CNPJ").OldValue();
    // A null old document is compared as empty text, so going from null to empty is no change. The
    // hook is given the old document, as the new one can be read from the dataset.
    const std::string antes = anterior.isNull() ? std::string() : anterior.asString();
    if (PossuiTipo(Pecuarista) && AtualizaDocumentoPecuarista && antes != qryEntidade.FieldByName("CPF_CNPJ").AsString())
        AtualizaDocumentoPecuarista(antes);
}

// Answers false when no entity is open or the postal code is refused, both before anything is
// written; a failed check or write leaves by exception. True means written but not yet committed:
// that is left to CommitaTransacao, which the window calls when it closes or goes on to the next
// entity.
bool TF_Entidade2_Detalhe::GravaEntidade() {
    if (!qryEntidade.Active()) return false;
    const std::string forma = qryEntidade.FieldByName("TIPO_ENTIDADE").AsString();
    const std::string cep = qryEntidade.FieldByName("CEP").AsString();
    // A foreign entity has no Brazilian postal code to look up, so it goes straight to the write.
    if (forma != "E") {
        // The code is looked for in the local tables, where it must also lead to a known city, or
        // through the F_CEP_ form when the setting is 1. That form is made on first use and kept
        // until the window is destroyed.
        if (Config("UTILIZA_WEBSERVICE_CEP").asFloat() != 1) {
            db::Query q("Data_Base");
            q.SQL.Add(
                "SELECT /*PRG#4370*/ C.DESCRICAO FROM MERIX_FIN.CIDADE C, MERIX_FIN.CEP "
                "WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
            q.ParamByName("CEP").AsString(cep);
            q.Open();
            if (q.Eof()) {
                ui::Messages::MessageBox(CEPNaoEncontrado, ui::Application::instance().Title,
                                         ui::MB_OK | ui::MB_ICONWARNING);
                dbeCEP->setFocus(Qt::OtherFocusReason);
                return false;
            }
        } else {
            if (!F_CEP_) F_CEP_ = new TF_CEP();
            const int r = F_CEP_->Consulta(cep);
            // An answer of 0 lets the save go on, -1 means that the code was not found, and any
            // other value is reported as a failed connection.
            if (r != 0) {
                ui::Messages::MessageBox(r == -1 ? CEPNaoEncontrado : std::string("Falha na Comunicação!"),
                                         ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONERROR);
                dbeCEP->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
    }
    // The entity row with its kind copies is one transaction: all of it is written or none.
    const std::string inicial = documentoInicial_;
    // Cleared before each attempt, so a control noted by an earlier failure does not take the
    // focus now.
    focoRecusa_ = nullptr;
    try {
        qryEntidade.ApplyUpdates();
    } catch (...) {
        // A check that refuses leaves the row in edit, and there is nothing to restore. If the
        // write failed after the post, the row sits in the cache unapplied, and it is put back
        // into edit so that the clerk can correct it and save again.
        if (qryEntidade.Active() && !Editando(qryEntidade) && qryEntidade.UpdatesPending()) {
            qryEntidade.Edit();
            // Edit fires AfterEdit, which would take the typed document as the initial one. For an
            // entity loaded with 111 and changed to 222 it would keep 222, so the 111 saved before
            // the attempt is put back.
            documentoInicial_ = inicial;
        }
        if (focoRecusa_) focoRecusa_->setFocus(Qt::OtherFocusReason);
        throw;
    }
    // Marks the cached rows as applied and is no database commit. Without it UpdatesPending would
    // stay true, and closing the window would ask to save the same data again.
    qryEntidade.CommitUpdates();
    GravaEmailsPendentes();
    return true;
}

// Saving is offered while the entity is in edit, while a posted row still waits in the cache, as
// after a failed write, or while an e-mail is being typed. It runs on every data change, so it
// only looks at states and does not query the database.
void TF_Entidade2_Detalhe::HabilitaGrava() {
    const bool pode = !SomenteLeitura && qryEntidade.Active() &&
                      (Editando(qryEntidade) || qryEntidade.UpdatesPending() || (Q_Email.Active() && Editando(Q_Email)));
    B_Grava->setEnabled(pode);
    Grava1->setEnabled(pode);
}

// Gives the name of another entity that has this code, or a null value if there is none. The
// entity's own id is excluded, so it is never reported as the owner of its own code.
db::Value TF_Entidade2_Detalhe::DonoDoCodigo(db::Dataset& ds) {
    db::Query q("Data_Base");
    q.SQL.Add("SELECT NOME FROM MERIX_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO AND ID_ENTIDADE <> :ID");
    q.ParamByName("CODIGO").AsVariant(ds.FieldByName("CODIGO_ENTIDADE").AsVariant());
    q.ParamByName("ID").AsVariant(ds.FieldByName("ID_ENTIDADE").AsVariant());
    q.Open();
    return q.Eof() ? db::Value() : q.Fields(0).AsVariant();
}

void TF_Entidade2_Detalhe::B_GravaClick() {
    // The duplicate check comes before the save, while nothing has been written yet.
    VerificaCPFCNPJDuplicado();
    const bool gravou = GravaEntidade();
    PostaEmailPendente();
    // The window is only told to end with mrOk after a real save; a refused postal code leaves it
    // open for correction.
    if (gravou) setModalResult(ui::mrOk);
}

// Ends the transaction that the saves have been filling. No open transaction counts as success, so
// it can be called without knowing whether anything was written. If the commit fails, the changes
// are rolled back, the clerk is told and false comes back, which keeps the callers from going on.
bool TF_Entidade2_Detalhe::CommitaTransacao() {
    db::Connection& c = DataModule_Library->Database1.connection();
    if (!c.inTransaction()) return true;
    try {
        c.commit();
        return true;
    } catch (const db::OraError&) {
        // The connection may be the reason why the commit failed, so the rollback can fail as
        // well. That second error is dropped, since the message and the false result already
        // report the loss.
        try {
            c.rollback();
        } catch (const db::OraError&) {
        }
        ui::Messages::MessageBox("Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.",
                                 ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
}

namespace {
// Goes by the check boxes of the kinds, not by the radio buttons that choose which kind to work
// on.
bool algumTipo(const TF_Entidade2_Detalhe& d) {
    for (const auto& t : d.Tipos)
        if (t.caixa->isChecked()) return true;
    return false;
}
// A kind can be given in this build only through a kind window; without any, the kind check of a
// new entity would keep the window from ever closing.
bool tipoEscolhivel(const TF_Entidade2_Detalhe& d) {
    // One kind that has both a window and the user's permission is enough; the first one found
    // ends the search.
    for (size_t i = 0; i < d.Tipos.size(); ++i)
        if (TF_Entidade2_Detalhe::TipoTemJanela(TF_Entidade2_Detalhe::Tipo(i)) &&
            d.TipoPermitido(TF_Entidade2_Detalhe::Tipo(i)))
            return true;
    return false;
}
}  // namespace

// Finishes the present entity before the next one begins. The pending e-mail, the billing e-mail
// rule and the kind check come first, as each may refuse, and nothing of the entity has been saved
// by this click until they pass. A disabled button, as in view-only, ends the call at once.
void TF_Entidade2_Detalhe::B_NovoClick() {
    if (!B_Novo->isEnabled()) return;
    PostaEmailPendente();
    RegraEmailFaturamento();
    if (!algumTipo(*this) && tipoEscolhivel(*this)) {
        ui::Messages::MessageBox("É necessario relacionar o novo registro a um Tipo de Entidade!",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
        ui::Abort();
    }
    bool gravou = true;
    // An entity that is not in edit has nothing to post, so gravou stays true and the window moves
    // on.
    if (Editando(qryEntidade)) gravou = GravaEntidade();
    // The commit comes before PreparaDetalhe, which closes and reloads the dataset; if it fails,
    // the abort leaves the present entity on the screen.
    if (!CommitaTransacao()) ui::Abort();
    if (gravou) PreparaDetalhe(0, true);
    situacao = "N";
    // The last post, or the showing of a stored entity, has locked the legal form, the code and
    // perhaps the document; a new entity needs them open again.
    dbrgFormaJuridica->setEnabled(true);
    dbrgFormaJuridicaClick();
    dbeEntidade->setEnabled(true);
    dbeEntidade->setReadOnly(false);
    PageControl1->setActivePageIndex(0);
    dbeCPF_CNPJ->setEnabled(true);
    dbeCPF_CNPJ->setReadOnly(false);
    dbeCPF_CNPJ->setFocus(Qt::OtherFocusReason);
}

void TF_Entidade2_Detalhe::B_SairClick() {
    // FormCloseQuery makes the same two calls for every way of closing; made here first, a refusal
    // stops before the closing has even begun.
    PostaEmailPendente();
    RegraEmailFaturamento();
    Close();
}

// Decides whether the window may close: first the pending e-mail, then the question about unsaved
// data, then the required phone and kind, and the commit last. An earlier step that keeps the
// window open therefore leaves the transaction open too, and the clerk can still complete the
// entity.
void TF_Entidade2_Detalhe::FormCloseQuery(bool& podeFechar) {
    PostaEmailPendente();
    RegraEmailFaturamento();
    if (qryEntidade.Active() && (Editando(qryEntidade) || qryEntidade.UpdatesPending()) && !SomenteLeitura) {
        const int r = ui::Messages::MessageBox("Deseja gravar os dados?", "Mensagem", ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
        if (r == ui::IDCANCEL) {
            podeFechar = false;
            return;
        }
        if (r == ui::IDYES) {
            try {
                podeFechar = GravaEntidade();
            } catch (...) {
                // An exception alone would leave podeFechar as it came in, so it is set to false
                // before the error goes on to the caller.
                podeFechar = false;
                throw;
            }
            if (!podeFechar) return;
        } else {
            // Cancel drops what is being typed and CancelUpdates drops a row already posted to the
            // cache. Both are needed, because the entity can be in either state when the clerk
            // answers no.
            if (Editando(qryEntidade)) qryEntidade.Cancel();
            qryEntidade.CancelUpdates();
        }
    }
    // Where telemarketing keeps the phones, an entity leaves with one at least.
    if (Config("OBRIGATORIEDADE_TELEFONE").asFloat() == 1 && Config("UTILIZA_TELEMARKETING").asFloat() == 1 &&
        qryEntidade.Active() && !qryEntidade.IsEmpty() && Q_Telefones.Active() && Q_Telefones.IsEmpty()) {
        ui::Messages::MessageBox("É necessário inserir ao menos um telefone na aba \"Telefones\", por favor verifique! ",
                                 ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONWARNING);
        podeFechar = false;
        return;
    }
    // A new entity that was given up with "no" leaves no row, and IsEmpty then skips the kind
    // check; without that, the clerk would have to choose a kind for an entity that no longer
    // exists.
    if (situacao == "N" && !Editando(qryEntidade) && qryEntidade.Active() && !qryEntidade.IsEmpty()) {
        if (!algumTipo(*this) && tipoEscolhivel(*this)) {
            ui::Messages::MessageBox("É necessario relacionar o novo registro a um Tipo de Entidade!",
                                     ui::Application::instance().Title, ui::MB_OK | ui::MB_ICONINFORMATION);
            podeFechar = false;
            return;
        }
        // Passes the employee's code on to the vehicle registration through
        // codigoFuncionarioVeiculo. Without an employee the field is null and the member keeps its
        // value.
        if (db::Field* f = qryEntidade.FindField("CODIGO_FUNCIONARIO"); f && !f->IsNull())
            codigoFuncionarioVeiculo = f->AsFloat();
    }
    // Reached only when no step above has held the window back. If the commit fails the changes
    // are gone, and the window stays open so that the clerk sees it.
    if (!CommitaTransacao()) podeFechar = false;
}
