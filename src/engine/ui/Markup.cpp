/*
 * Turns label text with inline bracket codes into styled runs, and encodes a colour back into such
 * a code. Classify decides whether a code starts at one offset; Parse, Strip and SymbolLength all
 * rely on it, so they agree on what counts as a code. Parse keeps bold, italic, underline and
 * strike as plain flags but colours as a stack. No state outlives a call.
 */
#include "engine/ui/Markup.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class Code { None, Color, Pop, Bold, BoldEnd, Italic, ItalicEnd, Underline, UnderlineEnd, Strike, StrikeEnd };

// The code at offset and its length.
Code Classify(std::string_view text, size_t offset, size_t& length, Color& color) {
    length = 0;
    if (offset >= text.size() || text[offset] != '[') return Code::None;
    size_t close = text.find(']', offset + 1);
    // The longest code, [RRGGBBAA], has its closing bracket 9 after the opening one, so a bracket
    // further off than 10 can't end a code.
    if (close == std::string_view::npos || close - offset > 10) return Code::None;
    std::string_view body = text.substr(offset + 1, close - offset - 1);
    length = close - offset + 1;
    if (body == "-") return Code::Pop;
    if (body == "b") return Code::Bold;
    if (body == "/b") return Code::BoldEnd;
    if (body == "i") return Code::Italic;
    if (body == "/i") return Code::ItalicEnd;
    if (body == "u") return Code::Underline;
    if (body == "/u") return Code::UnderlineEnd;
    if (body == "s") return Code::Strike;
    if (body == "/s") return Code::StrikeEnd;
    if (Markup::ParseColor(body, color)) return Code::Color;
    // Back to 0, since SymbolLength, and Strip through it, read only the length to tell a code
    // from plain text.
    length = 0;
    return Code::None;
}
}  // namespace

bool Markup::ParseColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 1 when there are six digits. FF8000 gives 1, 128/255 and 0; out is written only
    // once every pair has parsed.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::string Markup::EncodeColor(Color c) {
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    // Opacity is judged after rounding to a byte: an alpha of 0.999 becomes 255 and is left out,
    // while 0.5 becomes 128 and adds 80.
    if (byte(c.a) == 255) return fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

std::string Markup::Colorize(std::string_view text, Color c) {
    return fmt::format("[{}]{}[-]", EncodeColor(c), text);
}

size_t Markup::SymbolLength(std::string_view text, size_t offset) {
    size_t length = 0;
    Color c;
    Classify(text, offset, length, c);
    return length;
}

std::vector<Markup::Run> Markup::Parse(std::string_view text, bool encoding) {
    std::vector<Run> runs;
    std::vector<Color> colors;  // the colour stack; empty: the label's colour
    Run style;                  // the style in force, collecting its text
    // Ends the run being collected and starts the next one at the given offset. Empty text adds no
    // run, so codes side by side leave nothing between them.
    auto flush = [&](size_t next) {
        if (!style.text.empty()) runs.push_back(style);
        style.text.clear();
        style.sourceBegin = next;
    };
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\n') {
            flush(i);
            // flush has emptied the text and set sourceBegin to the newline, so the copy needs
            // only its flag; the style carries on over the break.
            Run br = style;
            br.lineBreak = true;
            runs.push_back(br);
            style.sourceBegin = ++i;
            continue;
        }
        size_t length = 0;
        Color c;
        Code code = encoding ? Classify(text, i, length, c) : Code::None;
        if (code == Code::None) {
            style.text.push_back(ch);
            ++i;
            continue;
        }
        // Text so far must go out under the old style before the code changes it: a[FF0000]b gives
        // a at 0 and b at 9.
        flush(i);
        switch (code) {
            case Code::Color: colors.push_back(c); break;
            case Code::Pop:
                // A [-] with no colour open changes nothing, but is still left out of the text.
                if (!colors.empty()) colors.pop_back();
                break;
            case Code::Bold: style.bold = true; break;
            case Code::BoldEnd: style.bold = false; break;
            case Code::Italic: style.italic = true; break;
            case Code::ItalicEnd: style.italic = false; break;
            case Code::Underline: style.underline = true; break;
            case Code::UnderlineEnd: style.underline = false; break;
            case Code::Strike: style.strike = true; break;
            case Code::StrikeEnd: style.strike = false; break;
            case Code::None: break;
        }
        style.hasColor = !colors.empty();
        style.color = style.hasColor ? colors.back() : Color::White();
        i += length;
        style.sourceBegin = i;
    }
    flush(i);
    return runs;
}

std::string Markup::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (size_t n = SymbolLength(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace engine
