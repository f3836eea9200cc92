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
    const bool outlined = border > 0 && outlineColor.a > 0;
    if (kind == ShapeKind::Circle) {
        const float r = 0.5f * size.x * std::max(scale.x, scale.y) * ppu;
        if (r <= 0) return;
        const float fr = outlined && border >= 2 ? r - border * 0.5f : r;
        if (gradient)
            ctx.FillRectGradient({c.x - fr, c.y - fr, 2 * fr, 2 * fr}, gradientBottom, gradientTop, fr, angle);
        else
            ctx.FillCircle({c.x, c.y}, fr, fillColor);
        if (outlined) ctx.StrokeCircle({c.x, c.y}, r, outlineColor, border);
        return;
    }
    const float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    if (w <= 0 || h <= 0) return;
    const ScreenRect r{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    const float radius = cornerRadius * std::min(scale.x, scale.y) * ppu;
    // Under an outline the fill stops halfway into it, so its soft edge does not tint the outline's.
    const float inset = outlined && border >= 2 ? border * 0.5f : 0.0f;
    const ScreenRect f{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    if (gradient)
        ctx.FillRectGradient(f, gradientBottom, gradientTop, std::max(radius - inset, 0.0f), angle);
    else
        ctx.FillRect(f, fillColor, std::max(radius - inset, 0.0f), angle);
    if (outlined) ctx.StrokeRect(r, outlineColor, border, radius, angle);
}

}  // namespace engine
