#include "platform/db/Field.h"

#include <cctype>
#include <cmath>

#include "platform/db/DisplayFormat.h"
#include "platform/db/OraError.h"
#include "platform/db/Query.h"

namespace db {

Field::Field(Dataset& ds, std::string name, FieldType type, FieldKind kind)
    : ds_(&ds), name_(std::move(name)), type_(type), kind_(kind), columnType_(type) {
    if (type_ == FieldType::Integer || type_ == FieldType::Float) Alignment = 1;
}

const Value& Field::value() const { return ds_->fieldValue(index_); }
Value Field::AsVariant() const { return ds_->fieldVariant(index_); }
bool Field::IsNull() const { return value().isNull(); }
std::string Field::AsString() const {
    const Value& v = value();
    if (v.isNull()) return {};
    if (type_ == FieldType::Boolean) return v.asBool() ? "True" : "False";
    if (type_ == FieldType::DateTime && v.isNumber()) return Value::date(v.asFloat()).asString();
    return v.asString();
}
std::string_view Field::AsStringView(std::string& scratch) const {
    const Value& v = value();
    if (v.isString() && type_ != FieldType::Boolean) return std::get<std::string>(v.raw());
    scratch = AsString();
    return scratch;
}
int64_t Field::AsInteger() const {
    const Value& v = value();
    if (v.isNull()) return 0;
    if (v.isFloat()) return int64_t(std::llround(v.asFloat()));
    return v.asInt();
}
double Field::AsFloat() const {
    const Value& v = value();
    return v.isNull() ? 0.0 : v.asFloat();
}
DateTime Field::AsDateTime() const {
    const Value& v = value();
    return v.isNull() ? DateTime{} : v.asDate();
}
bool Field::AsBoolean() const {
    const Value& v = value();
    return v.isNull() ? false : v.asBool();
}
Blob Field::AsBlob() const {
    const Value& v = value();
    return v.isNull() ? Blob{} : v.asBlob();
}
Value Field::OldValue() const { return ds_->oldFieldValue(index_); }
bool Field::Modified() const { return ds_->fieldModified(index_); }

void Field::AsVariant(const Value& v) { ds_->setFieldValue(*this, v); }

void Field::AsString(const std::string& s) {
    if (s.empty()) {
        ds_->setFieldValue(*this, Value());
        return;
    }
    switch (type_) {
    case FieldType::Integer:
    case FieldType::Float: {
        double d = 0;
        // A text with the locale's decimal comma is read in the locale; otherwise as plain text.
        if (s.find(formatSettings().decimalSeparator) != std::string::npos && parseNumberLocale(s, d)) {
            if (type_ == FieldType::Integer) AsInteger(int64_t(std::llround(d)));
            else AsFloat(d);
            return;
        }
        Value v(s);
        if (type_ == FieldType::Integer) {
            double f = v.asFloat();
            if (f == std::floor(f)) AsInteger(int64_t(f));
            else AsFloat(f);
        } else {
            AsFloat(v.asFloat());
        }
        return;
    }
    case FieldType::DateTime: {
        double days = 0;
        if (parseDateTimeLocale(s, days)) {
            AsDateTime(DateTime{days});
            return;
        }
        AsDateTime(Value(s).asDate());
        return;
    }
    case FieldType::Boolean: {
        std::string u;
        for (char c : s) u += char(std::toupper(static_cast<unsigned char>(c)));
        AsBoolean(u == "TRUE" || u == "T" || u == "1" || u == "S" || u == "SIM" || u == "Y");
        return;
    }
    default:
        ds_->setFieldValue(*this, Value(s));
    }
}
void Field::AsInteger(int64_t v) { ds_->setFieldValue(*this, Value(static_cast<long long>(v))); }
void Field::AsFloat(double v) { ds_->setFieldValue(*this, Value(v)); }
void Field::AsDateTime(DateTime v) { ds_->setFieldValue(*this, Value(v)); }
void Field::AsBoolean(bool v) { ds_->setFieldValue(*this, Value(v)); }
void Field::AsBlob(const Blob& b) { ds_->setFieldValue(*this, Value(b)); }
void Field::Clear() { ds_->setFieldValue(*this, Value()); }

std::string Field::DisplayText() const {
    std::string text;
    const Value& v = value();
    if (OnGetText) {
        text = v.isNull() ? std::string() : AsString();
        OnGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    if (v.isNull()) return {};
    if (v.isNumber() && type_ != FieldType::DateTime && type_ != FieldType::Boolean) {
        if (!DisplayFormat.empty()) return formatFloat(DisplayFormat, v.asFloat());
        if (v.isInt()) return std::to_string(v.asInt());
        return formatNumberLocale(v.asFloat());
    }
    if (v.isDate() || type_ == FieldType::DateTime) {
        double days = v.isDate() ? v.asDate().days : v.asFloat();
        if (!DisplayFormat.empty()) return formatDateTime(DisplayFormat, days);
        return Value::date(days).asString();
    }
    if (v.isBlob()) return "(BLOB)";
    return AsString();
}

std::string Field::Text() const {
    const Value& v = value();
    std::string text;
    if (OnGetText) {
        text = v.isNull() ? std::string() : AsString();
        OnGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    if (v.isNull()) return {};
    if (v.isNumber() && type_ != FieldType::DateTime && type_ != FieldType::Boolean) {
        if (!EditFormat.empty()) return formatFloat(EditFormat, v.asFloat());
        if (v.isInt()) return std::to_string(v.asInt());
        return formatNumberLocale(v.asFloat());
    }
    if (v.isDate() || type_ == FieldType::DateTime) return DisplayText();
    return AsString();
}

void Field::setText(const std::string& text) {
    if (OnSetText) {
        OnSetText(*this, text);
        return;
    }
    if (text.empty()) {
        Clear();
        return;
    }
    if (isNumeric()) {
        double d = 0;
        if (!parseNumberLocale(text, d))
            throw DatasetError("Valor inválido para o campo " + displayLabel() + ": " + text, ora::InvalidNumber);
        if (type_ == FieldType::Integer && d == std::floor(d)) AsInteger(int64_t(d));
        else AsFloat(d);
        return;
    }
    if (type_ == FieldType::DateTime) {
        double days = 0;
        if (!parseDateTimeLocale(text, days))
            throw DatasetError("Valor inválido para o campo " + displayLabel() + ": " + text, ora::LiteralFormat);
        AsDateTime(DateTime{days});
        return;
    }
    AsString(text);
}

}  // namespace db
