#include "engine/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

void ShapeRenderer::Draw(RenderContext& ctx, const Camera& camera) {
    const Transform* t = transform();
    const float ppu = camera.PixelsPerUnit();
    const glm::vec3 scale = glm::abs(t->lossyScale());
    const glm::vec3 c = camera.WorldToScreenPoint(t->position());
    const float angle = ZAngleDegrees(t->rotation());
    const float border = outlineWidth * std::min(scale.x, scale.y) * ppu;
    const bool outlined = border > 0 && outlineColor_.a > 0;
    const bool opaque = gradient ? (gradientBottom_.a >= 1 && gradientTop_.a >= 1) : fillColor_.a >= 1;
    // An outline under an opaque fill is the outline's shape filled, with the fill inset on top:
    // fewer triangles than a stroke, and no seam between the two.
    const bool underlay = outlined && opaque && border >= 1;
    // Otherwise the fill stops halfway into the stroke, so its soft edge does not tint the outline's.
    const float inset = underlay ? border : (outlined && border >= 2 ? border * 0.5f : 0.0f);

    auto fill = [&](const ScreenRect& r, float radius) {
        if (gradient)
            ctx.FillRectGradient(r, gradientBottom_, gradientTop_, radius, angle);
        else
            ctx.FillRect(r, fillColor_, radius, angle);
    };
    if (kind == ShapeKind::Circle) {
        const float r = 0.5f * size.x * std::max(scale.x, scale.y) * ppu;
        if (r <= 0) return;
        if (underlay) ctx.FillCircle({c.x, c.y}, r, outlineColor_);
        const float fr = r - inset;
        if (fr > 0) {
            if (gradient)
                fill({c.x - fr, c.y - fr, 2 * fr, 2 * fr}, fr);
            else
                ctx.FillCircle({c.x, c.y}, fr, fillColor_);
        }
        if (outlined && !underlay) ctx.StrokeCircle({c.x, c.y}, r, outlineColor_, border);
        return;
    }
    RenderContext::BoxLook look;
    look.size = {size.x * scale.x * ppu, size.y * scale.y * ppu};
    look.radius = cornerRadius * std::min(scale.x, scale.y) * ppu;
    look.bottom = gradient ? gradientBottom_ : fillColor_;
    look.top = gradient ? gradientTop_ : fillColor_;
    look.gradient = gradient;
    look.outline = outlineColor_;
    look.border = border;
    ctx.DrawBox(look, {c.x, c.y}, angle);
}

}  // namespace engine
