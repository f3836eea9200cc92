/*
 * Switches the classic menu's panels: begin shows the panel that the current state's panel()
 * returns and end hides it. The states differ in which reference they read from the menu's
 * screens. A null panel is skipped, so a state change still goes through.
 */
#include "menus/MainMenuStates.hpp"

#include "engine/core/GameObject.hpp"
#include "menus/MainMenu.hpp"

namespace classic {

void PanelState::begin() {
    if (engine::GameObject* p = panel()) p->SetActive(true);
}

void PanelState::end() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
}

engine::GameObject* Main::panel() const { return context->screens.menu_Main.Get(); }
engine::GameObject* Options::panel() const { return context->screens.menu_Options.Get(); }
engine::GameObject* LevelSelect::panel() const { return context->screens.menu_LevelSelect.Get(); }
engine::GameObject* Stats::panel() const { return context->screens.menu_Stats.Get(); }
engine::GameObject* SkillChart::panel() const { return context->screens.menu_SkillChart.Get(); }
engine::GameObject* Store::panel() const { return context->screens.menu_Store.Get(); }

void Store::begin() {
    // The figure is written before the panel appears, so the store does not open with an old
    // amount.
    context->RefreshStore();
    PanelState::begin();
}

}  // namespace classic
