/*
 * Runs one table of inputs through net::DecodeHtmlEntities and compares each result with the exact
 * text expected, covering named, decimal and hexadecimal references as well as text that must come
 * back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/net/HtmlEntities.h"

namespace {

TEST(HtmlEntities, DecodesReferences) {
  const struct {
    const char* in;
    QString out;
  } cases[] = {
      {"A&amp;B COMERCIO LTDA", QStringLiteral("A&B COMERCIO LTDA")},
      {"&lt;x&gt; &quot;y&quot; &apos;z&apos;", QStringLiteral("<x> \"y\" 'z'")},
      {"A&#199;OUGUE S&#xC3;O JO&#XC3;O", QStringLiteral("AÇOUGUE SÃO JOÃO")},
      {"FRIGOR&Iacute;FICO CONCEI&ccedil;&atilde;O", QStringLiteral("FRIGORÍFICO CONCEIçãO")},
      {"N&ordm; 5&nbsp;&ndash;&euro;", QStringLiteral("Nº 5\u00A0\u2013\u20AC")},
      {"&#128512;", QString::fromUcs4(U"\U0001F600", 1)},
      {"&amp;lt;", QStringLiteral("&lt;")},  // one pass only
      // Left as written: no ';', unknown names, not a character, empty or malformed numbers.
      {"AT&T", QStringLiteral("AT&T")},
      {"R&D; &bogus; &;", QStringLiteral("R&D; &bogus; &;")},
      {"&#0; &#xD800; &#x110000; &#99999999999999999999;", QStringLiteral("&#0; &#xD800; &#x110000; &#99999999999999999999;")},
      {"&#; &#x; &# 65; &#x-41;", QStringLiteral("&#; &#x; &# 65; &#x-41;")},
      {"&", QStringLiteral("&")},
      {"sem refer\xc3\xaancia", QStringLiteral("sem referência")},
      {"&AMP;", QStringLiteral("&AMP;")},  // names are case-sensitive
  };
  // EXPECT lets the remaining rows run after a mismatch, and the raw input is printed to name the
  // row. Inputs are read as UTF-8, so the bytes c3 aa become the single letter ê.
  for (const auto& c : cases) EXPECT_EQ(net::DecodeHtmlEntities(QString::fromUtf8(c.in)), c.out) << c.in;
}

}  // namespace
