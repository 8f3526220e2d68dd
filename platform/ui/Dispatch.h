#pragma once
// Every event handler of a window runs through `dispatch`: a silent abort ends the handler quietly,
// any other exception goes to the application's exception handler, so no exception ever crosses
// Qt's event loop (which cannot carry one).
#include <exception>
#include <functional>

class QObject;

namespace ui {

// The silent abort: raised by `Abort()`, it ends the current handler without any message.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void Abort();

// Runs `handler`. Returns true when it ran to its end, false when it was aborted or failed (the
// failure was already reported). `sender` is handed to the exception handler.
bool dispatch(const std::function<void()>& handler, QObject* sender = nullptr);

// Reports the exception being handled (call inside a catch block) as dispatch does.
void reportCurrentException(QObject* sender = nullptr);

}  // namespace ui
