#pragma once

namespace engine {
class Scene;
}

// "MainMenu": the main menu.
void BuildMainMenuScene(engine::Scene& scene);
