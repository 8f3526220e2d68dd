// The dataset's rows: the cursor opened, fetched and closed, the rows kept packed, and the
// movement over them.
#include "platform/db/QueryInternal.h"

namespace db {

using namespace query_internal;

// ---------------------------------------------------------------- open / close / fetch

// ---------------------------------------------------------------- packed rows

namespace {

// Packed row: bookmark, then per field a tag and its value (PackedValues.h).
using namespace packed;

constexpr size_t PackChunk = 64 * 1024;
// Records made from packed rows before those nobody holds go back to being only packed.
constexpr size_t ShedAfter = 256;

}  // namespace

void Dataset::RowList::clear() {
    owner_.firstOnCursor_ = false;  // its record stays the next open's, unfilled
    if (!added_) return;            // as the last clear left it
    added_ = false;
    // A large result's arrays are given back; a small one's are kept for the next open.
    if (recs_.capacity() > 256) {
        std::vector<RecordPtr>().swap(recs_);
        std::vector<const unsigned char*>().swap(packed_);
    } else {
        recs_.clear();
        packed_.clear();
    }
    if (chunks_.size() == 1 && chunkSize_ <= PackChunk) {
        chunkUsed_ = 0;  // one chunk: kept for the next open
        chunkRows_[0] = 0;
    } else {
        chunks_.clear();
        chunkRows_.clear();
        chunkUsed_ = chunkSize_ = 0;
    }
    dropFrom_ = packedDropped_ = chunksFreed_ = rowsOfFreedChunks_ = 0;
    made_.clear();
    madeStale_ = false;
    keptAtShed_ = 0;
}

void Dataset::RowList::push_back(RecordPtr r) {
    added_ = true;
    recs_.push_back(std::move(r));
    packed_.push_back(nullptr);
}

void Dataset::RowList::listFirst(RecordPtr r) const {
    added_ = true;
    recs_.insert(recs_.begin(), std::move(r));  // onto an empty list (rows are added after it is listed)
    packed_.insert(packed_.begin(), nullptr);
}

void Dataset::RowList::pushPacked(Bookmark id, const std::vector<Value>& values) {
    added_ = true;
    size_t n = varintSize(id);
    for (const auto& v : values) n += packedSize(v);
    if (chunks_.empty() || chunkUsed_ + n > chunkSize_) {
        // Small results (most queries read a row or a few) take a small first chunk; chunks
        // double up to PackChunk.
        chunkSize_ = std::max(n, chunks_.empty() ? size_t(256) : std::min(PackChunk, chunkSize_ * 2));
        chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(chunkSize_));
        chunkRows_.push_back(0);
        chunkUsed_ = 0;
    }
    ++chunkRows_.back();
    unsigned char* start = chunks_.back().get() + chunkUsed_;
    unsigned char* p = putVarint(start, id);
    for (const auto& v : values) p = pack(p, v);
    chunkUsed_ += n;
    recs_.emplace_back();
    packed_.push_back(start);
}

void Dataset::RowList::insert(size_t pos, RecordPtr r) {
    owner_.settleFirstRow();  // rows move: the first row's record is made whole
    added_ = true;
    madeStale_ = madeStale_ || !made_.empty();  // the positions after pos moved
    if (pos < dropFrom_) ++dropFrom_;
    recs_.insert(recs_.begin() + long(pos), std::move(r));
    packed_.insert(packed_.begin() + long(pos), nullptr);
}

void Dataset::RowList::erase(size_t pos) {
    owner_.settleFirstRow();  // rows move (and a cached delete keeps the record)
    madeStale_ = madeStale_ || !made_.empty();
    if (pos < dropFrom_) --dropFrom_;
    recs_.erase(recs_.begin() + long(pos));
    packed_.erase(packed_.begin() + long(pos));
}

int Dataset::RowList::indexOf(const RecordPtr& r) const {
    for (size_t i = 0; i < recs_.size(); ++i)
        if (recs_[i] == r) return int(i);
    return -1;
}

Bookmark Dataset::RowList::idOf(size_t i) const {
    if (owner_.firstOnCursor_) return owner_.firstRecord_->id;  // the only row, not listed yet
    if (recs_[i]) return recs_[i]->id;
    if (!packed_[i]) return 0;  // let go
    const unsigned char* p = packed_[i];
    return getVarint(p);
}

Dataset::RecordPtr& Dataset::RowList::at(size_t i) const {
    if (i >= size()) throw DatasetError(owner_.errPrefix() + "Record index out of range");
    return materialize(i);
}

Dataset::RecordPtr& Dataset::RowList::operator[](size_t i) const { return materialize(i); }

Dataset::RecordPtr& Dataset::RowList::materialize(size_t i) const {
    if (i == 0 && owner_.firstOnCursor_) owner_.settleFirstRow();  // handed out: filled first
    RecordPtr& slot = recs_[i];
    if (!slot && !packed_[i] && i < dropFrom_) owner_.requireReachable(int(i));
    if (slot || !packed_[i]) return slot;
    // Shedding looks only at the records made since the last one (and at those it had to keep),
    // so it runs after a fixed number of them: a result read through once holds a few hundred
    // records however many rows it has.
    if (made_.size() >= std::max<size_t>(ShedAfter, 2 * keptAtShed_)) shed(i);
    made_.push_back(i);
    auto r = std::make_shared<Record>();
    const unsigned char* p = packed_[i];
    r->id = getVarint(p);
    r->values.reserve(owner_.fields_.size());
    for (size_t k = 0; k < owner_.fields_.size(); ++k) r->values.push_back(unpack(p));
    r->packedValid = true;
    slot = std::move(r);
    return slot;
}

void Dataset::RowList::shed(size_t keep) const {
    if (madeStale_) {
        // Rows were inserted or deleted since: the positions noted no longer hold; look at all.
        made_.clear();
        for (size_t j = 0; j < recs_.size(); ++j)
            if (recs_[j] && packed_[j]) made_.push_back(j);
        madeStale_ = false;
    }
    const bool may = owner_.state_ == dsBrowse && !owner_.OnCalcFields;
    size_t kept = 0;
    for (size_t j : made_) {
        RecordPtr& r = recs_[j];
        if (!r) continue;
        if (may && packed_[j] && j != keep && int(j) != owner_.cur_ && r.use_count() == 1 && r->packedValid &&
            r->status == usUnmodified && r->original.empty())
            r.reset();
        else
            made_[kept++] = j;
    }
    made_.resize(kept);
    keptAtShed_ = kept;
}

void Dataset::RowList::dropBefore(size_t end) {
    if (end > 0) owner_.settleFirstRow();  // a record someone holds stays: it must be whole
    for (end = std::min(end, recs_.size()); dropFrom_ < end; ++dropFrom_) {
        if (packed_[dropFrom_]) {
            packed_[dropFrom_] = nullptr;
            ++packedDropped_;
        }
        RecordPtr& r = recs_[dropFrom_];
        if (!r) continue;
        if (r.use_count() == 1 && r->status == usUnmodified && r->original.empty()) r.reset();
        else r->packedValid = false;  // held or changed: it stays, its packed bytes may go
    }
    // Rows are packed in order and never moved, so the packed rows let go are the first ones
    // still listed: a chunk all of whose rows are among them is read no more (the one being
    // filled stays).
    while (chunksFreed_ + 1 < chunks_.size() && rowsOfFreedChunks_ + chunkRows_[chunksFreed_] <= packedDropped_) {
        rowsOfFreedChunks_ += chunkRows_[chunksFreed_];
        chunks_[chunksFreed_++].reset();
    }
}

bool Dataset::dataChanged(const Record& r) const {
    if (r.original.empty()) return false;
    for (size_t i = 0; i < r.values.size() && i < r.original.size(); ++i)
        if (fields_[i]->Kind() != FieldKind::Calculated && r.values[i] != r.original[i]) return true;
    return false;
}

void Dataset::restoreOriginal(Record& r) {
    r.packedValid = false;
    if (r.original.empty()) return;
    r.values = std::move(r.original);
    r.original.clear();
}

Dataset::RecordPtr Dataset::makeRecord() {
    RecordPtr r;
    if (firstRecord_ && !firstOnCursor_) {  // the first row's, not in use (an insert into an empty result)
        r = std::move(firstRecord_);
        r->values.assign(fields_.size(), Value());
    } else {
        r = std::make_shared<Record>();
        r->values.resize(fields_.size());
    }
    r->id = nextId_++;
    return r;
}

void Dataset::prepareFirstRecord() {
    if (!firstRecord_) firstRecord_ = std::make_shared<Record>();
    Record& r = *firstRecord_;
    if (r.values.size() != fields_.size()) r.values.resize(fields_.size());
    r.id = nextId_++;
}

Dataset::RecordPtr Dataset::RowList::takeSpare() {
    if (recs_.empty() || !recs_[0] || recs_[0].use_count() != 1) return nullptr;
    RecordPtr r = std::move(recs_[0]);
    r->original.clear();
    r->status = usUnmodified;
    r->deletedAt = -1;
    r->packedValid = false;
    return r;
}

void Dataset::retireCursor() {
    settleFirstRow();  // the statement is reset: its row goes with it
    if (cursor_ && cursor_->park()) spentCursor_ = std::move(cursor_);
    cursor_.reset();
}

void Dataset::fetchRow() {
    if (!cursor_) return;
    settleFirstRow();  // the statement moves on
    bool more;
    try {
        more = cursor_->next();
    } catch (...) {
        cursor_.reset();
        throw;
    }
    if (!more) {
        retireCursor();  // the statement is done: let the engine have it back
        return;
    }
    if (!OnCalcFields && rows_.size() >= size_t(std::max(1, FetchChunk))) {
        // Past the rows Open reads (those are shown at once, so they stay records), rows go
        // straight into the packed form (calculated fields would need a record to run on).
        fetchValues_.resize(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i) {
            int c = colOfField_[i];
            if (c >= 0) cursor_->valueInto(c, fetchValues_[i]);  // its texts' room reused row after row
            else fetchValues_[i] = Value();
        }
        rows_.pushPacked(nextId_++, fetchValues_);
        return;
    }
    if (rows_.empty()) {
        prepareFirstRecord();
        if (!OnCalcFields) {
            // Read from the statement as its fields are read, and listed when the row list needs
            // it (settleFirstRow).
            firstOnCursor_ = true;
            firstLoaded_ = 0;
            return;
        }
    }
    RecordPtr r = rows_.empty() ? std::move(firstRecord_) : makeRecord();
    for (size_t i = 0; i < fields_.size(); ++i) {
        int c = colOfField_[i];
        if (c >= 0) cursor_->valueInto(c, r->values[i]);
        else r->values[i] = Value();
    }
    if (OnCalcFields) calcFields(*r);
    rows_.push_back(std::move(r));
}

bool Dataset::fetchTo(int index) {
    if (index < 0) return false;
    size_t before = rows_.size();
    while (int(rows_.size()) <= index && cursor_) fetchRow();
    if (rows_.size() != before) notify(DataEventKind::FetchMore);
    return index < int(rows_.size());
}

int Dataset::fetchMore(int n) {
    size_t before = rows_.size();
    for (int i = 0; i < n && cursor_; ++i) fetchRow();
    int got = int(rows_.size() - before);
    if (got > 0) notify(DataEventKind::FetchMore);
    return got;
}

void Dataset::fetchAll() {
    size_t before = rows_.size();
    while (cursor_) fetchRow();
    if (rows_.size() != before) notify(DataEventKind::FetchMore);
}

void Dataset::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    Database& db = database();
    cursor_ = openCursor(db);
    try {
        buildFields();
    } catch (...) {
        cursor_.reset();
        throw;
    }
    if (!rows_.empty()) rows_.clear();  // Close has cleared it
    pending_.clear();
    if (live_.resolved || !live_.table.empty() || !live_.columns.empty() || !live_.key.empty()) live_ = LiveTable{};
    cur_ = -1;
    modified_ = false;
    state_ = dsBrowse;
    openedOn_ = &db;
    db.registerDataset(this);
    try {
        for (int i = 0; i < std::max(1, FetchChunk) && cursor_; ++i) fetchRow();
        // Columns the engine could not type take the type of their first value. The type of a
        // first row's value is kept with the field for the next open of the same statement
        // (Field::reset), which then does not look again; a Null first row fixes nothing.
        for (size_t i = 0; i < fields_.size(); ++i) {
            Field* f = fields_[i];
            if (f->DataType() != FieldType::Unknown) continue;
            FieldType t = FieldType::String;
            bool typed = false;
            for (size_t k = 0; k < rows_.size(); ++k) {
                if (k == 0 && firstOnCursor_ && colOfField_[i] >= 0) {
                    // Still in the statement: its type, without reading the value out.
                    if (FieldType vt = cursor_->valueType(colOfField_[i]); vt != FieldType::Unknown) {
                        t = f->firstValueType_ = vt;
                        typed = true;
                        break;
                    }
                    continue;
                }
                const Record* r = rows_.made(k);  // the first chunk's rows are records
                if (!r) r = rows_[k].get();
                if (const Value& v = r->values[i]; !v.isNull()) {
                    t = v.type();
                    typed = true;
                    if (k == 0) f->firstValueType_ = t;
                    break;
                }
            }
            f->setDataType(t);
            f->undetermined_ = !typed;
            if (t == FieldType::Integer || t == FieldType::Float) f->Alignment = 1;
        }
    } catch (...) {
        Close();
        throw;
    }
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify(DataEventKind::StateChange);
    notify(DataEventKind::DataSetChange);
    if (AfterOpen) AfterOpen(*this);
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    if (state_ == dsEdit || state_ == dsInsert) internalCancel();
    firstOnCursor_ = false;  // nobody reads the row now: it is not copied (nor listed)
    retireCursor();
    pending_.clear();
    if (!firstRecord_) firstRecord_ = rows_.takeSpare();
    rows_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = dsInactive;
    // A dataset of only its columns' fields keeps them, their list, its name index and the fields'
    // columns in place for the next open over the same columns (a closed dataset answers no
    // fields by its state); with defined fields the list is made again at the next open.
    const bool keep = !persistent_ && defined_.empty();
    if (!keep) {
        fields_.clear();
        nameSlots_.clear();
        colOfField_.clear();
    }
    if (openedOn_) openedOn_->unregisterDataset(this);
    openedOn_ = nullptr;
    notify(DataEventKind::StateChange);
    notify(DataEventKind::DataSetChange);
    // After the controls heard of it: they drop their field pointers then. The fields' handlers
    // and properties go now; the objects wait for the next open.
    for (auto& f : owned_) f->reset();
    if (!keep && !owned_.empty()) {
        spareFields_.swap(owned_);
        owned_.clear();
    }
    afterClose();
    if (AfterClose) AfterClose(*this);
}

void Dataset::Refresh() {
    requireActive();
    CheckBrowseMode();
    int rec = RecNo();
    DisableControlsScope pausa(*this);
    Close();
    Open();
    if (rec > 1) setRecNo(rec);
}

// ---------------------------------------------------------------- navigation

bool Dataset::IsEmpty() const {
    if (!Active()) return true;
    if (!rows_.empty()) return false;
    const_cast<Dataset*>(this)->fetchTo(0);
    return rows_.empty();
}

int Dataset::RecordCount() {
    requireActive();
    fetchAll();
    return int(rows_.size());
}

int Dataset::RecNo() const {
    if (!Active() || cur_ < 0) return 0;
    return cur_ + 1;
}

void Dataset::requireReachable(int row) const {
    if (row < int(rows_.keptFrom()))
        throw DatasetError(errPrefix() + "Operation not allowed on a unidirectional dataset");
}

void Dataset::doScroll(int newRow, bool forceEvent) {
    if (newRow == cur_ && !forceEvent) return;
    cur_ = newRow;
    if (UniDirectional && cur_ > 0) rows_.dropBefore(size_t(cur_));
    notify(DataEventKind::DataSetScroll);
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::First() {
    requireActive();
    requireReachable(0);
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    fetchTo(0);
    bof_ = true;
    eof_ = rows_.empty();
    doScroll(rows_.empty() ? -1 : 0, true);
}

void Dataset::Last() {
    requireActive();
    CheckBrowseMode();
    if (BeforeScroll) BeforeScroll(*this);
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    doScroll(int(rows_.size()) - 1, true);
}

int Dataset::MoveBy(int distance) {
    requireActive();
    CheckBrowseMode();
    if (distance == 0) return 0;
    if ((distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    if (distance < 0) requireReachable(std::max(cur_ + distance, 0));
    if (BeforeScroll) BeforeScroll(*this);
    int target = cur_ + distance;
    int moved;
    if (distance > 0) {
        if (fetchTo(target)) {
            eof_ = false;
        } else {
            target = int(rows_.size()) - 1;
            eof_ = true;
        }
        bof_ = false;
    } else {
        if (target < 0) {
            target = rows_.empty() ? -1 : 0;
            bof_ = true;
        } else {
            bof_ = false;
        }
        eof_ = rows_.empty();
    }
    moved = target - cur_;
    if (moved != 0) doScroll(target, false);
    return moved;
}

void Dataset::Next() { MoveBy(1); }
void Dataset::Prior() { MoveBy(-1); }

void Dataset::setRecNo(int recNo) {
    requireActive();
    CheckBrowseMode();
    if (recNo < 1) recNo = 1;
    requireReachable(recNo - 1);
    if (!fetchTo(recNo - 1)) recNo = int(rows_.size());
    if (recNo - 1 == cur_) return;
    if (BeforeScroll) BeforeScroll(*this);
    bof_ = recNo <= 1;
    eof_ = rows_.empty();
    doScroll(recNo - 1, false);
}

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool keyMatches(const Value& have, const Value& key, LocateOptions opt) {
    if (key.isNull() || (key.isString() && key.asString().empty())) return have.isNull();
    if (have.isNull()) return false;
    try {
        if (have.isNumber() || have.isDate()) {
            double h = have.isDate() ? have.asDate().days : have.asFloat();
            if (key.isNumber()) return h == key.asFloat();
            if (key.isDate()) return h == key.asDate().days;
            if (have.isDate()) return have.asString() == key.asString();
            return h == key.asFloat();
        }
    } catch (const OraError&) {
        return false;  // a key text that is no number matches no number
    }
    std::string h = have.asString(), k = key.asString();
    if (opt.caseInsensitive) {
        h = lowerAscii(h);
        k = lowerAscii(k);
    }
    if (opt.partialKey) return h.compare(0, k.size(), k) == 0;
    return h == k;
}

}  // namespace

bool Dataset::Locate(const std::string& fields, const std::vector<Value>& values, LocateOptions opt) {
    requireActive();
    requireReachable(0);  // it looks from the first row
    CheckBrowseMode();
    std::vector<int> idx;
    size_t start = 0;
    while (start <= fields.size()) {
        size_t semi = fields.find(';', start);
        std::string name = fields.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
        if (b != std::string::npos) idx.push_back(FieldByName(name.substr(b, e - b + 1)).Index());
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (idx.size() != values.size())
        throw DatasetError(errPrefix() + "Locate needs one value per field (" + std::to_string(idx.size()) +
                           " fields, " + std::to_string(values.size()) + " values)");
    for (int row = 0; fetchTo(row); ++row) {
        const Record& r = *rows_[size_t(row)];
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) all = keyMatches(r.values[size_t(idx[k])], values[k], opt);
        if (all) {
            if (BeforeScroll) BeforeScroll(*this);
            bof_ = row == 0;
            eof_ = false;
            doScroll(row, false);
            return true;
        }
    }
    return false;
}

Bookmark Dataset::GetBookmark() const {
    Record* r = (cur_ >= 0 && cur_ < int(rows_.size())) ? rows_[size_t(cur_)].get() : nullptr;
    return r ? r->id : 0;
}

int Dataset::rowOf(Bookmark b) const {
    if (b == 0) return -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_.idOf(i) == b) return int(i);
    return -1;
}

bool Dataset::BookmarkValid(Bookmark b) const { return Active() && rowOf(b) >= 0; }

void Dataset::GotoBookmark(Bookmark b) {
    requireActive();
    CheckBrowseMode();
    int row = rowOf(b);
    if (row < 0) {
        requireReachable(0);  // a row let go has no bookmark any more
        throw DatasetError(errPrefix() + "Record not found");
    }
    if (BeforeScroll) BeforeScroll(*this);
    bof_ = row == 0;
    eof_ = false;
    doScroll(row, true);
}

const Value& Dataset::cellValue(int row, int field) const {
    if (row < int(rows_.keptFrom()) || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size())) return nullValue();
    return rows_[size_t(row)]->values[size_t(field)];
}

std::string Dataset::cellText(int row, int field) const {
    if (row < int(rows_.keptFrom()) || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size())) return {};
    auto self = const_cast<Dataset*>(this);
    ScopedSet<Record> guard(self->applyRecord_, rows_[size_t(row)].get());
    // The current record wins over applyRecord_ only for calc; here the row asked for is shown.
    Record* saveCalc = self->calcRecord_;
    self->calcRecord_ = nullptr;
    std::string t;
    try {
        t = fields_[size_t(field)]->DisplayText();
    } catch (...) {
        self->calcRecord_ = saveCalc;
        throw;
    }
    self->calcRecord_ = saveCalc;
    return t;
}

Bookmark Dataset::rowBookmark(int row) const {
    if (row < int(rows_.keptFrom()) || row >= int(rows_.size())) return 0;
    return rows_.idOf(size_t(row));
}
}  // namespace db
