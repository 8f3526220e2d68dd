// The numeric edit: typing rules, reading and writing the value, the unfocused display and the
// range check on leaving.
#include <QVBoxLayout>

#include "UiTest.h"
#include "platform/ui/Form.h"
#include "platform/ui/NumEdit.h"

using namespace ui;
using uitest::UiTest;

namespace {

// One key press: the state of the edit before it, the key, and the text, caret and beep expected
// after it.
struct TypingCase {
    const char* name;
    int decimals;
    QString text;     // text before the key
    int caret;        // caret before the key
    int selStart;     // -1 = nothing selected
    int selLength;
    QChar key;
    QString expectText;
    int expectCaret;  // -1 = not checked
    bool expectBeep;
};

}  // namespace

TEST_F(UiTest, NumEditTypingRules) {
    // A separator typed into "12345" at caret 1 splits it into "1" and "2345" and cuts the tail to
    // two places: "1,23". At caret 3 the tail "45" already fits, so nothing is lost. Flipping the
    // sign moves the caret along with the digits: 2 becomes 3 when the minus comes, 3 becomes 2
    // when it goes.
    const TypingCase cases[] = {
        {"'.' becomes the decimal separator", 2, "12", 2, -1, 0, '.', "12,", 3, false},
        {"second separator moves the caret after the first", 2, "12,5", 1, -1, 0, ',', "12,5", 3, false},
        {"separator with no decimals beeps", 0, "12", 2, -1, 0, ',', "12", 2, true},
        {"letters are refused", 2, "12", 2, -1, 0, 'a', "12", 2, true},
        {"minus flips a positive value", 2, "12,50", 2, -1, 0, '-', "-12,50", 3, false},
        {"minus flips a negative value", 2, "-12,50", 3, -1, 0, '-', "12,50", 2, false},
        {"minus on zero does nothing", 2, "0,00", 1, -1, 0, '-', "0,00", 1, false},
        {"minus over the whole selection is typed", 2, "12,50", 0, 0, 5, '-', "-", 1, false},
        {"minus in an empty text is typed", 2, "", 0, -1, 0, '-', "-", 1, false},
        {"digit at the start of a negative value beeps", 2, "-5", 0, -1, 0, '7', "-5", 0, true},
        {"decimals full, caret at the end beeps", 2, "1,25", 4, -1, 0, '3', "1,25", 4, true},
        {"decimals full, caret inside replaces the last place", 2, "1,25", 3, -1, 0, '7', "1,27", 4, false},
        {"backspace at the end with full decimals works", 2, "1,25", 4, -1, 0, '\b', "1,2", 3, false},
        {"separator typed early keeps only Decimals places", 2, "12345", 1, -1, 0, ',', "1,23", 2, false},
        {"separator near the end cuts nothing", 2, "12345", 3, -1, 0, ',', "123,45", 4, false},
        {"digit before the separator is free", 2, "1,25", 1, -1, 0, '9', "19,25", 2, false},
        {"copy never changes the text", 2, "1,25", 3, -1, 0, QChar(3), "1,25", 3, false},
        {"typing over a selection replaces it", 2, "1,25", 2, 2, 2, '9', "1,9", 3, false},
    };
    TNumEdit e;
    e.setObjectName("NumEdit1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decimals are set before the text, because setDecimals rewrites the text from the value
        // and would disturb the row's starting text.
        e.setDecimals(c.decimals);
        // The qualified call uses the base class's setText, so the row's text goes in just as
        // written, even when it is empty or not in the edit's own format.
        e.QLineEdit::setText(c.text);
        e.setCursorPosition(c.caret);
        // The selection comes after the caret, since setCursorPosition drops a selection.
        // setSelection also moves the caret to the end of the selected part: the last row selects
        // "25" in "1,25", and '9' replaces both digits.
        if (c.selStart >= 0) e.setSelection(c.selStart, c.selLength);
        // The counter runs on through the rows, so a row compares the difference.
        int beeps = e.beeps();
        // Backspace and Ctrl+C need their Qt key codes. For digits and punctuation the code equals
        // the character. For 'a' it is the lower-case value and not Key_A, so it is the event's
        // text that carries the letter.
        int k = c.key == '\b' ? int(Qt::Key_Backspace) : (c.key.unicode() == 3 ? int(Qt::Key_C) : int(c.key.unicode()));
        QKeyEvent press(QEvent::KeyPress, k, c.key.unicode() == 3 ? Qt::ControlModifier : Qt::NoModifier,
                        QString(c.key));
        QApplication::sendEvent(&e, &press);
        EXPECT_EQ(e.text(), c.expectText);
        if (c.expectCaret >= 0) {
            EXPECT_EQ(e.cursorPosition(), c.expectCaret);
        }
        EXPECT_EQ(e.beeps() - beeps, c.expectBeep ? 1 : 0);
    }
}

TEST_F(UiTest, NumEditReadsAndShowsValues) {
    struct Case {
        QString text;
        double value;
    };
    // Points are dropped as thousands separators and the first comma is the decimal one. A later
    // comma is skipped, so "12,3,4" reads as 12.34. Text without a number, a lone minus included,
    // reads as 0 instead of failing.
    const Case reads[] = {
        {"1.234,56", 1234.56}, {"-12,5", -12.5}, {"12,3,4", 12.34}, {"abc", 0},
        {"-", 0},             {"", 0},         {"0,07", 0.07},     {"-0,5", -0.5},
    };
    TNumEdit e;
    e.setObjectName("NumEdit1");
    for (const auto& c : reads) {
        e.QLineEdit::setText(c.text);
        EXPECT_DOUBLE_EQ(e.Value(), c.value) << c.text.toStdString();
    }
    e.QLineEdit::setText("NumEdit1");  // the component name stands for 0
    EXPECT_EQ(e.Value(), 0);

    struct Shown {
        double value;
        int decimals;
        bool separators;
        QString plain;
        QString display;
    };
    // text() stays free of thousands separators while displayText() may carry them, as the edit
    // has no focus here. The pair 999 and 1000 marks where the first separator appears, and -0.001
    // rounds to zero at two places and must lose its sign too.
    const Shown shows[] = {
        {1234567.891, 2, true, "1234567,89", "1.234.567,89"},
        {1234567.891, 2, false, "1234567,89", "1234567,89"},
        {-1234.5, 3, true, "-1234,500", "-1.234,500"},
        {999, 0, true, "999", "999"},
        {-0.001, 2, true, "0,00", "0,00"},
        {1000, 0, true, "1000", "1.000"},
    };
    for (const auto& s : shows) {
        e.setDecimals(s.decimals);
        e.setShowSeparator(s.separators);
        e.setValue(s.value);
        EXPECT_EQ(e.text(), s.plain);
        EXPECT_EQ(e.displayText(), s.display);
    }
    e.setDecimals(2);
    e.setValue(12.5);
    e.setDecimals(3);  // rewrites the text from the value
    EXPECT_EQ(e.text(), "12,500");
}

TEST_F(UiTest, NumEditRangeCheckKeepsTheFocus) {
    struct Case {
        double min, max, typed;
        bool withEvent;
        bool keepsFocus;
    };
    const Case cases[] = {
        {1, 10, 0, true, true},     // out of range: event, focus stays
        {1, 10, 0, false, true},    // out of range without event: beep, focus stays
        {1, 10, 10, true, false},   // bounds are inclusive
        {0, 0, -50, true, false},   // both bounds 0: no check, even for negatives
    };
    for (const auto& c : cases) {
        // A new form for each row, so no handler, bound or focus carries over from the row before.
        TForm f;
        auto* lay = new QVBoxLayout(&f);
        auto* n = component<TNumEdit>(&f, "Quantidade");
        auto* other = component<TEdit>(&f, "Outro");
        lay->addWidget(n);
        lay->addWidget(other);
        n->setMinValue(c.min);
        n->setMaxValue(c.max);
        int events = 0, exits = 0;
        if (c.withEvent) n->OnOutOfRange = [&] { ++events; };
        n->OnExit = [&] { ++exits; };
        // Qt delivers focus changes to widgets of the active window, so without this the exit
        // check would not run.
        uitest::activate(&f);
        n->setFocus();
        QApplication::processEvents();
        // Set once the focus is in the edit, so that the value is what the edit holds when the
        // focus leaves.
        n->setValue(c.typed);
        int beeps = n->beeps();
        other->setFocus();
        QApplication::processEvents();
        // With bounds 1 and 10, 0 is out and 10 is in. With both bounds 0 the first part is false,
        // so -50 counts as in range. An out-of-range value gives either the event or the beep,
        // never both.
        bool out = !(c.min == 0 && c.max == 0) && (c.typed < c.min || c.typed > c.max);
        EXPECT_EQ(f.ActiveControl() == n, c.keepsFocus);
        EXPECT_EQ(events, out && c.withEvent ? 1 : 0);
        EXPECT_EQ(n->beeps() - beeps, out && !c.withEvent ? 1 : 0);
        EXPECT_EQ(exits, out ? 0 : 1);  // the exit handler runs only for a value in range
        if (c.keepsFocus) {
            // The refused text is left selected, so the next key typed replaces it.
            EXPECT_EQ(n->selectedText(), n->text());
        }
    }
}

TEST_F(UiTest, NumEditFocusShowsPlainText) {
    TForm f;
    auto* lay = new QVBoxLayout(&f);
    auto* n = component<TNumEdit>(&f, "Valor");
    auto* other = component<TEdit>(&f, "Outro");
    lay->addWidget(n);
    lay->addWidget(other);
    uitest::activate(&f);
    // The focus is put elsewhere first. If the edit already had it, setFocus below would change
    // nothing and the rewriting done on entry would not be seen.
    other->setFocus();
    n->QLineEdit::setText("1.234,5");  // pasted with separators
    n->setFocus();
    QApplication::processEvents();
    // Entry reads 1234.5 from the pasted text and writes it back without the point and with two
    // decimals.
    EXPECT_EQ(n->text(), "1234,50");
    EXPECT_EQ(n->selectedText(), "1234,50");
    // The whole text is selected after entry, so typing replaces it. "77,1" stays as typed while
    // the focus is in, and the second decimal appears once the focus leaves.
    uitest::type(n, "77,1");
    EXPECT_EQ(n->text(), "77,1");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(n->displayText(), "77,10");
}
