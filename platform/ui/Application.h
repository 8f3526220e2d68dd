#pragma once
// The application object of a library: it owns the library's long-lived windows, carries the
// exception handler that every dispatched handler reports to, the locale settings the windows use
// (short date format) and ProcessMessages. The host owns the
// QApplication; one is created here only when none exists yet (tools, tests).
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class QApplication;

namespace ui {

using ExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;

class Application {
public:
    static Application& instance();

    // The process's QApplication, created (offscreen when there is no display) when missing.
    static QApplication* ensureQt();

    // Lets pending window messages be processed (paint before long database work).
    void ProcessMessages();

    // The handler every failed event handler reports to; without one a plain message box shows the
    // exception's text.
    void setExceptionHandler(ExceptionHandler h) { handler_ = std::move(h); }
    const ExceptionHandler& exceptionHandler() const { return handler_; }
    void HandleException(QObject* sender, const std::exception& e);

    // Long-lived windows owned by the application; freed by FreeOwned (library exit) unless freed
    // before.
    void own(QWidget* w);
    void FreeOwned();
    std::vector<QWidget*> owned() const;

    std::string Title = "Merix";
    std::string ShortDateFormat = "dd/mm/yyyy";
    // The decimal and thousands separators are the dataset layer's (db::formatSettings()), so
    // fields and edits always agree.

private:
    Application() = default;
    ~Application();
    ExceptionHandler handler_;
    std::vector<QPointer<QWidget>> owned_;
};

}  // namespace ui
