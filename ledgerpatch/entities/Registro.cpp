/*
 * Supplies the list and the detail halves of a registry window. TListaRegistro hands its MainTable
 * to the detail window on new, change and delete, and the detail's FormShow binds DS, and through
 * it the controls, to the query. CamposDetalhe builds the form and is mixed into both detail
 * generations.
 */
#include "ledgerpatch/entities/Registro.h"

namespace entidade {

QAction* AcaoDaBarra(QToolBar* barra, QWidget* w) {
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == w) return a;
    return nullptr;
}

ui::TSpeedButton* BotaoAntes(QToolBar* barra, QWidget* antes, const char* nome, const QString& titulo,
                             const QString& dica) {
    auto* b = new ui::TSpeedButton(titulo, barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setMinimumSize(antes->minimumSize());
    // When `antes` is not on the bar the action is null, and Qt then appends the button at the
    // end. `antes` itself must not be null, as its size is read above.
    barra->insertWidget(AcaoDaBarra(barra, antes), b);
    return b;
}

ui::DBGrid* GradeRegistro(TF_EntryGrid2& lista, ui::TDataSource* ds, const std::vector<ColunaGrade>& colunas,
                          std::function<void()> duploClique) {
    auto* g = ui::component<ui::DBGrid>(lista.ClientArea, "DBGrid1");
    g->ReadOnly = true;
    for (const ColunaGrade& c : colunas) g->addColumn(c.campo, c.titulo, c.largura);
    g->setDataSource(ds);
    g->OnDblClick = std::move(duploClique);
    g->OnTitleClick = [&lista, g](const ui::TColumn& c) { lista.OnCliqueTitulo(*g, c); };
    lista.ClientLayout->addWidget(g, 1);
    lista.Grid = g;
    return g;
}

// The global is cleared only if it still names this detail, so one set since by another list
// survives. Nulling detalhe_ keeps a second call from releasing it again.
void TListaRegistro::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    if (detalhe_) detalhe_->Release();
    if (limpaGlobal_) limpaGlobal_();
    detalhe_ = nullptr;
}

// Needs no current row, so it also works on an empty list, unlike change and delete below.
void TListaRegistro::B_NovoClick() { detalhe_->NovoRegistro(*MainTable); }

void TListaRegistro::B_AlteraClick() {
    if (!MainTable->IsEmpty()) detalhe_->AlteraRegistro(*MainTable);
}

void TListaRegistro::B_ExcluiClick() {
    if (!MainTable->IsEmpty()) detalhe_->ExcluiRegistro(*MainTable);
}

// Uses the window's client area and layout at once, so the window base must be constructed first;
// the detail classes ensure this by listing it before CamposDetalhe.
CamposDetalhe::CamposDetalhe(fw::TDetalheBase& janela, db::Query* propria) : janela_(janela), propria_(propria) {
    // The window's own query may not be built yet (it can be a member of the window): the source
    // is tied to it by the window.
    DS = new ui::TDataSource("DS", &janela);
    Campos = new QWidget(janela.ClientArea);
    Form = new QFormLayout(Campos);
    janela.ClientLayout->addWidget(Campos);
}

// Looked up at each call, so a MainTable set later is picked up. It can be null, which Editando
// and EscreveEscolha test for.
db::Query* CamposDetalhe::Dados() const { return propria_ ? propria_ : janela_.MainTable; }

ui::TSpeedButton* CamposDetalhe::BotaoPesquisa(const char* nome, ui::TDBEdit* edit, QWidget* texto,
                                                std::function<void()> clique) {
    auto* b = ui::component<ui::TSpeedButton>(Campos, nome);
    b->setCaption(QStringLiteral("..."));
    // The button sits right of its edit, the found text on the row below, under the field: in the
    // label column the button stood under the edit's caption, away from what it searches.
    int linha = -1;
    QFormLayout::ItemRole papel = QFormLayout::FieldRole;
    Form->getWidgetPosition(edit, &linha, &papel);
    if (linha >= 0 && papel == QFormLayout::FieldRole) {
        // For an edit on row 2, the row is rebuilt with the button, `texto` becomes row 3 and
        // later rows move down. The caller owns the taken layout items, so they are deleted, but
        // only after the label widget is read from its item.
        const QFormLayout::TakeRowResult antiga = Form->takeRow(linha);  // keeps its widgets
        QWidget* rotuloWidget = antiga.labelItem ? antiga.labelItem->widget() : nullptr;
        delete antiga.labelItem;
        delete antiga.fieldItem;
        auto* campo = new QHBoxLayout;
        campo->setContentsMargins(0, 0, 0, 0);
        campo->addWidget(edit, 1);
        campo->addWidget(b);
        if (rotuloWidget)
            Form->insertRow(linha, rotuloWidget, campo);
        else
            Form->insertRow(linha, QString(), campo);
        if (texto) Form->insertRow(linha + 1, QString(), texto);
    } else {
        Form->addRow(b, texto);
    }
    ui::setSearchButton(edit, b);
    b->OnClick = std::move(clique);
    return b;
}

bool CamposDetalhe::Editando() const {
    db::Query* q = Dados();
    return q && (q->State() == db::dsEdit || q->State() == db::dsInsert);
}

void CamposDetalhe::EscreveEscolha(const char* campo, const db::Value& v, QWidget* edit,
                                   const std::function<void()>& saida) {
    db::Query* q = Dados();
    if (v.isNull() || !q) return;
    // A row already in edit or insert is left in that state. The value is written before `saida`
    // runs, so the exit code sees it; `saida` is called directly because the focus goes into the
    // edit, not out of it.
    if (q->State() == db::dsBrowse) q->Edit();
    q->FieldByName(campo).AsVariant(v);
    edit->setFocus(Qt::OtherFocusReason);
    saida();
}

TDetalheRegistro::TDetalheRegistro(QWidget* parent, const char* name, const QString& caption)
    : TF_DetailGrid2(parent, name), CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    setCaption(caption);
}

void TDetalheRegistro::FormShow() {
    // Both assignments precede the base's show so that it finds the source bound and the first
    // field set. No own query is passed to CamposDetalhe here, so Dados() is this same MainTable.
    DS->setDataSet(MainTable);
    FirstTabField = PrimeiroCampo;
    TF_DetailGrid2::FormShow();
}

TDetalheRegistro5::TDetalheRegistro5(QWidget* parent, const char* name, const QString& caption)
    : TF_DetailGrid5(parent, name), CamposDetalhe(static_cast<fw::TDetalheBase&>(*this)) {
    setCaption(caption);
}

// Repeats TDetalheRegistro::FormShow over the other base; a change to one usually belongs in both.
void TDetalheRegistro5::FormShow() {
    DS->setDataSet(MainTable);
    FirstTabField = PrimeiroCampo;
    TF_DetailGrid5::FormShow();
}

}  // namespace entidade
