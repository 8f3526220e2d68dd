#pragma once
// Engine internals shared by the connection, its cursors, the SQL functions it registers and the
// block runner. Not part of the public interface of the database stand-in.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Locks.h"
#include "platform/db/OraError.h"
#include "platform/db/Translator.h"

namespace db {

struct Routine;

namespace plsql {
struct Block;
}

namespace connection_internal {
struct EarlyReader;
}

namespace engine {

// The result columns of a SELECT as its cursors report them, worked out once per translation
// (cursors share it rather than each building its own).
struct Columns {
    std::vector<std::string> names;
    std::vector<FieldType> types;
    std::vector<std::string> originTables, originColumns;  // a stored column's table and name, else ""
    std::vector<ColumnSize> sizes;  // of the columns that are stored columns (SQLite's declared type)
};

// One statement text as the connection knows it: its translation and the prepared SQLite
// statements that are free to be reused.
struct Entry {
    StatementKind kind = StatementKind::Select;
    std::shared_ptr<const Translation> tr;
    std::shared_ptr<const Columns> columns;  // of tr (a SELECT), set when first prepared
    uint64_t catalogVersion = 0;
    std::vector<sqlite3_stmt*> pool;  // free prepared statements of tr->sql[0] (on any of the handles)
    int inUse = 0;                    // cursors holding one of its statements
    int parked = 0;                   // parked cursors that will run it again (RowCursor::park)
    bool usesNextval = false;
    bool writerOnly = false;  // reads the session's own tables or draws sequence numbers
    // Its program opens no transaction on the database file: it reads only the session's own
    // (temporary) tables, so running it cannot show the handle a commit of another connection.
    bool onlySessionTables = false;
    // Its last run read to the end within RowCursor::ShortRows rows: a run on the connection's
    // own handle is read whole at its open (see Connection::Impl::readerFor).
    bool shortResult = false;
    std::list<std::string>::iterator lru;  // its place in the connection's use order
    std::shared_ptr<plsql::Block> block;  // parsed once, for blocks
};

class RowCursor;

// Hash of a statement text for the translation cache: eight bytes per step, as a statement is
// looked up on every execution.
struct TextHash {
    using is_transparent = void;  // with std::equal_to<>, a text is looked up without a copy
    size_t operator()(std::string_view s) const noexcept {
        const char* p = s.data();
        size_t n = s.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ uint64_t(n);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        return size_t(h ^ (h >> 29));
    }
};

// Names and types of a prepared SELECT's result columns (the translation's where it knows them).
std::shared_ptr<const Columns> describeColumns(sqlite3_stmt* st, const Translation& tr);

// SQLite message -> OraError (Oracle code and text).
OraError mapError(sqlite3* db, int rc, const Catalog* catalog);
[[noreturn]] void raise(sqlite3* db, int rc, const Catalog* catalog);
// The rows a DML statement just stepped changed. SQLite counts none for a view written by its
// INSTEAD OF triggers: then the rows those triggers changed (since `totalAntes`) are the count,
// as Oracle reports the view's rows.
inline int64_t linhasAfetadas(sqlite3* db, int64_t totalAntes) {
    const int64_t diretas = sqlite3_changes64(db);
    return diretas != 0 ? diretas : sqlite3_total_changes64(db) - totalAntes;
}

// Value <-> SQLite.
void bindValue(sqlite3_stmt* st, int idx, const Value& v, FieldType declared);
void bindNumberText(sqlite3_stmt* st, int idx, const std::string& text, char decimalChar);
// A value bound straight to a column: the column's rule applied (ORA-01438, ORA-12899 ...).
void bindStored(sqlite3_stmt* st, int idx, const Value& v, FieldType declared, const BindRule& rule,
                const Session& session);
Value columnValue(sqlite3_stmt* st, int i, FieldType type);
Value fromSqlite(sqlite3_value* v, FieldType type);
void fromSqliteInto(sqlite3_value* v, FieldType type, Value& out);  // a text into out's own
void resultValue(sqlite3_context* ctx, const Value& v);

std::string upper(std::string s);

// Passwords. `iterations`: 0 for the production count (test files may store fewer, see
// Connection::hashPasswordsForTestFiles; a stored hash names its count).
std::string hashPassword(const std::string& password, int iterations = 0);
bool verifyPassword(const std::string& password, const std::string& stored);

// Functions that need the connection: ora_user, ora_nextval, ora_currval, ora_call and the
// table functions of the registry.
// `db`: the connection's own handle or one of its snapshot readers; `generation`: that handle's
// registry generation, so table functions are registered again when the registry changed.
void registerEngineFunctions(Connection& conn, sqlite3* db, uint64_t& generation);
void registerTableFunctions(Connection& conn, sqlite3* db, uint64_t& generation);

// A second handle on the session's file that reads from a snapshot of its own (see
// Connection::Impl::readerFor).
struct Reader {
    sqlite3* db = nullptr;
    int cursors = 0;  // open cursors stepping on it; 0: no snapshot held
    uint64_t registryGeneration = ~uint64_t(0);
    unsigned seenVersion = 0;  // its data version when the catalog last looked
    bool checked = true;       // false once handed out, until the catalog looks again

    // Between its cursors the reader keeps its read transaction while nothing was committed to
    // the file (see Connection::Impl::readerFor): a burst of reads then takes SQLite's WAL read
    // lock once instead of once per statement. `walHeader`: the file's WAL index header as it
    // stood just before that transaction began; while the file's header still equals it, no
    // commit came after and the held snapshot is the newest data.
    bool used = false;  // has run a statement (its WAL index is mapped)
    bool held = false;  // an explicit read transaction is open
    sqlite3_file* file = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* end = nullptr;
    unsigned char walHeader[48] = {};
    const unsigned char* heldHeader = nullptr;  // the file's header, while a transaction is kept
};

}  // namespace engine

struct Connection::Impl {
    Connection* self = nullptr;
    sqlite3* db = nullptr;
    bool owner = false;  // opened without a login (schema owner)

    // Catalog and caches.
    Catalog catalog;
    bool catalogLoaded = false;
    int schemaVersion = -1;
    unsigned dataVersion = 0;  // of the file, less our own commits
    unsigned ownCommits = 0;   // our committed writes to the file (commit hook)
    bool writerTouched = true; // something may have run on db since the catalog last looked
    std::unordered_map<std::string, std::unique_ptr<engine::Entry>, engine::TextHash> cache;
    std::list<std::string> cacheOrder;  // statement texts, most recently used first
    uint64_t registryGeneration = ~uint64_t(0);
    void touch(engine::Entry& e);       // e was used: to the front of cacheOrder
    void evictUnused();                 // drops least recently used entries beyond the limit

    // Read consistency without reading open cursors to their end: a SELECT of a session with no
    // uncommitted writes of its own steps on a reader handle whose WAL snapshot stays as of the
    // cursor's open while this handle writes and commits. A reader is shared only while no cursor
    // holds its snapshot, so every cursor sees what was committed when it opened.
    bool readersAllowed = false;  // WAL file: readers never block the writer
    std::vector<std::unique_ptr<engine::Reader>> readers;
    // nullptr: the cursor runs on db. With `whole`, db may be chosen for a statement whose last
    // run was short while db serves (below; a reader beginning anew after a commit reads every
    // page again, db's cache is warm): *whole is set then, and the cursor is read whole at its
    // open.
    engine::Reader* readerFor(const engine::Entry& e, bool* whole = nullptr);
    // A new reader on `rdb`, a handle openReaderHandle opened on the session's file.
    engine::Reader* adoptReader(sqlite3* rdb);
    // The next reader, opening on a thread of its own once the session's readers were all busy
    // (readerFor); closed with the session when never taken.
    std::unique_ptr<connection_internal::EarlyReader> spareReader;
    bool readerReady = false;  // keepReaderReady
    // Whether db's page cache holds the newest pages (nothing was committed since this
    // session's last commit) and a cursor opened on it now sees the newest data: in the read db
    // holds, or in one it begins and ends with the statement.
    enum class WriterRead { No, InOwnRead, BeginningOne };
    WriterRead writerServes();
    // The file's WAL index header as it stood after this session's last commit (`ownCommits`
    // when it was noted), and when db was last seen without a read transaction.
    unsigned char committedHeader[48] = {};
    unsigned headerNotedAt = 0;
    int readsBegunOnDb = 0;  // since then, by readerFor's choice
    unsigned char idleHeader[48] = {};
    bool idleHeaderSet = false;
    const unsigned char* sharedHeader = nullptr;  // the file's WAL index header, mapped
    bool holding = false;  // some idle reader keeps its read transaction
    void letGoHeldSnapshots();  // ends every idle reader's kept read transaction
    static std::vector<Impl*>& holdingSessions();  // this thread's sessions with kept snapshots

    // Transactions. Our own transaction is the savepoint ora_txn; block levels are ora_b<N>.
    bool txnOpen = false;   // ora_txn is open
    bool userTxn = false;   // startTransaction() or a LOCK TABLE: ends at the next COMMIT/ROLLBACK
    int blockDepth = 0;
    int lockDepth = -1;     // block depth at which a LOCK TABLE began userTxn (-1: none)
    std::map<std::string, int64_t> seqJournal;  // NEXTVALs handed out in the open transaction

    std::vector<engine::RowCursor*> live;  // open cursors on db (buffered before a rollback/commit), any order
    std::unordered_map<std::string, std::shared_ptr<plsql::Block>, engine::TextHash> blocks;

    // Statement trace (Connection::traceStatements); `stepping` counts statements being stepped,
    // so statements run from inside another one's functions are not traced.
    Connection::StatementTrace trace;
    int stepping = 0;
    void traced(const char* sql, std::vector<Value> binds = {}) {
        if (trace && stepping == 0) trace(sql, binds);
    }

    // Routines called from statements, by the name as the statement writes it. SQLite drops a
    // function's auxiliary data when a statement is reset, so a pooled statement opened again
    // would look its routine up again (upper-casing the name, locking the registry) on every
    // open; a few names seen last are kept here. Registry entries are never removed, so the
    // pointers stay valid.
    struct KnownRoutine {
        std::string name;
        const Routine* routine = nullptr;
    };
    KnownRoutine knownRoutines[8];
    unsigned nextKnownRoutine = 0;

    // Prepared helpers. Transaction control (savepoints, commit) is prepared once per text.
    std::unordered_map<std::string, sqlite3_stmt*, engine::TextHash, std::equal_to<>> control;
    int runControl(const char* sql);  // SQLite result code
    sqlite3_stmt* seqNext = nullptr;
    sqlite3_stmt* seqFix = nullptr;
    sqlite3_stmt* schemaStmt = nullptr;
    // The session's own tables (the temporary schema) by name, read again only when that
    // schema's version moves: every statement translated asks which of them it names.
    sqlite3_stmt* sessionSchemaStmt = nullptr;
    int sessionSchemaVersion = -1;
    std::vector<std::string> sessionTableNames;
    const std::vector<std::string>* sessionTables();  // nullptr: cannot be read
    // A statement just translated: whether it draws sequence numbers and must run on the
    // session's own handle (its tables or sequences), or reads the session's own tables only.
    void noteWhereItRuns(engine::Entry& e);

    ~Impl();

    void exec(const char* sql);            // plain SQLite, raises OraError
    void execQuiet(const char* sql);       // cleanup: errors ignored
    void refreshCatalog();
    void reloadCatalog();
    // Before a statement runs: the catalog as the file has it, the registry's table functions.
    void beforeStatement();
    engine::Entry& entry(const std::string& sql);
    // What each pooled statement has bound at each position (the value and its declared type),
    // for plain values only. A parameter SQLite plans by (the pattern of a LIKE) expires the
    // statement whenever it is bound, even to the same value, and the next step prepares the
    // whole statement again; so an unchanged value is not bound again. A statement prepared
    // anew starts with no entry (its address may be a finalized one's).
    struct Bound {
        bool plain = false;
        FieldType type = FieldType::Unknown;
        Value value;
        size_t at = SIZE_MAX;  // where the parameter list held this name last time
        std::string as;        // and how it spelled it there (the statement's own is upper case)
    };
    std::unordered_map<sqlite3_stmt*, std::vector<Bound>> bound;
    // The statement bound last and its record (a query opened again and again binds the same
    // statement each time: its record is not looked up). Map nodes stay put until erased.
    sqlite3_stmt* lastBound = nullptr;
    std::vector<Bound>* lastBoundAt = nullptr;
    std::vector<Bound>& boundOf(sqlite3_stmt* st) {
        if (st != lastBound) {
            lastBoundAt = &bound[st];
            lastBound = st;
        }
        return *lastBoundAt;
    }
    void forgetBound(sqlite3_stmt* st) {
        if (st == lastBound) lastBound = nullptr;
        bound.erase(st);
    }
    sqlite3_stmt* acquire(engine::Entry& e, sqlite3* on);
    void release(engine::Entry& e, sqlite3_stmt* st, uint64_t version);
    void bindAll(sqlite3_stmt* st, const Translation& tr, ParamList* params, bool pooled = false);
    void materialize();  // buffer every open cursor on db so its statement can be reset

    void openTxn();
    void commitTxn();
    void rollbackTxn();
    void reopenBlocks();
    void syncAfterError();  // SQLite may have ended the transaction on a hard error
    void reapplySequences();
    // Before the first write of a transaction that so far only read: SQLite cannot upgrade a
    // read snapshot that another process has overtaken, so the transaction (which has nothing
    // to lose) restarts on the write lock, waiting for it. Oracle reads committed data per
    // statement, so the fresher snapshot is what Oracle would show.
    void ensureWritable();
    void reestablishSavepoints();
    std::vector<std::string> userSavepoints;

    // Blocks (the block runner's unit of atomicity).
    void beginBlock();
    void endBlock(bool ok);

    // Engine statements.
    // Oracle's locks (Locks.h), opened with the first lock and given back at commit/rollback.
    std::unique_ptr<locks::LockSet> lockSet;
    locks::LockSet& locksHeld();
    void releaseLocks() {
        if (lockSet) lockSet->releaseAll();
    }
    // A transaction that locks starts as LOCK TABLE's does: to the next COMMIT/ROLLBACK. Returns
    // whether this call started it.
    bool beginLockingTxn();
    // After a lock was granted: a read snapshot this handle holds from before it is let go, so
    // the next statement sees what the lock's previous holder committed.
    void dropReadSnapshot();
    void lockTables(const std::vector<std::string>& tables, bool exclusive, locks::WaitRule wait);
    std::unique_ptr<Cursor> selectForUpdate(engine::Entry& e, ParamList* params);
    void userStatement(const std::vector<std::string>& words, const std::string& secret);
    // The password check of a role made ahead of its SET ROLE (Connection::open makes it beside
    // the user's): valid for `secret` against the hash `stored` of `role` only.
    struct RoleCheck {
        std::string role;
        std::string stored;
        bool ok = false;
    };
    // SET ROLE `words` (the roles, with their commas) IDENTIFIED BY `secret` ("": none).
    void setRole(const std::vector<std::string>& words, const std::string& secret, const RoleCheck* checked);
    int hashIterations = 0;  // for new password hashes; 0: the production count

    int64_t nextval(const std::string& seq);
};

namespace engine {

// A SELECT being read: rows stepped on demand, or from a buffer once the statement had to be
// released (a COMMIT or ROLLBACK on the connection while the cursor was open).
class RowCursor : public Cursor {
public:
    // `reader`: the snapshot reader the statement steps on, nullptr for the connection's own handle.
    RowCursor(std::shared_ptr<Connection> conn, Entry* entry, sqlite3_stmt* st, Reader* reader);
    ~RowCursor() override;
    int columnCount() const override { return int(types_->size()); }
    const std::string& columnName(int i) const override;
    FieldType columnType(int i) const override;
    ColumnSize columnSize(int i) const override;
    bool next() override;
    Value value(int i) const override;
    void valueInto(int i, Value& out) const override;
    int64_t rowsAffected() const override { return 0; }
    bool park() override;
    bool rerun(Connection& conn, const std::string& sql, ParamList* params, bool sameText = false) override;
    FieldType valueType(int i) const override;
    std::shared_ptr<const void> shape() const override { return columns_; }
    const std::string& originTable(int i) const override { return columns_->originTables.at(size_t(i)); }
    const std::string& originColumn(int i) const override { return columns_->originColumns.at(size_t(i)); }

    // Binds `params` and steps the first row, on the statement just acquired (errors surface at
    // execute).
    void start(ParamList* params);
    // The same for a cursor readerFor put on the connection's own handle to be read whole: it
    // is, when it ends within ShortRows rows; else it runs on a reader as any other (a read of
    // the own handle left open would be read into memory at the session's next write).
    static constexpr int ShortRows = 128;
    void startWhole(ParamList* params);
    void prefetch();      // steps the first row (errors surface at execute)
    void bufferAll() { bufferRows(SIZE_MAX); }  // reads the rest into memory, gives the statement back
    // The same within `limit` rows; false: the result goes on, the rows read are dropped and the
    // cursor must run again.
    bool bufferRows(size_t limit);
    bool stepping() const { return stepping_; }
    // SELECT ... FOR UPDATE, once buffered: each row's (locked table's index, rowid).
    const std::vector<std::pair<size_t, int64_t>>& lockRows() const { return lockRows_; }

private:
    bool stepOnce();
    void giveBack();
    void joinLive();   // a cursor on the connection's own handle: buffered before a commit
    void leaveLive();

    std::shared_ptr<Connection> conn_;  // empty while parked
    std::weak_ptr<Connection> parkedOn_;  // while parked: a closed query keeps no session open
    static constexpr size_t NotLive = SIZE_MAX;
    size_t liveAt_ = NotLive;  // its place in the connection's list of open cursors on db
    Entry* entry_;
    sqlite3_stmt* st_;
    Reader* reader_;
    uint64_t version_;
    std::shared_ptr<const Columns> columns_;
    const std::vector<FieldType>* types_;
    bool prefetched_ = false;  // a row is waiting in the statement / buffer front
    bool done_ = false;
    bool onRow_ = false;
    bool stepping_ = false;
    bool buffered_ = false;
    int stepped_ = 0;  // rows of this run stepped, up to ShortRows + 1
    // The rows read into memory, packed one after the other (PackedValues.h) in blocks of a
    // bounded size: a cursor read to its end before a commit or a lock holds its rows' bytes, not
    // a Value per column, and gives back each block its reader has gone past.
    std::vector<std::string> rows_;
    size_t block_ = 0, pos_ = 0;  // where the next buffered row begins: rows_[block_], at pos_
    std::vector<Value> cur_;  // current row when buffered
    std::vector<sqlite3_value*> packing_;  // the row being read into memory, column by column
    // The current row's values as the statement hands them out, each looked up once (the type
    // of an untyped column is looked at by Open just before the field reads the value): valid
    // until the statement steps again.
    sqlite3_value* columnAt(int i) const {
        if (i >= 64) return sqlite3_column_value(st_, i);
        const uint64_t bit = uint64_t(1) << i;
        if (!(rowValuesSet_ & bit)) {
            rowValues_[size_t(i)] = sqlite3_column_value(st_, i);
            rowValuesSet_ |= bit;
        }
        return rowValues_[size_t(i)];
    }
    mutable std::vector<sqlite3_value*> rowValues_;
    mutable uint64_t rowValuesSet_ = 0;  // a bit per column (the first 64) held in rowValues_
    std::vector<std::pair<size_t, int64_t>> lockRows_;
};

// A statement without a result set.
class CountCursor : public Cursor {
public:
    explicit CountCursor(int64_t n) : n_(n) {}
    int columnCount() const override { return 0; }
    const std::string& columnName(int) const override;
    FieldType columnType(int) const override { return FieldType::Unknown; }
    bool next() override { return false; }
    Value value(int) const override { return {}; }
    int64_t rowsAffected() const override { return n_; }

private:
    int64_t n_;
};

}  // namespace engine
}  // namespace db
