// erptelas DATABASE --user NAME [--settings INI] [--company N] [--out FOLDER]
// A picture of every window: logs in as the user (password from ERP_PASSWORD), loads the three
// libraries as erphost does, calls every window export modally and, offscreen on a 1366x768
// screen, saves each window it shows as FOLDER/<class>[-STATE].png (default demo/out/telas). The
// windows a window opens are reached through the steps of `kPassos` (one row per step: a kind
// window made later adds its rows). It warns about what a clerk would miss: a window larger than
// the screen (the picture shows where the screen ends), a control outside its window, a caption
// cut short. Exit status 0 when every export showed a window, 1 otherwise.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/erphost/MainWindow.h"
#include "platform/settings/Settings.h"

namespace {

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

// What is done in a window once its picture is taken, in order. A step that opens a window
// names the state its picture gets ("" none); the window it opens is photographed and closed
// before the next step runs.
struct Passo {
    const char* janela;  // class of the window the step runs in; "<class>-<state>" for the window
                         // photographed in that state only, which then runs no other rows
    const char* acao;    // "click" a button, "text" into an edit, "index" of a combo, "enter" in a control,
                         // "page": a tab page to the front, photographed as the window's state
    const char* controle;
    const char* valor;   // text or index
    const char* estado;  // state of the window the step opens
};

const Passo kPassos[] = {
    // Entity registration: the list opens the detail for a new entity and for the current one.
    {"TF_Entidade2", "click", "B_Novo", "", "Novo"},
    {"TF_Entidade2", "click", "B_Altera", "", "Altera"},
    // ... and for the demo's employee, whose kind windows its own rows below open.
    {"TF_Entidade2", "text", "Word_Search", "PEDRO HENRIQUE ALVES", ""},
    {"TF_Entidade2", "click", "B_Pesquisa", "", ""},
    {"TF_Entidade2", "click", "B_Altera", "", "Funcionario"},
    // The entity's client window, through the kind radio and "&Detalhe".
    {"TF_Entidade2_Detalhe", "click", "rbCliente", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", ""},
    // ... its rural property window for a new property, and that window's plot window.
    {"TF_Entidade2_Cliente", "click", "b_add_propriedade", "", "Novo"},
    {"TF_PropriedadeRuralDetalhe", "click", "BtAdicionaTalhao", "", "Novo"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton2", "", "Novo"},
    {"TF_Entidade2_Cliente", "page", "tsEnderecoCobranca", "", "Enderecos"},
    {"TF_Entidade2_Cliente", "page", "TsInformacoes", "", "Informacoes"},
    {"TF_Entidade2_Cliente", "page", "TabInfoComerciais", "", "InfoComerciais"},
    {"TF_Entidade2_Cliente", "page", "TbsCliente_Repres", "", "Agentes"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton17", "", "Detalhes"},
    {"TF_Entidade2_Cliente", "page", "tsRede", "", "Rede"},
    {"TF_Entidade2_Cliente", "page", "TsHitorico_Bloqueio", "", "Bloqueios"},
    {"TF_Entidade2_Cliente", "page", "TabSheet1", "", "Ocorrencias"},
    // The client's credit request and the price-table types of its preferences.
    {"TF_Entidade2_Cliente", "click", "B_SolicitarCredito", "", "Cliente"},
    {"TF_Entidade2_Cliente", "click", "b_cad_tipo_tabela", "", "Cliente"},
    {"TF_Entidade2_Cliente", "page", "Linhas", "", "Linhas"},
    {"TF_Entidade2_Cliente", "click", "B_Adiciona_linha", "", "Novo"},
    {"TF_Entidade2_Cliente", "page", "TbsContabilidade", "", "Contabilidade"},
    {"TF_Entidade2_Cliente", "click", "SpeedButton23", "", "Novo"},
    {"TF_Entidade2_Cliente", "page", "tabCND", "", "CND"},
    {"TF_Entidade2_Cliente", "click", "btnIncluirCND", "", "Novo"},
    {"TF_Entidade2_Cliente", "page", "tabSuframa", "", "Suframa"},
    {"TF_Entidade2_Cliente", "page", "TabContatoCliente", "", "Contatos"},
    {"TF_Entidade2_Cliente", "page", "TabSecoes", "", "Secoes"},
    {"TF_Entidade2_Cliente", "page", "tabECF", "", "ECF"},
    {"TF_Entidade2_Cliente", "page", "tabObservacoes", "", "Observacoes"},
    {"TF_Entidade2_Cliente", "click", "B_AdicionaCategoria", "", "Novo"},
    // Sales orders: an order found by its number opens at Enter; its detail opens the item window.
    {"TF_DigitacaoPedido", "index", "ComboCampo", "0", ""},
    {"TF_DigitacaoPedido", "index", "ComboOperador", "3", ""},
    {"TF_DigitacaoPedido", "text", "Word_Search", "51001", ""},
    {"TF_DigitacaoPedido", "enter", "Word_Search", "", ""},
    {"TF_DigitacaoPedidoDetalhe", "click", "B_Adiciona", "", "Novo"},
    {"TF_DigitacaoPedidoDetalhe", "page", "Tab_LocalEntrega", "", "LocalEntrega"},
    {"TF_DigitacaoPedidoDetalhe", "page", "TabFretes", "", "Fretes"},
    {"TF_DigitacaoPedidoDetalhe", "page", "tabComissao", "", "Comissao"},
    // The entity's carrier kind opens the carrier window.
    {"TF_Entidade2_Detalhe", "click", "rbTransportadora", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Transportadora"},
    {"TF_Entidade2_Transportadora", "page", "TabSheet2", "", "FreteVenda"},
    {"TF_Entidade2_Transportadora", "page", "tbsConhecimentoTransporte", "", "Conhecimento"},
    {"TF_Entidade2_Transportadora", "page", "tbsManifesto", "", "Manifesto"},
    {"TF_Entidade2_Transportadora", "page", "TabSheet4", "", "Monitoramento"},
    // ... and its supplier kind the supplier window.
    {"TF_Entidade2_Detalhe", "click", "rbFornecedor", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Fornecedor"},
    // The employee's kind: with payroll in use the company list of its employments, whose first
    // row (the current employment) opens the employee window, and "&Novo" a new employment.
    {"TF_Entidade2_Detalhe-Funcionario", "click", "rbFuncionario", "", ""},
    {"TF_Entidade2_Detalhe-Funcionario", "click", "bbEditTipoEntidade", "", "Funcionario"},
    {"TF_Entidade2_Detalhe_Funcionario_Empresa", "click", "B_Altera", "", "Altera"},
    {"TF_Entidade2_Detalhe_Funcionario_Empresa", "click", "B_Novo", "", "Novo"},
    {"TF_Entidade2_Funcionario-Altera", "page", "tsDocumentos", "", "Documentos"},
    {"TF_Entidade2_Funcionario-Altera", "page", "tbsPermissoes", "", "Permissoes"},
    {"TF_Entidade2_Funcionario-Altera", "page", "TabSheet8", "", "Identificacao"},
    {"TF_Entidade2_Funcionario-Altera", "page", "TabSheet2", "", "Admissao"},
    {"TF_Entidade2_Funcionario-Altera", "page", "TabSheet7", "", "Demissao"},
    // ... and its agent kind the agent window.
    {"TF_Entidade2_Detalhe", "click", "rbRepresentante", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Agente"},
    // The agent window's region, line and charge-kind dialogs.
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsRegioesVenda", "", "Regiao"},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsLinhas", "", "Linha"},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsEspeciePagamento", "", "Especie"},
    {"TF_Entidade2_Representante", "click", "btnAdiciona_tsCategoriaPedido", "", "Categoria"},
    // ... and its outsourced-worker kind the outsourced-worker window.
    {"TF_Entidade2_Detalhe", "click", "rbTerceiro", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Terceiro"},
    {"TF_Entidade2_Terceiro", "page", "TabSheet10", "", "Fotos"},
    {"TF_Entidade2_Terceiro", "page", "tbReferencias", "", "Referencias"},
    // ... its rancher kind the rancher window, with its cards and documents tabs and a new document,
    {"TF_Entidade2_Detalhe", "click", "rbPecuarista", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Pecuarista"},
    {"TF_Entidade2_Pecuarista", "page", "tsCartaoAssinatura", "", "Cartoes"},
    {"TF_Entidade2_Pecuarista", "page", "tsDocumentos", "", "Documentos"},
    {"TF_Entidade2_Pecuarista", "page", "tsProcessos", "", "Processos"},
    {"TF_Entidade2_Pecuarista", "click", "btnInserirDocumento", "", "Novo"},
    // ... and its member and assessor kinds their windows.
    {"TF_Entidade2_Detalhe", "click", "rbCooperado", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Cooperado"},
    {"TF_Entidade2_Detalhe", "click", "rbAssessorPecuario", "", ""},
    {"TF_Entidade2_Detalhe", "click", "bbEditTipoEntidade", "", "Assessor"},
    // The host's stand-alone certificate: the consignee search, its item dialog and the product search.
    {"TF_CertificadoInspecaoAvulsa", "click", "B_PesquisaCliente", "", "Clientes"},
    {"TF_CertificadoInspecaoAvulsa", "click", "B_Adiciona", "", "Novo"},
    {"TF_CertificadoInspecaoAvulsaProduto", "click", "B_PesquisaProduto", "", "Produtos"},
};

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

QString className(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    const int colons = n.lastIndexOf("::");
    if (colons >= 0) n = n.mid(colons + 2);
    // A window without a class of its own is known by its name ("F_X" is TF_X).
    if ((n == "TForm" || n == "QDialog") && !w->objectName().isEmpty())
        n = (w->objectName().startsWith("F_") ? "T" : "") + w->objectName();
    return n;
}

class Fotografo : public QObject {
public:
    explicit Fotografo(QString pasta) : pasta_(std::move(pasta)) {
        // A window's show handlers may run the event loop before its modal loop starts: a window
        // closed then would leave that loop running hidden, so closed dialogs have it ended again.
        connect(&varredura_, &QTimer::timeout, this, [this] {
            for (auto& d : fechadas_)
                if (d && !d->isVisible()) d->done(QDialog::Rejected);
        });
        varredura_.start(100);
    }
    int fotos = 0;
    int avisos = 0;
    bool viuJanela = false;
    // The state the next window's picture is named with.
    void estado(const std::string& e) { proximoEstado_ = e; }

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::Show || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
        if (w->property("erptelas_visto").toBool()) return false;  // a window shown again is not taken again
        w->setProperty("erptelas_visto", true);
        const std::string estado = proximoEstado_;
        proximoEstado_.clear();
        QPointer<QWidget> janela(w);
        // Once its show handlers ran and the modal loop is up.
        QTimer::singleShot(100, this, [this, janela, estado] {
            if (janela && janela->isVisible()) trata(janela, estado);
        });
        return false;
    }

private:
    void aviso(const std::string& texto) {
        ++avisos;
        std::cout << "erptelas: WARNING " << texto << "\n";
    }

    void trata(QPointer<QWidget> w, const std::string& estado) {
        viuJanela = true;
        if (auto* box = qobject_cast<QMessageBox*>(w.data())) {
            std::cout << "erptelas: message \"" << box->text().toStdString() << "\" (closed)\n";
            fecha(w);
            return;
        }
        const QString classe = className(w);
        fotografa(w, estado);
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

    void fotografa(QWidget* w, const std::string& estado) {
        const QString classe = className(w);
        QString nome = classe + (estado.empty() ? QString() : "-" + QString::fromStdString(estado));
        for (int n = 2; salvas_.count(nome); ++n) nome = classe + "-" + QString::number(n);
        salvas_.insert(nome);
        confere(w, classe.toStdString());
        QPixmap foto = w->grab();
        if (foto.width() > kScreenWidth || foto.height() > kScreenHeight) {
            // Where the screen ends: what lies beyond is out of a clerk's reach.
            QPainter p(&foto);
            p.setPen(QPen(Qt::red, 3, Qt::DashLine));
            p.drawRect(QRect(0, 0, std::min(foto.width(), kScreenWidth) - 2, std::min(foto.height(), kScreenHeight) - 2));
        }
        const QString arquivo = QDir(pasta_).filePath(nome + ".png");
        if (foto.save(arquivo, "PNG")) {
            ++fotos;
            std::cout << "erptelas: " << arquivo.toStdString() << " (" << foto.width() << "x" << foto.height() << ")\n";
        } else {
            aviso("could not write " + arquivo.toStdString());
        }
    }

    // What a clerk would miss in the window as shown.
    void confere(QWidget* w, const std::string& classe) {
        const QSize tamanho = w->frameGeometry().size();
        if (tamanho.width() > kScreenWidth || tamanho.height() > kScreenHeight)
            aviso(classe + " is " + std::to_string(tamanho.width()) + "x" + std::to_string(tamanho.height()) +
                  ", larger than the " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + " screen");
        const QRect dentro = w->rect();
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || c->isWindow() || c->objectName().isEmpty() || c->objectName().startsWith("qt_")) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            if (!dentro.contains(r.center()))
                aviso(classe + ": " + c->objectName().toStdString() + " lies outside the window");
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
                aviso(classe + ": the caption of " + c->objectName().toStdString() + " (\"" + texto.toStdString() +
                      "\") is cut: " + std::to_string(c->width()) + " of " + std::to_string(precisa) + " px");
        }
    }

    void passo(QWidget* w, const Passo& p) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(p.controle));
        // A tab's controls may be made only when the tab first shows: each tab shown once.
        for (QTabWidget* abas : c ? QList<QTabWidget*>() : w->findChildren<QTabWidget*>()) {
            const int atual = abas->currentIndex();
            for (int i = 0; i < abas->count(); ++i) abas->setCurrentIndex(i);
            abas->setCurrentIndex(atual);
            if ((c = w->findChild<QWidget*>(QString::fromLatin1(p.controle)))) break;
        }
        if (!c) return aviso(className(w).toStdString() + " has no " + p.controle);
        const std::string acao = p.acao;
        proximoEstado_ = p.estado;
        if (acao == "click") {
            if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                if (!b->isEnabled()) aviso(className(w).toStdString() + ": " + p.controle + " is disabled");
                else b->click();
            }
        } else if (acao == "text") {
            if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(QString::fromUtf8(p.valor));
        } else if (acao == "index") {
            if (auto* box = qobject_cast<QComboBox*>(c)) {
                box->setCurrentIndex(std::atoi(p.valor));
                emit box->activated(box->currentIndex());
            }
        } else if (acao == "page") {
            // A tab page brought to the front, with the pages that hold it (outermost first: a
            // window may front an inner page of its own when its page changes), and photographed.
            std::vector<std::pair<QTabWidget*, QWidget*>> frentes;
            for (QWidget* t = c->parentWidget(); t; t = t->parentWidget())
                if (auto* abas = qobject_cast<QTabWidget*>(t))
                    for (QWidget* pagina = c; pagina && pagina != abas; pagina = pagina->parentWidget())
                        if (abas->indexOf(pagina) >= 0) {
                            frentes.insert(frentes.begin(), {abas, pagina});
                            break;
                        }
            for (auto [abas, pagina] : frentes) {
                abas->setCurrentWidget(pagina);
                QApplication::processEvents();
            }
            QApplication::processEvents();
            fotografa(w, p.estado);
        } else if (acao == "enter") {
            c->setFocus(Qt::OtherFocusReason);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(c, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
            QApplication::sendEvent(c, &release);
        }
        proximoEstado_.clear();
    }

    void fecha(QPointer<QWidget> w) {
        if (!w || !w->isVisible()) return;
        if (auto* d = qobject_cast<QDialog*>(w.data())) fechadas_.push_back(d);
        w->close();
        // A window whose close handlers keep it open (a question nobody answers) still ends its loop.
        if (auto* d = qobject_cast<QDialog*>(w.data()); d && d->isVisible()) d->done(QDialog::Rejected);
        if (w && w->isVisible()) w->hide();
    }

    QString pasta_;
    std::set<QString> salvas_;
    std::string proximoEstado_;
    QTimer varredura_;
    std::vector<QPointer<QDialog>> fechadas_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string banco, usuario, pasta;
    int empresa = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--user" && i + 1 < argc) usuario = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings::useFile(argv[++i]);
        else if (a == "--company" && i + 1 < argc) empresa = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) pasta = argv[++i];
        else if (banco.empty()) banco = a;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);  // what it did so far, also when a window hangs the run
    const char* senha = std::getenv("ERP_PASSWORD");
    if (banco.empty() || usuario.empty() || !senha) {
        std::cerr << "usage: erptelas DATABASE --user NAME [--settings INI] [--company N] [--out FOLDER]"
                     " (password in ERP_PASSWORD)\n";
        return 2;
    }
    if (pasta.empty()) pasta = (std::filesystem::path(banco).parent_path() / "out" / "telas").string();
    std::filesystem::create_directories(pasta);

    // Offscreen, on a screen of the size the clerks have.
    QTemporaryDir tela;
    const std::string config = tela.filePath("screen.json").toStdString();
    std::ofstream(config) << "{\"screens\": [{\"name\": \"erptelas\", \"x\": 0, \"y\": 0, \"width\": " << kScreenWidth
                          << ", \"height\": " << kScreenHeight << ", \"logicalDpi\": 96, \"dpr\": 1}]}\n";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    QApplication app(argc, argv);
    alarm(400);  // a window that waits for a person ends the run instead of hanging it

    host::Host h;
    int falhas = 0;
    try {
        host::LoginData d;
        d.database = banco;
        d.user = usuario;
        d.password = senha;
        d.defaultCompany = empresa;
        h.login(d);
        for (const auto& f : h.start({"ledgerpatch", "orderpatch", "stockpatch"})) {
            std::cerr << "erptelas: " << f << "\n";
            ++falhas;
        }
        Fotografo fotografo(QString::fromStdString(pasta));
        app.installEventFilter(&fotografo);
        for (auto& lib : h.libraries())
            for (const std::string& e : lib->exports) {
                if (!host::isWindowExport(e)) continue;
                std::cout << "erptelas: " << lib->name << " " << e << "\n";
                fotografo.viuJanela = false;
                try {
                    h.callWindow(*lib, e, true);
                } catch (const std::exception& x) {
                    std::cerr << "erptelas: " << lib->name << " " << e << ": " << x.what() << "\n";
                }
                if (!fotografo.viuJanela) {
                    std::cerr << "erptelas: " << lib->name << " " << e << " showed no window\n";
                    ++falhas;
                }
            }
        {
            host::MainWindow principal(h);
            for (const JanelaHost& j : kJanelasHost) {
                std::cout << "erptelas: host " << j.library << " " << j.exportName << "\n";
                fotografo.viuJanela = false;
                try {
                    if (j.empresa != h.company()) principal.TrocaEmpresa(j.empresa);
                    for (const auto& [e, acao] : principal.Entradas())
                        if (e.library == j.library && e.exportName == j.exportName) {
                            fotografo.estado(j.estado);
                            acao->trigger();
                        }
                } catch (const std::exception& x) {
                    std::cerr << "erptelas: host " << j.exportName << ": " << x.what() << "\n";
                }
                if (!fotografo.viuJanela) {
                    std::cerr << "erptelas: host " << j.exportName << " showed no window\n";
                    ++falhas;
                }
            }
        }
        app.removeEventFilter(&fotografo);
        std::cout << "erptelas: " << fotografo.fotos << " pictures in " << pasta << ", " << fotografo.avisos << " warnings\n";
        h.unloadAll();
    } catch (const std::exception& x) {
        std::cerr << "erptelas: " << x.what() << "\n";
        return 1;
    }
    return falhas ? 1 : 0;
}
