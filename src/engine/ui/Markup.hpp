#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderContext.hpp"

namespace engine {

// Inline codes of label texts:
//   [RRGGBB] or [RRGGBBAA]  colour of the following text (hex), until the matching [-]
//   [-]                     back to the colour before
//   [b] [/b]  bold    [u] [/u]  underline    [s] [/s]  strike through    [i] [/i]  italic (drawn upright)
// Anything else in brackets is plain text.
class Markup {
public:
    struct Run {
        std::string text;        // never holds a line break
        size_t sourceBegin = 0;  // offset of text in the source
        Color color = Color::White();
        bool hasColor = false;  // false: the label's own colour
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        bool lineBreak = false;  // a "\n" of the source; text is empty
    };

    // The text split into runs of one style; with encoding off the codes are plain text.
    static std::vector<Run> Parse(std::string_view text, bool encoding = true);
    // The text as printed: codes removed.
    static std::string Strip(std::string_view text);
    // Length of the code that starts at offset, 0 when none does (for effects that walk a text).
    static size_t SymbolLength(std::string_view text, size_t offset);
    // "RRGGBB" or "RRGGBBAA" (no brackets) -> colour; false when malformed.
    static bool ParseColor(std::string_view hex, Color& out);
    // "RRGGBB", or "RRGGBBAA" when the colour is not opaque.
    static std::string EncodeColor(Color c);
    // "[RRGGBB]text[-]".
    static std::string Colorize(std::string_view text, Color c);
};

}  // namespace engine
