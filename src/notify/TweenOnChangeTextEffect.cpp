/*
 * Polls a label's text once per frame and, when it differs from the remembered one, runs a colour
 * fade and a scale punch together. Start records the label, its colour and its text, and the other
 * callbacks do nothing until that has succeeded.
 */
#include "notify/TweenOnChangeTextEffect.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "notify/Motion.hpp"
#include "engine/ui/Label.hpp"
#include "util/kTween.hpp"

void TweenOnChangeTextEffect::Start() {
    engine::Ref<engine::Label>& label = WatchedLabel();
    // WatchedLabel is virtual, so the found label lands in whichever field the subclass exposes.
    label = GetComponent<engine::Label>();
    if (!label) {
        engine::Log::Warningf("WARNING: {}: the label component was not found on '{}'; no flash on change",
                              EffectName(), gameObject()->name());
        return;
    }
    found_ = true;
    // Read once, before a flash can tint the label; both the fade's end and OnDisable rely on it.
    initialLabelColor = label->color();
    old_LabelText = label->text();
}

void TweenOnChangeTextEffect::Update() {
    if (!found_) return;
    engine::Label* label = WatchedLabel().Get();
    if (!label || label->text() == old_LabelText) return;
    // Remembered before the flash, so one change flashes once.
    old_LabelText = label->text();
    Flash();
}

void TweenOnChangeTextEffect::OnDisable() {
    if (!found_) return;
    if (engine::Label* label = WatchedLabel().Get()) label->SetColor(initialLabelColor);
}

void TweenOnChangeTextEffect::Flash() {
    const engine::Color from = highlightColor, to = initialLabelColor;
    kTween::LerpVector4(
        this, {from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a},
        [ref = WatchedLabel()](glm::vec4 c, Phase) {
            if (engine::Label* l = ref.Get()) l->SetColor(engine::Color{c.r, c.g, c.b, c.a});
        },
        kFadeSpeed, false);
    Motion::Punch(gameObject(), {0.19f, 0.19f, 0.0f}, 0.7f);
}
