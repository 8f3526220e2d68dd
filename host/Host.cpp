/*
 * Logs on to the database, loads the program's libraries and hands each one the connection. login
 * sets conn_ and login_, which handOver needs; start then loads each library and calls its DBSync
 * export, after which callWindow can open its windows. A change of company goes to the database
 * first and then to the libraries already synced. The libraries live in libs_ until unload gives
 * each a chance to clean up through LibExit and closes it.
 */
#include "host/Host.h"

#include <dlfcn.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "erpdb/Erpdb.h"
#include "host/ElfExports.h"
#include "platform/db/Locks.h"
#include "platform/db/OraError.h"
#include "platform/settings/Settings.h"

namespace host {

std::string executableFolder() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the current directory stands in, and library paths become
    // relative to it.
    return ec ? std::string(".") : p.parent_path().string();
}

Host::Host() : folder_(executableFolder()) {}

Host::~Host() {
    // An exception leaving a destructor would end the program, so errors raised while unloading
    // stop here.
    try {
        unloadAll();
    } catch (...) {
    }
}

void Host::login(const LoginData& data) {
    // SQLite would make an empty database of a mistyped path; the host never does.
    std::error_code ec;
    if (data.database.empty() || !std::filesystem::is_regular_file(data.database, ec))
        throw db::OraError(12154, "TNS:could not resolve the connect identifier specified (" + data.database + ")");
    // How long a statement waits for another workstation's lock before ORA-30006 (the
    // environment's ERP_DATABASE_LOCK_WAIT_MS, or the settings file).
    if (const std::string espera = settings::value("database/lock_wait_ms"); !espera.empty()) {
        int ms = 0;
        const auto [fim, ec] = std::from_chars(espera.data(), espera.data() + espera.size(), ms);
        // The whole text must be a number of zero or more: "500" is taken, while "500ms", "-1" or
        // a value too large for int leaves the default wait untouched.
        if (ec == std::errc() && fim == espera.data() + espera.size() && ms >= 0) db::locks::setDefaultWaitMs(ms);
    }
    // With the logon: the role every ERP user works through, enabled by the deployment's role
    // password, which the connection is refused without (its password checked beside the
    // user's); then the session's NLS settings and the company it hands to the libraries.
    const std::string rolePassword = settings::value("database/role_password");
    // Only a plain password word is ever tried (it is what SET ROLE could take); a wrong logon
    // still says so first.
    if (!erpdb::isValidPassword(rolePassword)) {
        erpdb::open(data.database, data.user, data.password);
        throw db::OraError(db::ora::InvalidRolePassword,
                           std::string("missing or invalid password for role '") + erpdb::kUserRole + "'");
    }
    auto conn = erpdb::openWithRole(data.database, data.user, data.password, rolePassword);
    conn->keepReaderReady();
    conn->exec("BEGIN MERIX.SET_NLS_PARAMETERS; END;");
    db::ParamList p;
    p.add("empresa", data.defaultCompany);
    conn->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    // The members are set only once every step has worked, so a failed logon keeps the previous
    // connection and login data.
    conn_ = std::move(conn);
    login_ = data;
}

std::vector<Company> Host::companies() const {
    std::vector<Company> list;
    // Without a logon the list is empty rather than an error, and changeCompany relies on its own
    // check before asking for it.
    if (!conn_) return list;
    auto cur = conn_->execute(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM MERIX.EMPRESAS_PERMITIDAS P, MERIX_FIS.EMPRESA E "
        "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA ORDER BY E.CODIGO_EMPRESA");
    while (cur->next()) list.push_back({int(cur->value(0).asInt()), cur->value(1).asString()});
    return list;
}

std::string Host::companyName() const {
    if (!conn_) return {};
    db::ParamList p;
    p.add("empresa", login_.defaultCompany);
    auto cur = conn_->execute("SELECT RAZAO_SOCIAL FROM MERIX_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa", &p);
    return cur->next() ? cur->value(0).asString() : std::string();
}

void Host::changeCompany(int code) {
    if (!conn_) throw std::runtime_error("not logged in");
    bool allowed = false;
    for (const Company& c : companies()) allowed = allowed || c.code == code;
    if (!allowed) throw std::runtime_error("Empresa " + std::to_string(code) + " não permitida para o usuário " + login_.user);
    db::ParamList p;
    p.add("empresa", code);
    conn_->exec("BEGIN MERIX.PKG_MERIX.SET_EMPRESA(:empresa); END;", &p);
    // Must precede the loop: handOver takes the company from login_, and the libraries would
    // otherwise be given the old code.
    login_.defaultCompany = code;
    for (auto& lib : libs_)
        if (lib->handle && lib->synced) handOver(*lib);
}

LoadedLibrary* Host::find(const std::string& name) {
    for (auto& l : libs_)
        if (l->name == name) return l.get();
    return nullptr;
}

LoadedLibrary& Host::load(const std::string& name) {
    // A library is loaded once per name, compared exactly as given, so a bare name and a full path
    // to the same file count as two entries.
    if (auto* l = find(name)) return *l;
    // A bare name such as "vendas" becomes libvendas.so in the program's folder; a name with a
    // slash is used as a path.
    std::string file = name.find('/') != std::string::npos ? name : folder_ + "/lib" + name + ".so";
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. RTLD_LOCAL keeps the
    // libraries' symbols out of each other's lookups, as they share export names such as DBSync.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) throw std::runtime_error(std::string("cannot load ") + file + ": " + dlerror());
    // Held by pointer, so the reference returned stays valid when libs_ grows.
    auto lib = std::make_unique<LoadedLibrary>();
    lib->name = name;
    lib->handle = h;
    lib->path = libraryPath(h);
    if (lib->path.empty()) lib->path = file;
    lib->exports = exportedNames(lib->path);
    libs_.push_back(std::move(lib));
    return *libs_.back();
}

std::vector<std::pair<std::string, std::string>> Host::handOverParameters() const {
    return {
        {"SERVER NAME", login_.database},
        {"USER NAME", login_.user},
        {"PASSWORD", login_.password},
        {"LANGUAGE", std::to_string(login_.language)},
        {"DEFAULT COMPANY", std::to_string(login_.defaultCompany)},
    };
}

void* Host::symbol(LoadedLibrary& lib, const std::string& exportName) {
    return lib.handle ? dlsym(lib.handle, exportName.c_str()) : nullptr;
}

// Passes the login parameters as rows of merix_session, which DBSync can read on the connection it
// receives, and deletes them once it returns. Throws when there is no logon or no DBSync export.
void Host::handOver(LoadedLibrary& lib) {
    if (!conn_) throw std::runtime_error("not logged in");
    auto dbsync = reinterpret_cast<void (*)(void*, void*, void*)>(symbol(lib, "DBSync"));
    if (!dbsync) throw std::runtime_error(lib.name + " has no DBSync export");
    // A transaction that is already open belongs to the caller, so it is neither committed nor
    // rolled back here.
    bool own = !conn_->inTransaction();
    if (own) conn_->startTransaction();
    try {
        int order = 1;
        for (auto& [name, value] : handOverParameters()) {
            db::ParamList p;
            p.add("NAME", "*BDE*" + name);
            p.add("C_VALUE", value);
            // N_VALUE numbers the rows 1 to 5 in the order of handOverParameters, from
            // "*BDE*SERVER NAME" to "*BDE*DEFAULT COMPANY".
            p.add("N_VALUE", order++);
            conn_->exec("insert into merix.merix_session (name, c_value, n_value) values (:NAME, :C_VALUE, :N_VALUE)", &p);
        }
        dbsync(nullptr, conn_.get(), nullptr);
        // Whatever the library left of the rows goes with them.
        conn_->exec("delete merix.merix_session where name like '*BDE*%'");
        if (own) conn_->commit();
    } catch (...) {
        if (own && conn_->inTransaction()) conn_->rollback();
        throw;
    }
    // Reached only after success; changeCompany repeats the handover just for libraries marked so.
    lib.synced = true;
    ++lib.handOvers;
}

// One library's failure does not stop the rest: its message is collected and the loop goes on, so
// an empty result means that all of them started.
std::vector<std::string> Host::start(const std::vector<std::string>& names) {
    std::vector<std::string> failures;
    for (const auto& name : names) {
        try {
            handOver(load(name));
        } catch (const std::exception& e) {
            failures.push_back("could not start " + name + ": " + e.what());
            // When load itself failed there is nothing to find, because a library enters libs_ as
            // load's last step. One that loaded but failed its handover is closed and removed.
            if (auto* lib = find(name)) {
                unload(*lib);
                std::erase_if(libs_, [lib](const auto& l) { return l.get() == lib; });
            }
        }
    }
    return failures;
}

// The prefix is case-sensitive and must stand at the start: Ex_F_Teste passes, ex_f_Teste does
// not.
bool isWindowExport(const std::string& name) { return name == "ex_entidade2" || name.rfind("Ex_F_", 0) == 0; }

void Host::callWindow(LoadedLibrary& lib, const std::string& exportName, bool modal) {
    // Only window exports take (ignored, Modal); calling a print export so would hand it no window.
    if (!isWindowExport(exportName)) throw std::runtime_error(exportName + " is not a window export of " + lib.name);
    auto fn = reinterpret_cast<void (*)(void*, bool)>(symbol(lib, exportName));
    if (!fn) throw std::runtime_error(lib.name + " has no export " + exportName);
    fn(nullptr, modal);
}

void Host::unload(LoadedLibrary& lib) {
    // A null handle marks a library already closed, so a second call does nothing.
    if (!lib.handle) return;
    // LibExit is optional and has to run before dlclose, which may remove its code from memory.
    if (auto exitFn = reinterpret_cast<void (*)()>(symbol(lib, "LibExit"))) exitFn();
    dlclose(lib.handle);
    lib.handle = nullptr;
}

void Host::unloadAll() {
    // Unloaded in the reverse order of loading.
    for (auto it = libs_.rbegin(); it != libs_.rend(); ++it) unload(**it);
    libs_.clear();
}

}  // namespace host
