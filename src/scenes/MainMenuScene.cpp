#include "scenes/MainMenuScene.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

namespace {
constexpr int kGameScene = 1;

void Click() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
}  // namespace

// What every scene carries, the menu music, and a small start panel: play, and resume a saved game when
// there is one. The full main menu with its panels replaces the panel later.
void BuildMainMenuScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    AddAudioManager(scene, {LoadClip("music/menu.wav")});
    AddPrefsObjects(scene);

    using engine::UIFactory;
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "MenuCanvas", 10);
    UIFactory::CreateEventSystem(scene);
    engine::Transform* root = canvas->transform();
    engine::Label* title = UIFactory::CreateLabel(scene, root, "Title", "VORNEL", 84, engine::Color::White(),
                                                  {480, 110}, {0, 220});
    title->font = "bold";
    UIFactory::CreateLabel(scene, root, "Subtitle", "tap the letters, spell a word", 26,
                           engine::Color{0.72f, 0.74f, 0.9f, 1}, {480, 40}, {0, 150});

    engine::Button* play = UIFactory::CreateButton(scene, root, "PlayButton", "Play", {300, 84}, {0, -40},
                                                   engine::Color{0.98f, 0.62f, 0.2f, 1});
    play->onClick.Add([] {
        Click();
        engine::SceneManager::LoadScene(kGameScene);
    });
    if (PlayerPrefsManager::GetLastSavedGame()) {
        engine::Button* resume = UIFactory::CreateButton(scene, root, "LoadButton", "Resume saved game",
                                                         {300, 72}, {0, -150});
        resume->onClick.Add([] {
            Click();
            PlayerPrefsManager::SetLoadButtonClicked(1);
            engine::SceneManager::LoadScene(kGameScene);
        });
    }
}
