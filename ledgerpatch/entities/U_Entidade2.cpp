/*
 * Lists entities by kind, state and an optional search, and opens the detail window to add, change
 * or view one. The constructor keeps the design text of qryEntidades in linhasBase_; FormShow
 * applies the user's rights, reads the kinds through Q_Tipo_Entidade and loads the list. Kind
 * boxes, state, search and title clicks all end in Atualiza_Grid, which binds the parameters and
 * opens the query. While code changes the boxes itself, atualizando_ keeps their handlers from
 * querying again. The vehicle register's entry point uses the same list and detail window.
 */
#include "ledgerpatch/entities/U_Entidade2.h"

#include <QRadioButton>
#include <QToolBar>

#include "framework/C_ClausulaSQL.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/Registro.h"
#include "ledgerpatch/entities/U_ConsultaPreCadastroEntidade.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/entities/U_Pesquisa_Entidade2.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "ui_U_Entidade2.h"

TF_Entidade2* F_Entidade2 = nullptr;

namespace {

// An entity is listed when one of its kinds is ticked or when it has no kind at all. The kind
// test reads the entity's own kind rows once: their MIN is 0 when one is ticked, 1 when none is,
// and NULL when there is none. An IN list beside an EXISTS / NOT EXISTS pair made the engine seek
// the kind index once per ticked kind for every entity, and then again for the missing ones.
// The employee code is the top of the entity's still employed range of
// IX_FUNCIONARIO_ENTIDADE_ATIVO (the same index serves both the MAX and its condition).
const char* const kSQLEntidades[] = {
    "SELECT e.id_entidade, e.codigo_entidade, e.id_setup_tipo_cadastro, e.nome, e.fantasia, e.endereco,",
    "       e.bairro, e.cidade, e.cep, e.uf, e.e_mail, e.caixa_postal, e.fone, e.fax, e.tipo_entidade,",
    "       e.cpf_cnpj, e.rg_inscricao, e.aprovacao, e.data_validade, e.observacao, e.data_nascimento,",
    "       e.codigo_antigo, e.celular, e.complemento_endereco, e.simples_nacional, e.numero_rg, e.ativa,",
    "       (SELECT MAX(f.codigo_funcionario) FROM MERIX_RH.FUNCIONARIO f",
    "         WHERE f.id_entidade = e.id_entidade AND f.data_demissao IS NULL) codigo_funcionario",
    "  FROM MERIX_VEN.ENTIDADE e",
    " WHERE NVL((SELECT MIN(CASE WHEN r.id_tipo_entidade IN (:tipo1, :tipo2, :tipo3, :tipo4, :tipo5, :tipo6,",
    "                                                       :tipo7, :tipo8, :tipo9) THEN 0 ELSE 1 END)",
    "              FROM MERIX_VEN.RELACIONAMENTO_ENTIDADE r",
    "             WHERE r.id_entidade = e.id_entidade), 0) = 0",
    "   AND e.ativa = :ativa",
    TF_Entidade2::kMarcaContinuacao,
    ClausulaSQL::kMarcaOrderBy,
};

// Kind code, kind query column, code parameter of Q_Tipo_Entidade (bound in this order: 1, 2, 3,
// 7, 6, 4, 5, 9, 10).
struct ColunaTipo {
    int codigo;
    // Alias of the kind's id in the query; the alias of its ATIVADO flag is the same name behind
    // "Situacao_". Tipos() has to use identical names, since OrganizaTipos and Atualiza_Grid find
    // the fields by them.
    const char* coluna;
    const char* parametro;
};
const ColunaTipo kColunasTipo[] = {
    {1, "Cliente", "CODIGO_TIPO_CLIENTE"},       {2, "Representante", "CODIGO_TIPO_REPRESENTANTE"},
    {3, "Fornecedor", "CODIGO_TIPO_FORNECEDOR"}, {7, "Funcionario", "CODIGO_TIPO_FUNCIONARIO"},
    {6, "Assessor", "CODIGO_TIPO_ASSESSOR"},     {4, "Transportadora", "CODIGO_TIPO_TRANSPORTADORA"},
    {5, "Pecuarista", "CODIGO_TIPO_PECUARISTA"}, {9, "Cooperado", "CODIGO_TIPO_COOPERADO"},
    {10, "Terceiro", "CODIGO_TIPO_TERCEIRO"},
};

// A position here is an item index of ComboBox1, and B_PesquisaClick puts the name at that
// position straight into the SQL. Index 1 must stay nome, which the constructor preselects.
const char* const kCamposPesquisa[] = {
    "codigo_entidade", "nome",         "fantasia",     "endereco", "bairro",      "cidade",        "cep",
    "uf",              "e_mail",       "caixa_postal", "fone",     "fax",         "tipo_entidade", "cpf_cnpj",
    "rg_inscricao",    "numero_rg",    "aprovacao",    "data_validade", "observacao", "id_entidade", "codigo_antigo",
};


}  // namespace

// Builds the queries and widgets but opens no query; the first load waits for FormShow. LigaTipos
// has to come after the boxes are taken from tela, and linhasBase_ has to be copied after the SQL
// is filled and before a search alters it.
TF_Entidade2::TF_Entidade2(QWidget* parent) : TF_EntryGrid2(parent, "F_Entidade2") {
    setCaption(QStringLiteral("Entidade"));
    // The list runs none of the browse base's create, show and destroy steps of its own; its show
    // and destroy are these (MainTable stays unused).
    OnShow = [this] { FormShow(); };
    OnDestroy = [this] { FormDestroy(); };

    qryEntidades.Name = "qryEntidades";
    qryEntidades.DatabaseName = "Data_Base";
    qryEntidades.CachedUpdates = true;
    for (const char* l : kSQLEntidades) qryEntidades.SQL.Add(l);
    dsEntidades = new ui::TDataSource("dsEntidades", this, &qryEntidades);

    Q_Tipo_Entidade.Name = "Q_Tipo_Entidade";
    {
        // Each kind adds two scalar subqueries, for code 1 the id as "Cliente" and the flag as
        // "Situacao_Cliente", both using :CODIGO_TIPO_CLIENTE. Selecting from DUAL gives one row
        // whatever the table holds, and a kind without a record shows up as NULL in its two
        // columns.
        std::string sql = "SELECT ";
        bool primeiro = true;
        for (const ColunaTipo& c : kColunasTipo) {
            const std::string cond = " FROM MERIX_VEN.TIPO_ENTIDADE T WHERE T.CODIGO_TIPO_ENTIDADE = :" + std::string(c.parametro);
            sql += std::string(primeiro ? "" : ",\n       ") + "(SELECT T.ID_TIPO_ENTIDADE" + cond + ") \"" + c.coluna +
                   "\",\n       (SELECT T.ATIVADO" + cond + ") \"Situacao_" + c.coluna + "\"";
            primeiro = false;
        }
        Q_Tipo_Entidade.SQL.Add(sql + "\n  FROM DUAL");
    }
    Q_PermissaoUsuario.Name = "Q_PermissaoUsuario";
    Q_PermissaoUsuario.SQL.Add("SELECT * FROM MERIX_RH.FUNCIONARIO WHERE USERNAME = USER");
    qryExcluiEntidade.Name = "qryExcluiEntidade";
    qryExcluiEntidade.SQL.Add("DELETE FROM MERIX_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");

    // Toolbar: the pre-registrations after "delete", behind a separator.
    SeparadorPreCadastro = ToolBar1->insertSeparator(entidade::AcaoDaBarra(ToolBar1, B_Filtro));
    B_PreCadastro = entidade::BotaoAntes(ToolBar1, B_Filtro, "B_PreCadastro", QStringLiteral("&Pré Cadastros"),
                                         QStringLiteral("Consulta os Pré Cadastros Pendentes"));
    B_PreCadastro->OnClick = [this] { B_PreCadastroClick(); };
    // Qt shows or hides a widget in a toolbar through its action, so hiding the button itself
    // would not do.
    if (QAction* f = entidade::AcaoDaBarra(ToolBar1, B_Filtro)) f->setVisible(false);
    B_Filtro->setEnabled(false);
    B_Print->setEnabled(true);
    ui::TMenuItem* pre = PopupMenu1->add("PreCadastros1", QStringLiteral("&Pré Cadastros"));
    pre->OnClick = [this] { B_PreCadastroClick(); };

    // Kinds and state, the search row and the list.
    auto* lista = ui::component<QWidget>(ClientArea, "Pn_Lista");
    // tela is only a set of pointers. The widgets belong to lista, so they outlive this local once
    // their addresses are copied into the members.
    Ui::TF_Entidade2 tela;
    tela.setupUi(lista);
    ClientLayout->addWidget(lista, 1);
    GroupBox1 = tela.GroupBox1;
    CheckBox1 = tela.CheckBox1; CheckBox2 = tela.CheckBox2; CheckBox3 = tela.CheckBox3; CheckBox4 = tela.CheckBox4;
    CheckBox5 = tela.CheckBox5; CheckBox6 = tela.CheckBox6; CheckBox7 = tela.CheckBox7; CheckBox8 = tela.CheckBox8;
    cbxTerceiro = tela.cbxTerceiro; ckTodas = tela.ckTodas; cxRGAtivas = tela.cxRGAtivas;
    ComboBox1 = tela.ComboBox1; ComboBox2 = tela.ComboBox2; Word_Search = tela.Word_Search;
    RadioMaiuscula = tela.RadioMaiuscula; RadioMinuscula = tela.RadioMinuscula; RadioIdentico = tela.RadioIdentico;
    B_Pesquisa = tela.B_Pesquisa; SpeedButton1 = tela.SpeedButton1; ListaEntidades = tela.ListaEntidades;
    cxRGAtivas->setItems({QStringLiteral("Ativas"), QStringLiteral("Inativas")});
    cxRGAtivas->setItemIndex(0);
    ComboBox1->setStyle(ui::TComboBox::csDropDownList);
    {
        QStringList campos;
        for (const char* c : kCamposPesquisa) campos << QString::fromLatin1(c);
        ComboBox1->setItems(campos);
    }
    ComboBox2->setStyle(ui::TComboBox::csDropDownList);
    {
        QStringList ops;
        for (const std::string& o : ClausulaSQL::OperadoresPesquisa2()) ops << QString::fromStdString(o);
        ComboBox2->setItems(ops);
    }
    SpeedButton1->setVisible(false);

    ListaEntidades->ReadOnly = true;
    ListaEntidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListaEntidades->addColumn("CODIGO_ENTIDADE", QStringLiteral("Entidade"), 70);
    ListaEntidades->addColumn("NOME", QStringLiteral("Razão Social"), 300);
    ListaEntidades->addColumn("FANTASIA", QStringLiteral("Nome Fantasia"), 180);
    ListaEntidades->addColumn("CPF_CNPJ", QStringLiteral("CPF / CNPJ"), 130);
    ListaEntidades->addColumn("RG_INSCRICAO", QStringLiteral("Inscrição Estadual"), 120);
    ListaEntidades->setDataSource(dsEntidades);
    ListaEntidades->OnDblClick = [this] { B_AlteraClick(); };
    ListaEntidades->OnTitleClick = [this](const ui::TColumn& c) { OrdenaPor(c.FieldName); };
    Grid = ListaEntidades;

    LigaTipos();
    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    Word_Search->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Zeroing the key marks Enter as used up, so it starts the search and nothing else.
            key = 0;
            B_PesquisaClick();
        }
    };
    F_Pesquisa_Entidade2 = new TF_Pesquisa_Entidade2(this);
    SpeedButton1->OnClick = [] {
        if (F_Pesquisa_Entidade2) F_Pesquisa_Entidade2->Show();
    };

    ComboBox1->setItemIndex(1);  // nome
    ComboBox2->setItemIndex(0);  // Contendo
    SQLBase = qryEntidades.SQL.Text();
    linhasBase_ = qryEntidades.SQL.lines();
    resize(900, 560);
}

// FormDestroy may have done this already. The pointer is null by then, which makes the second
// delete a no-op, and deleting a Qt child removes it from its parent, so the window does not
// delete it again.
TF_Entidade2::~TF_Entidade2() {
    if (F_Entidade2 == this) F_Entidade2 = nullptr;
    delete F_Pesquisa_Entidade2;  // when the window goes without its destroy step
    F_Pesquisa_Entidade2 = nullptr;
}

// The order fixes which parameter a box feeds, from tipo1 for Assessor to tipo9 for Terceiro, so
// the length must match the nine :tipo parameters in kSQLEntidades. It is built on each call
// because the box pointers are only set in the constructor.
std::array<TF_Entidade2::Tipo, 9> TF_Entidade2::Tipos() const {
    return {{{6, "Assessor", CheckBox1},
             {1, "Cliente", CheckBox2},
             {3, "Fornecedor", CheckBox3},
             {7, "Funcionario", CheckBox4},
             {5, "Pecuarista", CheckBox5},
             {2, "Representante", CheckBox6},
             {4, "Transportadora", CheckBox7},
             {9, "Cooperado", CheckBox8},
             {10, "Terceiro", cbxTerceiro}}};
}

// The flag is tested when the click arrives, not when the handler is set. The handlers capture
// just this, as t is gone once the loop ends.
void TF_Entidade2::LigaTipos() {
    for (const Tipo& t : Tipos())
        t.caixa->OnClick = [this] {
            if (!atualizando_) Atualiza_Grid();
        };
    ckTodas->OnClick = [this] {
        if (!atualizando_) ckTodasClick();
    };
    cxRGAtivas->OnClick = [this] {
        if (!atualizando_) Atualiza_Grid();
    };
}

// Ticking "Todas" clears the kinds under the flag, so the list is queried once and not once per
// box. Unticking it with no kind chosen has no lasting effect, because Atualiza_Grid ticks it
// again.
void TF_Entidade2::ckTodasClick() {
    if (ckTodas->isChecked()) {
        atualizando_ = true;
        for (const Tipo& t : Tipos()) t.caixa->setChecked(false);
        atualizando_ = false;
    }
    Atualiza_Grid();
}

void TF_Entidade2::AbreTipos() {
    Q_Tipo_Entidade.Close();
    for (const ColunaTipo& c : kColunasTipo) Q_Tipo_Entidade.ParamByName(c.parametro).AsInteger(c.codigo);
    Q_Tipo_Entidade.Open();
}

// Needs Q_Tipo_Entidade open. A kind whose flag is missing, NULL or 0 is hidden and also unticked,
// since a hidden tick would keep filtering the list with nothing on screen to show it.
void TF_Entidade2::OrganizaTipos() {
    // The group's row layout places the shown boxes from the left; hidden kinds leave no gap.
    for (const Tipo& t : Tipos()) {
        db::Field* situacao = Q_Tipo_Entidade.FindField(std::string("Situacao_") + t.coluna);
        bool ativado = situacao && !situacao->IsNull() && situacao->AsFloat() != 0;
        t.caixa->setVisible(ativado);
        if (!ativado) t.caixa->setChecked(false);
    }
}

// Rights come first, then the kinds, then the default ticks and the first load. The saved ticks
// are read last, so they override the defaults.
void TF_Entidade2::FormShow() {
    ui::Application::instance().ProcessMessages();
    // The browse rights of the list (insert, change or only view, delete).
    AplicaDireitos("f_entidade2");
    // The popup menu copies the toolbar's state, so this has to follow AplicaDireitos.
    Altera1->setText(B_Altera->text());
    Exclui1->setEnabled(B_Exclui->isEnabled());

    Q_PermissaoUsuario.Close();
    Q_PermissaoUsuario.Open();
    db::Field* efetiva = Q_PermissaoUsuario.FindField("PERMITE_EFETIVAR_PRE_CAD_ENTID");
    // A user without an employee row, or a table without the column, counts as not permitted.
    const bool preCadastro = !Q_PermissaoUsuario.IsEmpty() && efetiva && efetiva->AsFloat() == 1;
    Q_PermissaoUsuario.Close();
    if (QAction* a = entidade::AcaoDaBarra(ToolBar1, B_PreCadastro)) a->setVisible(preCadastro);
    SeparadorPreCadastro->setVisible(preCadastro);
    // Hiding the toolbar action does not cover the popup item, which calls the same handler. The
    // enabled state set here is what B_PreCadastroClick tests.
    B_PreCadastro->setEnabled(preCadastro);

    AbreTipos();
    atualizando_ = true;
    OrganizaTipos();
    ckTodas->setChecked(true);
    for (const Tipo& t : Tipos()) t.caixa->setChecked(false);
    atualizando_ = false;
    Atualiza_Grid();
    try {
        U_MERIX::CarregaPreferenciaUsuario(objectName().toStdString(), GroupBox1);
    } catch (...) {
        // a missing or unreadable preference leaves the default ticks
    }
}

// The ticks are saved first, while GroupBox1 still exists. Clearing F_Entidade2 only when it
// points here leaves another instance's pointer alone.
void TF_Entidade2::FormDestroy() {
    try {
        U_MERIX::SalvaPreferenciaUsuario(objectName().toStdString(), GroupBox1);
    } catch (const std::exception&) {
        // the window closes even when the preference cannot be written
    }
    qryEntidades.Close();
    if (F_Entidade2 == this) F_Entidade2 = nullptr;
    delete F_Pesquisa_Entidade2;
    F_Pesquisa_Entidade2 = nullptr;
}

// Applies the current ticks and state to whatever SQL qryEntidades holds, so callers change the
// text first and call this last. The query must be closed before its parameters change and is
// always left open.
void TF_Entidade2::Atualiza_Grid() {
    qryEntidades.Close();
    // "Todas" is ticked exactly when no kind is; a ticked "Todas" lists every kind, hidden ones too.
    bool algum = false;
    for (const Tipo& t : Tipos()) algum = algum || t.caixa->isChecked();
    atualizando_ = true;
    ckTodas->setChecked(!algum);
    atualizando_ = false;
    if (!Q_Tipo_Entidade.Active()) AbreTipos();
    int n = 1;
    for (const Tipo& t : Tipos()) {
        db::Field& id = Q_Tipo_Entidade.FieldByName(t.coluna);
        db::ParamRef p = qryEntidades.ParamByName("tipo" + std::to_string(n++));
        // Each parameter gets a value on every run, 0 standing for a kind that is not wanted or
        // has no record. With only Cliente ticked and its id 12, tipo2 is 12 and the rest are 0:
        // an entity of kinds 12 and 30 gives MIN(0, 1) = 0 and is listed, one of kind 30 alone
        // gives 1 and is not.
        if ((ckTodas->isChecked() || t.caixa->isChecked()) && !id.IsNull())
            p.AsInteger(id.AsInteger());
        else
            p.AsInteger(0);
    }
    // Only index 1, Inativas, asks for 0; no selection counts as active.
    qryEntidades.ParamByName("ativa").AsInteger(cxRGAtivas->ItemIndex() == 1 ? 0 : 1);
    qryEntidades.Open();
}

// Going back to linhasBase_ removes the previous search, and with it an order chosen by a title
// click. Blank text therefore restores the plain list, still limited by the ticks and the state.
void TF_Entidade2::B_PesquisaClick() {
    ui::HourGlass cursor;
    qryEntidades.Close();
    qryEntidades.SQL.setLines(linhasBase_);  // the design's lines as they are: nothing to split
    const std::string texto = ClausulaSQL::Trim(Word_Search->Text());
    if (!texto.empty()) {
        const int campo = ComboBox1->ItemIndex();
        const auto& operadores = ClausulaSQL::OperadoresPesquisa2();
        const int op = ComboBox2->ItemIndex();
        // The index is -1 when nothing is selected, and both indexes are used to reach into arrays
        // below.
        if (campo < 0 || campo >= int(std::size(kCamposPesquisa)) || op < 0 || op >= int(operadores.size()))
            ui::Abort();
        // Case is changed in the typed text only; the column is not wrapped in UPPER, so the
        // choice has to match how the data is stored. Capitals apply when neither of the other two
        // buttons is checked.
        ClausulaSQL::Caixa caixa = RadioMinuscula->isChecked() ? ClausulaSQL::Caixa::Minusculas
                                   : RadioIdentico->isChecked() ? ClausulaSQL::Caixa::Identico
                                                                 : ClausulaSQL::Caixa::Maiusculas;
        ClausulaSQL::PredicadoLigado pred = ClausulaSQL::PredicadoComParametro(
            operadores[size_t(op)], ClausulaSQL::TextoPesquisa(texto, caixa), "VALOR_PESQUISA");
        // The field name comes from the fixed list and the typed value travels as a parameter. It
        // is bound after the line is in place, because the design text has no VALOR_PESQUISA.
        ClausulaSQL::TrocaWhere(qryEntidades.SQL, {std::string("AND ") + kCamposPesquisa[campo] + " " + pred.texto},
                                kMarcaContinuacao);
        qryEntidades.ParamByName("VALOR_PESQUISA").AsString(pred.valor);
    }
    Atualiza_Grid();
}

// Unlike a search, this edits the current SQL and does not return to linhasBase_, so the active
// search condition stays in the text.
void TF_Entidade2::OrdenaPor(const std::string& campo) {
    ui::HourGlass cursor;
    qryEntidades.Close();
    ClausulaSQL::TrocaOrderBy(qryEntidades.SQL, {ClausulaSQL::LinhaOrderBy(campo)}, kMarcaContinuacao);
    Atualiza_Grid();
}

// The window exists only for this call: janela puts it in F_Entidade2_Detalhe and frees it at the
// end. An insert is never read-only, even under NO_Update; B_NovoClick has tested NO_Insert by
// then.
void TF_Entidade2::AbreDetalhe(double idEntidade, bool insere) {
    fw::JanelaTemporaria<TF_Entidade2_Detalhe, fw::Liberacao::Free> janela(F_Entidade2_Detalhe,
                                                                         new TF_Entidade2_Detalhe(this));
    F_Entidade2_Detalhe->SomenteLeitura = !insere && NO_Update;
    F_Entidade2_Detalhe->PreparaDetalhe(idEntidade, insere);
    F_Entidade2_Detalhe->situacao = insere ? "N" : "A";
    F_Entidade2_Detalhe->ShowModal();
}

void TF_Entidade2::B_NovoClick() {
    if (NO_Insert) return;
    AbreDetalhe(0, true);
}

// Also runs on a double click in the list, hence the check for a closed or empty query. NO_Update
// does not stop it: the record then opens for viewing.
void TF_Entidade2::B_AlteraClick() {
    if (!qryEntidades.Active() || qryEntidades.IsEmpty()) return;
    db::Bookmark marca = qryEntidades.GetBookmark();
    // Returns to the same row after the detail window, also when AbreDetalhe throws. The bookmark
    // is checked first because the list may have been closed or read again meanwhile.
    struct Volta {
        db::Query& q;
        db::Bookmark m;
        ~Volta() {
            if (q.Active() && q.BookmarkValid(m)) q.GotoBookmark(m);
        }
    } volta{qryEntidades, marca};
    AbreDetalhe(qryEntidades.FieldByName("ID_ENTIDADE").AsFloat(), false);
}

void TF_Entidade2::B_ExcluiClick() {
    if (NO_Delete || !qryEntidades.Active() || qryEntidades.IsEmpty()) return;
    // Name and code are copied before the delete, as the question and the refusal message both
    // need them.
    const std::string nome = qryEntidades.FieldByName("NOME").AsString();
    const std::string id = qryEntidades.FieldByName("ID_ENTIDADE").AsString();
    std::string pergunta = "Deseja excluir a entidade \"" + nome + "\" (código " + id + ")?";
    if (ui::Messages::MessageBox(pergunta, "Mensagem", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return;
    try {
        // The delete is a statement of its own, not an edit of the cached list. Closing and
        // opening then reads the rows again with the same SQL and parameters, so filter and order
        // are kept.
        qryExcluiEntidade.ParamByName("OLD_ID_ENTIDADE").AsFloat(qryEntidades.FieldByName("ID_ENTIDADE").AsFloat());
        qryExcluiEntidade.ExecSQL();
        qryEntidades.Close();
        qryEntidades.Open();
    } catch (const db::OraError& e) {
        const std::string msg = e.what();
        // The stand-in database refuses with Oracle's ORA-02292 where the old engine said
        // "Master has detail records".
        if (msg.find("Master has detail records") != std::string::npos || e.code() == 2292)
            ui::Messages::MessageBox("A entidade \"" + nome +
                                         "\" não pode ser excluída porque está relacionada a outras informações no sistema.",
                                     "Mensagem", ui::MB_OK | ui::MB_ICONERROR);
        else
            ui::Messages::MessageBox(msg, "Mensagem", ui::MB_OK | ui::MB_ICONERROR);
    }
}

void TF_Entidade2::B_PrintClick() {
    // The base prints whichever grid Grid points to, so it is set again before the call.
    Grid = ListaEntidades;
    TF_EntryGrid2::B_PrintClick();
}

void TF_Entidade2::B_PreCadastroClick() {
    if (!B_PreCadastro->isEnabled()) return;
    TF_ConsultaPreCadastroEntidade revisao(this);
    revisao.ShowModal();
}

// Opens the detail window for a third party on behalf of the vehicle register and writes the
// resulting employee code into table. Only "INSERT" starts a new entity; other values look up the
// employee already named in table's CODIGO_FUNCIONARIO.
void TF_Entidade2::entidadeTerceiroPeloCadastroVeiculo(const std::string& operacao, db::Query& table) {
    double resultado = 0;
    {
        fw::JanelaTemporaria<TF_Entidade2_Detalhe, fw::Liberacao::Free> janela(F_Entidade2_Detalhe,
                                                                             new TF_Entidade2_Detalhe(this));
        TF_Entidade2_Detalhe& d = *F_Entidade2_Detalhe;
        d.B_Novo->setEnabled(false);
        d.Novo1->setEnabled(false);
        d.ativandoDaTelaVeiculos = true;
        d.codigoFuncionarioVeiculo = 0;
        // The ninth slot carries 10, the code of Terceiro in kColunasTipo; the other eight are 0.
        d.AbreParametroSetup({0, 0, 0, 0, 0, 0, 0, 0, 10});

        db::Bookmark marca = 0;
        if (operacao != "INSERT") {
            marca = qryEntidades.Active() && !qryEntidades.IsEmpty() ? qryEntidades.GetBookmark() : 0;
            // The tick is set under the flag so that the list is queried once, by the explicit
            // call below, which also unticks "Todas".
            atualizando_ = true;
            cbxTerceiro->setChecked(true);
            atualizando_ = false;
            AbreTipos();
            Atualiza_Grid();
            const db::Value codigo = table.FieldByName("CODIGO_FUNCIONARIO").AsVariant();
            // A null code never reaches Locate. Both failures return before table is touched, so
            // its row keeps its value and state, and janela still frees the detail window.
            if (codigo.isNull() || !qryEntidades.Locate("CODIGO_FUNCIONARIO", codigo)) {
                ui::Messages::MessageBox("Motorista não Encontrado no Cadastro de Entidades!", "Mensagem",
                                         ui::MB_OK | ui::MB_ICONWARNING);
                if (marca && qryEntidades.BookmarkValid(marca)) qryEntidades.GotoBookmark(marca);
                return;
            }
            d.PreparaDetalhe(qryEntidades.FieldByName("ID_ENTIDADE").AsFloat(), false);
            d.situacao = "A";
            d.codigoFuncionarioVeiculo = qryEntidades.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
        } else {
            d.PreparaDetalhe(0, true);
            d.situacao = "N";
        }
        // Comes after PreparaDetalhe in both branches, once the record is loaded or started.
        d.TravaTiposExcetoTerceiro();
        d.ShowModal();
        if (marca && qryEntidades.Active() && qryEntidades.BookmarkValid(marca)) qryEntidades.GotoBookmark(marca);
        // Copied out because d is freed at the end of this block, before table is written.
        resultado = d.codigoFuncionarioVeiculo;
    }
    // A field can only be written in edit or insert state, and a row already in one of them is
    // left as it is. Nothing is posted here, so saving stays with the caller.
    if (table.State() != db::dsEdit && table.State() != db::dsInsert) table.Edit();
    // An insert starts from 0, so a window closed without setting a code empties the field instead
    // of storing 0.
    if (resultado != 0)
        table.FieldByName("CODIGO_FUNCIONARIO").AsFloat(resultado);
    else
        table.FieldByName("CODIGO_FUNCIONARIO").Clear();
}
