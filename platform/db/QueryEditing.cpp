// Editing a dataset's record and writing it to its table.
#include "platform/db/QueryInternal.h"

namespace db {

using namespace query_internal;

// ---------------------------------------------------------------- editing

bool Dataset::CanModify() const { return !ReadOnly && (UpdateObject || RequestLive || CachedUpdates); }

// UpdateData goes out before modified_ is read, because a listener may still write a field at that
// moment, and setFieldValue is what sets the flag. A changed record is then posted and an
// untouched one cancelled. If Post throws, the dataset keeps editing and the calling Insert or
// Append goes no further.
void Dataset::CheckBrowseMode() {
    requireActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        notify(DataEventKind::UpdateData);
        if (modified_) Post();
        else Cancel();
    }
}

void Dataset::Edit() {
    requireActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    // With no row to edit the call becomes an Insert, so BeforeEdit and AfterEdit do not fire.
    if (!fetchTo(0) || cur_ < 0) {
        Insert();
        return;
    }
    if (!CanModify()) throw DatasetError(errPrefix() + "Cannot modify a read-only dataset");
    if (BeforeEdit) BeforeEdit(*this);
    Record& r = *rows_[size_t(cur_)];
    // Two copies with different uses: editBackup_ is what Cancel restores, original is what the
    // row held before its first unwritten change. With cached updates, a value read as 5, posted
    // as 7 and now edited to 9 goes back to 7 on Cancel, while original still says 5.
    editBackup_ = r.values;
    if (r.original.empty()) r.original = r.values;  // the row's values as read, while it is edited
    editTouched_.assign(fields_.size(), false);
    modified_ = false;
    setState(dsEdit);
    if (AfterEdit) AfterEdit(*this);
}

void Dataset::Insert() {
    requireActive();
    CheckBrowseMode();
    beginInsert(false);
}

void Dataset::Append() {
    requireActive();
    CheckBrowseMode();
    // The new row's position is rows_.size(), which is the end of the result only once all rows
    // are fetched.
    fetchAll();
    beginInsert(true);
}

// The new row enters rows_ at once, before anything is written. insertedAt_ remembers its place so
// that internalCancel can take it out again.
void Dataset::beginInsert(bool atEnd) {
    if (!CanModify()) throw DatasetError(errPrefix() + "Cannot modify a read-only dataset");
    if (BeforeInsert) BeforeInsert(*this);
    if (BeforeScroll) BeforeScroll(*this);
    auto r = makeRecord();
    // Append puts the new row past the last one; Insert puts it before the current row.
    int pos = atEnd ? int(rows_.size()) : (cur_ < 0 ? 0 : cur_);
    rows_.insert(size_t(pos), r);
    insertedAt_ = pos;
    cur_ = pos;
    bof_ = eof_ = false;
    editBackup_ = r->values;
    r->original.assign(fields_.size(), Value());  // a new row had no values before
    editTouched_.assign(fields_.size(), false);
    // The state has to be dsInsert before OnNewRecord runs, since setFieldValue accepts the
    // handler's default values only while editing.
    setState(dsInsert);
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        internalCancel();
        notify(DataEventKind::DataSetChange);
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes: a new row holding nothing else is
    // cancelled by CheckBrowseMode, not posted.
    modified_ = false;
    editTouched_.assign(fields_.size(), false);
    notify(DataEventKind::DataSetChange);
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

// Undoes the edit without the BeforeCancel and AfterCancel events, for Cancel itself, for a failed
// OnNewRecord and for Delete.
void Dataset::internalCancel() {
    if (state_ == dsInsert) {
        if (insertedAt_ >= 0 && insertedAt_ < int(rows_.size())) rows_.erase(size_t(insertedAt_));
        // Removing an appended row leaves cur_ past the end: with three rows the new one sat at 3,
        // so cur_ steps back to 2. After an Insert in the middle, cur_ already names the row that
        // was current before.
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        if (rows_.empty()) cur_ = -1;
        bof_ = cur_ <= 0;
        eof_ = rows_.empty();
    } else if (state_ == dsEdit && cur_ >= 0 && cur_ < int(rows_.size())) {
        Record& r = *rows_[size_t(cur_)];
        r.values = editBackup_;
        r.packedValid = false;
        // A row with a cached change still waiting keeps its original values, which are needed
        // when that change is written.
        if (r.status == usUnmodified) r.original.clear();
    }
    insertedAt_ = -1;
    modified_ = false;
    editTouched_.clear();
    state_ = dsBrowse;
    notify(DataEventKind::StateChange);
}

void Dataset::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (BeforeCancel) BeforeCancel(*this);
    internalCancel();
    notify(DataEventKind::DataSetChange);
    if (AfterCancel) AfterCancel(*this);
}

// Keeps each record in pending_ once, in the order of first change, however often it is posted.
void Dataset::noteCached(const RecordPtr& r) {
    if (std::find(pending_.begin(), pending_.end(), r) == pending_.end()) pending_.push_back(r);
}

// UpdateData and BeforePost come before the Required check, so both can still fill in a missing
// value. Any exception up to and including writeRecord leaves the state as it was, and the user
// can correct the record and post again.
void Dataset::Post() {
    requireActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    notify(DataEventKind::UpdateData);
    if (BeforePost) BeforePost(*this);
    for (Field* f : fields_)
        if (f->Required && f->Kind() == FieldKind::Data && f->IsNull())
            throw DatasetError("O campo " + f->displayLabel() + " é obrigatório.", ora::CannotInsertNull);
    RecordPtr r = rows_.at(size_t(cur_));
    bool inserting = state_ == dsInsert;
    // With cached updates nothing is sent here, only the status is kept. A row that is usInserted
    // stays so through later edits, as the table does not know it yet. A row in which dataChanged
    // finds no difference leaves pending_ and becomes usUnmodified again.
    if (CachedUpdates) {
        if (inserting) {
            r->status = usInserted;
            noteCached(r);
        } else if (r->status != usInserted) {
            if (dataChanged(*r)) {
                r->status = usModified;
                noteCached(r);
            } else {
                if (r->status == usModified)
                    pending_.erase(std::remove(pending_.begin(), pending_.end(), r), pending_.end());
                r->status = usUnmodified;
                r->original.clear();
            }
        }
    } else {
        // An edit that changed nothing sends no statement, but a new row is written even when it
        // is blank.
        bool changed = inserting || dataChanged(*r);
        if (changed) writeRecord(*r, inserting ? ukInsert : ukModify);  // raises: still editing
        // Edit copies the values into original only when it is empty. Left filled, it would make
        // the next UPDATE search for values the row no longer has.
        r->original.clear();  // what was written is what the database now holds
        r->status = usUnmodified;
    }
    insertedAt_ = -1;
    modified_ = false;
    editTouched_.clear();
    setState(dsBrowse);
    calcFields(*r);
    notify(DataEventKind::RecordChange);
    if (AfterPost) AfterPost(*this);
}

void Dataset::Delete() {
    requireActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    // The record gets its values from before the edit back, and no cancel events fire.
    if (state_ == dsEdit) internalCancel();
    if (!fetchTo(0) || cur_ < 0) requireRecord();
    if (!CanModify()) throw DatasetError(errPrefix() + "Cannot modify a read-only dataset");
    if (BeforeDelete) BeforeDelete(*this);
    if (BeforeScroll) BeforeScroll(*this);
    RecordPtr r = rows_.at(size_t(cur_));
    if (CachedUpdates) {
        // A row that was never written only has to be forgotten. Any other leaves rows_ but lives
        // on in pending_, with its old position in deletedAt.
        if (r->status == usInserted) {
            pending_.erase(std::remove(pending_.begin(), pending_.end(), r), pending_.end());
        } else {
            r->status = usDeleted;
            r->deletedAt = cur_;
            noteCached(r);
        }
    } else {
        // Comes before the row is erased, so a refused delete leaves it in the list.
        writeRecord(*r, ukDelete);
    }
    rows_.erase(size_t(cur_));
    // After the erase cur_ already names the following row. At the end of the fetched rows one
    // more fetch is tried, and only if that brings nothing does cur_ step back. When no row is
    // left it becomes -1.
    if (cur_ >= int(rows_.size())) fetchTo(cur_);
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEventKind::DataSetChange);
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}
// ---------------------------------------------------------------- writing a record

namespace {

// Letters, digits and underscores not starting with a digit pass unquoted. Anything else is quoted
// with inner quotes doubled, so A"B becomes "A""B".
std::string quoteIdent(const std::string& name) {
    bool plain = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) plain = false;
    if (plain) return name;
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Expects upper case. These words end the table part of a SELECT, so resolveLiveTable must not
// take them for an alias.
bool isClauseWord(const std::string& u) {
    static const char* words[] = {"WHERE", "ORDER", "GROUP", "HAVING", "FOR", "UNION", "MINUS",
                                  "INTERSECT", "CONNECT", "START", nullptr};
    for (int i = 0; words[i]; ++i)
        if (u == words[i]) return true;
    return false;
}

}  // namespace

// Works out table, written columns and key from the SELECT text and keeps them in live_, so later
// writes skip the parsing and the dictionary query. Text that does not fit the simple form raises
// the read-only error.
void Dataset::resolveLiveTable() {
    if (live_.resolved) return;
    const std::string text = selectText();
    const std::string cannot = errPrefix() + "Cannot modify a read-only dataset";
    if (text.empty()) throw DatasetError(cannot);
    std::vector<sql::Token> toks;
    try {
        toks = sql::lex(text);
    } catch (const OraError&) {
        throw DatasetError(cannot);
    }
    // Holds pointers into toks, which must stay unchanged while t is in use.
    std::vector<const sql::Token*> t;
    for (auto& k : toks)
        if (k.kind != sql::Tok::Space && k.kind != sql::Tok::Comment && k.kind != sql::Tok::End) t.push_back(&k);
    // The one table of a plain "SELECT ... FROM [schema.]table [alias] [WHERE ...]".
    int depth = 0;
    size_t from = 0;
    bool found = false;
    // Only a FROM outside brackets counts, so the one in EXTRACT(YEAR FROM D) or in a bracketed
    // sub-select is passed over.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i]->kind == sql::Tok::Op && t[i]->text == "(") ++depth;
        else if (t[i]->kind == sql::Tok::Op && t[i]->text == ")") --depth;
        else if (depth == 0 && t[i]->kind == sql::Tok::Ident && t[i]->upper == "FROM") {
            from = i + 1;
            found = true;
            break;
        }
    }
    if (!found || from >= t.size()) throw DatasetError(cannot);
    std::string table;
    size_t i = from;
    // Unquoted names are taken in upper case, as Oracle stores them, and quoted ones as written.
    // Any other token gives an empty name, which refuses forms such as FROM (SELECT ...).
    auto part = [&](const sql::Token* k) -> std::string {
        if (k->kind == sql::Tok::Ident) return k->upper;
        if (k->kind == sql::Tok::QuotedIdent) return k->text;
        return {};
    };
    table = part(t[i]);
    if (table.empty()) throw DatasetError(cannot);
    ++i;
    if (i + 1 < t.size() && t[i]->kind == sql::Tok::Op && t[i]->text == ".") {
        std::string second = part(t[i + 1]);
        if (second.empty()) throw DatasetError(cannot);
        table += "." + second;
        i += 2;
    }
    if (i < t.size() && t[i]->kind == sql::Tok::Ident && !isClauseWord(t[i]->upper)) ++i;  // alias
    if (i < t.size() && !(t[i]->kind == sql::Tok::Ident && isClauseWord(t[i]->upper)) &&
        !(t[i]->kind == sql::Tok::Op && t[i]->text == ";"))
        throw DatasetError(cannot);  // a join, a second table, a sub-select
    Connection& conn = database().connection();
    const TableInfo* info = conn.catalog().resolve(table, conn.user());
    if (!info || info->isView) throw DatasetError(cannot);
    live_.table = info->name;
    // columns and names run in parallel: field index and catalog column name. A field whose name
    // matches no column of the table is left out and is never written.
    for (Field* f : fields_) {
        if (f->Kind() != FieldKind::Data) continue;
        if (const ColumnInfo* c = info->column(f->FieldName())) {
            live_.columns.push_back(f->Index());
            live_.names.push_back(c->name);
        }
    }
    if (live_.columns.empty()) throw DatasetError(cannot);
    // Key: the primary key when every key column is a field, else ROWID, else every column.
    try {
        ParamList p;
        p.add("T", Value(info->name));
        // The owner may be part of the name: APP.ITEMS is looked up whole and also as owner APP
        // with table ITEMS.
        auto dot = info->name.find('.');
        p.add("S", Value(dot == std::string::npos ? std::string() : info->name.substr(0, dot)));
        p.add("N", Value(dot == std::string::npos ? info->name : info->name.substr(dot + 1)));
        auto cur = conn.execute(
            "SELECT COLUMNS FROM SYS.CONSTRAINTS WHERE CONSTRAINT_TYPE = 'P' AND (TABLE_NAME = :T OR "
            "(OWNER = :S AND TABLE_NAME = :N))",
            &p);
        if (cur->next()) {
            std::string cols = cur->value(0).asString();
            std::vector<int> key;
            size_t s = 0;
            bool all = true;
            // Splits the comma-separated list and trims spaces: "ORDER_ID, LINE_NO" gives ORDER_ID
            // and LINE_NO.
            while (s <= cols.size()) {
                size_t c = cols.find(',', s);
                std::string name = cols.substr(s, c == std::string::npos ? std::string::npos : c - s);
                size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
                if (b != std::string::npos) {
                    Field* f = FindField(name.substr(b, e - b + 1));
                    // Part of a key could match several rows, so one key column without a field
                    // discards the whole key.
                    if (!f) all = false;
                    else key.push_back(f->Index());
                }
                if (c == std::string::npos) break;
                s = c + 1;
            }
            if (all && !key.empty()) live_.key = key;
        }
    } catch (const OraError&) {
        // no dictionary row readable: fall back to ROWID or every column
    }
    // Blobs are left out of the last resort because Oracle cannot compare them with an equals
    // sign.
    if (live_.key.empty()) {
        if (Field* f = FindField("ROWID")) {
            live_.key.push_back(f->Index());
            live_.keyIsRowid = true;
        } else {
            for (size_t k = 0; k < live_.columns.size(); ++k)
                if (fields_[size_t(live_.columns[k])]->DataType() != FieldType::Blob) live_.key.push_back(live_.columns[k]);
        }
    }
    live_.resolved = true;
}

void Dataset::writeRecord(Record& r, UpdateKind kind) {
    // While this is set, field reads no longer take the first row straight from the cursor. The
    // guard undoes it on return and on exceptions alike.
    ScopedSet<Record> guard(applyRecord_, &r);
    if (UpdateObject) {
        UpdateObject->Apply(*this, kind);
        return;
    }
    resolveLiveTable();
    Connection& conn = database().connection();
    ParamList p;
    int n = 0;
    // Numbers the parameters in the order they are bound: two changed columns and a one-column key
    // give :P1 and :P2 in SET and :P3 in WHERE.
    auto bind = [&](const Value& v) {
        std::string name = "P" + std::to_string(++n);
        p.add(name, v);
        return ":" + name;
    };
    auto columnName = [&](int fieldIndex) -> std::string {
        if (live_.keyIsRowid && fieldIndex == live_.key[0]) return "ROWID";
        for (size_t k = 0; k < live_.columns.size(); ++k)
            if (live_.columns[k] == fieldIndex) return quoteIdent(live_.names[k]);
        return quoteIdent(fields_[size_t(fieldIndex)]->FieldName());
    };
    // Searches by the original values, so a row whose key was edited is still found. Null needs IS
    // NULL, since a comparison with null is never true in SQL.
    auto where = [&]() {
        std::string w;
        for (int k : live_.key) {
            if (!w.empty()) w += " AND ";
            const Value& old = originalOf(r)[size_t(k)];
            if (old.isNull()) w += columnName(k) + " IS NULL";
            else w += columnName(k) + " = " + bind(old);
        }
        return w;
    };
    std::string sql;
    if (kind == ukModify) {
        std::string set;
        for (size_t k = 0; k < live_.columns.size(); ++k) {
            int fi = live_.columns[k];
            if (live_.keyIsRowid && fi == live_.key[0]) continue;
            if (r.values[size_t(fi)] == originalOf(r)[size_t(fi)]) continue;
            if (!set.empty()) set += ", ";
            set += quoteIdent(live_.names[k]) + " = " + bind(r.values[size_t(fi)]);
        }
        // The change touched no column of this table, so there is nothing to send.
        if (set.empty()) return;
        sql = "UPDATE " + live_.table + " SET " + set + " WHERE " + where();
    } else if (kind == ukInsert) {
        std::string cols, vals;
        for (size_t k = 0; k < live_.columns.size(); ++k) {
            int fi = live_.columns[k];
            // Null columns are left out, which lets the table's own column defaults apply.
            if (live_.names[k] == "ROWID" || r.values[size_t(fi)].isNull()) continue;
            if (!cols.empty()) cols += ", ", vals += ", ";
            cols += quoteIdent(live_.names[k]);
            vals += bind(r.values[size_t(fi)]);
        }
        // INSERT needs at least one column, so a blank row names the first one with NULL.
        if (cols.empty()) {
            cols = quoteIdent(live_.names[0]);
            vals = "NULL";
        }
        sql = "INSERT INTO " + live_.table + " (" + cols + ") VALUES (" + vals + ")";
    } else {
        sql = "DELETE FROM " + live_.table + " WHERE " + where();
    }
    int64_t rows = 0;
    try {
        rows = conn.exec(sql, &p);
    } catch (const OraError& e) {
        std::rethrow_exception(saveError(e));
    }
    // No row matched the original values, so it was changed or deleted in the meantime. Throwing
    // here keeps Post from leaving the edit state.
    if (kind != ukInsert && rows == 0) throw DatasetError(kRecordChangedText);
}

namespace {
// One presenter serves all datasets. It is created empty on first use, and saveError copes with an
// empty one.
std::function<Dataset::FieldShown(Dataset&, Field&)>& fieldPresenter() {
    static std::function<Dataset::FieldShown(Dataset&, Field&)> presenter;
    return presenter;
}
}  // namespace

void Dataset::setFieldPresenter(std::function<FieldShown(Dataset&, Field&)> presenter) {
    fieldPresenter() = std::move(presenter);
}

// Must be called from inside a catch block, because it hands back std::current_exception() when it
// has no better text. It returns the exception and leaves the throwing to the caller.
std::exception_ptr Dataset::saveError(const OraError& e) const {
    if (dynamic_cast<const DatasetError*>(&e)) return std::current_exception();  // already the clerk's text
    SaveErrorContext ctx;
    // The origin column is tried first, as a field may carry an alias. Origins are kept only with
    // an UpdateObject, so without one the match is by field name.
    auto fieldOf = [this](const std::string& column) -> Field* {
        for (Field* f : fields_)
            if (f->Kind() == FieldKind::Data && sameName(originColumn(f->Index()), column)) return f;
        for (Field* f : fields_)
            if (sameName(f->FieldName(), column)) return f;
        return nullptr;
    };
    // The field as the window shows it, asked once per refusal (the control takes the focus).
    std::map<std::string, FieldShown> asked;
    // Map entries do not move when others are added, so the returned pointer stays valid for the
    // rest of the call.
    auto shownAs = [&](const std::string& column) -> const FieldShown* {
        Field* f = fieldOf(column);
        if (!f || !fieldPresenter()) return nullptr;
        auto it = asked.find(column);
        if (it == asked.end()) it = asked.emplace(column, fieldPresenter()(const_cast<Dataset&>(*this), *f)).first;
        return &it->second;
    };
    // A DisplayLabel set on the field wins over the presenter's caption. A column without a field
    // is shown under its own name.
    ctx.caption = [&](const std::string& column) {
        Field* f = fieldOf(column);
        if (!f) return column;
        const FieldShown* shown = shownAs(column);
        if (!f->DisplayLabel.empty() || !shown || shown->caption.empty()) return f->displayLabel();
        return shown->caption;
    };
    // A column counts as shown unless the presenter says otherwise.
    ctx.shown = [&](const std::string& column) {
        const FieldShown* shown = shownAs(column);
        return !shown || shown->shown;
    };
    ctx.tooPrecise = [this]() -> std::pair<std::string, int> {
        // Oracle does not name the column: the field whose value has more whole digits than its
        // column allows.
        Connection& conn = const_cast<Dataset*>(this)->database().connection();
        for (Field* f : fields_) {
            const std::string& table = originTable(f->Index());
            if (table.empty() || !f->isNumeric()) continue;
            const TableInfo* info = conn.catalog().resolve(table, conn.user());
            const ColumnInfo* c = info ? info->column(originColumn(f->Index())) : nullptr;
            if (!c || c->store != ColumnInfo::Store::Number || c->precision <= 0) continue;
            const Value& v = f->value();
            if (v.isNull()) continue;
            // For NUMBER(5,2) whole is 3 and the limit 1000 - 0.005 = 999.995, because from there
            // on rounding to two decimals gives 1000.00, which no longer fits. A scale above the
            // precision makes whole negative, and it is reported as 0.
            int whole = c->precision - c->scale;
            if (std::fabs(v.asFloat()) >= std::pow(10.0, whole) - 0.5 * std::pow(10.0, -c->scale))
                return {f->displayLabel(), whole < 0 ? 0 : whole};
        }
        return {};
    };
    ctx.columnsOf = [this](const std::string& name) -> std::vector<std::string> {
        Connection& conn = const_cast<Dataset*>(this)->database().connection();
        const ConstraintInfo* c = conn.catalog().constraint(name);
        return c ? c->columns : std::vector<std::string>{};
    };
    std::string text = saveErrorText(e, ctx);
    // With no wording for this error, the original exception goes on unchanged. Otherwise the new
    // one keeps the Oracle code, so callers can still test it.
    if (text.empty()) return std::current_exception();
    return std::make_exception_ptr(DatasetError(text, e.code()));
}
}  // namespace db
