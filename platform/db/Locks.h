#pragma once
// Oracle's row and table locks beside the stand-in's one-writer file. SQLite lets one connection
// write the whole file at a time, which is no place to keep a lock a clerk holds while a window
// waits for them; Oracle blocks only sessions that want the same rows or table. So the locks live
// apart from SQLite, as byte-range locks on a lock file beside the database ("FILE-locks"): every
// process on the file sees them, the kernel drops them when the process dies, and they are open
// file description locks, so two sessions of one process exclude each other too.
//
// Each table has one byte: a row lock (SELECT ... FOR UPDATE) and the row modes of LOCK TABLE
// hold it shared, the share and exclusive modes hold it exclusive, so a table lock conflicts with
// the other sessions' row locks on it. Each row has a byte of its own (table and rowid hashed
// into a 60-bit offset), held exclusive.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace db::locks {

// How long a lock waits when the statement names no wait (ORA-30006 after it). Ten seconds, or
// the environment's ERP_DATABASE_LOCK_WAIT_MS; a host may set it from its settings.
int defaultWaitMs();
void setDefaultWaitMs(int ms);

// Sessions of this process waiting now for a lock another session holds: what a monitor shows,
// and the event a test waits on before the holder lets go, so that a missing wait cannot pass.
int waitingNow();

// The database file is written by one session at a time; a statement that finds it written by
// another session waits for it, at most `timeoutMs` (the SQLite busy handler of every
// connection, with SQLite's own pauses). fileBusyWaits counts those waits of this process: the
// event a test waits on before the other session commits.
int fileBusyHandler(void* timeoutMs, int attempt);
uint64_t fileBusyWaits();

// How a statement waits: NOWAIT (ORA-00054 at once), WAIT n (ORA-30006 after n seconds), or the
// default wait (ORA-30006 after it).
struct WaitRule {
    bool nowait = false;
    int waitMs = -1;  // -1: the default
    static WaitRule fromSeconds(int seconds) {  // Translation::lockWait: -1 default, -2 NOWAIT
        WaitRule w;
        if (seconds == -2) w.nowait = true;
        else if (seconds >= 0) w.waitMs = seconds * 1000;
        return w;
    }
};

// The locks one session holds, to its commit or rollback.
class LockSet {
public:
    explicit LockSet(std::string databasePath);
    ~LockSet();  // closing the file gives back every lock
    LockSet(const LockSet&) = delete;
    LockSet& operator=(const LockSet&) = delete;

    void table(const std::string& table, bool exclusive, WaitRule wait);
    // false: this session held the row's lock already.
    bool row(const std::string& table, int64_t rowid, WaitRule wait);
    bool holdsRow(const std::string& table, int64_t rowid) const;

    // A statement that fails gives back what it took itself (a mark taken before it).
    size_t mark() const { return log_.size(); }
    void releaseTo(size_t mark);
    void releaseAll();
    bool empty() const { return held_.empty(); }

private:
    void take(int64_t offset, short type, WaitRule wait);
    bool set(int64_t offset, short type);  // never waits; false: another session holds it
    std::string path_;
    int fd_ = -1;
    std::unordered_map<int64_t, short> held_;  // offset -> F_RDLCK / F_WRLCK
    struct Taken {
        int64_t offset;
        short before;  // 0: not held before
    };
    std::vector<Taken> log_;
};

}  // namespace db::locks
