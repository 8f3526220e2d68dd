// The session's snapshot readers: which handle serves a read, and the read transactions they
// keep between cursors.
#include "platform/db/ConnectionInternal.h"
#include "platform/db/Functions.h"
#include "platform/db/Registry.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace db {

using namespace connection_internal;

namespace {

// The WAL index header at the start of the file's shared memory, as SQLite's readers and writers
// see it (nullptr: the handle has no WAL index mapped). Reading it costs no system call.
const unsigned char* walIndexHeader(engine::Reader& r) {
    if (!r.file) sqlite3_file_control(r.db, nullptr, SQLITE_FCNTL_FILE_POINTER, &r.file);
    const sqlite3_file* f = r.file;
    if (!f || !f->pMethods || f->pMethods->iVersion < 2 || !f->pMethods->xShmMap) return nullptr;
    volatile void* region = nullptr;
    if (f->pMethods->xShmMap(r.file, 0, 32 * 1024, 0, &region) != SQLITE_OK || !region) return nullptr;
    std::atomic_thread_fence(std::memory_order_acquire);
    return static_cast<const unsigned char*>(const_cast<void*>(region));
}

int stepControl(sqlite3* db, sqlite3_stmt*& st, const char* sql) {
    if (!st && sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) return SQLITE_ERROR;
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc;
}

void endHold(engine::Reader& r) {
    if (!r.held) return;
    r.held = false;
    r.heldHeader = nullptr;
    if (stepControl(r.db, r.end, "COMMIT") != SQLITE_DONE && !sqlite3_get_autocommit(r.db))
        sqlite3_exec(r.db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Begins the read transaction the reader keeps between its cursors, the file's header noted
// first: a commit that lands between the two makes the noted header older than the snapshot,
// so the next check lets the snapshot go (never the other way round).
bool beginHold(engine::Reader& r) {
    const unsigned char* hdr = walIndexHeader(r);
    if (!hdr) return false;
    std::memcpy(r.walHeader, hdr, sizeof r.walHeader);
    if (stepControl(r.db, r.begin, "BEGIN") != SQLITE_DONE) return false;
    r.held = true;
    r.heldHeader = hdr;  // mapped while the handle is in WAL mode, which a held transaction keeps
    return true;
}


}  // namespace

namespace connection_internal {

sqlite3* openReaderHandle(const std::string& path) {
    sqlite3* rdb = nullptr;
    try {
        rdb = openFile(path, SQLITE_OPEN_READWRITE);
    } catch (const OraError&) {
        return nullptr;
    }
    sqlite3_busy_handler(rdb, locks::fileBusyHandler, reinterpret_cast<void*>(intptr_t(BusyTimeoutMs)));
    sqlite3_db_config(rdb, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(rdb, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_exec(rdb, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
    sqlite3_exec(rdb, "PRAGMA query_only=ON", nullptr, nullptr, nullptr);  // reads, never writes
    // One read of the file opens the handle's WAL and its shared memory now: the kept snapshot
    // looks at that memory (walIndexHeader), and a mapping made by it on a handle whose WAL never
    // opened (a reader that ran only statements without a table) would never be unmapped.
    sqlite3_exec(rdb, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    return rdb;
}

namespace {

sqlite3* openWalReader(const std::string& path) {
    sqlite3* rdb = openReaderHandle(path);
    if (!rdb) return nullptr;
    // Readers serve only a file in WAL mode (init looks at the session's own handle too).
    sqlite3_stmt* st = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(rdb, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* mode = sqlite3_column_text(st, 0);
        wal = mode && sqlite3_stricmp(reinterpret_cast<const char*>(mode), "wal") == 0;
    }
    sqlite3_finalize(st);
    if (!wal) {
        sqlite3_close_v2(rdb);
        return nullptr;
    }
    return rdb;
}

// Readers are opened, one after the other, on one thread that lives as long as the process and
// waits on a condition variable between them. A process forking while a thread is in SQLite or in
// the allocator (or still starting, or ending) would leave the child those locks as that thread
// held them: a second workstation started from this one hung opening the file. So fork waits
// until the opener is idle in its wait, holding no lock but this one's, and the opener takes no
// next reader until the fork is done; the child, which has no opener, finds its readers unopened.
struct ReaderOpener {
    std::mutex m;
    std::condition_variable work;     // the opener waits here for a reader to open
    std::condition_variable settled;  // readers opened; the opener ready or idle
    std::deque<EarlyReader*> queue;
    bool threadMade = false;  // in this process
    bool threadReady = false;
    bool busy = false;
    bool forking = false;

    bool quiet() const { return !busy && (!threadMade || threadReady); }

    void run() {
        std::unique_lock<std::mutex> lock(m);
        threadReady = true;
        settled.notify_all();
        for (;;) {
            work.wait(lock, [this] { return !queue.empty() && !forking; });
            EarlyReader* job = queue.front();
            queue.pop_front();
            job->state = EarlyReader::State::Opening;
            busy = true;
            const std::string path = job->path;
            lock.unlock();
            sqlite3* rdb = openWalReader(path);
            lock.lock();
            job->handle = rdb;
            job->state = EarlyReader::State::Done;
            busy = false;
            settled.notify_all();
        }
    }

    // The caller holds m. False: no thread to be had.
    bool ensureThread() {
        if (threadMade) return true;
        try {
            std::thread([this] { run(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        threadMade = true;
        return true;
    }
};

ReaderOpener& readerOpener() {
    static auto* opener = [] {
        auto* o = new ReaderOpener();  // never destroyed: its thread outlives every static
        pthread_atfork(
            [] {
                auto& r = readerOpener();
                std::unique_lock<std::mutex> lock(r.m);
                r.forking = true;
                r.settled.wait(lock, [&] { return r.quiet(); });
                lock.release();  // held across the fork
            },
            [] {
                auto& r = readerOpener();
                r.forking = false;
                r.m.unlock();
                r.work.notify_all();
            },
            [] {
                // The child's one thread is the one that locked it: a plain mutex unlocks so.
                auto& r = readerOpener();
                for (EarlyReader* job : r.queue) {
                    job->handle = nullptr;
                    job->state = EarlyReader::State::Done;
                }
                r.queue.clear();
                r.threadMade = r.threadReady = r.busy = r.forking = false;
                r.m.unlock();
            });
        return o;
    }();
    return *opener;
}

}  // namespace

void EarlyReader::start(const std::string& readerPath) {
    if (!sqlite3_threadsafe()) return;
    auto& r = readerOpener();
    std::lock_guard<std::mutex> lock(r.m);
    if (state == State::Queued || state == State::Opening) return;
    if (state == State::Done && handle) return;  // still to be taken
    if (!r.ensureThread()) return;  // init opens the reader itself
    path = readerPath;
    handle = nullptr;
    state = State::Queued;
    r.queue.push_back(this);
    r.work.notify_one();
}

sqlite3* EarlyReader::take() {
    auto& r = readerOpener();
    std::unique_lock<std::mutex> lock(r.m);
    if (state == State::Idle) return nullptr;
    r.settled.wait(lock, [this] { return state == State::Done; });
    sqlite3* rdb = handle;
    handle = nullptr;
    state = State::Idle;
    return rdb;
}

EarlyReader::~EarlyReader() {
    auto& r = readerOpener();
    std::unique_lock<std::mutex> lock(r.m);
    if (state == State::Idle) return;
    if (state == State::Queued) {
        for (auto it = r.queue.begin(); it != r.queue.end(); ++it)
            if (*it == this) {
                r.queue.erase(it);
                break;
            }
        return;
    }
    r.settled.wait(lock, [this] { return state == State::Done; });
    lock.unlock();
    if (handle) sqlite3_close_v2(handle);
}

}  // namespace connection_internal

// Sessions of this thread whose readers keep read transactions (connections belong to one
// thread; the idle hook of the thread's event loop lets them go).
std::vector<Connection::Impl*>& Connection::Impl::holdingSessions() {
    // Never destroyed: a connection kept in a static may close after the thread's objects went.
    thread_local auto* sessions = new std::vector<Connection::Impl*>();
    return *sessions;
}

void Connection::Impl::letGoHeldSnapshots() {
    if (!holding) return;
    bool still = false;
    for (auto& r : readers) {
        if (r->cursors == 0) endHold(*r);
        else if (r->held) still = true;  // let go once its cursors are done and the session idles again
    }
    if (still) return;
    holding = false;
    auto& holders = holdingSessions();
    for (size_t i = holders.size(); i-- > 0;)
        if (holders[i] == this) holders.erase(holders.begin() + long(i));
}

void Connection::letGoHeldSnapshots() {
    const std::vector<Impl*> sessions = Impl::holdingSessions();  // each leaves the list as it lets go
    for (Impl* s : sessions) s->letGoHeldSnapshots();
}

Connection::Impl::WriterRead Connection::Impl::writerServes() {
    // The file's shared memory is one mapping for every handle of the process; the first
    // reader's WAL stays open while the reader lives (it never leaves WAL mode), so the mapping
    // it reached stays too.
    if (!sharedHeader && !readers.empty()) sharedHeader = walIndexHeader(*readers.front());
    const unsigned char* hdr = sharedHeader;
    if (!hdr) return WriterRead::No;
    std::atomic_thread_fence(std::memory_order_acquire);
    // Over all the handle's schemas (the name's look-up left out): none means none on the file;
    // a read of the session's own tables only counts as one, which only costs a chance.
    const int state = sqlite3_txn_state(db, nullptr);
    if (state == SQLITE_TXN_NONE) {
        std::memcpy(idleHeader, hdr, sizeof idleHeader);
        idleHeaderSet = true;
    }
    if (ownCommits == 0) return WriterRead::No;
    if (headerNotedAt != ownCommits) {
        // The first look since a commit of ours: unless another session committed in between,
        // this is the header that commit left (a wrong guess costs a read of cold pages only).
        std::memcpy(committedHeader, hdr, sizeof committedHeader);
        headerNotedAt = ownCommits;
        readsBegunOnDb = 0;
    } else if (std::memcmp(committedHeader, hdr, sizeof committedHeader) != 0) {
        return WriterRead::No;  // committed to since: db's cache is no better than a reader's
    }
    // A read transaction db holds began after it was last seen without one: while nothing was
    // committed since then, its snapshot is the newest data.
    if (state == SQLITE_TXN_READ)
        return idleHeaderSet && std::memcmp(idleHeader, hdr, sizeof idleHeader) == 0 ? WriterRead::InOwnRead
                                                                                     : WriterRead::No;
    // Without one, the cursor's read begins with it (SQLite's read lock taken and let go); in
    // automatic commit mode it also ends with it (inside a transaction it would stay, and the
    // first write would have to begin anew).
    return state == SQLITE_TXN_NONE && sqlite3_get_autocommit(db) ? WriterRead::BeginningOne : WriterRead::No;
}

engine::Reader* Connection::Impl::readerFor(const engine::Entry& e, bool* whole) {
    // Own uncommitted writes are seen only on this handle; so are the session's own tables.
    // (In automatic commit mode nothing is pending: the cheap test first.)
    if (!readersAllowed || e.writerOnly ||
        (!sqlite3_get_autocommit(db) && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE))
        return nullptr;
    // A reader's page cache holds what it read since its snapshot began: SQLite empties the
    // whole cache when a reader begins anew on a changed file. After a commit of this session
    // the own handle's cache is the one up to date: a short statement reads there when that
    // sees the newest data (writerServes), whole at its open, so no read of it is left open on
    // this handle.
    // A read begun on db takes SQLite's read lock and lets it go with the statement, where a
    // reader keeping a snapshot no commit has passed takes none; so db is chosen over such a
    // reader only while db is reading already, and a burst of reads after the commit begins at
    // most ReadsBegunOnDb reads on db, after which the readers, their caches filled again,
    // serve. (writerServes also notes db's header whenever db has no read transaction.)
    const WriterRead onDb = writerServes();
    if (whole && e.shortResult && onDb != WriterRead::No) {
        bool toDb = onDb == WriterRead::InOwnRead;
        if (!toDb && readsBegunOnDb < ReadsBegunOnDb) {
            toDb = true;
            for (auto& r : readers)
                if (r->cursors == 0 && r->held && nothingCommittedSince(*r)) toDb = false;
            if (toDb) ++readsBegunOnDb;
        }
        if (toDb) {
            *whole = true;
            return nullptr;
        }
    }
    for (auto& r : readers)
        if (r->cursors == 0) {
            // A kept snapshot serves while no commit came after it (Oracle's statement-level
            // read consistency asks for the data committed when the statement starts).
            bool kept = r->held && nothingCommittedSince(*r);
            if (r->held && !kept) endHold(*r);
            if (r->registryGeneration != Registry::instance().generation()) {
                endHold(*r);
                kept = false;
                engine::registerTableFunctions(*self, r->db, r->registryGeneration);
            }
            if (!r->held && r->used && beginHold(*r) && !holding) {
                holding = true;
                holdingSessions().push_back(this);
            }
            r->used = true;
            // A kept snapshot has the data version the catalog already looked at (or will).
            if (!kept) r->checked = false;
            return r.get();
        }
    if (readers.size() >= MaxReaders) {
        // The cursor runs on db. A read db holds for a cursor still open there began when that
        // cursor opened, so what was committed since would be missing from this one: those
        // cursors are read into memory first, and this one begins a read of its own.
        if (sqlite3_get_autocommit(db) && sqlite3_txn_state(db, "main") == SQLITE_TXN_READ) materialize();
        return nullptr;
    }
    // A handle reads the whole schema before its first statement (some 8 ms): the spare one did
    // that on its thread meanwhile (taking it waits for the rest when it is still reading).
    sqlite3* rdb = spareReader ? spareReader->take() : nullptr;
    if (!rdb) rdb = openReaderHandle(self->path());
    if (!rdb) return nullptr;  // the writer's own handle still works
    engine::Reader* r = adoptReader(rdb);
    // A session that needed one reader more is opening a window whose lists each keep one:
    // the next is made ready beside it.
    if (readerReady && readers.size() < MaxReaders) {
        if (!spareReader) spareReader = std::make_unique<EarlyReader>();
        spareReader->start(self->path());
    }
    return r;
}

engine::Reader* Connection::Impl::adoptReader(sqlite3* rdb) {
    auto fresh = std::make_unique<engine::Reader>();
    fresh->db = rdb;
    registerOracleFunctions(rdb, self);
    engine::registerEngineFunctions(*self, rdb, fresh->registryGeneration);
    fresh->checked = false;
    readers.push_back(std::move(fresh));
    return readers.back().get();
}

}  // namespace db
