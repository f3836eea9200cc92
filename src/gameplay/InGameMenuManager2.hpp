#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}
class GameStatsModel;

// The game controller's link to its screens: the HUD, the pause menu and the result menu (their root
// objects). The controller shows and hides the menus and fills them through this.
class InGameMenuManager2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_HUDMenu;
    engine::Ref<engine::GameObject> m_ResultMenu;  // carries an InGameResultMenuManager
    engine::Ref<engine::GameObject> m_PauseMenu;   // carries an InGamePauseMenuManager

    void SetPauseMenuData(const GameStatsModel& gameStats);
    void SetResultMenuData(const GameStatsModel& gameStats);

    // Whether each menu is showing now.
    bool IsPauseMenuOpen() const;
    bool IsResultMenuOpen() const;
};
