#include "framework/C_DetailGrid2.h"

#include <QShowEvent>

#include "framework/Telas.h"
#include "framework/Transacao.h"
#include "framework/U_MERIX.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace fw {

namespace {

bool editando(const db::Dataset* ds) {
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert);
}

}  // namespace

TDetalheBase::TDetalheBase(QWidget* parent, const char* name, int geracao)
    : ui::TForm(parent, name), Geracao(geracao) {
    classe_ = geracao == 5 ? "TF_DetailGrid5" : "TF_DetailGrid2";
    BarraJanela b = MontaBarra(this);
    Panel_ToolBar = b.Panel_ToolBar;
    ToolBar1 = b.ToolBar1;
    ClientArea = b.ClientArea;
    ClientLayout = b.ClientLayout;
    const bool g5 = geracao == 5;
    B_Novo = BotaoBarra(ToolBar1, "B_Novo", QStringLiteral("&Novo"),
                        g5 ? QStringLiteral("Gravar e inserir um registro") : QStringLiteral("Grava e insere um novo registro"));
    B_Grava = BotaoBarra(ToolBar1, "B_Grava", QStringLiteral("&Grava"),
                         g5 ? QStringLiteral("Gravar e fechar a tela") : QStringLiteral("Grava e fecha a tela"));
    B_Sair = BotaoBarra(ToolBar1, "B_Sair", QStringLiteral("&Sair"),
                        g5 ? QStringLiteral("Fechar a janela") : QStringLiteral("Fechar a tela"));
    B_Novo->OnClick = [this] { B_NovoClick(); };
    B_Grava->OnClick = [this] { B_GravaClick(); };
    B_Sair->OnClick = [this] { B_SairClick(); };

    PopupMenu1 = ui::component<ui::TPopupMenu>(this, "PopupMenu1");
    Novo1 = PopupMenu1->add("Novo1", QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), [this] { B_Novo->Click(); });
    Grava1 = PopupMenu1->add("Grava1", QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                             [this] { B_Grava->Click(); });
    Sair1 = PopupMenu1->add("Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), [this] { B_Sair->Click(); });
    ui::setPopupMenu(this, PopupMenu1);
    PopupMenu2 = ui::component<ui::TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = PopupMenu2->add("Adiciona1", QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->add("Modifica1", QStringLiteral("&Modifica"),
                                g5 ? QKeySequence(Qt::Key_Return) : QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = PopupMenu2->add("Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    KeyPreview = true;
    EnterMovesFocus = true;
    EnterMovesGridColumn = true;
    EnterKeepsMemoNewLine = true;

    static const bool registrado = [] {
        auto textos = [](const char* classe, bool traduzido) {
            std::vector<ui::Translation> t = {
                {"B_Novo", "Caption", {"&Novo", "&Nuevo", "&New"}},
                {"B_Grava", "Caption", {"&Grava", "&Graba", "&Save"}},
                {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
                {"Novo1", "Caption", {"&Novo", "&Nuevo", "&New"}},
                {"Grava1", "Caption", {"&Grava", "&Graba", "&Save"}},
                {"Sair1", "Caption", {"&Sair", "&Salir", "E&xit"}},
            };
            if (traduzido) {
                t.push_back({"IDS_0", "", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"}});
                t.push_back({"IDS_1", "",
                             {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                              "Do you save record?"}});
            }
            ui::LangDispatcher::instance().registerClass(classe, t);
        };
        textos("TF_DetailGrid2", false);
        textos("TF_DetailGrid5", true);
        return true;
    }();
    (void)registrado;
    if (g5) ui::LangDispatcher::instance().attach(this, classe_);

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { AplicaConsulta(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnCommit = [](bool) {};
    OnCancel = [] {};
}

TDetalheBase::~TDetalheBase() { ui::LangDispatcher::instance().detach(this); }

std::string TDetalheBase::Texto(const char* id) const {
    if (Geracao == 5) return ui::LangDispatcher::instance().text(classe_, id);
    if (std::string(id) == "IDS_0") return "Deseja excluir registro?";
    return "Dados alterados. Deseja gravar o registro?";
}

void TDetalheBase::LeDireitosJanela(const db::Query& tabela) {
    Direitos d = LeDireitosDetalhe(objectName().toStdString(), &tabela);
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TDetalheBase::NovoRegistro(db::Query& MTable) {
    if (Geracao == 5) MainTable = &MTable;
    LeDireitosJanela(MTable);
    if (SavedObjectsCount > 0) RestauraControles(*this, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = false;
    if (Geracao == 2) MainTable = &MTable;
    Novo();
    ShowModal();
    if (editando(MainTable)) MainTable->Cancel();
}

void TDetalheBase::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    LeDireitosJanela(MTable);
    if (!OnShow && SavedObjects[0].OnShow) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    if (editando(MainTable)) MainTable->Cancel();
}

void TDetalheBase::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    QObject* quatro[] = {B_Grava, B_Novo, Grava1, Novo1};
    bool antes[4];
    for (int k = 0; k < 4; ++k) {
        if (auto* b = qobject_cast<ui::TSpeedButton*>(quatro[k])) {
            antes[k] = b->isEnabled();
            b->setEnabled(false);
        } else {
            auto* m = static_cast<ui::TMenuItem*>(quatro[k]);
            antes[k] = m->isEnabled();
            m->setEnabled(false);
        }
    }
    ShowModal();
    for (int k = 0; k < 4; ++k) {
        bool estado = Geracao == 5 ? antes[k] : true;
        if (auto* b = qobject_cast<ui::TSpeedButton*>(quatro[k]))
            b->setEnabled(estado);
        else
            static_cast<ui::TMenuItem*>(quatro[k])->setEnabled(estado);
    }
}

void TDetalheBase::Novo() {
    novoDe_ = nullptr;
    novoInicial_.clear();
    if (!MainTable) return;
    MainTable->Insert();
    novoDe_ = MainTable;
    for (int i = 0; i < MainTable->FieldCount(); ++i) novoInicial_.push_back(MainTable->Fields(i).AsVariant().asString());
}

bool TDetalheBase::RegistroMudou() const {
    db::Dataset* ds = MainTable;
    const bool doNovo = ds && novoDe_ == ds && ds->Active() && ds->State() == db::dsInsert &&
                        novoInicial_.size() == size_t(ds->FieldCount());
    if (!doNovo) return U_MERIX::RegistroAlterado(ds);
    for (int i = 0; i < ds->FieldCount(); ++i) {
        db::Field& f = ds->Fields(i);
        if (f.isBlob() ? f.Modified() : f.AsVariant().asString() != novoInicial_[size_t(i)]) return true;
    }
    return false;
}

void TDetalheBase::Altera() {
    if (MainTable) MainTable->Edit();
}

void TDetalheBase::Grava() {
    if (!MainTable) return;
    if (Geracao == 2) ExecutaOnExit();
    GravaEmTransacao([this] { MainTable->Post(); }, false, [this] { Altera(); });
}

void TDetalheBase::Cancela() {
    if (MainTable) MainTable->CancelUpdates();
}

void TDetalheBase::Exclui(db::Query& MTable, int resposta) {
    if (resposta != ui::IDYES) return;
    MainTable = &MTable;
    GravaEmTransacao([this] { MainTable->Delete(); }, true, [this] { Cancela(); });
}

void TDetalheBase::GravaEmTransacao(const std::function<void()>& muda, bool exclusao,
                                    const std::function<void()>& aoFalhar) {
    try {
        // The save settles a transaction that was already open too.
        EmTransacao(
            MainTable->database(),
            [&] {
                muda();
                MainTable->ApplyUpdates();
                OnCommit(exclusao);
            },
            TransacaoAberta::Encerrada);
    } catch (...) {
        aoFalhar();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetalheBase::ExecutaOnExit() {
    QPointer<QWidget> ativo = ActiveControl();
    auto* edit = qobject_cast<ui::TDBEdit*>(ativo.data());
    std::function<void()> saida;
    if (edit) {
        saida = edit->OnExit;
        edit->OnExit = nullptr;
    }
    auto devolve = [&] {
        if (edit && ativo) edit->OnExit = saida;
        if (!ativo || (Geracao == 2 && !edit)) return;
        if (ativo->isEnabled() && ativo->isVisible() && ativo->focusPolicy() != Qt::NoFocus)
            ativo->setFocus(Qt::OtherFocusReason);
    };
    try {
        if (Geracao == 5 || edit) setActiveControl(nullptr);
        if (saida) saida();
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TDetalheBase::FormShow() {
    QWidget* w = FirstTabField;
    if (!w) return;
    if (w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
}

void TDetalheBase::showEvent(QShowEvent* e) {
    ui::TForm::showEvent(e);
    // A caption shows only with its field: a window that hides a field (a row it does not use)
    // hides the caption with it, whether the row was laid out in Designer or in code.
    if (!e->spontaneous() && !property("fw_rotulos_seguem").toBool()) {
        setProperty("fw_rotulos_seguem", true);
        fw::RotulosSeguemCampos(this);
    }
    // The window activates right after it shows; consult mode applies on whichever comes first.
    if (!e->spontaneous()) AplicaConsulta();
}

void TDetalheBase::AplicaConsulta() {
    if (!SaveObjectsNow) return;
    SavedObjectsCount = CongelaControles(*this, SavedObjects, B_Sair, Sair1);
    SaveObjectsNow = false;
}

void TDetalheBase::FormCloseQuery(bool& canClose) {
    if (!MainTable || NO_Update) return;
    if (Geracao == 5 && editando(MainTable)) ExecutaOnExit();
    if (!MainTable->CachedUpdates) return;
    if (!MainTable->UpdatesPending() && !RegistroMudou()) return;
    int r = ui::Messages::MessageDlg(Texto("IDS_1"), ui::MsgDlgType::mtConfirmation, ui::mbYesNoCancel);
    if (r == ui::mrYes)
        Grava();
    else if (r == ui::mrNo)
        Cancela();
    else
        canClose = false;
}

void TDetalheBase::B_NovoClick() {
    if (Geracao == 5) ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TDetalheBase::B_GravaClick() {
    if (Geracao == 5) ExecutaOnExit();
    Grava();
    Close();
}

void TDetalheBase::B_SairClick() { Close(); }

}  // namespace fw

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent, const char* name) : fw::TDetalheBase(parent, name, 2) {}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    int r = ui::Messages::MessageDlg(Texto("IDS_0"), ui::MsgDlgType::mtConfirmation, ui::mbYesNo);
    Exclui(MTable, r);
}

std::vector<ui::Translation> TF_DetailGrid2::textos() {
    return ui::LangDispatcher::instance().translations("TF_DetailGrid2");
}
