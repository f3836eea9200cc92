#pragma once

namespace engine {
class Scene;
}

// "LoadingScene": the loading screen.
void BuildLoadingScene(engine::Scene& scene);
