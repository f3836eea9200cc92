#include "scenes/MainMenuScene.hpp"

#include "engine/core/Scene.hpp"
#include "scenes/SceneParts.hpp"

// The menu panels come with the main menu; the menu music plays already.
void BuildMainMenuScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddAudioManager(scene, {LoadClip("music/menu.wav")});
    AddPrefsObjects(scene);
}
