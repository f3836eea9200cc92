#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

// On the main panel: the button that resumes the saved game.
class MainMenuController : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_LoadButtonGo;
};
