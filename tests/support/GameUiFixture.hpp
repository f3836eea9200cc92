#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/GameState.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/HudWidgets.hpp"
#include "support/TestApp.hpp"

namespace test {

// The game scene with the in-game UI, as the game scene is put together; `ui` points into the scene.
struct GameWithUI {
    test::TestApp app{3};
    GameUI ui;
    GameManagerVornel* game = nullptr;

    // Build index 0 is an empty "MainMenu" so that the main-menu button has somewhere to go.
    GameWithUI() {
        app.LoadBuildList({{"MainMenu", [](engine::Scene&) {}},
                           {"Scene1",
                            [this](engine::Scene& s) {
                                ui = BuildGameScene(s);
                            }}},
                          1);
        app.Step();
        game = GameManagerVornel::I();
    }

    // The centre of a widget on the screen, in pixels.
    static glm::vec2 Centre(engine::Component* c) {
        engine::ScreenRect r = static_cast<engine::RectTransform*>(c->transform())->GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    // The state names the controller logged, in order.
    std::vector<std::string> LoggedStates() {
        std::vector<std::string> out;
        for (auto& l : app.log().Lines())
            for (int i = 0; i <= 9; ++i)
                if (l.text == ToString(static_cast<GameState>(i))) out.push_back(l.text);
        return out;
    }

    // How many times each text is on screen now: labels that are drawn (active, enabled, on an active canvas).
    std::map<std::string, int> VisibleTexts() {
        std::map<std::string, int> out;
        for (engine::Label* l : app.scene().FindObjectsOfType<engine::Label>())
            if (l->isActiveAndEnabled() && l->color.a > 0) ++out[l->printedText()];
        return out;
    }

    // Whether the button-click clip is playing on the effect pool.
    static bool ClickPlaying() {
        AudioMgr* audio = AudioMgr::I();
        if (!audio || !audio->aud_ButtonClick) return false;
        for (const AudioObject& o : AudioMgr::Pool())
            if (o.inUse && o.source && o.source->clip() == audio->aud_ButtonClick && o.source->isPlaying()) return true;
        return false;
    }
};

}  // namespace test
