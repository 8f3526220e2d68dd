#pragma once
// The statements that write a dataset's records: ModifySQL, InsertSQL, DeleteSQL. In them :COL is
// the record's new value of field COL and :OLD_COL its old value. A statement made of comments
// only writes nothing (datasets kept in memory use that). A modify or delete also matches the
// values the row read: every field that reads a stored column of the statement's table as it is
// (for a modify, a column it writes) still holds its OLD_ value (NULL: IS NULL) or already the
// value being saved. A column the modify writes from a field the statement reads through an
// expression over that table's row alone (ROUND(IT.QUANTIDADE, 3) QUANTIDADE, NVL, CASE) is
// compared through the same expression; one whose expression reads more than the row (another
// table, a sub-query, an aggregate) refuses the save before writing, unless the column is also
// read as it is beside it. A DML statement that touches no row raises kRecordChangedText: the row
// changed or vanished under us. After a write the record takes the row's stored values of those
// columns (and of those expressions).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"

namespace db {

class Dataset;
enum class UpdateKind;

class UpdateSQL {
public:
    StringList ModifySQL;
    StringList InsertSQL;
    StringList DeleteSQL;
    std::string Name;

    StringList& SQL(UpdateKind kind);
    Dataset* DataSet = nullptr;  // the dataset being applied (set by the dataset while applying)

    // Runs the statement of `kind` for the current record of `ds` on `ds`'s database.
    void Apply(Dataset& ds, UpdateKind kind);
    // The binds for a record: every field as NAME (new value) and OLD_NAME (old value).
    static void bindRecord(Dataset& ds, ParamList& params);
    // Runs `sql` with the record's binds; returns the rows it touched, -1 when the text has
    // nothing but comments (nothing run).
    static int64_t run(Dataset& ds, const std::string& sql);
    // The fields whose new values the modify writes (the binds of its SET values, upper case);
    // empty when the modify is not an UPDATE the check reads.
    std::vector<std::string> writtenFields() const;
    // `sql` (a modify or delete) with the conflict check added to its condition.
    // A column the modify writes from a field read through an expression is compared through
    // that expression; one whose expression cannot be read again on the row is refused
    // (DatasetError naming the column) before anything is written.
    std::string guarded(Dataset& ds, const std::string& sql) const;

private:
    void refresh(Dataset& ds);
};

}  // namespace db
