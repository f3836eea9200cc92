#include "notify/FloatingMsgV.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"

void FloatingMsgV::Reset() {
    if (engine::GameObject* go = FloatingMsgGO.Get()) go->SetActive(false);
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
    if (UITweenPosition* pos = tweenPos_FloatingMsgGO.Get()) {
        pos->SetEnabled(true);
        pos->PlayForward();
    }
    if (UITweenAlpha* alpha = tweenAlpha_FloatingMsgGO.Get()) {
        alpha->SetEnabled(true);
        alpha->PlayForward();
    }
}
