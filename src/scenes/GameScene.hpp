#pragma once

namespace engine {
class Scene;
}

// "Scene1": the game.
void BuildGameScene(engine::Scene& scene);
