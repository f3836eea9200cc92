/*
 * Hides the label when enabled, waits, reads the target number from the label's own text and then
 * counts up to it in that same label. Since the label is both source and display, a count cut
 * short has to put the whole number back. The sound task is static, so counters that start close
 * together share one.
 */
#include "notify/LerpDigitsTextEffect.hpp"

#include <string>

#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/tween/Tween.hpp"
#include "notify/Motion.hpp"
#include "engine/ui/Label.hpp"
#include "util/kString.hpp"
#include "util/kTween.hpp"

LerpDigitsTextEffect::~LerpDigitsTextEffect() = default;

void LerpDigitsTextEffect::Awake() {
    uiLabel = GetComponent<engine::Label>();
    if (!uiLabel) engine::Log::Error("Target label not found, can't lerp values");
}

void LerpDigitsTextEffect::OnEnable() {
    engine::Label* label = uiLabel.Get();
    if (!label) return;
    label->SetEnabled(false);
    StartRoutine(ShowAndCount());
}

void LerpDigitsTextEffect::OnDisable() {
    // The flag is set only once initialValue has been read, so hiding during the delay leaves the
    // label's text alone.
    if (!counting_) return;
    counting_ = false;
    if (engine::Label* label = uiLabel.Get()) label->SetText(std::to_string(initialValue));
}

engine::Routine LerpDigitsTextEffect::ShowAndCount() {
    co_await engine::Wait(kShowDelay);
    engine::Label* label = uiLabel.Get();
    if (!label) co_return;
    const auto value = kString::GetIntFromString(label->text());
    label->SetEnabled(true);
    // Without digits there is nothing to count to: the text shows as it is.
    if (!value) co_return;
    initialValue = *value;
    label->SetText(std::to_string(0));
    counting_ = true;
    kTween::LerpFloat(
        this, 0.0f, static_cast<float>(initialValue),
        [this, ref = engine::Ref<engine::Label>(label)](float v, Phase phase) {
            engine::Label* l = ref.Get();
            if (!l) return;
            // The cast drops the fraction, so 41.7 shows as 41.
            l->SetText(std::to_string(static_cast<int>(v)));
            if (phase != Phase::End) return;
            // From here the label holds its final figure, and OnDisable has nothing to restore.
            counting_ = false;
            Motion::Punch(l->gameObject(), {0.19f, 0.19f, 0.0f}, 0.7f);
        },
        lerpTime, false);
    if (!task_PlayDigitLerpSound || !task_PlayDigitLerpSound->Running()) {
        // The audio manager carries the sound, so a counter hidden meanwhile does not cut it short.
        engine::Component* owner = AudioMgr::I();
        task_PlayDigitLerpSound = std::make_unique<engine::TaskHandle>(owner ? owner : this, PlayDigitLerpSound());
    }
}

engine::Routine LerpDigitsTextEffect::PlayDigitLerpSound() {
    // The routine also waits after the last note, so it lasts about 0.6 seconds, and a counter
    // starting within that time adds no second sound.
    for (int i = 0; i < kNotes; ++i) {
        if (AudioMgr* audio = AudioMgr::I())
            audio->PlaySound(audio->aud_CoinPicked, 1.0f, kTween::LerpMinMaxValuePair(static_cast<float>(i), 0, 6, 1, 1.5f));
        co_await engine::Wait(kNoteInterval);
    }
}
