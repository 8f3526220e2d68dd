#pragma once
// The walk over every window of the three libraries that erptelas pictures and the window
// sweeps check: every window export called modally, the windows each one leads to opened
// through the steps of its table, every tab page of each window brought to the front in turn,
// on the demo records that hold the data of that page. At every page the caller is handed the
// window as a clerk sees it; every message box and error window shown on the way is handed over
// with its text and then closed, so the walk never waits for a person.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace host {
class Host;
}

namespace telas {

constexpr int kScreenWidth = 1366, kScreenHeight = 768;

// One page of one window as shown: `nome` is CLASS[-STATE][-PAGE], unique in the walk.
struct Vista {
    QWidget* janela;
    QString classe;
    QString nome;
};

// A message box or error window shown on the way, and the page in front when it came.
struct Mensagem {
    QString janela;  // the Vista's name ("" before the first)
    QString texto;
};

// The class a window is known by: the class name without namespace, or "TF_X" for a window
// without a class of its own named "F_X".
QString className(const QWidget* w);

class Percurso : public QObject {
public:
    Percurso();
    ~Percurso() override;

    // Called at every page of every window (the window fronted on that page).
    std::function<void(const Vista&)> aoVer;
    // Called for every message box or error window before it is closed.
    std::function<void(const Mensagem&)> aoMensagem;
    // What the walk could not do (a step's control missing or disabled, a window not shown).
    std::function<void(const std::string&)> aoFalhar;

    // Runs the whole walk on a logged-in host whose libraries are started. Returns the number of
    // exports and host windows that showed no window.
    int percorre(host::Host& h);

    int vistas = 0;
    // One step of the walk's table (in Percurso.cpp).
    struct Passo;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void aguarda(QWidget* w, const std::string& estado);
    void trata(QPointer<QWidget> w, const std::string& estado);
    void paginas(QWidget* w, const QString& base);
    void vista(QWidget* w, const QString& nome);
    void passo(QWidget* w, const Passo& p);
    void fecha(QPointer<QWidget> w);
    void falha(const std::string& texto);

    bool viuJanela_ = false;
    std::string proximoEstado_;
    QString ultimaVista_;
    std::set<QString> nomes_;
    QTimer varredura_;
    std::vector<QPointer<QDialog>> fechadas_;
};

// What a clerk would miss in the page as shown, one line per fault: a window larger than the
// screen, a control outside its window, a caption cut short, a label with no control beside it,
// two fields under one caption, a look-up list empty although its source has rows or not showing the stored row's text, a
// grid column headed by a raw field name.
std::vector<std::string> confere(QWidget* janela, const QString& classe);

// The single checks, each over the controls visible in the window's page in front.
std::vector<std::string> listasDeConsulta(QWidget* janela);  // look-up lists
std::vector<std::string> cabecalhosCrus(QWidget* janela);    // grid headings
std::vector<std::string> rotulosSozinhos(QWidget* janela);   // labels with no control beside
std::vector<std::string> rotulosRepetidos(QWidget* janela);  // one caption for several fields

// True for a heading that is a column's raw name ("CODIGO_CLIENTE", "SELECAO") rather than a
// caption ("Código", "CNPJ").
bool nomeDeCampo(const QString& titulo, const QString& campo);

}  // namespace telas
