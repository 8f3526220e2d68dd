// The employee window's allowed companies, subordinates and dependants: read-only lists filled
// through their one-row windows and emptied row by row here.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/staff/Comum.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Dependente.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Subordinado.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

// Reads, shows and edits three detail lists that hang off the employee record in qryFuncionario:
// companies, subordinates and dependants. PreparaListas must run first, because it gives the
// queries their SQL and creates the data sources that CriaLista later ties to a grid when a page
// is made. AbreListas then binds the current employee's code to the lists whose pages exist. The
// add and modify buttons go through GravaAntesDaLista, so the record is saved before a detail
// window receives its code, and the AtualizaGrid methods reread a list and place it on a given
// row. The table type below holds pointers to the window's members, not their values, since
// buttons and grids are still to be created when the table is filled.
struct Lista {
    ui::TTabSheet* pagina;
    db::Query* query;
    ui::TDataSource** fonte;
    ui::DBGrid** grade;
    const char* nomeGrade;
    ui::TSpeedButton** adiciona;
    const char* nomeAdiciona;
    ui::TSpeedButton** exclui;
    const char* nomeExclui;
};

}  // namespace

// Each list is read with the record once its page was made, and when the page is made.
void TF_Entidade2_Funcionario::PreparaListas() {
    qryFuncEmpresa.Name = "qryFuncEmpresa";
    // Inner join: a permitted company whose code has no row in EMPRESA does not appear in the
    // list.
    qryFuncEmpresa.SQL.Add(
        "SELECT /*PRG #4375*/ FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_EMPRESA, FE.CODIGO_FUNCIONARIO, "
        "E.RAZAO_SOCIAL, E.CGC FROM MERIX_RH.FUNCIONARIO_EMPRESA FE, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA AND FE.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
        "ORDER BY FE.CODIGO_EMPRESA");
    qryFuncSubordinado.Name = "qryFuncSubordinado";
    // F is joined on the subordinate's code, so NOME and USERNAME describe the subordinate, while
    // the parameter is the code of the employee shown in the window.
    qryFuncSubordinado.SQL.Add(
        "SELECT /*PRG #4375*/ FS.SEQUENCIAL_SUBORDINADO, FS.CODIGO_FUNCIONARIO, FS.CODIGO_SUBORDINADO, F.NOME, F.USERNAME "
        "FROM MERIX_RH.FUNCIONARIO_SUBORDINADO FS, MERIX_RH.FUNCIONARIO F "
        "WHERE F.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO AND FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.NOME");
    qryFuncDependente.Name = "qryFuncDependente";
    // Outer joins: a dependant without nationality or marital status is listed too.
    qryFuncDependente.SQL.Add(
        "SELECT /*PRG #4375*/ D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, D.CPF, "
        "D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO, D.DEPENDE_SALARIO_FAMILIA, "
        "D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.CARTORIO, D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, "
        "D.SEXO, N.DESCRICAO DESCRICAO_NACIONALIDADE, EC.DESCRICAO DESCRICAO_ESTADO_CIVIL "
        "FROM MERIX_RH.DEPENDENTE D, MERIX_RH.NACIONALIDADE N, MERIX_RH.ESTADO_CIVIL EC "
        "WHERE N.ID_NACIONALIDADE(+) = D.ID_NACIONALIDADE AND EC.ID_ESTADO_CIVIL(+) = D.ID_ESTADO_CIVIL "
        "AND D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY D.ID_DEPENDENTE");
    // The mask is set after each open, so a list that is closed and read again gets it again, with
    // the configuration value of that moment.
    qryFuncDependente.AfterOpen = [](db::Dataset& ds) {
        ds.FieldByName("CPF").EditMask = U_MERIX::BuscaConfig("MASCARA_CPF").asString();
    };
    // The source's name is cut from the query's, so Name must be set before this loop:
    // "qryFuncEmpresa" without its first three letters gives "FuncEmpresa", hence "dsFuncEmpresa".
    // Each data change in a list, such as a reopening that leaves it empty, reevaluates the delete
    // buttons.
    for (auto [query, fonte] : {std::pair{&qryFuncEmpresa, &dsFuncEmpresa}, std::pair{&qryFuncSubordinado, &dsFuncSubordinado},
                                std::pair{&qryFuncDependente, &dsFuncDependente}}) {
        *fonte = new ui::TDataSource(("ds" + query->Name.substr(3)).c_str(), this, query);
        (*fonte)->OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaExclusoes(); };
    }
    // The grids' menu acts for the page shown; only dependants are modified.
    auto pagina = [this](ui::TSpeedButton* empresa, ui::TSpeedButton* subordinado, ui::TSpeedButton* dependente) {
        ui::TTabSheet* p = PageControl1->ActivePage();
        // The dependants are matched by the outer payroll page, not by TabSheet5 that holds their
        // grid. Any page other than the two tested falls to the companies' button. A null button,
        // not made yet or passed as null by Modifica1, makes the menu item do nothing.
        ui::TSpeedButton* b = p == tsSubordinados ? subordinado : p == tbsFolhaPagamento ? dependente : empresa;
        if (b && b->isEnabled()) b->Click();
    };
    // The button members are read when the item is clicked, not here, where their pages may not
    // have been made yet.
    Adiciona1->OnClick = [this, pagina] { pagina(sbAddEmpresa, sbAddSubordinado, SpeedButton21); };
    Modifica1->OnClick = [this, pagina] { pagina(nullptr, nullptr, SpeedButton23); };
    Modifica1->setEnabled(false);  // the first page shown holds no list; the page change decides
    Exclui1->OnClick = [this, pagina] { pagina(sbExcEmpresa, sbExcSubordinado, SpeedButton22); };
}

// Builds the buttons and grid of one list page through the shared table, then adds that list's own
// columns and handlers. A page that is in none of the rows gets no widgets. Call it once per page,
// since a second call would create the widgets again.
void TF_Entidade2_Funcionario::CriaLista(ui::TTabSheet* pagina) {
    const Lista listas[] = {
        {tsEmpresaPermitida, &qryFuncEmpresa, &dsFuncEmpresa, &grdFuncEmpresa, "grdFuncEmpresa", &sbAddEmpresa,
         "sbAddEmpresa", &sbExcEmpresa, "sbExcEmpresa"},
        {tsSubordinados, &qryFuncSubordinado, &dsFuncSubordinado, &grdFuncSubordinado, "grdFuncSubordinado",
         &sbAddSubordinado, "sbAddSubordinado", &sbExcSubordinado, "sbExcSubordinado"},
        {TabSheet5, &qryFuncDependente, &dsFuncDependente, &grdFuncDependente, "grdFuncDependente", &SpeedButton21,
         "SpeedButton21", &SpeedButton22, "SpeedButton22"}};
    for (const Lista& l : listas) {
        if (l.pagina != pagina) continue;
        // The button row goes into the page layout before the grid; the dependants' branch below
        // relies on it being item 0.
        auto* raiz = new QVBoxLayout(l.pagina);
        auto* botoes = new QHBoxLayout();
        *l.adiciona = ui::component<ui::TSpeedButton>(l.pagina, l.nomeAdiciona);
        (*l.adiciona)->setText(QStringLiteral("&Adiciona"));
        *l.exclui = ui::component<ui::TSpeedButton>(l.pagina, l.nomeExclui);
        (*l.exclui)->setText(QStringLiteral("&Exclui"));
        botoes->addWidget(*l.adiciona);
        botoes->addWidget(*l.exclui);
        botoes->addStretch(1);
        raiz->addLayout(botoes);
        *l.grade = ui::component<ui::DBGrid>(l.pagina, l.nomeGrade);
        (*l.grade)->setDataSource(*l.fonte);
        (*l.grade)->ReadOnly = true;
        (*l.grade)->setSelectionBehavior(QAbstractItemView::SelectRows);
        raiz->addWidget(*l.grade, 1);
        ui::setPopupMenu(*l.grade, PopupMenu2);
    }
    if (pagina == tsEmpresaPermitida) {
        grdFuncEmpresa->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 70);
        grdFuncEmpresa->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 420);
        grdFuncEmpresa->addColumn("CGC", QStringLiteral("CGC"), 150);
        // Called once all columns are added, not after each one.
        grdFuncEmpresa->columnsChanged();
        sbAddEmpresa->OnClick = [this] { sbAddEmpresaClick(); };
        sbExcEmpresa->OnClick = [this] { sbExcEmpresaClick(); };
    } else if (pagina == tsSubordinados) {
        grdFuncSubordinado->addColumn("CODIGO_SUBORDINADO", QStringLiteral("Código"), 70);
        grdFuncSubordinado->addColumn("NOME", QStringLiteral("Nome"), 420);
        grdFuncSubordinado->addColumn("USERNAME", QString::fromUtf8("Usuário"), 150);
        grdFuncSubordinado->columnsChanged();
        sbAddSubordinado->OnClick = [this] { sbAddSubordinadoClick(); };
        sbExcSubordinado->OnClick = [this] { sbExcSubordinadoClick(); };
    } else if (pagina == TabSheet5) {
        grdFuncDependente->addColumn("ID_DEPENDENTE", QStringLiteral("Código"), 70);
        grdFuncDependente->addColumn("NOME", QStringLiteral("Nome"), 420);
        grdFuncDependente->addColumn("CPF", QStringLiteral("CPF"), 150);
        grdFuncDependente->columnsChanged();
        SpeedButton23 = ui::component<ui::TSpeedButton>(TabSheet5, "SpeedButton23");
        SpeedButton23->setText(QStringLiteral("&Modifica"));
        // Item 0 is the button row, and index 1 puts Modifica between Adiciona and Exclui. If the
        // layout order above changes, the cast gives null and the button stays outside the row.
        if (auto* botoes = qobject_cast<QHBoxLayout*>(TabSheet5->layout()->itemAt(0)->layout()))
            botoes->insertWidget(1, SpeedButton23);
        SpeedButton21->OnClick = [this] { SpeedButton21Click(); };
        SpeedButton23->OnClick = [this] { SpeedButton23Click(); };
        SpeedButton22->OnClick = [this] { SpeedButton22Click(); };
        // A double click follows the button's state, so it opens nothing while modifying is
        // disabled.
        grdFuncDependente->OnDblClick = [this] {
            if (SpeedButton23->isEnabled()) SpeedButton23->Click();
        };
    }
    // The new delete buttons take their state from the lists at once, without waiting for a data
    // change.
    HabilitaExclusoes();
}

namespace {

// The lists belong to the shown record's code; a record not saved yet has none.
double CodigoDasListas(db::Query& funcionario) {
    // A record in insert state yields 0 even if its code field is already filled; one in edit
    // state yields its real code.
    return funcionario.IsEmpty() || funcionario.State() == db::dsInsert
               ? 0
               : funcionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
}

}  // namespace

void TF_Entidade2_Funcionario::AbreListas() {
    // The dependants are on the payroll page.
    for (auto [q, pagina] : {std::pair{&qryFuncEmpresa, tsEmpresaPermitida}, std::pair{&qryFuncSubordinado, tsSubordinados},
                             std::pair{&qryFuncDependente, tbsFolhaPagamento}})
        if (Paginas->Construida(pagina)) AbreLista(*q);
    HabilitaExclusoes();
}

void TF_Entidade2_Funcionario::AbreLista(db::Query& q) {
    // Closed first so that the new code takes effect: the open then runs the query for the
    // employee now shown. With no saved record, the list is still opened, for code 0.
    q.Close();
    q.ParamByName("CODIGO_FUNCIONARIO").AsFloat(CodigoDasListas(qryFuncionario));
    q.Open();
}

// For a dismissed employee, or while retornando_ is set, the buttons keep the state they have.
// Otherwise deleting needs an open list with rows, and for subordinates also an active entity. The
// null tests cover pages not made yet.
void TF_Entidade2_Funcionario::HabilitaExclusoes() {
    if (Demitido() || retornando_) return;
    if (sbExcEmpresa) sbExcEmpresa->setEnabled(qryFuncEmpresa.Active() && !qryFuncEmpresa.IsEmpty());
    if (sbExcSubordinado)
        sbExcSubordinado->setEnabled(qryFuncSubordinado.Active() && !qryFuncSubordinado.IsEmpty() && EntidadeAtiva());
}

namespace {

// Read again for `funcionario`, which a new record got only when it was saved for the list's window.
void Reabre(db::Query& q, double funcionario, const char* chave, double valor) {
    q.Close();
    q.ParamByName("CODIGO_FUNCIONARIO").AsFloat(funcionario);
    q.Open();
    // Goes to the row with the given key; if it is not in the reread list, the last row becomes
    // current.
    if (!q.Locate(chave, db::Value(valor))) q.Last();
}

}  // namespace

void TF_Entidade2_Funcionario::AtualizaGridEmpresa(double sequencial) {
    // The code is taken from the record again at each call. After GravaAntesDaLista the record is
    // no longer in insert state, so this is the saved code and not 0.
    Reabre(qryFuncEmpresa, CodigoDasListas(qryFuncionario), "SEQUENCIAL_FUNCIONARIO_EMPRESA", sequencial);
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(double sequencial) {
    Reabre(qryFuncSubordinado, CodigoDasListas(qryFuncionario), "SEQUENCIAL_SUBORDINADO", sequencial);
}

void TF_Entidade2_Funcionario::AtualizaGridDependente(double id) {
    Reabre(qryFuncDependente, CodigoDasListas(qryFuncionario), "ID_DEPENDENTE", id);
}

// Makes sure the record exists in the database before a detail row refers to it. False means that
// saving did not go through, and callers must then open no window.
bool TF_Entidade2_Funcionario::GravaAntesDaLista() {
    // With no record at all, a new one is started. That puts the query in insert state, so it
    // counts as pending below and is saved.
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    // An insert is always saved, an edit only when a value really changed; opening a window from
    // an untouched record writes nothing.
    const bool pendente = qryFuncionario.State() == db::dsInsert ||
                          (qryFuncionario.State() == db::dsEdit && U_MERIX::RegistroAlterado(&qryFuncionario));
    if (!pendente) return true;
    if (!ui::dispatch([this] { GravaFuncionario(); }, this)) return false;
    // Goes back to edit state after the save so that the user can keep typing, except where the
    // entity is inactive or the employee dismissed.
    if (EntidadeAtiva() && !Demitido()) qryFuncionario.Edit();
    return true;
}

void TF_Entidade2_Funcionario::sbAddEmpresaClick() {
    if (!sbAddEmpresa->isEnabled()) return;
    // Started here already, ahead of GravaAntesDaLista, because the company field is checked
    // before anything is saved.
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    if (qryFuncionario.FieldByName("CODIGO_EMPRESA").IsNull()) {
        ui::Messages::MessageBox("Preencha o campo código da empresa.", "Campo não preenchido!",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        // The page is changed before the focus is set, since the field has to be visible to take
        // it.
        PageControl1->setActivePage(tsGeral);
        if (dbeEmpresa->isEnabled()) dbeEmpresa->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!GravaAntesDaLista()) return;
    // Read only after the save, as a new record may have no code before it. The lambda keeps a
    // copy, so it does not depend on the query's later position.
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Empresa, [codigo](TF_Entidade2_Funcionario_Empresa& j) {
        j.PreparaDetalhe(codigo, -1, true);
        j.Entidade = "Funcionario";
    });
}

void TF_Entidade2_Funcionario::sbAddSubordinadoClick() {
    if (!sbAddSubordinado->isEnabled()) return;
    if (!GravaAntesDaLista()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Subordinado,
               [codigo](TF_Entidade2_Funcionario_Subordinado& j) { j.PreparaDetalhe(codigo, true); });
}

void TF_Entidade2_Funcionario::SpeedButton21Click() {
    if (!SpeedButton21->isEnabled() || !GravaAntesDaLista()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Dependente, [codigo](TF_Entidade2_Funcionario_Dependente& j) {
        j.PreparaDetalhe(codigo, -1, true);
        j.Entidade = "Funcionario";
    });
}

void TF_Entidade2_Funcionario::SpeedButton23Click() {
    if (!SpeedButton23->isEnabled() || !GravaAntesDaLista()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    // An empty list has no current row to read, so 0 is passed as the dependant's id.
    const int dependente = qryFuncDependente.IsEmpty() ? 0 : qryFuncDependente.FieldByName("ID_DEPENDENTE").AsInteger();
    staff::AbreJanela(this, F_Entidade2_Funcionario_Dependente, [codigo, dependente](TF_Entidade2_Funcionario_Dependente& j) {
        j.PreparaDetalheAltera(codigo, dependente, -1, true);
        j.Entidade = "Funcionario";
    });
}

void TF_Entidade2_Funcionario::SpeedButton22Click() {
    if (!SpeedButton22->isEnabled()) return;
    // The statement is bound by employee and dependant, so only a dependant of this employee can
    // be removed. Unlike adding and modifying, deleting does not save pending edits of the
    // employee first.
    staff::ExcluiLinha(qryFuncDependente, "NOME",
                "DELETE /*PRG #4375*/ FROM MERIX_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                "AND ID_DEPENDENTE = :ID_DEPENDENTE",
                "ID_DEPENDENTE");
}

void TF_Entidade2_Funcionario::sbExcEmpresaClick() {
    if (!sbExcEmpresa->isEnabled()) return;
    // Rows are deleted by employee and company code, not by SEQUENCIAL_FUNCIONARIO_EMPRESA: if the
    // same company were linked twice, both links would go.
    staff::ExcluiLinha(qryFuncEmpresa, "RAZAO_SOCIAL",
                "DELETE /*PRG #4375*/ FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                "AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                "CODIGO_EMPRESA");
}

void TF_Entidade2_Funcionario::sbExcSubordinadoClick() {
    if (!sbExcSubordinado->isEnabled()) return;
    // As with companies, the pair of codes selects what is deleted. It removes the link between
    // the two employees; the subordinate's own record in FUNCIONARIO stays.
    staff::ExcluiLinha(qryFuncSubordinado, "NOME",
                "DELETE /*PRG #4375*/ FROM MERIX_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                "AND CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO",
                "CODIGO_SUBORDINADO");
}
