#pragma once

namespace engine {
class Scene;
}

// "ClassicMainMenu": the older main menu.
void BuildClassicMainMenuScene(engine::Scene& scene);
