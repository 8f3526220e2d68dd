// Oracle's character functions over UTF-8 text: positions and lengths count characters, and case
// mapping knows the accented Latin letters of Portuguese and Spanish data.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/db/FunctionsInternal.h"
#include "platform/text/Utf8.h"

namespace db::fn {

// Decodes the character at p and moves p past it; p must be below end, because the first byte is
// read unchecked. A stray continuation byte, a sequence cut off by end or a bad follow-up byte
// consumes one byte and returns that byte's value, so a lone E9 reads as U+00E9. Each call
// advances at least one byte, which is what ends the loops built on it.
uint32_t nextCp(const unsigned char*& p, const unsigned char* end) {
    unsigned char c = *p;
    if (c < 0x80) {
        ++p;
        return c;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || end - p < len) {
        ++p;
        return c;
    }
    // The lead byte keeps its payload bits and each following byte adds six: C3 A9 gives 3, then 3
    // * 64 + 0x29 = 0xE9.
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len; ++i) {
        // p has not moved yet, so giving up here skips just the lead byte and the bytes after it
        // are decoded afresh.
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            return c;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += len;
    return cp;
}

int cpLen(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

void appendCp(std::string& out, uint32_t cp) { text::appendUtf8(out, cp); }

// True for an empty text as well. Callers use the answer to treat byte offsets and character
// positions as the same number.
bool isAscii(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// Counts by stepping with nextCp, so a malformed byte counts as one character here just as it does
// in byteOfChar; positions computed from one can be used with the other.
size_t cpCount(const char* p, size_t n) {
    if (isAscii(p, n)) return n;
    auto* b = reinterpret_cast<const unsigned char*>(p);
    auto* e = b + n;
    size_t k = 0;
    while (b < e) nextCp(b, e), ++k;
    return k;
}

// Maps one code point to one code point, so a letter whose capital is two letters, such as U+00DF,
// stays as it is. Anything outside the ranges tested is returned unchanged.
uint32_t upperCp(uint32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    // In Latin-1 the small letters sit 0x20 above their capitals; 0xF7 is the division sign in the
    // middle of that range and has no case.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        // In these stretches the capital has the even code and the small letter the odd one after
        // it, so clearing the low bit gives the capital: 0x101 becomes 0x100.
        if ((cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp & ~1u;
        // Here the parity is reversed, with capitals on odd codes: 0x142 becomes 0x141, while
        // 0x141 stays.
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1) ? cp : cp - 1;
    }
    return cp;
}

// Mirror of upperCp with the same ranges and parities; a change to one table needs the matching
// change in the other. 0xD7, the multiplication sign, is skipped as 0xF7 is there.
uint32_t lowerCp(uint32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x100 && cp <= 0x17F) {
        if ((cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp | 1u;
        if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1) ? cp + 1 : cp;
    }
    return cp;
}

bool isAlnumCp(uint32_t cp) {
    // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers both; '@'
    // becomes 0x60 and '[' becomes 0x7B, both just outside it.
    if (cp < 0x80) return (cp >= '0' && cp <= '9') || ((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z');
    if (cp == 0xAA || cp == 0xBA || cp == 0xB5) return true;
    // Codes from 0x250 to 0x36F pass neither this test nor the next, so a combining accent ends a
    // word for fInitcap.
    if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;
    return cp >= 0x370;  // other scripts: letters for word breaks
}

// A malformed byte comes out of nextCp as a code point and is encoded again, so the result can be
// longer than the input; the reserve is just a starting size.
std::string upperText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    auto* b = reinterpret_cast<const unsigned char*>(s.data());
    auto* e = b + s.size();
    while (b < e) appendCp(out, upperCp(nextCp(b, e)));
    return out;
}

namespace {

// Byte offset of the character at 0-based index `idx` (the end when past it).
size_t byteOfChar(std::string_view s, size_t idx, bool ascii) {
    if (ascii) return std::min(idx, s.size());
    auto* b = reinterpret_cast<const unsigned char*>(s.data());
    auto* p = b;
    auto* e = b + s.size();
    while (idx && p < e) nextCp(p, e), --idx;
    return size_t(p - b);
}

// Inverse of byteOfChar: counts the characters in the first `off` bytes, so `off` should fall on a
// character boundary.
size_t charOfByte(std::string_view s, size_t off, bool ascii) {
    return ascii ? off : cpCount(s.data(), off);
}

void fConcat(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    if (argc == 2) {  // the usual case: one side missing returns the other untouched
        bool n0 = isNull(a[0]), n1 = isNull(a[1]);
        if (n0 && n1) return sqlite3_result_null(ctx);
        // Only a text is passed through as it is. A number or other type goes on to the general
        // path, where TextArg turns it into text.
        if ((n0 || n1) && sqlite3_value_type(a[n0 ? 1 : 0]) == SQLITE_TEXT)
            return sqlite3_result_value(ctx, a[n0 ? 1 : 0]);
    }
    // The loop appends without clearing first, so it relies on scratch() handing out an empty
    // string.
    std::string& out = scratch();
    for (int i = 0; i < argc; ++i) {
        TextArg t(a[i], ctx);
        // A NULL operand adds nothing instead of making the whole result NULL.
        if (!t.null) out.append(t.p, size_t(t.n));
    }
    // a VARCHAR2 result holds 4,000 bytes
    if (out.size() > 4000) throw OraError(1489, "result of string concatenation is too long");
    resultText(ctx, out);
}

void fSubstr(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    TextArg s(a[0], ctx);
    int64_t pos, len = INT64_MAX;
    if (s.null || !intArg(a[1], ctx, pos)) return sqlite3_result_null(ctx);
    if (argc > 2) {
        if (!intArg(a[2], ctx, len)) return sqlite3_result_null(ctx);
        if (len < 1) return sqlite3_result_null(ctx);
    }
    std::string_view v = s.view();
    bool ascii = isAscii(s.p, size_t(s.n));
    int64_t count = int64_t(ascii ? v.size() : cpCount(s.p, v.size()));
    if (pos == 0) pos = 1;
    if (pos < 0) {
        // A negative position counts back from the end: with 5 characters, -2 becomes 4, the
        // fourth character. One that reaches before the start gives NULL, not a shortened piece.
        pos = count + pos + 1;
        if (pos < 1) return sqlite3_result_null(ctx);
    }
    if (pos > count) return sqlite3_result_null(ctx);
    size_t from = byteOfChar(v, size_t(pos - 1), ascii);
    // len is compared with the characters left rather than added to pos, because it is INT64_MAX
    // when the argument is absent and the sum would overflow. For 'hello' from 4, two characters
    // are left, so any len of 2 or more takes the rest.
    size_t to = len >= count - pos + 1 ? v.size() : from + byteOfChar(v.substr(from), size_t(len), ascii);
    resultText(ctx, v.data() + from, to - from);
}

void fInstr(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    TextArg s(a[0], ctx), sub(a[1], ctx);
    int64_t pos = 1, nth = 1;
    if (s.null || sub.null) return sqlite3_result_null(ctx);
    if (argc > 2 && !intArg(a[2], ctx, pos)) return sqlite3_result_null(ctx);
    if (argc > 3 && !intArg(a[3], ctx, nth)) return sqlite3_result_null(ctx);
    if (nth < 1) throw OraError(1428, "argument '" + std::to_string(nth) + "' is out of range");
    std::string_view v = s.view(), w = sub.view();
    bool ascii = isAscii(s.p, size_t(s.n));
    int64_t count = int64_t(ascii ? v.size() : cpCount(s.p, v.size()));
    // A start outside the text finds nothing and gives 0, not an error; past this line both
    // branches index within the text.
    if (pos == 0 || pos > count || pos < -count) return sqlite3_result_int(ctx, 0);
    size_t found = std::string_view::npos;
    if (pos > 0) {
        size_t at = byteOfChar(v, size_t(pos - 1), ascii);
        while (nth-- > 0) {
            // The search runs on bytes. That is enough for well-formed UTF-8, since a character's
            // first byte cannot match a continuation byte, even when `at` points inside a
            // character.
            found = v.find(w, at);
            if (found == std::string_view::npos) break;
            at = found + 1;  // occurrences may overlap, as Oracle counts them
        }
    } else {
        // Turns the negative start into a 0-based index: with 5 characters, -1 gives 4, the last
        // one. rfind then accepts a match that begins at or before it.
        size_t at = byteOfChar(v, size_t(count + pos), ascii);
        while (nth-- > 0) {
            found = v.rfind(w, at);
            // A match at offset 0 leaves nothing further left to search, and found - 1 would wrap
            // around. nth has already been lowered for this match, so a value above 0 means more
            // occurrences were wanted and the answer is "not found".
            if (found == std::string_view::npos || found == 0) {
                if (nth > 0) found = std::string_view::npos;
                break;
            }
            at = found - 1;
        }
    }
    if (found == std::string_view::npos) return sqlite3_result_int(ctx, 0);
    // Byte offset back to a 1-based character position: in 'ação' the 'o' is at byte 5 with three
    // characters before it, so the result is 4.
    sqlite3_result_int64(ctx, int64_t(charOfByte(v, found, ascii)) + 1);
}

void fLength(sqlite3_context* ctx, int, sqlite3_value** a) {
    TextArg s(a[0], ctx);
    if (s.null) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, int64_t(cpCount(s.p, size_t(s.n))));
}

template <uint32_t (*Map)(uint32_t)>
void mapCase(sqlite3_context* ctx, sqlite3_value* v) {
    TextArg s(v, ctx);
    if (s.null) return sqlite3_result_null(ctx);
    std::string& out = scratch();
    auto* b = reinterpret_cast<const unsigned char*>(s.p);
    auto* e = b + s.n;
    while (b < e) {
        // ASCII bytes skip decoding and encoding. This holds as long as Map sends ASCII to ASCII,
        // as upperCp and lowerCp do.
        if (*b < 0x80)
            out.push_back(char(Map(*b++)));
        else
            appendCp(out, Map(nextCp(b, e)));
    }
    resultText(ctx, out);
}

void fUpper(sqlite3_context* ctx, int, sqlite3_value** a) { mapCase<upperCp>(ctx, a[0]); }
void fLower(sqlite3_context* ctx, int, sqlite3_value** a) { mapCase<lowerCp>(ctx, a[0]); }

// Raises the first alphanumeric of each run and lowers the rest, so "o'NEIL" becomes "O'Neil". A
// digit also opens a word, which is why '2ND' becomes '2nd'.
void fInitcap(sqlite3_context* ctx, int, sqlite3_value** a) {
    TextArg s(a[0], ctx);
    if (s.null) return sqlite3_result_null(ctx);
    std::string& out = scratch();
    auto* b = reinterpret_cast<const unsigned char*>(s.p);
    auto* e = b + s.n;
    bool inWord = false;
    while (b < e) {
        uint32_t cp = nextCp(b, e);
        bool alnum = isAlnumCp(cp);
        appendCp(out, alnum ? (inWord ? lowerCp(cp) : upperCp(cp)) : cp);
        inWord = alnum;
    }
    resultText(ctx, out);
}

// Oracle's VARCHAR2 limit in PL/SQL; a padding length past it is cut there instead of growing
// a text without bound.
constexpr int64_t MaxPadChars = 32767;

void pad(sqlite3_context* ctx, int argc, sqlite3_value** a, bool left) {
    TextArg s(a[0], ctx);
    int64_t n;
    if (s.null || !intArg(a[1], ctx, n) || n < 1) return sqlite3_result_null(ctx);
    if (n > MaxPadChars) n = MaxPadChars;
    std::string_view padText = " ";
    // Declared at this level because padText points into it until the end. Without a third
    // argument it is built from a[0] as a filler and not used.
    TextArg p(argc > 2 ? a[2] : a[0], ctx);
    if (argc > 2) {
        if (p.null) return sqlite3_result_null(ctx);
        padText = p.view();
    }
    std::string_view v = s.view();
    bool ascii = isAscii(s.p, size_t(s.n));
    size_t count = ascii ? v.size() : cpCount(s.p, v.size());
    // A text already long enough is cut to its first n characters on both sides' behalf:
    // lpad('hello', 3) gives 'hel'.
    if (count >= size_t(n)) return resultText(ctx, v.substr(0, byteOfChar(v, size_t(n), ascii)));
    size_t need = size_t(n) - count;
    std::string& out = scratch();
    if (!left) out.append(v);
    bool padAscii = isAscii(padText.data(), padText.size());
    // Whole copies of the pad text go in first, then the leading part of one more: lpad('7', 6,
    // 'ab') needs 5 and yields 'ababa7'. padCount must be at least 1, or the copying loop would
    // not shrink `need`.
    size_t padCount = padAscii ? padText.size() : cpCount(padText.data(), padText.size());
    while (need >= padCount) out.append(padText), need -= padCount;
    if (need) out.append(padText.substr(0, byteOfChar(padText, need, padAscii)));
    if (left) out.append(v);
    resultText(ctx, out);
}

void fLpad(sqlite3_context* ctx, int argc, sqlite3_value** a) { pad(ctx, argc, a, true); }
void fRpad(sqlite3_context* ctx, int argc, sqlite3_value** a) { pad(ctx, argc, a, false); }

bool inSet(std::string_view set, bool setAscii, uint32_t cp) {
    // memchr compares a single byte, so without the range test U+0141 would be cut to 0x41 and
    // match 'A'.
    if (setAscii) return cp < 0x80 && std::memchr(set.data(), int(cp), set.size()) != nullptr;
    auto* b = reinterpret_cast<const unsigned char*>(set.data());
    auto* e = b + set.size();
    while (b < e)
        if (nextCp(b, e) == cp) return true;
    return false;
}

// Trims the characters of `set` from the left and/or the right of the text.
void trimSet(sqlite3_context* ctx, sqlite3_value* sv, sqlite3_value* setv, bool left, bool right) {
    TextArg s(sv, ctx);
    if (s.null) return sqlite3_result_null(ctx);
    std::string_view set = " ";
    // With no set given, the text itself stands in so that st can be built; the blank in `set` is
    // what gets trimmed.
    TextArg st(setv ? setv : sv, ctx);
    if (setv) {
        if (st.null) return sqlite3_result_null(ctx);
        set = st.view();
    }
    bool setAscii = isAscii(set.data(), set.size());
    std::string_view v = s.view();
    auto* b = reinterpret_cast<const unsigned char*>(v.data());
    auto* e = b + v.size();
    if (left) {
        while (b < e) {
            // q reads ahead and b follows only if the character is in the set, so the first one to
            // keep is not consumed.
            auto* q = b;
            if (!inSet(set, setAscii, nextCp(q, e))) break;
            b = q;
        }
    }
    if (right) {
        while (e > b) {
            auto* q = e - 1;
            while (q > b && (*q & 0xC0) == 0x80) --q;  // start of the last character
            // nextCp moves the pointer it is given, so it gets a copy; q must still mark the
            // character's start when it becomes the new end.
            auto* r = q;
            if (!inSet(set, setAscii, nextCp(r, e))) break;
            e = q;
        }
    }
    resultText(ctx, reinterpret_cast<const char*>(b), size_t(e - b));
}

void fLtrim(sqlite3_context* ctx, int argc, sqlite3_value** a) { trimSet(ctx, a[0], argc > 1 ? a[1] : nullptr, true, false); }
void fRtrim(sqlite3_context* ctx, int argc, sqlite3_value** a) { trimSet(ctx, a[0], argc > 1 ? a[1] : nullptr, false, true); }
void fTrim(sqlite3_context* ctx, int argc, sqlite3_value** a) { trimSet(ctx, a[0], argc > 1 ? a[1] : nullptr, true, true); }

void fReplace(sqlite3_context* ctx, int argc, sqlite3_value** a) {
    TextArg s(a[0], ctx);
    if (s.null) return sqlite3_result_null(ctx);
    TextArg from(a[1], ctx);
    // With nothing to search for, the text comes back whole.
    if (from.null) return resultText(ctx, s.view());
    std::string_view to;
    // A missing or NULL replacement leaves `to` empty, so the matches are deleted.
    TextArg t(argc > 2 ? a[2] : a[1], ctx);
    if (argc > 2 && !t.null) to = t.view();
    std::string_view v = s.view(), f = from.view();
    size_t at = v.find(f);
    if (at == std::string_view::npos) return resultText(ctx, v);
    std::string& out = scratch();
    size_t last = 0;
    while (at != std::string_view::npos) {
        out.append(v.substr(last, at - last));
        out.append(to);
        // The search resumes after the match and reads the source, not the output, so inserted
        // text is not replaced again: replace('aaa', 'aa', 'b') gives 'ba'.
        last = at + f.size();
        at = v.find(f, last);
    }
    out.append(v.substr(last));
    resultText(ctx, out);
}

void fTranslate(sqlite3_context* ctx, int, sqlite3_value** a) {
    TextArg s(a[0], ctx), from(a[1], ctx), to(a[2], ctx);
    if (s.null || from.null || to.null) return sqlite3_result_null(ctx);
    std::string& out = scratch();
    auto* fb = reinterpret_cast<const unsigned char*>(from.p);
    auto* fe = fb + from.n;
    auto* tb = reinterpret_cast<const unsigned char*>(to.p);
    auto* te = tb + to.n;
    // Map of the "from" characters: the first occurrence of a character decides.
    struct Pair {
        uint32_t from;
        int64_t to;  // -1: removed
    };
    // Up to 128 pairs stay on the stack. The 129th copies them all into `big`, which holds the
    // full map from then on; the np <= 128 tests here and below must agree on that switch.
    Pair small[128];
    std::vector<Pair> big;
    size_t np = 0;
    while (fb < fe) {
        uint32_t f = nextCp(fb, fe);
        // Both lists advance together, and a "from" character with no partner left is marked for
        // removal.
        int64_t t = tb < te ? int64_t(nextCp(tb, te)) : -1;
        bool seen = false;
        for (size_t i = 0; i < np && !seen; ++i) seen = (np <= 128 ? small[i] : big[i]).from == f;
        // A repeated character is dropped after its partner has been read, which keeps later pairs
        // aligned: translate('abc', 'aab', 'xyz') maps a to x and b to z, giving 'xzc'.
        if (seen) continue;
        if (np < 128) {
            small[np++] = {f, t};
        } else {
            if (np == 128) big.assign(small, small + 128);
            big.push_back({f, t});
            ++np;
        }
    }
    const Pair* map = np <= 128 ? small : big.data();
    auto* b = reinterpret_cast<const unsigned char*>(s.p);
    auto* e = b + s.n;
    while (b < e) {
        uint32_t cp = nextCp(b, e);
        // A character without a pair keeps its own code.
        int64_t r = int64_t(cp);
        for (size_t i = 0; i < np; ++i)
            if (map[i].from == cp) {
                r = map[i].to;
                break;
            }
        if (r >= 0) appendCp(out, uint32_t(r));
    }
    resultText(ctx, out);
}

// CHR(n): 0-255 are the Latin-1 characters of the old single-byte database; higher values are
// the bytes of a multi-byte character, most significant first.
void fChr(sqlite3_context* ctx, int, sqlite3_value** a) {
    int64_t n;
    if (!intArg(a[0], ctx, n)) return sqlite3_result_null(ctx);
    // The upper bound is what fits in the four bytes written below.
    if (n < 0 || n > 0xFFFFFFFFll) throw OraError(1428, "argument '" + std::to_string(n) + "' is out of range");
    std::string& out = scratch();
    if (n < 256) {
        // The number is taken as a code point and encoded, so 233 becomes the two bytes C3 A9.
        appendCp(out, uint32_t(n));
    } else {
        bool started = false;
        for (int shift = 24; shift >= 0; shift -= 8) {
            unsigned char byte = (unsigned char)((n >> shift) & 0xFF);
            // Leading zero bytes are skipped, but later ones are kept: 50089 is 0xC3A9 and writes
            // C3 A9, while 256 writes 01 00.
            if (byte || started) out.push_back(char(byte)), started = true;
        }
    }
    // Ensures that chr(0) is one zero byte even if encoding code point 0 wrote nothing.
    if (out.empty()) out.push_back('\0');
    // The explicit length lets a zero byte through, and SQLITE_TRANSIENT makes SQLite copy the
    // bytes, so the buffer can be reused.
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

void fAscii(sqlite3_context* ctx, int, sqlite3_value** a) {
    TextArg s(a[0], ctx);
    if (s.null) return sqlite3_result_null(ctx);
    auto* b = reinterpret_cast<const unsigned char*>(s.p);
    // Gives the whole code point of the first character, not its first byte: 'é' yields 233, the
    // number fChr turns back into it.
    sqlite3_result_int64(ctx, nextCp(b, b + s.n));
}

}  // namespace

// Names such as substr and upper replace SQLite's built-ins of the same argument count on this
// connection. The bodies throw OraError, which must not unwind through SQLite's C code, so keep
// guarded<> around each one.
void registerTextFunctions(sqlite3* db, void* user) {
    // -1 accepts any number of arguments, which is why fConcat loops over argc.
    reg(db, "ora_concat", -1, guarded<fConcat>, user);
    reg(db, "substr", 2, guarded<fSubstr>, user);
    reg(db, "substr", 3, guarded<fSubstr>, user);
    // Each argument count is registered separately. The functions read their required arguments
    // without checking argc, so a new count here needs a matching look at the body.
    for (int n = 2; n <= 4; ++n) reg(db, "instr", n, guarded<fInstr>, user);
    reg(db, "length", 1, guarded<fLength>, user);
    reg(db, "upper", 1, guarded<fUpper>, user);
    reg(db, "lower", 1, guarded<fLower>, user);
    reg(db, "initcap", 1, guarded<fInitcap>, user);
    for (int n = 2; n <= 3; ++n) {
        reg(db, "lpad", n, guarded<fLpad>, user);
        reg(db, "rpad", n, guarded<fRpad>, user);
        reg(db, "replace", n, guarded<fReplace>, user);
    }
    for (int n = 1; n <= 2; ++n) {
        reg(db, "ltrim", n, guarded<fLtrim>, user);
        reg(db, "rtrim", n, guarded<fRtrim>, user);
        reg(db, "trim", n, guarded<fTrim>, user);
    }
    reg(db, "translate", 3, guarded<fTranslate>, user);
    reg(db, "chr", 1, guarded<fChr>, user);
    reg(db, "ascii", 1, guarded<fAscii>, user);
}

}  // namespace db::fn
