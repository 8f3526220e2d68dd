// The database file holds password hashes and, for a moment, the hand-over password: only its
// owner may read it, and what is deleted does not stay readable in it.
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TestDb.h"

namespace db::test {
namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(DatabaseFile, CreatedForItsOwnerOnly) {
    TempDir dir;
    const std::string path = dir.file("erp.db");
    mode_t old = umask(022);  // the usual default, which leaves files readable by everyone
    auto c = Connection::create(path);
    umask(old);
    c->exec("CREATE TABLE MERIX.T (ID NUMBER(10))");
    c->exec("INSERT INTO MERIX.T (ID) VALUES (1)");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        struct stat st {};
        ASSERT_EQ(::stat((path + suffix).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_THROW(Connection::create(path), OraError);  // never over an existing file
}

TEST(DatabaseFile, DeletedRowsAreOverwritten) {
    TempDir dir;
    const std::string path = dir.file("erp.db");
    {
        auto c = Connection::create(path);
        c->exec("CREATE TABLE MERIX.SESSAO (NAME VARCHAR2(40), C_VALUE VARCHAR2(40))");
        c->exec("CREATE USER VENDEDOR IDENTIFIED BY Segredo1");
    }
    const std::string secret = "Hand0ver_Secret_4711";
    std::vector<std::shared_ptr<Connection>> conns = {Connection::openAsOwner(path),
                                                      Connection::open(path, "VENDEDOR", "Segredo1")};
    for (auto& c : conns) {
        // SQLite's build may leave this off by default; every connection sets it.
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(c->handle(), "PRAGMA secure_delete", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
    }
    // The host's hand-over: rows written and deleted in one transaction.
    auto& c = *conns[0];
    c.startTransaction();
    c.exec("INSERT INTO MERIX.SESSAO (NAME, C_VALUE) VALUES ('*BDE*PASSWORD', '" + secret + "')");
    c.exec("DELETE FROM MERIX.SESSAO");
    c.commit();
    conns.clear();
    for (const char* suffix : {"", "-wal"}) EXPECT_EQ(bytesOf(path + suffix).find(secret), std::string::npos) << suffix;
}

}  // namespace
}  // namespace db::test
