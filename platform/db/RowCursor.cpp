// The cursors of a SELECT: stepping its prepared statement, parking it, and its rows buffered
// packed.
#include "platform/db/ConnectionInternal.h"
#include "platform/db/PackedValues.h"

namespace db {

using namespace connection_internal;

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
