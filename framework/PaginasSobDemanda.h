#pragma once
// Tab pages made when they are first needed. A window with many pages registers, for each page it
// does not need at once, the function that makes the page's content (its .ui set up into the page,
// the bindings, the handlers, the opening of the datasets only that page shows). The content is
// made the first time the page is shown, or earlier when code asks for it (`Garante`): a save rule
// that focuses a control of the page, a tool or test that looks controls up by name
// (`fw::Controle`). Until then the page is an empty widget and its control pointers are null.
//
//     paginas_ = new fw::PaginasSobDemanda(PageControl1);
//     paginas_->Registra(tsFornecimento, [this] { CriaFornecimento(); AbreFornecimento(); });
//     paginas_->AoConstruir = [this](ui::TTabSheet* aba) { U_MERIX::HabilitaControles(aba, ativa); };
//
// Code outside a page's builder that touches the page's controls checks `Construida` (state that
// the builder applies anyway) or calls `Garante` first; saves read dataset fields, not controls.
//
// Panels a window shows only in some states (a box for one kind of order, a memo for one setting)
// are made alike by `fw::PaineisSobDemanda`: the panel stays in the window's layout, empty and
// hidden, and its content is made when `Mostra` first shows it or `Garante` asks for it.
#include <functional>
#include <map>

#include <QObject>
#include <QString>
#include <QWidget>

#include "platform/ui/Controls.h"

namespace fw {

class PaginasSobDemanda : public QObject {
    Q_OBJECT
public:
    // Owned by the page control; found again from the window by `fw::Controle`.
    explicit PaginasSobDemanda(ui::TPageControl* abas);

    // `constroi` makes `aba`'s content once; the page must be one of the page control's.
    void Registra(ui::TTabSheet* aba, std::function<void()> constroi);
    // Makes the page's content now when it was not made yet. A failing builder's error is raised
    // again and the page stays unmade (tried again next time).
    void Garante(ui::TTabSheet* aba);
    // Every registered page (tools that look at or photograph every control).
    void GaranteTodas();
    // True when the page was made, or was never registered (made with its window).
    bool Construida(const ui::TTabSheet* aba) const;
    // Runs after each page is made, e.g. to apply the window's read-only state to its controls.
    std::function<void(ui::TTabSheet* aba)> AoConstruir;

    ui::TPageControl* Abas() const { return abas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ui::TPageControl* abas_;
    std::map<const ui::TTabSheet*, std::function<void()>> pendentes_;
};

// Panels made the first time they are shown. The panel (a frame or group box with its layout)
// is in the window from the start; the builder fills it.
//
//     paineis_ = new fw::PaineisSobDemanda(this);
//     paineis_->Registra(pnlNotaDevolucao, [this] { CriaNotaDevolucao(); });
//     paineis_->Mostra(pnlNotaDevolucao, devolucao);  // made first when shown
class PaineisSobDemanda : public QObject {
    Q_OBJECT
public:
    // Owned by the window; found again from it by `fw::Controle`.
    explicit PaineisSobDemanda(QWidget* janela);

    void Registra(QWidget* painel, std::function<void()> constroi);
    // Makes the panel's content now when it was not made yet; a failing builder's error is raised
    // again and the panel stays unmade.
    void Garante(QWidget* painel);
    // Shows (made first) or hides the panel.
    void Mostra(QWidget* painel, bool visivel);
    void GaranteTodos();
    // True when the panel was made, or was never registered.
    bool Construido(const QWidget* painel) const;
    // Runs after each panel is made, e.g. to apply the window's enabling to its controls.
    std::function<void(QWidget* painel)> AoConstruir;

private:
    std::map<const QWidget*, std::function<void()>> pendentes_;
};

// Every on-demand page and panel under `janela` made (for tools and tests looking controls up by
// name).
void ConstroiPaginas(QWidget* janela);

// The control named `nome` under `janela`, the window's on-demand pages and panels made first;
// nullptr when there is none.
template <class T = QWidget>
T* Controle(QWidget* janela, const char* nome) {
    ConstroiPaginas(janela);
    return janela->findChild<T*>(QString::fromUtf8(nome));
}

}  // namespace fw
