// Cached updates: the records kept pending, applied, committed or put back.
#include "platform/db/QueryInternal.h"

namespace db {

using namespace query_internal;

// ---------------------------------------------------------------- cached updates

bool Dataset::UpdatesPending() const {
    // Goes by status and not by the list's length: a list holding only usUnmodified records counts
    // as nothing pending.
    for (auto& r : pending_)
        if (r->status != usUnmodified) return true;
    return false;
}

UpdateStatus Dataset::updateStatus() const {
    Record* r = activeRecord();
    return r ? r->status : usUnmodified;
}

bool Dataset::RowStored() const {
    if (state_ == dsInactive || state_ == dsInsert) return false;
    Record* r = activeRecord();
    return r && r->status != usInserted;
}

// Returns when the record is written or a handler's action lets it pass, and throws otherwise.
// OnUpdateRecord, when set, takes the place of writeRecord; a handler that leaves the action alone
// fails the record, as it starts at uaFail.
void Dataset::applyOne(Record& r, UpdateKind kind) {
    for (;;) {
        try {
            if (OnUpdateRecord) {
                UpdateAction action = uaFail;
                {
                    ScopedSet<Record> guard(applyRecord_, &r);
                    OnUpdateRecord(*this, kind, action);
                }
                if (action == uaAbort) throw EAbort();
                if (action == uaFail) throw DatasetError(kRecordChangedText);
                return;
            }
            writeRecord(r, kind);
            return;
        } catch (const OraError& raw) {
            // The handler and the caller read the error as the clerk will (Portuguese, the field's
            // caption); a raw message that matches nothing stays the same error.
            std::exception_ptr translated;
            {
                ScopedSet<Record> guard(applyRecord_, &r);
                translated = saveError(raw);
            }
            if (!OnUpdateError) std::rethrow_exception(translated);
            UpdateAction action = uaFail;
            // Rethrown to get at the translated error as an OraError. If the translation is of
            // another type, this catch does not match and it leaves applyOne without OnUpdateError
            // being asked.
            try {
                std::rethrow_exception(translated);
            } catch (const OraError& e) {
                ScopedSet<Record> guard(applyRecord_, &r);
                OnUpdateError(*this, e, kind, action);
            }
            switch (action) {
            case uaFail:
                std::rethrow_exception(translated);
            case uaAbort:
                throw EAbort();
            case uaRetry:
                // Starts the outer loop again. Nothing here limits the tries, so the handler must
                // choose another action if the write keeps failing.
                continue;
            case uaSkip:
            case uaApplied:
                return;
            }
        }
    }
}

// Calls writeRecord directly, so it raises neither OnUpdateRecord nor OnUpdateError and its errors
// go straight to the caller.
void Dataset::applyRecordUpdate(UpdateKind kind) {
    Record* r = activeRecord();
    if (!r) requireRecord();
    writeRecord(*r, kind);
}

void Dataset::ApplyUpdates() {
    requireActive();
    CheckBrowseMode();
    if (!UpdatesPending()) return;
    Connection& conn = database().connection();
    bool own = !conn.inTransaction();
    if (own) conn.startTransaction();  // all or nothing when the caller has no transaction
    try {
        // A copy of the list: handlers run inside the loop, and a change they make to pending_
        // must not disturb the iteration or free a record in use.
        auto todo = pending_;
        for (auto& r : todo) {
            switch (r->status) {
            case usModified: applyOne(*r, ukModify); break;
            case usInserted: applyOne(*r, ukInsert); break;
            case usDeleted: applyOne(*r, ukDelete); break;
            case usUnmodified: break;
            }
        }
        if (own) {
            conn.commit();
            // Written and committed: the rows hold the records' values now (the caller's
            // CommitUpdates may come later or not at all), so a save applied again compares with them.
            for (auto& r : todo)
                if (r->status == usModified || r->status == usInserted) r->original.clear();
        }
    } catch (...) {
        if (own) {
            try {
                // A failed rollback is swallowed so that the caller gets the error that stopped
                // the updates.
                conn.rollback();
            } catch (const OraError&) {
            }
        }
        throw;
    }
}

// Sends nothing to the database: it only forgets the old values, after which CancelUpdates has
// nothing to undo.
void Dataset::CommitUpdates() {
    for (auto& r : pending_) {
        r->original.clear();
        r->status = usUnmodified;
        r->deletedAt = -1;
    }
    pending_.clear();
}

void Dataset::CancelUpdates() {
    if (state_ == dsEdit || state_ == dsInsert) internalCancel();
    // Undo in reverse order so that deleted rows go back where they were.
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        RecordPtr r = *it;
        switch (r->status) {
        case usModified:
            restoreOriginal(*r);
            break;
        case usInserted: {
            if (int pos = rows_.indexOf(r); pos >= 0) rows_.erase(size_t(pos));
            break;
        }
        case usDeleted: {
            restoreOriginal(*r);
            // With rows A B C, deleting B and then C notes position 1 twice. Undone backwards, C
            // goes in at 1 and then B at 1, giving A B C; forwards would give A C B. The clamp
            // keeps the position within the present list.
            int at = std::clamp(r->deletedAt, 0, int(rows_.size()));
            rows_.insert(size_t(at), r);
            break;
        }
        case usUnmodified:
            break;
        }
        r->status = usUnmodified;
        r->deletedAt = -1;
        calcFields(*r);
    }
    pending_.clear();
    if (Active()) {
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        if (cur_ < 0 && !rows_.empty()) cur_ = 0;
        bof_ = cur_ <= 0;
        eof_ = rows_.empty();
        notify(DataEventKind::DataSetChange);
    }
}

// During an edit or insert it goes no further than Cancel; changes cached earlier need another
// call.
void Dataset::RevertRecord() {
    requireActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        Cancel();
        return;
    }
    if (cur_ < 0) return;
    // Copied, not referenced: the erase below shifts the list's slots while r is still needed.
    RecordPtr r = rows_[size_t(cur_)];
    if (r->status == usModified) {
        restoreOriginal(*r);
        r->status = usUnmodified;
    } else if (r->status == usInserted) {
        rows_.erase(size_t(cur_));
        r->status = usUnmodified;
        // After an erase cur_ already points at the following row. Only when the last row went
        // does it step back, from 2 to 1 of three rows, or to -1 when none is left.
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        eof_ = rows_.empty();
    }
    pending_.erase(std::remove(pending_.begin(), pending_.end(), r), pending_.end());
    notify(DataEventKind::DataSetChange);
}
}  // namespace db
