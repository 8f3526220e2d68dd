/*
 * Lays a stored value into its edit mask for display. Mask and value are both decoded to code
 * points, so an accented letter fills one place; the mask becomes a list of places, and the value
 * is returned untouched unless its length matches the number of typed places.
 */
#include "platform/db/FieldMask.h"

#include "platform/text/Utf8.h"

#include <vector>

namespace db {

namespace {

// Code points of UTF-8 text (a stray byte is taken as it stands).
std::u32string decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow. If they are missing or malformed, the lead
        // byte alone becomes the code point and the next byte is decoded afresh.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra && i + size_t(extra) >= s.size()) extra = 0;  // cut short
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            cp = c;
            extra = 0;
        }
        out += cp;
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) text::appendUtf8(out, cp);
    return out;
}

bool isPlaceCode(char32_t c) {
    switch (c) {
    case U'0': case U'9': case U'#': case U'L': case U'l': case U'A': case U'a': case U'C': case U'c': return true;
    default: return false;
    }
}

// The mask's places in order: 0 for a place a character is typed into, else the literal shown.
std::vector<char32_t> placesOf(const std::u32string& mask) {
    std::vector<char32_t> places;
    for (size_t i = 0; i < mask.size(); ++i) {
        const char32_t c = mask[i];
        if (c == U';') break;  // the pattern ends at the first ';' not escaped
        if (c == U'>' || c == U'<' || c == U'!') continue;  // case and blank trimming: no place
        if (c == U'\\') {
            // An escaped character is a literal even if it is a place code or ';', so "\0" shows a
            // 0. A backslash at the end adds no place.
            if (i + 1 < mask.size()) places.push_back(mask[++i]);
            continue;
        }
        if (isPlaceCode(c)) places.push_back(0);
        else places.push_back(c == U'_' ? U' ' : c);
    }
    return places;
}

}  // namespace

std::string maskedText(const std::string& mask, const std::string& value) {
    if (mask.empty() || value.empty()) return value;
    const std::vector<char32_t> places = placesOf(decode(mask));
    const std::u32string v = decode(value);
    size_t typed = 0;
    for (char32_t p : places) typed += p == 0;
    // A mask of literals alone has nowhere to put the value.
    if (typed == 0) return value;
    if (v.size() == places.size()) {
        bool literalsInPlace = true;
        for (size_t i = 0; i < places.size() && literalsInPlace; ++i)
            if (places[i] != 0 && v[i] != places[i]) literalsInPlace = false;
        if (literalsInPlace) return value;
    }
    if (v.size() != typed) return value;
    std::u32string out;
    size_t next = 0;
    // Takes one typed character per zero place: "12345" under "99-999" gives "12-345". The length
    // check above keeps next within v.
    for (char32_t p : places) out += p == 0 ? v[next++] : p;
    return encode(out);
}

}  // namespace db
