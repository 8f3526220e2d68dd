// The host's road into a library: login, hand-over rows written and deleted, DBSync on the real
// library, a second hand-over, LibExit and unloading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "erpdb/Erpdb.h"
#include "host/Host.h"
#include "platform/db/OraError.h"

namespace {

struct HostTest : ::testing::Test {
    void SetUp() override {
        static int argc = 1;
        static char arg0[] = "host_tests";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        static std::atomic<int> n{0};
        dir = std::filesystem::temp_directory_path() / ("erp_host_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir);
        path = (dir / "erp.db").string();
        auto owner = erpdb::createDatabase(path, true, "pw_Test1");
        // The deployment's role password, put back as it was at the end: later tests of the same
        // process log in to databases made with their own.
        if (const char* antes = std::getenv("ERP_DATABASE_ROLE_PASSWORD")) senhaAntes = antes;
        ::setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
        owner->exec("CREATE USER FATURISTA IDENTIFIED BY fat_123");
        owner->exec("GRANT MERIX_USER TO FATURISTA");
    }
    void TearDown() override {
        if (senhaAntes) ::setenv("ERP_DATABASE_ROLE_PASSWORD", senhaAntes->c_str(), 1);
        else ::unsetenv("ERP_DATABASE_ROLE_PASSWORD");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<std::string> senhaAntes;
    int handOverRows(db::Connection& c) {
        auto cur = c.execute("select count(*) from merix.merix_session where name like '*BDE*%'");
        cur->next();
        return int(cur->value(0).asInt());
    }
    std::filesystem::path dir;
    std::string path;
};

}  // namespace

TEST_F(HostTest, LoginIsChecked) {
    host::Host h;
    EXPECT_THROW(h.login({path, "FATURISTA", "wrong"}), db::OraError);
    EXPECT_THROW(h.login({path, "NOBODY", "x"}), db::OraError);
    EXPECT_NO_THROW(h.login({path, "FATURISTA", "fat_123"}));
    EXPECT_EQ(h.connection()->user(), "FATURISTA");
}

// The login enables the users' role with the deployment's role password; without the right one
// the connection is refused with Oracle's message.
TEST_F(HostTest, LoginNeedsTheRolePassword) {
    for (const char* setting : {"wrong_Pw1", "", "pw_Test1 IDENTIFIED BY x", "PW_TEST1X"}) {
        SCOPED_TRACE(setting);
        ::setenv("ERP_DATABASE_ROLE_PASSWORD", setting, 1);
        host::Host h;
        try {
            h.login({path, "FATURISTA", "fat_123"});
            ADD_FAILURE() << "logged in";
        } catch (const db::OraError& e) {
            EXPECT_EQ(e.code(), 1979) << e.what();
            EXPECT_STREQ(e.what(), "ORA-01979: missing or invalid password for role 'MERIX_USER'");
        }
        EXPECT_EQ(h.connection(), nullptr);
    }
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
    host::Host h;
    h.login({path, "FATURISTA", "fat_123"});
    auto cur = h.connection()->execute("SELECT COUNT(*) FROM MERIX_FIS.EMPRESA");
    EXPECT_TRUE(cur->next());
}

// A wrong user password is what the login says whatever the role password: the role's is
// checked with it, but its refusal comes second.
TEST_F(HostTest, LoginSaysAWrongPasswordBeforeTheRolePassword) {
    for (const char* setting : {"pw_Test1", "wrong_Pw1", "", "pw_Test1 IDENTIFIED BY x"}) {
        SCOPED_TRACE(setting);
        ::setenv("ERP_DATABASE_ROLE_PASSWORD", setting, 1);
        host::Host h;
        try {
            h.login({path, "FATURISTA", "wrong"});
            ADD_FAILURE() << "logged in";
        } catch (const db::OraError& e) {
            EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; logon denied");
        }
        EXPECT_EQ(h.connection(), nullptr);
    }
    ::setenv("ERP_DATABASE_ROLE_PASSWORD", "pw_Test1", 1);
}

TEST_F(HostTest, HandOverToEachLibrary) {
    host::Host h;
    h.setLibraryFolder(std::getenv("ERP_BIN_DIR"));
    h.login({path, "FATURISTA", "fat_123", 2, 1});
    for (const char* name : {"ledgerpatch", "orderpatch", "stockpatch"}) {
        SCOPED_TRACE(name);
        auto& lib = h.load(name);
        h.handOver(lib);
        EXPECT_TRUE(lib.synced);
        EXPECT_EQ(handOverRows(*h.connection()), 0);
        h.handOver(lib);  // DBSync may be called again
        EXPECT_EQ(handOverRows(*h.connection()), 0);
    }
    // Another session never sees the rows (they are written and deleted in one transaction).
    auto other = erpdb::open(path, "FATURISTA", "fat_123");
    EXPECT_EQ(handOverRows(*other), 0);
    h.unloadAll();
    EXPECT_TRUE(h.libraries().empty());
}

TEST_F(HostTest, LibraryLoadsAgainAfterLibExit) {
    host::Host h;
    h.setLibraryFolder(std::getenv("ERP_BIN_DIR"));
    h.login({path, "FATURISTA", "fat_123"});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto& lib = h.load("ledgerpatch");
        EXPECT_NO_THROW(h.handOver(lib));
        h.unloadAll();
    }
}

TEST_F(HostTest, OnlyWindowExportsAreCalledAsWindows) {
    host::Host h;
    h.setLibraryFolder(std::getenv("ERP_BIN_DIR"));
    h.login({path, "FATURISTA", "fat_123"});
    auto& lib = h.load("ledgerpatch");
    h.handOver(lib);
    for (const char* name : {"DBSync", "LibExit", "ex_ImpressaoNotaSaidaSormaki", "no_such_export"})
        EXPECT_THROW(h.callWindow(lib, name, true), std::runtime_error) << name;
    EXPECT_TRUE(host::isWindowExport("ex_entidade2"));
    EXPECT_TRUE(host::isWindowExport("Ex_F_DigitacaoPedido"));
}
