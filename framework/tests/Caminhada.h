#pragma once
// Walks: a window driven only through its controls, as a clerk does it. Keys typed into the
// focused control, Tab, Enter, Esc and Alt letters, clicks on buttons and tabs, choices made in
// combos and search windows by the keyboard. Nothing here sets a field or calls a handler: what a
// walk saves is what the controls' own handlers wrote, and the test reads it back through a
// second connection. Message boxes are answered by the scripted message service.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <QTimer>
#include <QPointer>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "erpdb/Erpdb.h"
#include "framework/tests/ModalHelpers.h"
#include "platform/db/Connection.h"

namespace walk {

// The control that has the keyboard now (the active window's focus widget).
inline QWidget* foco() { return QApplication::focusWidget(); }

// Makes `janela` the active window, as the clerk's click on its title bar does.
inline void ativa(QWidget* janela) { modal::activate(janela->window()); }

// A click with the mouse into the control: a button is pressed, an edit takes the focus.
void marca(QAbstractButton* caixa);

inline void clica(QWidget* w) {
    ativa(w);
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        marca(static_cast<QAbstractButton*>(w));  // on its mark, not in the middle of a wide one
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    } else {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(4, w->width() - 1), w->height() / 2));
        if (!w->hasFocus()) w->setFocus(Qt::MouseFocusReason);  // a click lands where the clerk points
    }
    QApplication::processEvents();
}

// One key on the focused control (or on `alvo`), through the application as the keyboard sends it.
inline void tecla(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* alvo = nullptr) {
    QWidget* w = alvo ? alvo : foco();
    if (!w) return;
    QTest::keyClick(w, Qt::Key(k), mods);
    QApplication::processEvents();
}
inline void tab() { tecla(Qt::Key_Tab); }
inline void enter() { tecla(Qt::Key_Return); }
inline void esc() { tecla(Qt::Key_Escape); }

// Alt + letter on the window that holds `w`: the accelerator the caption's '&' gives.
inline void alt(QWidget* w, char letra) {
    ativa(w);
    QWidget* alvo = foco() ? foco() : w->window();
    QTest::keyClick(alvo, Qt::Key(Qt::Key_A + (std::toupper(letra) - 'A')), Qt::AltModifier);
    QApplication::processEvents();
}

// Clicks into the edit, selects what it holds and types `texto` over it, as a clerk retypes a
// field. Leaving it (Tab) is the caller's step, so a walk says where it goes next.
inline void digita(QWidget* edit, const QString& texto) {
    clica(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);  // select all
    if (!texto.isEmpty()) QTest::keyClicks(edit, texto);
    else QTest::keyClick(edit, Qt::Key_Delete);
    QApplication::processEvents();
}
// Types and leaves the edit with Tab.
inline void preenche(QWidget* edit, const QString& texto) {
    digita(edit, texto);
    tab();
}

// A tab of a page control, clicked on its tab bar.
inline bool abreAba(QTabWidget* abas, const QString& titulo) {
    QTabBar* barra = abas->tabBar();
    for (int i = 0; i < barra->count(); ++i) {
        if (barra->tabText(i).remove('&') != QString(titulo).remove('&')) continue;
        ativa(abas);
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
        QApplication::processEvents();
        return abas->currentIndex() == i;
    }
    return false;
}

// Chooses the combo's item whose text starts with `texto` by the keyboard: focus, then the
// arrows until it shows. False when no item matches.
inline bool escolhe(QComboBox* combo, const QString& texto) {
    clica(combo);
    int alvo = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(texto, Qt::CaseInsensitive)) {
            alvo = i;
            break;
        }
    if (alvo < 0) return false;
    QTest::keyClick(combo, Qt::Key_Home);
    for (int guarda = 0; combo->currentIndex() != alvo && guarda <= combo->count(); ++guarda)
        QTest::keyClick(combo, Qt::Key_Down);
    QApplication::processEvents();
    return combo->currentIndex() == alvo;
}

// Runs `passos` on the next modal window (a search, a question of the window's own, a child
// window) that the caller's step opens, then the caller's step. Made while a modal window is up,
// it waits for one over that window, not that window itself. The modal's steps must close it.
class Modal {
public:
    explicit Modal(std::function<void(QWidget*)> passos) : st_(std::make_shared<Estado>()) {
        st_->base = QApplication::activeModalWidget();
        st_->passos = std::move(passos);
        espera(st_);
    }
    ~Modal() { st_->parado = true; }
    Modal(const Modal&) = delete;
    Modal& operator=(const Modal&) = delete;
    bool viu() const { return st_->viu; }

private:
    struct Estado {
        QPointer<QWidget> base;
        std::function<void(QWidget*)> passos;
        bool parado = false, viu = false;
    };
    static void espera(std::shared_ptr<Estado> s) {
        QTimer::singleShot(1, qApp, [s] {
            if (s->parado || s->viu) return;
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != s->base.data()) {
                s->viu = true;
                s->passos(w);
                return;
            }
            espera(s);
        });
    }
    std::shared_ptr<Estado> st_;
};

// Another workstation: a connection of its own on the same database file, as BRUNO.
inline std::shared_ptr<db::Connection> outraEstacao(const std::string& arquivo) {
    return erpdb::open(arquivo, "BRUNO", "bruno2024demo");
}

// One value read by another workstation (Null when no row).
inline db::Value le(const std::shared_ptr<db::Connection>& c, const std::string& sql) {
    auto cur = c->execute(sql);
    return cur->next() ? cur->value(0) : db::Value();
}

}  // namespace walk

namespace walk {

// A click on a check box or radio button where the clerk points at it: its box and caption, on
// the left (the middle of a wide one is no part of the button, and a click there does nothing).
inline void marca(QAbstractButton* caixa) {
    ativa(caixa);
    QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(6, caixa->width() - 1), caixa->height() / 2));
    QApplication::processEvents();
}

}  // namespace walk
