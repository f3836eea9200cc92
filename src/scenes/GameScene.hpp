#pragma once
#include "scenes/HudWidgets.hpp"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

// What the game and the tutorial stand on: the camera, the backdrop with the chosen background, the music,
// the store's objects, the presenters, the HUD with the in-game menus, and the walls.
struct PlayField {
    engine::Camera* camera = nullptr;
    GameUI ui;
};
PlayField BuildPlayField(engine::Scene& scene);

// "Scene1": the game. Returns its in-game UI, for whoever needs to reach the buttons.
GameUI BuildGameScene(engine::Scene& scene);
