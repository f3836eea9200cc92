#include "menus/LevelSelectButton.hpp"

#include <cmath>
#include <string>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/tween/Tween.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationManager.hpp"
#include "notify/Motion.hpp"
#include "settings/Language.hpp"

namespace {
const char* StatusText(LevelFinishStatus s) {
    switch (s) {
        case LevelFinishStatus::Locked: return Tr("Locked");
        case LevelFinishStatus::Unlocked: return Tr("Play");
        case LevelFinishStatus::Skipped: return Tr("Skipped");
        case LevelFinishStatus::Finished: return Tr("Finished");
    }
    return "";
}
}  // namespace

void LevelSelectButton::Awake() {
    if (auto* b = gameObject()->GetComponent<engine::Button>())
        b->onClick.Add([self = engine::Ref<LevelSelectButton>(this)] {
            if (LevelSelectButton* l = self.Get()) l->PlayLevel();
        });
}

void LevelSelectButton::OnEnable() { Refresh(); }

void LevelSelectButton::Refresh() {
    const LevelFinishStatus s = ClassicLevels::Status(level);
    // The face tells the status at a glance, the status line in words.
    const Look& look = looks[static_cast<size_t>(s)];
    if (auto* face = gameObject()->GetComponent<engine::Image>()) {
        face->SetColor(look.face);
        face->SetGradientTop(look.top);
    }
    if (engine::Image* l = lip.Get()) l->SetColor(look.lip);
    if (engine::Label* l = label_Status.Get()) l->SetText(StatusText(s));
    for (const auto& line : lines)
        if (engine::Label* l = line.Get()) l->SetColor(look.text);
}

void LevelSelectButton::PlayLevel() {
    if (ClassicLevels::Status(level) == LevelFinishStatus::Locked) {
        RefuseLocked();
        return;
    }
    const int index = ClassicLevels::SceneIndexOf(level);
    if (index >= 0) SceneLoader::LoadScene(index);
}

std::string LevelSelectButton::UnlockHint(int level) {
    return TrF("Finish or skip level {0} first", level - 1);
}

void LevelSelectButton::RefuseLocked() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_ErrorMsg, 1.0f, 1.0f);
    if (UINotificationManager* notes = UINotificationManager::I()) notes->ShowToast(UnlockHint(level));
    engine::RectTransform* rt = transform()->AsRectTransform();
    if (!rt || Motion::Reduced()) return;  // the toast and the sound say it without the shake
    // A short shake about where it rests (taken once, so taps during a shake do not move it).
    if (!shaking_) restX_ = rt->anchoredPosition().x;
    shaking_ = true;
    engine::Ref<engine::RectTransform> ref(rt);
    engine::Ref<LevelSelectButton> self(this);
    const float rest = restX_;
    engine::Tween::Value(
        gameObject(), 0.0f, 1.0f, kShakeSeconds,
        [ref, rest](float t) {
            if (engine::RectTransform* r = ref.Get())
                r->SetAnchoredPosition({rest + kShakeAmplitude * std::sin(t * 6.2832f * 4) * (1 - t), r->anchoredPosition().y});
        },
        engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .OnComplete([self] {
            if (LevelSelectButton* b = self.Get()) b->shaking_ = false;
        });
}
