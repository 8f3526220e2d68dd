#pragma once
// Data-aware controls: each shows one field of the current record of a dataset (through a
// db::DataSource) and writes to it while the dataset is in edit or insert state; typing into a
// browsing dataset puts it in edit when the source allows AutoEdit, and is refused (with a beep)
// when the dataset or field cannot be changed. Text edits write their text when the focus leaves
// them and before a post; choice controls write at once.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <optional>
#include <type_traits>
#include <QStringList>

#include "platform/ui/Controls.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/NumEdit.h"

namespace ui {

// What an edit keeps between its fields' limits: the validator of number columns (made on first
// use), the maximum length last taken from a field, and the one the window set itself.
struct FieldLimits {
    NumberValidator* numbers = nullptr;
    QValidator* line = nullptr;  // the one-line text filter of other fields
    int applied = -1;  // none taken yet
    int designed = 32767;
};
// The limits a field's column puts on an edit: a text column's size as the edit's maximum
// length (within one the window set itself), a number column's digits and decimals. Null (or a
// field with its own text handlers) lifts them. Every other text is kept to one line of text.
void applyFieldLimits(QLineEdit* edit, const db::Field* f, FieldLimits& limits);

// Text pasted or dropped into a one-line edit: no control character or DEL (a TAB is a space).
// Into a memo: line breaks (CR LF and CR as LF) and TABs stay, other controls and DEL go.
QString oneLineText(const QString& text);
QString memoText(const QString& text);

// Shared data-aware behaviour of the text edits.
template <class Base>
class TDBTextControl : public Base {
public:
    using Base::Base;
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    void setDataField(const std::string& name) {
        link_.setFieldName(name);
        reload();
    }
    const std::string& DataField() const { return link_.FieldName(); }
    db::Field* Field() const { return link_.field(); }
    bool ReadOnly = false;
    // Writes the pending text into the field (the old UpdateRecord); raises what the field raises.
    void UpdateRecord() {
        if (!Modified()) return;
        db::Field* f = link_.field();
        if (!f || !link_.editing()) return;
        writeField(*f);
        shown_ = controlText();
    }
    // The text differs from what the field showed.
    bool Modified() const { return controlText() != shown_; }

protected:
    void init() {
        link_.setOwner(this);
        // A state change shows the field again through the data change alone: the text a state
        // change would give (the field's edit text once it may be typed into) is what reload reads,
        // and a second reload per bound edit at every open and edit of its dataset only repeated it.
        link_.bind([this] { reload(); }, nullptr, [this] { UpdateRecord(); });
    }
    virtual void showField(db::Field* f, bool editingText) = 0;
    virtual void writeField(db::Field& f) = 0;
    virtual QString controlText() const = 0;
    void reload() {
        if (loading_) return;
        loading_ = true;
        db::Field* f = link_.field();
        showField(f, this->hasFocus() && link_.canModify());
        shown_ = controlText();
        loading_ = false;
    }
    // Before a key that changes the text: true when it may go on.
    bool allowChange() {
        if (ReadOnly || !link_.canModify()) {
            QApplication::beep();
            return false;
        }
        // The key may be what puts the dataset into edit or insert, and an insert's defaults show
        // in the edit at once, its text written over and the caret after it. What the clerk had
        // selected (all of it, after a Tab into the edit) is what the key replaces: the shown
        // default is selected again, or the key lands after it ("20" and "12" typed make "2012").
        const bool wholeSelected = wholeTextSelected();
        const QString before = controlText();
        if (!link_.Edit()) {
            QApplication::beep();
            return false;
        }
        if (wholeSelected && controlText() != before) selectWholeText();
        return true;
    }
    bool wholeTextSelected() const {
        if constexpr (std::is_base_of_v<QLineEdit, Base>)
            return this->text().isEmpty() || this->selectedText() == this->text();
        else
            return false;
    }
    void selectWholeText() {
        if constexpr (std::is_base_of_v<QLineEdit, Base>) this->selectAll();
    }
    void focusInEvent(QFocusEvent* e) override {
        // Back from a refused value the typed text stays for correction.
        if (!Modified()) reload();
        Base::focusInEvent(e);
    }
    void keyPressed(QKeyEvent* e) override {
        if (changesText(e) && !allowChange()) return e->accept();
        Base::keyPressed(e);
    }
    bool exitControl() override {
        try {
            UpdateRecord();
        } catch (...) {
            reportCurrentException(this);
            return false;
        }
        reload();
        return Base::exitControl();
    }
    static bool changesText(QKeyEvent* e) {
        if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) return true;
        if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) return true;
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        QString t = e->text();
        return t.size() == 1 && t[0].isPrint();
    }

    FieldDataLink link_;
    QString shown_;
    bool loading_ = false;
};

// Follows the field's EditMask: the edit takes the mask and the field gets the value it says.
class TDBEdit : public TDBTextControl<TEdit> {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

protected:
    void showField(db::Field* f, bool editingText) override;
    void writeField(db::Field& f) override;
    QString controlText() const override;

private:
    std::string maskText_;
    EditMask mask_;
    FieldLimits limits_;
};

// Keeps to the size of a text column: what goes past it is taken out again.
class TDBMemo : public TDBTextControl<TMemo> {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    // At most this many characters typed or pasted (0: the field's size only).
    int MaxLength = 0;

protected:
    void showField(db::Field* f, bool editingText) override;
    void writeField(db::Field& f) override;
    QString controlText() const override;

private:
    void insertFromMimeData(const QMimeData* source) override;
    void keepWithinSize();
    int maxLength_ = 0;
    bool trimming_ = false;
};

// Dates typed as dd/mm/yyyy (also ddmmyyyy); an empty text is Null.
class TDBDateEdit : public TDBTextControl<TEdit> {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    // Day number of a typed date; nullopt for an empty text; raises for an invalid one.
    static std::optional<double> parseDate(const QString& text);

protected:
    void showField(db::Field* f, bool editingText) override;
    void writeField(db::Field& f) override;
    QString controlText() const override;
};

class TDBNumEdit : public TDBTextControl<TNumEdit> {
    Q_OBJECT
public:
    explicit TDBNumEdit(QWidget* parent = nullptr);

protected:
    bool exitControl() override;
    void showField(db::Field* f, bool editingText) override;
    void writeField(db::Field& f) override;
    QString controlText() const override;
};

// The field's display text (TDBText).
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }

private:
    void reload();
    FieldDataLink link_;
};

// Checked when the field's text is one of ValueChecked's ';'-separated values (any letter case),
// or true for a Boolean field; writes the first of ValueChecked / ValueUnchecked.
class TDBCheckBox : public TCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    bool ReadOnly = false;
    // Asked before a click changes the box: false keeps it (and the field) as they are.
    std::function<bool()> OnCanChange;

protected:
    void nextCheckState() override;

private:
    void reload();
    FieldDataLink link_;
    bool loading_ = false;
};

// A combo whose text is the field's text.
class TDBComboBox : public TComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }
    bool ReadOnly = false;

private:
    void reload();
    void picked(int index);
    FieldDataLink link_;
    bool loading_ = false;
};

// Items chosen by index; the field holds Values[i] (Items[i] when Values is empty).
class TDBRadioGroup : public TRadioGroup {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }
    void setValues(const QStringList& v);
    QStringList Values() const { return values_; }
    std::string Value() const;  // the value of the chosen item, empty when none
    bool ReadOnly = false;

protected:
    void itemIndexChanged() override;

private:
    void reload();
    QString valueAt(int i) const;
    FieldDataLink link_;
    QStringList values_;
    bool loading_ = false;
};

// A group of check boxes over one text field: the field holds the values of the ticked items,
// in the items' order, joined by commas (Values[i], Items[i] when Values is empty); empty when
// none is ticked. A value in the field that no item has is not ticked and is dropped at the
// next tick.
class TDBCheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBCheckGroup(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }
    void setItems(const QStringList& items);
    QStringList Items() const;
    void setValues(const QStringList& v);
    void setColumns(int n);
    QCheckBox* box(int i) const;
    bool Checked(int i) const;
    std::string Value() const;  // the text the ticks give
    bool ReadOnly = false;
    std::function<void()> OnClick;  // after the user ticked or cleared an item

private:
    void reload();
    void ticked(int i);
    void relayout();
    QString valueAt(int i) const;
    FieldDataLink link_;
    std::vector<QCheckBox*> boxes_;
    QStringList values_;
    int columns_ = 1;
    bool loading_ = false;
};

// The name of a look-up list's key or list field: setting it fills the list again, so the list
// fills whatever the order in which a window sets the source and the two names.
class LookupFieldName {
public:
    explicit LookupFieldName(std::function<void()> changed) : changed_(std::move(changed)) {}
    LookupFieldName(const LookupFieldName&) = delete;
    LookupFieldName& operator=(const std::string& name) {
        if (name != name_) {
            name_ = name;
            changed_();
        }
        return *this;
    }
    LookupFieldName& operator=(const char* name) { return *this = std::string(name ? name : ""); }
    LookupFieldName& operator=(const LookupFieldName& other) { return *this = other.name_; }
    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const std::string& other) const { return name_ == other; }

private:
    std::string name_;
    std::function<void()> changed_;
};

// A combo listing ListField of the rows of ListSource; choosing a row writes its KeyField value
// into DataField (or only sets KeyValue when not bound to a data field). The list is read again
// when the source, KeyField or ListField change and when the list's dataset opens or is read again.
class TDBLookupComboBox : public TWinControl<QComboBox> {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    void setListSource(db::DataSource* ds) { list_.setDataSource(ds); }
    // What the control is bound to, for the tools that check a window as shown.
    db::DataSource* ListSource() const { return list_.DataSource(); }
    db::DataSource* DataSource() const { return link_.DataSource(); }
    const std::string& DataField() const { return link_.FieldName(); }
    LookupFieldName KeyField{[this] { reloadList(); }};
    LookupFieldName ListField{[this] { reloadList(); }};
    db::Value KeyValue() const { return key_; }
    void setKeyValue(const db::Value& v);
    std::string Text() const { return currentText().toStdString(); }
    bool ReadOnly = false;
    std::function<void()> OnClick;  // after the user chose a row
    std::function<void()> OnDropDown;  // before the list opens
    void showPopup() override;

private:
    void reloadList();
    void reloadKey();
    void showKey();
    void picked(int index);
    FieldDataLink link_;
    DataLink list_;
    std::vector<db::Value> keys_;
    db::Value key_;
    bool loading_ = false;
};

// A picture kept in a blob field (JPEG or BMP).
class TDBImage : public QLabel {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* parent = nullptr);
    void setDataSource(db::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const std::string& name);
    const std::string& DataField() const { return link_.FieldName(); }
    // Writes picture bytes into the field (dataset put in edit when allowed); false when refused
    // or when the bytes are not a picture.
    bool LoadPicture(const db::Blob& bytes);
    bool hasPicture() const;
    bool ReadOnly = false;
    // The picture scaled to the control's size, keeping its proportions.
    bool Proportional = false;

private:
    void reload();
    FieldDataLink link_;
};

}  // namespace ui
