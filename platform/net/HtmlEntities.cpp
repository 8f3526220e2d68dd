/*
 * Decodes HTML character references in one left-to-right scan. At an ampersand it looks for a
 * nearby semicolon, then reads the text between as a number or looks it up in a table of names.
 * What cannot be decoded is copied unchanged.
 */
#include "platform/net/HtmlEntities.h"

#include <QHash>

namespace net {

namespace {

// Built on the first lookup and shared by later ones. Keys are case-sensitive: "Ccedil" and
// "ccedil" are two letters.
const QHash<QString, char32_t>& NamedEntities() {
  static const QHash<QString, char32_t> table = [] {
    QHash<QString, char32_t> t;
    // Latin-1 block, U+00A0 to U+00FF, in code order.
    static const char* const kLatin1[] = {
        "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
        "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
        "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
        "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
        "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
        "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
        "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
        "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
        "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
        "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
    // The position in kLatin1 gives the code: "ccedil" is at index 71, and 0xA0 + 71 = 0xE7. A
    // name added, removed or moved would shift those after it.
    char32_t code = 0xA0;
    for (const char* name : kLatin1) t.insert(QString::fromLatin1(name), code++);
    const std::pair<const char*, char32_t> kOthers[] = {
        {"quot", 0x22},    {"amp", 0x26},     {"apos", 0x27},   {"lt", 0x3C},     {"gt", 0x3E},
        {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
        {"fnof", 0x192},   {"circ", 0x2C6},   {"tilde", 0x2DC}, {"ensp", 0x2002}, {"emsp", 0x2003},
        {"thinsp", 0x2009}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
        {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"dagger", 0x2020},
        {"Dagger", 0x2021}, {"bull", 0x2022}, {"hellip", 0x2026}, {"permil", 0x2030}, {"lsaquo", 0x2039},
        {"rsaquo", 0x203A}, {"euro", 0x20AC}, {"trade", 0x2122}};
    for (const auto& [name, c] : kOthers) t.insert(QString::fromLatin1(name), c);
    return t;
  }();
  return table;
}

// Refuses zero and the surrogate range, which stand for no character of their own.
bool IsCharacter(char32_t c) {
  return c != 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

QString DecodeHtmlEntities(const QString& text) {
  if (!text.contains(QLatin1Char('&'))) return text;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('&')) {
      out.append(c);
      ++i;
      continue;
    }
    // Longest reference we know is short; a ';' further away is not ours.
    const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
    // The distance counts from '&' to ';', so 12 leaves room for 11 characters between them.
    if (semi < 0 || semi - i > 12) {
      out.append(c);
      ++i;
      continue;
    }
    const QString ref = text.mid(i + 1, semi - i - 1);
    bool decoded = false;
    if (ref.startsWith(QLatin1Char('#')) && ref.size() > 1) {
      bool ok = false;
      const bool hex = ref.at(1) == QLatin1Char('x') || ref.at(1) == QLatin1Char('X');
      const QString digits = ref.mid(hex ? 2 : 1);
      bool allDigits = !digits.isEmpty();
      // Checked by hand because toULongLong also accepts a sign or surrounding spaces. An empty
      // digit string, as in "&#x;", has already failed.
      for (QChar d : digits)
        if (!(hex ? d.isDigit() || (d.toLower() >= QLatin1Char('a') && d.toLower() <= QLatin1Char('f')) : d.isDigit()))
          allDigits = false;
      const qulonglong value = allDigits ? digits.toULongLong(&ok, hex ? 16 : 10) : 0;
      // The range is tested on the 64-bit value before the cast: "&#x100000041;" would otherwise
      // be cut to 0x41 and come out as "A".
      if (ok && value <= 0x10FFFF && IsCharacter(static_cast<char32_t>(value))) {
        const char32_t cp = static_cast<char32_t>(value);
        out.append(QString::fromUcs4(&cp, 1));
        decoded = true;
      }
    } else if (auto it = NamedEntities().constFind(ref); it != NamedEntities().constEnd()) {
      const char32_t cp = it.value();
      out.append(QString::fromUcs4(&cp, 1));
      decoded = true;
    }
    if (decoded) {
      // Continues behind the semicolon, so decoded text is not read again.
      i = semi + 1;
    } else {
      // Only the '&' is copied and the scan resumes right after it, so a reference starting inside
      // the failed one is still found: "&&lt;" gives "&<".
      out.append(c);
      ++i;
    }
  }
  return out;
}

}  // namespace net
