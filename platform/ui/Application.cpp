#include "platform/ui/Application.h"

#include <QApplication>
#include <cstdlib>

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace ui {

Application& Application::instance() {
    static Application app;
    return app;
}

Application::~Application() {
    // Windows left at process exit belong to a QApplication that may already be gone.
    if (QCoreApplication::instance()) FreeOwned();
}

QApplication* Application::ensureQt() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    if (QCoreApplication::instance()) return nullptr;  // a non-widget application owns the process
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "erp";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

void Application::ProcessMessages() { QCoreApplication::processEvents(); }

void Application::HandleException(QObject* sender, const std::exception& e) {
    if (handler_) {
        try {
            handler_(sender, e);
            return;
        } catch (...) {
            // A failing handler must not lose the original message: fall through to the plain box.
        }
    }
    Messages::MessageBox(e.what(), Title, MB_OK | MB_ICONERROR);
}

void Application::own(QWidget* w) {
    if (w) owned_.emplace_back(w);
}

void Application::FreeOwned() {
    auto list = std::move(owned_);
    owned_.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget* w = it->data();
        if (!w) continue;
        if (auto* f = qobject_cast<TForm*>(w))
            f->Free();
        else
            delete w;
    }
}

std::vector<QWidget*> Application::owned() const {
    std::vector<QWidget*> out;
    for (const auto& p : owned_)
        if (p) out.push_back(p.data());
    return out;
}

}  // namespace ui
