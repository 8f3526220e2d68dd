#pragma once
#include <QString>

namespace net {

// Turns HTML character references back into characters: decimal (&#231;), hexadecimal (&#xE7;)
// and the named ones of HTML 4 (&amp; &ccedil; &nbsp; ...). One pass, so "&amp;lt;" becomes
// "&lt;". Unknown names, references without the closing ";" and numbers that are no character
// stay as written.
QString DecodeHtmlEntities(const QString& text);

}  // namespace net
