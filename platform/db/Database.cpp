/*
 * Keeps editable lists of text lines and named databases that datasets look up and open through.
 * Each edit of a list ends in one call of its change handler, after the lines are in place. A
 * database enters a module-wide registry when constructed and leaves it when destroyed; a
 * generation counter moves with both and with renames. Its connection is either handed in or
 * opened on first need from "NAME=value" lines held in such a list. Closing goes in a fixed order:
 * datasets first, then rollback of an own transaction, then release of the connection.
 */
#include "platform/db/Database.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/db/Query.h"

namespace db {

DatasetError::DatasetError(const std::string& text, int code) : OraError(code, text) {}

// ---------------------------------------------------------------- StringList

void StringList::changed() {
    // The handler runs inside the editing call, so a handler that edits the same list comes back
    // here.
    if (OnChange) OnChange();
}

namespace {
// The first line break at or after `from` (npos: none). Two memchr scans: find_first_of with a
// set tests every character against the set one by one, and statements of a few kilobytes are
// set again per search.
size_t lineBreak(const std::string& text, size_t from = 0) {
    if (from >= text.size()) return std::string::npos;
    const char* p = text.data() + from;
    const size_t n = text.size() - from;
    const void* lf = std::memchr(p, '\n', n);
    // A '\r' counts only if it comes before the first '\n', so the second scan stops there. In
    // "a\r\nb" the '\n' is at 2, the scan covers 2 bytes and the answer is 1.
    const size_t lim = lf ? size_t(static_cast<const char*>(lf) - p) : n;
    const void* cr = std::memchr(p, '\r', lim);
    const char* at = cr ? static_cast<const char*>(cr) : static_cast<const char*>(lf);
    return at ? size_t(at - text.data()) : std::string::npos;
}

// A break ends a line rather than separating two, so "a\n" gives one line, "a\n\nb" gives three
// and empty text gives none. This is what lets setText take back exactly what Text() wrote.
std::vector<std::string> splitLines(const std::string& text) {
    // Whole lines at a time: the texts are statements of a few kilobytes, set again per search.
    std::vector<std::string> out;
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = lineBreak(text, from);
        if (end == std::string::npos) {
            out.emplace_back(text, from);
            break;
        }
        out.emplace_back(text, from, end - from);
        // "\r\n" is one break and is stepped over whole; stepping by 1 would yield an extra empty
        // line for the '\n'.
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

// The size test comes first, so the comparison never reads past either string and a mere prefix
// does not match.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

void StringList::Add(const std::string& line) {
    if (lineBreak(line) == std::string::npos) {
        lines_.push_back(line);
    } else {
        auto parts = splitLines(line);
        if (parts.empty()) parts.push_back("");
        lines_.insert(lines_.end(), parts.begin(), parts.end());
    }
    changed();
}

void StringList::Clear() {
    lines_.clear();
    changed();
}

void StringList::Insert(size_t index, const std::string& line) {
    // An index equal to the count is allowed and appends.
    if (index > lines_.size()) throw DatasetError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + long(index), line);
    changed();
}

void StringList::Delete(size_t index) {
    if (index >= lines_.size()) throw DatasetError("List index out of bounds (" + std::to_string(index) + ")");
    lines_.erase(lines_.begin() + long(index));
    changed();
}

const std::string& StringList::operator[](size_t i) const {
    if (i >= lines_.size()) throw DatasetError("List index out of bounds (" + std::to_string(i) + ")");
    return lines_[i];
}

void StringList::set(size_t i, const std::string& line) {
    if (i >= lines_.size()) throw DatasetError("List index out of bounds (" + std::to_string(i) + ")");
    lines_[i] = line;
    changed();
}

// An empty list gives "", while a list of one empty line gives "\n", so the two stay distinct.
std::string StringList::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

void StringList::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lineBreak(lines_[i]) != std::string::npos) {
            // as Add would: a line holding line breaks becomes several lines
            std::vector<std::string> flat(lines_.begin(), lines_.begin() + long(i));
            // Lines before i were already found free of breaks and are copied as they are; from i
            // on, each one is split.
            for (size_t k = i; k < lines_.size(); ++k) {
                auto parts = splitLines(lines_[k]);
                // splitLines gives nothing for an empty string, yet a blank line in the input must
                // stay a line.
                if (parts.empty()) parts.push_back("");
                flat.insert(flat.end(), parts.begin(), parts.end());
            }
            lines_ = std::move(flat);
            break;
        }
    changed();
}

void StringList::setText(const std::string& text) {
    lines_ = splitLines(text);
    changed();
}

int StringList::IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == line) return int(i);
    return -1;
}

// The name is everything before the first '=', blanks included, so "USER NAME =x" does not match
// "USER NAME". Lines without '=' are passed over.
int StringList::IndexOfName(const std::string& name) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto eq = lines_[i].find('=');
        if (eq != std::string::npos && sameText(lines_[i].substr(0, eq), name)) return int(i);
    }
    return -1;
}

// An absent name and an empty value both give an empty string; IndexOfName tells them apart. The
// value may itself hold '=': "A=b=c" gives "b=c".
std::string StringList::Values(const std::string& name) const {
    int i = IndexOfName(name);
    if (i < 0) return {};
    return lines_[size_t(i)].substr(lines_[size_t(i)].find('=') + 1);
}

// Replacing rewrites the whole line, so the name takes the caller's letter case.
void StringList::setValues(const std::string& name, const std::string& value) {
    int i = IndexOfName(name);
    if (i < 0)
        lines_.push_back(name + "=" + value);
    else
        lines_[size_t(i)] = name + "=" + value;
    changed();
}

// ---------------------------------------------------------------- Database

namespace {
// Built on first use, so a Database with static storage can register during start-up. The list is
// then complete before that object's constructor ends, and so is destroyed after it.
std::vector<Database*>& registry() {
    static std::vector<Database*> r;
    return r;
}
uint64_t g_registryGeneration = 1;
}  // namespace

uint64_t Database::registryGeneration() { return g_registryGeneration; }

Database::Database(const std::string& databaseName) : name_(databaseName) {
    registry().push_back(this);
    ++g_registryGeneration;
}

// Leaving the registry must happen even when closing throws, or find would hand out a dangling
// pointer.
Database::~Database() {
    try {
        Close();
    } catch (...) {
        // closing must not throw out of a destructor; datasets are closed best-effort
    }
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    ++g_registryGeneration;
}

// With two databases of the same name, the one constructed first is found.
Database* Database::find(const std::string& databaseName) {
    for (Database* d : registry())
        if (sameText(d->name_, databaseName)) return d;
    return nullptr;
}

void Database::setDatabaseName(const std::string& name) {
    // While connected, only the letter case of the name may change, as lookups ignore it.
    if (Connected() && !sameText(name, name_))
        throw DatasetError("Cannot perform this operation on an open database");
    name_ = name;
    ++g_registryGeneration;
}

// Closing first also closes the datasets open on the previous connection. A null pointer leaves
// the database unconnected and not borrowed, so a later Open connects from the parameters.
void Database::attach(std::shared_ptr<Connection> conn) {
    if (conn_) Close();
    conn_ = std::move(conn);
    borrowed_ = conn_ != nullptr;
}

void Database::detach() { Close(); }

void Database::Open() {
    if (conn_) return;
    // Runs before the parameters are read, so the handler can still fill them in.
    if (BeforeConnect) BeforeConnect(*this);
    std::string path = params_.Values("SERVER NAME");
    if (path.empty()) throw DatasetError("Database '" + name_ + "': no SERVER NAME to connect to");
    // If opening throws, conn_ stays null and the database counts as closed.
    conn_ = Connection::open(path, params_.Values("USER NAME"), params_.Values("PASSWORD"));
    borrowed_ = false;
    // conn_ is already set, so the handler can run statements through connection() without opening
    // again.
    if (AfterConnect) AfterConnect(*this);
}

void Database::Close() {
    // Closing a dataset unregisters it; work on a copy.
    auto open = datasets_;
    for (Dataset* ds : open) ds->Close();
    datasets_.clear();
    if (!conn_) return;
    // A borrowed connection's transaction belongs to its owner and is left as it stands.
    if (!borrowed_ && conn_->inTransaction()) {
        try {
            conn_->rollback();  // an own connection closes without committing, as a logoff does
        } catch (const OraError&) {
        }
    }
    // Drops only this object's share; the connection lives on while someone else holds a pointer
    // to it.
    conn_.reset();
    borrowed_ = false;
    if (AfterDisconnect) AfterDisconnect(*this);
}

void Database::StartTransaction() { connection().startTransaction(); }
void Database::Commit() { connection().commit(); }
void Database::Rollback() { connection().rollback(); }
// Unlike the three calls above, this never connects: a closed database is simply not in a
// transaction.
bool Database::InTransaction() const { return conn_ && conn_->inTransaction(); }

Connection& Database::connection() {
    if (!conn_) Open();
    return *conn_;
}

void Database::registerDataset(Dataset* ds) {
    // A dataset registers when it opens and leaves when it closes, so it is here at most once.
    datasets_.push_back(ds);
}

// A dataset that is not in the list is ignored; the others keep their order.
void Database::unregisterDataset(Dataset* ds) {
    // From the end: the dataset opened last is most often the one that closes.
    for (size_t i = datasets_.size(); i-- > 0;)
        if (datasets_[i] == ds) {
            datasets_.erase(datasets_.begin() + long(i));
            return;
        }
}

}  // namespace db
