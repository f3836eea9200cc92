#include "scenes/ClassicMainMenuScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// So far only what every scene carries; the older menu state machine and its panels are still to come.
void BuildClassicMainMenuScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
