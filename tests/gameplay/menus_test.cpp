// The pause and result menus: their figures, their buttons through the event system, the dim layer,
// the back key, and how they look.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameStatsModel.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGamePauseMenuManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "gameplay/UIButtonState.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/OffscreenPlatform.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"

using engine::Time;

namespace {

enum class Menu { Pause, Result };

// The five figures as the texts on the labels, so the comparison covers formatting as well as
// values. The defaulted equality compares all five at once.
struct Shown {
    std::string score, coins, time, accepted, rejected;
    bool operator==(const Shown&) const = default;
};
// Lets a failed comparison print the figures instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.score << " " << s.coins << " " << s.time << " " << s.accepted << " " << s.rejected;
}

// Works for both menu managers because they name their five labels alike. The values fill `Shown`
// by position, so their order must match its declaration.
template <class M>
Shown Read(const M& m) {
    return {m.m_ScoreText->text(), m.m_CoinText->text(), m.m_TimeText->text(), m.m_CorrectWordsText->text(),
            m.m_IncorrectWordsText->text()};
}

// Opens a menu and fills it with the figures of the moment, in the controller's order (open, then fill).
void OpenWith(GameUI& ui, Menu menu, const GameStatsModel& stats) {
    // The menu is switched on before it is filled, and calling this on a menu that is already open
    // simply refills it.
    if (menu == Menu::Pause) {
        ui.m_MenuManager->m_PauseMenu->SetActive(true);
        ui.m_MenuManager->SetPauseMenuData(stats);
    } else {
        ui.m_MenuManager->m_ResultMenu->SetActive(true);
        ui.m_MenuManager->SetResultMenuData(stats);
    }
}

// Reads the menu components held by `ui` rather than going through the menu manager's references,
// so rewiring those references does not change what is read.
Shown ReadMenu(const GameUI& ui, Menu menu) {
    return menu == Menu::Pause ? Read(*ui.pauseMenu) : Read(*ui.resultMenu);
}

struct FigureCase {
    const char* name;
    Menu menu;
    std::vector<GameStatsModel> fills;  // one per pause (or the loss); the last one counts
    Shown shown;
};
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }
class MenuFigures : public ::testing::TestWithParam<FigureCase> {};

// The menu stays open between fillings, so a case with two of them shows that every label is
// overwritten: after 65.7 s and then 130.2 s it must read 2:10, with no figure left from the
// first.
TEST_P(MenuFigures, ShowTheFiguresOfTheirLastFilling) {
    const FigureCase& c = GetParam();
    test::GameWithUI g;
    for (const GameStatsModel& stats : c.fills) {
        OpenWith(g.ui, c.menu, stats);
        g.app.Step();
    }
    EXPECT_EQ(ReadMenu(g.ui, c.menu), c.shown);
    auto shown = g.VisibleTexts();
    // At least once rather than exactly once, because the HUD has a clock text of its own that
    // could read the same.
    EXPECT_GE(shown[c.shown.time], 1) << "the time is on screen";
}

// Clock texts drop the fraction of a second and show hours once there are any: 65.7 s gives 1:05,
// and 3725 s is 3600 + 2 * 60 + 5, hence 1:02:05.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuFigures,
    ::testing::Values(FigureCase{"PauseAtSixtyFiveSeconds", Menu::Pause, {{40, 12, 65.7f, 3, 1}},
                                 {"40", "12", "1:05", "3", "1"}},
                      FigureCase{"LossAfterAnHour", Menu::Result, {{310, 88, 3725.0f, 21, 7}},
                                 {"310", "88", "1:02:05", "21", "7"}},
                      FigureCase{"SecondPauseShowsTheSecondMoment",
                                 Menu::Pause,
                                 {{40, 12, 65.7f, 3, 1}, {58, 16, 130.2f, 4, 2}},
                                 {"58", "16", "2:10", "4", "2"}},
                      FigureCase{"NothingYet", Menu::Result, {{0, 0, 9.0f, 0, 0}}, {"0", "0", "0:09", "0", "0"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(MenuFigures, AMenuWithoutItsManagerLogsAndKeepsTheOther) {
    test::GameWithUI g;
    OpenWith(g.ui, Menu::Result, {5, 6, 7.0f, 1, 0});
    // The pause reference now leads to an object that carries the result menu's component but not
    // the pause menu's, which is the situation the log line reports.
    g.ui.m_MenuManager->m_PauseMenu = g.ui.m_MenuManager->m_ResultMenu;  // a scene wired wrongly
    // These figures differ from the first filling in every field, so any label written by mistake
    // would show in the comparison below.
    g.ui.m_MenuManager->SetPauseMenuData({9, 9, 99.0f, 9, 9});
    EXPECT_TRUE(g.app.log().Contains("the pause menu has no InGamePauseMenuManager"));
    EXPECT_EQ(ReadMenu(g.ui, Menu::Result), (Shown{"5", "6", "0:07", "1", "0"}));
}

// A button of a menu, tapped on the screen: the request it makes and where the game goes.
struct ButtonCase {
    const char* name;
    Menu menu;
    const char* button;
    std::vector<std::string> states;  // logged after the game's own "PLAY"
    const char* sceneAfter;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
class MenuButtons : public ::testing::TestWithParam<ButtonCase> {};

// Puts the game into the menu's state through the controller, taps the real button on the screen,
// then checks the logged states, the scene, the click and the time scale.
TEST_P(MenuButtons, TapRequestsItsStateWithAClick) {
    const ButtonCase& c = GetParam();
    test::GameWithUI g;
    if (c.menu == Menu::Pause) {
        g.game->ChangeGameStateToPause();
    } else {
        g.game->ChangeGameStateToLoss();
    }
    // The state change is handled on a frame tick. These frames let the controller reach IDLE, so
    // that what is logged later comes from the tap.
    g.app.Step(2);
    OpenWith(g.ui, c.menu, {1, 2, 3.0f, 4, 5});
    g.app.Step();
    engine::GameObject* root = c.menu == Menu::Pause ? g.ui.m_MenuManager->m_PauseMenu.Get()
                                                     : g.ui.m_MenuManager->m_ResultMenu.Get();
    // Buttons are found by their object names under the menu's "Card", so renaming one in the
    // scene builder means changing the table too.
    engine::Transform* t = root->transform()->Find("Card")->Find(c.button);
    ASSERT_NE(t, nullptr) << c.button;
    // The id is noted before the tap because a restart replaces the controller, and the old one
    // should not be read after that.
    const uint64_t firstGame = g.game->InstanceId();
    g.app.TapScreen(test::GameWithUI::Centre(t->gameObject()->GetComponent<engine::Button>()));
    g.app.Step(2);
    // The click is looked for two frames after the tap, and its result is kept while three more
    // frames let a requested scene load finish.
    const bool clicked = test::GameWithUI::ClickPlaying();
    g.app.Step(3);

    // The log starts with the game's own PLAY and the way into the menu. For PauseResume the whole
    // list becomes PLAY, PAUSE, IDLE, RESUME, PLAY.
    std::vector<std::string> expected{"PLAY", c.menu == Menu::Pause ? "PAUSE" : "LOSS", "IDLE"};
    expected.insert(expected.end(), c.states.begin(), c.states.end());
    auto logged = g.LoggedStates();
    // Cuts off states beyond the expected ones, such as those a newly loaded game adds after
    // RESTART. A log that is too short keeps its length and fails the comparison.
    logged.resize(std::min(logged.size(), expected.size()));
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(g.app.scene().name(), c.sceneAfter);
    // The scene name alone cannot prove a restart, since the game was in Scene1 before the tap as
    // well. A different controller id shows that the scene was really built again.
    if (std::string(c.sceneAfter) == "Scene1" && (c.states.back() == "RESTART")) {
        ASSERT_NE(GameManagerVornel::I(), nullptr);
        EXPECT_NE(GameManagerVornel::I()->InstanceId(), firstGame);
    }
    EXPECT_TRUE(clicked);
    // The time scale is global and outlives the scene, so a restart or exit from the pause menu
    // must bring it back from 0 or the next scene would stand still.
    if (c.states.back() == "RESTART" || c.states.back() == "EXIT") {
        EXPECT_EQ(Time::timeScale, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuButtons,
    ::testing::Values(ButtonCase{"PauseResume", Menu::Pause, "ResumeButton", {"RESUME", "PLAY"}, "Scene1"},
                      ButtonCase{"PauseSave", Menu::Pause, "SaveButton", {"SAVE", "IDLE"}, "Scene1"},
                      ButtonCase{"PauseRestart", Menu::Pause, "RestartButton", {"RESTART"}, "Scene1"},
                      ButtonCase{"PauseMainMenu", Menu::Pause, "MainMenuButton", {"EXIT"}, "MainMenu"},
                      ButtonCase{"ResultRestart", Menu::Result, "RestartButton", {"RESTART"}, "Scene1"},
                      ButtonCase{"ResultMainMenu", Menu::Result, "MainMenuButton", {"EXIT"}, "MainMenu"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The menus are opened directly, without a state change in the controller. A PAUSE in the log
// could therefore only come from the pause button behind the dim layer.
TEST(MenuDim, AnOpenMenuTakesEveryTapOutsideItsCard) {
    test::GameWithUI g;
    const glm::vec2 field{engine::Screen::width / 2.0f, engine::Screen::height * 0.85f};
    const glm::vec2 pause = test::GameWithUI::Centre(g.ui.pauseButton);
    const glm::vec2 enter = test::GameWithUI::Centre(g.ui.enterButton);
    // With no menu open this point is over no widget, which proves that the hit found later
    // belongs to the menu.
    EXPECT_FALSE(engine::EventSystem::IsPointerOverWidget(field));

    for (Menu menu : {Menu::Pause, Menu::Result}) {
        OpenWith(g.ui, menu, {1, 2, 3.0f, 4, 5});
        g.app.Step();
        EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget(field)) << "no letter behind the dim is selected";
        g.app.TapScreen(pause);
        g.app.Step(2);
        // The pointer is held down rather than tapped: after a tap the button would read as not
        // pressed in any case, and the check would prove nothing.
        g.app.PressScreen(enter);
        g.app.Step(2);
        EXPECT_FALSE(g.ui.enterButtonState->IsPressed()) << "Enter under the dim is not pressed";
        // Let go before the next round, so that the other menu does not open with a pointer still
        // down.
        g.app.ReleaseScreen(enter);
        g.app.Step(2);
        (menu == Menu::Pause ? g.ui.m_MenuManager->m_PauseMenu : g.ui.m_MenuManager->m_ResultMenu)->SetActive(false);
    }
    EXPECT_EQ(g.LoggedStates(), (std::vector<std::string>{"PLAY"})) << "the pause button under the dim did nothing";
}

// Escape, the device's back key: what each situation turns it into.
struct BackCase {
    const char* name;
    Menu before;  // Pause: paused with the pause menu open; Result: lost with the result menu open
    // When false, the key is pressed in running play and `before` has no effect.
    bool menuOpen;
    std::vector<std::string> states;
    double timeScale;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
class BackKey : public ::testing::TestWithParam<BackCase> {};

// With the pause menu open the key is pressed twice: the first press logs PAUSE and IDLE and sets
// the time scale to 0, the second logs RESUME and PLAY and brings it back to 1. Over the result
// menu the single press must add nothing to the log.
TEST_P(BackKey, PausesResumesOrLeavesTheResultAlone) {
    const BackCase& c = GetParam();
    test::GameWithUI g;
    g.app.Step();
    if (c.menuOpen) {
        if (c.before == Menu::Pause) {
            g.app.PressKey(engine::kBackKey);  // the first press pauses the running game
        } else {
            g.game->ChangeGameStateToLoss();
        }
        g.app.Step(3);
        // The controller opens the menu on that tick; opening it here too is harmless.
        OpenWith(g.ui, c.before, {1, 2, 3.0f, 4, 5});
        g.app.Step();
    }
    g.app.PressKey(engine::kBackKey);
    g.app.Step(3);
    EXPECT_EQ(g.LoggedStates(), c.states);
    EXPECT_EQ(Time::timeScale, c.timeScale);
}

// A loss leaves the time scale at 1, unlike a pause, so the result case expects 1 although no play
// goes on.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKey,
    ::testing::Values(BackCase{"InPlayPauses", Menu::Pause, false, {"PLAY", "PAUSE", "IDLE"}, 0.0},
                      BackCase{"WithPauseMenuResumes", Menu::Pause, true,
                               {"PLAY", "PAUSE", "IDLE", "RESUME", "PLAY"}, 1.0},
                      BackCase{"OverResultDoesNothing", Menu::Result, true, {"PLAY", "LOSS", "IDLE"}, 1.0}),
    [](const auto& tc) { return std::string(tc.param.name); });

// ---- How it looks -------------------------------------------------------------------------------------

struct Pixel {
    // The sum of the channels serves as a rough brightness when two pictures are compared.
    int r, g, b;
    int sum() const { return r + g + b; }
};
// Screen points count y from the bottom while surface rows run from the top, hence the flip: on a
// picture 800 rows high, screen y 0 reads row 799. The point must lie inside the picture, as there
// is no range check.
Pixel At(SDL_Surface* s, glm::vec2 screen) {
    const int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
    Uint32 v = 0;
    // The offset is in bytes. Rows are `pitch` bytes apart, which can be more than the width times
    // the pixel size.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    // Copies just the bytes of one pixel, whatever its size or alignment. `v` starts at zero
    // because a pixel of three bytes leaves the fourth unwritten.
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

// A game under way: the field, its walls on the bottom bar, a pile of letters, the notification layer
// and the in-game UI. Set VORNEL_LOOK_DIR to keep the pictures.
TEST(MenusLook, PauseAndResultMenusOverTheGame) {
    test::TestApp app;
    std::string why;
    std::unique_ptr<engine::SdlPlatform> sdl = test::OffscreenPlatform(why);
    // A machine without an offscreen renderer skips this test instead of failing it, and the
    // reason goes into the message.
    if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;
    GameUI ui;
    app.Load(
        [&](engine::Scene& s) {
            BuildGameScene(s);
            // Dereferences the main camera, so one must exist by the time this step of the scene
            // is built.
            BuildPlayFieldBackdrop(s, *engine::Camera::main());
            BuildNotificationUI(s);
            ui = BuildGameUI(s);
            // The walls are built from the bottom bar and its canvas, so the UI must come first.
            BuildPlayFieldBounds(s, ui.bottomBar, ui.canvas);
        },
        "Scene1");
    const std::u16string word = u"VORNELWORDSQUIZJAMPILE";
    const engine::Template letter = MakeAlphabetTemplate();
    // Lays the 22 letters out in rows of six: x runs from -2.2 to 2.3 and y from -1.5 to 1.5, with
    // four letters in the last row.
    for (size_t i = 0; i < word.size(); ++i) {
        const float x = -2.2f + 0.9f * static_cast<float>(i % 6);
        const float y = -1.5f + 1.0f * static_cast<float>(i / 6);
        // The tilt looks random but depends on the index alone, so each run starts from the same
        // pile. It stays between -25 and 24 degrees: letter 1 gets 37 - 25 = 12, letter 2 gets 74
        // % 50 - 25 = -1.
        const float tilt = static_cast<float>((i * 37) % 50) - 25.0f;  // dropped a little turned
        engine::GameObject* go = engine::Instantiate(letter, {x, y, 0}, engine::FromZAngleDegrees(tilt));
        go->GetComponent<Alphabet>()->SetChar(word[i]);
    }
    app.RunFor(4.0);
    ui.gameHUD->Show("QUIZ", 40, 12, 65.7f);

    // Ownership moves to the app on the next line, so this plain pointer is kept to reach the
    // platform afterwards.
    engine::SdlPlatform* platform = sdl.get();
    app.app().SetPlatform(std::move(sdl));
    platform->ApplyLayout();
    // Takes a picture of the current screen and returns it as a surface that the caller must free.
    // The result is null if the file cannot be loaded, so each picture is checked before its
    // pixels are read.
    auto shoot = [&](const char* name) {
        const auto file = app.dir() / name;
        app.app().RequestScreenshot(file);
        // The request is served by the frame that follows, so the file exists only after this
        // step.
        app.Step(1);
        EXPECT_TRUE(std::filesystem::exists(file));
        // The copy replaces one from an earlier run, but the directory named by the variable must
        // already exist, since copying a file does not create it.
        if (const char* keep = std::getenv("VORNEL_LOOK_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return IMG_Load(file.string().c_str());
    };

    const glm::vec2 fieldPoint{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f - 150.0f};
    SDL_Surface* playing = shoot("playing.png");
    ASSERT_NE(playing, nullptr);

    OpenWith(ui, Menu::Pause, {40, 12, 65.7f, 3, 1});
    SDL_Surface* paused = shoot("pause_menu.png");
    ASSERT_NE(paused, nullptr);
    // Closed first, so that the result picture does not show two menus and two dim layers on top
    // of each other.
    ui.m_MenuManager->m_PauseMenu->SetActive(false);
    OpenWith(ui, Menu::Result, {310, 88, 3725.0f, 21, 7});
    ui.resultMenu->SetBestScore(310, true);  // as a game that beat the stored best shows it
    app.RunForUnscaled(2.5);                 // the score has counted up
    SDL_Surface* over = shoot("result_menu.png");
    ASSERT_NE(over, nullptr);

    // The HUD's Enter button is the accent colour; the dim layer darkens it under a menu.
    const glm::vec2 enter = test::GameWithUI::Centre(ui.enterButton) + glm::vec2(-40, 20);
    // The same screen point is read in both pictures, so the drop in brightness comes from the
    // menu's dim layer and not from a different spot on the button.
    Pixel lit = At(playing, enter), dimmed = At(paused, enter);
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(dimmed.sum(), lit.sum() / 2);
    // The cards are opaque: the same dark slate wherever the field behind differs.
    Pixel card = At(paused, {fieldPoint.x - 190, fieldPoint.y});
    // The tolerance allows for small rendering differences: 25 to 37 passes for red and 50 to 62
    // for blue.
    EXPECT_NEAR(card.r, 31, 6);
    EXPECT_NEAR(card.b, 56, 6);
    // The result's title is in the accent colour.
    bool accent = false;
    const float titleY = engine::Screen::height / 2.0f + 290.0f;
    // A single point could fall between two letters of the title, so a band 240 pixels wide and 20
    // high is searched, every second row, until one pixel matches.
    for (float x = engine::Screen::width / 2.0f - 120; x < engine::Screen::width / 2.0f + 120 && !accent; x += 1)
        for (float dy = -10; dy <= 10 && !accent; dy += 2) {
            Pixel p = At(over, {x, titleY + dy});
            // Accepts a range around the accent colour, strong red, middling green and little
            // blue, because smoothed glyph edges blend with the card.
            accent = p.r > 220 && p.g > 120 && p.g < 190 && p.b < 90;
        }
    EXPECT_TRUE(accent);
    SDL_FreeSurface(playing);
    SDL_FreeSurface(paused);
    SDL_FreeSurface(over);
}

}  // namespace

namespace {
// The controller itself fills the menus: pause at a moment, or lose, and read what the menu shows.
TEST(ControllerMenus, PauseShowsTheFiguresOfTheMomentAndAPauseTwiceShowsTheSecond) {
    test::GameWithUI g;
    g.game->curGameScore = 40;
    g.game->curGameCoin = 12;
    // The fraction leaves room for the frame that handles the pause: even with 1/60 s added, the
    // clock still reads 1:05.
    g.game->curGameplayTime = 65.7;
    g.game->ChangeGameStateToPause();
    // The state change is only a request until the next frame, in which the controller opens the
    // menu, fills it and stops time.
    g.app.Step();
    EXPECT_TRUE(g.ui.m_MenuManager->m_PauseMenu->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.0);
    // A copy of the texts, because the second pause writes over the labels.
    const Shown first = Read(*g.ui.pauseMenu);
    EXPECT_EQ(first.score, "40");
    EXPECT_EQ(first.coins, "12");
    EXPECT_EQ(first.time, "1:05");

    g.game->ChangeGameStateToResume();
    g.app.Step();
    EXPECT_FALSE(g.ui.m_MenuManager->m_PauseMenu->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0);
    // Changed while the menu is closed, so the new score can reach it only if the second pause
    // fills it again.
    g.game->curGameScore = 55;
    g.game->ChangeGameStateToPause();
    g.app.Step();
    EXPECT_EQ(Read(*g.ui.pauseMenu).score, "55");
}

// One frame is enough for the whole loss: the menu is open and filled, and the controller has
// already moved on from LOSS to IDLE.
TEST(ControllerMenus, ALossOpensTheResultMenuWithTheLongClockText) {
    test::GameWithUI g;
    g.game->curGameplayTime = 3725;
    g.game->ChangeGameStateToLoss();
    g.app.Step();
    EXPECT_TRUE(g.ui.m_MenuManager->m_ResultMenu->activeSelf());
    EXPECT_EQ(Read(*g.ui.resultMenu).time, "1:02:05");
    EXPECT_EQ(g.game->GetCurrentGameState(), GameState::IDLE);
}
}  // namespace
