/*
 * Translates a mask once, in the constructor, into Qt's syntax and a parallel list of positions,
 * one per displayed character. stored() later walks the displayed text by the same index, so
 * whatever takes no room on screen, such as a case switch, must add no position.
 */
#include "platform/ui/EditMask.h"

#include <QStringList>

namespace ui {

namespace {
// Characters with a meaning in Qt's mask syntax: as literals they are escaped.
bool specialInQt(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c); }

QChar qtCode(QChar c) {
    switch (c.unicode()) {
    // Qt's 9 requires a digit and its 0 lets it be missing, the reverse of this syntax, so the two
    // swap.
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    default: return QChar();
    }
}
}  // namespace

EditMask::EditMask(const std::string& mask) {
    if (mask.empty()) return;
    const QString m = QString::fromStdString(mask);
    // The pattern ends at the first ';' not escaped.
    int end = 0;
    for (; end < m.size(); ++end) {
        if (m[end] == QLatin1Char('\\')) {
            ++end;
            continue;
        }
        if (m[end] == QLatin1Char(';')) break;
    }
    const QStringList rest = m.mid(end + 1).split(QLatin1Char(';'));
    if (end < m.size()) {
        if (!rest.value(0).isEmpty()) keepLiterals_ = rest.value(0) != QLatin1String("0");
        if (rest.size() > 1 && !rest[1].isEmpty()) blank_ = rest[1][0];
    }
    for (int i = 0; i < end; ++i) {
        const QChar c = m[i];
        // Tested before the single signs, or "<>" would be read as lower case followed by upper
        // case.
        if (c == QLatin1Char('<') && i + 1 < end && m[i + 1] == QLatin1Char('>')) {
            qt_ += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            qt_ += c;
            continue;
        }
        if (c == QLatin1Char('!')) continue;  // blank trimming: the stored value is trimmed anyway
        QChar literal = c;
        if (c == QLatin1Char('\\') && i + 1 < end) {
            literal = m[++i];
        } else if (QChar code = qtCode(c); !code.isNull()) {
            qt_ += code;
            positions_.push_back({true, QChar()});
            continue;
        } else if (c == QLatin1Char('_')) {
            literal = QLatin1Char(' ');
        }
        // Only Qt's text gets the backslash: "0x" becomes "9\x", while the position holds the bare
        // x that is displayed.
        if (specialInQt(literal)) qt_ += QLatin1Char('\\');
        qt_ += literal;
        positions_.push_back({false, literal});
    }
    if (!positions_.empty()) qt_ += QLatin1Char(';') + QString(blank_);
}

std::string EditMask::stored(const QString& displayed) const {
    QString out;
    bool typed = false;
    for (size_t i = 0; i < positions_.size(); ++i) {
        const QChar c = int(i) < displayed.size() ? displayed[int(i)] : blank_;
        if (positions_[i].editable) {
            if (c == blank_ || c == QLatin1Char(' ')) {
                // The space holds the place of an untyped character, so those after it keep their
                // columns beside the literals.
                if (keepLiterals_) out += QLatin1Char(' ');
                continue;
            }
            typed = true;
            out += c;
        } else if (keepLiterals_) {
            out += positions_[i].literal;
        }
    }
    // With mask "00000-000", a displayed "12345-___" gives "12345-", or "12345" when literals are
    // dropped; without the typed flag an untouched edit would store "-".
    return typed ? out.trimmed().toStdString() : std::string();
}

}  // namespace ui
