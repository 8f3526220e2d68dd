#pragma once
// Edit masks written as the old engine wrote them: "00000\-000;1;_", ">ll", "99.999.999/9999-99".
// The first section is the pattern (0 digit, 9 optional digit, # optional digit or sign, L/l letter,
// A/a letter or digit, C/c any character, > upper case, < lower case, <> no case change, \ the next
// character as it stands, anything else a literal); the second says whether the literals are kept
// in the stored value (1, the default) or dropped (0); the third is the blank character ('_').
// The line edit takes the same mask in Qt's syntax.
#include <QString>
#include <string>
#include <vector>

namespace ui {

class EditMask {
public:
    explicit EditMask(const std::string& mask = {});

    bool empty() const { return positions_.empty(); }
    // The mask in QLineEdit::setInputMask's syntax, blank character included.
    const QString& qtMask() const { return qt_; }
    bool keepsLiterals() const { return keepLiterals_; }
    QChar blank() const { return blank_; }
    // The value to store for what the edit displays (QLineEdit::displayText): the characters
    // typed, with the literals when the mask keeps them; empty when nothing was typed.
    std::string stored(const QString& displayed) const;

private:
    struct Position {
        bool editable;
        QChar literal;
    };
    std::vector<Position> positions_;
    QString qt_;
    bool keepLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

}  // namespace ui
