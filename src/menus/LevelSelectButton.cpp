/*
 * Shows one level's stored status as text, colour and pressability, and loads that level's scene
 * on a press. Awake connects the click once, while each enabling runs Refresh, so a status changed
 * while the panel was hidden appears when it returns. The status is read anew from ClassicLevels
 * each time and not kept here.
 */
#include "menus/LevelSelectButton.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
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
// The face of the button tells the status at a glance.
engine::Color FaceColour(LevelFinishStatus s) {
    switch (s) {
        case LevelFinishStatus::Locked: return {0.30f, 0.33f, 0.42f, 1};
        case LevelFinishStatus::Unlocked: return {0.22f, 0.52f, 0.88f, 1};
        case LevelFinishStatus::Skipped: return {0.88f, 0.52f, 0.18f, 1};
        case LevelFinishStatus::Finished: return {0.26f, 0.66f, 0.32f, 1};
    }
    return engine::Color::White();
}
engine::Color Lighter(engine::Color c) {
    return {std::min(1.0f, c.r * 1.18f + 0.06f), std::min(1.0f, c.g * 1.18f + 0.06f),
            std::min(1.0f, c.b * 1.18f + 0.06f), c.a};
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
    if (auto* face = gameObject()->GetComponent<engine::Image>()) {
        face->color = FaceColour(s);
        // Derived from the face colour just set, so the gradient follows the status too.
        face->gradientTop = Lighter(face->color);
    }
    if (engine::Label* l = label_Status.Get()) {
        l->SetText(StatusText(s));
        l->color = s == LevelFinishStatus::Locked ? engine::Color{0.70f, 0.72f, 0.80f, 1} : engine::Color::White();
    }
}

void LevelSelectButton::PlayLevel() {
    // Checked again because this method is public and can be called without going through the
    // disabled button.
    if (ClassicLevels::Status(level) == LevelFinishStatus::Locked) return;
    const int index = ClassicLevels::SceneIndexOf(level);
    // A level without a scene gives a negative index, and the press then does nothing.
    if (index >= 0) SceneLoader::LoadScene(index);
}
