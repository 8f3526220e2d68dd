#pragma once
// A lock wait short enough for a test that expects a session to give up on another's lock, put
// back as it was when the scope ends.
#include "platform/db/Locks.h"

class EsperaCurta {
public:
    explicit EsperaCurta(int ms = 200) : antes_(db::locks::defaultWaitMs()) { db::locks::setDefaultWaitMs(ms); }
    ~EsperaCurta() { db::locks::setDefaultWaitMs(antes_); }
    EsperaCurta(const EsperaCurta&) = delete;
    EsperaCurta& operator=(const EsperaCurta&) = delete;

private:
    int antes_;
};
