#include "scenes/TutorialScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// The tutorial controller and its scripted letters come with the tutorial game.
void BuildTutorialScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddPrefsObjects(scene);
}
