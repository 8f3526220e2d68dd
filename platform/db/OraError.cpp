#include "platform/db/OraError.h"

#include <cstdio>

namespace db {

namespace {
std::string formatOra(int code, const std::string& text) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code < 0 ? -code : code);
    return prefix + text;
}
}  // namespace

OraError::OraError(int code, const std::string& text)
    : std::runtime_error(formatOra(code, text)), code_(code < 0 ? -code : code), text_(text) {}

}  // namespace db
