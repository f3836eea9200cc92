#include "scenes/MainMenuScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// What every scene carries and the menu music; the menu panels are still to come.
void BuildMainMenuScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddAudioManager(scene, {LoadClip("music/menu.wav")});
    AddPrefsObjects(scene);
}
