#include "platform/db/UpdateSQL.h"

#include "platform/db/Lexer.h"
#include "platform/db/Query.h"
#include "platform/db/Translator.h"

namespace db {

StringList& UpdateSQL::SQL(UpdateKind kind) {
    switch (kind) {
    case ukModify: return ModifySQL;
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
    }
    return ModifySQL;
}

void UpdateSQL::bindRecord(Dataset& ds, ParamList& params) {
    for (Field* f : ds.fieldList()) {
        params.add(f->FieldName(), f->AsVariant(), f->DataType());
        params.add("OLD_" + f->FieldName(), f->OldValue(), f->DataType());
    }
}

namespace {
bool onlyComments(const std::string& sql) {
    try {
        for (auto& t : sql::lex(sql))
            if (t.kind != sql::Tok::Space && t.kind != sql::Tok::Comment && t.kind != sql::Tok::End &&
                !(t.kind == sql::Tok::Op && t.text == ";"))
                return false;
    } catch (const OraError&) {
        return false;  // let the engine report the malformed text
    }
    return true;
}
}  // namespace

int64_t UpdateSQL::run(Dataset& ds, const std::string& sql) {
    if (onlyComments(sql)) return -1;
    ParamList params;
    bindRecord(ds, params);
    return ds.database().connection().exec(sql, &params);
}

void UpdateSQL::Apply(Dataset& ds, UpdateKind kind) {
    Dataset* prev = DataSet;
    DataSet = &ds;
    try {
        std::string sql = SQL(kind).Text();
        int64_t rows = run(ds, sql);
        if (rows == 0 && classify(sql) == StatementKind::Dml)
            throw DatasetError((Name.empty() ? std::string() : Name + ": ") + "Update failed");
    } catch (...) {
        DataSet = prev;
        throw;
    }
    DataSet = prev;
}

}  // namespace db
