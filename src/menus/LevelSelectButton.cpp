#include "menus/LevelSelectButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/SceneLoader.hpp"

namespace {
const char* StatusText(LevelFinishStatus s) {
    switch (s) {
        case LevelFinishStatus::Locked: return "Locked";
        case LevelFinishStatus::Unlocked: return "Play";
        case LevelFinishStatus::Skipped: return "Skipped";
        case LevelFinishStatus::Finished: return "Finished";
    }
    return "";
}
engine::Color StatusColour(LevelFinishStatus s) {
    switch (s) {
        case LevelFinishStatus::Locked: return {0.55f, 0.55f, 0.55f, 1};
        case LevelFinishStatus::Unlocked: return {1.0f, 0.92f, 0.35f, 1};
        case LevelFinishStatus::Skipped: return {0.95f, 0.62f, 0.35f, 1};
        case LevelFinishStatus::Finished: return {0.55f, 0.95f, 0.55f, 1};
    }
    return engine::Color::White();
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
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->SetInteractable(s != LevelFinishStatus::Locked);
    if (engine::Label* l = label_Status.Get()) {
        l->SetText(StatusText(s));
        l->color = StatusColour(s);
    }
}

void LevelSelectButton::PlayLevel() {
    if (ClassicLevels::Status(level) == LevelFinishStatus::Locked) return;
    const int index = ClassicLevels::SceneIndexOf(level);
    if (index >= 0) SceneLoader::LoadScene(index);
}
