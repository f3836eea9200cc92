// The in-game HUD: its figures, the Enter button's press state, and the HUD's buttons through the
// event system.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/UIButtonState.hpp"
#include "scenes/HudWidgets.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/TestApp.hpp"

using engine::Time;

namespace {

struct HudCase {
    const char* name;
    std::string word;
    int score, coins;
    float seconds;
    std::string time;
};
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

// The UI alone: no game controller.
struct UiOnly {
    test::TestApp app;
    GameUI ui;
    UiOnly() {
        app.Load([this](engine::Scene& s) { ui = BuildGameUI(s); });
        app.Step();
    }
};

class HudFigures : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudFigures, BothHudsCarryTheFiguresAndEachIsOnScreenOnce) {
    const HudCase& c = GetParam();
    test::GameWithUI g;
    // The display on its own: the controller, which writes it on every frame tick in play, is held.
    g.game->SetEnabled(false);
    g.ui.gameHUD->Show(c.word, c.score, c.coins, c.seconds);
    g.ui.m_GameHUD2->Show(c.word, c.score, c.coins, c.seconds);
    g.app.Step();

    GameHUD& hud = *g.ui.gameHUD;
    EXPECT_EQ(hud.uilabel_SelectedWord->text(), c.word);
    EXPECT_EQ(hud.uilabel_Score->text(), std::to_string(c.score));
    EXPECT_EQ(hud.uilabel_Coin->text(), std::to_string(c.coins));
    EXPECT_EQ(hud.uilabel_Time->text(), c.time);
    GameHUD2& hud2 = *g.ui.m_GameHUD2;
    EXPECT_EQ(hud2.m_SelectedWord->text(), c.word);
    EXPECT_EQ(hud2.m_Score->text(), std::to_string(c.score));
    EXPECT_EQ(hud2.m_Coins->text(), std::to_string(c.coins));
    EXPECT_EQ(hud2.m_TimeText->text(), c.time);

    auto shown = g.VisibleTexts();
    for (const std::string& figure : {std::to_string(c.score), std::to_string(c.coins), c.time})
        EXPECT_EQ(shown[figure], 1) << figure;
    if (!c.word.empty()) {
        EXPECT_EQ(shown[c.word], 1);
    }
    // The hint sits in the word slot only while the word is empty.
    EXPECT_EQ(hud.wordPlaceholder->isActiveAndEnabled(), c.word.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HudFigures,
                         ::testing::Values(HudCase{"MinutesAndSeconds", "CAT", 40, 12, 65.7f, "1:05"},
                                           HudCase{"Hours", "QUIZ", 1234, 56, 3725.0f, "1:02:05"},
                                           HudCase{"Start", "", 0, 2, 0.0f, "0:00"},
                                           HudCase{"Seconds", "A", 9, 4, 9.0f, "0:09"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// The controller writes its counters on both HUDs on every frame tick in play, and leaves them outside it.
TEST(HudFigures, TheControllerWritesItsCountersWhilePlaying) {
    test::GameWithUI g;
    g.app.RunFor(65.0);
    g.game->curGameScore = 40;
    g.game->curGameCoin = 12;
    g.app.Step();
    EXPECT_EQ(g.ui.gameHUD->uilabel_Score->text(), "40");
    EXPECT_EQ(g.ui.gameHUD->uilabel_Coin->text(), "12");
    EXPECT_EQ(g.ui.gameHUD->uilabel_Time->text(), "1:05");
    EXPECT_EQ(g.ui.gameHUD->uilabel_SelectedWord->text(), "");
    EXPECT_EQ(g.ui.m_GameHUD2->m_Score->text(), "40");
    EXPECT_EQ(g.ui.m_GameHUD2->m_Coins->text(), "12");
    EXPECT_EQ(g.ui.m_GameHUD2->m_TimeText->text(), "1:05");
    g.game->ChangeGameStateToSave();  // play stops: the HUD keeps its last texts
    g.app.Step();
    g.game->curGameScore = 99;
    g.app.Step(3);
    EXPECT_EQ(g.ui.gameHUD->uilabel_Score->text(), "40");
}

TEST(HudLayout, LongWordShrinksIntoItsSlotAndTheFloorIsTheBottomBar) {
    UiOnly u;
    engine::Label* word = u.ui.gameHUD->uilabel_SelectedWord.Get();
    const int full = word->fontSize();
    word->SetText("UNCOPYRIGHTABLE");  // 15 letters, the longest selection
    u.app.Step();
    EXPECT_LT(word->fontSize(), full);
    EXPECT_LE(word->preferredWidth(), static_cast<engine::RectTransform*>(word->transform())->rect().width);
    word->SetText("CAT");
    u.app.Step();
    EXPECT_EQ(word->fontSize(), full);

    // The walls read the bar's height from its size: it must be the whole bar, at the screen's bottom.
    auto* bar = static_cast<engine::RectTransform*>(u.ui.bottomBar->transform());
    engine::ScreenRect r = bar->GetScreenRect();
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.w, static_cast<float>(engine::Screen::width));
    EXPECT_FLOAT_EQ(r.h, bar->sizeDelta().y * u.ui.canvas->scaleFactor());
    EXPECT_GT(r.h, 80.0f);
}

// What a component's frame tick sees of the Enter button, frame by frame.
class PressProbe : public engine::Component {
public:
    engine::Ref<UIButtonState> state;
    std::vector<std::pair<bool, bool>> seen;  // (IsPressedDown, IsPressed)
    void Update() override { seen.emplace_back(state->IsPressedDown(), state->IsPressed()); }
};

struct PressCase {
    const char* name;
    int releaseAfter;  // frames after the press; 0: in the press's own frame
    std::vector<std::pair<bool, bool>> seen;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
class EnterPressState : public ::testing::TestWithParam<PressCase> {};

TEST_P(EnterPressState, DownForOneFrameTickHeldUntilRelease) {
    const PressCase& c = GetParam();
    UiOnly u;
    auto* probe = u.app.scene().CreateGameObject("Probe")->AddComponent<PressProbe>();
    probe->state = u.ui.enterButtonState;
    const glm::vec2 at = test::GameWithUI::Centre(u.ui.enterButton);

    engine::InputScript& script = u.app.app().script();
    const int64_t press = u.app.frame() + 1;
    script.Add({engine::InputScript::Kind::PointerDown, press, -1, at, false});
    script.Add({engine::InputScript::Kind::PointerUp, press + c.releaseAfter, -1, at, false});
    u.app.Step(static_cast<int>(c.seen.size()));
    EXPECT_EQ(probe->seen, c.seen);
}

// The press arrives with the widget events, after the frame ticks: they see it on the next frame.
INSTANTIATE_TEST_SUITE_P(
    Table, EnterPressState,
    ::testing::Values(PressCase{"Held",
                                3,
                                {{false, false}, {true, true}, {false, true}, {false, true}, {false, false}}},
                      PressCase{"TapInOneFrame", 0, {{false, false}, {true, false}, {false, false}}},
                      PressCase{"QuickTap", 1, {{false, false}, {true, true}, {false, false}, {false, false}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(EnterPressState, EnablingClearsBothFlags) {
    UiOnly u;
    UIButtonState* s = u.ui.enterButtonState;
    s->OnPress(true);
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->IsPressed());
    EXPECT_FALSE(s->IsPressedDown());
}

TEST(HudButtons, PauseButtonTapPausesTheGameWithAClick) {
    test::GameWithUI g;
    g.app.Step(2);
    ASSERT_NE(g.game, nullptr);
    g.app.TapScreen(test::GameWithUI::Centre(g.ui.pauseButton));
    g.app.Step(4);
    EXPECT_EQ(g.LoggedStates(), (std::vector<std::string>{"PLAY", "PAUSE", "IDLE"}));
    EXPECT_EQ(Time::timeScale, 0.0);
    EXPECT_TRUE(test::GameWithUI::ClickPlaying());
}

TEST(HudButtons, BackspaceRaisesItsEventOnceAndEnterHasNoClickBinding) {
    test::GameWithUI g;
    int backspaces = 0, enters = 0;
    g.ui.clickManager->onBackspace.Add([&] { ++backspaces; });
    g.ui.clickManager->onEnterWord.Add([&] { ++enters; });
    g.app.TapScreen(test::GameWithUI::Centre(g.ui.backspaceButton));
    g.app.Step(3);
    EXPECT_EQ(backspaces, 1);
    // Enter reaches the controller through its polled press state only, so a word is sent once.
    g.app.TapScreen(test::GameWithUI::Centre(g.ui.enterButton));
    g.app.Step(3);
    EXPECT_EQ(enters, 0);
    EXPECT_TRUE(g.ui.enterButton->onClick.Empty());
    EXPECT_EQ(g.LoggedStates(), (std::vector<std::string>{"PLAY"}));
    // The bars keep taps from the letters behind them; the field between the bars is free.
    EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget(test::GameWithUI::Centre(g.ui.enterButton)));
    for (engine::Label* l : {g.ui.gameHUD->uilabel_Score.Get(), g.ui.gameHUD->uilabel_SelectedWord.Get()})
        EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget(test::GameWithUI::Centre(l))) << l->gameObject()->name();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverWidget(
        {engine::Screen::width / 2.0f, engine::Screen::height / 2.0f}));
}

}  // namespace
