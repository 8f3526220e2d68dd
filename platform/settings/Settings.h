#pragma once
// Deployment settings: an INI file with environment overrides. Nothing secret is compiled in or
// logged; a key "group/name" is overridden by the environment variable ERP_GROUP_NAME.
#include <string>

namespace settings {

// The INI file in use: $ERP_SETTINGS, else the one set by useFile(), else none (defaults only).
std::string file();
void useFile(const std::string& path);

// The value of "group/name" (environment first, then the file), or `fallback`.
std::string value(const std::string& key, const std::string& fallback = {});
void setValue(const std::string& key, const std::string& value);  // writes the file

// A positive whole number of "group/name" (a time-out in milliseconds, a count); `fallback` when
// the key is unset, not a number or not above zero.
int positiveInt(const std::string& key, int fallback);

// The environment variable that overrides a key: "database/role_password" -> ERP_DATABASE_ROLE_PASSWORD.
std::string envName(const std::string& key);

}  // namespace settings
