#include "scenes/LoadingScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// So far only what every scene carries; the loader, its caption and progress display are still to come.
void BuildLoadingScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
