// The session on the stand-in database: opening, the statement caches, statement execution and
// Oracle's transaction behaviour over SQLite.
#include "platform/db/Connection.h"
#include "platform/db/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/db/EngineInternal.h"
#include "platform/db/Functions.h"
#include "platform/db/Lexer.h"
#include "platform/db/Locks.h"
#include "platform/db/PackedValues.h"
#include "platform/db/Plsql.h"
#include "platform/db/Registry.h"

namespace db {

using engine::CountCursor;
using engine::Entry;
using engine::RowCursor;

namespace {

constexpr int BusyTimeoutMs = 10000;
constexpr size_t CacheLimit = 2000;  // the least recently used statement texts go beyond this
constexpr size_t MaxReaders = 8;     // snapshot readers; beyond them cursors run on the writer
constexpr int ReadsBegunOnDb = 32;   // after a commit, short reads that begin a read on the writer
constexpr size_t PoolLimit = 6;      // free prepared statements kept per statement text

std::mutex& hooksMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void(Connection&)>>& hooks() {
    static std::vector<std::function<void(Connection&)>> h;
    return h;
}

const char* const SystemTables[] = {
    "CREATE TABLE DUAL(DUMMY TEXT)",
    "INSERT INTO DUAL VALUES('X')",
    "CREATE TABLE \"SYS.SEQUENCES\"(NAME TEXT PRIMARY KEY, LAST_NUMBER INTEGER NOT NULL, "
    "INCREMENT_BY INTEGER NOT NULL DEFAULT 1, MIN_VALUE INTEGER DEFAULT 1, MAX_VALUE INTEGER)",
    "CREATE TABLE \"SYS.CONSTRAINTS\"(OWNER TEXT, CONSTRAINT_NAME TEXT, CONSTRAINT_TYPE TEXT, "
    "TABLE_NAME TEXT, COLUMNS TEXT, R_CONSTRAINT_NAME TEXT)",
    "CREATE TABLE \"SYS.USER$\"(\"USER#\" INTEGER PRIMARY KEY, NAME TEXT NOT NULL UNIQUE, "
    "\"TYPE#\" INTEGER NOT NULL, PASSWORD TEXT, CTIME DATE)",
    "CREATE TABLE \"SYS.SYSAUTH$\"(\"GRANTEE#\" INTEGER, \"PRIVILEGE#\" INTEGER, "
    "PRIMARY KEY(\"GRANTEE#\", \"PRIVILEGE#\"))",
};

// Statements the engine runs itself rather than through the translator.
struct EngineStatement {
    StatementKind kind = StatementKind::Select;
    bool handled = false;
    std::vector<std::string> words;  // upper-case words (identifiers) in order
    std::string secret;              // the word after IDENTIFIED BY, as written
};

bool significant(const sql::Token& t) { return t.kind != sql::Tok::Space && t.kind != sql::Tok::Comment; }

EngineStatement classifyEngine(const std::string& text) {
    EngineStatement es;
    std::vector<sql::Token> toks;
    try {
        toks = sql::lex(text);
    } catch (const OraError&) {
        return es;  // the translator reports the lexical error
    }
    std::vector<const sql::Token*> s;
    for (const auto& t : toks)
        if (significant(t) && t.kind != sql::Tok::End) s.push_back(&t);
    while (!s.empty() && s.back()->kind == sql::Tok::Op && s.back()->text == ";") s.pop_back();
    if (s.empty() || s[0]->kind != sql::Tok::Ident) return es;
    auto word = [&](size_t i) -> std::string {
        return i < s.size() && (s[i]->kind == sql::Tok::Ident) ? s[i]->upper : std::string();
    };
    const std::string w0 = word(0), w1 = word(1);
    auto collect = [&](size_t from) {
        for (size_t i = from; i < s.size(); ++i) {
            if (word(i) == "IDENTIFIED" && word(i + 1) == "BY" && i + 2 < s.size()) {
                es.secret = s[i + 2]->text;
                i += 2;
                continue;
            }
            if (s[i]->kind == sql::Tok::Ident) es.words.push_back(s[i]->upper);
            else if (s[i]->kind == sql::Tok::QuotedIdent) es.words.push_back(s[i]->text);
            else if (s[i]->kind == sql::Tok::Op && s[i]->text == ".") es.words.push_back(".");
            else if (s[i]->kind == sql::Tok::Op && s[i]->text == ",") es.words.push_back(",");
            else if (s[i]->kind == sql::Tok::Number && es.kind == StatementKind::LockTable) es.words.push_back("#" + s[i]->text);
            else es.words.push_back("?");  // anything else makes the statement malformed
        }
        es.handled = true;
    };
    if (w0 == "BEGIN" || w0 == "DECLARE") {
        es.kind = StatementKind::Block;
        es.handled = true;
    } else if (w0 == "COMMIT" && (s.size() == 1 || (s.size() == 2 && w1 == "WORK"))) {
        es.kind = StatementKind::Commit;
        es.handled = true;
    } else if (w0 == "ROLLBACK") {
        size_t i = 1;
        if (word(i) == "WORK") ++i;
        if (i == s.size()) {
            es.kind = StatementKind::Rollback;
            es.handled = true;
        } else if (word(i) == "TO") {
            ++i;
            if (word(i) == "SAVEPOINT") ++i;
            es.kind = StatementKind::Savepoint;
            es.words = {"ROLLBACK", word(i)};
            es.handled = i + 1 == s.size() && !word(i).empty();
            if (!es.handled) throw OraError(ora::InvalidSql, "invalid SQL statement");
        }
    } else if (w0 == "SAVEPOINT") {
        es.kind = StatementKind::Savepoint;
        es.words = {"SAVEPOINT", word(1)};
        if (s.size() != 2 || word(1).empty()) throw OraError(ora::InvalidSql, "invalid SQL statement");
        es.handled = true;
    } else if (w0 == "LOCK" && w1 == "TABLE") {
        es.kind = StatementKind::LockTable;
        collect(2);
    } else if (w0 == "SET" && w1 == "ROLE") {
        es.kind = StatementKind::SetRole;
        collect(2);
    } else if ((w0 == "CREATE" && (w1 == "USER" || w1 == "ROLE")) || (w0 == "ALTER" && w1 == "USER")) {
        es.kind = StatementKind::CreateUser;
        collect(0);
    } else if (w0 == "GRANT") {
        bool hasOn = false;
        for (size_t i = 1; i < s.size(); ++i)
            if (word(i) == "ON") hasOn = true;
        if (!hasOn) {
            es.kind = StatementKind::Grant;
            collect(0);
        }
    }
    return es;
}

sqlite3* openFile(const std::string& path, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db) sqlite3_close_v2(db);
        throw OraError(1034, "ORACLE not available (" + msg + ": " + path + ")");
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Whether a statement must run on the session's own handle: it draws sequence numbers, or it
// names one of the session's own tables (the temporary schema a snapshot reader does not have;
// there it would read the shared table of the same name instead).
bool writerOnly(const Entry& e, sqlite3* db) {
    if (e.usesNextval) return true;
    if (!e.tr) return false;
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT upper(name) FROM temp.sqlite_master WHERE type IN ('table', 'view')", -1, &st,
                           nullptr) != SQLITE_OK)
        return true;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* n = sqlite3_column_text(st, 0)) names.emplace_back(reinterpret_cast<const char*>(n));
    sqlite3_finalize(st);
    if (names.empty()) return false;
    for (const auto& text : e.tr->sql) {
        std::string up = engine::upper(text);
        for (const auto& n : names)
            if (up.find(n) != std::string::npos) return true;
    }
    return false;
}

// Whether a SELECT that must run on the session's own handle reads only the session's own
// tables: SQLite's program for it opens a transaction on the temporary schema (1) alone. Such a
// statement never begins a read of the file, so the file's data version (what the catalog's
// check before the next statement reads) cannot move by it. Anything else, or a program that
// cannot be read, counts as reading the file.
bool onlySessionTables(const Entry& e, sqlite3* db) {
    if (!e.writerOnly || e.usesNextval || !e.tr || e.kind != StatementKind::Select || e.tr->sql.size() != 1) return false;
    const std::string explain = "EXPLAIN " + e.tr->sql[0];
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, explain.c_str(), int(explain.size()), &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        return false;
    }
    bool temp = false, other = false;
    while (!other && sqlite3_step(st) == SQLITE_ROW) {
        const auto* op = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (!op) continue;
        if (std::strcmp(op, "Transaction") == 0) {
            if (sqlite3_column_int(st, 2) == 1) temp = true;
            else other = true;
        } else if (std::strncmp(op, "VOpen", 5) == 0 || std::strcmp(op, "VFilter") == 0) {
            other = true;  // a table function: whatever it reads
        }
    }
    sqlite3_finalize(st);
    return temp && !other;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Connection

Connection::Connection() : impl_(std::make_unique<Impl>()) { impl_->self = this; }

Connection::~Connection() {
    if (impl_ && impl_->txnOpen) impl_->execQuiet("ROLLBACK");
    impl_.reset();  // finalizes statements before the handle closes
    if (db_) sqlite3_close_v2(db_);
}

Connection::Impl::~Impl() {
    for (auto& [text, e] : cache) {
        for (auto* st : e->pool) sqlite3_finalize(st);
        e->pool.clear();
    }
    for (auto& [text, st] : control) sqlite3_finalize(st);
    sqlite3_finalize(seqNext);
    sqlite3_finalize(seqFix);
    sqlite3_finalize(schemaStmt);
    for (auto& r : readers) {
        sqlite3_finalize(r->begin);
        sqlite3_finalize(r->end);
        sqlite3_close_v2(r->db);  // a kept read transaction ends with the handle
    }
    if (holding) {
        auto& holders = holdingSessions();
        for (size_t i = holders.size(); i-- > 0;)
            if (holders[i] == this) holders.erase(holders.begin() + long(i));
    }
}

std::shared_ptr<Connection> Connection::create(const std::string& path) {
    // The file holds password hashes and service passwords: only its owner may read it. SQLite
    // gives the -wal and -shm files the database file's mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) throw OraError(1501, "CREATE DATABASE failed: the file " + path + " exists");
        throw OraError(1501, "CREATE DATABASE failed: " + std::string(std::strerror(errno)) + ": " + path);
    }
    ::close(fd);
    sqlite3* db = nullptr;
    try {
        db = openFile(path, SQLITE_OPEN_READWRITE);
    } catch (...) {
        ::unlink(path.c_str());  // the empty file made above
        throw;
    }
    std::shared_ptr<Connection> c(new Connection());
    c->db_ = db;
    c->path_ = path;
    c->impl_->db = db;
    c->impl_->owner = true;
    c->session_.user = "MERIX";
    auto& I = *c->impl_;
    I.exec("PRAGMA journal_mode=WAL");
    I.exec("BEGIN");
    for (const char* s : SystemTables) I.exec(s);
    I.exec("COMMIT");
    c->init();
    return c;
}

std::shared_ptr<Connection> Connection::openAsOwner(const std::string& path, const std::string& user) {
    sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE);
    std::shared_ptr<Connection> c(new Connection());
    c->db_ = db;
    c->path_ = path;
    c->impl_->db = db;
    c->impl_->owner = true;
    c->session_.user = engine::upper(user.empty() ? std::string("MERIX") : user);
    c->init();
    return c;
}

std::shared_ptr<Connection> Connection::open(const std::string& path, const std::string& user,
                                             const std::string& password) {
    sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE);
    std::shared_ptr<Connection> c(new Connection());
    c->db_ = db;
    c->path_ = path;
    c->impl_->db = db;
    c->session_.user = engine::upper(user);
    sqlite3_busy_handler(db, locks::fileBusyHandler, reinterpret_cast<void*>(intptr_t(BusyTimeoutMs)));
    std::string stored;
    bool found = false;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT PASSWORD FROM \"SYS.USER$\" WHERE NAME = ?1 AND \"TYPE#\" = 1", -1,
                               &st, nullptr) != SQLITE_OK)
            engine::raise(db, sqlite3_errcode(db), nullptr);
        sqlite3_bind_text(st, 1, c->session_.user.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
            stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            found = true;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) engine::raise(db, rc, nullptr);
    }
    // An unknown user costs the same hash as a known one.
    bool ok = engine::verifyPassword(password, found ? stored : std::string());
    if (!found || !ok) throw OraError(ora::InvalidLogon, "invalid username/password; logon denied");
    c->init();
    return c;
}

void Connection::init() {
    auto& I = *impl_;
    sqlite3_busy_handler(db_, locks::fileBusyHandler, reinterpret_cast<void*>(intptr_t(BusyTimeoutMs)));
    // A double-quoted word is always a name: with SQLite's fallback to a string literal a misspelt
    // quoted column would be read as text instead of failing with ORA-00904.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Counts our commits that wrote the database file (not those of temporary tables only).
    sqlite3_commit_hook(
        db_,
        [](void* impl) {
            auto* self = static_cast<Impl*>(impl);
            if (sqlite3_txn_state(self->db, "main") == SQLITE_TXN_WRITE) ++self->ownCommits;
            return 0;
        },
        &I);
    I.exec("PRAGMA journal_mode=WAL");
    I.exec("PRAGMA case_sensitive_like=ON");
    // Deleted rows (the hand-over rows carry the user's password) are overwritten, not only freed.
    I.exec("PRAGMA secure_delete=ON");
    registerOracleFunctions(db_, this);
    engine::registerEngineFunctions(*this, db_, I.registryGeneration);
    I.refreshCatalog();
    {
        // Snapshot readers need WAL: with a rollback journal a reader would hold the writer back.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* mode = sqlite3_column_text(st, 0);
            I.readersAllowed = mode && sqlite3_stricmp(reinterpret_cast<const char*>(mode), "wal") == 0;
        }
        sqlite3_finalize(st);
    }
    // The first reader opens with the session, its schema read, so a window's first query does
    // not pay for it.
    if (I.readersAllowed && I.readers.empty()) {
        static const engine::Entry none;
        if (engine::Reader* r = I.readerFor(none))
            sqlite3_exec(r->db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    }
    std::vector<std::function<void(Connection&)>> hs;
    {
        std::lock_guard<std::mutex> lock(hooksMutex());
        hs = hooks();
    }
    for (auto& h : hs) h(*this);
}

sqlite3* Connection::handle() const {
    impl_->writerTouched = true;  // the caller may run anything on it
    return db_;
}

void Connection::traceStatements(StatementTrace hook) { impl_->trace = std::move(hook); }

void Connection::onOpen(std::function<void(Connection&)> hook) {
    std::lock_guard<std::mutex> lock(hooksMutex());
    hooks().push_back(std::move(hook));
}

const Catalog& Connection::catalog() {
    impl_->refreshCatalog();
    return impl_->catalog;
}

bool Connection::inTransaction() const { return impl_->userTxn; }

void Connection::startTransaction() {
    auto& I = *impl_;
    if (I.userTxn) return;
    I.openTxn();
    I.userTxn = true;
}

void Connection::commit() { impl_->commitTxn(); }
void Connection::rollback() { impl_->rollbackTxn(); }

int64_t Connection::exec(const std::string& sql, ParamList* params) {
    auto c = execute(sql, params);
    if (c->columnCount() == 0) return c->rowsAffected();
    int64_t n = 0;
    while (c->next()) ++n;
    return n;
}

void Connection::Impl::beforeStatement() {
    refreshCatalog();
    if (registryGeneration != Registry::instance().generation())
        engine::registerTableFunctions(*self, db, registryGeneration);
}

std::unique_ptr<Cursor> Connection::execute(const std::string& sql, ParamList* params) {
    auto& I = *impl_;
    I.beforeStatement();
    Entry* cached = nullptr;
    auto it = I.cache.find(sql);
    if (it != I.cache.end()) cached = it->second.get();
    if (!cached) {
        EngineStatement es = classifyEngine(sql);
        if (es.handled) {
            I.writerTouched = true;
            switch (es.kind) {
                case StatementKind::Block: break;  // cached below
                case StatementKind::Commit: commit(); return std::make_unique<CountCursor>(0);
                case StatementKind::Rollback: rollback(); return std::make_unique<CountCursor>(0);
                case StatementKind::Savepoint: {
                    const std::string name = "ora_u_" + es.words[1];
                    if (es.words[0] == "SAVEPOINT") {
                        if (!I.txnOpen) I.openTxn();
                        I.userTxn = true;
                        I.exec(("SAVEPOINT \"" + name + "\"").c_str());
                        I.userSavepoints.push_back(name);
                    } else {
                        if (!I.txnOpen) throw OraError(1086, "savepoint '" + es.words[1] + "' never established in this session or is invalid");
                        I.materialize();
                        sqlite3_stmt* st = nullptr;
                        std::string q = "ROLLBACK TO \"" + name + "\"";
                        int rc = sqlite3_prepare_v2(I.db, q.c_str(), -1, &st, nullptr);
                        if (rc == SQLITE_OK) rc = sqlite3_step(st);
                        sqlite3_finalize(st);
                        if (rc != SQLITE_DONE)
                            throw OraError(1086, "savepoint '" + es.words[1] + "' never established in this session or is invalid");
                        I.reapplySequences();
                    }
                    return std::make_unique<CountCursor>(0);
                }
                case StatementKind::LockTable: {
                    // LOCK TABLE name [, name ...] IN mode MODE [NOWAIT | WAIT n]
                    auto& w = es.words;
                    std::vector<std::string> tables(1);
                    size_t i = 0;
                    for (; i < w.size() && w[i] != "IN" && w[i] != "NOWAIT" && w[i] != "WAIT"; ++i) {
                        if (w[i] == ",") tables.emplace_back();
                        else tables.back() += w[i];
                    }
                    // Row share and row exclusive share the table with row lockers; share, share
                    // row exclusive and exclusive keep it to themselves.
                    bool exclusive = true;
                    if (i < w.size() && w[i] == "IN") {
                        std::string mode;
                        for (++i; i < w.size() && w[i] != "MODE"; ++i) mode += (mode.empty() ? "" : " ") + w[i];
                        if (i == w.size()) throw OraError(969, "missing ON keyword");
                        ++i;
                        if (mode == "ROW SHARE" || mode == "SHARE UPDATE" || mode == "ROW EXCLUSIVE") exclusive = false;
                        else if (mode != "SHARE" && mode != "SHARE ROW EXCLUSIVE" && mode != "EXCLUSIVE")
                            throw OraError(ora::InvalidSql, "invalid LOCK TABLE statement");
                    }
                    locks::WaitRule wait;
                    if (i < w.size() && w[i] == "NOWAIT") {
                        wait.nowait = true;
                        ++i;
                    } else if (i < w.size() && w[i] == "WAIT") {
                        ++i;
                        const std::string n = i < w.size() && w[i].size() > 1 && w[i][0] == '#' ? w[i].substr(1) : "";
                        if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
                            throw OraError(30005, "missing or invalid WAIT interval");
                        wait.waitMs = std::stoi(n) * 1000;
                        ++i;
                    }
                    for (const auto& t : tables)
                        if (t.empty() || t.find('?') != std::string::npos || t.find('#') != std::string::npos)
                            throw OraError(ora::InvalidSql, "invalid LOCK TABLE statement");
                    if (i != w.size()) throw OraError(ora::InvalidSql, "invalid LOCK TABLE statement");
                    I.lockTables(tables, exclusive, wait);
                    return std::make_unique<CountCursor>(0);
                }
                case StatementKind::SetRole:
                case StatementKind::CreateUser:
                case StatementKind::Grant: {
                    std::vector<std::string> words = es.words;
                    if (es.kind == StatementKind::SetRole) words.insert(words.begin(), {"SET", "ROLE"});
                    I.userStatement(words, es.secret);
                    return std::make_unique<CountCursor>(0);
                }
                default: break;
            }
        }
        I.evictUnused();
        auto entry = std::make_unique<Entry>();
        if (es.handled && es.kind == StatementKind::Block) {
            entry->kind = StatementKind::Block;
        } else {
            entry->tr = translate(sql, I.catalog, session_.user);
            entry->kind = entry->tr->kind;
            entry->catalogVersion = I.catalog.version();
            for (const auto& s : entry->tr->sql)
                if (s.find("ora_nextval") != std::string::npos) entry->usesNextval = true;
            entry->writerOnly = writerOnly(*entry, I.db);
            entry->onlySessionTables = onlySessionTables(*entry, I.db);
        }
        cached = entry.get();
        auto slot = I.cache.emplace(sql, std::move(entry)).first;
        I.cacheOrder.push_front(slot->first);
        cached->lru = I.cacheOrder.begin();
    } else if (cached->kind != StatementKind::Block && cached->catalogVersion != I.catalog.version()) {
        auto tr = translate(sql, I.catalog, session_.user);
        for (auto* st : cached->pool) {
            I.forgetBound(st);
            sqlite3_finalize(st);
        }
        cached->pool.clear();
        cached->columns.reset();
        cached->tr = tr;
        cached->kind = tr->kind;
        cached->catalogVersion = I.catalog.version();
        cached->usesNextval = false;
        for (const auto& s : tr->sql)
            if (s.find("ora_nextval") != std::string::npos) cached->usesNextval = true;
        cached->writerOnly = writerOnly(*cached, I.db);
        cached->onlySessionTables = onlySessionTables(*cached, I.db);
        I.touch(*cached);
    } else {
        I.touch(*cached);
    }
    Entry& e = *cached;
    if (e.kind != StatementKind::Select) {
        I.writerTouched = true;
        // A write moves the file past every kept snapshot; letting them go now lets this
        // session's commit checkpoint the WAL.
        I.letGoHeldSnapshots();
    }

    switch (e.kind) {
        case StatementKind::Block:
            runBlock(*this, sql, params);
            return std::make_unique<CountCursor>(0);
        case StatementKind::Select: {
            if (e.tr->sql.size() != 1) throw OraError(ora::InvalidSql, "invalid SQL statement");
            if (e.tr->forUpdate) return I.selectForUpdate(e, params);
            bool ownTxn = e.usesNextval && !I.txnOpen;
            if (ownTxn) I.openTxn();
            if (e.usesNextval) I.ensureWritable();
            try {
                bool whole = false;
                engine::Reader* reader = ownTxn || e.usesNextval ? nullptr : I.readerFor(e, &whole);
                if (!reader && !e.onlySessionTables) I.writerTouched = true;
                sqlite3_stmt* st = I.acquire(e, reader ? reader->db : I.db);
                auto c = std::make_unique<RowCursor>(shared_from_this(), &e, st, reader);
                if (whole) c->startWhole(params);
                else c->start(params);
                if (ownTxn) {
                    c->bufferAll();
                    I.commitTxn();
                }
                return c;
            } catch (...) {
                if (ownTxn) I.rollbackTxn();
                else if (!I.seqJournal.empty()) I.reapplySequences();
                throw;
            }
        }
        case StatementKind::Dml: {
            const auto& tr = *e.tr;
            if (tr.sql.size() == 1 && !(e.usesNextval && !I.txnOpen)) {
                if (!I.txnOpen) I.materialize();  // an open read would hold the automatic commit back
                else I.ensureWritable();
                sqlite3_stmt* st = I.acquire(e, I.db);
                int64_t changes = 0;
                int rc = SQLITE_OK;
                try {
                    I.bindAll(st, tr, params, true);
                    const int64_t antes = sqlite3_total_changes64(I.db);
                    ++I.stepping;
                    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
                    --I.stepping;
                    changes = engine::linhasAfetadas(I.db, antes);
                } catch (...) {
                    I.release(e, st, e.catalogVersion);
                    throw;
                }
                if (rc != SQLITE_DONE) {
                    OraError err = engine::mapError(I.db, rc, &I.catalog);
                    I.release(e, st, e.catalogVersion);
                    I.syncAfterError();
                    if (!I.seqJournal.empty() && I.txnOpen) I.reapplySequences();
                    throw err;
                }
                I.release(e, st, e.catalogVersion);
                if (!I.txnOpen) I.seqJournal.clear();
                return std::make_unique<CountCursor>(changes);
            }
            // Several statements (or sequences in automatic-commit mode): one unit.
            bool ownTxn = !I.txnOpen;
            if (ownTxn) I.openTxn();
            I.ensureWritable();
            if (!ownTxn) I.exec("SAVEPOINT ora_s");
            int64_t changes = 0;
            try {
                for (size_t k = 0; k < tr.sql.size(); ++k) {
                    sqlite3_stmt* st = nullptr;
                    int rc = sqlite3_prepare_v2(I.db, tr.sql[k].c_str(), -1, &st, nullptr);
                    if (rc != SQLITE_OK) engine::raise(I.db, rc, &I.catalog);
                    try {
                        I.bindAll(st, tr, params);
                    } catch (...) {
                        sqlite3_finalize(st);
                        throw;
                    }
                    const int64_t antes = sqlite3_total_changes64(I.db);
                    ++I.stepping;
                    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
                    --I.stepping;
                    if (rc != SQLITE_DONE) {
                        OraError err = engine::mapError(I.db, rc, &I.catalog);
                        sqlite3_finalize(st);
                        throw err;
                    }
                    changes += engine::linhasAfetadas(I.db, antes);
                    sqlite3_finalize(st);
                }
            } catch (...) {
                I.syncAfterError();
                if (ownTxn) {
                    I.rollbackTxn();
                } else if (I.txnOpen) {
                    I.execQuiet("ROLLBACK TO ora_s");
                    I.execQuiet("RELEASE ora_s");
                    I.reapplySequences();
                }
                throw;
            }
            if (ownTxn) I.commitTxn();
            else I.exec("RELEASE ora_s");
            return std::make_unique<CountCursor>(changes);
        }
        case StatementKind::Ddl: {
            // Oracle commits the open transaction before DDL.
            if (I.userTxn && I.blockDepth == 0) I.commitTxn();
            bool ownTxn = !I.txnOpen;
            if (ownTxn) I.openTxn();
            I.ensureWritable();
            if (!ownTxn) I.exec("SAVEPOINT ora_s");
            try {
                for (const auto& text : e.tr->sql) {
                    const char* p = text.c_str();
                    while (p && *p) {
                        sqlite3_stmt* st = nullptr;
                        const char* tail = nullptr;
                        int rc = sqlite3_prepare_v2(I.db, p, -1, &st, &tail);
                        if (rc != SQLITE_OK) engine::raise(I.db, rc, &I.catalog);
                        if (!st) break;
                        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
                        if (rc != SQLITE_DONE) {
                            OraError err = engine::mapError(I.db, rc, &I.catalog);
                            sqlite3_finalize(st);
                            throw err;
                        }
                        sqlite3_finalize(st);
                        p = tail;
                    }
                }
            } catch (...) {
                I.syncAfterError();
                if (ownTxn) I.rollbackTxn();
                else if (I.txnOpen) {
                    I.execQuiet("ROLLBACK TO ora_s");
                    I.execQuiet("RELEASE ora_s");
                }
                I.reloadCatalog();
                throw;
            }
            if (ownTxn) I.commitTxn();
            else I.exec("RELEASE ora_s");
            I.reloadCatalog();
            return std::make_unique<CountCursor>(0);
        }
        case StatementKind::Commit: commit(); return std::make_unique<CountCursor>(0);
        case StatementKind::Rollback: rollback(); return std::make_unique<CountCursor>(0);
        default:
            throw OraError(ora::Unsupported, "statement kind not supported by the stand-in database");
    }
}

void Connection::runScript(const std::string& script) {
    // One splitter for every script reader: statements end with ";" at the end of a line, blocks
    // (DECLARE/BEGIN, and stored code, which execute() refuses) with a "/" line.
    for (const auto& statement : splitScript(script)) {
        // The ERP's stored code is C++ in the package registry here.
        if (auto kind = storedCodeKind(statement); !kind.empty())
            throw OraError(ora::Unsupported, "CREATE " + kind + " is not supported by the stand-in database");
        execute(statement);
    }
}

// ---------------------------------------------------------------------------------------------
// Impl

int Connection::Impl::runControl(const char* sql) {
    // Savepoints, commits and pragmas run around every statement: each text is parsed once. A
    // user's savepoint names are the only texts that vary; past the bound they run unprepared.
    auto it = control.find(std::string_view(sql));
    sqlite3_stmt* st = it != control.end() ? it->second : nullptr;
    if (!st) {
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, &tail);
        if (rc != SQLITE_OK || !st || (tail && *tail) || control.size() >= 64) {
            sqlite3_finalize(st);
            return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
        control.emplace(sql, st);
    }
    traced(sql);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Connection::Impl::exec(const char* sql) {
    int rc = runControl(sql);
    if (rc != SQLITE_OK) engine::raise(db, rc, &catalog);
}

void Connection::Impl::execQuiet(const char* sql) { runControl(sql); }

void Connection::Impl::touch(engine::Entry& e) {
    if (e.lru != cacheOrder.begin()) cacheOrder.splice(cacheOrder.begin(), cacheOrder, e.lru);
}

void Connection::Impl::evictUnused() {
    // From the least recently used end; entries with open cursors stay (their cursors point at them).
    auto it = cacheOrder.end();
    while (cache.size() >= CacheLimit && it != cacheOrder.begin()) {
        --it;
        auto found = cache.find(*it);
        if (found == cache.end() || found->second->inUse > 0 || found->second->parked > 0) continue;
        for (auto* st : found->second->pool) {
            forgetBound(st);
            sqlite3_finalize(st);
        }
        cache.erase(found);
        it = cacheOrder.erase(it);
    }
}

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

bool nothingCommittedSince(const engine::Reader& r) {
    if (!r.heldHeader) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return std::memcmp(r.heldHeader, r.walHeader, sizeof r.walHeader) == 0;
}

}  // namespace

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
    if (readers.size() >= MaxReaders) return nullptr;
    sqlite3* rdb = nullptr;
    try {
        rdb = openFile(self->path(), SQLITE_OPEN_READWRITE);
    } catch (const OraError&) {
        return nullptr;  // the writer's own handle still works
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
    auto fresh = std::make_unique<engine::Reader>();
    fresh->db = rdb;
    registerOracleFunctions(rdb, self);
    engine::registerEngineFunctions(*self, rdb, fresh->registryGeneration);
    fresh->checked = false;
    readers.push_back(std::move(fresh));
    return readers.back().get();
}

void Connection::Impl::refreshCatalog() {
    // The file's data version also moves with each of our own commits; without them it counts
    // what other connections committed (as PRAGMA data_version does, but without a transaction).
    // Our own schema changes reload the catalog where they run.
    // Reads mostly run on the snapshot readers, so their data versions tell too that the file
    // changed (they also move with our own commits; then the schema version below answers).
    // The writer's data version moves only when something ran on it; only readers handed out
    // since the last look can have seen a change.
    // (A null schema name is "main" to sqlite3_file_control, without looking the name up.)
    bool changed = !catalogLoaded;
    if (writerTouched) {
        writerTouched = false;
        unsigned dv = 0;
        sqlite3_file_control(db, nullptr, SQLITE_FCNTL_DATA_VERSION, &dv);
        dv -= ownCommits;
        if (dv != dataVersion) changed = true;
        dataVersion = dv;
    }
    for (auto& r : readers) {
        if (r->checked) continue;
        r->checked = true;
        unsigned v = 0;
        sqlite3_file_control(r->db, nullptr, SQLITE_FCNTL_DATA_VERSION, &v);
        if (v != r->seenVersion) changed = true;
        r->seenVersion = v;
    }
    if (!changed) return;
    if (!schemaStmt && sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &schemaStmt,
                                          nullptr) != SQLITE_OK)
        engine::raise(db, sqlite3_errcode(db), nullptr);
    int sv = -1;
    if (sqlite3_step(schemaStmt) == SQLITE_ROW) sv = sqlite3_column_int(schemaStmt, 0);
    sqlite3_reset(schemaStmt);
    writerTouched = true;  // that read may have moved the writer's data version: resync next time
    if (catalogLoaded && sv == schemaVersion) return;
    schemaVersion = sv;
    reloadCatalog();
}

void Connection::Impl::reloadCatalog() {
    catalog.load(db);
    catalogLoaded = true;
    sqlite3_file_control(db, nullptr, SQLITE_FCNTL_DATA_VERSION, &dataVersion);
    dataVersion -= ownCommits;
}

sqlite3_stmt* Connection::Impl::acquire(engine::Entry& e, sqlite3* on) {
    sqlite3_stmt* st = nullptr;
    for (size_t i = e.pool.size(); i-- > 0;)
        if (sqlite3_db_handle(e.pool[i]) == on) {
            st = e.pool[i];
            e.pool.erase(e.pool.begin() + long(i));
            break;
        }
    if (!st) {
        const std::string& text = e.tr->sql.at(0);
        int rc = sqlite3_prepare_v3(on, text.c_str(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            OraError err = engine::mapError(on, rc, &catalog);
            sqlite3_finalize(st);
            throw err;
        }
        if (!st) throw OraError(ora::MissingExpression, "missing expression");
        forgetBound(st);
        if (!e.columns && e.kind == StatementKind::Select) e.columns = engine::describeColumns(st, *e.tr);
    }
    ++e.inUse;
    return st;
}

void Connection::Impl::release(engine::Entry& e, sqlite3_stmt* st, uint64_t version) {
    --e.inUse;
    // Bindings stay: every parameter is bound again before the statement's next use.
    sqlite3_reset(st);
    if (version == e.catalogVersion && e.pool.size() < PoolLimit) {
        e.pool.push_back(st);
    } else {
        forgetBound(st);
        sqlite3_finalize(st);
    }
}

void Connection::Impl::bindAll(sqlite3_stmt* st, const Translation& tr, ParamList* params, bool pooled) {
    static const std::string unnamed;
    const auto& names = tr.paramNames;
    int n = sqlite3_bind_parameter_count(st);
    if (n == 0) {
        if (trace && stepping == 0) traced(sqlite3_sql(st));
        return;
    }
    // Only pooled statements remember their bindings; a statement prepared for one use binds all.
    std::vector<Bound>* remembered;
    if (pooled) {
        remembered = &boundOf(st);
    } else {
        static thread_local std::vector<Bound> scratch;
        remembered = &scratch;
        scratch.clear();
    }
    auto& was = *remembered;
    if (was.size() != size_t(n)) was.resize(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const std::string& name = size_t(i) <= names.size() ? names[size_t(i) - 1] : unnamed;
        Bound& b = was[size_t(i) - 1];
        // A query binds the same list again and again: its parameter is looked for first where
        // the list held it last time, spelled as it was then (no case folding), and searched for
        // only when it is not there.
        const Param* p = nullptr;
        if (params) {
            if (b.at < params->size()) {
                const Param& at = params->begin()[long(b.at)];
                const std::string& there = at.name;
                if (there.size() == b.as.size() && sameBytes(there.data(), b.as.data(), there.size())) {
                    p = &at;
                } else if (sameIdentifier(there, name)) {
                    p = &at;
                    b.as = there;
                }
            }
            if (!p && (p = params->find(name))) {
                b.at = size_t(p - &*params->begin());
                b.as = p->name;
            }
        }
        if (!p) {
            b.plain = false;
            throw OraError(ora::NotAllVariablesBound, "not all variables bound (:" + name + ")");
        }
        if (size_t(i) <= tr.bindRules.size() && tr.bindRules[size_t(i) - 1].store != ColumnInfo::Store::None) {
            b.plain = false;  // converted by the column's rule and the session's settings
            engine::bindStored(st, i, p->value, p->type, tr.bindRules[size_t(i) - 1], self->session());
            continue;
        }
        if (p->value.isString() && size_t(i) <= tr.numericParams.size() && tr.numericParams[size_t(i) - 1] &&
            !std::get<std::string>(p->value.raw()).empty()) {
            b.plain = false;  // read with the session's decimal separator
            const std::string& nls = self->session().nlsNumericChars;
            engine::bindNumberText(st, i, std::get<std::string>(p->value.raw()), nls.empty() ? '.' : nls[0]);
            continue;
        }
        // Dates and texts declared as dates convert through the session's formats: bound each time.
        const bool plain = !p->value.isDate() && p->type != FieldType::DateTime;
        if (plain && b.plain && b.type == p->type && b.value == p->value) continue;
        b.plain = false;  // until the bind below has succeeded
        engine::bindValue(st, i, p->value, p->type);
        if (plain) {
            b.plain = true;
            b.type = p->type;
            b.value = p->value;
        }
    }
    if (trace && stepping == 0) {
        std::vector<Value> binds;
        for (int i = 1; i <= n; ++i) {
            const std::string& name = size_t(i) <= names.size() ? names[size_t(i) - 1] : unnamed;
            binds.push_back(params->find(name)->value.oracleNormalized());
        }
        traced(sqlite3_sql(st), std::move(binds));
    }
}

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

// ---------------------------------------------------------------------------------------------
// Cursors

namespace engine {

namespace {
FieldType typeFromDecl(const char* decl) {
    if (!decl) return FieldType::Unknown;
    std::string d = upper(decl);
    if (d.find("DATE") != std::string::npos || d.find("TIMESTAMP") != std::string::npos) return FieldType::DateTime;
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos || d.find("CLOB") != std::string::npos)
        return FieldType::String;
    if (d.find("BLOB") != std::string::npos || d.find("RAW") != std::string::npos) return FieldType::Blob;
    if (d.find("INT") != std::string::npos) return FieldType::Integer;
    if (d.find("NUM") != std::string::npos || d.find("REAL") != std::string::npos ||
        d.find("FLOA") != std::string::npos || d.find("DOUB") != std::string::npos || d.find("DEC") != std::string::npos)
        return FieldType::Float;
    return FieldType::Unknown;
}
}  // namespace

std::shared_ptr<const Columns> describeColumns(sqlite3_stmt* st, const Translation& tr) {
    auto c = std::make_shared<Columns>();
    int n = sqlite3_column_count(st) - int(tr.lockTables.size());  // less a FOR UPDATE's rowids
    c->names.resize(size_t(n));
    c->types.resize(size_t(n));
    c->originTables.resize(size_t(n));
    c->originColumns.resize(size_t(n));
    c->sizes.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        size_t k = size_t(i);
        const char* ot = sqlite3_column_table_name(st, i);
        const char* oc = sqlite3_column_origin_name(st, i);
        if (ot && oc) c->originTables[k] = upper(ot), c->originColumns[k] = upper(oc);
        if (k < tr.columnNames.size() && !tr.columnNames[k].empty()) c->names[k] = tr.columnNames[k];
        else c->names[k] = upper(sqlite3_column_name(st, i) ? sqlite3_column_name(st, i) : "");
        FieldType t = k < tr.columnTypes.size() ? tr.columnTypes[k] : FieldType::Unknown;
        const char* decl = sqlite3_column_decltype(st, i);  // null for an expression
        if (t == FieldType::Unknown) t = typeFromDecl(decl);
        c->types[k] = t;
        if (decl) {
            ColumnInfo rule;
            storeRuleOfDeclared(decl, rule);
            if (rule.store == ColumnInfo::Store::Text || rule.store == ColumnInfo::Store::Padded)
                c->sizes[k].length = rule.precision;
            else if (rule.store == ColumnInfo::Store::Number && rule.precision > 0 && rule.precision < 38)
                c->sizes[k] = {0, rule.precision, rule.scale};
        }
    }
    return c;
}

RowCursor::RowCursor(std::shared_ptr<Connection> conn, Entry* entry, sqlite3_stmt* st, Reader* reader)
    : conn_(std::move(conn)),
      entry_(entry),
      st_(st),
      reader_(reader),
      version_(entry->catalogVersion),
      columns_(entry->columns) {
    if (!columns_) columns_ = describeColumns(st_, *entry->tr);
    types_ = &columns_->types;
    rowValues_.resize(std::min<size_t>(types_->size(), 64));
    shapeKey_ = columns_.get();
    if (reader_) ++reader_->cursors;
    else joinLive();
}

RowCursor::~RowCursor() {
    if (!conn_) {
        // Parked: the entry's pin and maybe the statement are held, the pin only while the
        // connection lives. Without the connection the statement is only finalized (its handle,
        // closed by sqlite3_close_v2, waits for it).
        if (auto c = parkedOn_.lock()) {
            --entry_->parked;
            if (st_) c->impl().release(*entry_, st_, version_);
        } else if (st_) {
            sqlite3_finalize(st_);
        }
        return;
    }
    leaveLive();
    giveBack();
}

void RowCursor::joinLive() {
    auto& live = conn_->impl().live;
    liveAt_ = live.size();
    live.push_back(this);
}

void RowCursor::leaveLive() {
    if (liveAt_ == NotLive) return;
    // The list's order means nothing: the last cursor takes this one's place.
    auto& live = conn_->impl().live;
    RowCursor* last = live.back();
    live[liveAt_] = last;
    last->liveAt_ = liveAt_;
    live.pop_back();
    liveAt_ = NotLive;
}

bool RowCursor::park() {
    if (!conn_) return true;
    // A draw of sequence numbers runs in a transaction of its own, a FOR UPDATE takes its locks:
    // both are executed anew.
    if (entry_->usesNextval || entry_->tr->forUpdate) return false;
    leaveLive();
    // A statement not read to its end stays with the cursor, reset (it holds no snapshot then),
    // bindings and all: the query opened again runs it without taking it from the pool and
    // giving it back. Its reader is free for other cursors meanwhile.
    if (st_) {
        sqlite3_reset(st_);
        if (reader_) --reader_->cursors;
    }
    rows_.clear();
    ++entry_->parked;
    parkedOn_ = conn_;
    conn_.reset();
    return true;
}

bool RowCursor::rerun(Connection& conn, const std::string& sql, ParamList* params, bool sameText) {
    if (conn_) return false;  // not parked
    std::shared_ptr<Connection> c = parkedOn_.lock();
    if (c.get() != &conn || (!sameText && sql != *entry_->lru)) return false;  // (the pinned entry's text)
    // What Connection::execute checks before it runs a cached text, less the look-up; a changed
    // catalog leaves the cursor parked (its destructor lets go of the pin).
    auto& I = c->impl();
    I.beforeStatement();
    if (version_ != entry_->catalogVersion || entry_->catalogVersion != I.catalog.version()) return false;
    --entry_->parked;
    parkedOn_.reset();
    conn_ = std::move(c);
    I.touch(*entry_);
    bool whole = false;
    reader_ = I.readerFor(*entry_, &whole);
    if (!reader_ && !entry_->onlySessionTables) I.writerTouched = true;
    sqlite3* on = reader_ ? reader_->db : I.db;
    if (st_ && sqlite3_db_handle(st_) != on) {  // kept on another handle than this run's
        I.release(*entry_, st_, version_);
        st_ = nullptr;
    }
    if (!st_) st_ = I.acquire(*entry_, on);
    if (reader_) ++reader_->cursors;
    else joinLive();
    prefetched_ = done_ = onRow_ = buffered_ = false;
    block_ = pos_ = 0;
    if (whole) startWhole(params);
    else start(params);
    return true;
}

void RowCursor::start(ParamList* params) {
    stepped_ = 0;
    conn_->impl().bindAll(st_, *entry_->tr, params, true);
    prefetch();
}

void RowCursor::startWhole(ParamList* params) {
    start(params);
    if (bufferRows(size_t(ShortRows))) {
        leaveLive();  // holds no statement: nothing to read into memory at a commit
        return;
    }
    // Longer than its last run: it runs again on a reader. The caller has seen no row yet, so
    // the reader's snapshot, taken now, is still the data as of the open.
    auto& I = conn_->impl();
    giveBack();
    leaveLive();
    lockRows_.clear();
    prefetched_ = done_ = onRow_ = false;
    reader_ = I.readerFor(*entry_);
    st_ = I.acquire(*entry_, reader_ ? reader_->db : I.db);
    if (reader_) ++reader_->cursors;
    else joinLive();
    start(params);
}

void RowCursor::giveBack() {
    if (st_) {
        conn_->impl().release(*entry_, st_, version_);
        st_ = nullptr;
        if (reader_) --reader_->cursors;  // reset: the reader's snapshot is free for the next cursor
    }
}

const std::string& RowCursor::columnName(int i) const { return columns_->names.at(size_t(i)); }
FieldType RowCursor::columnType(int i) const { return types_->at(size_t(i)); }
ColumnSize RowCursor::columnSize(int i) const { return columns_->sizes.at(size_t(i)); }

bool RowCursor::stepOnce() {
    stepping_ = true;
    ++conn_->impl().stepping;
    rowValuesSet_ = 0;
    int rc = sqlite3_step(st_);
    --conn_->impl().stepping;
    stepping_ = false;
    if (rc == SQLITE_ROW) {
        if (stepped_ <= ShortRows) ++stepped_;
        return true;
    }
    if (rc == SQLITE_DONE) {
        entry_->shortResult = stepped_ <= ShortRows;
        done_ = true;
        giveBack();
        return false;
    }
    auto& I = conn_->impl();
    OraError err = mapError(reader_ ? reader_->db : I.db, rc, &I.catalog);
    done_ = true;
    giveBack();
    if (!reader_) I.syncAfterError();
    throw err;
}

void RowCursor::prefetch() {
    if (buffered_ || done_) return;
    prefetched_ = stepOnce();
    if (!prefetched_) done_ = true;
}

bool RowCursor::next() {
    if (buffered_) {
        if (block_ < rows_.size() && pos_ >= rows_[block_].size()) {
            std::string().swap(rows_[block_++]);  // read through: its bytes go
            pos_ = 0;
        }
        if (block_ >= rows_.size()) {
            onRow_ = false;  // cur_ keeps its values' room for the cursor's next run
            return false;
        }
        const std::string& block = rows_[block_];
        const auto* p = reinterpret_cast<const unsigned char*>(block.data()) + pos_;
        cur_.resize(types_->size());
        for (Value& v : cur_) packed::unpackInto(p, v);
        pos_ = size_t(p - reinterpret_cast<const unsigned char*>(block.data()));
        onRow_ = true;
        return true;
    }
    if (prefetched_) {
        prefetched_ = false;
        onRow_ = true;
        return true;
    }
    if (done_ || !st_) {
        onRow_ = false;
        return false;
    }
    onRow_ = stepOnce();
    return onRow_;
}

Value RowCursor::value(int i) const {
    if (i < 0 || size_t(i) >= types_->size())
        throw OraError(1007, "variable not in select list");
    if (!onRow_) return {};
    if (buffered_) return i < int(cur_.size()) ? cur_[size_t(i)] : Value();
    return fromSqlite(columnAt(i), (*types_)[size_t(i)]);
}

FieldType RowCursor::valueType(int i) const {
    if (i < 0 || size_t(i) >= types_->size() || !onRow_ || buffered_) return value(i).type();
    sqlite3_value* v = columnAt(i);
    const bool date = (*types_)[size_t(i)] == FieldType::DateTime;
    switch (sqlite3_value_type(v)) {  // as fromSqlite reads it
        case SQLITE_INTEGER: return date ? FieldType::DateTime : FieldType::Integer;
        case SQLITE_FLOAT: return date ? FieldType::DateTime : FieldType::Float;
        case SQLITE_TEXT: return sqlite3_value_bytes(v) == 0 ? FieldType::Unknown : FieldType::String;
        case SQLITE_BLOB: return FieldType::Blob;
        default: return FieldType::Unknown;
    }
}

void RowCursor::valueInto(int i, Value& out) const {
    if (buffered_ && onRow_ && i >= 0 && size_t(i) < cur_.size()) {
        out = cur_[size_t(i)];  // into the value the caller holds: its text's room is reused
        return;
    }
    if (i < 0 || size_t(i) >= types_->size() || !onRow_ || buffered_) {
        out = value(i);
        return;
    }
    fromSqliteInto(columnAt(i), (*types_)[size_t(i)], out);
}

namespace {

// The bytes pack below writes for v read as a column of `type` (a whole number read as a date
// is a date's eight bytes).
size_t packedSize(sqlite3_value* v, FieldType type) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            if (type == FieldType::DateTime) return 1 + sizeof(double);
            return 1 + packed::varintSize(packed::zigzag(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: return 1 + sizeof(double);
        case SQLITE_TEXT: {
            sqlite3_value_text(v);  // the length of the text, not of what it was stored as
            const size_t n = size_t(sqlite3_value_bytes(v));
            return n == 0 ? 1 : 1 + packed::varintSize(n) + n;
        }
        case SQLITE_BLOB: {
            const size_t n = size_t(sqlite3_value_bytes(v));
            return 1 + packed::varintSize(n) + n;
        }
        default: return 1;
    }
}

unsigned char* pack(unsigned char* p, sqlite3_value* v, FieldType type) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            const int64_t n = sqlite3_value_int64(v);
            if (type != FieldType::DateTime) {
                *p++ = packed::PackInt;
                return packed::putVarint(p, packed::zigzag(n));
            }
            const double d = double(n);
            *p++ = packed::PackDate;
            std::memcpy(p, &d, sizeof d);
            return p + sizeof d;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            *p++ = type == FieldType::DateTime ? packed::PackDate : packed::PackFloat;
            std::memcpy(p, &d, sizeof d);
            return p + sizeof d;
        }
        case SQLITE_TEXT: {
            const auto* t = sqlite3_value_text(v);
            const size_t n = size_t(sqlite3_value_bytes(v));
            if (n == 0 || !t) {
                *p++ = packed::PackNull;  // Oracle's empty text is NULL
                return p;
            }
            *p++ = packed::PackText;
            p = packed::putVarint(p, n);
            std::memcpy(p, t, n);
            return p + n;
        }
        case SQLITE_BLOB: {
            const size_t n = size_t(sqlite3_value_bytes(v));
            const void* b = sqlite3_value_blob(v);
            *p++ = packed::PackBlob;
            p = packed::putVarint(p, n);
            if (n) std::memcpy(p, b, n);
            return p + n;
        }
        default: *p++ = packed::PackNull; return p;
    }
}

}  // namespace

bool RowCursor::bufferRows(size_t limit) {
    if (buffered_) return true;
    int n = int(types_->size());
    // Blocks, not one growing text: no copy of the whole at each growth, and the reader frees
    // each block once past it. A small result takes a small block; blocks double up to 64 KB.
    constexpr size_t BlockBytes = 64 * 1024;
    std::vector<std::string> rows = std::move(rows_);  // the room of a run before
    rows.clear();
    auto readRow = [&] {
        std::vector<Value> r;
        r.reserve(size_t(n));
        for (int i = 0; i < n; ++i) r.push_back(columnValue(st_, i, (*types_)[size_t(i)]));
        return r;
    };
    // Each column goes from the statement to its bytes as fromSqlite would read it and
    // packed::pack would write that value, without the value in between (a text's copy): the
    // row's size first, then its bytes.
    std::vector<sqlite3_value*>& columns = packing_;
    columns.resize(size_t(n));
    auto packRow = [&] {
        size_t bytes = 0;
        for (int i = 0; i < n; ++i)
            bytes += packedSize(columns[size_t(i)] = sqlite3_column_value(st_, i), (*types_)[size_t(i)]);
        if (rows.empty() || rows.back().size() + bytes > rows.back().capacity()) {
            const size_t room = rows.empty() ? 256 : std::min(BlockBytes, 2 * rows.back().capacity());
            rows.emplace_back().reserve(std::max(room, bytes));
        }
        std::string& block = rows.back();
        const size_t at = block.size();
        block.resize(at + bytes);
        auto* p = reinterpret_cast<unsigned char*>(block.data()) + at;
        for (int i = 0; i < n; ++i) p = pack(p, columns[size_t(i)], (*types_)[size_t(i)]);
    };
    // The current row stays current; a prefetched one becomes the first of the buffer.
    const size_t locked = entry_->tr ? entry_->tr->lockTables.size() : 0;
    auto lockRow = [&] {
        for (size_t k = 0; k < locked; ++k)
            if (sqlite3_column_type(st_, n + int(k)) == SQLITE_INTEGER)  // NULL: the outer side of a join
                lockRows_.emplace_back(k, sqlite3_column_int64(st_, n + int(k)));
    };
    std::vector<Value> current;
    if (st_ && onRow_ && !prefetched_) current = readRow();
    size_t count = 0;
    if (st_ && prefetched_) {
        ++count;
        packRow();
        lockRow();
    }
    while (st_ && !done_ && stepOnce()) {
        if (++count > limit) {
            entry_->shortResult = false;
            return false;
        }
        packRow();
        lockRow();
    }
    giveBack();
    done_ = true;
    prefetched_ = false;
    rows_ = std::move(rows);
    block_ = pos_ = 0;
    if (!current.empty()) cur_ = std::move(current);
    buffered_ = true;
    return true;
}

}  // namespace engine
}  // namespace db
