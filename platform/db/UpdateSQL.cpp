#include "platform/db/UpdateSQL.h"

#include <algorithm>
#include <cctype>

#include "platform/db/ColumnReads.h"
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

bool plainName(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])))) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#')) return false;
    return true;
}

// The parts of an UPDATE or DELETE the conflict check needs: its table (as written), the alias
// its conditions may use, and where its top-level WHERE condition starts and the statement ends.
struct DmlShape {
    std::string table, alias;
    size_t whereAt = std::string::npos;  // offset of the WHERE keyword
    size_t condAt = 0;                   // offset of the condition after it
    size_t end = 0;                      // offset past the statement (before a closing ";")
    bool update = false;
    std::vector<std::string> written;    // an UPDATE's SET columns, upper case
    // SET columns whose value takes no bind (SYSDATE, USER, a constant): the statement's own
    // value, not the clerk's, so nothing of anyone's is lost when it is written again.
    std::vector<std::string> computed;
    // The binds of each SET value (upper case, OLD_ ones too), as `written` is ordered.
    std::vector<std::vector<std::string>> writtenBinds;
};

bool shapeOf(const std::string& sql, DmlShape& out) {
    std::vector<sql::Token> all;
    try {
        all = sql::lex(sql);
    } catch (const OraError&) {
        return false;
    }
    std::vector<const sql::Token*> t;
    for (auto& k : all)
        if (k.kind != sql::Tok::Space && k.kind != sql::Tok::Comment && k.kind != sql::Tok::End) t.push_back(&k);
    if (t.empty()) return false;
    auto word = [&](size_t i, const char* w) { return i < t.size() && t[i]->kind == sql::Tok::Ident && t[i]->upper == w; };
    auto name = [&](size_t i) -> std::string {
        if (i >= t.size()) return {};
        if (t[i]->kind == sql::Tok::Ident) return t[i]->upper;
        if (t[i]->kind == sql::Tok::QuotedIdent) return t[i]->text;
        return {};
    };
    size_t i = 0;
    bool update = word(0, "UPDATE");
    if (!update && !word(0, "DELETE")) return false;
    ++i;
    if (!update && word(i, "FROM")) ++i;
    std::string table = name(i);
    if (table.empty()) return false;
    ++i;
    if (i + 1 < t.size() && t[i]->kind == sql::Tok::Op && t[i]->text == ".") {
        std::string second = name(i + 1);
        if (second.empty()) return false;
        table += "." + second;
        i += 2;
    }
    if (i < t.size() && t[i]->kind == sql::Tok::Ident && t[i]->upper != "SET" && t[i]->upper != "WHERE") {
        out.alias = t[i]->upper;
        ++i;
    }
    out.table = table;
    out.update = update;
    // The top-level WHERE (not one inside a sub-query of SET or of the condition), and the SET
    // targets: the name before each top-level "=" of the SET list ("(A, B) = (...)" names two).
    int depth = 0;
    size_t end = sql.size();
    bool inSet = false, target = false;
    bool valueHasBind = false;
    std::vector<std::string> valueBinds;
    size_t valueOf = 0;  // the SET targets before this index have had their value read
    size_t valueFrom = 0;
    // The targets of the assignment whose value just ended, when that value took no bind.
    auto closeValue = [&] {
        if (!valueHasBind)
            for (size_t w = valueFrom; w < valueOf && w < out.written.size(); ++w) out.computed.push_back(out.written[w]);
        out.writtenBinds.resize(out.written.size());
        for (size_t w = valueFrom; w < valueOf && w < out.written.size(); ++w) out.writtenBinds[w] = valueBinds;
        valueFrom = valueOf = out.written.size();
        valueHasBind = false;
        valueBinds.clear();
    };
    for (size_t k = i; k < t.size(); ++k) {
        const sql::Token& tok = *t[k];
        if (update && depth == 0 && tok.kind == sql::Tok::Ident && tok.upper == "SET" && !inSet && out.whereAt == std::string::npos) {
            inSet = target = true;
            continue;
        }
        if (inSet && !target && tok.kind == sql::Tok::Bind) {
            valueHasBind = true;
            std::string b = tok.text;
            for (char& ch : b) ch = char(std::toupper(static_cast<unsigned char>(ch)));
            valueBinds.push_back(b);
        }
        if (inSet && target) {
            if (tok.kind == sql::Tok::Op && tok.text == "=" && depth == 0) {
                target = false;
                valueHasBind = false;
                valueOf = out.written.size();
                continue;
            }
            if (tok.kind == sql::Tok::Ident || tok.kind == sql::Tok::QuotedIdent) {
                // "ALIAS.COL": the last name is the column
                bool qualified = k + 1 < t.size() && t[k + 1]->kind == sql::Tok::Op && t[k + 1]->text == ".";
                if (!qualified) out.written.push_back(tok.kind == sql::Tok::Ident ? tok.upper : tok.text);
            }
        } else if (inSet && depth == 0 && tok.kind == sql::Tok::Op && tok.text == ",") {
            closeValue();
            target = true;
        }
        if (tok.kind == sql::Tok::Op && tok.text == "(") ++depth;
        else if (tok.kind == sql::Tok::Op && tok.text == ")") --depth;
        else if (depth == 0 && tok.kind == sql::Tok::Op && tok.text == ";") {
            end = tok.pos;
            break;
        } else if (depth == 0 && tok.kind == sql::Tok::Ident && tok.upper == "RETURNING") {
            return false;  // not a form the check rewrites
        } else if (depth == 0 && tok.kind == sql::Tok::Ident && tok.upper == "WHERE" && out.whereAt == std::string::npos) {
            if (inSet) closeValue();
            inSet = false;
            out.whereAt = tok.pos;
            out.condAt = tok.pos + tok.len;
        }
    }
    if (inSet) closeValue();
    out.writtenBinds.resize(out.written.size());
    out.end = end;
    return true;
}

// The fields of `ds` that read a stored column of `table` as it is: (field index, column).
std::vector<std::pair<int, std::string>> storedFields(const Dataset& ds, const std::string& table) {
    std::vector<std::pair<int, std::string>> out;
    for (Field* f : ds.fieldList()) {
        if (f->Kind() != FieldKind::Data) continue;
        const std::string& t = ds.originTable(f->Index());
        const std::string& c = ds.originColumn(f->Index());
        // A field under a name of its own ("Preço Liberado") is bound as a quoted name.
        if (t.empty() || c.empty() || t != table || !plainName(c) || f->FieldName().find('"') != std::string::npos) continue;
        out.emplace_back(f->Index(), c);
    }
    return out;
}

// How the dataset's statement reads its columns, read again only when its text changes.
const std::map<std::string, ColumnRead>& readsOf(Dataset& ds, const std::string& selectText) {
    thread_local std::string lastText;
    thread_local const Catalog* lastCatalog = nullptr;
    thread_local uint64_t lastVersion = 0;
    thread_local std::map<std::string, ColumnRead> last;
    Connection& conn = ds.database().connection();
    const Catalog& catalog = conn.catalog();
    if (lastCatalog != &catalog || lastVersion != catalog.version() || lastText != selectText) {
        last = columnReads(selectText, catalog, conn.user());
        lastText = selectText;
        lastCatalog = &catalog;
        lastVersion = catalog.version();
    }
    return last;
}

// The fields of a modify that write a column of `table` from a value read through an expression
// (ROUND(IT.QUANTIDADE, 3) QUANTIDADE written back to QUANTIDADE): each with that expression over
// the row, so that the check compares it as the row was read. A column the statement also reads
// as it is is compared that way and needs none. A field that stands for a written column (its
// name, or its expression reads it) through an expression that cannot be read again on the row
// alone would let another workstation's change of that column be overwritten unseen: the update
// object is refused, naming the column.
std::vector<std::pair<int, std::string>> expressionFields(Dataset& ds, const std::string& table, const DmlShape& shape,
                                                          const std::string& qual, const std::string& selectText,
                                                          const std::string& objectName,
                                                          const std::vector<std::pair<int, std::string>>& plain) {
    std::vector<std::pair<int, std::string>> out;
    if (!shape.update || selectText.empty()) return out;
    const std::map<std::string, ColumnRead>* reads = nullptr;
    for (size_t w = 0; w < shape.written.size(); ++w) {
        const std::string& column = shape.written[w];
        if (std::find(shape.computed.begin(), shape.computed.end(), column) != shape.computed.end()) continue;
        bool readPlainly = false;
        for (auto& [index, c] : plain) readPlainly = readPlainly || c == column;
        if (readPlainly) continue;
        for (const std::string& bind : shape.writtenBinds[w]) {
            if (bind.rfind("OLD_", 0) == 0) continue;
            Field* f = ds.FindField(bind);
            if (!f || f->Kind() != FieldKind::Data || !ds.originTable(f->Index()).empty()) continue;
            if (!reads) reads = &readsOf(ds, selectText);
            auto it = reads->find(f->FieldName());
            bool readsColumn = it != reads->end() &&
                               std::find(it->second.reads.begin(), it->second.reads.end(), std::pair{table, column}) !=
                                   it->second.reads.end();
            if (!readsColumn && f->FieldName() != column) continue;
            if (it != reads->end() && it->second.comparable() && it->second.table == table) {
                bool have = false;
                for (auto& [index, e] : out) have = have || index == f->Index();
                if (!have) out.emplace_back(f->Index(), "(" + it->second.text(qual) + ")");
                continue;
            }
            throw DatasetError((objectName.empty() ? std::string("UpdateSQL") : objectName) + ": a coluna " + column +
                               " é gravada do campo " + f->FieldName() +
                               ", que a consulta lê por uma expressão que não se confere na linha gravada; leia a "
                               "coluna como está ao lado dela, para que a alteração de outra estação não se perca.");
        }
    }
    return out;
}

// The stored name of the statement's table, "" when it is not a table the catalog knows.
std::string storedTable(Dataset& ds, const std::string& written) {
    Connection& conn = ds.database().connection();
    const TableInfo* info = conn.catalog().resolve(written, conn.user());
    if (!info || info->isView) return {};
    return info->name;
}
}  // namespace

std::vector<std::string> UpdateSQL::writtenFields() const {
    std::vector<std::string> out;
    const std::string modify = ModifySQL.Text();
    DmlShape shape;
    if (onlyComments(modify) || !shapeOf(modify, shape) || !shape.update) return out;
    for (auto& binds : shape.writtenBinds)
        for (const std::string& b : binds)
            if (b.rfind("OLD_", 0) != 0 && std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    return out;
}

int64_t UpdateSQL::run(Dataset& ds, const std::string& sql) {
    if (onlyComments(sql)) return -1;
    ParamList params;
    bindRecord(ds, params);
    return ds.database().connection().exec(sql, &params);
}

// A modify or delete also matches the values the row had when it was read: every field that
// reads a stored column of the statement's table as it is (for a modify, one the statement
// writes) holds its OLD_ value (NULL as IS NULL) or the value this save writes, so a row another
// workstation changed or deleted meanwhile is not touched and the save fails.
std::string UpdateSQL::guarded(Dataset& ds, const std::string& sql) const {
    DmlShape shape;
    if (!shapeOf(sql, shape)) return sql;
    std::string table = storedTable(ds, shape.table);
    if (table.empty()) return sql;
    std::string checks;
    const std::string qual = shape.alias.empty() ? std::string() : shape.alias + ".";
    const auto plain = storedFields(ds, table);
    auto throughExpression = expressionFields(ds, table, shape, qual, ds.selectText(), Name, plain);
    for (auto& [index, column] : plain) {
        // A modify loses nothing of a column it does not write (the window's own writes of other
        // columns, a state another workstation set): only the columns it writes are compared.
        if (shape.update && std::find(shape.written.begin(), shape.written.end(), column) == shape.written.end()) continue;
        if (shape.update && std::find(shape.computed.begin(), shape.computed.end(), column) != shape.computed.end()) continue;
        Field& f = *ds.fieldList()[size_t(index)];
        // The column still holds what the row read, or already holds what this save writes (the
        // window wrote it itself, or the other workstation made the same change): nothing of
        // anyone's is lost either way.
        const std::string col = qual + column;
        auto holds = [&](const Value& v, const std::string& bind) {
            return v.isNull() ? col + " IS NULL" : col + " = :" + (plainName(bind) ? bind : "\"" + bind + "\"");
        };
        const Value old = f.OldValue(), now = f.AsVariant();
        if (!checks.empty()) checks += " AND ";
        if (old == now || (old.isNull() && now.isNull())) checks += holds(old, "OLD_" + f.FieldName());
        else checks += "(" + holds(old, "OLD_" + f.FieldName()) + " OR " + holds(now, f.FieldName()) + ")";
    }
    // The same through the expression the field was read with: the row still gives what the
    // clerk saw, or already what this save shows.
    for (auto& lida : throughExpression) {
        Field& f = *ds.fieldList()[size_t(lida.first)];
        const std::string& expr = lida.second;  // named apart: clang lets no lambda capture a structured binding
        auto gives = [&](const Value& v, const std::string& bind) {
            return v.isNull() ? expr + " IS NULL" : expr + " = :" + (plainName(bind) ? bind : "\"" + bind + "\"");
        };
        const Value old = f.OldValue(), now = f.AsVariant();
        if (!checks.empty()) checks += " AND ";
        if (old == now || (old.isNull() && now.isNull())) checks += gives(old, "OLD_" + f.FieldName());
        else checks += "(" + gives(old, "OLD_" + f.FieldName()) + " OR " + gives(now, f.FieldName()) + ")";
    }
    if (checks.empty()) return sql;
    if (shape.whereAt == std::string::npos)
        return sql.substr(0, shape.end) + " WHERE " + checks + sql.substr(shape.end);
    return sql.substr(0, shape.condAt) + " (" + sql.substr(shape.condAt, shape.end - shape.condAt) + ") AND " + checks +
           sql.substr(shape.end);
}

// After a write the record takes the stored values of the columns it reads (what the statement
// computed, rounded or padded), so that its next save compares with what the row now holds.
void UpdateSQL::refresh(Dataset& ds) {
    std::string modify = ModifySQL.Text();
    if (onlyComments(modify)) return;
    DmlShape shape;
    if (!shapeOf(modify, shape) || shape.whereAt == std::string::npos) return;
    std::string table = storedTable(ds, shape.table);
    if (table.empty()) return;
    auto fields = storedFields(ds, table);
    const std::string qual = shape.alias.empty() ? std::string() : shape.alias + ".";
    std::vector<std::pair<int, std::string>> expressions;
    try {
        expressions = expressionFields(ds, table, shape, qual, ds.selectText(), Name, fields);
    } catch (const DatasetError&) {
    }
    for (auto& [index, column] : fields) column = qual + column;
    fields.insert(fields.end(), expressions.begin(), expressions.end());
    if (fields.empty()) return;
    Dataset::Record* r = ds.activeRecord();
    if (!r) return;
    std::string cols;
    for (auto& [index, column] : fields) cols += std::string(cols.empty() ? "" : ", ") + column;
    std::string sql = "SELECT " + cols + " FROM " + shape.table + (shape.alias.empty() ? "" : " " + shape.alias) +
                      " WHERE " + modify.substr(shape.condAt, shape.end - shape.condAt);
    // The row as it is now: its key as the record now has it.
    ParamList params;
    for (Field* f : ds.fieldList()) {
        params.add(f->FieldName(), f->AsVariant(), f->DataType());
        params.add("OLD_" + f->FieldName(), f->AsVariant(), f->DataType());
    }
    std::vector<Value> now(fields.size());
    try {
        auto cur = ds.database().connection().execute(sql, &params);
        if (!cur->next()) return;
        for (size_t k = 0; k < fields.size(); ++k) now[k] = cur->value(int(k));
        if (cur->next()) return;  // not one row: the key does not name the row
    } catch (const OraError&) {
        return;  // a statement the check cannot read back: the record stays as it is
    }
    for (size_t k = 0; k < fields.size(); ++k) {
        size_t index = size_t(fields[k].first);
        if (index < r->values.size()) r->values[index] = std::move(now[k]);
    }
    r->packedValid = false;
}

void UpdateSQL::Apply(Dataset& ds, UpdateKind kind) {
    Dataset* prev = DataSet;
    DataSet = &ds;
    try {
        std::string sql = SQL(kind).Text();
        bool dml = !onlyComments(sql) && classify(sql) == StatementKind::Dml;
        if (dml && kind != ukInsert) sql = guarded(ds, sql);
        int64_t rows = run(ds, sql);
        if (rows == 0 && dml) throw DatasetError(kRecordChangedText);
        if (dml && kind != ukDelete) refresh(ds);
    } catch (const OraError& e) {
        DataSet = prev;
        std::rethrow_exception(ds.saveError(e));
    } catch (...) {
        DataSet = prev;
        throw;
    }
    DataSet = prev;
}

}  // namespace db
