#pragma once
#include "notify/TweenOnChangeTextEffect.hpp"

// The flash on change for the canvas kit's text-mesh labels.
class TweenOnChangeTextEffectTMP : public TweenOnChangeTextEffect {
public:
    engine::Ref<engine::Label> mSelectedWordText;

protected:
    engine::Ref<engine::Label>& WatchedLabel() override { return mSelectedWordText; }
    const char* EffectName() const override { return "TweenOnChangeTextEffectTMP"; }
};
