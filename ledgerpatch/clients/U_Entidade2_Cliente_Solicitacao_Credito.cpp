/*
 * Builds the credit request form and decides what can be edited each time it is shown. Value and
 * situation are open only while the row is being inserted, and the simulator follows that same
 * state when it hands its value back. The situation's description is looked up from the text of
 * its edit, both on leaving the edit and on showing the form.
 */
#include "ledgerpatch/clients/U_Entidade2_Cliente_Solicitacao_Credito.h"

#include <QApplication>

#include "framework/U_MERIX.h"
#include "ledgerpatch/clients/U_Simulador_Credito.h"
#include "ledgerpatch/entities/Pesquisas.h"

TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito = nullptr;

namespace {

// Adds a read-only text bound to a column of the form's data source, in a labelled row.
ui::TDBText* texto(entidade::CamposDetalhe& c, const char* nome, const char* campo, const QString& rotulo) {
    auto* t = ui::component<ui::TDBText>(c.Campos, nome);
    t->setDataSource(c.DS);
    t->setDataField(campo);
    c.Form->addRow(rotulo, t);
    return t;
}

}  // namespace

TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner)
    : TDetalheRegistro(owner, "F_Entidade2_Cliente_Solicitacao_Credito", QStringLiteral("Solicitação de Crédito")) {
    DBText1 = texto(*this, "DBText1", "DATA", QStringLiteral("Data Solicitação"));
    DBText2 = texto(*this, "DBText2", "USUARIO", QStringLiteral("Usuário"));
    DBEdit1 = Campo<ui::TDBEdit>("DBEdit1", "VALOR_SOLICITADO", QStringLiteral("Valor"));
    DBEdit2 = Campo<ui::TDBEdit>("DBEdit2", "CODIGO_SITUACAO", QStringLiteral("St Solicitada"));
    Label6 = ui::component<ui::TLabel>(Campos, "Label6");
    // The click handler is empty here because the CampoCodigo below receives this button together
    // with the search it runs.
    sbPesquisaSituacao = BotaoPesquisa("sbPesquisaSituacao", DBEdit2, Label6, [] {});
    DBMemo1 = Campo<ui::TDBMemo>("DBMemo1", "OBSERVACAO", QStringLiteral("Observação"));
    DBMemo1->setMinimumHeight(80);
    b_simulador = ui::component<ui::TSpeedButton>(Campos, "b_simulador");
    b_simulador->setCaption(QStringLiteral("Simulador"));
    Form->addRow(QString(), b_simulador);
    b_simulador->OnClick = [this] { b_simuladorClick(); };

    Situacao = std::make_unique<fw::CampoCodigo>(fw::CampoCodigo::Config{
        .edit = DBEdit2,
        .botao = sbPesquisaSituacao,
        .saida = [this] { DBEdit2Exit(); },
        .pesquisa =
            [] {
                return entidade::PesquisaGlobal2(
                    "SELECT CODIGO_SITUACAO \"Código\", DESCRICAO \"Descrição\" FROM MERIX_FIN.SITUACAO_CLIENTE", 1, 2, 1);
            },
        .converte = fw::ComoInteiro});
    // The description follows the edit also outside editing (the show of a stored request).
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    // The observation can be edited in stored requests too, so it is the general first field;
    // FormShow moves the focus to the situation for a new request.
    PrimeiroCampo = DBMemo1;
    setMinimumWidth(460);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow() {
    TDetalheRegistro::FormShow();
    // Without a table the form counts as not new, and the three controls stay disabled.
    const bool nova = MainTable && MainTable->State() == db::dsInsert;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
                       static_cast<QWidget*>(sbPesquisaSituacao)})
        w->setEnabled(nova);
    if (nova && DBEdit2->isVisible()) DBEdit2->setFocus(Qt::OtherFocusReason);
    b_simulador->setVisible(U_MERIX::RamoAtividadeEmpresa(U_MERIX::EmpresaAtual()) == "AGRI");
    DBEdit2Exit();
}

// The label is cleared first, so an empty or non-numeric code leaves no old description behind: "
// 12 " is looked up as 12, while "1a" stops at the conversion.
void TF_Entidade2_Cliente_Solicitacao_Credito::DBEdit2Exit() {
    Label6->clear();
    const QString codigo = DBEdit2->text().trimmed();
    if (codigo.isEmpty()) return;
    bool numero = false;
    const long long n = codigo.toLongLong(&numero);
    if (!numero) return;
    const db::Value d =
        U_MERIX::BuscaCampo("MERIX_FIN.SITUACAO_CLIENTE", "DESCRICAO", "CODIGO_SITUACAO", "", db::Value(n));
    Label6->setText(QString::fromStdString(d.asString()));
}

void TF_Entidade2_Cliente_Solicitacao_Credito::b_simuladorClick() {
    // A value being typed reaches its column first.
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
    ExecutaOnExit();
    db::Query& q = *MainTable;
    // Evaluated before the simulator opens, for its OK button, and again afterwards, before
    // writing. DBEdit1 is disabled for a stored request, so its value is never overwritten here.
    auto editando = [&] { return (q.State() == db::dsEdit || q.State() == db::dsInsert) && DBEdit1->isEnabled(); };
    TF_Simulador_Credito simulador(this);
    F_Simulador_Credito = &simulador;
    simulador.valor = q.FieldByName("VALOR_SOLICITADO").AsFloat();
    simulador.B_OK->setEnabled(editando());
    simulador.ShowModal();
    // Also after "Cancela": the value the simulator was given (an empty value comes back as 0).
    if (editando()) q.FieldByName("VALOR_SOLICITADO").AsFloat(simulador.valor);
    // The simulator lives on this function's stack, so the global must not keep pointing to it
    // after the return.
    F_Simulador_Credito = nullptr;
}
