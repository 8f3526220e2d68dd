// The employee's one-row list windows: the code row, its label and the number drawn at each save.
#include "ledgerpatch/staff/LinhaFuncionario.h"

#include "framework/U_MERIX.h"
#include "ledgerpatch/staff/Comum.h"
#include "platform/db/OraError.h"

namespace staff {

// The definition is copied, but its members are plain pointers, so the strings behind them must
// outlive the window; literals do.
TJanelaLinhaFuncionario::TJanelaLinhaFuncionario(QWidget* owner, const Definicao& d)
    : TGravacaoPropria(owner, d.nomeJanela, QString()), def_(d) {}

// Needs fonte_ already set, and must run before Monta, which uses the three controls kept here.
// Row 0 of the returned grid is taken, so further rows start at 1.
QGridLayout* TJanelaLinhaFuncionario::CriaCampo(const char* legenda, const char* edit, const char* campo,
                                                const char* botao, const char* rotulo) {
    auto* g = new QGridLayout();
    ClientLayout->addLayout(g);
    ClientLayout->addStretch(1);
    auto* rot = ui::component<ui::TLabel>(ClientArea, "Label1");
    rot->setText(QString::fromUtf8(legenda));
    codigo_ = ui::component<ui::TDBEdit>(ClientArea, edit);
    codigo_->setDataSource(fonte_);
    codigo_->setDataField(campo);
    pesquisa_ = ui::component<ui::TSpeedButton>(ClientArea, botao);
    pesquisa_->setText(QStringLiteral("..."));
    rotulo_ = ui::component<ui::TLabel>(ClientArea, rotulo);
    g->addWidget(rot, 0, 0);
    g->addWidget(codigo_, 0, 1);
    g->addWidget(pesquisa_, 0, 2);
    g->addWidget(rotulo_, 0, 3);
    g->setColumnStretch(3, 1);
    return g;
}

void TJanelaLinhaFuncionario::Monta() {
    // With cached updates a posted row stays in memory until it is applied, which lets the closing
    // below discard it.
    query_->CachedUpdates = true;
    MainTable = query_;
    query_->OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& a) {
        MensagemRestricao(e, def_.restricao, def_.repetido, a);
    };
    LigaFonte(fonte_);
    codigo_->OnExit = [this] { AtualizaRotulo(); };
    ui::setSearchButton(codigo_, pesquisa_);
    QFont f = rotulo_->font();
    f.setBold(true);
    rotulo_->setFont(f);
    rotulo_->setStyleSheet(QStringLiteral("color: navy"));
    OnClose = [this](ui::CloseAction&) {
        // The open edit is cancelled first, then rows posted but not applied are dropped, and only
        // then does the query close.
        if (query_->Active() && EmEdicao()) query_->Cancel();
        if (query_->Active()) query_->CancelUpdates();
        query_->Close();
    };
    FirstTabField = codigo_;
}

void TJanelaLinhaFuncionario::FormShow() { TF_DetailGrid2::FormShow(); }

void TJanelaLinhaFuncionario::AtualizaRotulo() {
    rotulo_->setText({});
    // A new row not yet posted can leave the query empty while it is in editing, so emptiness
    // alone does not blank the label.
    if (!query_->Active() || (query_->IsEmpty() && !EmEdicao())) return;
    const std::string c = query_->FieldByName(codigo_->DataField()).AsString();
    if (!c.empty()) rotulo_->setText(QString::fromStdString(Descricao(c)));
}

void TJanelaLinhaFuncionario::PoeCodigo(const db::Value& v) {
    // A search that brings nothing leaves the typed code and its label untouched.
    if (v.isNull()) return;
    if (!EmEdicao()) query_->Edit();
    query_->FieldByName(codigo_->DataField()).AsFloat(v.asFloat());
    AtualizaRotulo();
}

void TJanelaLinhaFuncionario::AntesDeAplicar() {
    // A row already posted to the cache is in browse and must be reopened before its key can be
    // written. The key is overwritten each time, so a save tried again after a refusal uses
    // another number.
    if (query_->State() == db::dsBrowse) query_->Edit();
    query_->FieldByName(def_.campoChave).AsFloat(U_MERIX::ProximoSequencial(def_.sequencia));
}

void TJanelaLinhaFuncionario::DepoisDeSalvar() {
    // The callback is optional; it receives the key drawn for this save.
    if (AoGravar) AoGravar(query_->FieldByName(def_.campoChave).AsFloat());
}

}  // namespace staff
