#pragma once
// The old engine's query model over the stand-in database.
//
// Summary of the API (names as the old engine had them):
//   db::Database d("Data_Base"); d.attach(hostConn);          // Database.h
//   db::Query q;  q.DatabaseName = "data_base";                // resolved at Open
//   q.SQL.Clear(); q.SQL.Add("select * from merix_ven.pedido where codigo = :codigo");
//   q.ParamByName("codigo").AsInteger(10);                    // setters take the value;
//   q.Params[0].AsString("x");                                 // by position too
//   q.Open();  while (!q.Eof()) { q.FieldByName("NOME").AsString(); q.Next(); }
//   q.ExecSQL(); q.RowsAffected();                             // DML and blocks
// Fields: FieldByName (raises "Field 'X' not found"), FindField (nullptr), Fields(i), FieldCount.
// Reads AsString()/AsInteger()/AsFloat()/AsDateTime()/AsBoolean()/AsVariant()/IsNull()/AsBlob();
// writes in edit/insert state with the same names taking an argument: f.AsString("abc").
// Navigation: First Next Prior Last MoveBy Eof Bof RecordCount RecNo/setRecNo Locate
// GetBookmark/GotoBookmark/BookmarkValid IsEmpty.
// Editing: Edit Insert Append Post Cancel Delete through UpdateObject (db::UpdateSQL, statements
// with :COL new values and :OLD_COL old values) or RequestLive (statements built for the one table
// of the query, keyed by primary key, else ROWID, else all old values).
// CachedUpdates: changes kept until ApplyUpdates (in order; the first failure raises and leaves
// the cache intact) then CommitUpdates (clears it); CancelUpdates restores the rows;
// UpdatesPending; UpdateStatus of the current record.
// States: State() = dsInactive/dsBrowse/dsEdit/dsInsert (+dsCalcFields inside OnCalcFields).
// Events (std::function<void(Dataset&)>): BeforeOpen AfterOpen BeforeClose AfterClose BeforeInsert
// AfterInsert BeforeEdit AfterEdit BeforePost AfterPost BeforeCancel AfterCancel BeforeDelete
// AfterDelete BeforeScroll AfterScroll OnNewRecord OnCalcFields; OnUpdateError.
// Field events: OnValidate, OnChange, OnGetText, OnSetText (Field.h).
// Controls: DataSource.h (subscribe); DisableControls/EnableControls.
// Grids, without moving the current record: fetchedCount(), fetchComplete(), fetchTo(i) (reads
// rows up to index i, 0-based), fetchMore(n), cellValue(row, field), cellText(row, field),
// rowBookmark(row), rowOf(bookmark). Rows are read from the cursor as navigation needs them; Open
// reads only the first chunk (FetchChunk rows), Last/RecordCount read the rest.
// Misuse raises db::DatasetError (an OraError whose what() is the plain text); database errors
// are the engine's OraError.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Value.h"

namespace db {

class UpdateSQL;
class Query;

enum class DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
using enum DataSetState;

enum class UpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
using enum UpdateStatus;

enum class UpdateKind { ukModify, ukInsert, ukDelete };
using enum UpdateKind;

enum class UpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
using enum UpdateAction;

struct LocateOptions {
    bool caseInsensitive = false;  // loCaseInsensitive
    bool partialKey = false;       // loPartialKey: text fields match by prefix
};

using Bookmark = uint64_t;  // 0 = none

// A bind parameter of a query or stored procedure: typed setters as the old engine had them.
class ParamRef {
public:
    explicit ParamRef(Param* p) : p_(p) {}
    const std::string& Name() const { return p_->name; }
    FieldType DataType() const { return p_->type; }
    void setDataType(FieldType t) { p_->type = t; }
    ParamDir ParamType() const { return p_->dir; }
    void setParamType(ParamDir d) { p_->dir = d; }

    void AsString(const std::string& s);
    void AsInteger(int64_t v);
    void AsFloat(double v);
    void AsDateTime(DateTime v);
    void AsDate(DateTime v) { AsDateTime(v); }
    void AsBoolean(bool v);
    void AsBlob(const Blob& b);
    void AsVariant(const Value& v);
    void setValue(const Value& v) { AsVariant(v); }
    void Clear();  // Null, type kept

    std::string AsString() const { return p_->value.asString(); }
    int64_t AsInteger() const { return p_->value.asInt(); }
    double AsFloat() const { return p_->value.asFloat(); }
    DateTime AsDateTime() const { return p_->value.asDate(); }
    bool AsBoolean() const { return p_->value.asBool(); }
    Blob AsBlob() const { return p_->value.asBlob(); }
    const Value& AsVariant() const { return p_->value; }
    const Value& value() const { return p_->value; }
    bool IsNull() const { return p_->value.isNull(); }

    Param& raw() { return *p_; }

private:
    Param* p_;
};

// The parameters of a query: by position and by name, kept in the order of the SQL text.
class QueryParams {
public:
    ParamRef operator[](size_t i);  // raises DatasetError past the end
    ParamRef ParamByName(std::string_view name);  // raises DatasetError "Parameter 'X' not found"
    Param* FindParam(const std::string& name) {
        sync();
        return list_.find(name);
    }
    size_t Count() {
        sync();
        return list_.size();
    }
    ParamRef CreateParam(const std::string& name, FieldType t = FieldType::Unknown,
                         ParamDir d = ParamDir::Input);
    void Clear() {
        sync();
        list_.clear();
    }
    ParamList& list() {
        sync();
        return list_;
    }
    const ParamList& list() const {
        sync();
        return list_;
    }

    // Run before every access: the owning query reads the names from its text when it changed.
    std::function<void()> onAccess;

private:
    void sync() const {
        if (onAccess) onAccess();
    }
    ParamList list_;
    friend class Query;
};

class Dataset {
public:
    Dataset();
    virtual ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    std::string Name;  // component name, used in error texts ("Q_Item: Field 'X' not found")

    // --- open / close
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void setActive(bool on) { on ? Open() : Close(); }
    DataSetState State() const { return state_; }
    void Refresh();  // re-open keeping the current position when the record still exists

    // --- fields
    // A closed dataset has no fields (its list waits in place for the next open: see Close).
    int FieldCount() const { return Active() ? int(fields_.size()) : 0; }
    Field& Fields(int i);
    // By name, case-insensitive; of fields of the same name the first. Read through a name index
    // made once per field list (a reopen over the same columns keeps it), so a print reading
    // some eighty fields per row by name does not scan the list each time.
    Field& FieldByName(std::string_view name);  // raises DatasetError 904 "Field 'X' not found"
    Field* FindField(std::string_view name);    // nullptr when absent
    const std::vector<Field*>& fieldList() const { return Active() ? fields_ : noFields(); }
    // Persistent fields, defined before Open and kept across re-opens (with their properties and
    // events). When any data field is defined, only the defined fields exist and each must be a
    // column of the result. Calculated fields are filled by OnCalcFields.
    Field& addField(const std::string& name, FieldType type, FieldKind kind = FieldKind::Data);
    bool hasPersistentFields() const { return persistent_; }
    std::vector<std::string> fieldNames() const;
    Value FieldValues(std::string_view name) { return FieldByName(name).AsVariant(); }

    // --- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns the distance moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount();  // reads every row
    int RecNo() const;  // 1-based; 0 with no current record
    void setRecNo(int recNo);
    // fields separated by ";"; values one per field. Moves to the first matching row.
    bool Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opt = {});
    bool Locate(const std::string& field, const Value& value, LocateOptions opt = {}) {
        return Locate(field, std::vector<Value>{value}, opt);
    }
    Bookmark GetBookmark() const;
    void GotoBookmark(Bookmark b);  // raises DatasetError "Record not found" for a stale one
    bool BookmarkValid(Bookmark b) const;
    void FreeBookmark(Bookmark) {}

    // --- rows for grids (no scroll, no events)
    int fetchedCount() const { return int(rows_.size()); }
    bool fetchComplete() const { return cursor_ == nullptr; }
    bool fetchTo(int index);  // true when a row with this 0-based index exists
    int fetchMore(int n);     // returns how many rows were read
    void fetchAll();
    int FetchChunk = 100;     // rows read by Open
    // Rows the cursor has moved past are let go (the old engine's one-way cursor): a result read
    // through once from its first row to its last holds a row or two at any size. Going back to
    // a row passed (First, Prior, MoveBy, RecNo, Locate, a bookmark) raises "Operation not
    // allowed on a unidirectional dataset"; grids see no rows before the current one.
    bool UniDirectional = false;
    const Value& cellValue(int row, int field) const;
    std::string cellText(int row, int field) const;  // DisplayText of that row's field
    Bookmark rowBookmark(int row) const;
    int rowOf(Bookmark b) const;  // 0-based, -1 when absent
    int currentRow() const { return cur_; }  // 0-based, -1 with no current record

    // --- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts a modified edit, cancels an unmodified one
    bool Modified() const { return modified_; }
    bool CanModify() const;
    bool ReadOnly = false;
    UpdateSQL* UpdateObject = nullptr;
    bool RequestLive = false;

    // --- cached updates
    bool CachedUpdates = false;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    UpdateStatus updateStatus() const;  // of the current record
    void RevertRecord();                // the current record back to its original values
    // The current record is a row the database holds: not one being inserted, nor (cached) one
    // inserted whose write has not gone through yet (a refused new row put back into edit).
    bool RowStored() const;

    // --- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    void attachSource(DataSource* ds);
    void detachSource(DataSource* ds);

    // --- events
    using Event = std::function<void(Dataset&)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete,
        BeforeScroll, AfterScroll, OnNewRecord, OnCalcFields;
    // An error while applying a cached record: set `action` to uaFail (default: raise), uaAbort
    // (silent end: raises db::EAbort), uaSkip (leave this record in the cache, go on), uaRetry,
    // uaApplied (count it as written).
    std::function<void(Dataset&, const OraError&, UpdateKind, UpdateAction&)> OnUpdateError;
    // Writes a cached record in place of the update object (the old engine's OnUpdateRecord):
    // while it runs the record being applied is the current one for field reads and for
    // UpdateSQL::Apply. `action` comes in as uaFail; the handler sets uaApplied (written) or
    // uaSkip (left in the cache); uaAbort ends silently; uaFail raises "Update failed". An error
    // the handler raises goes to OnUpdateError like a failed statement.
    std::function<void(Dataset&, UpdateKind, UpdateAction&)> OnUpdateRecord;

    // The database that statements of this dataset run on (Query: by DatabaseName).
    virtual Database& database() = 0;

    // Internal to Field and UpdateSQL.
    const Value& fieldValue(int index) const;
    Value fieldVariant(int index) const;  // a copy; the first row's straight from the statement
    const Value& oldFieldValue(int index) const;
    void setFieldValue(Field& f, const Value& v);
    bool fieldModified(int index) const;
    // Runs one update statement for the current record (kind) the way ApplyUpdates does.
    void applyRecordUpdate(UpdateKind kind);
    // The stored column field `index` reads as it is ("SCHEMA.TABLE", column), empty for an
    // expression or when the dataset had no update object at its open.
    const std::string& originTable(int index) const;
    const std::string& originColumn(int index) const;
    // A database error of a save as the clerk reads it: the Portuguese sentence naming the field
    // by its caption, the Oracle code after it (OraError.h); other errors come back unchanged.
    std::exception_ptr saveError(const OraError& e) const;
    // How the windows show a field, asked by a save's refusal that names one: whether a control
    // shows it and the caption of the label bound to that control ("" for none), the control
    // taking the focus. Set once by the toolkit's side; unset, every field counts as shown.
    struct FieldShown {
        bool shown = false;
        std::string caption;
    };
    static void setFieldPresenter(std::function<FieldShown(Dataset&, Field&)> presenter);

protected:
    // Fills `cursor` (the open result) on `db`, the dataset's database() as Open found it.
    // Query executes its statement.
    virtual std::unique_ptr<Cursor> openCursor(Database& db) = 0;
    // The cursor of the last open, parked once its rows were read or the dataset closed (see
    // Cursor::park); openCursor may run it again.
    std::unique_ptr<Cursor> spentCursor_;
    virtual void afterClose() {}
    // The statement text for RequestLive; empty when the dataset has none.
    virtual std::string selectText() const { return {}; }

private:
    struct Record {
        std::vector<Value> values;
        // Kept only while the row is edited or holds a cached change: the values as read, or as
        // last written to the database. Empty: the same as `values`.
        std::vector<Value> original;
        UpdateStatus status = usUnmodified;
        Bookmark id = 0;
        int deletedAt = -1;  // row position when deleted (cached), to put it back on cancel
        bool packedValid = false;  // values are still those of the row's packed form
    };
    using RecordPtr = std::shared_ptr<Record>;

    // The fetched rows. A row as read is kept packed (its bookmark and values in a few bytes each,
    // in chunks of the dataset's own); it becomes a Record when it is shown, navigated to or
    // edited, and a Record nobody else holds that still equals its packed form goes back to
    // being only packed once many have been made, so going through a large result costs its
    // packed size, not a Record per row.
    //
    // The first row of an open, while it is read from the statement (Dataset::settleFirstRow), is
    // counted but not listed: its record is the dataset's firstRecord_ and every way to a row
    // lists it first, so a query that reads one row and closes builds no list at all.
    class RowList {
    public:
        explicit RowList(const Dataset& owner) : owner_(owner) {}
        size_t size() const { return recs_.size() + (owner_.firstOnCursor_ ? 1 : 0); }
        bool empty() const { return recs_.empty() && !owner_.firstOnCursor_; }
        void clear();
        RecordPtr& operator[](size_t i) const;  // made from the packed form when needed
        RecordPtr& at(size_t i) const;
        void push_back(RecordPtr r);
        void pushPacked(Bookmark id, const std::vector<Value>& values);
        void insert(size_t pos, RecordPtr r);
        void erase(size_t pos);
        int indexOf(const RecordPtr& r) const;  // -1 when absent
        Bookmark idOf(size_t i) const;
        Record* made(size_t i) const {  // null while the row is only packed
            if (i == 0 && owner_.firstOnCursor_) owner_.settleFirstRow();
            return recs_[i].get();
        }
        // The first row's record when nobody else holds it (for the next open to fill again),
        // back to a new record's state.
        RecordPtr takeSpare();
        // Lists the first row's record (settleFirstRow: the row list hands it out).
        void listFirst(RecordPtr r) const;
        // Lets rows before `end` go (a unidirectional dataset's rows passed): their records, but
        // those someone holds or that hold a change, and their packed bytes, a chunk once all
        // of its rows went. Reading such a row raises.
        void dropBefore(size_t end);
        size_t keptFrom() const { return dropFrom_; }  // the first row not let go

    private:
        RecordPtr& materialize(size_t i) const;
        void shed(size_t keep) const;
        const Dataset& owner_;
        // (Mutable: a reader of the dataset lists the first row, settleFirstRow being const.)
        mutable std::vector<RecordPtr> recs_;
        mutable std::vector<const unsigned char*> packed_;
        mutable bool added_ = false;  // rows were added since the last clear (else it has nothing to do)
        std::vector<std::unique_ptr<unsigned char[]>> chunks_;
        std::vector<size_t> chunkRows_;  // rows packed into each chunk
        size_t chunkUsed_ = 0, chunkSize_ = 0;
        // Let go by dropBefore: rows before dropFrom_; packed rows, and chunks freed (the rows
        // packed into them).
        size_t dropFrom_ = 0, packedDropped_ = 0, chunksFreed_ = 0, rowsOfFreedChunks_ = 0;
        // Positions of the records made from packed rows since the last shedding, and of those
        // it kept; stale once rows were inserted or deleted (positions moved).
        mutable std::vector<size_t> made_;
        mutable bool madeStale_ = false;
        mutable size_t keptAtShed_ = 0;
    };

    void fetchRow();
    void retireCursor();  // the read is done or the dataset closes: the cursor is parked
    // The first row of an open stays in the statement until it is needed elsewhere: while the
    // cursor sits on it (firstOnCursor_), its record (firstRecord_, not yet in rows_) holds only
    // the columns read so far (firstLoaded_, a bit per field) and field reads take the others from
    // the statement. The record is filled (settled) and listed before the statement moves on (the
    // next row, the end, a park) and whenever the row list hands the record out, so nothing else
    // sees it half filled; the statement keeps its current row while other statements run and
    // across commits (a cursor buffered before a commit keeps its current row), so what is read
    // is the row as opened.
    void settleFirstRow() const;
    const Value& firstRowValue(size_t field) const;  // loads that one column into the record
    mutable bool firstOnCursor_ = false;
    mutable uint64_t firstLoaded_ = 0;
    static constexpr size_t LazyFields = 64;  // columns past these settle the whole row
    // A record of the dataset's fields (with every value Null).
    RecordPtr makeRecord();
    // firstRecord_ made ready for the first row of an open: its fields' room and a bookmark (the
    // values of the last open stay until read or settled).
    void prepareFirstRecord();
    static const std::vector<Value>& originalOf(const Record& r) { return r.original.empty() ? r.values : r.original; }
    bool dataChanged(const Record& r) const;  // a data field differs from the original
    static void restoreOriginal(Record& r);
    void buildFields();
    void sizeTextsFromWrittenColumns();
    static const std::vector<Field*>& noFields();
    // Tells the data sources; a dataset no control shows (a query of code) has none to tell
    // (while controls are disabled the change is noted for whoever is there when they are enabled).
    void notify(DataEventKind k, Field* f = nullptr) {
        if (!sources_.empty() || disableCount_ > 0) notifySources(k, f);
    }
    void notifySources(DataEventKind k, Field* f);
    void setState(DataSetState s);
    void calcFields(Record& r);
    void doScroll(int newRow, bool forceEvent);
    void requireReachable(int row) const;  // a unidirectional dataset does not go back
    void writeRecord(Record& r, UpdateKind kind);  // runs the statement (update object or live)
    void applyOne(Record& r, UpdateKind kind);
    void requireActive() const;
    void requireEditing() const;
    void requireRecord() const;
    std::string errPrefix() const;
    void internalCancel();
    // The common part of Insert and Append once the dataset is in browse mode.
    void beginInsert(bool atEnd);
    void noteCached(const RecordPtr& r);
    Record* activeRecord() const;
    [[noreturn]] void fieldIndexOutOfRange(int i) const;
    // A dataset going away closes without running its handlers (their owner may be half gone).
    void dropHandlers();

    // Live statements for RequestLive.
    struct LiveTable {
        bool resolved = false;
        std::string table;               // "SCHEMA.TABLE"
        std::vector<int> columns;        // field indexes that are table columns
        std::vector<std::string> names;  // their column names
        std::vector<int> key;            // field indexes keying the row
        bool keyIsRowid = false;
    };
    void resolveLiveTable();
    LiveTable live_;

    friend class Field;
    friend class Query;
    friend class UpdateSQL;

    DataSetState state_ = dsInactive;
    DataSetState stateBeforeCalc_ = dsInactive;
    std::vector<Field*> fields_;                  // in order: data fields, then calculated
    std::vector<std::unique_ptr<Field>> owned_;    // fields made at Open (no persistent data fields)
    std::vector<std::unique_ptr<Field>> defined_;  // persistent fields (addField)
    // What the last open made, kept for the next: a query opened again and again (a form number
    // drawn per invoice, a lookup per row) gets the same columns each time, and making their
    // fields and its first record anew was most of the cost of opening it. Fields come back
    // reset to a new field's state; the record (firstRecord_) is filled again. A dataset of only its columns'
    // fields keeps them in owned_ (and their list in fields_) across the close; spareFields_
    // holds them while an open over other columns (or with fields defined since) looks them over.
    std::vector<std::unique_ptr<Field>> spareFields_;
    std::shared_ptr<const void> spareShape_;  // the cursor column set those fields were made for
    // The first row's record, from open to open: the first row while firstOnCursor_ (outside
    // rows_), otherwise held by nobody else (given back by the close when nobody holds it), or
    // null while it is listed or was not given back.
    mutable RecordPtr firstRecord_;
    std::vector<int> colOfField_;  // cursor column of each field, -1 for calculated
    // FindField's index of fields_: open addressing by identifierHash, each slot a field's
    // position + 1 (0: free), a name's first field only; empty until first needed after the field
    // list changed. A close over a dataset of only its columns' fields keeps it with the list.
    std::vector<int> nameSlots_;
    void buildNameIndex();
    Field* fieldNamed(std::string_view name);  // FindField's look-up, also while the fields are being made
    // Stored origin of each field (table, column), kept only for a dataset with an update object:
    // the cursor's own texts, held by its shape (a null pair: none).
    std::vector<std::pair<const std::string*, const std::string*>> origins_;
    std::shared_ptr<const void> originsShape_;
    void keepOrigins();
    bool persistent_ = false;
    std::unique_ptr<Cursor> cursor_;
    RowList rows_{*this};
    std::vector<Value> fetchValues_;  // the row being read, before it is packed
    std::vector<RecordPtr> pending_;  // cached changes in the order they were made
    int cur_ = -1;
    bool eof_ = true, bof_ = true;
    bool modified_ = false;
    std::vector<Value> editBackup_;
    std::vector<bool> editTouched_;
    int insertedAt_ = -1;
    Record* calcRecord_ = nullptr;
    Record* applyRecord_ = nullptr;
    Bookmark nextId_ = 1;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    std::vector<DataSource*> sources_;
    Database* openedOn_ = nullptr;
};

// Holds a dataset's controls still for a scope, as DisableControls ... EnableControls would,
// and lets them go however the scope ends: an error half way through a walk over the rows must
// not leave the grids and edits bound to it frozen for the rest of the session. When the scope
// is already ending on an error, that error is the one reported; a control's refusal to follow
// the data then is dropped.
class DisableControlsScope {
public:
    explicit DisableControlsScope(Dataset& d) : d_(d), errorsAtStart_(std::uncaught_exceptions()) { d_.DisableControls(); }
    ~DisableControlsScope() noexcept(false) {
        if (std::uncaught_exceptions() <= errorsAtStart_) {
            d_.EnableControls();
            return;
        }
        try {
            d_.EnableControls();
        } catch (...) {
        }
    }
    DisableControlsScope(const DisableControlsScope&) = delete;
    DisableControlsScope& operator=(const DisableControlsScope&) = delete;

private:
    Dataset& d_;
    int errorsAtStart_;
};

class Query : public Dataset {
public:
    Query();
    explicit Query(const std::string& databaseName) : Query() { DatabaseName = databaseName; }
    ~Query() override;

    std::string DatabaseName = "Data_Base";
    // When set, the query runs on this database instead of looking DatabaseName up.
    Database* DatabaseObject = nullptr;
    StringList SQL;
    QueryParams Params;  // re-read from the SQL text when it changes; values kept by name
    ParamRef ParamByName(std::string_view name);
    int ParamCount();

    void ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }
    void Prepare() {}
    void UnPrepare() {}
    bool Prepared() const { return true; }

    // Master-detail: the detail's :params take the master's current field values of the same
    // name, and the detail re-opens on every scroll of the master.
    db::DataSource* DataSource() const { return master_; }
    void setDataSource(db::DataSource* master);

    Database& database() override;

protected:
    std::unique_ptr<Cursor> openCursor(Database& db) override;
    std::string selectText() const override { return SQL.Text(); }

private:
    void reparseParams();
    const std::string& text();  // SQL.Text(), joined again only after a change
    std::string text_;
    bool textDirty_ = true;
    bool spentTextSame_ = false;  // the text has not changed since spentCursor_ last ran it
    void bindMasterParams();
    bool paramsDirty_ = true;
    // Where ParamByName looks first: after the parameter it found last, as a query binds its
    // parameters in the same order open after open.
    size_t paramHint_ = 0;
    int64_t rowsAffected_ = 0;
    db::DataSource* master_ = nullptr;
    int masterSub_ = 0;
    // DatabaseName as last looked up, and what it found (while the set of databases stands).
    std::string foundName_;
    Database* found_ = nullptr;
    uint64_t foundGeneration_ = 0;
};

}  // namespace db
