#pragma once
// The stand-in ERP database: the schemas' DDL, the ERP's packages as registered routines, users,
// roles and demo data, on top of the platform/db engine.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"

namespace erpdb {

// The DDL and demo scripts compiled into the library, {file name, text}, sorted by name.
const std::vector<std::pair<std::string, std::string>>& schemaFiles();
const std::vector<std::pair<std::string, std::string>>& demoFiles();

// The role every ERP user is granted; its password is a deployment setting.
inline constexpr const char* kUserRole = "MERIX_USER";

// Registers every package routine of the ERP in db::Registry. Safe to call more than once.
void registerPackages();

// Creates a new database file: the role MERIX_USER identified by `rolePassword`, every schema
// script in name order, then the demo scripts when `demo` is set. The password must be a valid
// unquoted Oracle password (a letter, then letters, digits, "_", "$" or "#"); anything else fails
// with ORA-00988 before the file is created. A failing script raises OraError whose text names the
// file.
std::shared_ptr<db::Connection> createDatabase(const std::string& path, bool demo,
                                               const std::string& rolePassword);

// True when `password` can be used as the role password (see createDatabase).
bool isValidPassword(const std::string& password);

// A random password of 24 characters that isValidPassword accepts.
std::string generatePassword();

// Register the packages, then open the file as `user` (checked) or as the schema owner.
std::shared_ptr<db::Connection> open(const std::string& path, const std::string& user,
                                     const std::string& password);
// The same with the user role enabled by `rolePassword`, as the ERP's logon does it (see
// db::Connection::open: the two passwords are checked side by side).
std::shared_ptr<db::Connection> openWithRole(const std::string& path, const std::string& user,
                                             const std::string& password, const std::string& rolePassword);
std::shared_ptr<db::Connection> openAsOwner(const std::string& path);

// Tables whose rows are private to each session (Oracle's global temporary tables), and the
// per-connection copies of them; every connection opened after registerPackages() gets them.
const std::vector<std::string>& sessionTables();
void createSessionTables(db::Connection& conn);

// The registration tables whose changes the database logs, {table, key column}, and the
// triggers that log them into MERIX.PARAMETRO_LOG while ATIVA_LOG_AUDITORIA is 1.
const std::vector<std::pair<std::string, std::string>>& tabelasAuditadas();
void createAuditTriggers(db::Connection& conn);
// The INSTEAD OF triggers through which the writable views write their tables.
void createViewTriggers(db::Connection& conn);

}  // namespace erpdb
