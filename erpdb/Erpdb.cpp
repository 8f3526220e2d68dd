#include "erpdb/Erpdb.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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
// The rounds of the password hashes in the tests' ready-made databases (production's count is
// the engine's): each login of a test run then costs a fraction of a millisecond, not tens.
constexpr int kTestFileHashIterations = 1000;

// `testFile`: a ready-made database for the tests, its users' and role's hashes made cheap.
std::shared_ptr<db::Connection> buildDatabase(const std::string& path, bool demo, const std::string& rolePassword,
                                              bool testFile = false) {
    auto conn = db::Connection::create(path);
    if (testFile) conn->hashPasswordsForTestFiles(kTestFileHashIterations);
    try {
        // Checked by the caller to be a plain password word, so it can stand in the statement as it is.
        conn->exec(std::string("CREATE ROLE ") + kUserRole + " IDENTIFIED BY " + rolePassword);
        runFiles(*conn, schemaFiles());
        createAuditTriggers(*conn);
        createViewTriggers(*conn);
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

// The identity of a loaded library file (path, size, time), so that a rebuilt engine never reuses
// a database an older one made.
std::string libraryIdentity(const void* symbol) {
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) return "?";
    struct stat st {};
    if (::stat(info.dli_fname, &st) != 0) return info.dli_fname;
    return std::string(info.dli_fname) + ":" + std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) +
           "." + std::to_string(st.st_mtim.tv_nsec);
}

// The name of a ready-made database: a digest of everything that goes into one (scripts, the
// engine and packages as built, the role password; none for the base of a kind) and of the hour,
// as the demo rows are dated from SYSDATE.
std::string templateName(bool demo, const std::string* rolePassword) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    auto add = [&](const std::string& s) {
        EVP_DigestUpdate(ctx, s.data(), s.size());
        EVP_DigestUpdate(ctx, "\0", 1);
    };
    add(demo ? "demo" : "schema");
    add(rolePassword ? "role " + *rolePassword : std::string("base"));
    for (const auto& [name, text] : schemaFiles()) add(name), add(text);
    if (demo)
        for (const auto& [name, text] : demoFiles()) add(name), add(text);
    add(libraryIdentity(reinterpret_cast<const void*>(&db::Connection::create)));
    add(libraryIdentity(reinterpret_cast<const void*>(&templateName)));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char hour[32];
    std::strftime(hour, sizeof hour, "%Y-%m-%d %H", &local);
    add(hour);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(ctx, digest, &size);
    EVP_MD_CTX_free(ctx);
    std::string hex;
    char b[3];
    for (unsigned int i = 0; i < 16 && i < size; ++i) std::snprintf(b, sizeof b, "%02x", digest[i]), hex += b;
    return std::string(demo ? "demo-" : "schema-") + (rolePassword ? "" : "base-") + hex + ".db";
}

// The role password the base of a kind is built with; a database for another password is that
// base with the role's password set again.
constexpr const char* kTemplateRolePassword = "ModeloDeBase1";

// Gives the user role of the database file at PATH (one no connection has open) the password
// ROLEPASSWORD, as the engine's ALTER ROLE stores it.
void setRolePassword(const std::string& path, const std::string& rolePassword) {
    auto owner = db::Connection::openAsOwner(path);
    owner->hashPasswordsForTestFiles(kTestFileHashIterations);
    owner->exec(std::string("ALTER ROLE ") + kUserRole + " IDENTIFIED BY " + rolePassword);
}

// A ready-made database in DIR, made by MAKE(path) when missing. Tests started together all miss
// the same one: one makes it while the others wait on a lock beside it (the kernel lets go of it
// when its holder ends). Made under a name of its own and renamed into place, so a racing test
// never copies a half-made file.
template <typename Make>
std::filesystem::path readyMade(const std::filesystem::path& dir, const std::string& name, Make&& make) {
    namespace fs = std::filesystem;
    const fs::path tpl = dir / name;
    std::error_code ec;
    if (fs::exists(tpl, ec)) return tpl;
    fs::create_directories(dir, ec);
    struct Lock {
        int fd = -1;
        ~Lock() {
            if (fd >= 0) ::close(fd);
        }
    } lock;
    lock.fd = ::open((tpl.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock.fd >= 0) ::flock(lock.fd, LOCK_EX);
    if (fs::exists(tpl, ec)) return tpl;
    const fs::path tmp = dir / (name + "." + std::to_string(::getpid()) + ".tmp");
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(tmp.string() + suffix, ec);
    try {
        make(tmp.string());
    } catch (...) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(tmp.string() + suffix, ec);
        throw;
    }
    fs::rename(tmp, tpl);
    return tpl;
}

// Test runs make hundreds of equal databases; with ERP_DB_TEMPLATE_DIR set (the test environment
// sets it) they are copies of ready-made ones kept there, each a file of its own. Each kind (demo
// or not) is built once, as a base; the database for a role password is a copy of the base with
// that password set, made once per password, so a generated password costs one hash, not a build.
// These files are for tests only: their users' and role's password hashes have few rounds.
std::shared_ptr<db::Connection> copyOfTemplate(const std::string& dir, const std::string& path, bool demo,
                                               const std::string& rolePassword) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string own = templateName(demo, &rolePassword);
    if (!fs::exists(fs::path(dir) / own, ec)) {
        // Made for an earlier hour or engine: never read again.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.is_regular_file(ec) && e.last_write_time(ec) < old) fs::remove(e.path(), ec);
    }
    const fs::path tpl = readyMade(dir, own, [&](const std::string& tmp) {
        const fs::path base = readyMade(dir, templateName(demo, nullptr), [&](const std::string& baseTmp) {
            // Closing the connection checkpoints the WAL into the file.
            buildDatabase(baseTmp, demo, kTemplateRolePassword, true).reset();
        });
        std::error_code copyError;
        fs::copy_file(base, tmp, fs::copy_options::overwrite_existing, copyError);
        if (copyError) throw db::OraError(1501, "CREATE DATABASE failed: " + copyError.message() + ": " + tmp);
        setRolePassword(tmp, rolePassword);
    });
    // The new file exists only for its owner, as Connection::create makes it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) throw db::OraError(1501, "CREATE DATABASE failed: the file " + path + " exists");
        throw db::OraError(1501, "CREATE DATABASE failed: " + std::string(std::strerror(errno)) + ": " + path);
    }
    ::close(fd);
    fs::copy_file(tpl, path, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(path);
        throw db::OraError(1501, "CREATE DATABASE failed: " + ec.message() + ": " + path);
    }
    return db::Connection::openAsOwner(path);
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
        packages::registerPkgFuncionario(reg);
        packages::registerPkgParametroFornecedor(reg);
        packages::registerPkgCpr(reg);
        packages::registerPkgParametroCliente(reg);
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
    if (const char* dir = std::getenv("ERP_DB_TEMPLATE_DIR"); dir != nullptr && *dir != '\0')
        return copyOfTemplate(dir, path, demo, rolePassword);
    return buildDatabase(path, demo, rolePassword);
}

std::shared_ptr<db::Connection> open(const std::string& path, const std::string& user,
                                     const std::string& password) {
    registerPackages();
    return db::Connection::open(path, user, password);
}

std::shared_ptr<db::Connection> openWithRole(const std::string& path, const std::string& user,
                                             const std::string& password, const std::string& rolePassword) {
    registerPackages();
    return db::Connection::open(path, user, password, kUserRole, rolePassword);
}

std::shared_ptr<db::Connection> openAsOwner(const std::string& path) {
    registerPackages();
    return db::Connection::openAsOwner(path);
}

}  // namespace erpdb
