#include "erpdb/Erpdb.h"

#include <openssl/rand.h>

#include <cctype>
#include <filesystem>
#include <mutex>

#include "erpdb/packages/Packages.h"
#include "platform/db/OraError.h"
#include "platform/db/Registry.h"

namespace erpdb {

namespace {
constexpr int kInvalidPassword = 988;  // ORA-00988: missing or invalid password(s)

void runFiles(db::Connection& conn, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) {
        try {
            conn.runScript(text);
        } catch (const db::OraError& e) {
            throw db::OraError(e.code(), e.text() + " (in " + name + ")");
        }
    }
}
}  // namespace

void registerPackages() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& reg = db::Registry::instance();
        packages::registerPkgMerix(reg);
        packages::registerPkgRpl(reg);
        packages::registerPkgErro(reg);
        packages::registerFunctions(reg);
        packages::registerPkgInconsistenciaContabil(reg);
        packages::registerFiscal(reg);
        packages::registerEntidades(reg);
        packages::registerPkgVendas(reg);
        packages::registerPkgPedido(reg);
        packages::registerPkgTabelaPreco(reg);
        packages::registerPkgEstoque(reg);
        packages::registerPkgSaldoEstoque(reg);
        packages::registerPkgRomaneio(reg);
        packages::registerPkgNotaSaida(reg);
        packages::registerPkgItemPedido(reg);
        packages::registerDevolucao(reg);
        db::Connection::onOpen([](db::Connection& c) { createSessionTables(c); });
    });
}

bool isValidPassword(const std::string& password) {
    if (password.empty() || password.size() > 30) return false;
    if (!std::isalpha(static_cast<unsigned char>(password[0]))) return false;
    for (unsigned char c : password)
        if (!(std::isalnum(c) || c == '_' || c == '$' || c == '#')) return false;
    return true;
}

std::string generatePassword() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr size_t letters = 52, all = sizeof(alphabet) - 1;
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw db::OraError(kInvalidPassword, "missing or invalid password(s): no random source");
    std::string pw;
    // Bytes beyond the last whole multiple of the alphabet size are drawn again: no modulo bias.
    for (size_t i = 0; i < sizeof bytes; ++i) {
        unsigned char b = bytes[i];
        size_t range = i == 0 ? letters : all;
        size_t limit = 256 - 256 % range;
        while (b >= limit) {
            if (RAND_bytes(&b, 1) != 1)
                throw db::OraError(kInvalidPassword, "missing or invalid password(s): no random source");
        }
        pw += alphabet[b % range];
    }
    return pw;
}

std::shared_ptr<db::Connection> createDatabase(const std::string& path, bool demo,
                                               const std::string& rolePassword) {
    if (!isValidPassword(rolePassword))
        throw db::OraError(kInvalidPassword, "missing or invalid password(s)");
    registerPackages();
    auto conn = db::Connection::create(path);
    try {
        // Checked above to be a plain password word, so it can stand in the statement as it is.
        conn->exec(std::string("CREATE ROLE ") + kUserRole + " IDENTIFIED BY " + rolePassword);
        runFiles(*conn, schemaFiles());
        createAuditTriggers(*conn);
        if (demo) runFiles(*conn, demoFiles());
        createSessionTables(*conn);
    } catch (...) {
        // A half-built database would only fail later, and block a new attempt on the same path.
        conn.reset();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
        throw;
    }
    return conn;
}

std::shared_ptr<db::Connection> open(const std::string& path, const std::string& user,
                                     const std::string& password) {
    registerPackages();
    return db::Connection::open(path, user, password);
}

std::shared_ptr<db::Connection> openAsOwner(const std::string& path) {
    registerPackages();
    return db::Connection::openAsOwner(path);
}

}  // namespace erpdb
