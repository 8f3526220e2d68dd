#include "tools/telas/Percurso.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "host/Host.h"
#include "host/erphost/MainWindow.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

namespace telas {

// What is done in a window once its pages are taken, in order. A step that opens a window names
// the state its picture gets ("" none); the window it opens is walked and closed before the next
// step runs.
struct Percurso::Passo {
    const char* janela;  // class of the window the step runs in; "<class>-<state>" for the window
                         // shown in that state only, which then runs no other rows
    const char* acao;    // "click" a button, "text" into an edit, "index" of a combo, "enter" in a control
    const char* controle;
    const char* valor;   // text or index
    const char* estado;  // state of the window the step opens
};

namespace {

using Passo = Percurso::Passo;

// Each kind window is opened on a demo entity that holds rows of that kind: the entity list finds
// it by name, its detail opens in the kind's state and that state's rows open the kind window.
#define ENTIDADE(nome, estado) {"TF_Entidade2", "text", "Word_Search", nome, ""}, \
                               {"TF_Entidade2", "click", "B_Pesquisa", "", ""},   \
                               {"TF_Entidade2", "click", "B_Altera", "", estado}
#define TIPO(estado, radio) {"TF_Entidade2_Detalhe-" estado, "click", radio, "", ""}, \
                            {"TF_Entidade2_Detalhe-" estado, "click", "bbEditTipoEntidade", "", ""}

const Passo kPassos[] = {
    // Entity registration: the list opens the detail for a new entity, then for the demo's entity
    // of each kind.
    {"TF_Entidade2", "click", "B_Novo", "", "Novo"},
    ENTIDADE("AGROPECUARIA D", "Cliente"),            // client 601
    ENTIDADE("FRIGORIFICO SERRA GAUCHA", "Fornecedor"),  // supplier 1
    ENTIDADE("LOGISTICA PAMPA", "Transportadora"),    // carrier 40
    ENTIDADE("CARLOS EDUARDO VENDAS", "Agente"),      // agent 20
    ENTIDADE("PEDRO HENRIQUE ALVES", "Funcionario"),  // employee 200
    ENTIDADE("ANDRE LUIZ MOTORISTA", "Terceiro"),     // outsourced worker 201
    ENTIDADE("MARIA APARECIDA SOUZA", "Pecuarista"),
    ENTIDADE("JOSE ANTONIO PEREIRA", "Assessor"),
    ENTIDADE("COOPERATIVA DOS CRIADORES", "Cooperado"),
    TIPO("Cliente", "rbCliente"),
    TIPO("Fornecedor", "rbFornecedor"),
    TIPO("Transportadora", "rbTransportadora"),
    TIPO("Agente", "rbRepresentante"),
    TIPO("Funcionario", "rbFuncionario"),
    TIPO("Terceiro", "rbTerceiro"),
    TIPO("Pecuarista", "rbPecuarista"),
    TIPO("Assessor", "rbAssessorPecuario"),
    TIPO("Cooperado", "rbCooperado"),
    // The client's sub-windows: its rural property (the stored one and a new one) with a new
    // plot, a delivery place, a detail of its agents, credit request, price-table types, a new
    // line, account, debt certificate and category.
    {"TF_Entidade2_Cliente", "click", "b_mod_propriedade", "", "Altera"},
    {"TF_Entidade2_Cliente", "click", "b_add_propriedade", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe", "click", "BtAdicionaTalhao", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton2", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton17", "", "Detalhes"},
    {"TF_Entidade2_Cliente", "click", "B_SolicitarCredito", "", ""},
    {"TF_Entidade2_Cliente", "click", "b_cad_tipo_tabela", "", ""},
    {"TF_Entidade2_Cliente", "click", "B_Adiciona_linha", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton23", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "btnIncluirCND", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "B_AdicionaCategoria", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton14", "", "Novo"},
    // The credit request dialog on the pending request ("Adiciona" is off while one is pending).
    {"TF_Entidade2_Cliente", "click", "b_modifica_solicitacao", "", "Altera"},
    // The rural property's crop, lessee, land registration and partner dialogs.
    // The lessee tab shows only for a leased property: the stored one, not a new one.
    {"TF_PropriedadeRuralDetalhe-Altera", "click", "BtAdicionaTalhao", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe-Altera", "click", "BtAdicionaSafra", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe-Altera", "click", "b_AdicionaArrend", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe-Altera", "click", "b_AdicionaMatricula", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe-Altera", "click", "btadionasocio", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe", "click", "BtAdicionaSafra", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe", "click", "b_AdicionaMatricula", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe", "click", "btadionasocio", "", "Novo"},
    // The supplier's supplied groups and materials.
    {"TF_Entidade2_Fornecedor", "click", "btnAdicionaGrupo", "", "Novo"},
    {"TF_Entidade2_Fornecedor", "click", "btnAdicionaMaterial", "", "Novo"},
    // The employee: with payroll in use the company list of its employments, whose first row
    // (the current employment) opens the employee window, and "&Novo" a new employment.
    {"TF_Entidade2_Detalhe_Funcionario_Empresa", "click", "B_Altera", "", "Altera"},
    {"TF_Entidade2_Detalhe_Funcionario_Empresa", "click", "B_Novo", "", "Novo"},
    // ... and the stored employment's allowed company and subordinate dialogs.
    {"TF_Entidade2_Funcionario-Altera", "click", "sbAddEmpresa", "", "Novo"},
    {"TF_Entidade2_Funcionario-Altera", "click", "sbAddSubordinado", "", "Novo"},
    // The outsourced worker's new reference.
    {"TF_Entidade2_Terceiro", "click", "sbAdicionaReferencia", "", "Novo"},
    // The agent window's region, line, charge-kind, category, payment-criterion, substitute and
    // add-clients dialogs.
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsRegioesVenda", "", ""},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsLinhas", "", ""},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsEspeciePagamento", "", ""},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsCategoriaPedido", "", ""},
    {"TF_Entidade2_Representante", "click", "btnAdicionaCriterio", "", ""},
    {"TF_Entidade2_Representante", "click", "SpeedButton12", "", ""},
    {"TF_Entidade2_Representante", "click", "btnAdicionaCliente", "", ""},
    // The rancher's new document and signature card.
    {"TF_Entidade2_Pecuarista", "click", "btnInserirDocumento", "", "Novo"},
    {"TF_Entidade2_Pecuarista", "click", "btnIncluirCartaoAssinatura", "", "Novo"},
    // Sales orders: an order found by its number opens at Enter; its detail opens the item window.
    {"TF_DigitacaoPedido", "index", "ComboCampo", "0", ""},
    {"TF_DigitacaoPedido", "index", "ComboOperador", "3", ""},
    {"TF_DigitacaoPedido", "text", "Word_Search", "51001", ""},
    {"TF_DigitacaoPedido", "enter", "Word_Search", "", ""},
    {"TF_DigitacaoPedidoDetalhe", "click", "B_Adiciona", "", "Novo"},
    // ... and the price release of its current item.
    {"TF_DigitacaoPedidoDetalhe", "click", "btnLiberarPrecoVenda", "", "Item"},
    // The host's stand-alone certificate: the consignee search, its item dialog and the product search.
    {"TF_CertificadoInspecaoAvulsa", "click", "B_PesquisaCliente", "", "Clientes"},
    {"TF_CertificadoInspecaoAvulsa", "click", "B_Adiciona", "", "Novo"},
    {"TF_CertificadoInspecaoAvulsaProduto", "click", "B_PesquisaProduto", "", "Produtos"},
};
#undef ENTIDADE
#undef TIPO

// The host's own print windows, each opened from a menu entry of the main window in the company of
// its demo documents.
struct JanelaHost {
    const char* library;
    const char* exportName;
    int empresa;
    const char* estado;  // the picture's state ("" none)
};
const JanelaHost kJanelasHost[] = {
    {"ledgerpatch", "ex_impressao_nota_saida_murlane", 1, ""},
    {"ledgerpatch", "ex_impressao_duplicata_dulvero", 80, "Duplicatas"},
    {"ledgerpatch", "ex_imprime_boletos_nota_saida_bradesco", 80, "Boletos"},
    {"orderpatch", "ex_impressao_certificado_sanitario_zoltre", 50, ""},
    {"orderpatch", "ex_impressao_certificado_sanitario_avulso_crovane", 648, ""},
    {"ledgerpatch", "ex_impressao_certificado_sanitario_quenvar", 645, ""},
};

// The windows live in the libraries, each with its own copy of the toolkit: its classes are
// known by name, not by cast.
bool eh(const QObject* o, const char* classe) { return o->inherits(classe); }

bool visivel(const QWidget* c, const QWidget* janela) { return c->isVisibleTo(janela) && c->isVisible(); }

QString semAcento(QString s) {
    s = s.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return s;
}

// The page's name in a picture's file: its object name, else its tab's caption.
QString nomeDaPagina(QTabWidget* abas, int i) {
    const QString n = abas->widget(i)->objectName();
    if (!n.isEmpty() && !n.startsWith("qt_")) return n;
    return semAcento(abas->tabText(i));
}

// Tab widgets directly under `raiz`: those with no other tab widget between them and it.
QList<QTabWidget*> abasDe(QWidget* raiz) {
    QList<QTabWidget*> lista;
    for (QTabWidget* t : raiz->findChildren<QTabWidget*>()) {
        bool direta = true;
        for (QWidget* p = t->parentWidget(); p && p != raiz; p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p)) direta = false;
        if (direta) lista.append(t);
    }
    return lista;
}

QString textoDaJanela(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
    QStringList partes;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(c); l && !l->text().isEmpty()) partes << l->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(c)) partes << t->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(c)) partes << t->toPlainText();
    }
    return partes.join('\n');
}

}  // namespace

QString className(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    const int colons = n.lastIndexOf("::");
    if (colons >= 0) n = n.mid(colons + 2);
    if ((n == "TForm" || n == "QDialog") && !w->objectName().isEmpty())
        n = (w->objectName().startsWith("F_") ? "T" : "") + w->objectName();
    return n;
}

Percurso::Percurso() {
    // A window's show handlers may run the event loop before its modal loop starts: a window
    // closed then would leave that loop running hidden, so closed dialogs have it ended again.
    connect(&varredura_, &QTimer::timeout, this, [this] {
        for (auto& d : fechadas_)
            if (d && !d->isVisible()) d->done(QDialog::Rejected);
    });
    varredura_.start(10);
}

Percurso::~Percurso() { qApp->removeEventFilter(this); }

void Percurso::falha(const std::string& texto) {
    if (aoFalhar) aoFalhar(texto);
}

bool Percurso::eventFilter(QObject* obj, QEvent* ev) {
    if (ev->type() != QEvent::Show || !obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
    // A window shown again while it is walked (its own re-show) is not taken again; one the walk
    // closed is walked anew when a later step opens it again (one window for new and stored rows).
    if (w->property("erptelas_visto").toBool()) return false;
    w->setProperty("erptelas_visto", true);
    const std::string estado = proximoEstado_;
    proximoEstado_.clear();
    aguarda(w, estado);
    return false;
}

// A window is walked once its show handlers ran and its own modal loop is up: the loop one level
// above the one it was shown from, with the window the modal one in front (not a box its show
// handlers opened) and active, as the window system leaves it; and still so a turn of that loop
// later, when what the window system answered to the show (its maximized size) has been taken in.
// A window shown without a loop of its own is walked when the wait's bound ends.
void Percurso::aguarda(QWidget* w, const std::string& estado) {
    constexpr int kLimiteMs = 100;
    QPointer<QWidget> janela(w);
    const int nivel = QThread::currentThread()->loopLevel();
    auto* vigia = new QTimer(this);
    QElapsedTimer relogio;
    relogio.start();
    vigia->setInterval(2);
    auto voltas = std::make_shared<int>(0);
    connect(vigia, &QTimer::timeout, this, [this, janela, estado, nivel, vigia, relogio, voltas] {
        const bool noLaco = janela && janela->isVisible() && QThread::currentThread()->loopLevel() > nivel &&
                            QApplication::activeModalWidget() == janela && janela->isActiveWindow();
        *voltas = noLaco ? *voltas + 1 : 0;
        if (*voltas < 2 && relogio.elapsed() < kLimiteMs) return;
        vigia->stop();
        vigia->deleteLater();
        if (janela && janela->isVisible()) trata(janela, estado);
    });
    vigia->start();
}

void Percurso::trata(QPointer<QWidget> w, const std::string& estado) {
    viuJanela_ = true;
    const QString classe = className(w);
    if (qobject_cast<QMessageBox*>(w.data()) || classe == "TF_Erro") {
        if (aoMensagem) aoMensagem({ultimaVista_, textoDaJanela(w)});
        fecha(w);
        return;
    }
    const QString base = classe + (estado.empty() ? QString() : "-" + QString::fromStdString(estado));
    paginas(w, base);
    const QString proprio = classe + "-" + QString::fromStdString(estado);
    const bool soProprios = !estado.empty() && std::any_of(std::begin(kPassos), std::end(kPassos),
                                                           [&](const Passo& p) { return proprio == p.janela; });
    for (const Passo& p : kPassos) {
        if (!w || !w->isVisible()) break;
        if ((soProprios ? proprio : classe) != p.janela) continue;
        passo(w, p);
    }
    fecha(w);
}

// Every page of the window in turn, inner page controls page by page inside their outer page; a
// window without pages is one view. Tabs a clerk cannot reach (hidden, disabled) are left out.
void Percurso::paginas(QWidget* w, const QString& base) {
    std::function<bool(QWidget*, const QString&)> percorre = [&](QWidget* raiz, const QString& nome) {
        bool algum = false;
        for (QTabWidget* abas : abasDe(raiz)) {
            if (!w || !abas->isVisibleTo(w)) continue;
            const int atual = abas->currentIndex();
            for (int i = 0; i < abas->count() && w && w->isVisible(); ++i) {
                if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) continue;
                abas->setCurrentIndex(i);
                QApplication::processEvents();
                if (!w || !w->isVisible()) return true;
                const QString pagina = nome + "-" + nomeDaPagina(abas, i);
                if (!percorre(abas->widget(i), pagina)) vista(w, pagina);
                algum = true;
            }
            if (w) abas->setCurrentIndex(atual);
        }
        return algum;
    };
    if (!percorre(w, base) && w) vista(w, base);
    QApplication::processEvents();
}

void Percurso::vista(QWidget* w, const QString& nome) {
    QString unico = nome;
    for (int n = 2; nomes_.count(unico); ++n) unico = nome + "-" + QString::number(n);
    nomes_.insert(unico);
    ultimaVista_ = unico;
    ++vistas;
    if (aoVer) aoVer({w, className(w), unico});
}

void Percurso::passo(QWidget* w, const Passo& p) {
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(p.controle));
    // A tab's controls may be made only when the tab first shows: each tab shown once.
    for (QTabWidget* abas : c ? QList<QTabWidget*>() : w->findChildren<QTabWidget*>()) {
        const int atual = abas->currentIndex();
        for (int i = 0; i < abas->count(); ++i) abas->setCurrentIndex(i);
        abas->setCurrentIndex(atual);
        if ((c = w->findChild<QWidget*>(QString::fromLatin1(p.controle)))) break;
    }
    if (!c) return falha(className(w).toStdString() + " has no " + p.controle);
    // Only what a clerk can reach: a control on a tab the window hides or disables is left alone.
    for (QWidget* pagina = c; pagina && pagina != w; pagina = pagina->parentWidget()) {
        auto* abas = pagina->parentWidget() ? qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget()) : nullptr;
        const int i = abas ? abas->indexOf(pagina) : -1;
        // A page behind another is hidden by its page control, not by the window.
        if (i >= 0 ? !abas->isTabVisible(i) || !abas->isTabEnabled(i) : pagina->isHidden())
            return falha(className(w).toStdString() + ": " + p.controle + " is out of the clerk's reach");
    }
    const std::string acao = p.acao;
    proximoEstado_ = p.estado;
    if (acao == "click") {
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (!b->isEnabled()) falha(className(w).toStdString() + ": " + p.controle + " is disabled");
            else b->click();
        }
    } else if (acao == "text") {
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(QString::fromUtf8(p.valor));
    } else if (acao == "index") {
        if (auto* box = qobject_cast<QComboBox*>(c)) {
            box->setCurrentIndex(std::atoi(p.valor));
            emit box->activated(box->currentIndex());
        }
    } else if (acao == "enter") {
        c->setFocus(Qt::OtherFocusReason);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(c, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(c, &release);
    }
    proximoEstado_.clear();
}

void Percurso::fecha(QPointer<QWidget> w) {
    if (!w) return;
    w->setProperty("erptelas_visto", false);
    if (!w->isVisible()) return;
    if (auto* d = qobject_cast<QDialog*>(w.data())) fechadas_.push_back(d);
    w->close();
    // A window whose close handlers keep it open (a question nobody answers) still ends its loop.
    if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible()) d->done(QDialog::Rejected);
    if (w && w->isVisible()) w->hide();
}

int Percurso::percorre(host::Host& h) {
    int falhas = 0;
    qApp->installEventFilter(this);
    for (auto& lib : h.libraries())
        for (const std::string& e : lib->exports) {
            if (!host::isWindowExport(e)) continue;
            viuJanela_ = false;
            try {
                h.callWindow(*lib, e, true);
            } catch (const std::exception& x) {
                falha(lib->name + " " + e + ": " + x.what());
            }
            if (!viuJanela_) {
                falha(lib->name + " " + e + " showed no window");
                ++falhas;
            }
        }
    {
        host::MainWindow principal(h);
        for (const JanelaHost& j : kJanelasHost) {
            viuJanela_ = false;
            try {
                if (j.empresa != h.company()) principal.TrocaEmpresa(j.empresa);
                for (const auto& [e, acao] : principal.Entradas())
                    if (e.library == j.library && e.exportName == j.exportName) {
                        proximoEstado_ = j.estado;
                        acao->trigger();
                    }
            } catch (const std::exception& x) {
                falha(std::string("host ") + j.exportName + ": " + x.what());
            }
            if (!viuJanela_) {
                falha(std::string("host ") + j.exportName + " showed no window");
                ++falhas;
            }
        }
    }
    qApp->removeEventFilter(this);
    return falhas;
}

// ---- checks --------------------------------------------------------------------------------

bool nomeDeCampo(const QString& titulo, const QString& campo) {
    static const QRegularExpression cru(QStringLiteral("^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$"));
    if (cru.match(titulo).hasMatch()) return true;
    // A single upper-case word that is the column's own name: a caption unless it is one of the
    // abbreviations clerks read as such.
    static const std::set<QString> siglas = {"CNPJ", "CPF", "CEP", "UF", "IE", "RG", "CFOP", "NCM", "ICMS", "IPI", "RNTRC",
                                             "CNH", "PIS", "CNAE", "IBGE", "SIF", "GTA", "NF", "CTE", "MDFE", "SUFRAMA",
                                             "CIOT", "ECF", "CND", "FIFO", "ID", "KG", "UND"};
    return titulo == campo && titulo.size() >= 4 && titulo == titulo.toUpper() && !siglas.count(titulo) &&
           QRegularExpression(QStringLiteral("^[A-Z]+$")).match(titulo).hasMatch();
}

std::vector<std::string> cabecalhosCrus(QWidget* janela) {
    std::vector<std::string> r;
    for (QTableView* grade : janela->findChildren<QTableView*>()) {
        if (!visivel(grade, janela) || !grade->model()) continue;
        const bool dbgrid = eh(grade, "ui::DBGrid");
        for (int i = 0; i < grade->model()->columnCount(); ++i) {
            if (grade->horizontalHeader()->isSectionHidden(i) || !grade->horizontalHeader()->isVisible()) continue;
            const QString titulo = grade->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
            QString campo;
            if (dbgrid) {
                auto* g = static_cast<ui::DBGrid*>(grade);
                db::Dataset* ds = g->DataSet();
                if (ds && ds->FindField(titulo.toStdString())) campo = titulo;
            }
            if (nomeDeCampo(titulo, campo))
                r.push_back(grade->objectName().toStdString() + " has a column headed \"" + titulo.toStdString() + "\"");
        }
    }
    return r;
}

std::vector<std::string> listasDeConsulta(QWidget* janela) {
    std::vector<std::string> r;
    for (QComboBox* lista : janela->findChildren<QComboBox*>()) {
        if (!visivel(lista, janela) || !eh(lista, "ui::TDBLookupComboBox")) continue;
        auto* l = static_cast<ui::TDBLookupComboBox*>(lista);
        const std::string nome = lista->objectName().toStdString();
        db::DataSource* fonte = l->ListSource();
        db::Dataset* ds = fonte ? fonte->DataSet() : nullptr;
        if (!ds) continue;  // no source: nothing it could show
        const bool temLinhas = ds->Active() && ds->fetchTo(0);
        if (!ds->Active()) {
            r.push_back(nome + ": its list's source is closed");
            continue;
        }
        if (temLinhas && lista->count() == 0) {
            r.push_back(nome + " is empty although its source has rows");
            continue;
        }
        // The stored row's text: the field's value is a key of the list, shown by its text.
        db::DataSource* dados = l->DataSource();
        db::Dataset* registro = dados ? dados->DataSet() : nullptr;
        if (!registro || !registro->Active() || registro->IsEmpty() || l->DataField().empty()) continue;
        db::Field* f = registro->FindField(l->DataField());
        if (!f || f->IsNull()) continue;
        db::Field* chave = ds->FindField(l->KeyField.str());
        db::Field* texto = ds->FindField(l->ListField.str());
        if (!chave || !texto) continue;
        int ic = -1, it = -1;
        for (int i = 0; i < ds->FieldCount(); ++i) {
            if (&ds->Fields(i) == chave) ic = i;
            if (&ds->Fields(i) == texto) it = i;
        }
        if (ic < 0 || it < 0) continue;
        const std::string valor = f->AsString();
        for (int linha = 0; ds->fetchTo(linha); ++linha) {
            if (ds->cellValue(linha, ic).asString() != valor) continue;
            const std::string esperado = ds->cellValue(linha, it).asString();
            if (lista->currentText().toStdString() != esperado)
                r.push_back(nome + " shows \"" + lista->currentText().toStdString() + "\" for the stored " + valor +
                            ", not \"" + esperado + "\"");
            break;
        }
    }
    return r;
}

namespace {

// A widget a caption may stand for: anything a clerk reads or works but a caption itself.
bool controle(const QWidget* c) {
    if (qobject_cast<const QLineEdit*>(c) || qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c) ||
        qobject_cast<const QTextEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c) ||
        qobject_cast<const QAbstractItemView*>(c) || qobject_cast<const QAbstractButton*>(c) ||
        qobject_cast<const QGroupBox*>(c))
        return true;
    if (eh(c, "ui::TDBText") || eh(c, "ui::TDBImage")) return true;
    // A label the window fills (a found name, a total) reads as the field beside its caption.
    if (auto* l = qobject_cast<const QLabel*>(c)) return !l->text().isEmpty() && c->objectName().startsWith("l", Qt::CaseSensitive) == false;
    return false;
}

}  // namespace

std::vector<std::string> rotulosSozinhos(QWidget* janela) {
    std::vector<std::string> r;
    const QList<QWidget*> todos = janela->findChildren<QWidget*>();
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!visivel(l, janela) || eh(l, "ui::TDBText") || eh(l, "ui::TDBImage") || l->wordWrap() || !l->pixmap().isNull())
            continue;
        if (l->objectName().startsWith("qt_") || qobject_cast<QAbstractButton*>(l->parentWidget())) continue;
        const QString texto = l->text().trimmed();
        // A note under a grid ("* ...") or rich text is no field's caption.
        if (texto.isEmpty() || texto.startsWith('<') || texto.startsWith('*')) continue;
        if (QWidget* b = l->buddy()) {
            if (!visivel(b, janela))
                r.push_back("the label " + l->objectName().toStdString() + " (\"" + texto.toStdString() + "\") shows but its " +
                            b->objectName().toStdString() + " is hidden");
            continue;
        }
        const QRect rl(l->mapTo(janela, QPoint(0, 0)), l->size());
        bool acompanhado = false;
        for (QWidget* c : todos) {
            if (c == l || !visivel(c, janela) || c->isAncestorOf(l)) continue;
            const QRect rc(c->mapTo(janela, QPoint(0, 0)), c->size());
            const bool mesmaLinha = rc.top() < rl.bottom() && rc.bottom() > rl.top();
            // A legend's colour swatch just before its text.
            if (mesmaLinha && rc.right() <= rl.left() && rl.left() - rc.right() <= 20 && rc.width() <= 40) {
                acompanhado = true;
                break;
            }
            if (!controle(c)) continue;
            // Captions of a form stand in one column, their fields in the next.
            const bool aoLado = mesmaLinha && rc.left() >= rl.left() && rc.left() - rl.right() <= 120;
            const bool abaixo = rc.top() >= rl.top() && rc.top() - rl.bottom() <= 14 &&
                                rc.left() < rl.right() + 20 && rc.right() > rl.left() - 20;
            if (aoLado || abaixo) {
                acompanhado = true;
                break;
            }
        }
        if (!acompanhado)
            r.push_back("the label " + l->objectName().toStdString() + " (\"" + texto.toStdString() +
                        "\") has no control beside it");
    }
    return r;
}

std::vector<std::string> rotulosRepetidos(QWidget* janela) {
    std::vector<std::string> r;
    // Within one group box (or one page): two groups may well both have a "Cidade".
    auto grupo = [](QWidget* w) -> QWidget* {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QGroupBox*>(p) || qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr) ||
                p->isWindow())
                return p;
        return nullptr;
    };
    std::map<std::pair<QWidget*, QString>, std::vector<QLabel*>> porTexto;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() && visivel(l, janela) && visivel(l->buddy(), janela))
            porTexto[{grupo(l), l->text().remove('&').remove(':').trimmed()}].push_back(l);
    auto y = [janela](QWidget* w) { return w->mapTo(janela, QPoint(0, 0)).y(); };
    auto x = [janela](QWidget* w) { return w->mapTo(janela, QPoint(0, 0)).x(); };
    for (auto& [chave, todos] : porTexto) {
        const QString& texto = chave.second;
        // Captions one under the other in one column; the same word after different fields of
        // their rows ("Agência [..] Digito [..]", "Conta [..] Digito [..]") reads with that field.
        std::vector<QLabel*> rotulos;
        for (QLabel* l : todos)
            if (std::count_if(todos.begin(), todos.end(), [&](QLabel* o) { return std::abs(x(o) - x(l)) <= 2; }) > 1)
                rotulos.push_back(l);
        if (texto.isEmpty() || rotulos.size() < 2) continue;
        // Sections under headings of their own ("Cultura", "Variedade") may repeat their captions.
        std::sort(rotulos.begin(), rotulos.end(), [&](QLabel* a, QLabel* b) { return y(a) < y(b); });
        bool juntos = false;
        for (size_t i = 1; i < rotulos.size(); ++i) {
            bool titulo = false;
            for (QLabel* h : chave.first ? chave.first->findChildren<QLabel*>() : QList<QLabel*>())
                if (!h->buddy() && (h->font().bold() || h->text().startsWith("<b>")) && visivel(h, janela) && y(h) > y(rotulos[i - 1]) && y(h) < y(rotulos[i]))
                    titulo = true;
            if (!titulo) juntos = true;
        }
        if (!juntos) continue;
        std::string campos;
        for (QLabel* l : rotulos) campos += (campos.empty() ? "" : ", ") + l->buddy()->objectName().toStdString();
        r.push_back("\"" + texto.toStdString() + "\" captions " + campos);
    }
    return r;
}

std::vector<std::string> confere(QWidget* w, const QString& classeQ) {
    std::vector<std::string> r;
    const std::string classe = classeQ.toStdString();
    const QSize tamanho = w->frameGeometry().size();
    if (tamanho.width() > kScreenWidth || tamanho.height() > kScreenHeight)
        r.push_back(classe + " is " + std::to_string(tamanho.width()) + "x" + std::to_string(tamanho.height()) +
                    ", larger than the " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " screen");
    const QRect dentro = w->rect();
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!visivel(c, w) || c->isWindow() || c->objectName().isEmpty() || c->objectName().startsWith("qt_")) continue;
        const QRect rc(c->mapTo(w, QPoint(0, 0)), c->size());
        if (!dentro.contains(rc.center())) r.push_back(classe + ": " + c->objectName().toStdString() + " lies outside the window");
        QString texto;
        const bool dado = QString::fromLatin1(c->metaObject()->className()).contains("TDB");  // shows a field
        if (auto* l = qobject_cast<QLabel*>(c); l && !dado && !l->wordWrap() && l->pixmap().isNull()) texto = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) texto = b->text();
        // A push button's size hint has the style's minimum width (about 80 px) whatever its
        // caption: a narrow "..." button beside an edit is cut only when its text does not fit.
        int precisa = c->sizeHint().width();
        if (auto* b = qobject_cast<QPushButton*>(c); b && b->icon().isNull())
            precisa = std::min(precisa, b->fontMetrics().horizontalAdvance(QString(texto).remove('&')) + 10);
        if (!texto.isEmpty() && precisa > c->width() + 1)
            r.push_back(classe + ": the caption of " + c->objectName().toStdString() + " (\"" + texto.toStdString() +
                        "\") is cut: " + std::to_string(c->width()) + " of " + std::to_string(precisa) + " px");
    }
    for (auto* lista : {&rotulosSozinhos, &rotulosRepetidos, &listasDeConsulta, &cabecalhosCrus})
        for (const std::string& s : (*lista)(w)) r.push_back(classe + ": " + s);
    return r;
}

}  // namespace telas
