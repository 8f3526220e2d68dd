// The dependant window of the employee.
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Dependente.h"

#include "framework/Telas.h"
#include "framework/GravacaoPropria.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Terceiro.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_Funcionario_Dependente.h"

// Null when there is no window. OnDestroy and the destructor clear it, so test it before use.
TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente = nullptr;

namespace {

// The columns this window writes, besides the key. Insert and update are both built from this
// list, so a new column needs adding only here. Names, descriptions and codes read from the joined
// tables stay out: they do not belong to DEPENDENTE.
const char* const kColunas[] = {"CODIGO_FUNCIONARIO", "ID_NACIONALIDADE", "ID_ESTADO_CIVIL", "NOME", "CPF",
                                "DATA_NASCIMENTO", "LOCAL_NASCIMENTO", "DATA_ENTREGA_CERTIDAO", "GRAU_PARENTESCO",
                                "DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE", "CARTORIO",
                                "NUMERO_REGISTRO", "NUMERO_LIVRO", "NUMERO_FOLHA", "SEXO", "UF",
                                "DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"};

}  // namespace

TF_Entidade2_Funcionario_Dependente::TF_Entidade2_Funcionario_Dependente(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_Funcionario_Dependente") {
    setCaption(QStringLiteral("Detalhes do Dependente"));
    qryFuncDependente.Name = "qryFuncDependente";
    // Posted rows stay in memory until GravaDependente applies them through the update object;
    // until then CancelUpdates can still drop them.
    qryFuncDependente.CachedUpdates = true;
    // These are inner joins: a dependant whose nationality, marital status or UF is empty or
    // matches no row is not returned at all. PreparaDetalheAltera has to deal with that empty
    // result.
    qryFuncDependente.SQL.Add(
        "SELECT /*PRG #7576*/ D.*, E.NOME NOME_ESTADO, N.CODIGO_NACIONALIDADE, N.DESCRICAO DESCRICAO_NACIONALIDADE, "
        "EC.CODIGO_ESTADO_CIVIL, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL "
        "FROM MERIX_RH.DEPENDENTE D, MERIX_MAT.ESTADO E, MERIX_RH.NACIONALIDADE N, MERIX_RH.ESTADO_CIVIL EC "
        "WHERE D.ID_NACIONALIDADE = N.ID_NACIONALIDADE AND D.ID_ESTADO_CIVIL = EC.ID_ESTADO_CIVIL AND D.UF = E.UF "
        "AND D.codigo_funcionario = :codigo_funcionario AND d.id_dependente      = :id_dependente");
    // After the first column, cols is "ID_DEPENDENTE, CODIGO_FUNCIONARIO", vals is
    // ":ID_DEPENDENTE, :CODIGO_FUNCIONARIO" and sets is "CODIGO_FUNCIONARIO =
    // :CODIGO_FUNCIONARIO". The key starts only the insert lists, so an update never changes it.
    std::string cols = "ID_DEPENDENTE", vals = ":ID_DEPENDENTE", sets;
    for (const char* c : kColunas) {
        cols += std::string(", ") + c;
        vals += std::string(", :") + c;
        sets += (sets.empty() ? "" : ", ") + std::string(c) + " = :" + c;
    }
    updtFuncDependente.InsertSQL.setText("INSERT INTO MERIX_RH.DEPENDENTE (" + cols + ") VALUES (" + vals + ")");
    // The OLD_ prefix asks for the value the row was read with, so the statement finds the stored
    // row whatever the edit changed.
    updtFuncDependente.ModifySQL.setText("UPDATE MERIX_RH.DEPENDENTE SET " + sets +
                                         " WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE");
    updtFuncDependente.DeleteSQL.setText("DELETE FROM MERIX_RH.DEPENDENTE WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE");
    qryFuncDependente.UpdateObject = &updtFuncDependente;
    dsFuncDependente = new ui::TDataSource("dsFuncDependente", this, &qryFuncDependente);
    MainTable = &qryFuncDependente;
    qryFuncDependente.AfterOpen = [](db::Dataset& ds) {
        ds.FieldByName("CPF").EditMask = U_MERIX::BuscaConfig("MASCARA_CPF").asString();
    };
    qryFuncDependente.OnNewRecord = [this](db::Dataset& ds) {
        // PreparaDetalhe and PreparaDetalheAltera set CodigoFuncionarioAtual before they insert;
        // an insert made without them would take whatever code was there before.
        ds.FieldByName("CODIGO_FUNCIONARIO").AsInteger(CodigoFuncionarioAtual);
    };
    qryFuncDependente.AfterInsert = [this](db::Dataset& ds) {
        // The key is drawn when the record starts, not when it is saved, so the window can show it
        // at once and GravaDependente can pass it to the list.
        ds.FieldByName("ID_DEPENDENTE").AsFloat(U_MERIX::ProximoSequencial("merix_rh.sq_dependente"));
        ds.FieldByName("GRAU_PARENTESCO").AsString("1");
        for (const char* c : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
            ds.FieldByName(c).AsInteger(0);
        ds.FieldByName("SEXO").AsString("F");
        // Index 0 is "Filho(a)", the value "1" given above, and an index below 0 means nothing is
        // chosen; both count as a child, so a new dependant starts with the two child dates open.
        RegraParentesco(cxDBRadioGroup1->ItemIndex() <= 0);
    };
    // The ids of the typed codes; a code that names nothing leaves the id empty for the database to judge.
    qryFuncDependente.BeforePost = [](db::Dataset& ds) {
        // The user types codes, but the table holds ids. The code columns come from the joins and
        // are not written, so the ids found here are what links the row.
        ds.FieldByName("ID_NACIONALIDADE")
            .AsVariant(U_MERIX::BuscaCampo("merix_rh.nacionalidade", "id_nacionalidade", "codigo_nacionalidade", "",
                                           ds.FieldByName("CODIGO_NACIONALIDADE").AsVariant()));
        ds.FieldByName("ID_ESTADO_CIVIL")
            .AsVariant(U_MERIX::BuscaCampo("merix_rh.estado_civil", "id_estado_civil", "codigo_estado_civil", "",
                                           ds.FieldByName("CODIGO_ESTADO_CIVIL").AsVariant()));
    };

    // The generated object lives only in this constructor, while the controls belong to the panel.
    // Their pointers are copied to members so that the handlers can reach them later.
    Ui::TF_Entidade2_Funcionario_Dependente tela;
    auto* painel = new QWidget(ClientArea);
    tela.setupUi(painel);
    ClientLayout->addWidget(painel, 1);
    DBText17 = tela.DBText17;
    DBText1 = tela.DBText1;
    DBText19 = tela.DBText19;
    DBText2 = tela.DBText2;
    DBEdit11 = tela.DBEdit11;
    DBEdit6 = tela.DBEdit6;
    DBEdit5 = tela.DBEdit5;
    DBEdit35 = tela.DBEdit35;
    DBEdit33 = tela.DBEdit33;
    DBEdit7 = tela.DBEdit7;
    DBEdit1 = tela.DBEdit1;
    DBEdit2 = tela.DBEdit2;
    DBEdit3 = tela.DBEdit3;
    DBEdit4 = tela.DBEdit4;
    btnEstadoCivil = tela.btnEstadoCivil;
    btnNacionalidade = tela.btnNacionalidade;
    b_estado = tela.b_estado;
    cxDBRadioGroup2 = tela.cxDBRadioGroup2;
    cxDBRadioGroup1 = tela.cxDBRadioGroup1;
    cxDateEdit6 = tela.cxDateEdit6;
    cxDateEdit1 = tela.cxDateEdit1;
    cxDBDateEdit1 = tela.cxDBDateEdit1;
    cxDBDateEdit2 = tela.cxDBDateEdit2;
    DBCheckBox1 = tela.DBCheckBox1;
    DBCheckBox2 = tela.DBCheckBox2;
    DBCheckBox3 = tela.DBCheckBox3;

    const std::pair<ui::TDBText*, const char*> textos[] = {{DBText17, "ID_DEPENDENTE"},
                                                           {DBText1, "DESCRICAO_ESTADO_CIVIL"},
                                                           {DBText19, "DESCRICAO_NACIONALIDADE"},
                                                           {DBText2, "NOME_ESTADO"}};
    for (auto [t, campo] : textos) {
        t->setDataSource(dsFuncDependente);
        t->setDataField(campo);
    }
    QFont negrito = DBText17->font();
    negrito.setBold(true);
    DBText17->setFont(negrito);
    DBText17->setStyleSheet(QStringLiteral("color: navy"));
    const std::pair<ui::TDBEdit*, const char*> edits[] = {
        {DBEdit11, "NOME"},     {DBEdit6, "CPF"},      {DBEdit5, "CODIGO_ESTADO_CIVIL"}, {DBEdit35, "CODIGO_NACIONALIDADE"},
        {DBEdit33, "LOCAL_NASCIMENTO"}, {DBEdit7, "UF"}, {DBEdit1, "CARTORIO"},           {DBEdit2, "NUMERO_REGISTRO"},
        {DBEdit3, "NUMERO_LIVRO"}, {DBEdit4, "NUMERO_FOLHA"}};
    for (auto [e, campo] : edits) {
        e->setDataSource(dsFuncDependente);
        e->setDataField(campo);
    }
    for (ui::TDBEdit* e : {DBEdit11, DBEdit6, DBEdit33, DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        e->setCharCase(ui::TEditCharCase::ecUpperCase);
    const std::pair<ui::TDBDateEdit*, const char*> datas[] = {{cxDateEdit6, "DATA_NASCIMENTO"},
                                                              {cxDateEdit1, "DATA_ENTREGA_CERTIDAO"},
                                                              {cxDBDateEdit1, "DATA_FREQUENCIA_ESCOLAR"},
                                                              {cxDBDateEdit2, "DATA_ULTIMA_VACINACAO"}};
    for (auto [d, campo] : datas) {
        d->setDataSource(dsFuncDependente);
        d->setDataField(campo);
    }
    cxDBRadioGroup2->setItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")});
    cxDBRadioGroup2->setValues({"F", "M"});
    cxDBRadioGroup2->setColumns(4);
    cxDBRadioGroup2->setDataSource(dsFuncDependente);
    cxDBRadioGroup2->setDataField("SEXO");
    cxDBRadioGroup1->setItems({QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmã(o)"),
                               QStringLiteral("Conjuge"), QStringLiteral("Avós"), QStringLiteral("Neto(a)"),
                               QStringLiteral("Sobrinho(a)"), QStringLiteral("Sogro(a)"), QStringLiteral("Outros")});
    // Values pair with the items above by position: "Conjuge" is fourth and stores "4". Moving an
    // item without its value would change the meaning of stored rows, and "1" must stay with the
    // first item because RegraParentesco's callers rely on it.
    cxDBRadioGroup1->setValues({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    cxDBRadioGroup1->setColumns(3);
    cxDBRadioGroup1->setDataSource(dsFuncDependente);
    cxDBRadioGroup1->setDataField("GRAU_PARENTESCO");
    cxDBRadioGroup1->OnClick = [this] { cxDBRadioGroup1Click(); };
    const std::pair<ui::TDBCheckBox*, const char*> marcas[] = {{DBCheckBox1, "DEPENDE_SALARIO_FAMILIA"},
                                                               {DBCheckBox2, "DEPENDE_IMPOSTO_RENDA"},
                                                               {DBCheckBox3, "DEPENDE_PLANO_SAUDE"}};
    for (auto [m, campo] : marcas) {
        // The same 1 and 0 that the columns hold: the zeros given to a new record show as unticked
        // boxes.
        m->ValueChecked = "1";
        m->ValueUnchecked = "0";
        m->setDataSource(dsFuncDependente);
        m->setDataField(campo);
    }
    for (auto [e, b] : {std::pair{DBEdit5, btnEstadoCivil}, std::pair{DBEdit35, btnNacionalidade}, std::pair{DBEdit7, b_estado}})
        ui::setSearchButton(e, b);
    btnEstadoCivil->OnClick = [this] { btnEstadoCivilClick(); };
    btnNacionalidade->OnClick = [this] { btnNacionalidadeClick(); };
    b_estado->OnClick = [this] { b_estadoClick(); };
    // PoeCodigo calls these exit handlers directly, so each field with a search button needs one.
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit35->OnExit = [this] { DBEdit35Exit(); };
    DBEdit7->OnExit = [this] { DBEdit7Exit(); };
    fw::RotulosSeguemCampos(painel);
    FirstTabField = DBEdit11;

    // Closing has two steps. This one may save the record or keep the window open; OnClose then
    // discards whatever was not saved.
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    OnClose = [this](ui::CloseAction&) {
        // The order counts: first the row still being typed, then rows posted but not applied, and
        // only then the close.
        if (qryFuncDependente.Active() && Editando()) qryFuncDependente.Cancel();
        if (qryFuncDependente.Active()) qryFuncDependente.CancelUpdates();
        qryFuncDependente.Close();
    };
    OnDestroy = [this] {
        // Compared with this first, so that destroying an old window does not clear the pointer to
        // a newer one.
        if (F_Entidade2_Funcionario_Dependente == this) F_Entidade2_Funcionario_Dependente = nullptr;
    };
    resize(620, 640);
}

TF_Entidade2_Funcionario_Dependente::~TF_Entidade2_Funcionario_Dependente() {
    if (F_Entidade2_Funcionario_Dependente == this) F_Entidade2_Funcionario_Dependente = nullptr;
}

bool TF_Entidade2_Funcionario_Dependente::Editando() const {
    return qryFuncDependente.State() == db::dsEdit || qryFuncDependente.State() == db::dsInsert;
}

// Opens for a new dependant; the second argument is not used. The employee code is stored first
// because OnNewRecord reads it during Insert.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalhe(int CFunc, int, bool Insere) {
    CodigoFuncionarioAtual = CFunc;
    // A set that is already open is kept, as when B_NovoClick comes here after a save, and the new
    // row is inserted into it.
    if (!qryFuncDependente.Active()) {
        qryFuncDependente.ParamByName("codigo_funcionario").AsFloat(CFunc);
        // A null id matches no row, so the set opens empty, ready for the insert.
        qryFuncDependente.ParamByName("id_dependente").Clear();
        qryFuncDependente.Open();
    }
    if (Insere) qryFuncDependente.Insert();
}

void TF_Entidade2_Funcionario_Dependente::PreparaDetalheAltera(int CFunc, int CDependente, int, bool Edita) {
    CodigoFuncionarioAtual = CFunc;
    // The set may still hold another dependant; it is closed so that the new parameters are used.
    qryFuncDependente.Close();
    qryFuncDependente.ParamByName("codigo_funcionario").AsFloat(CFunc);
    qryFuncDependente.ParamByName("id_dependente").AsFloat(CDependente);
    qryFuncDependente.Open();
    // A dependant the joins did not read starts as a new one, as the old engine's edit of an empty set did.
    if (Edita) qryFuncDependente.IsEmpty() ? qryFuncDependente.Insert() : qryFuncDependente.Edit();
}

// School attendance and vaccination dates apply only to a child. Changing the relationship from
// "1" to "2" empties both fields and locks their controls; changing back to "1" unlocks them but
// does not bring the dates back.
void TF_Entidade2_Funcionario_Dependente::RegraParentesco(bool filho) {
    for (ui::TDBDateEdit* d : {cxDBDateEdit1, cxDBDateEdit2}) {
        // A field can be written only in edit or insert, so when a record is merely shown its
        // stored dates stay and only the controls are locked.
        if (!filho && Editando()) qryFuncDependente.FieldByName(d->DataField()).Clear();
        d->setEnabled(filho);
        ui::setLocked(d, !filho);
    }
}

void TF_Entidade2_Funcionario_Dependente::cxDBRadioGroup1Click() { RegraParentesco(cxDBRadioGroup1->ItemIndex() <= 0); }

void TF_Entidade2_Funcionario_Dependente::FormShow() {
    TF_DetailGrid2::FormShow();
    // On showing, the rule follows the stored field rather than a click, so an existing dependant
    // opens with its dates already open or locked. With no open set the dates are left open.
    RegraParentesco(!qryFuncDependente.Active() || qryFuncDependente.FieldByName("GRAU_PARENTESCO").AsString() == "1");
}

// Writes the record, then has the owner's list re-read on the saved row. It never returns false: a
// failed write leaves as an exception, before any list is touched, and the callers judge success
// by what ui::dispatch returns.
bool TF_Entidade2_Funcionario_Dependente::GravaDependente() {
    fw::AplicaCache(qryFuncDependente);
    const double chave = qryFuncDependente.FieldByName("ID_DEPENDENTE").AsFloat();
    // Entidade tells which window opened this one: "Funcionario" means the employee window and any
    // other value the outsourced-worker window. The pointer is tested because that window may
    // already be gone.
    if (Entidade == "Funcionario") {
        if (F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridDependente(chave);
    } else if (F_Entidade2_Terceiro) {
        F_Entidade2_Terceiro->AtualizaGridDependente(chave);
    }
    return true;
}

void TF_Entidade2_Funcionario_Dependente::B_GravaClick() {
    // The window closes with mrOk only when the save ran through; after a failure it stays open
    // with the typed values.
    if (ui::dispatch([this] { GravaDependente(); }, this)) setModalResult(ui::mrOk);
}

void TF_Entidade2_Funcionario_Dependente::B_NovoClick() {
    // A pending record is saved before the next one starts, and a failed save keeps the window on
    // it. When nothing is being edited, the new record starts at once.
    if (Editando() && !ui::dispatch([this] { GravaDependente(); }, this)) return;
    PreparaDetalhe(CodigoFuncionarioAtual, -1, true);
}

void TF_Entidade2_Funcionario_Dependente::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    // With nothing in edit or insert there is nothing to lose, so the window closes without
    // asking.
    if (!qryFuncDependente.Active() || !Editando()) return;
    staff::PerguntaAoFechar(podeFechar, *this, [this] { GravaDependente(); });
}

// Puts a search result into the field as if it had been typed. A null result means nothing was
// picked and leaves the field alone; `numero` chooses between the numeric codes and the text UF.
void TF_Entidade2_Funcionario_Dependente::PoeCodigo(ui::TDBEdit* edit, const db::Value& v, bool numero) {
    if (v.isNull()) return;
    // A record only being shown has to go into edit before its field can be assigned.
    if (!Editando()) qryFuncDependente.Edit();
    db::Field& f = qryFuncDependente.FieldByName(edit->DataField());
    if (numero)
        f.AsFloat(v.asFloat());
    else
        f.AsString(v.asString());
    // Assigning the field does not move the focus out of the control, so the exit handler is
    // called here to fill in the description beside the code.
    edit->OnExit();
}

void TF_Entidade2_Funcionario_Dependente::btnEstadoCivilClick() {
    DBEdit5->setFocus(Qt::OtherFocusReason);
    PoeCodigo(DBEdit5,
              entidade::PesquisaGlobal("SELECT descricao \"Descrição\", codigo_estado_civil \"Código\" FROM MERIX_rh.estado_civil "
                                       "WHERE descricao like :wordsearch",
                                       2, true),
              true);
}

void TF_Entidade2_Funcionario_Dependente::btnNacionalidadeClick() {
    DBEdit35->setFocus(Qt::OtherFocusReason);
    PoeCodigo(DBEdit35,
              entidade::PesquisaGlobal("SELECT descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM MERIX_rh.nacionalidade "
                                       "WHERE descricao like :wordsearch",
                                       2, true),
              true);
}

void TF_Entidade2_Funcionario_Dependente::b_estadoClick() {
    DBEdit7->setFocus(Qt::OtherFocusReason);
    // UF is text, so the last argument is false and the value is stored as a string.
    PoeCodigo(DBEdit7,
              entidade::PesquisaGlobal("SELECT uf \"UF\", nome \"Nome\" FROM MERIX_mat.estado WHERE nome like :wordsearch", 1,
                                       true),
              false);
}

void TF_Entidade2_Funcionario_Dependente::DBEdit5Exit() {
    db::Query& q = qryFuncDependente;
    // The description can be assigned only in edit or insert, and an empty code has nothing to
    // look up.
    if (!Editando() || q.FieldByName("CODIGO_ESTADO_CIVIL").IsNull()) return;
    // For display only: it spares re-reading the joined query, and the column is not among those
    // written.
    q.FieldByName("DESCRICAO_ESTADO_CIVIL")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_rh.estado_civil", "Descricao", "codigo_estado_civil", "",
                                       q.FieldByName("CODIGO_ESTADO_CIVIL").AsVariant()));
}

void TF_Entidade2_Funcionario_Dependente::DBEdit35Exit() {
    db::Query& q = qryFuncDependente;
    if (!Editando() || q.FieldByName("CODIGO_NACIONALIDADE").IsNull()) return;
    // As with marital status, only the text shown is set here; BeforePost finds the id from the
    // code.
    q.FieldByName("DESCRICAO_NACIONALIDADE")
        .AsVariant(U_MERIX::BuscaCampo("MERIX_rh.nacionalidade", "Descricao", "codigo_nacionalidade", "",
                                       q.FieldByName("CODIGO_NACIONALIDADE").AsVariant()));
}

void TF_Entidade2_Funcionario_Dependente::DBEdit7Exit() {
    db::Query& q = qryFuncDependente;
    if (!Editando()) return;
    // Looked up by the text in the control. Unlike the two codes above, UF is itself the stored
    // link to the state, so BeforePost has no id to find for it.
    q.FieldByName("NOME_ESTADO")
        .AsVariant(U_MERIX::BuscaCampo("merix_mat.estado", "nome", "uf", "", db::Value(DBEdit7->Text())));
}
