#include "scenes/BuildList.hpp"

#include "menus/ClassicLevels.hpp"
#include "scenes/ClassicMainMenuScene.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/Theme.hpp"
#include "scenes/TutorialScene.hpp"

std::vector<engine::SceneManager::Entry> MakeBuildList() {
    // The game loads the main menu by index 0 and the game by index 1; the tutorial is index 3.
    std::vector<engine::SceneManager::Entry> list = {
        {"MainMenu", BuildMainMenuScene},
        {"Scene1", BuildGameScene},
        {"ClassicMainMenu", BuildClassicMainMenuScene},
        {"Tutorial", BuildTutorialScene},
        {"LoadingScene", BuildLoadingScene},
        // A physics playground for developers, after the game's scenes.
        {"Demo", BuildDemoScene},
    };
    // The classic levels follow, at the indices ClassicLevels gives them.
    for (int level = 1; level <= ClassicLevels::Count; ++level) {
        list.push_back({ClassicLevels::SceneName(level), [level](engine::Scene& s) { BuildLevelScene(s, level); }});
    }
    // Each scene is built in the stored palette and text size.
    for (auto& e : list)
        e.build = [build = std::move(e.build)](engine::Scene& s) {
            Theme::ApplyStored();
            build(s);
        };
    return list;
}
