// The game scene's menus by keyboard and controller.
#include <gtest/gtest.h>

#include "engine/app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {

// Plays scripted key and controller presses into the game scene and checks which control has the
// focus after each. Do sends one press and steps the app; Focused, State and Paused then read the
// outcome from the active scene and the current managers, so a scene must be loaded first. An
// empty name from Focused means that nothing holds the focus.
std::string Focused() {
    engine::EventSystem* es = engine::EventSystem::current();
    engine::Selectable* s = es ? es->focused() : nullptr;
    return s ? s->name() : "";
}

GameState State() { return GameManagerVornel::I()->GetCurrentGameState(); }
// Needs both signs of a pause: an open menu over a running clock does not count, nor does a
// stopped clock without the menu.
bool Paused() {
    auto* menus = engine::SceneManager::GetActiveScene()->FindObjectOfType<InGameMenuManager2>();
    return menus && menus->IsPauseMenuOpen() && engine::Time::timeScale == 0;
}

// {press, release} of a key or a controller button, then a few frames for the state to follow.
struct Press {
    // A key left at None sends Do to the controller button instead, so a Press uses one or the
    // other.
    engine::KeyCode key = engine::KeyCode::None;
    engine::PadButton pad = engine::PadButton::Count;
};

void Do(test::TestApp& app, Press p) {
    if (p.key != engine::KeyCode::None) {
        app.PressKey(p.key);
    } else {
        // Both steps are set ahead of the current frame. From frame 30 the button goes down at 31
        // and up at 32, and the four steps below leave time for the menus to react.
        engine::InputScript::Step down{engine::InputScript::Kind::ButtonDown, app.frame() + 1};
        down.pad = p.pad;
        engine::InputScript::Step up = down;
        up.kind = engine::InputScript::Kind::ButtonUp;
        up.frame = app.frame() + 2;
        app.app().script().Add(down);
        app.app().script().Add(up);
    }
    app.Step(4);
}

struct Controls {
    const char* name;
    Press back, down, submit;
};

class PauseMenuNavigation : public ::testing::TestWithParam<Controls> {};

TEST_P(PauseMenuNavigation, ReachedByArrowsAndResumedBySubmit) {
    const Controls& c = GetParam();
    test::TestApp app;
    app.LoadBuildList(MakeBuildList(), 1);
    app.Step(30);
    ASSERT_EQ(State(), GameState::PLAY);
    Do(app, c.down);
    EXPECT_EQ(Focused(), "");  // in play the bar's buttons are the keys' own: no focus
    Do(app, c.back);
    ASSERT_TRUE(Paused());
    Do(app, c.down);
    EXPECT_EQ(Focused(), "ResumeButton");
    Do(app, c.down);
    EXPECT_EQ(Focused(), "SaveButton");
    // Sent as a key in the controller run too, so the focus must carry over between devices.
    Do(app, {engine::KeyCode::UpArrow});
    EXPECT_EQ(Focused(), "ResumeButton");
    // Submit acts on the focused button, which is why the focus was first moved back from
    // SaveButton.
    Do(app, c.submit);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(State(), GameState::PLAY);
    EXPECT_EQ(Focused(), "");  // the menu closed: the keys are the game's again
}

// The presses are listed in field order: back, down, submit.
INSTANTIATE_TEST_SUITE_P(
    Controls, PauseMenuNavigation,
    ::testing::Values(Controls{"Keyboard", {engine::KeyCode::Escape}, {engine::KeyCode::DownArrow}, {engine::KeyCode::Return}},
                      Controls{"Controller", {engine::KeyCode::None, engine::PadButton::B},
                               {engine::KeyCode::None, engine::PadButton::DpadDown},
                               {engine::KeyCode::None, engine::PadButton::A}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
