/*
 * Ties edits, memos, check boxes, combos, groups and pictures to one dataset field each. A value
 * reaches the screen through showField in the text controls, or through the reload callback bound
 * to the link in the others. It goes back through writeField, or at once from the handler of a
 * click or choice. Those handlers ask mayWrite first, which puts the dataset into edit and can
 * reload the control, so a choice has to be held before that call or taken from the signal's
 * argument. While a load sets a control, loading_ keeps the resulting signals from being taken for
 * the user's.
 */
#include "platform/ui/DBControls.h"

#include <algorithm>

#include <QGridLayout>
#include <QMimeData>
#include <QValidator>
#include <QPixmap>
#include <QTextCursor>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <stdexcept>

#include "platform/db/Value.h"

namespace ui {

namespace {

// Reads the bytes as UTF-8, as toStdString writes them on the way back.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Rewrites an edit's text only when it differs, so a reload while typing keeps the selection.
void showText(QLineEdit* e, const QString& t) {
    if (e->text() != t) e->QLineEdit::setText(t);
}

// Null matches only null. Numbers are compared as floats, so an integer 5 matches 5.0. Anything
// else is compared as text, and a value that cannot be turned into text counts as different
// instead of breaking the search.
bool sameValue(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    try {
        return a.asString() == b.asString();
    } catch (...) {
        return false;
    }
}

// Day first with zero padding, so 5 March 2024 gives 05/03/2024, a form parseDate reads back. The
// time of day is dropped and null gives an empty text.
QString dateText(const db::Field& f) {
    if (f.IsNull()) return {};
    int y, m, d, hh, mm, ss, ms;
    db::decodeDateTime(f.AsDateTime().days, y, m, d, hh, mm, ss, ms);
    return QString("%1/%2/%3").arg(d, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0')).arg(y, 4, 10, QChar('0'));
}

}  // namespace

// A tab becomes a space, so the words around it stay apart. Other control characters go without a
// replacement: a line break between "ab" and "cd" leaves "abcd".
QString oneLineText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == '\t') out += ' ';
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) out += c;
    }
    return out;
}

// Keeps line breaks and tabs but brings each kind of break to a single '\n', so "a\r\nb\rc"
// becomes "a\nb\nc". Other control characters are dropped.
QString memoText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\r') {
            out += '\n';
            // The '\n' of a "\r\n" pair is skipped here, or the pair would become two line breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' || c == '\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7f)) {
            out += c;
        }
    }
    return out;
}

namespace {

// Keeps what a clerk pastes into a one-line edit to one line of text.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    // QLineEdit takes over the changed input and caret, so text is cleaned rather than refused.
    // With "ab", a line break and "cd" pasted, the caret at 5 moves to 4, the end of "abcd".
    State validate(QString& input, int& pos) const override {
        const QString clean = oneLineText(input);
        if (clean.size() != input.size()) {
            pos = std::max(0, int(pos - (input.size() - clean.size())));
            input = clean;
        } else if (clean != input) {
            // Same length but different text means that tabs became spaces, so the caret stays
            // where it is.
            input = clean;
        }
        return Acceptable;
    }
};

}  // namespace

// Runs again each time the field is shown, so it must tell its own earlier settings from the
// window's. limits carries that memory between calls. The validators it creates are children of
// the edit, which deletes them.
void applyFieldLimits(QLineEdit* edit, const db::Field* f, FieldLimits& limits) {
    // A field whose texts go through its own handlers may show and take any text.
    const bool plain = f && !f->OnSetText && !f->OnGetText;
    // A length the window set itself (the old MaxLength) stays, within the column's.
    constexpr int none = 32767;
    // A length other than the one applied last was set by the window. For example, 10 set by the
    // window over a column of 30 is kept as designed and gives 10. A later column of 5 gives 5,
    // and the column of 30 after that gives 10 again, not 5.
    if (edit->maxLength() != (limits.applied < 0 ? none : limits.applied)) limits.designed = edit->maxLength();
    int length = plain && f->DataType() == db::FieldType::String && f->Size > 0 ? f->Size : none;
    length = std::min(length, limits.designed);
    limits.applied = length;
    if (edit->maxLength() != length) edit->setMaxLength(length);
    NumberValidator*& numbers = limits.numbers;
    if (plain && f->isNumeric()) {
        // An integer column is passed as such, so that the validator's limits fit its type as well
        // as its precision and scale.
        auto [whole, decimals] = NumberValidator::limitsOf(f->Precision, f->Scale, f->DataType() == db::FieldType::Integer);
        if (!numbers) numbers = new NumberValidator(edit);
        numbers->setLimits(whole, decimals);
        if (edit->validator() != numbers) edit->setValidator(numbers);
    } else if (!edit->inputMask().isEmpty()) {
        // A mask takes only the characters it holds.
        if (edit->validator() && (edit->validator() == numbers || edit->validator() == limits.line)) edit->setValidator(nullptr);
    } else if (!edit->validator() || edit->validator() == numbers) {
        // Reached only when the edit has no validator or still has the numeric one from an earlier
        // field. A validator the window installed itself is left in place.
        if (!limits.line) limits.line = new OneLineValidator(edit);
        edit->setValidator(limits.line);
    }
}

namespace {

// Typing refused: the dataset cannot be changed from this control now.
bool mayWrite(FieldDataLink& link, bool readOnly) {
    // The order matters: Edit is not called for a read-only control or a field that cannot be
    // modified, so a refused key leaves the dataset's state as it was.
    if (readOnly || !link.canModify() || !link.Edit()) {
        QApplication::beep();
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------- text edits

TDBEdit::TDBEdit(QWidget* parent) : TDBTextControl<TEdit>(parent) { init(); }

// editingText chooses between the field's raw text and its formatted display text. A masked edit
// works from the raw text in both cases.
void TDBEdit::showField(db::Field* f, bool editingText) {
    const std::string mascara = f ? f->EditMask : std::string();
    // The mask is set only when it changes, because setInputMask reworks the text already in the
    // edit.
    if (mascara != maskText_) {
        maskText_ = mascara;
        mask_ = EditMask(mascara);
        setInputMask(mask_.qtMask());
    }
    // With a mask the field is withheld, so neither the column's length nor a number validator
    // competes with the mask.
    applyFieldLimits(this, mask_.empty() ? f : nullptr, limits_);
    if (mask_.empty()) return showText(this, f ? q(editingText ? f->Text() : f->DisplayText()) : QString());
    // A masked edit already showing the field's value keeps its text and caret: written again, the
    // text puts the caret past the mask's last place, and what is typed or pasted next finds no room.
    const std::string valor = f ? f->Text() : std::string();
    // The comparison is made in stored form, since the displayed text also holds the mask's
    // separators and blanks.
    if (mask_.stored(displayText()) == valor) return;
    QLineEdit::setText(q(valor));
    if (hasFocus()) setCursorPosition(0);
}

void TDBEdit::writeField(db::Field& f) {
    // displayText keeps the blanks of unfilled places, which text() leaves out, so the mask can
    // see which places were filled.
    f.setText(mask_.empty() ? text().toStdString() : mask_.stored(displayText()));
}
QString TDBEdit::controlText() const { return text(); }

TDBMemo::TDBMemo(QWidget* parent) : TDBTextControl<TMemo>(parent) {
    init();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { keepWithinSize(); });
}

void TDBMemo::showField(db::Field* f, bool) {
    QString t = f ? q(f->AsString()) : QString();
    // setPlainText emits textChanged at once, which runs keepWithinSize. The column's limit is
    // therefore lifted first and set again after the text is in.
    maxLength_ = 0;  // the field's own text is shown whole
    if (toPlainText() != t) setPlainText(t);
    // Zero means no column limit. It applies to columns that are not strings and to fields whose
    // OnSetText may turn the text into something else.
    maxLength_ = f && f->DataType() == db::FieldType::String && !f->OnSetText ? f->Size : 0;
}

// Serves both paste and drop. The copy carries plain text alone, so any other format in the source
// is left behind.
void TDBMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return TDBTextControl<TMemo>::insertFromMimeData(source);
    QMimeData clean;
    clean.setText(memoText(source->text()));
    TDBTextControl<TMemo>::insertFromMimeData(&clean);
}

void TDBMemo::keepWithinSize() {
    // What was typed or pasted past the column's size goes, where it was put.
    const int limite = MaxLength > 0 && (maxLength_ <= 0 || MaxLength < maxLength_) ? MaxLength : maxLength_;
    if (limite <= 0 || trimming_) return;
    const int extra = toPlainText().size() - limite;
    if (extra <= 0) return;
    // removeSelectedText emits textChanged and comes back into this method. The flag makes that
    // inner call return at once.
    trimming_ = true;
    QTextCursor c = textCursor();
    const int at = c.position();
    // Cuts the surplus just before the caret, where new text ends. With a limit of 10 and 12
    // characters, a caret at 7 removes positions 5 and 6. A caret nearer the start than the
    // surplus cuts from position 0 instead.
    c.setPosition(at < extra ? 0 : at - extra);
    c.setPosition(at < extra ? extra : at, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    setTextCursor(c);
    trimming_ = false;
    QApplication::beep();
}
void TDBMemo::writeField(db::Field& f) { f.AsString(toPlainText().toStdString()); }
QString TDBMemo::controlText() const { return toPlainText(); }

TDBDateEdit::TDBDateEdit(QWidget* parent) : TDBTextControl<TEdit>(parent) {
    setMaxLength(10);
    init();
}

// An empty edit or a bare mask gives nullopt, which writeField stores as null. A malformed or
// impossible date throws, so the field keeps its value.
std::optional<double> TDBDateEdit::parseDate(const QString& input) {
    QString t = input.trimmed();
    if (t.isEmpty() || t == "/  /" || t == "__/__/____") return std::nullopt;
    static const QRegularExpression slashed(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)");
    // Digits without slashes need two for the day and two for the month: 050324 and 05032024 both
    // mean 5 March 2024.
    static const QRegularExpression packed(R"(^(\d{2})(\d{2})(\d{4}|\d{2})$)");
    auto m = slashed.match(t);
    if (!m.hasMatch()) m = packed.match(t);
    auto invalid = [&] { return std::runtime_error("'" + input.toStdString() + "' não é uma data válida"); };
    if (!m.hasMatch()) throw invalid();
    int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950.
    if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it indexes the table. 29/02/2024 passes because the leap day
    // raises 28 to 29, while 29/02/2023 throws.
    if (mo < 1 || mo > 12 || d < 1 || d > days[mo - 1] + (mo == 2 && leap ? 1 : 0) || y < 1) throw invalid();
    return db::encodeDate(y, mo, d);
}

void TDBDateEdit::showField(db::Field* f, bool) { showText(this, f ? dateText(*f) : QString()); }

void TDBDateEdit::writeField(db::Field& f) {
    auto days = parseDate(text());
    if (days)
        f.AsDateTime(db::DateTime{*days});
    else
        f.Clear();
}

QString TDBDateEdit::controlText() const { return text(); }

TDBNumEdit::TDBNumEdit(QWidget* parent) : TDBTextControl<TNumEdit>(parent) { init(); }

bool TDBNumEdit::exitControl() {
    // The range is checked first, so an out-of-range number never gets to the data-aware exit work
    // below.
    if (!InRange()) return TNumEdit::exitControl();  // event or beep; the focus stays
    return TDBTextControl<TNumEdit>::exitControl();
}

void TDBNumEdit::showField(db::Field* f, bool) {
    setMaxIntegerDigits(f ? NumberValidator::limitsOf(f->Precision, f->Scale, false).first : -1);
    // A null or missing field shows as zero with the control's number of decimals.
    showText(this, formatNumber(f && !f->IsNull() ? f->AsFloat() : 0.0, Decimals(), false));
    update();
}

void TDBNumEdit::writeField(db::Field& f) { f.AsFloat(Value()); }
QString TDBNumEdit::controlText() const { return text(); }

// ---------------------------------------------------------------------------- label

TDBText::TDBText(QWidget* parent) : QLabel(parent) {
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
}

void TDBText::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

void TDBText::reload() {
    db::Field* f = link_.field();
    setText(f ? q(f->DisplayText()) : QString());
}

// ---------------------------------------------------------------------------- check box

TDBCheckBox::TDBCheckBox(QWidget* parent) : TCheckBox(parent) {
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
    // toggled also fires when code sets the box, so loading_ filters out loads. The editing test
    // then lets a change reach the field only once the dataset is in edit, which nextCheckState
    // sees to for a click.
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_) return;
        db::Field* f = link_.field();
        if (!f || !link_.editing()) return;
        dispatch(
            [&] {
                if (f->DataType() == db::FieldType::Boolean) return f->AsBoolean(on);
                // The list may name several accepted values and the first is the one written: with
                // "S;Y" a tick stores S, while reload also ticks the box for Y in either case.
                QStringList values = q(on ? ValueChecked : ValueUnchecked).split(';');
                f->AsString(values.value(0).toStdString());
            },
            this);
    });
}

void TDBCheckBox::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

// Qt calls this on a click before the state changes, so returning early leaves the box as it was.
// mayWrite comes first because it may reload the box, and the next state is then worked out from
// the reloaded one.
void TDBCheckBox::nextCheckState() {
    if (!mayWrite(link_, ReadOnly)) return;
    if (OnCanChange && !OnCanChange()) return;
    TCheckBox::nextCheckState();
}

void TDBCheckBox::reload() {
    // A field written back from a handler the load set off reloads inside this one: the
    // outer load is still loading when the inner one ends.
    const QScopedValueRollback<bool> carregando(loading_, true);
    bool on = false;
    if (db::Field* f = link_.field(); f && !f->IsNull()) {
        if (f->DataType() == db::FieldType::Boolean) {
            on = f->AsBoolean();
        } else {
            QString v = q(f->AsString());
            for (const QString& c : q(ValueChecked).split(';'))
                if (v.compare(c, Qt::CaseInsensitive) == 0) on = true;
        }
    }
    setChecked(on);
}

// ---------------------------------------------------------------------------- combo

TDBComboBox::TDBComboBox(QWidget* parent) : TComboBox(parent) {
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
    // activated comes from the user's choice and not from setCurrentIndex, so a reload does not
    // end up in picked.
    connect(this, &QComboBox::activated, this, [this](int i) { picked(i); });
}

void TDBComboBox::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

void TDBComboBox::reload() {
    const QScopedValueRollback<bool> carregando(loading_, true);
    db::Field* f = link_.field();
    QString v = f ? q(f->Text()) : QString();
    // A value missing from the list gives -1 and clears the choice. An editable combo still shows
    // that value as its text.
    int i = findText(v);
    setCurrentIndex(i);
    if (isEditable()) setEditText(v);
}

// index comes from the signal, so the choice survives even if entering edit reloads the combo. A
// refused or failed write shows the field's value again.
void TDBComboBox::picked(int index) {
    if (loading_) return;
    if (!mayWrite(link_, ReadOnly)) return reload();
    db::Field* f = link_.field();
    if (!dispatch([&] { f->setText(itemText(index).toStdString()); }, this)) reload();
}

// ---------------------------------------------------------------------------- radio group

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : TRadioGroup(parent) {
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
}

void TDBRadioGroup::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

void TDBRadioGroup::setValues(const QStringList& v) {
    values_ = v;
    reload();
}

// Buttons beyond the end of values_ stand for their own captions: with values {A} and two items,
// button 1 gives its caption. No choice gives an empty text.
QString TDBRadioGroup::valueAt(int i) const {
    if (i < 0) return {};
    return i < values_.size() ? values_[i] : Items().value(i);
}

std::string TDBRadioGroup::Value() const { return valueAt(ItemIndex()).toStdString(); }

void TDBRadioGroup::reload() {
    const QScopedValueRollback<bool> carregando(loading_, true);
    int index = -1;
    if (db::Field* f = link_.field(); f && !f->IsNull()) {
        QString v = q(f->Text());
        int n = int(Items().size());
        // The loop does not stop at a match, so if two buttons share a value the later one is
        // chosen.
        for (int i = 0; i < n; ++i)
            if (valueAt(i) == v) index = i;
    }
    setItemIndex(index);
}

// Without a field this is a plain radio group. With one, OnClick runs through the base class only
// after the field has taken the value; a refusal or failure reloads and skips it.
void TDBRadioGroup::itemIndexChanged() {
    if (loading_) return;
    if (!link_.field()) return TRadioGroup::itemIndexChanged();
    // Putting the row into editing shows its stored value again: the choice is taken first.
    const int escolhido = ItemIndex();
    if (!mayWrite(link_, ReadOnly)) return reload();
    // Say button 2 is clicked while the field holds button 0: entering edit shows 0 again, so 2 is
    // set back here. loading_ keeps this from running the method a second time, and Value() below
    // then reads button 2.
    if (ItemIndex() != escolhido) {
        loading_ = true;
        setItemIndex(escolhido);
        loading_ = false;
    }
    db::Field* f = link_.field();
    if (!dispatch([&] { f->setText(Value()); }, this)) return reload();
    TRadioGroup::itemIndexChanged();
}

// ---------------------------------------------------------------------------- check group

TDBCheckGroup::TDBCheckGroup(QWidget* parent) : QGroupBox(parent) {
    // relayout casts layout() to QGridLayout without a check, so no other kind of layout may be
    // set on this group.
    setLayout(new QGridLayout);
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
}

void TDBCheckGroup::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

void TDBCheckGroup::setItems(const QStringList& items) {
    for (auto* b : boxes_) delete b;
    boxes_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QCheckBox(items[i], this);
        // Each box keeps its index in the connection, so a change of items rebuilds all the boxes.
        // The reload at the end then ticks the new ones from the field.
        connect(b, &QCheckBox::toggled, this, [this, i](bool) { ticked(i); });
        boxes_.push_back(b);
    }
    relayout();
    reload();
}

QStringList TDBCheckGroup::Items() const {
    QStringList r;
    for (auto* b : boxes_) r << b->text();
    return r;
}

void TDBCheckGroup::setValues(const QStringList& v) {
    values_ = v;
    reload();
}

void TDBCheckGroup::setColumns(int n) {
    columns_ = std::max(1, n);
    relayout();
}

QCheckBox* TDBCheckGroup::box(int i) const { return i >= 0 && i < int(boxes_.size()) ? boxes_[size_t(i)] : nullptr; }

bool TDBCheckGroup::Checked(int i) const { return box(i) && box(i)->isChecked(); }

// i must be the index of an existing box; unlike box(), this does not check it.
QString TDBCheckGroup::valueAt(int i) const { return i < values_.size() ? values_[i] : boxes_[size_t(i)]->text(); }

// Joins the ticked values in box order, whatever order they were ticked in: the first and third of
// A, B, C give "A,C".
std::string TDBCheckGroup::Value() const {
    QStringList marcados;
    for (int i = 0; i < int(boxes_.size()); ++i)
        if (boxes_[size_t(i)]->isChecked()) marcados << valueAt(i);
    return marcados.join(',').toStdString();
}

void TDBCheckGroup::relayout() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const int n = int(boxes_.size());
    // Rounds up and fills column by column: five boxes in two columns make three rows, with boxes
    // 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = (n + columns_ - 1) / columns_;
    for (int i = 0; i < n; ++i) grid->addWidget(boxes_[size_t(i)], rows ? i % rows : 0, rows ? i / rows : 0);
}

void TDBCheckGroup::reload() {
    const QScopedValueRollback<bool> carregando(loading_, true);
    QStringList guardados;
    if (db::Field* f = link_.field(); f && !f->IsNull())
        for (const QString& v : q(f->Text()).split(',', Qt::SkipEmptyParts)) guardados << v.trimmed();
    for (int i = 0; i < int(boxes_.size()); ++i) boxes_[size_t(i)]->setChecked(guardados.contains(valueAt(i)));
}

void TDBCheckGroup::ticked(int) {
    if (loading_) return;
    if (db::Field* f = link_.field()) {
        // Taken before the dataset goes into edit, which shows the field again.
        const std::string texto = Value();
        if (!mayWrite(link_, ReadOnly)) return reload();
        if (!dispatch([&] { f->setText(texto); }, this)) return reload();
    }
    dispatch(OnClick, this);
}

// ---------------------------------------------------------------------------- lookup combo

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : TWinControl<QComboBox>(parent) {
    link_.setOwner(this);
    link_.bind([this] { reloadKey(); }, nullptr, nullptr);
    list_.setOwner(this);
    list_.onEvent = [this](const db::DataEvent& e) {
        // Moving the list's current row leaves its contents alone, so a scroll does not rebuild
        // the items; other events except UpdateData do.
        if (e.kind != db::DataEventKind::DataSetScroll && e.kind != db::DataEventKind::UpdateData) reloadList();
    };
    connect(this, &QComboBox::activated, this, [this](int i) { picked(i); });
}

void TDBLookupComboBox::showPopup() {
    // The handler runs before the list opens, so it can still change what is listed. If it fails,
    // the list stays closed.
    if (OnDropDown && !dispatch(OnDropDown, this)) return;
    QComboBox::showPopup();
}

void TDBLookupComboBox::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reloadKey();
}

// Changes only what is shown; the field is not written. The key is kept even when no listed row
// has it, so a later list reload can still find it.
void TDBLookupComboBox::setKeyValue(const db::Value& v) {
    key_ = v;
    showKey();
}

void TDBLookupComboBox::reloadList() {
    loading_ = true;
    clear();
    keys_.clear();
    db::Dataset* d = list_.DataSet();
    db::Field* kf = d && d->Active() && !KeyField.empty() ? d->FindField(KeyField.str()) : nullptr;
    db::Field* lf = d && d->Active() && !ListField.empty() ? d->FindField(ListField.str()) : nullptr;
    if (kf && lf) {
        // fetchedCount covers just the rows read so far, so all rows are fetched before the loop.
        d->fetchAll();
        for (int r = 0; r < d->fetchedCount(); ++r) {
            // keys_ and the combo's items grow together: item i belongs to keys_[i], and picked
            // and showKey depend on that.
            keys_.push_back(d->cellValue(r, kf->Index()));
            addItem(q(d->cellText(r, lf->Index())));
        }
    }
    loading_ = false;
    showKey();
}

void TDBLookupComboBox::reloadKey() {
    // With no field name the key belongs to setKeyValue and picked, and must not be overwritten
    // with null.
    if (link_.FieldName().empty()) return;
    db::Field* f = link_.field();
    key_ = f ? f->AsVariant() : db::Value();
    showKey();
}

void TDBLookupComboBox::showKey() {
    loading_ = true;
    int index = -1;
    // Stops at the first row with the key. No match leaves -1, which shows no choice.
    for (size_t i = 0; i < keys_.size() && index < 0; ++i)
        if (sameValue(keys_[i], key_)) index = int(i);
    setCurrentIndex(index);
    loading_ = false;
}

void TDBLookupComboBox::picked(int index) {
    if (loading_ || index < 0 || index >= int(keys_.size())) return;
    if (!link_.FieldName().empty() && link_.DataSource()) {
        if (!mayWrite(link_, ReadOnly)) return showKey();
        db::Field* f = link_.field();
        if (!dispatch([&] { f->AsVariant(keys_[size_t(index)]); }, this)) return reloadKey();
        // Reads the key back from the field, so a value changed by the field's own handlers is
        // what the combo shows.
        reloadKey();
    } else {
        if (ReadOnly) return showKey();
        // Without a bound field the choice lives in key_ alone.
        key_ = keys_[size_t(index)];
    }
    dispatch(OnClick, this);
}

// ---------------------------------------------------------------------------- image

TDBImage::TDBImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    link_.setOwner(this);
    link_.bind([this] { reload(); }, nullptr, nullptr);
}

void TDBImage::setDataField(const std::string& name) {
    link_.setFieldName(name);
    reload();
}

void TDBImage::reload() {
    db::Field* f = link_.field();
    QPixmap pm;
    if (f && !f->IsNull()) {
        db::Blob b = f->AsBlob();
        pm.loadFromData(b.data(), uint(b.size()));
    }
    // Scaling fits the picture inside the control without distortion: 400x200 in a 100x100 control
    // becomes 100x50. Null or undecodable data leaves an empty pixmap, which clears the label.
    if (Proportional && !pm.isNull()) pm = pm.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pm);
}

bool TDBImage::hasPicture() const { return !pixmap().isNull(); }

bool TDBImage::LoadPicture(const db::Blob& bytes) {
    QPixmap pm;
    // Bytes that are not a readable picture are refused before mayWrite, so they do not put the
    // row into edit.
    if (!pm.loadFromData(bytes.data(), uint(bytes.size()))) return false;
    if (!mayWrite(link_, ReadOnly)) return false;
    // Stores the bytes as given, not the decoded or scaled picture. This runs outside dispatch, so
    // an exception from the field goes to the caller.
    link_.field()->AsBlob(bytes);
    reload();
    return true;
}

}  // namespace ui
