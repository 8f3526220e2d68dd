// Oracle's locks over the one-writer file: LOCK TABLE and SELECT ... FOR UPDATE lock those rows
// or that table only, for every process and every connection on the file, to commit or rollback;
// a session that holds them writes nothing to SQLite until it writes, so the other clerks' saves
// go on while one clerk looks at a preview.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "TestDb.h"
#include "platform/db/Locks.h"

namespace db::test {
namespace {

// The holder lets go only once this session waits for it (at most 20 s): a step that does not
// wait cannot pass for one that does, however slow the machine.
template <typename F>
void untilItWaits(F waiting) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!waiting()) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the session never waited";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

constexpr int Busy = ora::ResourceBusy;  // NOWAIT
constexpr int Timeout = 30006;           // WAIT n, the default wait

const char* const DrawLock = "Begin \nlock table merix_mat.nota_saida_sequencia in exclusive mode; \nEnd; ";
const char* const CounterRow =
    "SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :empresa FOR UPDATE";

class RowLocks : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().runScript(
            "CREATE TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, SEQUENCIA_NOTA NUMBER(10));\n"
            "INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA VALUES (1, 100);\n"
            "INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA VALUES (2, 500);\n"
            "CREATE TABLE MERIX_FIN.ENTIDADE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40));\n"
            "INSERT INTO MERIX_FIN.ENTIDADE VALUES (1, 'PRIMEIRA');\n"
            "CREATE TABLE MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL NUMBER(10) PRIMARY KEY, PEDIDO NUMBER(10));\n"
            "CREATE SEQUENCE MERIX_VEN.SQ_ITEM_PEDIDO;\n");
        other_ = openAnother();
    }
    void TearDown() override {
        other_.reset();
        TestDb::TearDown();
    }

    static ParamList empresa(int n) {
        ParamList p;
        p.add("empresa", n, FieldType::Float);
        return p;
    }
    static int64_t counter(Connection& c, int company, const std::string& tail = "") {
        ParamList p = empresa(company);
        auto cur = c.execute(std::string(CounterRow) + tail, &p);
        return cur->next() ? cur->value(0).asInt() : -1;
    }

    // A child process with a connection of its own runs `hold`, tells it holds its locks, and
    // waits for the word to end: 'c' commits, 'r' rolls back, 'k' waits to be killed.
    struct Holder {
        pid_t pid = -1;
        int toParent[2] = {-1, -1}, toChild[2] = {-1, -1};
        void say(char b) const {
            ASSERT_EQ(write(toChild[1], &b, 1), 1);
        }
        int finish() {
            int status = 0;
            waitpid(pid, &status, 0);
            for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
            return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        }
    };
    Holder hold(std::function<void(Connection&)> body) {
        Holder h;
        if (pipe(h.toParent) != 0 || pipe(h.toChild) != 0) throw std::runtime_error("pipe");
        h.pid = fork();
        if (h.pid == 0) {
            int rc = 0;
            try {
                auto c = Connection::openAsOwner(file());
                body(*c);
                char b = 1;
                if (write(h.toParent[1], &b, 1) != 1) _exit(2);
                if (read(h.toChild[0], &b, 1) != 1) _exit(2);
                if (b == 'c') c->commit();
                else if (b == 'r') c->rollback();
                else pause();
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
        char b;
        if (read(h.toParent[0], &b, 1) != 1) ADD_FAILURE() << "the holder did not take its locks";
        return h;
    }

    std::shared_ptr<Connection> other_;
};

// An invoice preview's draw holds the counter's lock and nothing committed; the other
// workstations' saves go on, and only another draw waits for it.
TEST_F(RowLocks, PreviewDrawBlocksOnlyOtherDraws) {
    Holder h = hold([](Connection& c) {
        c.exec(DrawLock);
        ParamList p = empresa(1);
        auto cur = c.execute("Select Max(sequencia_nota) + 1 proxima_nota from merix_mat.nota_saida_sequencia "
                             "where codigo_empresa = :empresa", &p);
        if (!cur->next() || cur->value(0).asInt() != 101) _exit(4);
    });
    // An entity save (automatic commit) and an order item save (NEXTVAL and insert in one
    // transaction) are not held up: each would end in ORA-30006 if they waited for the draw.
    db().exec("UPDATE MERIX_FIN.ENTIDADE SET NOME = 'ALTERADA' WHERE CODIGO = 1");
    db().startTransaction();
    db().exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL, PEDIDO) VALUES (MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL, 7)");
    db().commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MERIX_VEN.ITEM_PEDIDO").asInt(), 1);
    // A third process's workstation saves and draws alike.
    pid_t third = fork();
    if (third == 0) {
        int rc = 0;
        try {
            auto c = Connection::openAsOwner(file());
            c->exec("UPDATE MERIX_FIN.ENTIDADE SET NOME = 'TERCEIRA' WHERE CODIGO = 1");
            c->exec("INSERT INTO MERIX_VEN.ITEM_PEDIDO (SEQUENCIAL, PEDIDO) VALUES (MERIX_VEN.SQ_ITEM_PEDIDO.NEXTVAL, 8)");
            rc = oraCode([&] { c->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT"); }) == Busy ? 0 : 3;
        } catch (...) {
            rc = 1;
        }
        _exit(rc);
    }
    int status = -1;
    waitpid(third, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT SEQUENCIAL) FROM MERIX_VEN.ITEM_PEDIDO").asInt(), 2);
    // Readers are not blocked either.
    EXPECT_EQ(scalarOn(*other_, "SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 2")
                  .asInt(),
              500);
    // Another draw: the frames lock the whole counter table, so a draw of either company waits.
    for (const char* lock : {"LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT",
                             "LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE WAIT 1"}) {
        SCOPED_TRACE(lock);
        EXPECT_EQ(oraCode([&] { db().exec(lock); }), std::string(lock).find("NOWAIT") != std::string::npos ? Busy : Timeout);
        EXPECT_FALSE(db().inTransaction());
    }
    for (int company : {1, 2})
        EXPECT_EQ(oraCode([&] { counter(db(), company, " NOWAIT"); }), Busy) << company;
    h.say('c');
    EXPECT_EQ(h.finish(), 0);
    db().exec(DrawLock);
    EXPECT_TRUE(db().inTransaction());
    db().commit();
}

// A row lock holds its table shared: it conflicts with share and exclusive table locks, not with
// the row modes, and only with another lock of the same row. Two connections of one process.
TEST_F(RowLocks, RowLocksConflictWithTableLocks) {
    EXPECT_EQ(counter(db(), 1), 100);
    EXPECT_TRUE(db().inTransaction());
    struct Case {
        const char* sql;
        int code;
    } cases[] = {
        {"LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT", Busy},
        {"LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN SHARE MODE NOWAIT", Busy},
        {"LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN ROW EXCLUSIVE MODE NOWAIT", 0},
        {"LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN ROW SHARE MODE NOWAIT", 0},
        {"LOCK TABLE MERIX_FIN.ENTIDADE IN EXCLUSIVE MODE NOWAIT", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(oraCode([&] { other_->exec(c.sql); }), c.code);
        other_->rollback();
    }
    // The same row waits, another row does not.
    EXPECT_EQ(oraCode([&] { counter(*other_, 1, " NOWAIT"); }), Busy);
    EXPECT_EQ(oraCode([&] { counter(*other_, 1, " WAIT 1"); }), Timeout);
    EXPECT_EQ(counter(*other_, 2, " NOWAIT"), 500);
    other_->rollback();
    // The table lock the other way round.
    db().rollback();
    other_->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
    EXPECT_EQ(oraCode([&] { counter(db(), 2, " NOWAIT"); }), Busy);
    EXPECT_FALSE(db().inTransaction());
    other_->commit();
    EXPECT_EQ(counter(db(), 2, " NOWAIT"), 500);
    db().commit();
}

// Commit and rollback give the locks back, a failed lock gives back what its statement took,
// and the default wait is bounded.
TEST_F(RowLocks, LocksLastToCommitOrRollback) {
    for (const char* end : {"COMMIT", "ROLLBACK"}) {
        SCOPED_TRACE(end);
        db().exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
        counter(db(), 1);
        EXPECT_EQ(oraCode([&] { counter(*other_, 2, " NOWAIT"); }), Busy);
        db().exec(end);
        EXPECT_EQ(counter(*other_, 2, " NOWAIT"), 500);
        other_->rollback();
    }
    // Company 1's row is held; a lock of both rows fails and keeps neither.
    EXPECT_EQ(counter(db(), 1), 100);
    EXPECT_EQ(oraCode([&] {
                  other_->exec("SELECT * FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA ORDER BY CODIGO_EMPRESA FOR UPDATE NOWAIT");
              }),
              Busy);
    EXPECT_FALSE(other_->inTransaction());
    EXPECT_EQ(counter(db(), 2, " NOWAIT"), 500);
    db().rollback();
    const int saved = locks::defaultWaitMs();
    locks::setDefaultWaitMs(200);
    other_->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
    EXPECT_EQ(oraCode([&] { counter(db(), 1); }), Timeout);
    locks::setDefaultWaitMs(saved);
    other_->rollback();
}

// A waiting FOR UPDATE reads what the holder committed: the counter is never drawn twice.
TEST_F(RowLocks, WaiterReadsTheHoldersCommit) {
    Holder h = hold([](Connection& c) {
        ParamList p = empresa(1);
        auto cur = c.execute(CounterRow, &p);
        if (!cur->next() || cur->value(0).asInt() != 100) _exit(4);
        c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 101 WHERE CODIGO_EMPRESA = 1");
    });
    // This session read the counter before the holder's commit, on a snapshot reader and on its
    // own handle (as a statement that joins the session's own tables does); whenever the commit
    // comes, the lock waits for it, and both read it afterwards.
    const char* const Plain = "SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1";
    auto ownHandle = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db().handle(), "SELECT SEQUENCIA_NOTA FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = 1",
                           -1, &st, nullptr);
        int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    db().startTransaction();
    EXPECT_EQ(scalar(Plain).asInt(), 100);
    EXPECT_EQ(ownHandle(), 100);
    std::thread commit([&] {
        untilItWaits([] { return locks::waitingNow() > 0; });
        h.say('c');
    });
    EXPECT_EQ(counter(db(), 1), 101);
    commit.join();
    EXPECT_EQ(scalar(Plain).asInt(), 101);
    EXPECT_EQ(ownHandle(), 101);
    db().exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 102 WHERE CODIGO_EMPRESA = 1");
    db().commit();
    EXPECT_EQ(h.finish(), 0);
    EXPECT_EQ(counter(*other_, 1, " NOWAIT"), 102);
    other_->rollback();
}

// A draw in a session that keeps a snapshot of its earlier reads, after another clerk committed
// the counter: the draw reads that commit (one run of the statement when nothing else came since
// its locks were taken), holds the row to its own commit, and the next draw reads its number.
TEST_F(RowLocks, DrawReadsWhatWasCommittedBeforeIt) {
    const char* const Plain = "SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1";
    db().startTransaction();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(scalar(Plain).asInt(), 100);
    other_->exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 101 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(counter(db(), 1), 101);
    EXPECT_EQ(oraCode([&] { counter(*other_, 1, " NOWAIT"); }), Busy);
    EXPECT_EQ(counter(*other_, 2, " NOWAIT"), 500);  // another company's row is free
    other_->rollback();
    EXPECT_EQ(counter(db(), 1), 101);  // held already: read again, no second lock
    db().exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 102 WHERE CODIGO_EMPRESA = 1");
    db().commit();
    EXPECT_EQ(counter(*other_, 1, " NOWAIT"), 102);
    other_->rollback();
}

// A batch commits an invoice and draws the next number: the draw after the session's own commit
// reads the newest counter whatever happens meanwhile. Another clerk holding the row commits or
// rolls back while the draw waits for it, or committed the counter before the draw began; then
// the session's transaction holds the row and no older snapshot: another clerk's later save is
// read, and its own write of the counter goes through.
TEST_F(RowLocks, DrawAfterOwnCommitReadsTheNewestCounter) {
    struct Case {
        const char* what;
        bool holderCommits;  // else it rolls back
        bool commitFirst;    // the holder's word comes before the draw, not while it waits
        int64_t drawn;
    };
    const Case cases[] = {
        {"holder commits while the draw waits", true, false, 101},
        {"holder rolls back while the draw waits", false, false, 100},
        {"holder committed before the draw", true, true, 101},
        {"holder rolled back before the draw", false, true, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        db().exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        EXPECT_EQ(counter(db(), 1), 100);  // read on this session's handles, whose caches are warm now
        db().commit();
        // The own commit the draw follows, with nothing committed by anyone after it (before the
        // holder writes: the file has one writer).
        db().exec("UPDATE MERIX_FIN.ENTIDADE SET NOME = 'PRIMEIRA' WHERE CODIGO = 1");
        Holder h = hold([](Connection& c) {
            ParamList p = empresa(1);
            auto cur = c.execute(CounterRow, &p);
            if (!cur->next() || cur->value(0).asInt() != 100) _exit(4);
            c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 101 WHERE CODIGO_EMPRESA = 1");
        });
        const char end = k.holderCommits ? 'c' : 'r';
        std::thread word;
        if (k.commitFirst) {
            h.say(end);
            EXPECT_EQ(h.finish(), 0);
        } else {
            word = std::thread([&] {
                untilItWaits([] { return locks::waitingNow() > 0; });
                h.say(end);
            });
        }
        EXPECT_EQ(counter(db(), 1), k.drawn);
        if (word.joinable()) {
            word.join();
            EXPECT_EQ(h.finish(), 0);
        }
        EXPECT_EQ(oraCode([&] { counter(*other_, 1, " NOWAIT"); }), Busy);
        other_->exec("UPDATE MERIX_FIN.ENTIDADE SET NOME = 'OUTRA' WHERE CODIGO = 1");
        EXPECT_EQ(scalar("SELECT NOME FROM MERIX_FIN.ENTIDADE WHERE CODIGO = 1").asString(), "OUTRA");
        db().exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(k.drawn + 1) +
                  " WHERE CODIGO_EMPRESA = 1");
        db().commit();
        EXPECT_EQ(counter(*other_, 1, " NOWAIT"), k.drawn + 1);
        other_->rollback();
    }
}

// The first write of a transaction that has read waits for another clerk's uncommitted save
// (the file has one writer) and then writes on the newest data; both saves stay.
TEST_F(RowLocks, FirstWriteWaitsForAnotherClerksSave) {
    Holder h = hold([](Connection& c) {
        c.startTransaction();
        c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 501 WHERE CODIGO_EMPRESA = 2");
    });
    db().startTransaction();
    sqlite3_stmt* st = nullptr;  // a read on the session's own handle: its transaction holds a snapshot
    sqlite3_prepare_v2(db().handle(), "SELECT SEQUENCIA_NOTA FROM \"MERIX_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE CODIGO_EMPRESA = 2",
                       -1, &st, nullptr);
    EXPECT_EQ(sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1, 500);
    sqlite3_finalize(st);
    const uint64_t waitsBefore = locks::fileBusyWaits();
    std::thread commit([&] {
        untilItWaits([&] { return locks::fileBusyWaits() > waitsBefore; });
        h.say('c');
    });
    db().exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = SEQUENCIA_NOTA + 1 WHERE CODIGO_EMPRESA IN (1, 2)");
    commit.join();
    db().commit();
    EXPECT_EQ(h.finish(), 0);
    EXPECT_EQ(counter(*other_, 1, " NOWAIT"), 101);
    EXPECT_EQ(counter(*other_, 2, " NOWAIT"), 502);
    other_->rollback();
}

// A killed holder's locks go with its process.
TEST_F(RowLocks, KilledHolderReleasesItsLocks) {
    Holder h = hold([](Connection& c) {
        c.exec("LOCK TABLE MERIX_FIN.ENTIDADE IN EXCLUSIVE MODE");
        ParamList p = empresa(1);
        c.execute(CounterRow, &p);
    });
    EXPECT_EQ(oraCode([&] { counter(db(), 1, " NOWAIT"); }), Busy);
    EXPECT_EQ(oraCode([&] { db().exec("LOCK TABLE MERIX_FIN.ENTIDADE IN ROW SHARE MODE NOWAIT"); }), Busy);
    kill(h.pid, SIGKILL);
    EXPECT_EQ(h.finish(), 128 + SIGKILL);
    EXPECT_EQ(counter(db(), 1, " NOWAIT"), 100);
    db().exec("LOCK TABLE MERIX_FIN.ENTIDADE IN EXCLUSIVE MODE NOWAIT");
    db().commit();
}

// What a FOR UPDATE returns is the query's own result; its form is checked as Oracle does.
TEST_F(RowLocks, ForUpdateForms) {
    auto cur = db().execute("SELECT * FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA N ORDER BY 1 FOR UPDATE OF N.SEQUENCIA_NOTA");
    ASSERT_EQ(cur->columnCount(), 2);
    EXPECT_EQ(cur->columnName(1), "SEQUENCIA_NOTA");
    int n = 0;
    while (cur->next()) ++n;
    EXPECT_EQ(n, 2);
    cur.reset();
    // OF names the locked table: the join's entity rows stay free.
    db().rollback();
    db().exec("SELECT N.CODIGO_EMPRESA, E.NOME FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA N, MERIX_FIN.ENTIDADE E "
              "WHERE E.CODIGO = N.CODIGO_EMPRESA FOR UPDATE OF SEQUENCIA_NOTA");
    EXPECT_EQ(oraCode([&] { counter(*other_, 1, " NOWAIT"); }), Busy);
    EXPECT_EQ(other_->exec("SELECT NOME FROM MERIX_FIN.ENTIDADE FOR UPDATE NOWAIT"), 1);
    other_->rollback();
    db().rollback();
    // Other forms of the query keep their result and lock its rows.
    struct Form {
        const char* sql;
        const char* result;
    } forms[] = {
        {"SELECT SEQUENCIA_NOTA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA WHERE ROWNUM = 1 FOR UPDATE", "100"},
        {"SELECT N.SEQUENCIA_NOTA + 1 PROXIMA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA N JOIN MERIX_FIN.ENTIDADE E "
         "ON E.CODIGO = N.CODIGO_EMPRESA ORDER BY PROXIMA FOR UPDATE OF N.SEQUENCIA_NOTA WAIT 2",
         "101"},
        {"SELECT E.NOME, N.CODIGO_EMPRESA FROM MERIX_FIN.ENTIDADE E LEFT JOIN MERIX_MAT.NOTA_SAIDA_SEQUENCIA N "
         "ON N.CODIGO_EMPRESA = E.CODIGO + 1 FOR UPDATE",
         "PRIMEIRA|2"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.sql);
        auto r = rows(f.sql);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0], f.result);
        EXPECT_EQ(oraCode([&] { counter(*other_, 1, " NOWAIT"); }) == Busy, std::string(f.result) != "PRIMEIRA|2");
        other_->rollback();
        db().rollback();
    }
    expectOraError("SELECT DISTINCT CODIGO_EMPRESA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA FOR UPDATE", 1786, "FOR UPDATE");
    expectOraError("SELECT CODIGO_EMPRESA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA FOR UPDATE OF NOME", 904, "NOME");
    expectOraError("SELECT CODIGO_EMPRESA FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA FOR UPDATE WAIT X", 30005, "WAIT");
    expectOraError("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN SOME MODE", ora::InvalidSql, "LOCK TABLE");
    expectOraError("LOCK TABLE MERIX_MAT.NAO_EXISTE IN EXCLUSIVE MODE", ora::TableNotExists, "does not exist");
    EXPECT_FALSE(db().inTransaction());
}

}  // namespace
}  // namespace db::test
