#pragma once
// Drives modal windows from tests: an action runs once the next modal loop is up (or, when none
// comes, on the next processEvents), and key presses go through the application as the
// keyboard's do.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace modal {

// Runs `act` once a modal window is up, with that window. Until one comes the check repeats;
// the returned Watch stops it (destroyed or `stop`), after which `act` runs no more.
class Watch {
public:
    explicit Watch(std::function<void(QWidget*)> act) : state_(std::make_shared<State>()) {
        state_->act = std::move(act);
        poll(state_);
    }
    ~Watch() { stop(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    void stop() { state_->stopped = true; }
    bool fired() const { return state_->fired; }

private:
    struct State {
        std::function<void(QWidget*)> act;
        bool stopped = false;
        bool fired = false;
    };
    static void poll(std::shared_ptr<State> s) {
        QTimer::singleShot(1, qApp, [s] {
            if (s->stopped || s->fired) return;
            if (QWidget* w = QApplication::activeModalWidget()) {
                s->fired = true;
                s->act(w);
                return;
            }
            poll(s);
        });
    }
    std::shared_ptr<State> state_;
};

inline void activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

inline void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QString t = text;
    if (t.isEmpty() && (k == Qt::Key_Return || k == Qt::Key_Enter)) t = QStringLiteral("\r");
    if (t.isEmpty() && k == Qt::Key_Escape) t = QString(QChar(0x1b));
    QKeyEvent press(QEvent::KeyPress, k, mods, t);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, t);
    QApplication::sendEvent(target, &release);
}

}  // namespace modal
