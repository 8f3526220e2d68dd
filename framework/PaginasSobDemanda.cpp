#include "framework/PaginasSobDemanda.h"

#include <QEvent>
#include <QLayout>

#include "platform/ui/Dispatch.h"

namespace fw {

PaginasSobDemanda::PaginasSobDemanda(ui::TPageControl* abas) : QObject(abas), abas_(abas) {
    setObjectName(QStringLiteral("PaginasSobDemanda"));
}

void PaginasSobDemanda::Registra(ui::TTabSheet* aba, std::function<void()> constroi) {
    pendentes_[aba] = std::move(constroi);
    aba->installEventFilter(this);
}

bool PaginasSobDemanda::Construida(const ui::TTabSheet* aba) const { return !pendentes_.count(aba); }

namespace {

// Runs `constroi` then `depois` on `alvo`; on failure the half-made content goes (its widgets, and
// a layout the builder set on `alvo`; one it had before stays) and the error is raised again (the
// caller keeps the builder for the next request). Content made while `alvo` is already on screen
// is shown as it would have been with it, and laid out before the first paint.
void constroiConteudo(QWidget* alvo, const std::function<void()>& constroi, const std::function<void()>& depois) {
    QLayout* antes = alvo->layout();
    try {
        constroi();
        if (depois) depois();
    } catch (...) {
        const QObjectList filhos = alvo->children();
        for (QObject* filho : filhos)
            if (filho->isWidgetType() || (filho != antes && qobject_cast<QLayout*>(filho))) delete filho;
        throw;
    }
    if (alvo->isVisible()) {
        for (QObject* filho : alvo->children()) {
            auto* w = qobject_cast<QWidget*>(filho);
            if (w && !w->isWindow() && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden())) w->show();
        }
        if (QLayout* l = alvo->layout()) l->activate();
    }
}

}  // namespace

void PaginasSobDemanda::Garante(ui::TTabSheet* aba) {
    auto it = pendentes_.find(aba);
    if (it == pendentes_.end()) return;
    std::function<void()> constroi = std::move(it->second);
    pendentes_.erase(it);
    aba->removeEventFilter(this);
    try {
        constroiConteudo(aba, constroi, [this, aba] {
            if (AoConstruir) AoConstruir(aba);
        });
    } catch (...) {
        pendentes_[aba] = std::move(constroi);
        aba->installEventFilter(this);
        throw;
    }
}

void PaginasSobDemanda::GaranteTodas() {
    while (!pendentes_.empty()) Garante(const_cast<ui::TTabSheet*>(pendentes_.begin()->first));
}

bool PaginasSobDemanda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Show) {
        auto* aba = static_cast<ui::TTabSheet*>(objeto);
        // A failing builder is reported as any handler's error; the page shows empty.
        if (pendentes_.count(aba)) ui::dispatch([this, aba] { Garante(aba); }, aba);
    }
    return QObject::eventFilter(objeto, evento);
}

PaineisSobDemanda::PaineisSobDemanda(QWidget* janela) : QObject(janela) {
    setObjectName(QStringLiteral("PaineisSobDemanda"));
}

void PaineisSobDemanda::Registra(QWidget* painel, std::function<void()> constroi) {
    pendentes_[painel] = std::move(constroi);
}

bool PaineisSobDemanda::Construido(const QWidget* painel) const { return !pendentes_.count(painel); }

namespace {

// Controls made after their window go to the end of its tab order: they are put back where their
// panel stands, after the last control the window made before it.
void OrdemDeTab(QWidget* painel) {
    QWidget* antes = painel->previousInFocusChain();
    while (antes && antes != painel && (antes->focusPolicy() == Qt::NoFocus || painel->isAncestorOf(antes)))
        antes = antes->previousInFocusChain();
    if (!antes || antes == painel) return;
    for (QWidget* c : painel->findChildren<QWidget*>()) {
        if (c->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(antes, c);
        antes = c;
    }
}

}  // namespace

void PaineisSobDemanda::Garante(QWidget* painel) {
    auto it = pendentes_.find(painel);
    if (it == pendentes_.end()) return;
    std::function<void()> constroi = std::move(it->second);
    pendentes_.erase(it);
    try {
        constroiConteudo(painel, constroi, [this, painel] {
            OrdemDeTab(painel);
            if (AoConstruir) AoConstruir(painel);
        });
    } catch (...) {
        pendentes_[painel] = std::move(constroi);
        throw;
    }
}

void PaineisSobDemanda::Mostra(QWidget* painel, bool visivel) {
    if (visivel) Garante(painel);
    painel->setVisible(visivel);
}

void PaineisSobDemanda::GaranteTodos() {
    while (!pendentes_.empty()) Garante(const_cast<QWidget*>(pendentes_.begin()->first));
}

void ConstroiPaginas(QWidget* janela) {
    if (!janela) return;
    for (PaginasSobDemanda* p : janela->findChildren<PaginasSobDemanda*>()) p->GaranteTodas();
    for (PaineisSobDemanda* p : janela->findChildren<PaineisSobDemanda*>()) p->GaranteTodos();
}

}  // namespace fw
