#include "engine/render/RenderContext.hpp"

#include <algorithm>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void RenderContext::DrawBox(const BoxLook& b, glm::vec2 c, float angle) {
    const float w = b.size.x, h = b.size.y;
    if (w <= 0 || h <= 0) return;
    const bool outlined = b.border > 0 && b.outline.a > 0;
    const bool opaque = b.bottom.a >= 1 && b.top.a >= 1;
    // An outline under an opaque fill is the outline's shape filled, with the fill inset on top:
    // fewer triangles than a stroke, and no seam between the two.
    const bool underlay = outlined && opaque && b.border >= 1;
    // Otherwise the fill stops halfway into the stroke, so its soft edge does not tint the outline's.
    const float inset = underlay ? b.border : (outlined && b.border >= 2 ? b.border * 0.5f : 0.0f);
    const ScreenRect r{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (underlay) FillRect(r, b.outline, b.radius, angle);
    if (w > 2 * inset && h > 2 * inset) {
        const ScreenRect f{r.x + inset, r.y + inset, w - 2 * inset, h - 2 * inset};
        const float radius = std::max(b.radius - inset, 0.0f);
        if (!b.gradient)
            FillRect(f, b.bottom, radius, angle);
        else
            FillRectGradient(f, b.bottom, b.top, radius, angle);
    }
    if (outlined && !underlay) StrokeRect(r, b.outline, b.border, b.radius, angle);
}

Color Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return White();
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return White();
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
