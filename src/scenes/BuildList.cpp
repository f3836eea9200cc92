#include "scenes/BuildList.hpp"

#include "scenes/DemoScene.hpp"

std::vector<engine::SceneManager::Entry> MakeBuildList() {
    return {
        {"Demo", BuildDemoScene},
    };
}
