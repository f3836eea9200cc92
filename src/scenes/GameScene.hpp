#pragma once
#include "scenes/HudWidgets.hpp"

namespace engine {
class Scene;
}

// "Scene1": the game. Returns its in-game UI, for whoever needs to reach the buttons.
GameUI BuildGameScene(engine::Scene& scene);
