#pragma once
#include "scenes/HudWidgets.hpp"

namespace engine {
class Scene;
}

// A classic level: the game scene in classic dress. Its HUD shows the level's goal; the pause button
// and the back key go through the classic in-game menu (pause, win and a preview of the level with
// its skip button); reaching the goal's score wins the level.
GameUI BuildLevelScene(engine::Scene& scene, int level);
