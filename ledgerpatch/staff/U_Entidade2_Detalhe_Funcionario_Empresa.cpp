// The employee's company list and the employee kind's opener.
#include "ledgerpatch/staff/U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include <QAction>
#include <QToolBar>

#include "framework/U_MERIX.h"
#include "ledgerpatch/entities/U_Entidade2_Detalhe.h"
#include "ledgerpatch/staff/U_Entidade2_Funcionario.h"
#include "platform/db/OraError.h"
#include "platform/ui/Messages.h"

// Lists the companies in which the current entity has employee records and opens the employee
// window to add or change one. AbreJanelaFuncionario is the way in: with payroll in use and
// records found it shows this list, otherwise it goes straight to the employee window. The list
// takes its entity id from that function, which must bind it before the query is opened. Reabre
// refreshes the list after a deletion and tries to keep the clerk's place.
TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;

namespace {

// Reads the id from the detail window, which must be open on an entity.
double idEntidade() { return F_Entidade2_Detalhe->qryEntidade.FieldByName("ID_ENTIDADE").AsFloat(); }

}  // namespace

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner)
    : TF_EntryGrid5(owner, "F_Entidade2_Detalhe_Funcionario_Empresa") {
    MainTable.Name = "MainTable";
    // Gives one line per company and employee name, taking the highest code and the highest RE of
    // the group. Records 10 and 15 with the same company and name appear as one line with code 15.
    MainTable.SQL.Add(
        "SELECT /* PRG # 8650*/ F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, MAX(F.CODIGO_FUNCIONARIO) CODIGO_FUNCIONARIO, "
        "MAX(F.CODIGO_RE) CODIGO_RE, F.NOME FROM MERIX_RH.FUNCIONARIO F, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND f.id_entidade = :id_entidade AND f.tipo   ='PR' "
        "GROUP BY F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME ORDER BY 1");
    cxGrid1 = ui::component<ui::DBGrid>(ClientArea, "cxGrid1");
    ClientLayout->addWidget(cxGrid1);
    cxGrid1->setDataSource(DS_MainTable);
    cxGrid1->addColumn("CODIGO_EMPRESA", QStringLiteral("Código"), 105);
    cxGrid1->addColumn("RAZAO_SOCIAL", QStringLiteral("Empresa"), 512);
    // A double click goes through the button, so it takes the same path as pressing it.
    cxGrid1->OnDblClick = [this] { B_Altera->Click(); };
    Grid = cxGrid1;
    // A QToolBar shows each added widget through an action, so the action has to be hidden; hiding
    // the widget alone is not the supported way.
    for (QWidget* b : {static_cast<QWidget*>(B_Localiza), static_cast<QWidget*>(B_Filtro), static_cast<QWidget*>(B_Print)})
        for (QAction* a : ToolBar1->actions())
            if (ToolBar1->widgetForAction(a) == b) a->setVisible(false);
    Filtro1->setVisible(false);
    Imprime1->setVisible(false);
    OnDestroy = [this] {
        if (F_Entidade2_Detalhe_Funcionario_Empresa == this) F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
    };
    resize(680, 360);
}

TF_Entidade2_Detalhe_Funcionario_Empresa::~TF_Entidade2_Detalhe_Funcionario_Empresa() {
    if (F_Entidade2_Detalhe_Funcionario_Empresa == this) F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormShow() {
    TF_EntryGrid5::FormShow();
    db::Dataset& e = F_Entidade2_Detalhe->qryEntidade;
    setCaption(QString::fromStdString("Funcionário: " + e.FieldByName("CODIGO_ENTIDADE").AsString() + " - " +
                                      e.FieldByName("NOME").AsString()));
}

// Remembers the company under the cursor, runs the query again and walks to the first line of that
// company. If it is gone, or there was none, the cursor goes to the first line and the buttons are
// updated.
void TF_Entidade2_Detalhe_Funcionario_Empresa::Reabre() {
    const db::Value empresa = MainTable.Active() && !MainTable.IsEmpty() ? MainTable.FieldByName("CODIGO_EMPRESA").AsVariant()
                                                                         : db::Value();
    MainTable.Close();
    MainTable.Open();
    for (MainTable.First(); !empresa.isNull() && !MainTable.Eof(); MainTable.Next())
        if (MainTable.FieldByName("CODIGO_EMPRESA").AsVariant().asString() == empresa.asString()) return;
    MainTable.First();
    Ativa_Desativa_Botoes();
}

// janela sets the global pointer and keeps the window for this scope, so the calls through
// F_Entidade2_Funcionario must follow it. The window is prepared before it is shown.
void TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick() {
    fw::JanelaTemporaria<TF_Entidade2_Funcionario, fw::Liberacao::Free> janela(F_Entidade2_Funcionario,
                                                                               new TF_Entidade2_Funcionario(this));
    F_Entidade2_Funcionario->AbreSemRegistro(idEntidade());
    F_Entidade2_Funcionario->ShowModal();
}

// The RE and company of the current line tell the employee window which record to open. An empty
// grid has no such line, so the click does nothing.
void TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    fw::JanelaTemporaria<TF_Entidade2_Funcionario, fw::Liberacao::Free> janela(F_Entidade2_Funcionario,
                                                                               new TF_Entidade2_Funcionario(this));
    F_Entidade2_Funcionario->AbreQuery(idEntidade(), MainTable.FieldByName("CODIGO_RE").AsFloat(),
                                       MainTable.FieldByName("CODIGO_EMPRESA").AsFloat());
    F_Entidade2_Funcionario->ShowModal();
}

// Deletes the one record whose code the line carries. If the group held 10 and 15, 15 goes and the
// refreshed line shows 10.
void TF_Entidade2_Detalhe_Funcionario_Empresa::B_ExcluiClick() {
    if (!MainTable.Active() || MainTable.IsEmpty()) return;
    if (ui::Messages::MessageBox("Deseja excluir registro?", "Confirmação", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    db::Query exclui("Data_Base");
    exclui.SQL.Add("delete from merix_rh.funcionario WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
    exclui.ParamByName("OLD_CODIGO_FUNCIONARIO").AsVariant(MainTable.FieldByName("CODIGO_FUNCIONARIO").AsVariant());
    try {
        exclui.ExecSQL();
    } catch (const db::OraError& e) {
        // Oracle error 2292 means that child records still refer to the row. That case gets a
        // message and leaves the list as it was; any other error goes on to the caller.
        if (e.code() != 2292) throw;
        ui::Messages::MessageBox("O funcionário \"" + MainTable.FieldByName("NOME").AsString() +
                                     "\" não pode ser excluído porque está relacionado a outras informações no sistema.",
                                 "Mensagem", ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    Reabre();
}

// Chooses between the company list and the employee window by the payroll setting.
void staff::AbreJanelaFuncionario() {
    const bool folha = U_MERIX::BuscaConfig("UTILIZA_FOLHA_PAGAMENTO").asFloat() == 1;
    if (folha) {
        // The list window is created first because the query belongs to it. If the query finds
        // nothing, the window is released at the end of this block without having been shown.
        fw::JanelaTemporaria<TF_Entidade2_Detalhe_Funcionario_Empresa, fw::Liberacao::Free> lista(
            F_Entidade2_Detalhe_Funcionario_Empresa, new TF_Entidade2_Detalhe_Funcionario_Empresa());
        db::Query& q = F_Entidade2_Detalhe_Funcionario_Empresa->MainTable;
        q.Close();
        q.ParamByName("id_entidade").AsFloat(idEntidade());
        q.Open();
        if (!q.IsEmpty()) {
            F_Entidade2_Detalhe_Funcionario_Empresa->ShowModal();
            return;
        }
    }
    // Reached when payroll is not in use or the entity has no records to list.
    fw::JanelaTemporaria<TF_Entidade2_Funcionario, fw::Liberacao::Free> janela(F_Entidade2_Funcionario,
                                                                               new TF_Entidade2_Funcionario());
    F_Entidade2_Funcionario->UsaFolhaPagamento = folha;  // read just now: the show need not ask again
    F_Entidade2_Funcionario->ShowModal();
}
