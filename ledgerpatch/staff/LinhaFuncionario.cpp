// The employee's one-row list windows: save, closing question, label and "&Grava".
#include "ledgerpatch/staff/LinhaFuncionario.h"

#include "ledgerpatch/staff/Comum.h"
#include "platform/db/OraError.h"
#include "platform/ui/Dispatch.h"

namespace staff {

TJanelaLinhaFuncionario::TJanelaLinhaFuncionario(QWidget* owner, const Definicao& d)
    : TF_DetailGrid2(owner, d.nomeJanela), def_(d) {}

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
    query_->CachedUpdates = true;
    query_->OnUpdateError = [this](db::Dataset&, const db::OraError& e, db::UpdateKind, db::UpdateAction& a) {
        MensagemRestricao(e, def_.restricao, def_.repetido, a);
    };
    fonte_->OnDataChange = [this](db::DataSource&, db::Field*) {
        B_Grava->setEnabled(Editando());
        AtualizaRotulo();
    };
    fonte_->OnStateChange = [this](db::DataSource& ds) { fonte_->OnDataChange(ds, nullptr); };
    codigo_->OnExit = [this] { AtualizaRotulo(); };
    ui::setSearchButton(codigo_, pesquisa_);
    QFont f = rotulo_->font();
    f.setBold(true);
    rotulo_->setFont(f);
    rotulo_->setStyleSheet(QStringLiteral("color: navy"));
    OnCloseQuery = [this](bool& podeFechar) { FormCloseQuery(podeFechar); };
    OnClose = [this](ui::CloseAction&) {
        if (query_->Active() && Editando()) query_->Cancel();
        if (query_->Active()) query_->CancelUpdates();
        query_->Close();
    };
    FirstTabField = codigo_;
}

bool TJanelaLinhaFuncionario::Editando() const {
    return query_->State() == db::dsEdit || query_->State() == db::dsInsert;
}

void TJanelaLinhaFuncionario::FormShow() { TF_DetailGrid2::FormShow(); }

void TJanelaLinhaFuncionario::AtualizaRotulo() {
    rotulo_->setText({});
    if (!query_->Active() || (query_->IsEmpty() && !Editando())) return;
    const std::string c = query_->FieldByName(codigo_->DataField()).AsString();
    if (!c.empty()) rotulo_->setText(QString::fromStdString(Descricao(c)));
}

void TJanelaLinhaFuncionario::PoeCodigo(const db::Value& v) {
    if (v.isNull()) return;
    if (!Editando()) query_->Edit();
    query_->FieldByName(codigo_->DataField()).AsFloat(v.asFloat());
    AtualizaRotulo();
}

bool TJanelaLinhaFuncionario::GravaLinha() {
    GravaLinhaNova(*query_, def_.sequencia, def_.campoChave);
    const double chave = query_->FieldByName(def_.campoChave).AsFloat();
    if (AoGravar) AoGravar(chave);
    return true;
}

void TJanelaLinhaFuncionario::B_GravaClick() {
    if (ui::dispatch([this] { GravaLinha(); }, this)) setModalResult(ui::mrOk);
}

void TJanelaLinhaFuncionario::B_NovoClick() {
    if (Editando() && !ui::dispatch([this] { GravaLinha(); }, this)) return;
    NovaLinha();
}

void TJanelaLinhaFuncionario::B_SairClick() { setModalResult(ui::mrCancel); }

void TJanelaLinhaFuncionario::FormCloseQuery(bool& podeFechar) {
    podeFechar = true;
    if (!query_->Active() || !Editando()) return;
    PerguntaAoFechar(podeFechar, *this, [this] { GravaLinha(); });
}

}  // namespace staff
