/*
 * Turns whatever a handler throws into a plain true or false: dispatch catches it, and
 * reportCurrentException rethrows it to tell silent aborts from errors the application must
 * handle.
 */
#include "platform/ui/Dispatch.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/ui/Application.h"

namespace ui {

void Abort() { throw EAbort(); }

void reportCurrentException(QObject* sender) {
    try {
        throw;
    } catch (const EAbort&) {
        // silent by design
    } catch (const db::EAbort&) {
        // the dataset layer's silent end (an update-error handler chose to abort)
    } catch (const std::exception& e) {
        Application::instance().HandleException(sender, e);
    } catch (...) {
        Application::instance().HandleException(sender, std::runtime_error("Unknown exception"));
    }
}

bool dispatch(const std::function<void()>& handler, QObject* sender) {
    // An unset handler counts as success, so TForm can pass events such as OnCreate without
    // testing them.
    if (!handler) return true;
    try {
        handler();
        return true;
    } catch (...) {
        reportCurrentException(sender);
        return false;
    }
}

}  // namespace ui
