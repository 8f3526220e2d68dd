// The dataset's fields: made from the cursor's columns, read, written and calculated.
#include "platform/db/QueryInternal.h"

namespace db {

using namespace query_internal;

// ---------------------------------------------------------------- fields

Field& Dataset::addField(const std::string& name, FieldType type, FieldKind kind) {
    if (Active()) throw DatasetError(errPrefix() + "Cannot perform this operation on an open dataset");
    for (auto& f : defined_)
        if (sameName(f->FieldName(), name)) throw DatasetError(errPrefix() + "Duplicate field name '" + name + "'");
    defined_.push_back(std::make_unique<Field>(*this, name, type, kind));
    if (kind == FieldKind::Data) persistent_ = true;
    return *defined_.back();
}

Field& Dataset::Fields(int i) {
    if (i < 0 || i >= FieldCount()) [[unlikely]]
        fieldIndexOutOfRange(i);
    return *fields_[size_t(i)];
}

void Dataset::fieldIndexOutOfRange(int i) const {
    throw DatasetError(errPrefix() + "Field index out of range (" + std::to_string(i) + ")");
}

void Dataset::buildNameIndex() {
    size_t size = 8;
    while (size < 2 * fields_.size()) size *= 2;
    nameSlots_.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string& name = fields_[i]->FieldName();
        for (size_t h = identifierHash(name) & mask;; h = (h + 1) & mask) {
            const int s = nameSlots_[h];
            if (s == 0) {
                nameSlots_[h] = int(i) + 1;
                break;
            }
            if (sameIdentifier(fields_[size_t(s) - 1]->FieldName(), name)) break;  // the first one stays
        }
    }
}

const std::vector<Field*>& Dataset::noFields() {
    static const std::vector<Field*> none;
    return none;
}

Field* Dataset::FindField(std::string_view name) {
    if (!Active()) return nullptr;
    return fieldNamed(name);
}

Field* Dataset::fieldNamed(std::string_view name) {
    if (fields_.size() <= 4) {  // a short list is read faster than hashed
        for (Field* f : fields_)
            if (sameIdentifier(f->FieldName(), name)) return f;
        return nullptr;
    }
    if (nameSlots_.empty()) buildNameIndex();
    const size_t mask = nameSlots_.size() - 1;
    for (size_t h = identifierHash(name) & mask;; h = (h + 1) & mask) {
        const int s = nameSlots_[h];
        if (s == 0) return nullptr;
        Field* f = fields_[size_t(s) - 1];
        if (sameIdentifier(f->FieldName(), name)) return f;
    }
}

Field& Dataset::FieldByName(std::string_view name) {
    if (Field* f = FindField(name)) return *f;
    throw DatasetError(errPrefix() + "Field '" + std::string(name) + "' not found", ora::InvalidIdentifier);
}

std::vector<std::string> Dataset::fieldNames() const {
    std::vector<std::string> out;
    for (Field* f : fieldList()) out.push_back(f->FieldName());
    return out;
}

namespace {

// Where an update object's INSERT and UPDATE put each :NAME parameter: (NAME, table, column), in
// upper case. Worked out once per statement text.
using WrittenColumns = std::vector<std::array<std::string, 3>>;

// Statement text in upper case without its comments and with quoted texts blanked, so that the
// words and brackets left are the statement's own.
std::string plainStatement(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t e = text.find("*/", i + 2);
            i = e == std::string::npos ? text.size() : e + 1;
            out += ' ';
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            size_t e = text.find('\n', i);
            i = e == std::string::npos ? text.size() : e;
            out += ' ';
        } else if (c == '\'') {
            size_t e = i + 1;
            while (e < text.size() && !(text[e] == '\'' && (e + 1 >= text.size() || text[e + 1] != '\''))) e += text[e] == '\'' ? 2 : 1;
            i = e;
            out += "''";
        } else {
            out += char(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' || c == '.'; }

// The parts of `list` between commas outside brackets, trimmed.
std::vector<std::string> splitTop(const std::string& list) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : list) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) parts.emplace_back();
        else parts.back() += c;
    }
    for (std::string& p : parts) {
        p.erase(0, p.find_first_not_of(" \t\r\n"));
        p.erase(p.find_last_not_of(" \t\r\n") + 1);
    }
    return parts;
}

// ":NAME" alone: NAME; otherwise empty.
std::string parameterOf(const std::string& expr) {
    if (expr.size() < 2 || expr[0] != ':') return {};
    for (size_t i = 1; i < expr.size(); ++i)
        if (!nameChar(expr[i]) || expr[i] == '.') return {};
    return expr.substr(1);
}

// The position of `word` as a whole word at bracket depth 0 from `from`; npos when absent.
size_t findWord(const std::string& s, const std::string& word, size_t from) {
    int depth = 0;
    for (size_t i = from; i + word.size() <= s.size(); ++i) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')') --depth;
        if (depth == 0 && s.compare(i, word.size(), word) == 0 && (i == 0 || !nameChar(s[i - 1])) &&
            (i + word.size() == s.size() || !nameChar(s[i + word.size()])))
            return i;
    }
    return std::string::npos;
}

std::string nameAt(const std::string& s, size_t& i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t b = i;
    while (i < s.size() && nameChar(s[i])) ++i;
    return s.substr(b, i - b);
}

WrittenColumns parseWrittenColumns(const std::string& text) {
    const std::string sql = plainStatement(text);
    WrittenColumns out;
    size_t i = 0;
    const std::string verb = nameAt(sql, i);
    if (verb == "UPDATE") {
        const std::string table = nameAt(sql, i);
        const size_t set = findWord(sql, "SET", i);
        if (table.empty() || set == std::string::npos) return out;
        const size_t where = findWord(sql, "WHERE", set);
        for (const std::string& a : splitTop(sql.substr(set + 3, where == std::string::npos ? std::string::npos : where - set - 3))) {
            const size_t eq = a.find('=');
            if (eq == std::string::npos) continue;
            std::string col = a.substr(0, eq);
            col.erase(col.find_last_not_of(" \t\r\n") + 1);
            std::string param = parameterOf(splitTop(a.substr(eq + 1))[0]);
            if (!param.empty() && !col.empty()) out.push_back({param, table, col});
        }
    } else if (verb == "INSERT" && nameAt(sql, i) == "INTO") {
        const std::string table = nameAt(sql, i);
        const size_t open = sql.find('(', i);
        const size_t values = findWord(sql, "VALUES", i);
        if (table.empty() || open == std::string::npos || values == std::string::npos || open > values) return out;
        const size_t close = sql.rfind(')', values);
        const size_t vopen = sql.find('(', values), vclose = sql.rfind(')');
        if (close == std::string::npos || vopen == std::string::npos || vclose == std::string::npos || vclose < vopen) return out;
        const auto cols = splitTop(sql.substr(open + 1, close - open - 1));
        const auto vals = splitTop(sql.substr(vopen + 1, vclose - vopen - 1));
        for (size_t k = 0; k < cols.size() && k < vals.size(); ++k)
            if (std::string param = parameterOf(vals[k]); !param.empty()) out.push_back({param, table, cols[k]});
    }
    return out;
}

const WrittenColumns& writtenColumns(const std::string& text) {
    static std::mutex lock;
    static std::unordered_map<std::string, WrittenColumns> known;
    std::lock_guard<std::mutex> hold(lock);
    auto it = known.find(text);
    if (it == known.end()) it = known.emplace(text, parseWrittenColumns(text)).first;
    return it->second;
}

}  // namespace

void Dataset::sizeTextsFromWrittenColumns() {
    // A text column read through an expression ("NVL(MAX(OBSERVACAO), ' ') OBSERVACAO") has no size
    // of its own; the column the update object writes it into has, and the edits keep to that.
    bool unsized = false;
    for (size_t i = 0; i < fields_.size() && !unsized; ++i)
        unsized = colOfField_[i] >= 0 && fields_[i]->Size == 0 &&
                  (fields_[i]->DataType() == FieldType::String || fields_[i]->DataType() == FieldType::Unknown);
    if (!unsized) return;
    Connection& conn = database().connection();
    const Catalog& catalog = conn.catalog();
    // The dataset is not open yet, but its fields are made: each written column's field is the
    // one a look-up by name will find (the first of that name), through the same name index,
    // made here rather than at the first look-up. (A calculated field is written by no column.)
    for (UpdateKind kind : {ukModify, ukInsert}) {
        for (const auto& [name, table, column] : writtenColumns(UpdateObject->SQL(kind).Text())) {
            Field* f = fieldNamed(name);
            if (f && colOfField_[size_t(f->Index())] < 0) f = nullptr;
            if (!f || f->Size != 0) continue;
            if (f->DataType() != FieldType::String && f->DataType() != FieldType::Unknown) continue;
            const TableInfo* t = catalog.resolve(table, conn.user());
            const ColumnInfo* c = t ? t->column(column) : nullptr;
            if (c && (c->store == ColumnInfo::Store::Text || c->store == ColumnInfo::Store::Padded) && c->precision > 0)
                f->setColumnSize(c->precision, 0, 0);
        }
    }
}

void Dataset::buildFields() {
    const int cols = cursor_->columnCount();
    if (!owned_.empty() || !fields_.empty()) {
        if (!persistent_ && defined_.empty() && cursor_->shapeKey() && cursor_->shapeKey() == spareShape_.get() &&
            owned_.size() == size_t(cols) && fields_.size() == size_t(cols)) {
            // The column set of the last open: its fields, reset at the close to that set's types
            // and sizes, and the field list and its name index, where the close left them.
            keepOrigins();
            return;
        }
        // Another column set (or fields defined since): the kept fields become the spares below.
        if (!owned_.empty()) spareFields_.swap(owned_);
        owned_.clear();
        fields_.clear();
        nameSlots_.clear();
        colOfField_.clear();
    }
    // The same column set as the last open's (a query opened again on its statement): the spare
    // fields are that set's, names and sizes included (reset keeps the sizes), so only their
    // types are set again, which the first row's values may have decided.
    bool sameShape = false;
    if (persistent_) {
        for (auto& f : defined_) {
            if (f->Kind() != FieldKind::Data) continue;
            int col = -1;
            for (int c = 0; c < cols; ++c)
                if (sameName(cursor_->columnName(c), f->FieldName())) {
                    col = c;
                    break;
                }
            if (col < 0) throw DatasetError(errPrefix() + "Field '" + f->FieldName() + "' not found", ora::InvalidIdentifier);
            fields_.push_back(f.get());
            colOfField_.push_back(col);
        }
    } else {
        const void* key = cursor_->shapeKey();
        sameShape = key && key == spareShape_.get() && int(spareFields_.size()) == cols;
        bool same = sameShape || int(spareFields_.size()) == cols;
        if (!sameShape) {
            for (int c = 0; same && c < cols; ++c) same = spareFields_[size_t(c)]->name_ == cursor_->columnName(c);
            spareShape_ = cursor_->shape();
        }
        if (same) {
            owned_.swap(spareFields_);  // reset when the dataset closed
            for (int c = 0; c < cols; ++c) {
                owned_[size_t(c)]->firstValueType_ = FieldType::Unknown;  // another statement's
                owned_[size_t(c)]->retype(cursor_->columnType(c));
            }
        } else {
            spareFields_.clear();
            for (int c = 0; c < cols; ++c)
                owned_.push_back(std::make_unique<Field>(*this, cursor_->columnName(c), cursor_->columnType(c)));
        }
        for (int c = 0; c < cols; ++c) {
            fields_.push_back(owned_[size_t(c)].get());
            colOfField_.push_back(c);
        }
    }
    for (auto& f : defined_) {
        if (f->Kind() != FieldKind::Calculated) continue;
        fields_.push_back(f.get());
        colOfField_.push_back(-1);
    }
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->index_ = int(i);
        if (colOfField_[i] < 0 || sameShape) continue;
        const ColumnSize size = cursor_->columnSize(colOfField_[i]);
        fields_[i]->setColumnSize(size.length, size.precision, size.scale);
    }
    keepOrigins();
    if (UpdateObject && !sameShape) sizeTextsFromWrittenColumns();
}

void Dataset::keepOrigins() {
    // Pointed to, not copied: a stored table's name is too long to be kept in place, and the
    // spare window's datasets each open afresh.
    origins_.clear();
    originsShape_.reset();
    if (!UpdateObject) return;
    originsShape_ = cursor_->shape();
    origins_.assign(fields_.size(), {nullptr, nullptr});
    for (size_t i = 0; i < fields_.size(); ++i)
        if (int c = colOfField_[i]; c >= 0) origins_[i] = {&cursor_->originTable(c), &cursor_->originColumn(c)};
}

const std::string& Dataset::originTable(int index) const {
    static const std::string none;
    const std::string* t = index >= 0 && index < int(origins_.size()) ? origins_[size_t(index)].first : nullptr;
    return t ? *t : none;
}

const std::string& Dataset::originColumn(int index) const {
    static const std::string none;
    const std::string* c = index >= 0 && index < int(origins_.size()) ? origins_[size_t(index)].second : nullptr;
    return c ? *c : none;
}

const Value& Dataset::fieldValue(int index) const {
    if (firstOnCursor_ && cur_ == 0 && !calcRecord_ && !applyRecord_ && index >= 0 && index < int(fields_.size()))
        return firstRowValue(size_t(index));
    Record* r = activeRecord();
    if (!r || index < 0 || index >= int(r->values.size())) return nullValue();
    return r->values[size_t(index)];
}

Value Dataset::fieldVariant(int index) const {
    // A column of the first row not read yet is copied once, from the statement to the caller.
    if (firstOnCursor_ && cur_ == 0 && !calcRecord_ && !applyRecord_ &&
        size_t(index) < std::min(LazyFields, fields_.size()) && !(firstLoaded_ & (uint64_t(1) << index)))
        if (int c = colOfField_[size_t(index)]; c >= 0) return cursor_->value(c);
    return fieldValue(index);
}

void Dataset::settleFirstRow() const {
    if (!firstOnCursor_) return;
    firstOnCursor_ = false;
    Record& r = *firstRecord_;
    rows_.listFirst(std::move(firstRecord_));  // listed before it is filled: a failed read leaves it listed
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i < LazyFields && (firstLoaded_ & (uint64_t(1) << i))) continue;
        const int c = colOfField_[i];
        if (c >= 0) cursor_->valueInto(c, r.values[i]);
        else r.values[i] = Value();
    }
}

const Value& Dataset::firstRowValue(size_t field) const {
    if (field >= LazyFields) {
        Record& r = *firstRecord_;
        settleFirstRow();
        return r.values[field];
    }
    Value& v = firstRecord_->values[field];
    const uint64_t bit = uint64_t(1) << field;
    if (!(firstLoaded_ & bit)) {
        const int c = colOfField_[field];
        if (c >= 0) cursor_->valueInto(c, v);
        else v = Value();
        firstLoaded_ |= bit;
    }
    return v;
}

const Value& Dataset::oldFieldValue(int index) const {
    Record* r = activeRecord();
    if (!r) return nullValue();
    const auto& original = originalOf(*r);
    if (index < 0 || index >= int(original.size())) return nullValue();
    return original[size_t(index)];
}

bool Dataset::fieldModified(int index) const {
    if (state_ != dsEdit && state_ != dsInsert) return false;
    return index >= 0 && index < int(editTouched_.size()) && editTouched_[size_t(index)];
}

void Dataset::setFieldValue(Field& f, const Value& v) {
    requireActive();
    Record* r = activeRecord();
    if (f.Kind() == FieldKind::Calculated) {
        if (state_ != dsCalcFields) requireEditing();
    } else {
        requireEditing();
        if (state_ == dsCalcFields)
            throw DatasetError(errPrefix() + "Field '" + f.FieldName() + "' cannot be modified");
        if (f.ReadOnly) throw DatasetError(errPrefix() + "Field '" + f.FieldName() + "' cannot be modified");
    }
    if (!r) requireRecord();
    size_t i = size_t(f.Index());
    Value nv = v.oracleNormalized();
    // Store in the field's type, so that a text typed into a number field reads back as a number.
    if (!nv.isNull()) {
        switch (f.DataType()) {
        case FieldType::String:
            if (!nv.isString()) nv = Value(nv.asString());
            break;
        case FieldType::Integer:
            if (nv.isString() || nv.isDate()) {
                double d = nv.asFloat();
                // A whole number past an int64's range stays a float (its conversion is undefined).
                nv = d == std::floor(d) && std::fabs(d) < 9e18 ? Value(static_cast<long long>(d)) : Value(d);
            } else if (nv.isFloat() && nv.asFloat() == std::floor(nv.asFloat()) && std::fabs(nv.asFloat()) < 9e15) {
                nv = Value(static_cast<long long>(nv.asFloat()));
            }
            break;
        case FieldType::Float:
            if (nv.isString() || nv.isDate()) nv = Value(nv.asFloat());
            break;
        case FieldType::DateTime:
            if (!nv.isDate()) nv = Value(nv.asDate());
            break;
        case FieldType::Boolean:
            nv = Value(nv.asBool());
            break;
        default:
            break;
        }
    }
    Value old = r->values[i];
    r->values[i] = nv;
    r->packedValid = false;
    if (f.OnValidate && state_ != dsCalcFields) {
        try {
            f.OnValidate(f);
        } catch (...) {
            r->values[i] = old;
            throw;
        }
    }
    if (state_ == dsCalcFields) return;
    modified_ = true;
    if (i < editTouched_.size()) editTouched_[i] = true;
    if (f.OnChange) f.OnChange(f);
    calcFields(*r);
    notify(DataEventKind::FieldChange, &f);
}

void Dataset::calcFields(Record& r) {
    if (!OnCalcFields) return;
    bool any = false;
    for (Field* f : fields_)
        if (f->Kind() == FieldKind::Calculated) {
            any = true;
            r.values[size_t(f->Index())] = Value();
        }
    if (!any) return;
    ScopedSet<Record> guard(calcRecord_, &r);
    DataSetState prev = state_;
    state_ = dsCalcFields;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = prev;
        throw;
    }
    state_ = prev;
}
}  // namespace db
