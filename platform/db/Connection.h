#pragma once
// One session on the stand-in database: a SQLite connection (WAL, busy timeout, so a second
// workstation waits instead of failing), the logged-in user, Oracle transaction behaviour and the
// per-session package state. Every statement passes through the Oracle-dialect translator.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Catalog.h"
#include "platform/db/OraError.h"
#include "platform/db/Params.h"
#include "platform/db/Translator.h"
#include "platform/db/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;
namespace connection_internal {
struct EarlyReader;
}

// Package state of one session (Oracle keeps it per session): current company, replication mode,
// NLS numeric characters, sequence CURRVALs, and anything a package wants to keep.
struct Session {
    std::string user;                 // USER, upper case
    std::string nlsNumericChars = ".,";  // decimal, group
    std::string nlsDateFormat = "DD/MM/RR";
    std::map<std::string, Value> vars;   // "PKG_MERIX.EMPRESA" -> 1 ...
    std::map<std::string, double> currval;
    std::vector<std::string> enabledRoles;
    double clockOffsetDays = 0;          // SYSDATE = local clock + offset (tests move the server clock)
};

// The declared size of a result column that is a stored column: a text's length, a number's
// precision and scale; all 0 for an expression or a column without them.
struct ColumnSize {
    int length = 0;
    int precision = 0;
    int scale = 0;
};

// An executing SELECT: rows are stepped on demand, so a large result is never read whole.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual const std::string& columnName(int i) const = 0;
    virtual FieldType columnType(int i) const = 0;  // declared or inferred; Unknown = per value
    virtual ColumnSize columnSize(int /*i*/) const { return {}; }
    virtual bool next() = 0;                        // false at the end
    virtual Value value(int i) const = 0;           // of the current row
    // The same into `out`, reusing what it holds where it can.
    virtual void valueInto(int i, Value& out) const { out = value(i); }
    // value(i).type() without reading the value out (Unknown for Null).
    virtual FieldType valueType(int i) const { return value(i).type(); }
    virtual int64_t rowsAffected() const = 0;       // DML

    // A query opened again and again (a form number drawn per invoice, a lookup per row) runs the
    // same text each time. Its finished or closed cursor is kept: park() gives the statement
    // back and keeps what a rerun needs (false: this cursor cannot be kept); rerun() runs `sql`
    // on `conn` with new binds when it is this cursor's statement, without looking the text up
    // or making a cursor anew. false: it cannot (another text or connection, the connection is
    // gone, its catalog changed); the caller executes the text as new. `sameText`: the caller
    // knows `sql` is the text this cursor ran (it has not changed since), so it is not compared.
    virtual bool park() { return false; }
    virtual bool rerun(Connection& /*conn*/, const std::string& /*sql*/, ParamList* /*params*/,
                       bool /*sameText*/ = false) {
        return false;
    }
    // The column set of the result, the same object for every cursor of one statement as long as
    // its translation stands (nullptr: unknown), so that a re-open can tell it has the columns
    // it had without comparing their names.
    virtual std::shared_ptr<const void> shape() const { return nullptr; }
    const void* shapeKey() const { return shapeKey_; }  // shape().get(), without the shared count
    // The stored column a result column reads as it is ("SCHEMA.TABLE" and column), "" for an
    // expression; the conflict check of a save compares only such columns. The texts live as
    // long as the cursor, or its shape() where it has one (a dataset keeps the shape, not copies).
    virtual const std::string& originTable(int /*i*/) const { return noOrigin(); }
    virtual const std::string& originColumn(int /*i*/) const { return noOrigin(); }

protected:
    static const std::string& noOrigin();  // "", for the life of the program
    const void* shapeKey_ = nullptr;  // set by a cursor that has a shape
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens the database file as `user` checked against the stand-in's users (ORA-01017 when the
    // user is unknown or the password wrong).
    static std::shared_ptr<Connection> open(const std::string& path, const std::string& user,
                                            const std::string& password);
    // The same, then `role` enabled as "SET ROLE role IDENTIFIED BY rolePassword" enables it, with
    // its errors (after the logon's own: a wrong user password is ORA-01017 whatever the role's).
    // The role's password is checked on a thread of its own while the user's is, so the login
    // waits for one password hash instead of two.
    static std::shared_ptr<Connection> open(const std::string& path, const std::string& user,
                                            const std::string& password, const std::string& role,
                                            const std::string& rolePassword);
    // Opens as the schema owner without a login (tools, set-up, tests).
    static std::shared_ptr<Connection> openAsOwner(const std::string& path, const std::string& user = "MERIX");
    // Creates a new empty database file (fails when it exists).
    static std::shared_ptr<Connection> create(const std::string& path);
    ~Connection();

    // Runs one Oracle statement or anonymous block. Named binds come from `params`; OUT binds of a
    // block are written back. A SELECT returns a cursor; other statements return a cursor with no
    // columns whose rowsAffected() tells the count.
    std::unique_ptr<Cursor> execute(const std::string& sql, ParamList* params = nullptr);
    // Convenience: runs and steps a statement to its end, returns rows affected.
    int64_t exec(const std::string& sql, ParamList* params = nullptr);
    // Runs a script of statements ending in ";" and blocks ending in a "/" line (erpsql's format).
    void runScript(const std::string& script);

    // Oracle transactions: automatic commit unless a transaction was started; COMMIT / ROLLBACK
    // statements and block statements behave as on Oracle.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    Session& session() { return session_; }
    const std::string& user() const { return session_.user; }
    const std::string& path() const { return path_; }
    // The SQLite handle, for data work of tools and tests; schema changes belong in execute(),
    // which reloads the catalog (changes made straight on the handle are not seen by it).
    sqlite3* handle() const;
    const Catalog& catalog();  // reloaded when the schema changed

    // Measurement: `hook` gets every SQLite statement the session runs (not those run from inside
    // another statement's functions), as SQLite text with its bound values in order, transaction
    // control included; benchmarks replay them bare. An empty hook stops it.
    using StatementTrace = std::function<void(const std::string& sql, const std::vector<Value>& binds)>;
    void traceStatements(StatementTrace hook);

    // Between statements a session's snapshot readers keep their read transaction while nothing
    // is committed to the file, so a burst of reads takes SQLite's read lock once; a kept
    // snapshot holds the WAL's checkpoint back, so the thread's event loop lets them go when it
    // goes idle (ui::Form watches for that), and so does the session's next write.
    static void letGoHeldSnapshots();

    // For the tests' ready-made database files only: the passwords this session stores from now
    // on (CREATE/ALTER USER, CREATE/ALTER ROLE) are hashed with `iterations` rounds instead of the
    // production count, so that the thousands of logins of a test run pay little for them. The
    // stored hash names its count and a logon checks against that; 0 restores the production count.
    void hashPasswordsForTestFiles(int iterations);

    // A clerk's session: a spare snapshot reader is kept ready for it, opened on a thread of its
    // own with its schema read: one from this call on (taken by the first window that needs a
    // second reader), and the next beside it whenever the spare is taken (a window opening its
    // lists, each keeping a cursor), so no window waits for a handle's schema read. A session
    // that does not ask (a tool's, a batch's) opens a reader only when a statement needs one.
    void keepReaderReady();

    // Called for every new connection (erpdb registers its package state initialisation here).
    static void onOpen(std::function<void(Connection&)> hook);

    // Internal to the engine (block runner, cursors).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Connection();
    // Pragmas, functions, catalog, the first snapshot reader (`early`'s when it opened one), onOpen hooks.
    void init(connection_internal::EarlyReader* early = nullptr);
    static std::shared_ptr<Connection> logon(const std::string& path, const std::string& user,
                                             const std::string& password, const std::string* role,
                                             const std::string* rolePassword);
    sqlite3* db_ = nullptr;
    std::string path_;
    Session session_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace db
