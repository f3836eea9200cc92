#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 and UTF-16 conversions. The word list and the texts on screen are UTF-8; a letter cube carries
// one UTF-16 unit. Broken input never stops a conversion: each invalid or truncated sequence (its
// longest valid beginning, at least one byte) becomes one U+FFFD, and nothing is read past the end.
class kUtf {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point that starts at s[i] (i < s.size()); moves i past it (or past the broken sequence).
    static char32_t NextCodePoint(std::string_view s, std::size_t& i);
    static std::u16string Utf8ToUtf16(std::string_view s);
    // Surrogate pairs are joined; a lone surrogate becomes U+FFFD.
    static std::string Utf16ToUtf8(std::u16string_view s);
    // One UTF-16 unit on its own (a surrogate half becomes U+FFFD).
    static std::string ToUtf8(char16_t unit);
    static void AppendUtf8(std::string& out, char32_t cp);
    // Characters as the decoder counts them (a broken sequence is one).
    static std::size_t CodePointCount(std::string_view s);
    // Removes the last character as the decoder reads it.
    static void PopLastCodePoint(std::string& s);
};
