/*
 * Handles Enter and F3 through one event filter on the application, which sees key presses before
 * the widgets do. Windows opt in by a property that installErpKeys sets, and fields carry their
 * search or Enter button in properties of their own. The filter finds the focused field, checks
 * its window's mark, then clicks the field's button or moves the focus; other keys pass through
 * untouched.
 */
#include "host/erphost/Keyboard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace host {

namespace {

constexpr const char* kSearchProperty = "erpSearchButton";
constexpr const char* kWindowProperty = "erpHostKeys";
constexpr const char* kEnterProperty = "erpEnterButton";

// A field, for Enter: the edits, spin and date boxes, closed combo boxes and check boxes.
bool isField(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w)) {
        // The edit inside a spin box or combo box belongs to it.
        QWidget* p = w->parentWidget();
        return !qobject_cast<QAbstractSpinBox*>(p) && !qobject_cast<QComboBox*>(p);
    }
    // With its list open a combo box is no field, so Enter still picks the highlighted entry.
    if (auto* c = qobject_cast<QComboBox*>(w)) return !c->view() || !c->view()->isVisible();
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

// Maps the inner edit of a spin or combo box to the box, since the button properties are set on
// the box.
QWidget* fieldOf(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return nullptr;
    if (auto* p = w->parentWidget(); p && qobject_cast<QLineEdit*>(w) &&
                                     (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
        return p;
    return w;
}

class ErpKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* field = fieldOf(o);
        // A key the focused widget ignores is offered to its parents and passes this filter again;
        // only the focused field may act on it.
        if (!field || (field != QApplication::focusWidget() && fieldOf(QApplication::focusWidget()) != field))
            return false;
        if (!field->window()->property(kWindowProperty).toBool()) return false;
        // Enter on the numeric keypad carries the keypad modifier, which must not count as a held
        // key.
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && isField(field)) {
            if (auto* button = field->property(kEnterProperty).value<QPushButton*>(); button && button->isEnabled()) {
                button->click();
                return true;
            }
            // As Tab does: the field's own Tab handling (and a combo box's completer) still runs.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &tab);
            return true;
        }
        if (plain && k->key() == Qt::Key_F3) {
            auto* search = field->property(kSearchProperty).value<QPushButton*>();
            if (search && search->isEnabled()) {
                search->click();
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void installErpKeys(QWidget* window) {
    window->setProperty(kWindowProperty, true);
    // Becomes null when the application deletes the filter, so a later application gets a new one.
    static QPointer<ErpKeys> keys;
    if (keys || !QApplication::instance()) return;
    keys = new ErpKeys(QApplication::instance());
    QApplication::instance()->installEventFilter(keys);
}

void setSearch(QWidget* field, QPushButton* search) {
    // Only the pointer is stored: the button must live as long as the field can receive keys.
    field->setProperty(kSearchProperty, QVariant::fromValue(search));
    field->setToolTip(field->toolTip().isEmpty() ? "F3: pesquisar" : field->toolTip() + " (F3: pesquisar)");
}

void setEnterButton(QWidget* field, QPushButton* button) { field->setProperty(kEnterProperty, QVariant::fromValue(button)); }

}  // namespace host
