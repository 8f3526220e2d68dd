// The session on the stand-in database: opening, the statement caches and statement execution
// over SQLite. Its transactions are in ConnectionTransactions.cpp, its snapshot readers in
// ConnectionReaders.cpp and its cursors in RowCursor.cpp.
#include "platform/db/Connection.h"
#include "platform/db/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <mutex>
#include <system_error>

#include "platform/db/ConnectionInternal.h"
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
using namespace connection_internal;

const std::string& Cursor::noOrigin() {
    static const std::string none;
    return none;
}

namespace {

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

// The statement's first word, upper case, when the text begins with one after blanks (no
// comment or parenthesis before it); empty otherwise.
std::string leadingWord(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    auto letter = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (i == text.size() || !letter(static_cast<unsigned char>(text[i]))) return {};
    std::string w;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (letter(c)) w += char(c >= 'a' ? c - 'a' + 'A' : c);
        else if (c >= 0x80 || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#') return {};
        else break;
    }
    return w;
}

EngineStatement classifyEngine(const std::string& text) {
    EngineStatement es;
    // Queries and writes, nearly every text, are the translator's: their words are not read here
    // (the translator reads the text whole, and reports any lexical error in it).
    if (const std::string w = leadingWord(text);
        w == "SELECT" || w == "WITH" || w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE")
        return es;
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
    } else if ((w0 == "CREATE" || w0 == "ALTER") && (w1 == "USER" || w1 == "ROLE")) {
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
    sqlite3_finalize(sessionSchemaStmt);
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
    return logon(path, user, password, nullptr, nullptr);
}

std::shared_ptr<Connection> Connection::open(const std::string& path, const std::string& user,
                                             const std::string& password, const std::string& role,
                                             const std::string& rolePassword) {
    return logon(path, user, password, &role, &rolePassword);
}

namespace {

// The stored password hash of the user (type 1) or role (type 0) `name`; false when there is
// no such one, or it has no password.
bool storedPassword(sqlite3* db, const std::string& name, int type, std::string& stored) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT PASSWORD FROM \"SYS.USER$\" WHERE NAME = ?1 AND \"TYPE#\" = ?2", -1, &st,
                           nullptr) != SQLITE_OK)
        engine::raise(db, sqlite3_errcode(db), nullptr);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, type);
    int rc = sqlite3_step(st);
    bool found = false;
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
        stored = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        found = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) engine::raise(db, rc, nullptr);
    return found;
}

}  // namespace

std::shared_ptr<Connection> Connection::logon(const std::string& path, const std::string& user,
                                              const std::string& password, const std::string* role,
                                              const std::string* rolePassword) {
    sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE);
    std::shared_ptr<Connection> c(new Connection());
    c->db_ = db;
    c->path_ = path;
    c->impl_->db = db;
    c->session_.user = engine::upper(user);
    sqlite3_busy_handler(db, locks::fileBusyHandler, reinterpret_cast<void*>(intptr_t(BusyTimeoutMs)));
    // The first read of the file (the schema read with it, the WAL opened) is done on this handle
    // before anything else opens one.
    std::string stored;
    const bool found = storedPassword(db, c->session_.user, 1, stored);
    // What takes the time of a logon runs side by side: the user's password hash here, the role's
    // on a thread, the first snapshot reader's schema read on another. Both threads end before
    // this returns or throws (the futures wait for them).
    Impl::RoleCheck roleCheck;
    std::future<bool> roleMatches;
    if (role && !rolePassword->empty()) {
        roleCheck.role = engine::upper(*role);
        if (storedPassword(db, roleCheck.role, 0, roleCheck.stored)) {
            try {
                roleMatches = std::async(std::launch::async, [secret = *rolePassword, hash = roleCheck.stored] {
                    return engine::verifyPassword(secret, hash);
                });
            } catch (const std::system_error&) {
                // No thread to be had: SET ROLE checks it itself.
            }
        }
    }
    EarlyReader early;
    early.start(path);
    // An unknown user costs the same hash as a known one.
    const bool ok = engine::verifyPassword(password, found ? stored : std::string());
    bool roleChecked = false;
    if (roleMatches.valid()) {
        roleCheck.ok = roleMatches.get();
        roleChecked = true;
    }
    if (!found || !ok) throw OraError(ora::InvalidLogon, "invalid username/password; logon denied");
    c->init(&early);
    if (role) {
        // As the statement would run: the catalog looked at, the handle counted as used.
        auto& I = *c->impl_;
        I.beforeStatement();
        I.writerTouched = true;
        I.setRole({*role}, *rolePassword, roleChecked ? &roleCheck : nullptr);
    }
    return c;
}

void Connection::keepReaderReady() {
    auto& I = *impl_;
    I.readerReady = true;
    // The session's first reader serves a window's first list; a second cursor kept open beside
    // it (a window's lists each keep one) takes this one, its schema read on a thread meanwhile,
    // instead of reading the schema in the clerk's wait.
    if (I.readersAllowed && I.readers.size() < MaxReaders && !I.spareReader) {
        I.spareReader = std::make_unique<EarlyReader>();
        I.spareReader->start(path_);
    }
}

void Connection::hashPasswordsForTestFiles(int iterations) { impl_->hashIterations = iterations > 0 ? iterations : 0; }

void Connection::init(EarlyReader* early) {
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
        if (sqlite3* rdb = early ? early->take() : nullptr) I.adoptReader(rdb);
        else if (engine::Reader* r = I.readerFor(none))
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
            I.noteWhereItRuns(*entry);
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
        I.noteWhereItRuns(*cached);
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

void Connection::Impl::noteWhereItRuns(engine::Entry& e) {
    e.usesNextval = false;
    for (const auto& text : e.tr->sql)
        if (text.find("ora_nextval") != std::string::npos) e.usesNextval = true;
    e.writerOnly = writerOnly(e, sessionTables());
    e.onlySessionTables = onlySessionTables(e, db);
}

const std::vector<std::string>* Connection::Impl::sessionTables() {
    // The temporary schema's version moves with every table, view or index made or dropped
    // there, by this connection's statements or by anything run on its handle directly.
    if (!sessionSchemaStmt && sqlite3_prepare_v3(db, "PRAGMA temp.schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                                                 &sessionSchemaStmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(sessionSchemaStmt);
        sessionSchemaStmt = nullptr;
        return readSessionTableNames(db, sessionTableNames) ? &sessionTableNames : nullptr;
    }
    int version = -1;
    if (sqlite3_step(sessionSchemaStmt) == SQLITE_ROW) version = sqlite3_column_int(sessionSchemaStmt, 0);
    sqlite3_reset(sessionSchemaStmt);
    if (version >= 0 && version == sessionSchemaVersion) return &sessionTableNames;
    if (!readSessionTableNames(db, sessionTableNames)) {
        sessionSchemaVersion = -1;
        return nullptr;
    }
    sessionSchemaVersion = version;
    return &sessionTableNames;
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

}  // namespace db
