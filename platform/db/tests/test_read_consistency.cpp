// Oracle's read consistency: a cursor sees the data as of its open, whatever this session or
// another one writes, commits or rolls back while it is open; a cursor opened later sees what was
// committed by then, plus this session's own uncommitted writes.
#include "HeapEmUso.h"
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "TestDb.h"

namespace db::test {
namespace {

class ReadConsistency : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().exec("CREATE TABLE MERIX.T (ID NUMBER(10) PRIMARY KEY, V NUMBER(10))");
        for (int i = 1; i <= 3; ++i) db().exec("INSERT INTO MERIX.T (ID, V) VALUES (" + std::to_string(i) + ", " +
                                               std::to_string(i * 10) + ")");
        other_ = openAnother();
    }
    void TearDown() override {
        held_.reset();
        other_.reset();
        TestDb::TearDown();
    }
    // The values a cursor reads: the first row at once, the rest after `meanwhile`.
    static std::string readAround(Cursor& c, const std::function<void()>& meanwhile) {
        std::string out;
        if (c.next()) out = c.value(0).asString();
        meanwhile();
        while (c.next()) out += "," + c.value(0).asString();
        return out;
    }
    std::string now(Connection& c) {
        auto cur = c.execute(kSelect);
        return readAround(*cur, [] {});
    }
    static constexpr const char* kSelect = "SELECT V FROM MERIX.T ORDER BY ID";
    std::shared_ptr<Connection> other_;
    std::unique_ptr<Cursor> held_;  // a cursor left open on purpose
};

TEST_F(ReadConsistency, CursorSeesTheDataAsOfItsOpen) {
    const std::string before = "10,20,30", after = "11,21,31";
    auto own = [&] { db().exec("UPDATE MERIX.T SET V = V + 1"); };
    struct Case {
        const char* what;
        std::function<void()> beforeOpen;  // runs before the cursor opens
        std::function<void()> whileOpen;   // runs between its first row and the rest
        std::string cursor;                // what the cursor reads
        std::string session;               // what this session reads afterwards
        std::string others;                // what another session reads afterwards
    };
    const Case cases[] = {
        {"own automatic commit while open", [] {}, own, before, after, after},
        {"own write and commit while open", [] {},
         [&] {
             db().startTransaction();
             own();
             db().commit();
         },
         before, after, after},
        {"own write while open, left uncommitted", [] {},
         [&] {
             db().startTransaction();
             own();
         },
         before, after, before},
        {"own write and rollback while open", [] {},
         [&] {
             db().startTransaction();
             own();
             db().rollback();
         },
         before, before, before},
        {"opened after an own uncommitted write, then commit",
         [&] {
             db().startTransaction();
             own();
         },
         [&] { db().commit(); }, after, after, after},
        {"opened after an own uncommitted write, then rollback",
         [&] {
             db().startTransaction();
             own();
         },
         [&] { db().rollback(); }, after, before, before},
        {"another session commits while open", [] {}, [&] { other_->exec("UPDATE MERIX.T SET V = V + 1"); }, before,
         after, after},
        {"opened after another session's commit", [&] { other_->exec("UPDATE MERIX.T SET V = V + 1"); }, [] {}, after,
         after, after},
        {"opened after an own commit while an older cursor holds its snapshot",
         [&] {
             held_ = db().execute(kSelect);
             ASSERT_TRUE(held_->next());
             own();
         },
         [] {}, after, after, after},
        {"an older cursor still reads its own snapshot",
         [&] {
             held_ = db().execute(kSelect);
             ASSERT_TRUE(held_->next());
             own();
         },
         [&] {
             std::string rest;
             while (held_->next()) rest += "," + held_->value(0).asString();
             EXPECT_EQ(rest, ",20,30");
         },
         after, after, after},
    };
    // Each case with a cursor opened anew and with a query's cursor run again (parked by an
    // earlier read of the same text, as a closed query keeps it): the same rules hold.
    for (bool again : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (again ? ", cursor run again" : ""));
            std::unique_ptr<Cursor> spent;
            if (again) {
                spent = db().execute(kSelect);
                readAround(*spent, [] {});
                ASSERT_TRUE(spent->park());
            }
            c.beforeOpen();
            std::unique_ptr<Cursor> cur;
            if (again) {
                ASSERT_TRUE(spent->rerun(db(), kSelect, nullptr));
                cur = std::move(spent);
            } else {
                cur = db().execute(kSelect);
            }
            EXPECT_EQ(readAround(*cur, c.whileOpen), c.cursor);
            cur.reset();
            held_.reset();
            EXPECT_EQ(now(db()), c.session);
            EXPECT_EQ(now(*other_), c.others);
            if (db().inTransaction()) db().rollback();
            db().exec("UPDATE MERIX.T SET V = ID * 10");
        }
}

// A cursor read into memory at a commit (it was opened on the session's own uncommitted writes)
// gives back every kind of value as it read it: whole and decimal numbers, texts, dates, NULLs
// and blobs, row after row.
TEST_F(ReadConsistency, ACursorReadIntoMemoryKeepsEveryValue) {
    db().exec("CREATE TABLE MERIX.TIPOS (ID NUMBER(12), N NUMBER(12,2), T VARCHAR2(40), D DATE, B BLOB)");
    db().startTransaction();
    db().exec("INSERT INTO MERIX.TIPOS VALUES (1, 12.34, 'ação é', TO_DATE('2025-06-01 10:30:00', 'YYYY-MM-DD HH24:MI:SS'),"
              " NULL)");
    db().exec("INSERT INTO MERIX.TIPOS VALUES (-70000000000, NULL, NULL, NULL, NULL)");
    ParamList p;
    p.add("B", Value(Blob{0, 1, 255, 0}));
    db().exec("INSERT INTO MERIX.TIPOS VALUES (3, -0.5, '', SYSDATE, :B)", &p);
    // A whole day between other rows: its bytes are a date's, not a whole number's.
    db().exec("INSERT INTO MERIX.TIPOS VALUES (2, 7, 'x', TO_DATE('2025-06-02', 'YYYY-MM-DD'), :B)", &p);
    // Each row read twice: by value, and into the values the row before left (a record read
    // again holds the last row's texts and numbers).
    auto linhas = [](Cursor& c, bool commitDepoisDaPrimeira, Connection& conn) {
        std::vector<std::vector<Value>> out;
        std::vector<Value> lidos(size_t(c.columnCount()), Value(std::string(60, 'z')));
        while (c.next()) {
            std::vector<Value> r;
            for (int i = 0; i < c.columnCount(); ++i) {
                r.push_back(c.value(i));
                c.valueInto(i, lidos[size_t(i)]);
                EXPECT_EQ(lidos[size_t(i)].raw(), r.back().raw()) << "row " << out.size() << " column " << i;
            }
            out.push_back(std::move(r));
            if (commitDepoisDaPrimeira && out.size() == 1) conn.commit();
        }
        return out;
    };
    const char* sql = "SELECT ID, N, T, D, B FROM MERIX.TIPOS ORDER BY ID";
    auto direto = db().execute(sql);
    const auto esperado = linhas(*direto, false, db());
    direto.reset();
    auto cur = db().execute(sql);
    const auto lido = linhas(*cur, true, db());  // the commit reads the rest into memory
    ASSERT_EQ(lido.size(), 4u);
    ASSERT_EQ(lido.size(), esperado.size());
    for (size_t r = 0; r < lido.size(); ++r)
        for (size_t i = 0; i < lido[r].size(); ++i) {
            EXPECT_EQ(lido[r][i].raw(), esperado[r][i].raw()) << "row " << r << " column " << i;
        }
    EXPECT_TRUE(lido[0][4].isNull());
    EXPECT_EQ(lido[2][4].raw(), Value(Blob{0, 1, 255, 0}).raw());
    EXPECT_TRUE(lido[2][3].isDate());  // the whole day
    EXPECT_TRUE(lido[3][2].isNull());  // Oracle's empty text
}

// A large result read into memory at a commit comes back row after row as it was read, and the
// cursor gives back its memory as its reader goes past it: by its last row it holds a small
// part of the rows' bytes.
TEST_F(ReadConsistency, ACursorReadIntoMemoryGivesBackWhatItsReaderPassed) {
    constexpr int kRows = 5000;  // some 2.5 MB of text
    db().exec("CREATE TABLE MERIX.LONGOS (ID NUMBER(10), T VARCHAR2(500))");
    db().startTransaction();
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                           "INSERT INTO \"MERIX.LONGOS\" (ID, T) SELECT i, printf('%0500d', i) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // What the heap holds beyond SQLite's own.
    auto nosso = [] { return dbtest::HeapForaDoSqlite(); };
    auto cur = db().execute("SELECT ID, T FROM MERIX.LONGOS ORDER BY ID");
    ASSERT_TRUE(cur->next());
    db().commit();  // the cursor stood on this session's uncommitted rows: it reads the rest now
    const long long lidoNaMemoria = nosso();
    int id = 1;
    while (cur->next()) {
        ++id;
        ASSERT_EQ(cur->value(0).asInt(), id);
        const std::string t = std::to_string(id);
        ASSERT_EQ(cur->value(1).asString(), std::string(500 - t.size(), '0') + t);
        if (id == kRows - 1) {
            EXPECT_GT(lidoNaMemoria - nosso(), kRows * 500 * 8 / 10);
        }
    }
    EXPECT_EQ(id, kRows);
}

// A parked cursor runs again only where running its text anew would give the same statement:
// on its own connection while it lives, and while the catalog it was translated against stands.
TEST_F(ReadConsistency, ParkedCursorRunsAgainOnlyWhereItStillApplies) {
    auto parked = [&](Connection& on) {
        auto c = on.execute(kSelect);
        while (c->next()) {}
        EXPECT_TRUE(c->park());
        return c;
    };
    {
        auto c = parked(db());
        EXPECT_FALSE(c->rerun(*other_, kSelect, nullptr)) << "another session";
    }
    {
        auto c = parked(db());
        db().exec("ALTER TABLE MERIX.T ADD (W NUMBER(10))");
        EXPECT_FALSE(c->rerun(db(), kSelect, nullptr)) << "the table changed";
        auto fresh = db().execute(kSelect);
        EXPECT_TRUE(fresh->next());
    }
    {
        // Gone with its connection: the parked cursor holds no session open and outlives it.
        auto c = parked(*other_);
        std::weak_ptr<Connection> watch = other_;
        other_.reset();
        EXPECT_TRUE(watch.expired());
        auto third = openAnother();
        EXPECT_FALSE(c->rerun(*third, kSelect, nullptr));
        other_ = third;
    }
    {
        // Its statement text stays known while it is parked, however many others run meanwhile.
        auto c = parked(db());
        for (int i = 0; i < 2100; ++i) db().execute("SELECT " + std::to_string(i) + " FROM DUAL");
        EXPECT_FALSE(c->rerun(db(), "SELECT V FROM MERIX.T", nullptr)) << "another text";
        ASSERT_TRUE(c->rerun(db(), kSelect, nullptr));
        EXPECT_EQ(readAround(*c, [] {}), "10,20,30");
    }
}

// Right after a commit of its own the session has the newest pages in its own handle's cache;
// whichever handle then reads, a cursor opened there keeps its open's data through the session's
// writes, commits and rollbacks and another session's commits, be the statement short, long
// (more rows than a read into memory takes at an open), or grown long since its last run.
TEST_F(ReadConsistency, CursorsOpenedAfterAnOwnCommitKeepTheirData) {
    constexpr int Long = 300;
    db().exec("CREATE TABLE MERIX.L (ID NUMBER(10) PRIMARY KEY, V NUMBER(10))");
    db().exec("CREATE TABLE MERIX.G (ID NUMBER(10) PRIMARY KEY, V NUMBER(10))");
    db().exec("CREATE TABLE MERIX.X (N NUMBER(10))");
    db().exec("INSERT INTO MERIX.X (N) VALUES (0)");
    auto fill = [](Connection& on, const char* table, int from, int to) {
        on.startTransaction();
        for (int i = from; i <= to; ++i)
            on.exec(std::string("INSERT INTO MERIX.") + table + " (ID, V) VALUES (" + std::to_string(i) + ", " +
                    std::to_string(i * 10) + ")");
        on.commit();
    };
    fill(db(), "L", 1, Long);
    auto values = [](int rows, int plus) {
        std::string out;
        for (int i = 1; i <= rows; ++i) out += (i > 1 ? "," : "") + std::to_string(i * 10 + plus);
        return out;
    };
    struct Statement {
        const char* table;
        int rowsAtLastRun, rowsAtOpen;
    };
    const Statement statements[] = {{"T", 3, 3}, {"L", Long, Long}, {"G", 3, Long}};
    struct Meanwhile {
        const char* what;
        std::function<void(const std::string& update)> run;
        int plusAfter;  // what the values hold afterwards, for this session
    };
    const Meanwhile meanwhiles[] = {
        {"own automatic commit", [&](const std::string& u) { db().exec(u); }, 1},
        {"own write and commit",
         [&](const std::string& u) {
             db().startTransaction();
             db().exec(u);
             db().commit();
         },
         1},
        {"own write and rollback",
         [&](const std::string& u) {
             db().startTransaction();
             db().exec(u);
             db().rollback();
         },
         0},
        {"another session commits", [&](const std::string& u) { other_->exec(u); }, 1},
    };
    fill(db(), "G", 1, 3);
    // Each with a cursor opened anew and with the last run's cursor run again (parked).
    for (bool again : {false, true})
        for (const auto& st : statements)
            for (const auto& m : meanwhiles) {
                SCOPED_TRACE(std::string("table ") + st.table + ", " + m.what + (again ? ", cursor run again" : ""));
                const std::string select = std::string("SELECT V FROM MERIX.") + st.table + " ORDER BY ID";
                const std::string update = std::string("UPDATE MERIX.") + st.table + " SET V = V + 1";
                db().exec("DELETE FROM MERIX.G WHERE ID > 3");
                db().exec(std::string("UPDATE MERIX.") + st.table + " SET V = ID * 10");
                auto cur = db().execute(select);
                EXPECT_EQ(readAround(*cur, [] {}), values(st.rowsAtLastRun, 0));
                if (again) {
                    ASSERT_TRUE(cur->park());
                }
                if (st.rowsAtOpen > st.rowsAtLastRun) fill(*other_, st.table, st.rowsAtLastRun + 1, st.rowsAtOpen);
                db().exec("UPDATE MERIX.X SET N = N + 1");  // the commit the cursor opens after
                if (again) {
                    ASSERT_TRUE(cur->rerun(db(), select, nullptr));
                } else {
                    cur = db().execute(select);
                }
                EXPECT_EQ(readAround(*cur, [&] { m.run(update); }), values(st.rowsAtOpen, 0));
                cur.reset();
                EXPECT_EQ(readAround(*db().execute(select), [] {}), values(st.rowsAtOpen, m.plusAfter));
                EXPECT_EQ(readAround(*other_->execute(select), [] {}), values(st.rowsAtOpen, m.plusAfter));
            }
}

// Many cursors open at once (more than there are snapshot readers) still each keep their open's
// data while the session writes.
TEST_F(ReadConsistency, ManyOpenCursorsKeepTheirData) {
    std::vector<std::unique_ptr<Cursor>> open;
    for (int i = 0; i < 12; ++i) {
        open.push_back(db().execute(kSelect));
        ASSERT_TRUE(open.back()->next());
        EXPECT_EQ(open.back()->value(0).asInt(), 10 + i);
        db().exec("UPDATE MERIX.T SET V = V + 1");
    }
    for (size_t i = 0; i < open.size(); ++i) {
        std::string rest;
        while (open[i]->next()) rest += open[i]->value(0).asString() + ";";
        EXPECT_EQ(rest, std::to_string(20 + i) + ";" + std::to_string(30 + i) + ";") << "cursor " << i;
    }
    EXPECT_EQ(now(*other_), "22,32,42");
}

// Between statements the session's readers keep their snapshot while nothing is committed; a
// commit of any session, made while this one sat between statements, is seen by its next read,
// however many reads came before on the same readers.
TEST_F(ReadConsistency, ReadsBetweenCommitsSeeEveryCommit) {
    auto third = openAnother();
    int expected = 10;
    struct Writer {
        const char* what;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"another session", [&] { other_->exec("UPDATE MERIX.T SET V = V + 1 WHERE ID = 1"); }},
        {"another session's transaction",
         [&] {
             third->startTransaction();
             third->exec("UPDATE MERIX.T SET V = V + 1 WHERE ID = 1");
             third->commit();
         }},
        {"this session", [&] { db().exec("UPDATE MERIX.T SET V = V + 1 WHERE ID = 1"); }},
        {"a plain SQLite handle", [&] {
             sqlite3_exec(other_->handle(), "UPDATE \"MERIX.T\" SET V = V + 1 WHERE ID = 1", nullptr, nullptr, nullptr);
         }},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& w : writers) {
            SCOPED_TRACE(w.what);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(scalar("SELECT V FROM MERIX.T WHERE ID = 1").asInt(), expected);
            w.write();
            ++expected;
            EXPECT_EQ(scalar("SELECT V FROM MERIX.T WHERE ID = 1").asInt(), expected);
            EXPECT_EQ(now(db()), std::to_string(expected) + ",20,30");
        }
}

// A kept snapshot holds SQLite's checkpoint back (the WAL could not start over and would grow
// with every other session's writes); the session lets it go at its next write, and
// Connection::letGoHeldSnapshots (the event loop's idle hook) lets every idle one go.
TEST_F(ReadConsistency, KeptSnapshotsAreLetGo) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_exec(raw, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);  // finds the WAL
    auto checkpointCompletes = [&] {
        int log = -1, done = -1;
        const int rc = sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &done);
        return rc == SQLITE_OK && log == 0;
    };
    auto readsAndSitsIdle = [&] {
        for (int i = 0; i < 3; ++i) now(db());
        other_->exec("UPDATE MERIX.T SET V = V + 1 WHERE ID = 3");  // something for the WAL to hold
        now(db());
        now(db());
    };
    readsAndSitsIdle();
    Connection::letGoHeldSnapshots();
    EXPECT_TRUE(checkpointCompletes()) << "after the idle hook";

    readsAndSitsIdle();
    db().exec("UPDATE MERIX.T SET V = V + 1 WHERE ID = 2");
    EXPECT_TRUE(checkpointCompletes()) << "after the session's own write";

    // A cursor still open keeps its snapshot through the hook, and reads on.
    readsAndSitsIdle();
    auto open = db().execute(kSelect);
    ASSERT_TRUE(open->next());
    Connection::letGoHeldSnapshots();
    other_->exec("UPDATE MERIX.T SET V = 0");
    std::string rest;
    while (open->next()) rest += "," + open->value(0).asString();
    EXPECT_EQ(rest, ",21,33");
    open.reset();
    EXPECT_EQ(now(db()), "0,0,0");
    Connection::letGoHeldSnapshots();
    EXPECT_TRUE(checkpointCompletes()) << "after the cursor closed";
    sqlite3_close(raw);
}

// A clerk's session opens its next reader beside the one a window just took: every cursor still
// reads the data as of its open while another clerk commits between them, and a process forked
// while such a reader is being opened (a second workstation started from this one) opens the file
// and commits instead of hanging on locks the opening thread held.
TEST_F(ReadConsistency, AClerksSessionKeepsAReaderReadyAndEveryCursorItsData) {
    auto clerk = openAnother();
    clerk->keepReaderReady();
    std::vector<std::unique_ptr<Cursor>> open;
    for (int i = 0; i < 10; ++i) {
        open.push_back(clerk->execute(kSelect));
        ASSERT_TRUE(open.back()->next());
        EXPECT_EQ(open.back()->value(0).asInt(), 10 + i);
        other_->exec("UPDATE MERIX.T SET V = V + 1");
        if (i == 1) {
            const pid_t child = fork();
            if (child == 0) {
                int rc = 1;
                try {
                    Connection::openAsOwner(file())->exec("UPDATE MERIX.T SET V = V WHERE ID = 1");
                    rc = 0;
                } catch (...) {
                }
                _exit(rc);
            }
            ASSERT_GT(child, 0);
            int status = -1;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (waitpid(child, &status, WNOHANG) == 0) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                FAIL() << "the forked process hung opening the file";
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    for (size_t i = 0; i < open.size(); ++i) {
        std::string rest;
        while (open[i]->next()) rest += open[i]->value(0).asString() + ";";
        EXPECT_EQ(rest, std::to_string(20 + i) + ";" + std::to_string(30 + i) + ";") << "cursor " << i;
    }
    EXPECT_EQ(now(*clerk), "20,30,40");
}

// A clerk's session opens a spare reader on a thread from the moment it asks: a session closed
// at any point of that (the spare queued, being opened, ready, taken and the next one opening)
// leaves no handle of it open on the file. (SQLite keeps a closed handle's descriptors for the
// next handle on the file while other handles hold locks on it, so the count settles after the
// first sessions rather than returning to where it was; how many it keeps then varies by one or
// two with the moment each spare's thread opened it. A handle left open by each session would
// add sixteen a pass.)
TEST_F(ReadConsistency, AClerksSessionClosedWhileItsSpareReaderOpensLeavesNoHandle) {
    auto openFiles = [] {
        std::error_code ec;
        int n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++n;
        return n;
    };
    struct Case {
        const char* what;
        int cursors;  // cursors the session keeps open before it closes (-1: not even a statement)
    };
    const Case cases[] = {
        {"closed at once", -1},
        {"after one statement", 0},
        {"with one cursor kept", 1},
        {"with three cursors kept", 3},
    };
    auto sessions = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            for (int round = 0; round < 4; ++round) {
                auto clerk = openAnother();
                clerk->keepReaderReady();
                std::vector<std::unique_ptr<Cursor>> open;
                if (c.cursors == 0) {
                    EXPECT_EQ(now(*clerk), "10,20,30");
                }
                for (int i = 0; i < c.cursors; ++i) {
                    open.push_back(clerk->execute(kSelect));
                    ASSERT_TRUE(open.back()->next());
                }
                open.clear();
                clerk.reset();
            }
        }
    };
    sessions();
    const int settled = openFiles();
    const int keptForReuse = 2;
    for (int pass = 0; pass < 3; ++pass) {
        sessions();
        EXPECT_LE(openFiles(), settled + keptForReuse) << "pass " << pass;
    }
    EXPECT_EQ(now(db()), "10,20,30");
}

}  // namespace
}  // namespace db::test
