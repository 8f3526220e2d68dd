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

void PaginasSobDemanda::Garante(ui::TTabSheet* aba) {
    auto it = pendentes_.find(aba);
    if (it == pendentes_.end()) return;
    std::function<void()> constroi = std::move(it->second);
    pendentes_.erase(it);
    aba->removeEventFilter(this);
    try {
        constroi();
        if (AoConstruir) AoConstruir(aba);
    } catch (...) {
        // The page's half-made content goes; the next request makes it again.
        for (QObject* filho : aba->children())
            if (filho->isWidgetType() || qobject_cast<QLayout*>(filho)) delete filho;
        pendentes_[aba] = std::move(constroi);
        aba->installEventFilter(this);
        throw;
    }
    // Made while the page is already on screen (its show event): the new controls are shown as
    // they would have been with the page, and laid out before the first paint.
    if (aba->isVisible()) {
        for (QObject* filho : aba->children()) {
            auto* w = qobject_cast<QWidget*>(filho);
            if (w && !w->isWindow() && !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden())) w->show();
        }
        if (QLayout* l = aba->layout()) l->activate();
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

void ConstroiPaginas(QWidget* janela) {
    if (!janela) return;
    for (PaginasSobDemanda* p : janela->findChildren<PaginasSobDemanda*>()) p->GaranteTodas();
}

}  // namespace fw
