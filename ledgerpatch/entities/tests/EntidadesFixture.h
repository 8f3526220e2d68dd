#pragma once
// The entity registration's tests run on the demo database through the framework's fixture.
#include <string>

#include "framework/tests/BasesFixture.h"
#include "platform/ui/Messages.h"

class EntidadesBase : public BasesTest {
protected:
    // The text of the last box shown.
    static std::string ultimaMensagem() {
        const auto& log = ui::Messages::log();
        return log.empty() ? std::string() : log.back().text;
    }
};
