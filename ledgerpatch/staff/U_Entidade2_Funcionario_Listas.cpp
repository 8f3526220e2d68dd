// The employee window's allowed companies and subordinates: read-only lists filled through their
// one-row windows and emptied row by row here.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/U_MERIX.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Empresa.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario_Subordinado.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace {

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

// The list window shown modally over the employee window and released after.
template <class J, class Prepara>
void AbreJanela(QWidget* dono, J*& global, Prepara prepara) {
    global = new J(dono);
    J* j = global;
    struct Libera {
        J* j;
        ~Libera() { j->Free(); }
    } libera{j};
    prepara(*j);
    j->ShowModal();
}

}  // namespace

void TF_Entidade2_Funcionario::CriaListas() {
    qryFuncEmpresa.Name = "qryFuncEmpresa";
    qryFuncEmpresa.SQL.Add(
        "SELECT /*PRG #4375*/ FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_EMPRESA, FE.CODIGO_FUNCIONARIO, "
        "E.RAZAO_SOCIAL, E.CGC FROM MERIX_RH.FUNCIONARIO_EMPRESA FE, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA AND FE.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
        "ORDER BY FE.CODIGO_EMPRESA");
    qryFuncSubordinado.Name = "qryFuncSubordinado";
    qryFuncSubordinado.SQL.Add(
        "SELECT /*PRG #4375*/ FS.SEQUENCIAL_SUBORDINADO, FS.CODIGO_FUNCIONARIO, FS.CODIGO_SUBORDINADO, F.NOME, F.USERNAME "
        "FROM MERIX_RH.FUNCIONARIO_SUBORDINADO FS, MERIX_RH.FUNCIONARIO F "
        "WHERE F.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO AND FS.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY F.NOME");
    const Lista listas[] = {
        {tsEmpresaPermitida, &qryFuncEmpresa, &dsFuncEmpresa, &grdFuncEmpresa, "grdFuncEmpresa", &sbAddEmpresa,
         "sbAddEmpresa", &sbExcEmpresa, "sbExcEmpresa"},
        {tsSubordinados, &qryFuncSubordinado, &dsFuncSubordinado, &grdFuncSubordinado, "grdFuncSubordinado",
         &sbAddSubordinado, "sbAddSubordinado", &sbExcSubordinado, "sbExcSubordinado"}};
    for (const Lista& l : listas) {
        *l.fonte = new ui::TDataSource(("ds" + l.query->Name.substr(3)).c_str(), this, l.query);
        (*l.fonte)->OnDataChange = [this](db::DataSource&, db::Field*) { HabilitaExclusoes(); };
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
    }
    grdFuncEmpresa->addColumn("CODIGO_EMPRESA", QStringLiteral("Empresa"), 70);
    grdFuncEmpresa->addColumn("RAZAO_SOCIAL", QStringLiteral("Razão Social"), 420);
    grdFuncEmpresa->addColumn("CGC", QStringLiteral("CGC"), 150);
    grdFuncSubordinado->addColumn("CODIGO_SUBORDINADO", QStringLiteral("Código"), 70);
    grdFuncSubordinado->addColumn("NOME", QStringLiteral("Nome"), 420);
    grdFuncSubordinado->addColumn("USERNAME", QStringLiteral("USERNAME"), 150);
    for (ui::DBGrid* g : {grdFuncEmpresa, grdFuncSubordinado}) {
        g->columnsChanged();
        ui::setPopupMenu(g, PopupMenu2);
    }
    sbAddEmpresa->OnClick = [this] { sbAddEmpresaClick(); };
    sbExcEmpresa->OnClick = [this] { sbExcEmpresaClick(); };
    sbAddSubordinado->OnClick = [this] { sbAddSubordinadoClick(); };
    sbExcSubordinado->OnClick = [this] { sbExcSubordinadoClick(); };
    // The grids' menu acts for the page shown; nothing is modified in place.
    Modifica1->setEnabled(false);
    Adiciona1->OnClick = [this] {
        ui::TSpeedButton* b = PageControl1->ActivePage() == tsSubordinados ? sbAddSubordinado : sbAddEmpresa;
        if (b->isEnabled()) b->Click();
    };
    Exclui1->OnClick = [this] {
        ui::TSpeedButton* b = PageControl1->ActivePage() == tsSubordinados ? sbExcSubordinado : sbExcEmpresa;
        if (b->isEnabled()) b->Click();
    };
}

void TF_Entidade2_Funcionario::AbreListas() {
    const double codigo = qryFuncionario.IsEmpty() || qryFuncionario.State() == db::dsInsert
                              ? 0
                              : qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsFloat();
    for (db::Query* q : {&qryFuncEmpresa, &qryFuncSubordinado}) {
        q->Close();
        q->ParamByName("CODIGO_FUNCIONARIO").AsFloat(codigo);
        q->Open();
    }
    HabilitaExclusoes();
}

void TF_Entidade2_Funcionario::HabilitaExclusoes() {
    if (Demitido() || retornando_) return;
    sbExcEmpresa->setEnabled(qryFuncEmpresa.Active() && !qryFuncEmpresa.IsEmpty());
    sbExcSubordinado->setEnabled(qryFuncSubordinado.Active() && !qryFuncSubordinado.IsEmpty() && EntidadeAtiva());
}

namespace {

void Reabre(db::Query& q, const char* chave, double valor) {
    q.Close();
    q.Open();
    if (!q.Locate(chave, db::Value(valor))) q.Last();
}

}  // namespace

void TF_Entidade2_Funcionario::AtualizaGridEmpresa(double sequencial) {
    Reabre(qryFuncEmpresa, "SEQUENCIAL_FUNCIONARIO_EMPRESA", sequencial);
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(double sequencial) {
    Reabre(qryFuncSubordinado, "SEQUENCIAL_SUBORDINADO", sequencial);
}

bool TF_Entidade2_Funcionario::GravaAntesDaLista() {
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    const bool pendente = qryFuncionario.State() == db::dsInsert ||
                          (qryFuncionario.State() == db::dsEdit && U_MERIX::RegistroAlterado(&qryFuncionario));
    if (!pendente) return true;
    if (!ui::dispatch([this] { GravaFuncionario(); }, this)) return false;
    if (EntidadeAtiva() && !Demitido()) qryFuncionario.Edit();
    return true;
}

void TF_Entidade2_Funcionario::sbAddEmpresaClick() {
    if (!sbAddEmpresa->isEnabled()) return;
    if (qryFuncionario.IsEmpty() && qryFuncionario.State() != db::dsInsert) qryFuncionario.Append();
    if (qryFuncionario.FieldByName("CODIGO_EMPRESA").IsNull()) {
        ui::Messages::MessageBox("Preencha o campo código da empresa.", "Campo não preenchido!",
                                 ui::MB_OK | ui::MB_ICONWARNING);
        PageControl1->setActivePage(tsGeral);
        if (dbeEmpresa->isEnabled()) dbeEmpresa->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!GravaAntesDaLista()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    AbreJanela(this, F_Entidade2_Funcionario_Empresa, [codigo](TF_Entidade2_Funcionario_Empresa& j) {
        j.PreparaDetalhe(codigo, -1, true);
        j.Entidade = "Funcionario";
    });
}

void TF_Entidade2_Funcionario::sbAddSubordinadoClick() {
    if (!sbAddSubordinado->isEnabled()) return;
    if (!GravaAntesDaLista()) return;
    const int codigo = qryFuncionario.FieldByName("CODIGO_FUNCIONARIO").AsInteger();
    AbreJanela(this, F_Entidade2_Funcionario_Subordinado,
               [codigo](TF_Entidade2_Funcionario_Subordinado& j) { j.PreparaDetalhe(codigo, true); });
}

namespace {

// "Deseja excluir esta linha (...)?" and, on Yes, the row's delete; the list is re-read either way.
void ExcluiLinha(db::Query& lista, const char* nome, const char* sql, const char* chave) {
    if (!lista.Active() || lista.IsEmpty()) return;
    const QString texto = QString::fromStdString(lista.FieldByName(nome).AsString()).trimmed();
    if (ui::Messages::MessageBox("Deseja excluir esta linha (" + texto.toStdString() + ")?", "Mensagem",
                                 ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    struct Reabre {
        db::Query& q;
        ~Reabre() {
            q.Close();
            q.Open();
        }
    } reabre{lista};
    db::Query exc("Data_Base");
    exc.SQL.Add(sql);
    exc.ParamByName("CODIGO_FUNCIONARIO").AsVariant(lista.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
    exc.ParamByName(chave).AsVariant(lista.FieldByName(chave).AsVariant());
    exc.ExecSQL();
}

}  // namespace

void TF_Entidade2_Funcionario::sbExcEmpresaClick() {
    if (!sbExcEmpresa->isEnabled()) return;
    ExcluiLinha(qryFuncEmpresa, "RAZAO_SOCIAL",
                "DELETE /*PRG #4375*/ FROM MERIX_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                "AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                "CODIGO_EMPRESA");
}

void TF_Entidade2_Funcionario::sbExcSubordinadoClick() {
    if (!sbExcSubordinado->isEnabled()) return;
    ExcluiLinha(qryFuncSubordinado, "NOME",
                "DELETE /*PRG #4375*/ FROM MERIX_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                "AND CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO",
                "CODIGO_SUBORDINADO");
}
