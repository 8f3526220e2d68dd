// Start-up of the libraries beside a grid translation file: the built erphost runs from a folder of
// its own (hard links to the build), so what lies beside it is the test's choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "erpdb/Erpdb.h"
#include "host/tests/HostPrintFixture.h"

namespace {

namespace fs = std::filesystem;

// Links (or copies, across file systems) the host and the libraries into `dir`.
void placeHost(const fs::path& dir) {
    const fs::path bin = std::getenv("ERP_BIN_DIR");
    for (const char* f : {"erphost", "libledgerpatch.so", "liborderpatch.so", "libstockpatch.so"}) {
        std::error_code ec;
        fs::create_hard_link(bin / f, dir / f, ec);
        if (ec) fs::copy_file(bin / f, dir / f);
    }
}

TEST(HostStartup, ATranslationFileThatCannotBeReadStopsOnlyTheLibraries) {
    struct Case {
        const char* name;
        void (*besideHost)(const fs::path& ini);
        bool started;
    } cases[] = {
        {"no file", [](const fs::path&) {}, true},
        {"a readable file", [](const fs::path& ini) { std::ofstream(ini) << "[Portuguese]\nA=B\n[English]\nA=C\n"; }, true},
        {"a folder of that name", [](const fs::path& ini) { fs::create_directory(ini); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = hostprint::newTestFolder("erp_startup_");
        placeHost(dir);
        c.besideHost(dir / "traducaodevexpress.ini");
        const std::string db = (dir / "erp.db").string();
        erpdb::createDatabase(db, true, "pw_Test1");
        const fs::path log = dir / "erphost.log";
        const std::string cmd = "env -u ERP_SETTINGS -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ERP_DATABASE_ROLE_PASSWORD=pw_Test1 ERP_PASSWORD=" +
                                std::string(hostprint::kPassword) + " " + (dir / "erphost").string() + " --db " + db +
                                " --user " + hostprint::kUser + " > " + log.string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        const std::string out = hostprint::readFile(log);
        EXPECT_EQ(rc, 0) << out;
        for (const char* lib : {"ledgerpatch", "orderpatch", "stockpatch"}) {
            const std::string failed = std::string("could not start ") + lib + ": Cannot open file \"" +
                                       (dir / "traducaodevexpress.ini").string() + "\"";
            const std::string loaded = std::string("erphost: ") + lib + " loaded";
            EXPECT_EQ(out.find(failed) != std::string::npos, !c.started) << lib << "\n" << out;
            EXPECT_EQ(out.find(loaded) != std::string::npos, c.started) << lib << "\n" << out;
        }
        EXPECT_NE(out.find("LibExit called, libraries unloaded"), std::string::npos) << out;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// Without --settings or ERP_SETTINGS the host reads the settings made beside the database file
// (erp.db -> erp.ini): the demo starts with `erphost --db demo/erp.db` alone.
TEST(HostStartup, SettingsBesideTheDatabaseFile) {
    const fs::path dir = hostprint::newTestFolder("erp_startup_ini_");
    const std::string db = (dir / "erp.db").string();
    erpdb::createDatabase(db, true, "pw_Test1");
    const fs::path log = dir / "erphost.log";
    const std::string cmd = "env -u ERP_SETTINGS -u ERP_DATABASE_ROLE_PASSWORD -u DISPLAY -u WAYLAND_DISPLAY "
                            "QT_QPA_PLATFORM=offscreen ERP_PASSWORD=" +
                            std::string(hostprint::kPassword) + " " + std::getenv("ERP_BIN_DIR") + "/erphost --db " + db +
                            " --user " + hostprint::kUser + " > " + log.string() + " 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0) << "no settings anywhere: the role password is missing";
    EXPECT_NE(hostprint::readFile(log).find("ORA-01979"), std::string::npos) << hostprint::readFile(log);
    std::ofstream(dir / "erp.ini") << "[database]\nrole_password=pw_Test1\n";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << hostprint::readFile(log);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A window export called modally offscreen returns once the window closes; asked to, the host
// closes each window after its first show (else a script would wait for a person forever).
TEST(HostStartup, ModalCallOffscreenReturnsWhenAskedToCloseTheWindow) {
    const fs::path dir = hostprint::newTestFolder("erp_modal_");
    placeHost(dir);
    const std::string db = (dir / "erp.db").string();
    erpdb::createDatabase(db, true, "pw_Test1");
    for (const char* ask : {"--close-after-show", "ERP_CLOSE_AFTER_SHOW=1"}) {
        SCOPED_TRACE(ask);
        const bool option = std::string(ask).rfind("--", 0) == 0;
        const fs::path log = dir / "erphost.log";
        const std::string cmd = "env -u ERP_SETTINGS -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen ERP_DATABASE_ROLE_PASSWORD=pw_Test1 ERP_PASSWORD=" +
                                std::string(hostprint::kPassword) + (option ? "" : std::string(" ") + ask) + " timeout 120 " +
                                (dir / "erphost").string() + " call ledgerpatch ex_entidade2 --modal" +
                                (option ? std::string(" ") + ask : "") + " --db " + db + " --user " + hostprint::kUser +
                                " > " + log.string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        const std::string out = hostprint::readFile(log);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("erphost: closing TF_Entidade2"), std::string::npos) << out;
        EXPECT_NE(out.find("erphost: libraries unloaded"), std::string::npos) << out;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
