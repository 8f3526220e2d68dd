// Values packed into bytes: per value a tag and its value, integers as zigzag varints, texts and
// blobs with a varint length. The query model keeps its fetched rows so, and a cursor read into
// memory keeps its rows so.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/db/Value.h"

namespace db::packed {

enum PackTag : unsigned char { PackNull, PackInt, PackFloat, PackText, PackDate, PackBlob };

inline size_t varintSize(uint64_t v) {
    size_t n = 1;
    while (v >= 0x80) v >>= 7, ++n;
    return n;
}
inline unsigned char* putVarint(unsigned char* p, uint64_t v) {
    while (v >= 0x80) *p++ = static_cast<unsigned char>(v | 0x80), v >>= 7;
    *p++ = static_cast<unsigned char>(v);
    return p;
}
inline uint64_t getVarint(const unsigned char*& p) {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        unsigned char b = *p++;
        v |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
}
inline uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
inline int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

inline size_t packedSize(const Value& v) {
    const auto& raw = v.raw();
    switch (raw.index()) {
    case 1: return 1 + varintSize(zigzag(std::get<1>(raw)));
    case 2:
    case 4: return 1 + sizeof(double);
    case 3: return 1 + varintSize(std::get<3>(raw).size()) + std::get<3>(raw).size();
    case 5: return 1 + varintSize(std::get<5>(raw).size()) + std::get<5>(raw).size();
    default: return 1;
    }
}

inline unsigned char* pack(unsigned char* p, const Value& v) {
    const auto& raw = v.raw();
    switch (raw.index()) {
    case 1:
        *p++ = PackInt;
        return putVarint(p, zigzag(std::get<1>(raw)));
    case 2:
    case 4: {
        *p++ = raw.index() == 2 ? PackFloat : PackDate;
        double d = raw.index() == 2 ? std::get<2>(raw) : std::get<4>(raw).days;
        std::memcpy(p, &d, sizeof d);
        return p + sizeof d;
    }
    case 3: {
        const std::string& t = std::get<3>(raw);
        *p++ = PackText;
        p = putVarint(p, t.size());
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    case 5: {
        const Blob& b = std::get<5>(raw);
        *p++ = PackBlob;
        p = putVarint(p, b.size());
        if (!b.empty()) std::memcpy(p, b.data(), b.size());
        return p + b.size();
    }
    default:
        *p++ = PackNull;
        return p;
    }
}

inline Value unpack(const unsigned char*& p) {
    const unsigned char tag = *p++;
    switch (tag) {
    case PackInt: return Value(static_cast<long long>(unzigzag(getVarint(p))));
    case PackFloat:
    case PackDate: {
        double d;
        std::memcpy(&d, p, sizeof d);
        p += sizeof d;
        return tag == PackDate ? Value::date(d) : Value(d);
    }
    case PackText: {
        size_t n = size_t(getVarint(p));
        std::string t(reinterpret_cast<const char*>(p), n);
        p += n;
        return Value(std::move(t));
    }
    case PackBlob: {
        size_t n = size_t(getVarint(p));
        Blob b(p, p + n);
        p += n;
        return Value(std::move(b));
    }
    default: return Value();
    }
}

// As unpack, into a value kept from row to row: a text goes into the text it already holds
// (no allocation while that has the room), so a cursor reading its buffered rows allocates
// nothing per text of the same column.
inline void unpackInto(const unsigned char*& p, Value& out) {
    if (*p != PackText) {
        out = unpack(p);
        return;
    }
    ++p;
    const size_t n = size_t(getVarint(p));
    out.assignText(reinterpret_cast<const char*>(p), n);
    p += n;
}

}  // namespace db::packed
