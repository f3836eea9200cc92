/*
 * Projects the object's pose and scaled size onto the screen and hands the picture over as a
 * turned rectangle centred there. Absolute scale means a negative scale keeps the picture's size
 * without mirroring it.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

void SpriteRenderer::Draw(RenderContext& ctx, const Camera& camera) {
    if (picture.empty()) return;
    const Transform* t = transform();
    const float ppu = camera.PixelsPerUnit();
    const glm::vec3 scale = glm::abs(t->lossyScale());
    const float w = size.x * scale.x * ppu, h = size.y * scale.y * ppu;
    if (w <= 0 || h <= 0) return;
    const glm::vec3 c = camera.WorldToScreenPoint(t->position());
    ctx.DrawPicture(picture, {c.x - w * 0.5f, c.y - h * 0.5f, w, h}, color_, ZAngleDegrees(t->rotation()));
}

}  // namespace engine
