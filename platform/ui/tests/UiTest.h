#pragma once
// Shared test set-up: one QApplication for the whole test binary (offscreen), scripted message
// boxes, and key helpers that deliver key events through the application as the keyboard does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace uitest {

inline void ensureApp() { ui::Application::ensureQt(); }

// Shows a window and makes it the active one, so focus changes deliver focus events.
inline void activate(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

inline QString textFor(int key, Qt::KeyboardModifiers mods) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return "\r";
    if (key == Qt::Key_Backspace) return "\b";
    if (key == Qt::Key_Escape) return QString(QChar(0x1b));
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 1));
    if (key >= 0x20 && key < 0x7f) return QString(QChar(key)).toLower();
    return {};
}

// Key press + release at `target` (the focused widget when null).
inline void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QString text = {}) {
    if (!target) target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    if (text.isNull()) text = textFor(k, mods);
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(target, &release);
}

// Types characters one by one into `target`.
inline void type(QWidget* target, const QString& chars) {
    for (QChar c : chars) key(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureApp();
        ui::Messages::script();
        ui::Application::instance().setExceptionHandler({});
    }
    void TearDown() override {
        ui::Application::instance().setExceptionHandler({});
        ui::Messages::script();
    }
};

}  // namespace uitest
