#pragma once
// The stand-in host: owns the database connection, logs in, loads the libraries, hands the
// connection over through DBSync and calls their exports by name.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace host {

struct LoadedLibrary {
    std::string name;  // "ledgerpatch"
    std::string path;  // the file that was loaded
    void* handle = nullptr;
    std::vector<std::string> exports;
    bool synced = false;
    int handOvers = 0;  // DBSync calls made (a company change makes one more)
};

// A company the logged-in user may work with (MERIX.EMPRESAS_PERMITIDAS).
struct Company {
    int code = 0;
    std::string name;  // RAZAO_SOCIAL
};

struct LoginData {
    std::string database;  // file path ("SERVER NAME")
    std::string user;
    std::string password;
    int language = 1;        // 1 Portuguese, 2 Spanish, 3 English
    int defaultCompany = 1;  // "DEFAULT COMPANY"
};

class Host {
public:
    Host();
    ~Host();  // LibExit of every library still loaded, then unload

    // Opens the database as the user (ORA-01017 when the login is refused) and enables the ERP
    // users' role with the deployment's `database/role_password` (ORA-01979 when it is wrong). A
    // file that is not there is never created: it is refused as a database nobody can reach
    // (ORA-12154).
    void login(const LoginData& data);

    // The companies the connected user may work with, by code.
    std::vector<Company> companies() const;
    // The session's company and its RAZAO_SOCIAL ("" when the company has no row).
    int company() const { return login_.defaultCompany; }
    std::string companyName() const;
    // Makes `code` the session's company and tells every library through the hand-over (DBSync
    // again), as a new login would. A company the user may not work with is refused.
    void changeCompany(int code);
    const std::shared_ptr<db::Connection>& connection() const { return conn_; }
    const LoginData& loginData() const { return login_; }

    // Folder the libraries are loaded from (default: the folder of the running executable).
    void setLibraryFolder(const std::string& folder) { folder_ = folder; }
    const std::string& libraryFolder() const { return folder_; }

    // Loads lib<name>.so (RTLD_LOCAL, so equal export names never collide) and reads its exports.
    LoadedLibrary& load(const std::string& name);
    LoadedLibrary* find(const std::string& name);
    const std::vector<std::unique_ptr<LoadedLibrary>>& libraries() const { return libs_; }

    // Writes the hand-over rows and calls DBSync(nullptr, connection, nullptr). The rows are
    // written and read inside one transaction that is committed only after the library deleted
    // them, so their password is never visible to another session.
    void handOver(LoadedLibrary& lib);

    // A window export: (ignored, Modal).
    void callWindow(LoadedLibrary& lib, const std::string& exportName, bool modal);
    // The address of an export, or nullptr.
    void* symbol(LoadedLibrary& lib, const std::string& exportName);

    // Loads each library and hands the connection over. A library that cannot be loaded or whose
    // start-up failed is unloaded and left out; the others go on. Returns one message per
    // library left out: "could not start NAME: reason".
    std::vector<std::string> start(const std::vector<std::string>& names);

    // LibExit, then dlclose.
    void unload(LoadedLibrary& lib);
    void unloadAll();

    // The hand-over rows as the host writes them (name without the prefix, value).
    std::vector<std::pair<std::string, std::string>> handOverParameters() const;

private:
    std::shared_ptr<db::Connection> conn_;
    LoginData login_;
    std::string folder_;
    std::vector<std::unique_ptr<LoadedLibrary>> libs_;
};

// The window exports (ex_entidade2, Ex_F_...): (ignored, Modal).
bool isWindowExport(const std::string& name);

// Folder of the running executable.
std::string executableFolder();

}  // namespace host
