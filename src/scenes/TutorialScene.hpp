#pragma once

namespace engine {
class Scene;
}

// "Tutorial": the tutorial game.
void BuildTutorialScene(engine::Scene& scene);
