/*
 * Gives one column of a dataset typed reads and writes, and converts its value to and from text.
 * Reads fetch the current value from the dataset by the field's index, and the typed setters all
 * end in the dataset's setFieldValue, so the field keeps no value of its own. Text for the user
 * comes from DisplayText and Text and returns through setText, and an event handler, when set,
 * takes the place of the built-in conversion. AsString is the more lenient path for program code,
 * while setText refuses numbers and dates it can't read with a DatasetError.
 */
#include "platform/db/Field.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/db/DisplayFormat.h"
#include "platform/db/FieldMask.h"
#include "platform/db/OraError.h"
#include "platform/db/Query.h"

namespace db {

// The dataset is held by address and must outlive the field. columnType_ keeps the type given
// here, whereas type_ may later be changed by setText.
Field::Field(Dataset& ds, std::string name, FieldType type, FieldKind kind)
    : ds_(&ds), name_(std::move(name)), type_(type), kind_(kind), columnType_(type) {
    if (type_ == FieldType::Integer || type_ == FieldType::Float) Alignment = 1;
}

namespace {

constexpr double kInt64Bound = 9223372036854775808.0;  // 2^63: doubles at or past it are no int64
// The upper bound is excluded because the largest int64, 2^63 - 1, has no exact double and would
// round up to 2^63. The lower bound is exact and allowed. NaN fails both comparisons and is
// refused.
bool fitsInt64(double d) { return d >= -kInt64Bound && d < kInt64Bound; }

// A number as a clerk types it in the locale: an optional sign, whole digits (in groups of three
// after the first where the thousands separator is used: "1.500,75"), the decimal separator and
// its digits. Nothing else: no exponent, no "inf", no separator out of place ("7.25" is refused
// rather than read as 725). `whole` takes the signed whole digits of a text without decimals
// when they fit an int64.
bool readTypedNumber(const std::string& text, double& out, std::optional<int64_t>& whole) {
    const FormatSettings& fs = formatSettings();
    const char ds = fs.decimalSeparator, ts = fs.thousandSeparator;
    size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    if (b == std::string::npos) return false;
    const std::string t = text.substr(b, e - b + 1);
    size_t i = 0;
    std::string plain;
    if (t[i] == '-' || t[i] == '+') plain += t[i++];
    // group is -1 until a thousands separator appears and then counts the digits since the last
    // one.
    int wholeDigits = 0, group = -1;
    for (; i < t.size() && t[i] != ds; ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            ++wholeDigits;
            if (group >= 0) ++group;
        } else if (c == ts && ts != ds && wholeDigits > 0 && (group < 0 ? wholeDigits <= 3 : group == 3)) {
            // Reached by a separator after one to three leading digits or after a full group.
            // "1.500,75" leaves plain as "1500" and group at 3; "1234.567" is refused because four
            // digits come before the first separator.
            group = 0;
        } else {
            return false;
        }
    }
    // The last group must be complete too: in "7.25" it holds two digits.
    if (group >= 0 && group != 3) return false;
    const bool decimal = i < t.size();
    int fraction = 0;
    if (decimal) {
        plain += '.';
        for (++i; i < t.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
            plain += t[i];
            ++fraction;
        }
    }
    // Refuses a lone sign or separator, while ",5" passes with one fraction digit and reads as
    // 0.5.
    if (wholeDigits + fraction == 0) return false;
    out = std::strtod(plain.c_str(), nullptr);
    // A very long run of digits overflows to infinity in strtod and is refused here.
    if (!std::isfinite(out)) return false;
    whole.reset();
    if (!decimal) {
        long long n = 0;
        // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over.
        const char* first = plain.data() + (plain[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(first, plain.data() + plain.size(), n);
        // When the digits exceed an int64, whole stays empty and the caller has only the double.
        // When they fit, it gets them exactly: 9007199254740993 would lose its last digit as a
        // double.
        if (ec == std::errc() && end == plain.data() + plain.size()) whole = n;
    }
    return true;
}

}  // namespace

void FieldProperty::changed() { owner_->propertyChanged(); }

// A closed dataset is not notified.
void Field::propertyChanged() {
    if (ds_->Active()) ds_->notify(DataEventKind::FieldLayoutChange, this);
}

const Value& Field::value() const { return ds_->fieldValue(index_); }
Value Field::AsVariant() const { return ds_->fieldVariant(index_); }
bool Field::IsNull() const { return value().isNull(); }
std::string Field::AsString() const {
    const Value& v = value();
    if (v.isNull()) return {};
    if (type_ == FieldType::Boolean) return v.asBool() ? "True" : "False";
    // A date column may hold a bare day number, which is turned into a date first so that the text
    // is not just the number.
    if (type_ == FieldType::DateTime && v.isNumber()) return Value::date(v.asFloat()).asString();
    return v.asString();
}
// Returns a view of the stored string when there is one and otherwise converts into scratch. The
// view is valid only while that value, or scratch, stays unchanged.
std::string_view Field::AsStringView(std::string& scratch) const {
    const Value& v = value();
    if (v.isString() && type_ != FieldType::Boolean) return std::get<std::string>(v.raw());
    scratch = AsString();
    return scratch;
}
int64_t Field::AsInteger() const {
    const Value& v = value();
    if (v.isNull()) return 0;
    if (v.isFloat()) {
        // Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is tested
        // before the cast because converting a double outside int64 is undefined. A null reads as
        // 0.
        const double d = std::round(v.asFloat());
        if (!fitsInt64(d)) throw DatasetError("Valor fora do limite de um inteiro no campo " + displayLabel() + ": " + v.asString(), ora::PrecisionExceeded);
        return int64_t(d);
    }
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
    // Empty text clears the field to null for every type.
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
            // An integer field rounds what was read with a decimal separator, so 12.6 is stored as
            // 13.
            if (type_ == FieldType::Integer) AsInteger(integerOf(std::round(d), s));
            else AsFloat(d);
            return;
        }
        Value v(s);
        if (type_ == FieldType::Integer) {
            double f = v.asFloat();
            // Here a fraction is kept as a float; only a whole number goes through the range check
            // and is stored as an integer.
            if (f == std::floor(f)) AsInteger(integerOf(f, s));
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
        // Words not listed here store false and raise no error.
        AsBoolean(u == "TRUE" || u == "T" || u == "1" || u == "S" || u == "SIM" || u == "Y");
        return;
    }
    default:
        ds_->setFieldValue(*this, Value(s));
    }
}
// Expects a value that is already whole, since the cast would cut off a fraction. The text serves
// only the error message.
int64_t Field::integerOf(double d, const std::string& text) const {
    if (!fitsInt64(d)) throw DatasetError("Valor fora do limite para o campo " + displayLabel() + ": " + text, ora::PrecisionExceeded);
    return int64_t(d);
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
    // The handler decides the text even for a null value, which it receives as an empty string.
    // Its last argument is true here and false in Text, so one handler can tell display from
    // editing. The cast is needed because it takes a non-const field.
    if (OnGetText) {
        text = v.isNull() ? std::string() : AsString();
        OnGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    if (v.isNull()) return {};
    if (v.isNumber() && type_ != FieldType::DateTime && type_ != FieldType::Boolean) {
        if (!DisplayFormat.empty()) return formatFloat(DisplayFormat, v.asFloat());
        // Integers are printed directly, since going through a double would alter those beyond
        // 2^53.
        if (v.isInt()) return std::to_string(v.asInt());
        return formatNumberLocale(v.asFloat());
    }
    if (v.isDate() || type_ == FieldType::DateTime) {
        double days = v.isDate() ? v.asDate().days : v.asFloat();
        if (!DisplayFormat.empty()) return formatDateTime(DisplayFormat, days);
        return Value::date(days).asString();
    }
    if (v.isBlob()) return "(BLOB)";
    // A text field with an edit mask shows its value as the mask lays it out (a CNPJ stored as its
    // digits shows with its dots, slash and dash), as its edit does; the value stays as stored.
    if (!EditMask.empty() && v.isString()) return maskedText(EditMask, AsString());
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
    // Dates look the same in both forms. OnGetText is known to be unset at this point, so
    // DisplayText does not call a handler a second time.
    if (v.isDate() || type_ == FieldType::DateTime) return DisplayText();
    return AsString();
}

void Field::setText(const std::string& text) {
    // A handler takes over completely: neither parsing nor the clearing on empty text happens
    // unless it does so itself.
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
        std::optional<int64_t> whole;
        if (!readTypedNumber(text, d, whole))
            throw DatasetError("Valor inválido para o campo " + displayLabel() + ": " + text, ora::InvalidNumber);
        // The exact whole digits are preferred over the double. "12,0" has a decimal part and so
        // no whole, but d equals 12 and is stored as an integer through integerOf.
        if (type_ == FieldType::Integer && d == std::floor(d)) AsInteger(whole ? *whole : integerOf(d, text));
        else AsFloat(d);
        return;
    }
    if (undetermined_ && type_ == FieldType::String && text.find(formatSettings().decimalSeparator) != std::string::npos) {
        double d = 0;
        std::optional<int64_t> whole;
        if (readTypedNumber(text, d, whole)) {
            // A field whose type is not yet settled becomes numeric on the first decimal number
            // typed into it; "12" alone has no separator and stays text. The type changes before
            // the write because setFieldValue is handed this field.
            type_ = FieldType::Float;
            Alignment = 1;
            undetermined_ = false;
            AsFloat(d);
            return;
        }
    }
    if (type_ == FieldType::DateTime) {
        double days = 0;
        // Unlike AsString there is no second attempt with Value's own date conversion; text the
        // locale can't read is an error.
        if (!parseDateTimeLocale(text, days))
            throw DatasetError("Valor inválido para o campo " + displayLabel() + ": " + text, ora::LiteralFormat);
        AsDateTime(DateTime{days});
        return;
    }
    AsString(text);
}

}  // namespace db
