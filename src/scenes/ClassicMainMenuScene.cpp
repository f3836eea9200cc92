#include "scenes/ClassicMainMenuScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// The older menu state machine and its panels come with their own builder work.
void BuildClassicMainMenuScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
