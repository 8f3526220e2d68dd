#include "framework/Telas.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace fw {

namespace {

// Watches a control for explicit show/hide (the "to parent" events, sent whether or not the
// window is on screen yet) and mirrors it onto its label.
class RotuloDoCampo : public QObject {
public:
    RotuloDoCampo(QLabel* rotulo, QWidget* campo) : QObject(campo), rotulo_(rotulo) {
        campo->installEventFilter(this);
        rotulo->setVisible(!campo->isHidden());
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) && rotulo_)
            rotulo_->setVisible(!static_cast<QWidget*>(o)->isHidden());
        return false;
    }

private:
    QPointer<QLabel> rotulo_;
};

}  // namespace

void RotulosSeguemCampos(QWidget* raiz) {
    for (QLabel* l : raiz->findChildren<QLabel*>())
        if (QWidget* campo = l->buddy()) new RotuloDoCampo(l, campo);
}

}  // namespace fw
