/*
 * Disables the skip button beside it and greys its child "Label" unless the running scene's level
 * is Unlocked.
 */
#include "menus/ButtonLevelSkip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "menus/ClassicLevels.hpp"

void ButtonLevelSkip::OnEnable() {
    // Outside the level scenes CurrentLevel gives 0, whose status is Locked, so the button is
    // disabled there too.
    if (ClassicLevels::Status(ClassicLevels::CurrentLevel()) == LevelFinishStatus::Unlocked) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
    engine::Transform* child = transform()->Find("Label");
    engine::Label* label = child ? child->gameObject()->GetComponent<engine::Label>() : nullptr;
    if (!label) {
        engine::Log::Info("Child not fount!");
        return;
    }
    label->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
}
