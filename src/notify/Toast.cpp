#include "notify/Toast.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Label.hpp"
#include "notify/UITweenAlpha.hpp"

void Toast::ShowToastMsg(const std::string& msg) {
    gameObject()->SetActive(true);
    StartRoutine(ShowRoutine(msg));
}

engine::Routine Toast::ShowRoutine(std::string msg) {
    if (engine::Label* label = m_Message.Get()) label->SetText(msg);
    if (UITweenAlpha* a = m_TweenAlphaText.Get()) a->PlayForward();
    if (UITweenAlpha* a = m_TweenAlphaImage.Get()) a->PlayForward();
    // Real time: a toast confirms a save made from the pause menu, where game time stands still.
    co_await engine::WaitRealtime(kLifetime);
    engine::GameObject* go = gameObject();
    engine::Destroy(go);
    go->SetActive(false);
}
