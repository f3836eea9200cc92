/*
 * Strict UTF-8 decoding, UTF-8 encoding and the conversions to and from UTF-16 built on them.
 * NextCodePoint is the one decoder: Utf8ToUtf16, CodePointCount and PopLastCodePoint all step
 * through it, so they agree on where a character starts and ends, even in broken text. AppendUtf8
 * is the matching encoder, fed by Utf16ToUtf8. Nothing is kept between calls; the caller's index
 * carries the position.
 */
#include "util/kUtf.hpp"

namespace {
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
}  // namespace

char32_t kUtf::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Continuation bytes after the lead; the first one has a narrower range for some leads, which
    // rules out overlong forms, surrogates and values above U+10FFFF.
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: 0x1F for one continuation byte, 0x0F for two, 0x07
    // for three.
    char32_t cp = b & (0x3F >> need);
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) {
            i += k;
            return kReplacement;
        }
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (c < lo || c > hi) {
            // Skips the lead and the continuation bytes accepted so far, but not the offending
            // byte, which is decoded afresh: E2 41 gives U+FFFD and then 'A'.
            i += k;
            return kReplacement;
        }
        // The narrowed range holds for the first continuation byte only.
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += need + 1;
    return cp;
}

std::u16string kUtf::Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = NextCodePoint(s, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its top ten bits give D83D and its low ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

void kUtf::AppendUtf8(std::string& out, char32_t cp) {
    if (IsSurrogate(cp) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string kUtf::Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone half becomes U+FFFD
        }
    }
    return out;
}

std::string kUtf::ToUtf8(char16_t unit) { return Utf16ToUtf8(std::u16string_view(&unit, 1)); }

std::size_t kUtf::CodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) NextCodePoint(s, i);
    return n;
}

void kUtf::PopLastCodePoint(std::string& s) {
    // Walks from the front because only the decoder knows where a broken sequence begins. For an
    // empty string last stays 0 and the erase removes nothing.
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size();) {
        last = i;
        NextCodePoint(s, i);
    }
    s.erase(last);
}
