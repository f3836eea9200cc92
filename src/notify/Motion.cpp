/*
 * Decides whether decoration may move and supplies the fades that replace it. Reduced asks the
 * access options on every call, and Punch starts nothing while it holds. TurnAlpha turns elapsed
 * time into a strength, which a caller passes to Fade::Apply frame by frame.
 */
#include "notify/Motion.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "persistence/AccessOptions.hpp"

namespace Motion {

bool Reduced() { return AccessOptions::ReducedMotion(); }

engine::TweenHandle Punch(engine::GameObject* go, glm::vec3 amount, float duration) {
    if (Reduced()) return {};
    return engine::Tween::PunchScale(go, amount, duration);
}

float TurnAlpha(double t, double span, double fade) {
    // Without a positive fade there is nothing to divide by: the strength is 1 from 0 up to but
    // not including span, otherwise 0.
    if (!(fade > 0)) return t >= 0 && t < span ? 1.0f : 0.0f;
    // With span 4 and fade 0.3, t 0.15 gives 0.5, t 2 gives 1 and t 3.85 gives 0.5 again. A span
    // shorter than two fades does not reach 1: span 0.4 peaks at about 0.67.
    const double in = t / fade, out = (span - t) / fade;
    return static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
}

Fade::Fade(engine::GameObject* go) {
    if (!go) return;
    for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>(true))
        graphics_.emplace_back(engine::Ref<engine::Graphic>(g), g->alpha());
    for (engine::TextMesh* t : go->GetComponentsInChildren<engine::TextMesh>(true))
        texts_.emplace_back(engine::Ref<engine::TextMesh>(t), t->color().a);
    for (engine::ShapeRenderer* sh : go->GetComponentsInChildren<engine::ShapeRenderer>(true))
        shapes_.push_back({engine::Ref<engine::ShapeRenderer>(sh), sh->fillColor().a, sh->gradientBottom().a,
                           sh->gradientTop().a, sh->outlineColor().a});
}

// Scales the recorded alphas, not the current ones, so repeated calls do not compound and strength
// 1 restores the start.
void Fade::Apply(float strength) {
    for (auto& [g, base] : graphics_)
        if (engine::Graphic* graphic = g.Get()) graphic->SetAlpha(base * strength);
    for (auto& [t, base] : texts_)
        if (engine::TextMesh* text = t.Get()) text->SetColor(text->color().WithAlpha(base * strength));
    for (ShapeAlphas& s : shapes_)
        if (engine::ShapeRenderer* sh = s.shape.Get()) {
            sh->SetFillColor(sh->fillColor().WithAlpha(s.fill * strength));
            sh->SetGradientBottom(sh->gradientBottom().WithAlpha(s.bottom * strength));
            sh->SetGradientTop(sh->gradientTop().WithAlpha(s.top * strength));
            sh->SetOutlineColor(sh->outlineColor().WithAlpha(s.outline * strength));
        }
}

}  // namespace Motion
