// The livestock assessor window.
#include "ledgerpatch/staff/U_Entidade2_AssessorPecuario.h"

#include "framework/Transacao.h"
#include "framework/U_DataModule_Library.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Pesquisas.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/Comum.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2_AssessorPecuario.h"

// Edits the livestock assessor row of the entity open in F_Entidade2_Detalhe. The constructor
// binds the query, its update statements and the controls, then opens the query for that entity;
// FormShow puts the row into insert or edit and takes a snapshot of it. Leaving a code field or
// choosing from a search refreshes the description beside it, and B_GravaClick writes the row. The
// snapshot is what FormCloseQuery compares with, so FormShow and each save must refresh it last.
TF_Entidade2_AssessorPecuario* F_Entidade2_AssessorPecuario = nullptr;

namespace {

// Follows the global pointer without a check, so the detail window has to exist, with its entity
// query open, for as long as this window is in use.
db::Dataset& dadosEntidade() { return F_Entidade2_Detalhe->qryEntidade; }

bool editando(const db::Dataset& q) { return q.State() == db::dsEdit || q.State() == db::dsInsert; }

}  // namespace

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Entidade2_AssessorPecuario"), CamposDetalhe(*this, &Q_AssessorPecuario) {
    setCaption(QStringLiteral("Entidade Assessor Pecuário"));
    Q_AssessorPecuario.Name = "Q_AssessorPecuario";
    // Posted changes wait in the dataset's cache; applying them goes through the statements of
    // UPD_Q_AssessorPecurario.
    Q_AssessorPecuario.CachedUpdates = true;
    // The closing type is the assessor's own column: a stored id without its type row stays.
    Q_AssessorPecuario.SQL.Add(
        "SELECT A.ID_ASSESSOR_PECUARIO, A.ID_ENTIDADE, A.ID_TIPO_COMISSAO, T.DESCRICAO DESCRICAO_TIPO_COMISSAO, "
        "A.ID_TIPO_FECHAMENTO_COMISSAO, C.DESCRICAO DESCRICAO_TIPO_FECHAMENTO "
        "FROM MERIX_PEC.ASSESSOR_PECUARIO A, MERIX_PEC.TIPO_COMISSAO T, MERIX_FIN.TIPO_FECHAMENTO_COMISSAO C "
        "WHERE T.ID_TIPO_COMISSAO(+) = A.ID_TIPO_COMISSAO AND C.ID_TIPO_FECHAMENTO_COMISSAO(+) = A.ID_TIPO_FECHAMENTO_COMISSAO "
        "AND A.id_entidade   =   :entidade");
    // Insert and update name the four columns of ASSESSOR_PECUARIO. The two description columns
    // come from the joined type tables and are display values, so a change to them on the dataset
    // reaches no table.
    UPD_Q_AssessorPecurario.InsertSQL.setText(
        "INSERT INTO MERIX_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO, "
        "ID_TIPO_FECHAMENTO_COMISSAO) VALUES (:ID_ASSESSOR_PECUARIO, :ID_ENTIDADE, :ID_TIPO_COMISSAO, "
        ":ID_TIPO_FECHAMENTO_COMISSAO)");
    // The OLD_ parameter carries the key as it was fetched, so the row is still found although the
    // SET list assigns the key too.
    UPD_Q_AssessorPecurario.ModifySQL.setText(
        "UPDATE MERIX_PEC.ASSESSOR_PECUARIO SET ID_ASSESSOR_PECUARIO = :ID_ASSESSOR_PECUARIO, ID_ENTIDADE = :ID_ENTIDADE, "
        "ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO, ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO "
        "WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO");
    UPD_Q_AssessorPecurario.DeleteSQL.setText(
        "DELETE FROM MERIX_PEC.ASSESSOR_PECUARIO WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO");
    Q_AssessorPecuario.UpdateObject = &UPD_Q_AssessorPecurario;
    DS->setDataSet(&Q_AssessorPecuario);
    MainTable = &Q_AssessorPecuario;
    // Runs on the Append in FormShow, so a new row belongs to the entity before the snapshot is
    // taken and this value does not count as a change by the clerk.
    Q_AssessorPecuario.AfterInsert = [](db::Dataset& ds) {
        ds.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    };
    // The row is held in edit from the show: an inactive entity's window stays unsaveable.
    auto estadoGrava = [this] {
        B_Grava->setEnabled(editando(Q_AssessorPecuario) && dadosEntidade().FieldByName("ATIVA").AsFloat() != 0);
    };
    // Both events recompute the button from the state and the entity. With the row in dsEdit,
    // ATIVA 1 gives enabled and ATIVA 0 gives disabled.
    DS->OnDataChange = [estadoGrava](db::DataSource&, db::Field*) { estadoGrava(); };
    DS->OnStateChange = [estadoGrava](db::DataSource&) { estadoGrava(); };

    DS->setObjectName(QStringLiteral("DS_Q_AssessorPecurario"));
    // The layout is the window's .ui: each type's id, its search button and its description on one row.
    Ui::TF_Entidade2_AssessorPecuario tela;
    // The local tela ends with the constructor, so the controls that later methods need are copied
    // from it into members, and only after this call has filled it.
    staff::MontaTela(*this, Campos, tela);
    lblAssessor = tela.lblAssessor;
    staff::CabecalhoEntidade(lblAssessor);
    DBEdit1 = tela.DBEdit1;
    DBText2 = tela.DBText2;
    sbPesquisaComissao = tela.sbPesquisaComissao;
    DBEdit2 = tela.DBEdit2;
    DBText3 = tela.DBText3;
    SpeedButton1 = tela.SpeedButton1;
    for (auto [e, campo] : {std::pair{DBEdit1, "ID_TIPO_COMISSAO"}, std::pair{DBEdit2, "ID_TIPO_FECHAMENTO_COMISSAO"}}) {
        e->setDataSource(DS);
        e->setDataField(campo);
    }
    for (auto [t, campo] : {std::pair{DBText2, "DESCRICAO_TIPO_COMISSAO"}, std::pair{DBText3, "DESCRICAO_TIPO_FECHAMENTO"}}) {
        t->setDataSource(DS);
        t->setDataField(campo);
    }
    ui::setSearchButton(DBEdit1, sbPesquisaComissao);
    sbPesquisaComissao->OnClick = [this] {
        Pesquisa(" SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM MERIX_PEC.TIPO_COMISSAO",
                 "ID_TIPO_COMISSAO", DBEdit1, &TF_Entidade2_AssessorPecuario::DBEdit1Exit);
    };
    ui::setSearchButton(DBEdit2, SpeedButton1);
    SpeedButton1->OnClick = [this] {
        Pesquisa(" SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM merix_fin.tipo_fechamento_comissao",
                 "ID_TIPO_FECHAMENTO_COMISSAO", DBEdit2, &TF_Entidade2_AssessorPecuario::DBEdit2Exit);
    };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    FirstTabField = DBEdit1;
    staff::EscondeNovo(*this);
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    // The global is cleared only while it still points to this window, so closing an old instance
    // cannot wipe the pointer of a newer one.
    OnDestroy = [this] {
        if (F_Entidade2_AssessorPecuario == this) F_Entidade2_AssessorPecuario = nullptr;
    };
    // The entity id must be bound before Open. FormShow relies on the query being open when it
    // tests for an empty result.
    Q_AssessorPecuario.Close();
    Q_AssessorPecuario.ParamByName("entidade").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    Q_AssessorPecuario.Open();
    resize(560, 170);
}

// If OnDestroy has already cleared the global, the comparison fails and nothing happens here.
TF_Entidade2_AssessorPecuario::~TF_Entidade2_AssessorPecuario() {
    if (F_Entidade2_AssessorPecuario == this) F_Entidade2_AssessorPecuario = nullptr;
}

void TF_Entidade2_AssessorPecuario::FormShow() {
    TF_DetailGrid2::FormShow();
    // An entity without an assessor row gets a new one in memory, and an existing row goes into
    // edit; the database sees neither until a save.
    if (Q_AssessorPecuario.IsEmpty())
        Q_AssessorPecuario.Append();
    else
        Q_AssessorPecuario.Edit();
    const bool ativa = dadosEntidade().FieldByName("ATIVA").AsFloat() != 0;
    // The two area-wide switches come first and the single buttons after them, or they would be
    // overridden. Leaving stays possible for an inactive entity. Saving starts disabled, even
    // though opening the edit above may have enabled it, and the next data or state event decides
    // again.
    U_MERIX::HabilitaControles(ClientArea, ativa);
    U_MERIX::HabilitaControles(ToolBar1, ativa);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(false);
    if (DBEdit1->isEnabled()) DBEdit1->setFocus(Qt::OtherFocusReason);
    mostrados_.Guarda(Q_AssessorPecuario);
}

// Shared by both search buttons: runs the search, writes the chosen code into campo and then calls
// saida, the field's exit method, so that the description follows the code. A null result leaves
// the row untouched.
void TF_Entidade2_AssessorPecuario::Pesquisa(const char* sql, const char* campo, ui::TDBEdit* edit,
                                             void (TF_Entidade2_AssessorPecuario::*saida)()) {
    edit->setFocus(Qt::OtherFocusReason);
    SQL = sql;
    Result = entidade::PesquisaGlobal2(SQL, 1, 2, 1);
    if (Result.isNull()) return;
    // The row must be in edit before the code is assigned, and the exit method called below also
    // skips its write when it is not.
    if (!editando(Q_AssessorPecuario)) Q_AssessorPecuario.Edit();
    Q_AssessorPecuario.FieldByName(campo).AsVariant(Result);
    (this->*saida)();
}

namespace {
// Looks up the description for the code now in q and copies it to the display column. A null code
// is searched as 0. The write is skipped outside edit state and when the text is already the same.
void descricao(db::Query& q, const char* sql, const char* id, const char* campo) {
    db::Query d("Data_Base");
    d.SQL.Add(sql);
    d.ParamByName("SEQUENCIAL").AsFloat(q.FieldByName(id).IsNull() ? 0 : q.FieldByName(id).AsFloat());
    d.Open();
    // A code with no type row gives a null value, which empties a description left over from the
    // previous code.
    const db::Value v = d.Eof() ? db::Value() : d.Fields(0).AsVariant();
    // Leaving the edit without a change changes nothing.
    if (editando(q) && q.FieldByName(campo).AsVariant().asString() != v.asString()) q.FieldByName(campo).AsVariant(v);
}
}  // namespace

void TF_Entidade2_AssessorPecuario::DBEdit1Exit() {
    descricao(Q_AssessorPecuario, "SELECT DESCRICAO FROM MERIX_PEC.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :SEQUENCIAL",
              "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO");
}

void TF_Entidade2_AssessorPecuario::DBEdit2Exit() {
    descricao(Q_AssessorPecuario,
              "SELECT DESCRICAO FROM merix_fin.tipo_fechamento_comissao WHERE ID_TIPO_FECHAMENTO_COMISSAO = :SEQUENCIAL",
              "ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO");
}

// Ties the row to the entity, then hands it over with its key column, sequence name and the
// assessor kind's id. The only result is true: a failed write leaves as an exception, which skips
// the new snapshot, so the row still counts as changed.
bool TF_Entidade2_AssessorPecuario::GravaAssessorPecuario() {
    db::Query& q = Q_AssessorPecuario;
    if (!editando(q)) q.Edit();
    q.FieldByName("ID_ENTIDADE").AsVariant(dadosEntidade().FieldByName("ID_ENTIDADE").AsVariant());
    staff::GravaComRelacaoTipo(q, "ID_ASSESSOR_PECUARIO", "MERIX_PEC.SQ_ASSESSOR_PECUARIO",
                               F_Entidade2_Detalhe->IdTipo(TF_Entidade2_Detalhe::Assessor));
    mostrados_.Guarda(q);
    return true;
}

void TF_Entidade2_AssessorPecuario::B_GravaClick() {
    ExecutaOnExit();
    // The window closes with mrOk after the write; an exception in it leaves the window open with
    // the clerk's entries.
    if (GravaAssessorPecuario()) setModalResult(ui::mrOk);
}

void TF_Entidade2_AssessorPecuario::B_SairClick() { setModalResult(ui::mrCancel); }

// Lets the window close at once when nothing is being edited or the row equals its snapshot. After
// a successful save the snapshot is fresh, so closing with mrOk does not ask.
void TF_Entidade2_AssessorPecuario::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    if (!editando(Q_AssessorPecuario)) return;
    // Held in edit from the show: only a changed row asks.
    if (!mostrados_.Alterado(Q_AssessorPecuario)) return;
    staff::PerguntaAoFechar(podeFechar, *this, [this] { GravaAssessorPecuario(); });
}
