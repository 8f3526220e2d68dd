// libFuzzer entry: random text through the lexer and the Oracle-dialect translator on an empty
// catalog. Any outcome but a clean translation or an OraError is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/db/Catalog.h"
#include "platform/db/Lexer.h"
#include "platform/db/OraError.h"
#include "platform/db/Translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const db::Catalog empty;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        db::sql::lex(text);
    } catch (const db::OraError&) {
    }
    try {
        db::classify(text);
        db::translate(text, empty, "MERIX");
    } catch (const db::OraError&) {
    }
    return 0;
}
