/*
 * Keeps a number as the text of a line edit: there is no separate numeric field, so Value() parses
 * the text and setValue() formats into it. A typed key goes through keyPressed, then KeyPress,
 * which may change the text, alter the key or swallow it, and then the insertion, which the
 * validator can still refuse. A '.' from the keypad is first taken as the decimal separator;
 * dotSeparator_ remembers this until later input shows it grouped thousands. Gaining focus and
 * leaving the control rewrite such text plainly, and without focus paintEvent draws a formatted
 * copy.
 */
#include "platform/ui/NumEdit.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/db/DisplayFormat.h"

namespace ui {

namespace {
// Both separators are read from the settings at each call, so a change there applies from the next
// use.
QChar decimalSeparator() { return QChar(db::formatSettings().decimalSeparator); }
QChar thousandSeparator() { return QChar(db::formatSettings().thousandSeparator); }
}  // namespace

// Scans once, counting digits on each side of the separator. With ',' for decimals and '.' for
// thousands, "1.500,75" passes with whole = 4 and fraction = 2, "1.50" is Intermediate, and
// "1.5000" and "1500.5" are Invalid. An empty text and a lone '-' are Acceptable.
QValidator::State NumberValidator::validate(QString& input, int&) const {
    const QChar ds = decimalSeparator(), ts = thousandSeparator();
    int whole = 0, fraction = 0;
    bool point = false;
    // Whole digits may come in groups of three after the thousands separator ("1.500,75"); a group
    // still being typed is not yet a number, one of another length never is.
    int group = -1;
    // Stays true after a group is complete, so the end of the scan also checks `group`. A decimal
    // separator clears it, having already required three digits.
    bool groupOpen = false;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c == '-' && i == 0) continue;
        if (c == ds && !point && decimals_ != 0) {
            if (group >= 0 && group != 3) return Invalid;
            point = true;
            groupOpen = false;
        } else if (c >= '0' && c <= '9') {
            ++(point ? fraction : whole);
            if (!point && group >= 0 && ++group > 3) return Invalid;
        } else if (c == ts && ts != ds && !point && whole > 0 && (group < 0 ? whole <= 3 : group == 3)) {
            group = 0;
            groupOpen = true;
        } else {
            return Invalid;
        }
    }
    if (integerDigits_ >= 0 && whole > integerDigits_) return Invalid;
    if (decimals_ >= 0 && fraction > decimals_) return Invalid;
    if (groupOpen && group != 3) return Intermediate;
    return Acceptable;
}

// Returns whole digits, then decimals. (10, 2) gives {8, 2}; a scale above the precision, as in
// (3, 5), gives {0, 5}; a negative scale adds whole digits, so (5, -2) gives {7, 0}.
std::pair<int, int> NumberValidator::limitsOf(int precision, int scale, bool integer) {
    if (precision <= 0) return {-1, integer ? 0 : -1};
    return {precision - scale < 0 ? 0 : precision - scale, scale < 0 ? 0 : scale};
}

TNumEdit::TNumEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
    validator_ = new NumberValidator(this);
    applyLimits();
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    // Set before the connection below, so the initial text does not raise OnChange.
    QLineEdit::setText(formatNumber(0, decimals_, false));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Once the separator is deleted, the note on how it was typed no longer applies. It is
        // dropped before OnChange, so a handler reading Value() sees a consistent state.
        if (dotSeparator_ && !t.contains(decimalSeparator())) setDotSeparator(false);
        dispatch(OnChange, this);
    });
}

// Formats 1234567.891 with two places and separators as "1.234.567,89" under comma-decimal
// settings. NaN and infinities come out as zero.
QString TNumEdit::formatNumber(double v, int decimals, bool separators) {
    if (!std::isfinite(v)) v = 0;
    // QString::number writes '.' whatever the locale, which is why the split below looks for '.'
    // and not for the configured separator.
    QString s = QString::number(v, 'f', decimals < 0 ? 0 : decimals);
    bool negative = s.startsWith('-');
    if (negative) s.remove(0, 1);
    bool zero = true;
    for (QChar c : s)
        if (c.isDigit() && c != '0') zero = false;
    if (zero) negative = false;  // no "-0,00"
    int dot = s.indexOf('.');
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    if (separators)
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, thousandSeparator());
    QString out = negative ? "-" + intPart : intPart;
    if (!frac.isEmpty()) out += decimalSeparator() + frac;
    return out;
}

// Copies digits and the first separator, skipping the rest, thousands separators included:
// "1.500,75" becomes "01500.75". The leading "0" lets an empty text count as zero and a text
// starting with the separator be read.
double TNumEdit::parseNumber(const QString& text, QChar ds) {
    std::string acc = "0";
    bool seen = false;
    for (QChar c : text) {
        if (c == ds) {
            if (!seen) acc += '.';
            seen = true;
        } else if (c >= '0' && c <= '9') {
            acc += char(c.unicode());
        }
    }
    double v = std::strtod(acc.c_str(), nullptr);
    // A lone '-' leaves acc at "0" and so does not become negative zero.
    if (acc != "0" && text.startsWith('-')) v = -v;
    return v;
}

// Typing "1.500" under comma-decimal settings leaves "1,500" in the edit. With two decimals the
// three places are too many, so the separator was grouping and Value() is 1500; with three
// decimals it stays a decimal separator.
bool TNumEdit::separatorWasGrouping() const {
    if (!dotSeparator_) return false;
    const QString t = text();
    const int p = t.indexOf(decimalSeparator());
    return p >= 0 && t.size() - p - 1 > decimals_;
}

double TNumEdit::Value() const {
    // A text equal to the control's own name counts as zero. The test comes first because
    // parseNumber would pick the digits out of a name such as "Edit12".
    if (!objectName().isEmpty() && text() == objectName()) return 0;
    if (separatorWasGrouping()) return parseNumber(QString(text()).remove(decimalSeparator()), decimalSeparator());
    return parseNumber(text(), decimalSeparator());
}

// The text is the only store, so the value is rounded to the decimals shown. The flag is cleared
// first because it describes the text being replaced.
void TNumEdit::applyValueText(double v) {
    setDotSeparator(false);
    QLineEdit::setText(formatNumber(v, decimals_, false));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setValue(double v) { applyValueText(v); }

void TNumEdit::setDecimals(int d) {
    // Read before decimals_ changes, because separatorWasGrouping depends on it: "1,500" typed
    // with a '.' is 1500 at two decimals but would be read as a fraction at three.
    double v = Value();
    decimals_ = d < 0 ? 0 : (d > 255 ? 255 : d);
    applyLimits();
    applyValueText(v);
}

// Any negative number means no limit. Text already in the edit is not checked again.
void TNumEdit::setMaxIntegerDigits(int n) {
    maxIntegerDigits_ = n < 0 ? -1 : n;
    applyLimits();
}

void TNumEdit::setDotSeparator(bool on) {
    if (on == dotSeparator_) return;
    dotSeparator_ = on;
    applyLimits();
}

void TNumEdit::applyLimits() {
    // The text the program sets is never checked (a value may show more places than typing
    // allows); only what the clerk types or pastes. After a '.' typed a group of three may come.
    validator_->setLimits(maxIntegerDigits_, dotSeparator_ ? std::max(decimals_, 3) : decimals_);
    setValidator(validator_);
}

void TNumEdit::setShowSeparator(bool b) {
    showSeparator_ = b;
    update();
}

// Only the horizontal part is kept; the vertical one is fixed to centred. QLineEdit uses it while
// focused and paintEvent otherwise, so both must get it.
void TNumEdit::setAlignment(Qt::Alignment a) {
    alignment_ = a & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::displayText() const { return formatNumber(Value(), decimals_, showSeparator_); }

void TNumEdit::beep() {
    ++beeps_;
    QApplication::beep();
    emit beeped();
}

// Both bounds belong to the range. Once one is set, the other counts even at 0: a maximum of 100
// alone makes negative values out of range.
bool TNumEdit::InRange() const {
    if (max_ == 0 && min_ == 0) return true;
    double v = Value();
    return min_ <= v && v <= max_;
}

// Leaves in `key` what the caller should still carry out, or null when the key was refused or
// fully handled here. The steps run in order, and later ones read text() again because earlier
// ones may have changed it.
void TNumEdit::KeyPress(QChar& key) {
    if (key.isNull()) return;
    const QChar ds = decimalSeparator();
    const QChar ctrlC(3), backspace('\b'), ctrlV(22), ctrlX(24);
    auto reject = [&] {
        beep();
        key = QChar();
    };
    // 1. Filter. A '.' is the decimal separator as typed on a keypad, until what follows it shows
    // it was the thousands separator ("1.500,75": three digits after it, then the separator).
    const bool typedDot = key == '.' && ds != '.';
    if (key == ',' || key == '.') key = ds;
    bool allowed = key == ctrlC || key == backspace || key == ctrlV || key == ctrlX || key == ',' ||
                   key == '-' || key == '.' || key == ds || (key >= '0' && key <= '9');
    if (!allowed) return reject();
    const double value = Value();
    // With the caret before the minus, an insertion would leave the sign inside the number.
    if (value < 0 && cursorPosition() == 0 && !hasSelectedText() && key != '-') return reject();
    if (key == ds && decimals_ == 0) return reject();
    const int decimals = decimals_;

    // A key that replaces the whole text skips the sign and separator steps. This also holds for
    // an empty text, where both sizes are 0, so '-' can start a new number.
    const bool allSelected = selectedText().size() == text().size();
    // 2. Sign: flips the sign of the number wherever the caret is.
    if (key == '-' && !allSelected) {
        int caret = cursorPosition();
        QString t = text();
        // "12,50" with the caret at 2 becomes "-12,50" with the caret at 3, so it stays between
        // the same digits. At zero nothing changes, but the key is still swallowed.
        if (value > 0) {
            QLineEdit::setText("-" + t);
            setCursorPosition(caret + 1);
        } else if (value < 0) {
            QLineEdit::setText(t.mid(1));
            setCursorPosition(caret > 0 ? caret - 1 : 0);
        }
        key = QChar();
        return;
    }
    // 3. Decimal separator: only one; typed before the end it keeps `Decimals` places after it.
    if (key == ds && !allSelected) {
        QString t = text();
        int p = t.indexOf(ds);
        if (p >= 0 && dotSeparator_ && t.size() - p - 1 == 3 && cursorPosition() == t.size()) {
            // The '.' typed before was a thousands separator: it goes, this one comes at the end.
            t.remove(p, 1);
            setDotSeparator(false);
            QLineEdit::setText(t);
            setCursorPosition(int(t.size()));
            // Lets the new separator be inserted at the end: "1,500" became "1500" and goes on as
            // "1500,". The same path lets "1.500.000" be typed with dots alone.
            p = -1;
        }
        // A separator already there is not doubled; the caret just moves behind it.
        if (p >= 0) {
            setCursorPosition(p + 1);
            key = QChar();
            return;
        }
        int caret = cursorPosition();
        // Cuts what would become surplus places: "123456" with the caret at 2 and two decimals is
        // cut to "1234", and the insertion then gives "12,34".
        if (t.size() - caret > decimals) {
            QLineEdit::setText(t.left(caret + decimals));
            setCursorPosition(caret);
        }
        // Kept pending because the separator is not in the text yet; keyPressed sets dotSeparator_
        // once the insertion has succeeded.
        pendingDot_ = typedDot;
    }
    // 4. Whole digits: never more than the column takes.
    if (key >= '0' && key <= '9' && maxIntegerDigits_ >= 0) {
        QString t = text();
        int caret = cursorPosition();
        // Tries the digit on a copy, without the selection it would replace, so overwriting digits
        // at the limit is allowed.
        if (hasSelectedText()) {
            caret = selectionStart();
            t.remove(caret, selectedText().size());
        }
        int p = t.indexOf(ds);
        if (p < 0 || caret <= p) {
            t.insert(caret, key);
            int whole = 0;
            // The inserted digit pushed the separator one place on, hence p + 1. With a limit of
            // 3, a digit typed into "123,45" at caret 1 makes four whole digits and is rejected.
            for (QChar c : t.left(p < 0 ? t.size() : p + 1)) whole += c >= '0' && c <= '9';
            if (whole > maxIntegerDigits_) return reject();
        }
    }
    // 5. Decimal places: never more than `Decimals`. Copy never changes the text.
    if (key != ctrlC) {
        QString t = text();
        int p = t.indexOf(ds);
        int caret = cursorPosition();
        // After a '.' a group of three may still come ("1.500").
        const int places = dotSeparator_ && caret == t.size() ? std::max(decimals, 3) : decimals;
        if (p >= 0 && caret > p && t.size() - p - 1 >= places && !hasSelectedText()) {
            // With the places full, a digit typed among them pushes out the last one: "1,23" with
            // the caret at 2 is cut to "1,2", and typing 9 gives "1,92". At the end there is
            // nothing to push out, so the digit is rejected.
            if (caret < t.size()) {
                t.chop(1);
                QLineEdit::setText(t);
                setCursorPosition(caret);
            } else if (key != backspace) {
                return reject();
            }
        }
    }
}

void TNumEdit::keyPressed(QKeyEvent* e) {
    QChar ch = keyChar(e);
    if (ch.isNull()) return QLineEdit::keyPressEvent(e);  // caret keys, Delete, Tab
    KeyPress(ch);
    e->accept();
    // KeyPress has already done or refused the work, so there is nothing to insert.
    if (ch.isNull()) return;
    switch (ch.unicode()) {
    case 3: copy(); break;
    case 22: {
        const QString before = text();
        paste();  // the validator refuses a text that is no number
        // An unchanged text is taken as a refused paste.
        if (text() == before) beep();
        break;
    }
    case 24: cut(); break;
    case '\b': backspace(); break;
    default: {
        const bool separator = ch == decimalSeparator();
        const bool dot = pendingDot_;
        // Cleared on each insertion, so it cannot carry over to a separator typed later.
        pendingDot_ = false;
        insert(QString(ch));
        // Set only after the insertion and only if the separator is really in the text, since the
        // validator may have refused it.
        if (separator && text().contains(ch)) setDotSeparator(dot);
        break;
    }
    }
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    // Read before the flag is cleared, or a grouped "1,500" would turn into a fraction.
    const double v = Value();
    setDotSeparator(false);
    QLineEdit::setText(formatNumber(v, decimals_, false));
    TWinControl<QLineEdit>::focusInEvent(e);
    selectAll();
    // The click that gives focus still reaches mousePressEvent, where QLineEdit places the caret
    // and drops the selection. The property makes that one press select again; later clicks place
    // the caret normally.
    if (e->reason() == Qt::MouseFocusReason) setProperty("erp_justFocused", true);
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (property("erp_justFocused").toBool()) {
        selectAll();
        setProperty("erp_justFocused", false);
    }
}

bool TNumEdit::exitControl() {
    // Settles a grouping separator first, so the text left behind is the plain number, "1500,00"
    // for a typed "1.500".
    if (separatorWasGrouping()) applyValueText(Value());
    if (!InRange()) {
        // A handler replaces the beep. Either way the text is selected for retyping and OnExit
        // does not run.
        if (OnOutOfRange)
            dispatch(OnOutOfRange, this);
        else
            beep();
        selectAll();
        return false;  // the focus goes back to the control
    }
    update();
    return dispatch(OnExit, this);
}

// Draws the frame and displayText() itself, leaving text() untouched. Setters that affect this
// picture therefore call update(), even when the text stays the same.
void TNumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) return QLineEdit::paintEvent(e);
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.setClipRect(r);
    p.drawText(r, int(alignment_ | Qt::AlignVCenter), displayText());
}

}  // namespace ui
