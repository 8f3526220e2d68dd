#pragma once
// JSON values that keep their members in the order they were written or read. Outside APIs
// compare request bodies byte for byte and some answers are searched member by member in order,
// which Qt's QJsonObject (sorted by name) cannot give. Numbers keep their text as written.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json() = default;  // null
    static Json object() { return Json(Kind::Object); }
    static Json array() { return Json(Kind::Array); }
    static Json string(std::string text);
    // A number from its text ("12", "-0.5e3"); raises JsonError when the text is not a JSON number.
    static Json number(std::string text);
    static Json number(long long value);
    static Json boolean(bool value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }
    bool isNumber() const { return kind_ == Kind::Number; }

    // The text of a string, number ("12345" as written) or Boolean ("true"/"false"); empty for
    // null, arrays and objects.
    const std::string& text() const { return text_; }

    // Object members in order. add() appends (a second member of the same name is kept, as the
    // text had it); set() replaces the first of that name or appends.
    Json& add(std::string name, Json value);
    Json& set(const std::string& name, Json value);
    const Json* find(std::string_view name) const;  // first member of that name, exact
    const std::vector<Member>& members() const { return members_; }

    // Array elements.
    Json& append(Json value);
    const std::vector<Json>& elements() const { return elements_; }

    // Compact text, members in order, strings escaped as JSON requires (UTF-8 kept as it is).
    std::string dump() const;

    // Parses one JSON text (UTF-8). Raises JsonError naming the offset for anything else, and for
    // nesting deeper than kMaxDepth (a hostile answer must not exhaust the stack).
    static Json parse(std::string_view text);
    static constexpr int kMaxDepth = 256;

private:
    explicit Json(Kind k) : kind_(k) {}
    void dumpTo(std::string& out) const;

    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<Member> members_;
    std::vector<Json> elements_;
};

}  // namespace net
