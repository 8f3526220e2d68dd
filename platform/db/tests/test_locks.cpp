// LOCK TABLE between two processes on one database file: the second locker waits for the first
// one's COMMIT, NOWAIT fails at once, readers are never blocked, and the form-number draw under
// the lock never hands out a number twice.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "TestDb.h"

namespace db::test {
namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

const char* const LockBlock = "Begin \nlock table merix_mat.nota_saida_sequencia in exclusive mode; \nEnd; ";
const char* const Draw =
    "Select Max(sequencia_nota) + 1 proxima_nota \n"
    "  from merix_mat.nota_saida_sequencia \n"
    " where codigo_empresa = :empresa ";

class Locks : public TestDb {
protected:
    void SetUp() override {
        TestDb::SetUp();
        db().runScript(
            "CREATE TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA NUMBER(5) PRIMARY KEY, SEQUENCIA_NOTA NUMBER(10));\n"
            "INSERT INTO MERIX_MAT.NOTA_SAIDA_SEQUENCIA VALUES (1, 100);\n"
            "CREATE TABLE MERIX_MAT.NOTA_IMPRESSA (NUMERO NUMBER(10) PRIMARY KEY, PROCESSO NUMBER(10));\n");
    }

    // Runs `body` in a child process with a connection of its own; the child writes one byte to
    // the pipe when it holds the lock. Returns the child's pid.
    pid_t child(int fd, std::function<void(Connection&, int)> body) {
        pid_t pid = fork();
        if (pid == 0) {
            int rc = 0;
            try {
                auto c = Connection::openAsOwner(file());
                body(*c, fd);
            } catch (...) {
                rc = 1;
            }
            _exit(rc);
        }
        return pid;
    }
    static void signal(int fd) {
        char b = 1;
        if (write(fd, &b, 1) != 1) _exit(2);
    }
    static void waitSignal(int fd) {
        char b;
        ASSERT_EQ(read(fd, &b, 1), 1);
    }
    static int finish(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The form-number draw and write-back in one transaction, as the invoice print does it.
    int64_t drawAndWriteBack(Connection& c, int process) {
        bool started = false;
        if (!c.inTransaction()) {
            c.startTransaction();
            started = true;
        }
        c.exec(LockBlock);
        ParamList p;
        p.add("empresa", 1, FieldType::Float);
        int64_t nota = scalarOn(c, Draw, &p).asInt();
        ParamList w;
        w.add("nota", nota, FieldType::Float);
        w.add("empresa", 1, FieldType::Float);
        w.add("processo", process, FieldType::Float);
        c.exec(
            "BEGIN\n"
            "  INSERT INTO MERIX_MAT.NOTA_IMPRESSA (NUMERO, PROCESSO) VALUES (:nota, :processo);\n"
            "  UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;\n"
            "  COMMIT;\n"
            "END;",
            &w);
        if (started && c.inTransaction()) c.commit();
        return nota;
    }
};

TEST_F(Locks, SecondLockerWaitsForCommit) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = child(fds[1], [](Connection& c, int fd) {
        c.exec(LockBlock);  // automatic-commit mode: the lock opens a transaction
        if (!c.inTransaction()) _exit(3);
        c.exec("UPDATE MERIX_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 101 WHERE CODIGO_EMPRESA = 1");
        signal(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        c.exec("COMMIT");
    });
    waitSignal(fds[0]);
    auto t0 = Clock::now();
    // Readers are not blocked and still see the committed state.
    ParamList p;
    p.add("empresa", 1);
    EXPECT_EQ(scalar(Draw, &p).asInt(), 101);
    EXPECT_LT(msSince(t0), 300);
    // NOWAIT fails at once.
    auto t1 = Clock::now();
    EXPECT_EQ(oraCode([&] { db().exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT"); }),
              ora::ResourceBusy);
    EXPECT_LT(msSince(t1), 300);
    EXPECT_FALSE(db().inTransaction());
    // A waiting lock goes on after the other process commits, and sees its work.
    auto t2 = Clock::now();
    db().exec(LockBlock);
    long waited = msSince(t2);
    EXPECT_GE(waited, 200) << "the lock did not wait";
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(scalar(Draw, &p).asInt(), 102);
    db().commit();
    EXPECT_EQ(finish(pid), 0);
    std::printf("second locker waited %ld ms\n", waited);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(Locks, FormNumbersAreNeverDrawnTwice) {
    constexpr int PerProcess = 15;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = child(fds[1], [this](Connection& c, int fd) {
        signal(fd);
        for (int i = 0; i < PerProcess; ++i) drawAndWriteBack(c, 2);
    });
    waitSignal(fds[0]);
    for (int i = 0; i < PerProcess; ++i) drawAndWriteBack(db(), 1);
    EXPECT_EQ(finish(pid), 0);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT NUMERO) FROM MERIX_MAT.NOTA_IMPRESSA").asInt(), 2 * PerProcess);
    EXPECT_EQ(scalar("SELECT MAX(SEQUENCIA_NOTA) FROM MERIX_MAT.NOTA_SAIDA_SEQUENCIA").asInt(), 100 + 2 * PerProcess);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(Locks, RollbackReleasesTheLock) {
    db().exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
    EXPECT_TRUE(db().inTransaction());
    db().exec("ROLLBACK");
    EXPECT_FALSE(db().inTransaction());
    auto other = openAnother();
    auto t0 = Clock::now();
    other->exec("LOCK TABLE MERIX_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT");
    EXPECT_LT(msSince(t0), 300);
    other->commit();
}

}  // namespace
}  // namespace db::test
