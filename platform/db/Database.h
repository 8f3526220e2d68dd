#pragma once
// Named databases of the old query model. Every query of a module names its database
// ("Data_Base", any letter case) and finds it at open time in this module's registry of Database
// objects. A Database either borrows the host's connection (attach: no connect event, and closing
// only lets go of it) or connects by itself from its parameter lines ("SERVER NAME" = database
// file, "USER NAME", "PASSWORD") and then runs AfterConnect.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/OraError.h"

namespace db {

class Dataset;

// Misuse of the query model ("Dataset not in edit or insert mode", "Field 'X' not found"):
// an OraError whose what() is the plain text, without the "ORA-" prefix. code() is 904 for
// unknown fields and parameters, 0 for other misuse.
class DatasetError : public OraError {
public:
    explicit DatasetError(const std::string& text, int code = 0);
    const char* what() const noexcept override { return text().c_str(); }
};

// Silent end of an operation (the old run time's EAbort): raised by ApplyUpdates when an
// OnUpdateError handler answers UpdateAction::Abort. The window toolkit treats it as its own
// silent abort.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A list of text lines, as the old platform's string list: SQL text, parameter lines.
class StringList {
public:
    void Add(const std::string& line);  // a line holding line breaks becomes several lines
    void Clear();
    void Insert(size_t index, const std::string& line);
    void Delete(size_t index);
    size_t Count() const { return lines_.size(); }
    const std::string& operator[](size_t i) const;  // raises DatasetError past the end
    void set(size_t i, const std::string& line);
    // Lines joined, each ended by "\n".
    std::string Text() const;
    void setText(const std::string& text);  // splits at "\r\n", "\n" or "\r"
    // Every line replaced at once (one change), each line as Add takes it.
    void setLines(std::vector<std::string> lines);
    void Assign(const StringList& other) { setText(other.Text()); }
    int IndexOf(const std::string& line) const;  // exact, -1 when absent
    // name=value lines: the value of the first line whose name matches (case-insensitive).
    std::string Values(const std::string& name) const;
    void setValues(const std::string& name, const std::string& value);  // replaces or appends
    int IndexOfName(const std::string& name) const;
    const std::vector<std::string>& lines() const { return lines_; }

    std::function<void()> OnChange;  // after every change

private:
    void changed();
    std::vector<std::string> lines_;
};

class Database {
public:
    explicit Database(const std::string& databaseName = {});
    ~Database();  // closes and leaves the registry
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The registry of this module: the open-or-not Database objects by name, case-insensitive.
    static Database* find(const std::string& databaseName);
    // Moves whenever a database is made, renamed or destroyed: what find answered stands while
    // it does not move.
    static uint64_t registryGeneration();

    const std::string& DatabaseName() const { return name_; }
    void setDatabaseName(const std::string& name);

    // Connection parameters, one "NAME=value" line each.
    StringList& Params() { return params_; }
    const StringList& Params() const { return params_; }

    // Borrow a connection that someone else owns (the host's). No AfterConnect; close() only lets
    // go of it. attach() of a connected database closes it first.
    void attach(std::shared_ptr<Connection> conn);
    void attach(Connection& conn) { attach(conn.shared_from_this()); }
    void detach();  // same as close() for a borrowed handle
    bool isAttached() const { return borrowed_ && conn_ != nullptr; }

    // Connect with own parameters, then AfterConnect. Nothing happens when already connected.
    void Open();
    void open() { Open(); }
    // Closes every dataset open on this database and lets the connection go (a borrowed one stays
    // open for its owner).
    void Close();
    void close() { Close(); }
    bool Connected() const { return conn_ != nullptr; }
    void setConnected(bool on) { on ? Open() : Close(); }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The connection it works on; connects by itself first when needed.
    Connection& connection();
    std::shared_ptr<Connection> connectionPtr() const { return conn_; }
    Connection* Handle() const { return conn_.get(); }

    std::function<void(Database&)> AfterConnect;
    std::function<void(Database&)> BeforeConnect;
    std::function<void(Database&)> AfterDisconnect;

    // Datasets register while open so that Close() can close them.
    void registerDataset(Dataset* ds);
    void unregisterDataset(Dataset* ds);
    size_t DataSetCount() const { return datasets_.size(); }

private:
    std::string name_;
    StringList params_;
    std::shared_ptr<Connection> conn_;
    bool borrowed_ = false;
    std::vector<Dataset*> datasets_;
};

}  // namespace db
