/*
 * Paints a shape or picture whole, as a clipped part, or as an arc of dots, then strokes the
 * outline over it. The outline follows the full rectangle even when the fill shows only a part.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::SetFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

void Image::PaintShape(RenderContext& ctx, const ScreenRect& rect, float radius, float angle, Color c) {
    // A picture wins over the gradient, and the gradient over the plain fill; only the plain fill
    // uses the radius.
    if (!picture.empty())
        ctx.DrawPicture(picture, rect, c, angle);
    else if (useGradient)
        ctx.VerticalGradient(rect, c, Multiply(gradientTop_, tint()));
    else
        ctx.FillRect(rect, c, radius, angle);
}

void Image::Paint(RenderContext& ctx, const ScreenRect& rect, const WidgetPose& pose) {
    Color c = drawColor();
    // Clamped again because fillAmount is a public field that can be set without SetFillAmount.
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (c.a <= 0.0f || fill <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    float unit = std::abs(pose.scale.y);
    // At half the shorter side the ends are already round, so a larger radius is cut to that.
    float radius = std::min(cornerRadius * unit, std::min(rect.w, rect.h) * 0.5f);

    if (fill >= 1.0f) {
        PaintShape(ctx, rect, radius, pose.angle, c);
    } else if (fillMethod == FillMethod::Radial360) {
        // No pie primitive: the filled part is an arc of overlapping dots inside the rectangle.
        float r = std::min(rect.w, rect.h) * 0.5f;
        float dot = std::max(1.0f, r * 0.14f);
        float path = r - dot;
        glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
        // Dots sit about 0.6 of their radius apart, so they overlap. A 100 x 100 rectangle at fill
        // 0.5 has dot 7 and path 43, which gives 32 steps.
        int steps = std::clamp(static_cast<int>(2.0f * std::numbers::pi_v<float> * path * fill / (dot * 0.6f)), 1, 180);
        for (int i = 0; i <= steps; ++i) {
            float a = fill * 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
            float th = std::numbers::pi_v<float> / 2.0f + (fillFromEnd ? a : -a);  // from the top, clockwise
            ctx.FillCircle(centre + path * glm::vec2(std::cos(th), std::sin(th)), dot, c);
        }
    } else {
        ScreenRect part = rect;
        if (fillMethod == FillMethod::Horizontal) {
            part.w = rect.w * fill;
            if (fillFromEnd) part.x = rect.x + rect.w - part.w;
        } else {
            part.h = rect.h * fill;
            if (fillFromEnd) part.y = rect.y + rect.h - part.h;
        }
        // The shape is painted at full size under a clip, so a partial fill cuts it off instead of
        // squeezing it.
        ctx.PushClip(part);
        PaintShape(ctx, rect, radius, pose.angle, c);
        ctx.PopClip();
    }
    if (outlineWidth > 0.0f) {
        Color oc = Multiply(outlineColor_, tint());
        if (oc.a > 0.0f) ctx.StrokeRect(rect, oc, outlineWidth * unit, radius, pose.angle);
    }
}

}  // namespace engine
