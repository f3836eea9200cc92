#include "scenes/LoadingScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// The loader component, caption and progress display come with the scene loader.
void BuildLoadingScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
