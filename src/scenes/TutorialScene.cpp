#include "scenes/TutorialScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// So far only what every scene carries; the tutorial controller and its letters are still to come.
void BuildTutorialScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
