#pragma once
// A database value as the old engine's variant carried it: null, integer, float, text, date-time
// or blob. Dates are day numbers (days since 1899-12-30, the time of day as the fraction), which
// is also how they are stored in the database file, so Oracle's date arithmetic stays plain
// arithmetic.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace db {

enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob, Boolean };

struct DateTime {
    double days = 0;  // since 1899-12-30 00:00, local time
    bool operator==(const DateTime&) const = default;
};

using Blob = std::vector<unsigned char>;

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(int64_t(v)) {}
    Value(long v) : v_(int64_t(v)) {}
    Value(long long v) : v_(int64_t(v)) {}
    Value(unsigned v) : v_(int64_t(v)) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(int64_t(v ? 1 : 0)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(DateTime d) : v_(d) {}
    Value(Blob b) : v_(std::move(b)) {}

    static Value date(double days) { return Value(DateTime{days}); }

    bool isNull() const { return v_.index() == 0; }
    bool isInt() const { return v_.index() == 1; }
    bool isFloat() const { return v_.index() == 2; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return v_.index() == 3; }
    bool isDate() const { return v_.index() == 4; }
    bool isBlob() const { return v_.index() == 5; }
    FieldType type() const;

    // Conversions as the old engine made them; a text that is not a number raises
    // OraError 1722 ("invalid number"), a text that is not a date raises 1861.
    int64_t asInt() const;
    double asFloat() const;
    std::string asString() const;  // dates as "dd/mm/yyyy" (with " hh:nn:ss" when there is a time)
    DateTime asDate() const;
    bool asBool() const;
    Blob asBlob() const;

    // Raw access for the engine.
    const std::variant<std::monostate, int64_t, double, std::string, DateTime, Blob>& raw() const { return v_; }
    // Becomes the text p[0..n), in the text it already holds when it holds one (no allocation
    // when that has the room: a record filled again by the next open of its query).
    void assignText(const char* p, size_t n) {
        if (auto* s = std::get_if<std::string>(&v_)) s->assign(p, n);
        else v_.emplace<std::string>(p, n);
    }

    // Oracle treats the empty string as NULL: bound and stored values go through this.
    Value oracleNormalized() const { return (isString() && std::get<3>(v_).empty()) ? Value() : *this; }

    bool operator==(const Value& o) const {
        // Binds and keys compare integers most: those without the variant's visit.
        if (v_.index() != o.v_.index()) return false;
        if (const int64_t* a = std::get_if<int64_t>(&v_)) return *a == *std::get_if<int64_t>(&o.v_);
        return v_ == o.v_;
    }

private:
    std::variant<std::monostate, int64_t, double, std::string, DateTime, Blob> v_;
};

// Day numbers <-> calendar. Negative and fractional day numbers behave as the old platform's
// TDateTime did (the fraction is always the time of day measured from midnight).
double encodeDate(int year, int month, int day);
double encodeDateTime(int year, int month, int day, int hour, int minute, double second);
void decodeDateTime(double days, int& year, int& month, int& day, int& hour, int& minute, int& second,
                    int& msec);
double nowDays();  // local clock

// Shortest text of a number with "." as decimal point (15 significant digits, as Oracle shows
// NUMBER values through a double): 3, 3.5, 0.1, -12.25, 1e+20.
std::string formatNumber(double v);

}  // namespace db
