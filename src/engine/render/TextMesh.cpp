/*
 * Turns world-sized text into whole-pixel font sizes for drawing, and measures its size without a
 * camera.
 */
#include "engine/render/TextMesh.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextMetrics.hpp"

namespace engine {
namespace {
// Text is measured at a fixed size and scaled, so the answer does not depend on the window.
constexpr int kMeasureSize = 100;
}

// Only the vertical scale counts: size 0.5 at scale 1 and 90 pixels per unit gives 45.
int TextMesh::PixelSize(const Camera& camera) const {
    const float scale = std::abs(transform()->lossyScale().y);
    return static_cast<int>(std::lround(characterSize * scale * camera.PixelsPerUnit()));
}

glm::vec2 TextMesh::LocalSize() const {
    return TextMetrics::Measure(text_, font, kMeasureSize) * (characterSize / kMeasureSize);
}

void TextMesh::Draw(RenderContext& ctx, const Camera& camera) {
    if (text_.empty()) return;
    const int px = PixelSize(camera);
    if (px <= 0) return;
    const Transform* t = transform();
    const glm::vec3 s = camera.WorldToScreenPoint(t->position());
    const float angle = ZAngleDegrees(t->rotation());
    if (glow && glowColor_.a > 0) {
        const float scale = std::abs(t->lossyScale().y);
        const int radius = static_cast<int>(std::lround(glowWidth * scale * camera.PixelsPerUnit()));
        // The halo goes first so the text lands on top; a radius that rounds to 0 is skipped.
        if (radius > 0) ctx.DrawTextGlow(text_, font, px, {s.x, s.y}, anchor, glowColor_, radius, angle);
    }
    ctx.DrawText(text_, font, px, {s.x, s.y}, anchor, color_, angle);
}

}  // namespace engine
