#pragma once
// One column of a dataset, read and written through the dataset's current record. Reads work in
// any open state; writes only while the dataset is in edit or insert state (or inside its
// OnCalcFields for calculated fields). A Field object of a dataset without persistent fields
// lives from Open to Close: hold names, not pointers, across a re-open.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace db {

class Dataset;
class Field;

enum class FieldKind { Data, Calculated };

// A text property of a field that the controls showing the field read (its captions, formats and
// mask). Assigning or clearing it tells them, as the old engine's field change notice did, so a
// format or mask set in AfterOpen or a window's show reaches edits and grids already bound.
class FieldProperty : public std::string {
public:
    explicit FieldProperty(Field& owner) : owner_(&owner) {}
    FieldProperty(const FieldProperty&) = delete;
    FieldProperty& operator=(const FieldProperty& other) { return *this = static_cast<const std::string&>(other); }
    FieldProperty& operator=(const std::string& text) {
        if (text != *this) {
            std::string::operator=(text);
            changed();
        }
        return *this;
    }
    FieldProperty& operator=(const char* text) { return *this = std::string(text ? text : ""); }
    void clear() {
        if (empty()) return;
        std::string::clear();
        changed();
    }

private:
    friend class Field;
    void changed();
    void reset() { std::string::clear(); }  // a closed dataset's field: nobody to tell
    Field* owner_;
};

class Field {
public:
    Field(Dataset& ds, std::string name, FieldType type, FieldKind kind = FieldKind::Data);

    Dataset& DataSet() const { return *ds_; }
    const std::string& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    void setDataType(FieldType t) { type_ = t; }
    FieldKind Kind() const { return kind_; }
    int Index() const { return index_; }  // position among the dataset's fields
    bool isBlob() const { return type_ == FieldType::Blob; }
    bool isNumeric() const { return type_ == FieldType::Integer || type_ == FieldType::Float; }

    // Reads of the current record (a dataset with no current record reads Null).
    Value AsVariant() const;
    const Value& value() const;
    bool IsNull() const;
    std::string AsString() const;  // numbers with "." as decimal point, dates "dd/mm/yyyy[ hh:nn:ss]"
    // AsString's text without copying a text value: a view of the current record's own text
    // (good until the record changes or the dataset moves); any other value is written into
    // `scratch` as AsString writes it and viewed there.
    std::string_view AsStringView(std::string& scratch) const;
    int64_t AsInteger() const;
    double AsFloat() const;
    DateTime AsDateTime() const;
    bool AsBoolean() const;
    Blob AsBlob() const;
    // The value before the changes not yet applied to the database (cached or in edit); NewValue
    // is the current one.
    Value OldValue() const;
    Value NewValue() const { return AsVariant(); }

    // Writes (edit/insert state only; OnValidate may refuse by raising, the value stays as it was).
    void AsVariant(const Value& v);
    void setValue(const Value& v) { AsVariant(v); }
    void AsString(const std::string& s);  // converted to the field's type; "" is Null
    void AsInteger(int64_t v);
    void AsFloat(double v);
    void AsDateTime(DateTime v);
    void AsBoolean(bool v);
    void AsBlob(const Blob& b);
    void Clear();  // Null
    // True when this field was written since the record entered edit or insert state (a blob's
    // "modified" mark).
    bool Modified() const;

    // Texts: DisplayText is the formatted text a grid shows (OnGetText, else DisplayFormat, else
    // the locale's default); Text is the editing text (OnGetText with displayText=false, else
    // numbers with the locale's decimal separator, no thousands).
    std::string DisplayText() const;
    std::string Text() const;
    void setText(const std::string& text);  // parses with the locale's separators

    // Properties.
    FieldProperty DisplayLabel{*this};  // empty = FieldName
    std::string displayLabel() const { return DisplayLabel.empty() ? name_ : std::string(DisplayLabel); }
    FieldProperty DisplayFormat{*this};  // "#,0.00;-#,0.00", "dd/mm/yyyy" ...
    FieldProperty EditFormat{*this};     // empty = none
    FieldProperty EditMask{*this};       // the edit controls' mask, in the old engine's syntax; empty = none
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;
    // The column's declared size, set when the dataset opens: characters of a VARCHAR2/CHAR
    // column; digits and decimals of a NUMBER(p,s). 0 = unknown (an expression, NUMBER without
    // precision).
    int Size = 0;
    int Precision = 0;
    int Scale = 0;
    int DisplayWidth = 0;  // characters, 0 = default
    int Alignment = 0;     // 0 left, 1 right, 2 centre; numbers default to right
    int Tag = 0;

    // Events.
    std::function<void(Field&)> OnValidate;  // sees the new value; raise to refuse it
    std::function<void(Field&)> OnChange;    // after the value was stored
    std::function<void(Field&, std::string& text, bool displayText)> OnGetText;
    std::function<void(Field&, const std::string& text)> OnSetText;

private:
    friend class Dataset;
    friend class FieldProperty;
    // Tells the controls showing the field that one of its texts' properties changed.
    void propertyChanged();
    // `d` as an int64; out of its range raises with `text`, the value as it was given.
    int64_t integerOf(double d, const std::string& text) const;
    // Back to a new field's state (properties and handlers as constructed, type and sizes those
    // of the column it was made for), for a field made again for the same column of the next open.
    // Inline: a close resets every field of its dataset.
    void reset() {
        DisplayLabel.reset();
        DisplayFormat.reset();
        EditFormat.reset();
        EditMask.reset();
        Visible = true;
        ReadOnly = false;
        Required = false;
        Size = columnSize_[0];
        Precision = columnSize_[1];
        Scale = columnSize_[2];
        DisplayWidth = 0;
        Tag = 0;
        // (Most fields never had a handler: assigning nullptr to an empty one still swaps.)
        if (OnValidate) OnValidate = nullptr;
        if (OnChange) OnChange = nullptr;
        if (OnGetText) OnGetText = nullptr;
        if (OnSetText) OnSetText = nullptr;
        type_ = firstValueType_ != FieldType::Unknown ? firstValueType_ : columnType_;
        undetermined_ = false;
        Alignment = type_ == FieldType::Integer || type_ == FieldType::Float ? 1 : 0;
    }
    void setColumnSize(int length, int precision, int scale) {
        Size = columnSize_[0] = length;
        Precision = columnSize_[1] = precision;
        Scale = columnSize_[2] = scale;
    }
    // The type of the next open's column, for a field that was reset when its dataset closed.
    void retype(FieldType type) {
        type_ = columnType_ = type;
        Alignment = type == FieldType::Integer || type == FieldType::Float ? 1 : 0;
    }
    Dataset* ds_;
    std::string name_;
    FieldType type_;
    FieldKind kind_;
    int index_ = -1;
    int columnSize_[3] = {0, 0, 0};  // Size, Precision, Scale as the column gave them
    FieldType columnType_;           // the type as the column gave it (Unknown: its first value's)
    // For a column the statement does not type: the type its first row's value gave at an open of
    // this same statement (Unknown: none yet, or that row held Null). reset() keeps it, so the
    // next open over the same statement does not look at the value again.
    FieldType firstValueType_ = FieldType::Unknown;
    // A column neither the statement nor a value of the open typed (an expression over no rows,
    // a new record's computed column): text until a number typed with the decimal comma makes it
    // a number, as the column it computes would be.
    bool undetermined_ = false;
};

}  // namespace db
