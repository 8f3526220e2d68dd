#include "platform/db/Query.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <unordered_map>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/db/Catalog.h"
#include "platform/db/Lexer.h"
#include "platform/db/PackedValues.h"
#include "platform/db/UpdateSQL.h"

namespace db {

namespace {

bool sameName(const std::string& a, const std::string& b) { return sameIdentifier(a, b); }

const Value& nullValue() {
    static const Value v;
    return v;
}

// Sets a pointer for the length of a scope and puts the old one back on every path.
template <class T>
struct ScopedSet {
    T*& ref;
    T* old;
    ScopedSet(T*& r, T* v) : ref(r), old(r) { ref = v; }
    ~ScopedSet() { ref = old; }
};

}  // namespace

// ---------------------------------------------------------------- parameters

void ParamRef::AsString(const std::string& s) {
    p_->value = Value(s).oracleNormalized();
    p_->type = FieldType::String;
}
void ParamRef::AsInteger(int64_t v) {
    p_->value = Value(static_cast<long long>(v));
    p_->type = FieldType::Integer;
}
void ParamRef::AsFloat(double v) {
    p_->value = Value(v);
    p_->type = FieldType::Float;
}
void ParamRef::AsDateTime(DateTime v) {
    p_->value = Value(v);
    p_->type = FieldType::DateTime;
}
void ParamRef::AsBoolean(bool v) {
    p_->value = Value(v);
    p_->type = FieldType::Boolean;
}
void ParamRef::AsBlob(const Blob& b) {
    p_->value = Value(b);
    p_->type = FieldType::Blob;
}
void ParamRef::AsVariant(const Value& v) {
    // A query bound open after open mostly gets the value it holds: nothing is copied then.
    if (!(v == p_->value) || (v.isString() && std::get<std::string>(v.raw()).empty())) p_->value = v.oracleNormalized();
    if (p_->type == FieldType::Unknown) p_->type = v.type();
}
void ParamRef::Clear() { p_->value = Value(); }

ParamRef QueryParams::operator[](size_t i) {
    sync();
    if (i >= list_.size()) throw DatasetError("Parameter index out of range (" + std::to_string(i) + ")");
    return ParamRef(&list_[i]);
}

ParamRef QueryParams::ParamByName(std::string_view name) {
    sync();
    Param* p = list_.find(name);
    if (!p) throw DatasetError("Parameter '" + std::string(name) + "' not found", ora::InvalidIdentifier);
    return ParamRef(p);
}

ParamRef QueryParams::CreateParam(const std::string& name, FieldType t, ParamDir d) {
    sync();
    if (Param* p = list_.find(name)) {
        p->type = t;
        p->dir = d;
        return ParamRef(p);
    }
    return ParamRef(&list_.add(name, Value(), t, d));
}

// ---------------------------------------------------------------- Dataset: basics

Dataset::Dataset() = default;

void Dataset::dropHandlers() {
    // Most datasets (a query of code made and dropped) never had a handler: an empty one is left
    // as it is, since assigning to it still goes through the function's copy.
    auto drop = [](auto& handler) {
        if (handler) handler = nullptr;
    };
    for (auto* h : {&BeforeOpen, &AfterOpen, &BeforeClose, &AfterClose, &BeforeInsert, &AfterInsert, &BeforeEdit,
                    &AfterEdit, &BeforePost, &AfterPost, &BeforeCancel, &AfterCancel, &BeforeDelete, &AfterDelete,
                    &BeforeScroll, &AfterScroll, &OnNewRecord, &OnCalcFields})
        drop(*h);
    drop(OnUpdateError);
}

Dataset::~Dataset() {
    dropHandlers();
    try {
        Close();
    } catch (...) {
        // event handlers failing while the dataset goes away change nothing
    }
    auto sources = sources_;
    sources_.clear();
    for (DataSource* s : sources) {
        s->ds_ = nullptr;
        try {
            s->notify({DataEventKind::DataSetChange});
        } catch (...) {
        }
    }
}

std::string Dataset::errPrefix() const { return Name.empty() ? std::string() : Name + ": "; }

void Dataset::requireActive() const {
    if (state_ == dsInactive) throw DatasetError(errPrefix() + "Cannot perform this operation on a closed dataset");
}

void Dataset::requireEditing() const {
    if (state_ != dsEdit && state_ != dsInsert && state_ != dsCalcFields)
        throw DatasetError(errPrefix() + "Dataset not in edit or insert mode");
}

void Dataset::requireRecord() const {
    if (cur_ < 0 || cur_ >= int(rows_.size()))
        throw DatasetError(errPrefix() + "Cannot perform this operation on an empty dataset");
}

Dataset::Record* Dataset::activeRecord() const {
    if (calcRecord_) return calcRecord_;
    if (applyRecord_) return applyRecord_;
    if (cur_ < 0 || cur_ >= int(rows_.size())) return nullptr;
    if (Record* r = rows_.made(size_t(cur_))) return r;
    return rows_[size_t(cur_)].get();
}

void Dataset::notifySources(DataEventKind k, Field* f) {
    if (disableCount_ > 0 && k != DataEventKind::UpdateData) {
        changedWhileDisabled_ = true;
        return;
    }
    auto sources = sources_;
    for (DataSource* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->notify({k, f});
}

void Dataset::setState(DataSetState s) {
    if (state_ == s) return;
    state_ = s;
    notify(DataEventKind::StateChange);
}

void Dataset::attachSource(DataSource* ds) {
    if (std::find(sources_.begin(), sources_.end(), ds) == sources_.end()) sources_.push_back(ds);
}

void Dataset::detachSource(DataSource* ds) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), ds), sources_.end());
}

void Dataset::DisableControls() { ++disableCount_; }

void Dataset::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        notify(DataEventKind::StateChange);
        notify(DataEventKind::DataSetChange);
    }
}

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
    for (UpdateKind kind : {ukModify, ukInsert}) {
        for (const auto& [name, table, column] : writtenColumns(UpdateObject->SQL(kind).Text())) {
            // (The dataset is not open yet: its fields are looked at in their list.)
            Field* f = nullptr;
            for (size_t k = 0; k < fields_.size() && !f; ++k)
                if (colOfField_[k] >= 0 && strcasecmp(fields_[k]->FieldName().c_str(), name.c_str()) == 0) f = fields_[k];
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
            if (!origins_.empty()) origins_.clear();
            if (UpdateObject) {
                origins_.resize(fields_.size());
                for (size_t i = 0; i < fields_.size(); ++i) origins_[i] = {cursor_->originTable(int(i)), cursor_->originColumn(int(i))};
            }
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
    origins_.clear();
    if (UpdateObject) {
        origins_.resize(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i)
            if (int c = colOfField_[i]; c >= 0) origins_[i] = {cursor_->originTable(c), cursor_->originColumn(c)};
        if (!sameShape) sizeTextsFromWrittenColumns();
    }
}

const std::string& Dataset::originTable(int index) const {
    static const std::string none;
    return index >= 0 && index < int(origins_.size()) ? origins_[size_t(index)].first : none;
}

const std::string& Dataset::originColumn(int index) const {
    static const std::string none;
    return index >= 0 && index < int(origins_.size()) ? origins_[size_t(index)].second : none;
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

// ---------------------------------------------------------------- editing

bool Dataset::CanModify() const { return !ReadOnly && (UpdateObject || RequestLive || CachedUpdates); }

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
    if (!fetchTo(0) || cur_ < 0) {
        Insert();
        return;
    }
    if (!CanModify()) throw DatasetError(errPrefix() + "Cannot modify a read-only dataset");
    if (BeforeEdit) BeforeEdit(*this);
    Record& r = *rows_[size_t(cur_)];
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
    fetchAll();
    beginInsert(true);
}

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
    setState(dsInsert);
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        internalCancel();
        notify(DataEventKind::DataSetChange);
        throw;
    }
    modified_ = false;
    editTouched_.assign(fields_.size(), false);
    notify(DataEventKind::DataSetChange);
    if (AfterInsert) AfterInsert(*this);
    if (AfterScroll) AfterScroll(*this);
}

void Dataset::internalCancel() {
    if (state_ == dsInsert) {
        if (insertedAt_ >= 0 && insertedAt_ < int(rows_.size())) rows_.erase(size_t(insertedAt_));
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        if (rows_.empty()) cur_ = -1;
        bof_ = cur_ <= 0;
        eof_ = rows_.empty();
    } else if (state_ == dsEdit && cur_ >= 0 && cur_ < int(rows_.size())) {
        Record& r = *rows_[size_t(cur_)];
        r.values = editBackup_;
        r.packedValid = false;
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

void Dataset::noteCached(const RecordPtr& r) {
    if (std::find(pending_.begin(), pending_.end(), r) == pending_.end()) pending_.push_back(r);
}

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
        bool changed = inserting || dataChanged(*r);
        if (changed) writeRecord(*r, inserting ? ukInsert : ukModify);  // raises: still editing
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
    if (state_ == dsEdit) internalCancel();
    if (!fetchTo(0) || cur_ < 0) requireRecord();
    if (!CanModify()) throw DatasetError(errPrefix() + "Cannot modify a read-only dataset");
    if (BeforeDelete) BeforeDelete(*this);
    if (BeforeScroll) BeforeScroll(*this);
    RecordPtr r = rows_.at(size_t(cur_));
    if (CachedUpdates) {
        if (r->status == usInserted) {
            pending_.erase(std::remove(pending_.begin(), pending_.end(), r), pending_.end());
        } else {
            r->status = usDeleted;
            r->deletedAt = cur_;
            noteCached(r);
        }
    } else {
        writeRecord(*r, ukDelete);
    }
    rows_.erase(size_t(cur_));
    if (cur_ >= int(rows_.size())) fetchTo(cur_);
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    bof_ = cur_ <= 0;
    eof_ = rows_.empty();
    notify(DataEventKind::DataSetChange);
    if (AfterDelete) AfterDelete(*this);
    if (AfterScroll) AfterScroll(*this);
}

// ---------------------------------------------------------------- cached updates

bool Dataset::UpdatesPending() const {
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
                continue;
            case uaSkip:
            case uaApplied:
                return;
            }
        }
    }
}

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
                conn.rollback();
            } catch (const OraError&) {
            }
        }
        throw;
    }
}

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

void Dataset::RevertRecord() {
    requireActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        Cancel();
        return;
    }
    if (cur_ < 0) return;
    RecordPtr r = rows_[size_t(cur_)];
    if (r->status == usModified) {
        restoreOriginal(*r);
        r->status = usUnmodified;
    } else if (r->status == usInserted) {
        rows_.erase(size_t(cur_));
        r->status = usUnmodified;
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        eof_ = rows_.empty();
    }
    pending_.erase(std::remove(pending_.begin(), pending_.end(), r), pending_.end());
    notify(DataEventKind::DataSetChange);
}

// ---------------------------------------------------------------- writing a record

namespace {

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

bool isClauseWord(const std::string& u) {
    static const char* words[] = {"WHERE", "ORDER", "GROUP", "HAVING", "FOR", "UNION", "MINUS",
                                  "INTERSECT", "CONNECT", "START", nullptr};
    for (int i = 0; words[i]; ++i)
        if (u == words[i]) return true;
    return false;
}

}  // namespace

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
    std::vector<const sql::Token*> t;
    for (auto& k : toks)
        if (k.kind != sql::Tok::Space && k.kind != sql::Tok::Comment && k.kind != sql::Tok::End) t.push_back(&k);
    // The one table of a plain "SELECT ... FROM [schema.]table [alias] [WHERE ...]".
    int depth = 0;
    size_t from = 0;
    bool found = false;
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
            while (s <= cols.size()) {
                size_t c = cols.find(',', s);
                std::string name = cols.substr(s, c == std::string::npos ? std::string::npos : c - s);
                size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
                if (b != std::string::npos) {
                    Field* f = FindField(name.substr(b, e - b + 1));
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
    ScopedSet<Record> guard(applyRecord_, &r);
    if (UpdateObject) {
        UpdateObject->Apply(*this, kind);
        return;
    }
    resolveLiveTable();
    Connection& conn = database().connection();
    ParamList p;
    int n = 0;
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
        if (set.empty()) return;
        sql = "UPDATE " + live_.table + " SET " + set + " WHERE " + where();
    } else if (kind == ukInsert) {
        std::string cols, vals;
        for (size_t k = 0; k < live_.columns.size(); ++k) {
            int fi = live_.columns[k];
            if (live_.names[k] == "ROWID" || r.values[size_t(fi)].isNull()) continue;
            if (!cols.empty()) cols += ", ", vals += ", ";
            cols += quoteIdent(live_.names[k]);
            vals += bind(r.values[size_t(fi)]);
        }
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
    if (kind != ukInsert && rows == 0) throw DatasetError(kRecordChangedText);
}

namespace {
std::function<Dataset::FieldShown(Dataset&, Field&)>& fieldPresenter() {
    static std::function<Dataset::FieldShown(Dataset&, Field&)> presenter;
    return presenter;
}
}  // namespace

void Dataset::setFieldPresenter(std::function<FieldShown(Dataset&, Field&)> presenter) {
    fieldPresenter() = std::move(presenter);
}

std::exception_ptr Dataset::saveError(const OraError& e) const {
    if (dynamic_cast<const DatasetError*>(&e)) return std::current_exception();  // already the clerk's text
    SaveErrorContext ctx;
    auto fieldOf = [this](const std::string& column) -> Field* {
        for (Field* f : fields_)
            if (f->Kind() == FieldKind::Data && sameName(originColumn(f->Index()), column)) return f;
        for (Field* f : fields_)
            if (sameName(f->FieldName(), column)) return f;
        return nullptr;
    };
    // The field as the window shows it, asked once per refusal (the control takes the focus).
    std::map<std::string, FieldShown> asked;
    auto shownAs = [&](const std::string& column) -> const FieldShown* {
        Field* f = fieldOf(column);
        if (!f || !fieldPresenter()) return nullptr;
        auto it = asked.find(column);
        if (it == asked.end()) it = asked.emplace(column, fieldPresenter()(const_cast<Dataset&>(*this), *f)).first;
        return &it->second;
    };
    ctx.caption = [&](const std::string& column) {
        Field* f = fieldOf(column);
        if (!f) return column;
        const FieldShown* shown = shownAs(column);
        if (!f->DisplayLabel.empty() || !shown || shown->caption.empty()) return f->displayLabel();
        return shown->caption;
    };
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
    if (text.empty()) return std::current_exception();
    return std::make_exception_ptr(DatasetError(text, e.code()));
}

// ---------------------------------------------------------------- Query

Query::Query() {
    // A text is built line by line (SQL.Add): its binds are read once, when they are next needed,
    // not on every line.
    SQL.OnChange = [this] {
        if (Active()) Close();
        paramsDirty_ = true;
        textDirty_ = true;
        spentTextSame_ = false;
        if (SQL.Count() == 0) Params.list_.clear();  // a cleared text starts with fresh parameters
    };
    Params.onAccess = [this] {
        if (!paramsDirty_) return;
        try {
            reparseParams();
        } catch (const OraError&) {
            // a half-written text (a quote opened on one line, closed on the next): Open reports it
        }
    };
}

Query::~Query() {
    dropHandlers();
    try {
        Close();
    } catch (...) {
    }
    setDataSource(nullptr);
}

namespace {
// The bind names of a statement text, in order, each once. Queries made per call (a form
// number's draw, a write-back) bring the same few texts again and again: each is read once.
// (A process-wide table, not a thread_local one: a thread_local with a destructor would pin the
// library that holds it, so that it could not be unloaded and loaded again.)
std::shared_ptr<const std::vector<std::string>> bindNames(const std::string& text) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<std::string>>> known;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = known.find(text);
        if (it != known.end()) return it->second;
    }
    std::vector<std::string> names;
    for (auto& t : sql::lex(text)) {
        if (t.kind != sql::Tok::Bind) continue;
        bool seen = false;
        for (const auto& n : names)
            if (strcasecmp(n.c_str(), t.text.c_str()) == 0) seen = true;
        if (!seen) names.push_back(t.text);
    }
    auto shared = std::make_shared<const std::vector<std::string>>(std::move(names));
    std::lock_guard<std::mutex> lock(mutex);
    if (known.size() >= 1024) known.clear();  // texts built from data: keep the table bounded
    known.emplace(text, shared);
    return shared;
}
}  // namespace

void Query::reparseParams() {
    if (!paramsDirty_) return;
    ParamList fresh;
    ParamList& current = Params.list_;
    const auto names = bindNames(text());
    for (const auto& name : *names) {
        if (fresh.find(name)) continue;
        if (const Param* old = current.find(name))
            fresh.add(name, old->value, old->type, old->dir);
        else
            fresh.add(name);
    }
    current = std::move(fresh);
    paramsDirty_ = false;
}

const std::string& Query::text() {
    if (textDirty_) {
        text_ = SQL.Text();
        textDirty_ = false;
    }
    return text_;
}

ParamRef Query::ParamByName(std::string_view name) {
    if (paramsDirty_) reparseParams();
    ParamList& list = Params.list_;  // the names are current now
    if (paramHint_ < list.size() && sameIdentifier(list[paramHint_].name, name)) {
        Param* p = &list[paramHint_];
        paramHint_ = paramHint_ + 1 < list.size() ? paramHint_ + 1 : 0;
        return ParamRef(p);
    }
    if (Param* p = list.find(name)) {
        const size_t at = size_t(p - &list[0]);
        paramHint_ = at + 1 < list.size() ? at + 1 : 0;
        return ParamRef(p);
    }
    return Params.ParamByName(name);
}

int Query::ParamCount() {
    reparseParams();
    return int(Params.Count());
}

Database& Query::database() {
    if (DatabaseObject) return *DatabaseObject;
    const uint64_t generation = Database::registryGeneration();
    if (found_ && foundGeneration_ == generation && foundName_.size() == DatabaseName.size() &&
        sameBytes(foundName_.data(), DatabaseName.data(), foundName_.size()))
        return *found_;
    Database* d = Database::find(DatabaseName);
    if (!d) throw DatasetError(errPrefix() + "Unknown database: " + DatabaseName);
    found_ = d;
    foundName_ = DatabaseName;
    foundGeneration_ = generation;
    return *d;
}

void Query::bindMasterParams() {
    if (!master_ || !master_->DataSet()) return;
    Dataset& m = *master_->DataSet();
    if (!m.Active()) return;
    for (auto& p : Params.list())
        if (Field* f = m.FindField(p.name)) {
            p.value = f->AsVariant();
            if (p.type == FieldType::Unknown) p.type = f->DataType();
        }
}

std::unique_ptr<Cursor> Query::openCursor(Database& db) {
    if (paramsDirty_) reparseParams();
    bindMasterParams();
    Connection& c = db.connection();
    if (spentCursor_) {
        // Closing a query and opening it again with the same text (also when the text was
        // written anew) runs the parked statement again.
        std::unique_ptr<Cursor> again = std::move(spentCursor_);
        if (again->rerun(c, text(), &Params.list_, spentTextSame_)) return again;  // (the names are current)
    }
    spentTextSame_ = false;
    auto cur = c.execute(text(), &Params.list_);
    if (!cur || cur->columnCount() == 0) throw DatasetError(errPrefix() + "Error creating cursor handle");
    spentTextSame_ = true;  // the text this cursor runs, until SQL changes
    return cur;
}

void Query::ExecSQL() {
    reparseParams();
    bindMasterParams();
    Connection& c = database().connection();
    rowsAffected_ = c.exec(text(), &Params.list());
}

void Query::setDataSource(db::DataSource* master) {
    if (master_ && masterSub_) master_->unsubscribe(masterSub_);
    master_ = master;
    masterSub_ = 0;
    if (!master_) return;
    masterSub_ = master_->subscribe([this](const DataEvent& e) {
        switch (e.kind) {
        case DataEventKind::Destroyed:
            master_ = nullptr;
            masterSub_ = 0;
            break;
        case DataEventKind::DataSetScroll:
        case DataEventKind::DataSetChange:
        case DataEventKind::RecordChange: {
            Dataset* m = master_ ? master_->DataSet() : nullptr;
            if (!Active() || !m || !m->Active()) break;
            if (m->State() == dsEdit) break;  // the master's key may be half typed
            Close();
            Open();
            break;
        }
        default:
            break;
        }
    });
}

}  // namespace db
