// Oracle's transaction behaviour on the session's own handle: commit and rollback, savepoints,
// sequences, blocks, table locks and SELECT ... FOR UPDATE.
#include "platform/db/ConnectionInternal.h"
#include "platform/db/Locks.h"

namespace db {

using engine::RowCursor;
using namespace connection_internal;

void Connection::Impl::materialize() {
    for (size_t i = 0; i < live.size(); ++i)
        if (!live[i]->stepping()) live[i]->bufferAll();
}

void Connection::Impl::openTxn() {
    if (txnOpen) return;
    if (!sqlite3_get_autocommit(db)) materialize();  // reads in progress hold a snapshot
    exec("SAVEPOINT ora_txn");
    txnOpen = true;
}

void Connection::Impl::reopenBlocks() {
    if (blockDepth == 0) return;
    exec("SAVEPOINT ora_txn");
    txnOpen = true;
    for (int d = 0; d < blockDepth; ++d) exec(("SAVEPOINT ora_b" + std::to_string(d)).c_str());
}

void Connection::Impl::commitTxn() {
    userTxn = false;
    lockDepth = -1;
    if (!txnOpen) return;
    materialize();
    exec("RELEASE ora_txn");
    if (!sqlite3_get_autocommit(db)) exec("COMMIT");  // a transaction begun IMMEDIATE
    txnOpen = false;
    releaseLocks();  // after the commit: the next holder reads what it wrote
    seqJournal.clear();
    userSavepoints.clear();
    reopenBlocks();
}

void Connection::Impl::rollbackTxn() {
    userTxn = false;
    lockDepth = -1;
    if (!txnOpen) return;
    materialize();
    execQuiet("ROLLBACK TO ora_txn");
    reapplySequences();
    execQuiet("RELEASE ora_txn");
    if (!sqlite3_get_autocommit(db)) execQuiet("COMMIT");  // only the kept sequence numbers remain
    txnOpen = false;
    releaseLocks();
    seqJournal.clear();
    userSavepoints.clear();
    reopenBlocks();
}

void Connection::Impl::reestablishSavepoints() {
    exec("SAVEPOINT ora_txn");
    for (int d = 0; d < blockDepth; ++d) exec(("SAVEPOINT ora_b" + std::to_string(d)).c_str());
    for (const auto& u : userSavepoints) exec(("SAVEPOINT \"" + u + "\"").c_str());
}

void Connection::Impl::ensureWritable() {
    if (!txnOpen || sqlite3_txn_state(db, "main") != SQLITE_TXN_READ) return;
    materialize();
    if (sqlite3_txn_state(db, "main") != SQLITE_TXN_READ) return;
    execQuiet("ROLLBACK TO ora_txn");
    execQuiet("RELEASE ora_txn");
    if (!sqlite3_get_autocommit(db)) return;  // a statement in progress holds the snapshot
    int rc = runControl("BEGIN IMMEDIATE");  // once per writing transaction: kept prepared
    if (rc != SQLITE_OK) {
        OraError err = engine::mapError(db, rc, &catalog);
        reestablishSavepoints();
        throw err;
    }
    reestablishSavepoints();
}

void Connection::Impl::syncAfterError() {
    if (txnOpen && sqlite3_get_autocommit(db)) {
        // A hard error (disk full, I/O) ended the whole transaction.
        txnOpen = false;
        userTxn = false;
        lockDepth = -1;
        seqJournal.clear();
        releaseLocks();
    }
}

void Connection::Impl::reapplySequences() {
    // A NEXTVAL stays used after a rollback. The write lock was held from the NEXTVAL to here, so
    // nobody else can have drawn from the sequence in between.
    if (seqJournal.empty()) return;
    if (!seqFix &&
        sqlite3_prepare_v3(db,
                           "UPDATE \"SYS.SEQUENCES\" SET LAST_NUMBER = CASE WHEN INCREMENT_BY >= 0 "
                           "THEN MAX(LAST_NUMBER, ?2) ELSE MIN(LAST_NUMBER, ?2) END WHERE NAME = ?1",
                           -1, SQLITE_PREPARE_PERSISTENT, &seqFix, nullptr) != SQLITE_OK)
        return;
    for (const auto& [name, v] : seqJournal) {
        sqlite3_bind_text(seqFix, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(seqFix, 2, v);
        sqlite3_step(seqFix);
        sqlite3_reset(seqFix);
    }
}

int64_t Connection::Impl::nextval(const std::string& seqIn) {
    std::string seq = engine::upper(seqIn);
    if (seq.find('.') == std::string::npos) seq = self->session().user + "." + seq;
    if (!seqNext &&
        sqlite3_prepare_v3(db,
                           "UPDATE \"SYS.SEQUENCES\" SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY WHERE NAME = ?1 "
                           "RETURNING LAST_NUMBER, MAX_VALUE, MIN_VALUE, INCREMENT_BY",
                           -1, SQLITE_PREPARE_PERSISTENT, &seqNext, nullptr) != SQLITE_OK)
        engine::raise(db, sqlite3_errcode(db), nullptr);
    sqlite3_bind_text(seqNext, 1, seq.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(seqNext);
    if (rc != SQLITE_ROW) {
        OraError err = rc == SQLITE_DONE ? OraError(ora::SequenceNotExists, "sequence does not exist")
                                         : engine::mapError(db, rc, nullptr);
        sqlite3_reset(seqNext);
        throw err;
    }
    int64_t v = sqlite3_column_int64(seqNext, 0);
    bool over = (sqlite3_column_type(seqNext, 1) != SQLITE_NULL && sqlite3_column_int64(seqNext, 3) > 0 &&
                 v > sqlite3_column_int64(seqNext, 1)) ||
                (sqlite3_column_type(seqNext, 2) != SQLITE_NULL && sqlite3_column_int64(seqNext, 3) < 0 &&
                 v < sqlite3_column_int64(seqNext, 2));
    while (sqlite3_step(seqNext) == SQLITE_ROW) {}
    sqlite3_reset(seqNext);
    if (over) {
        auto dot = seq.find('.');
        throw OraError(8004, "sequence " + seq.substr(dot + 1) + ".NEXTVAL exceeds " +
                                 (v > 0 ? std::string("MAXVALUE") : std::string("MINVALUE")) +
                                 " and cannot be instantiated");
    }
    if (!sqlite3_get_autocommit(db)) {
        auto& slot = seqJournal[seq];
        slot = slot == 0 ? v : std::max(slot, v);
    }
    self->session().currval[seq] = double(v);
    return v;
}

void Connection::Impl::beginBlock() {
    if (!txnOpen) openTxn();
    exec(("SAVEPOINT ora_b" + std::to_string(blockDepth)).c_str());
    ++blockDepth;
}

void Connection::Impl::endBlock(bool ok) {
    if (blockDepth == 0) return;
    --blockDepth;
    const std::string sp = "ora_b" + std::to_string(blockDepth);
    syncAfterError();
    if (txnOpen) {
        if (ok) {
            execQuiet(("RELEASE " + sp).c_str());
        } else {
            materialize();
            execQuiet(("ROLLBACK TO " + sp).c_str());
            reapplySequences();
            execQuiet(("RELEASE " + sp).c_str());
            if (lockDepth > blockDepth) {  // a lock taken inside the failed block goes with it
                userTxn = false;
                lockDepth = -1;
            }
        }
    }
    if (blockDepth == 0 && txnOpen && !userTxn) {
        if (ok) commitTxn();
        else rollbackTxn();
    }
}

locks::LockSet& Connection::Impl::locksHeld() {
    if (!lockSet) lockSet = std::make_unique<locks::LockSet>(self->path());
    return *lockSet;
}

bool Connection::Impl::beginLockingTxn() {
    if (userTxn) return false;
    openTxn();
    userTxn = true;
    lockDepth = blockDepth;
    return true;
}

void Connection::Impl::dropReadSnapshot() {
    // Only a transaction that has read and not written holds a snapshot worth letting go; a
    // write holds the file's write lock, and with it the newest data. The session's own tables
    // written in the transaction would go with a restart: then the snapshot stays.
    // A statement being stepped (a lock from inside another statement's function) holds it too.
    if (!txnOpen || stepping > 0 || sqlite3_get_autocommit(db) || sqlite3_txn_state(db, "main") != SQLITE_TXN_READ ||
        sqlite3_txn_state(db, "temp") == SQLITE_TXN_WRITE)
        return;
    materialize();
    if (sqlite3_txn_state(db, "main") != SQLITE_TXN_READ) return;
    execQuiet("ROLLBACK TO ora_txn");
    execQuiet("RELEASE ora_txn");
    if (!sqlite3_get_autocommit(db)) return;  // a statement in progress holds the snapshot
    reestablishSavepoints();
}

void Connection::Impl::lockTables(const std::vector<std::string>& tables, bool exclusive, locks::WaitRule wait) {
    std::vector<std::string> names;
    for (const auto& table : tables) {
        std::string name = engine::upper(table);
        const TableInfo* t = catalog.table(name);
        if (!t) t = catalog.resolve(name, self->session().user);
        if (!t) throw OraError(ora::TableNotExists, "table or view does not exist");
        names.push_back(t->name);
    }
    // The lock is Oracle's, beside the file: no SQLite lock is taken, so a session that holds it
    // while a window waits for its clerk keeps nobody else from writing.
    const bool started = beginLockingTxn();
    auto& L = locksHeld();
    const size_t mark = L.mark();
    try {
        for (const auto& n : names) L.table(n, exclusive, wait);
    } catch (...) {
        L.releaseTo(mark);
        if (started) rollbackTxn();
        throw;
    }
    dropReadSnapshot();
}

std::unique_ptr<Cursor> Connection::Impl::selectForUpdate(engine::Entry& e, ParamList* params) {
    // Oracle locks every row of the result when the cursor opens. Here the query runs, its rows'
    // locks are taken (waiting as the statement says), and it runs again on a fresh snapshot, so
    // it returns what a previous holder committed; until a run finds no row it has not locked.
    // A run on a kept snapshot that no commit has passed since the locks were taken already read
    // the newest data: running it again would read the same rows.
    const bool started = beginLockingTxn();
    auto& L = locksHeld();
    const size_t mark = L.mark();
    const locks::WaitRule wait = locks::WaitRule::fromSeconds(e.tr->lockWait);
    const auto& tables = e.tr->lockTables;
    try {
        for (int round = 0;; ++round) {
            if (e.usesNextval) ensureWritable();
            engine::Reader* reader = e.usesNextval ? nullptr : readerFor(e);
            if (!reader) writerTouched = true;
            sqlite3_stmt* st = acquire(e, reader ? reader->db : db);
            auto c = std::make_unique<RowCursor>(self->shared_from_this(), &e, st, reader);
            c->start(params);
            c->bufferAll();
            bool more = false;
            for (const auto& [t, rowid] : c->lockRows())
                if (L.row(tables[t], rowid, wait)) more = true;
            if (!more || round >= 8) return c;
            dropReadSnapshot();
            if (reader && nothingCommittedSince(*reader)) return c;
        }
    } catch (...) {
        L.releaseTo(mark);
        if (started) rollbackTxn();
        else if (!seqJournal.empty()) reapplySequences();
        throw;
    }
}

}  // namespace db
