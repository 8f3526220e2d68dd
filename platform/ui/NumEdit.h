#pragma once
// TNumEdit: the numeric edit. Focused, it shows the number plainly (no thousands separators) and
// filters the keyboard so only a number with at most `Decimals` places can be typed; unfocused, it
// paints the number with thousands separators, aligned as set. Leaving it checks the optional
// range and keeps the focus until the value is in range.
#include <QLineEdit>
#include <QValidator>
#include <functional>

#include "platform/ui/Controls.h"

namespace ui {

// A number as typed: an optional leading minus, digits and one decimal separator (the
// application's, read when validating), at most `integerDigits` before it and `decimals` after
// it (-1: no limit). Anything else, typed or pasted, is refused as it comes.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(QObject* parent, int integerDigits = -1, int decimals = -1)
        : QValidator(parent), integerDigits_(integerDigits), decimals_(decimals) {}
    void setLimits(int integerDigits, int decimals) {
        integerDigits_ = integerDigits;
        decimals_ = decimals;
    }
    State validate(QString& input, int& pos) const override;
    // The limits of a NUMBER(precision, scale) column (precision 0: none).
    static std::pair<int, int> limitsOf(int precision, int scale, bool integer);

private:
    int integerDigits_, decimals_;
};

class TNumEdit : public TWinControl<QLineEdit> {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double v);
    int Decimals() const { return decimals_; }
    void setDecimals(int d);
    // Whole digits a clerk may type (a column's precision less its scale); -1 = no limit.
    int MaxIntegerDigits() const { return maxIntegerDigits_; }
    void setMaxIntegerDigits(int n);
    double MaxValue() const { return max_; }
    void setMaxValue(double v) { max_ = v; }
    double MinValue() const { return min_; }
    void setMinValue(double v) { min_ = v; }
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool b);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);

    std::function<void()> OnOutOfRange;
    std::function<void()> OnChange;

    // The key-press filter, on one typed character; the character may be changed or nulled
    // (swallowed). Public so that the typing rules can be driven without a keyboard.
    void KeyPress(QChar& key);

    // The text shown while the control does not have the focus.
    QString displayText() const;
    // Number in fixed format with `decimals` places, with or without thousands separators, in
    // the application's separators.
    static QString formatNumber(double v, int decimals, bool separators);
    // The text read as the control reads it (see Value).
    static double parseNumber(const QString& text, QChar decimalSeparator);

    int beeps() const { return beeps_; }
    // The range check of leaving the control (no range when both bounds are 0).
    bool InRange() const;

signals:
    void beeped();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressed(QKeyEvent* e) override;
    bool exitControl() override;

private:
    void beep();
    void applyValueText(double v);
    void applyLimits();

    int decimals_ = 2;
    double max_ = 0;
    double min_ = 0;
    bool showSeparator_ = true;
    Qt::Alignment alignment_ = Qt::AlignRight;
    int beeps_ = 0;
    int maxIntegerDigits_ = -1;
    NumberValidator* validator_;
    // The decimal separator in the text was typed as '.'; with more places after it than the
    // edit takes it was a thousands separator.
    bool dotSeparator_ = false;
    bool pendingDot_ = false;  // the separator being typed came as '.'
    bool separatorWasGrouping() const;
    void setDotSeparator(bool on);
};

}  // namespace ui
