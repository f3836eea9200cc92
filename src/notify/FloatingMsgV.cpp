/*
 * Plays and clears one line of text whose path and fade are run by two tween components. Show
 * always goes through Reset, so each showing starts from rewound tweens, whatever was still
 * playing. While motion is reduced the path tween stays disabled, and a separate engine tween
 * brings the text in before the alpha tween takes it out.
 */
#include "notify/FloatingMsgV.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Label.hpp"
#include "notify/Motion.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"

void FloatingMsgV::Reset() {
    if (engine::GameObject* go = FloatingMsgGO.Get()) {
        go->SetActive(false);
        // A fade in left running would go on writing alpha over the next showing.
        if (fadingIn_) engine::Tween::Stop(go);
    }
    fadingIn_ = false;
    if (UITweenPosition* pos = tweenPos_FloatingMsgGO.Get()) {
        pos->SetEnabled(false);
        pos->ResetToBeginning();
    }
    if (UITweenAlpha* alpha = tweenAlpha_FloatingMsgGO.Get()) {
        alpha->SetEnabled(false);
        alpha->ResetToBeginning();
    }
}

void FloatingMsgV::Show(const std::string& msg, std::optional<engine::Color> msgColor) {
    Reset();
    if (engine::GameObject* go = FloatingMsgGO.Get()) go->SetActive(true);
    if (engine::Label* label = label_FloatingMsg.Get()) {
        label->SetText(msg);
        label->SetColor(msgColor.value_or(NotifyColors::white));
    }
    // Reduced motion: it stays where it would start to rise, fading in, then out as it would have.
    const bool still = Motion::Reduced();
    if (UITweenPosition* pos = tweenPos_FloatingMsgGO.Get()) {
        if (still) {
            pos->SetPosition(pos->from);
        } else {
            pos->SetEnabled(true);
            pos->PlayForward();
        }
    }
    if (UITweenAlpha* alpha = tweenAlpha_FloatingMsgGO.Get()) {
        alpha->SetEnabled(true);
        alpha->PlayForward();
        if (still) {
            // The fade out waits its delay; the fade in fits in it.
            engine::Ref<UITweenAlpha> a(alpha);
            // The fade in ends at the alpha the fade out starts from: with a start of 0.8, halfway
            // through gives 0.4.
            const float full = alpha->from;
            alpha->SetValue(0);
            fadingIn_ = true;
            // A delay of 0.2 cuts the 0.3 second fade in to 0.2, so the two do not overlap.
            engine::Tween::Value(FloatingMsgGO.Get(), 0.0f, 1.0f, std::min(Motion::kFadeSeconds, alpha->delay),
                                 [a, full](float v) {
                                     if (UITweenAlpha* t = a.Get()) t->SetValue(full * v);
                                 },
                                 engine::Ease::Linear);
        }
    }
}
