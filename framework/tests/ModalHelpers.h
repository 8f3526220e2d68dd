#pragma once
// Drives modal windows from tests: an action runs once the next modal loop is up (or, when none
// comes, on the next processEvents), and key presses go through the application as the
// keyboard's do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace modal {

// Runs `act` once a modal window is up, with that window. Until one comes the check repeats;
// the returned Watch stops it (destroyed or `stop`), after which `act` runs no more. A window the
// action left open (a save refused, a step that never came) would hold the test in its loop until
// CTest's own timeout: after kPrazoMs it fails the test and ends that window's loop.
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
    static constexpr int kPrazoMs = 60000;
    struct State {
        std::function<void(QWidget*)> act;
        bool stopped = false;
        bool fired = false;
    };
    // The test that ran the action, told apart from a later run of it by its start.
    static std::pair<const ::testing::TestInfo*, ::testing::TimeInMillis> testeAtual() {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        return {t, t ? t->result()->start_timestamp() : 0};
    }
    static void prazo(QPointer<QWidget> w) {
        QTimer::singleShot(kPrazoMs, qApp, [w, dono = testeAtual()] {
            auto* d = qobject_cast<QDialog*>(w.data());
            if (!d || !d->isVisible() || testeAtual() != dono) return;
            ADD_FAILURE() << "the window " << d->objectName().toStdString() << " stayed open "
                          << kPrazoMs / 1000 << " s after the test's steps ran in it";
            d->QDialog::done(QDialog::Rejected);
        });
    }
    static void poll(std::shared_ptr<State> s) {
        QTimer::singleShot(1, qApp, [s] {
            if (s->stopped || s->fired) return;
            if (QWidget* w = QApplication::activeModalWidget()) {
                s->fired = true;
                prazo(w);
                s->act(w);
                return;
            }
            poll(s);
        });
    }
    std::shared_ptr<State> state_;
};

// Every modal loop of a test is bounded, also one no Watch drives (a question of a window the
// test did not foresee, a step a fault left out): a modal window that stays the active one for
// two minutes fails the test and has its loop ended, instead of holding the test to CTest's
// timeout. Started once a process, by the fixtures.
inline void vigiaJanelasModais() {
    static QTimer* vigia = nullptr;
    if (vigia || !qApp) return;
    vigia = new QTimer(qApp);
    struct Estado {
        QPointer<QWidget> janela;
        QElapsedTimer desde;
    };
    auto e = std::make_shared<Estado>();
    QObject::connect(vigia, &QTimer::timeout, [e] {
        QWidget* w = QApplication::activeModalWidget();
        if (w != e->janela.data()) {
            e->janela = w;
            e->desde.start();
            return;
        }
        if (!w || e->desde.elapsed() < 120000) return;
        ADD_FAILURE() << "the modal window " << w->objectName().toStdString()
                      << " stayed up two minutes: the test's steps never closed it";
        e->janela = nullptr;
        if (auto* d = qobject_cast<QDialog*>(w)) d->QDialog::done(QDialog::Rejected);
        else w->close();
    });
    vigia->start(1000);
}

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
