// Every modal of the game and every panel of both main menus, by keys alone: each screen opens (by keys
// where a key opens it), the arrows reach every button it shows, and the keys leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/Tutorial.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/SceneLoader.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/HouseInterstitialCard.hpp"
#include "persistence/D.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/Theme.hpp"
#include "settings/Settings.hpp"
#include "support/TestApp.hpp"

namespace {

enum class Via { Keyboard, Controller };
enum class Nav { Up, Down, Left, Right, Submit, Back };

std::string Focused() {
    engine::EventSystem* es = engine::EventSystem::current();
    engine::Selectable* s = es ? es->focused() : nullptr;
    return s ? s->name() : "";
}

// The keys of one player: the keyboard's arrows, Enter and Escape, or the controller's pad, A and B.
struct Player {
    test::TestApp& app;
    Via via;

    void Press(Nav n) {
        if (via == Via::Keyboard) {
            static constexpr engine::KeyCode keys[] = {engine::KeyCode::UpArrow,   engine::KeyCode::DownArrow,
                                                       engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
                                                       engine::KeyCode::Return,    engine::KeyCode::Escape};
            app.PressKey(keys[static_cast<int>(n)]);
        } else {
            static constexpr engine::PadButton pads[] = {engine::PadButton::DpadUp,   engine::PadButton::DpadDown,
                                                         engine::PadButton::DpadLeft, engine::PadButton::DpadRight,
                                                         engine::PadButton::A,        engine::PadButton::B};
            engine::InputScript::Step down{engine::InputScript::Kind::ButtonDown, app.frame() + 1};
            down.pad = pads[static_cast<int>(n)];
            engine::InputScript::Step up = down;
            up.kind = engine::InputScript::Kind::ButtonUp;
            up.frame = app.frame() + 2;
            app.app().script().Add(down);
            app.app().script().Add(up);
        }
        app.Step(3);
    }
    // Every widget the arrows reach from where the first key puts the focus, each with the presses that
    // lead there from that first one (a search over the moves: the focus is put back on a widget already
    // reached to try each arrow from it).
    std::map<std::string, std::vector<Nav>> Explore() {
        engine::EventSystem* es = engine::EventSystem::current();
        if (!es) return {};
        if (!es->focused()) Press(Nav::Down);  // the first key shows where the focus starts
        start = es->focused();
        std::map<std::string, std::vector<Nav>> paths;
        if (!start) return paths;
        std::map<engine::Selectable*, std::vector<Nav>> known{{start, {}}};
        std::vector<engine::Selectable*> todo{start};
        while (!todo.empty()) {
            engine::Selectable* from = todo.back();
            todo.pop_back();
            for (Nav n : {Nav::Up, Nav::Down, Nav::Left, Nav::Right}) {
                es->SetFocus(from);
                Press(n);
                engine::Selectable* to = es->focused();
                if (!to || known.count(to)) continue;
                known[to] = known[from];
                known[to].push_back(n);
                todo.push_back(to);
            }
        }
        es->SetFocus(start);
        app.Step(1);
        for (auto& [sel, path] : known) paths[sel->name()] = path;
        return paths;
    }
    // Moves the focus to the named widget by the arrows and presses it.
    bool Choose(const std::string& name) {
        auto paths = Explore();
        if (!paths.count(name)) return false;
        for (Nav n : paths[name]) Press(n);
        if (Focused() != name) return false;
        Press(Nav::Submit);
        return true;
    }
    engine::Selectable* start = nullptr;
};

bool Active(const char* path) { return engine::GameObject::Find(path) != nullptr; }
bool InScene(const char* scene) { return engine::SceneManager::GetActiveScene()->name() == scene; }
bool AlertOpen() {
    UINotificationMgr* n = UINotificationMgr::I();
    return n && n->userAlertMsg.IsOpen();
}
bool GameMenuOpen(bool pause) {
    auto* menus = engine::SceneManager::GetActiveScene()->FindObjectOfType<InGameMenuManager2>();
    return menus && (pause ? menus->IsPauseMenuOpen() : menus->IsResultMenuOpen());
}
void Lose(test::TestApp& app) {
    GameManagerVornel::I()->ChangeGameStateToLoss();
    app.Step(3);
}

struct Screen {
    const char* name;
    int scene;                                  // the build index it lives in
    std::function<void(Player&)> open;          // brings it up (by keys where a key opens it)
    std::function<bool()> shown;                // it is up
    std::vector<std::string> buttons;           // every button it shows
    const char* leaveBy;                        // "" : the back key; else the button pressed to leave
    const char* focusAfter = "";                // where focus is once it closed ("" : not checked)
    Via via = Via::Keyboard;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

constexpr int kModern = 0, kGame = 1, kClassic = 2, kTutorial = 3;
const int kLevel1 = ClassicLevels::SceneIndexOf(1);

std::vector<std::string> Choices(const char* prefix) {
    std::vector<std::string> out;
    for (size_t i = 0; i < SetGameBgTexture::DefaultPictures().size(); ++i) out.push_back(std::string(prefix) + "_" + std::to_string(i));
    return out;
}
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<std::string> kOptions = {"MusicSlider",         "SoundSlider",         "VibrationToggle",
                                           "MotionBlurToggle",    "ShadowsToggle",       "AntialiasingToggle",
                                           "HDRToggle",           "SunShaftToggle",      "ReducedMotionToggle",
                                           "SoundCaptionsToggle", "RelaxedModeToggle"};

auto Opens(const char* button, double settle = 0.3) {
    return [button, settle](Player& p) {
        ASSERT_TRUE(p.Choose(button)) << "no way to " << button;
        p.app.RunFor(settle);  // back-key tokens go on their stack a moment after their screen shows
    };
}
void Nothing(Player&) {}

const std::vector<Screen> kScreens = {
    // ---- the main menu ----
    {"Home", kModern, Nothing, [] { return InScene("MainMenu") && Active("MainMenu"); },
     {"PlayButton", "DailyButton", "CodeButton", "SettingsButton", "StatisticsButton", "AchievementsButton", "SkillChartButton",
      "ShareButton", "RateButton", "MoreAppsButton", "QuitButton", "ClassicButton"},
     "ClassicButton"},
    {"Daily", kModern, Opens("DailyButton"), [] { return Active("DailyMenu"); }, {"DailyPlayButton", "CloseButton"},
     "", "DailyButton"},
    {"PlayACode", kModern, Opens("CodeButton"), [] { return Active("CodeMenu"); },
     {"CodeField", "CodePasteButton", "CodePlayButton", "CloseButton"}, "", "CodeButton", Via::Controller},
    {"QuitQuestion", kModern,
     [](Player& p) {
         p.app.RunFor(0.3);
         p.Press(Nav::Back);
     },
     AlertOpen, {"OK", "Cancel"}, "", "", Via::Controller},
    {"GraphicsHint", kModern, Opens("SettingsButton"), AlertOpen, {"OK"}, "OK", "MusicSlider"},
    {"Settings", kModern, Opens("SettingsButton"), [] { return Active("SettingMenu"); },
     Plus(Plus(kOptions, Choices("BgChoice")), {"PaletteButton", "TextSizeButton", "LanguageButton", "WordsButton", "CloseButton"}), "CloseButton", "SettingsButton"},
    {"Statistics", kModern, Opens("StatisticsButton"), [] { return Active("StatisticsMenu"); },
     {"EndlessTab", "RelaxedTab", "CloseButton"}, "",
     "StatisticsButton", Via::Controller},
    {"Achievements", kModern, Opens("AchievementsButton"), [] { return Active("AchivementMenu"); }, {"CloseButton"},
     "", "AchievementsButton"},
    {"SkillChart", kModern, Opens("SkillChartButton"), [] { return Active("SkillChartMenu"); }, {"CloseButton"},
     "CloseButton", "SkillChartButton", Via::Controller},
    // ---- the classic main menu ----
    {"ClassicMain", kClassic, Nothing, [] { return InScene("ClassicMainMenu") && Active("menu_Main"); },
     {"LevelsButton", "PlayButton", "DailyButton", "OptionsButton", "StatsButton", "SkillChartButton", "StoreButton",
      "OtherGameButton", "ResetButton", "QuitButton", "ModernMenuButton"},
     "ModernMenuButton"},
    {"ClassicLevels", kClassic, Opens("LevelsButton"), [] { return Active("menu_LevelSelect"); },
     {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8", "Level9", "Level10",
      "BackButton"},
     "", "LevelsButton"},
    {"ClassicOptions", kClassic, Opens("OptionsButton"), [] { return Active("menu_Options"); },
     Plus(Plus(kOptions, Choices("BgChoice")), {"PaletteButton", "TextSizeButton", "LanguageButton", "WordsButton", "BackButton"}), "BackButton", "OptionsButton", Via::Controller},
    {"ClassicStore", kClassic, Opens("StoreButton"), [] { return Active("menu_Store"); }, {"BackButton"}, "",
     "StoreButton", Via::Controller},
    {"ClassicStatistics", kClassic, Opens("StatsButton"), [] { return Active("menu_Stats"); },
     {"FiguresTab", "AchievementsTab", "EndlessTab", "RelaxedTab", "BackButton"}, "",
     "StatsButton"},
    {"ClassicSkillChart", kClassic, Opens("SkillChartButton"), [] { return Active("menu_SkillChart"); },
     {"BackButton"}, "BackButton", "SkillChartButton"},
    {"ClassicQuitQuestion", kClassic, Opens("QuitButton"), AlertOpen, {"OK", "Cancel"}, "", "QuitButton"},
    {"ClassicResetQuestion", kClassic, Opens("ResetButton"), AlertOpen, {"OK", "Cancel"}, "Cancel", "ResetButton",
     Via::Controller},
    // ---- the game ----
    {"PauseMenu", kGame, [](Player& p) { p.Press(Nav::Back); }, [] { return GameMenuOpen(true); },
     {"ResumeButton", "SaveButton", "RestartButton", "MainMenuButton"}, ""},
    {"ResultMenu", kGame, [](Player& p) { Lose(p.app); }, [] { return InScene("Scene1") && GameMenuOpen(false); },
     {"RestartButton", "ShareButton", "MainMenuButton"}, "MainMenuButton", "", Via::Controller},
    {"InterstitialCard", kGame,
     [](Player& p) { Lose(p.app); },  // with an interstitial ready
     [] {
         auto* card = engine::SceneManager::GetActiveScene()->FindObjectOfType<HouseInterstitialCard>(true);
         return card && card->IsShowing();
     },
     {"CloseButton"}, "", "RestartButton"},
    {"TutorialStartPanel", kTutorial,
     [](Player& p) {
         p.app.scene().FindObjectOfType<Tutorial>()->m_StartGamePanel->SetActive(true);  // the tutorial's end
         p.app.Step(2);
     },
     [] { return InScene("Tutorial") && Active("StartGamePanel"); }, {"StartGameButton"}, "StartGameButton"},
    // ---- a classic level ----
    {"LevelPreview", kLevel1, Nothing, [] { return Active("LevelPreview"); }, {"PlayButton", "SkipButton"},
     "PlayButton", "", Via::Controller},
    {"SkipQuestion", kLevel1, Opens("SkipButton"), AlertOpen, {"OK", "Cancel"}, "", "SkipButton"},
    {"LevelPause", kLevel1,
     [](Player& p) {
         ASSERT_TRUE(p.Choose("PlayButton"));
         p.Press(Nav::Back);
     },
     [] { return Active("Menu_Pause"); }, {"ResumeButton", "RestartButton", "SkipButton", "LevelsButton"}, "", "",
     Via::Controller},
    {"LevelWon", kLevel1,
     [](Player& p) {
         ASSERT_TRUE(p.Choose("PlayButton"));
         InGameMenu::Find()->EnterGameWin();  // the level's goal reached
         p.app.Step(2);
     },
     [] { return InScene("Level1") && Active("Menu_GameWin"); }, {"NextButton", "ReplayButton", "MenuButton"}, ""},
    {"LevelLost", kLevel1,
     [](Player& p) {
         ASSERT_TRUE(p.Choose("PlayButton"));
         Lose(p.app);
     },
     [] { return InScene("Level1") && GameMenuOpen(false); }, {"RestartButton", "ShareButton", "MainMenuButton"},
     "MainMenuButton"},
};

class KeyWalk : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        SceneLoader::ResetRequest();
        const bool ads = std::string(GetParam().name) == "InterstitialCard";
        Settings::I().Set("ads.house_interstitial_enabled", ads);
        Settings::I().Set("ads.house_interstitial_load_delay", 0.0);
    }
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
    }
    test::TestApp app;
};

TEST_P(KeyWalk, OpensReachesEveryButtonAndLeavesByKeys) {
    const Screen& s = GetParam();
    // The one-time graphics hint has its own row; elsewhere it was seen before.
    if (std::string(s.name) != "GraphicsHint")
        app.store().SetString(D::Keys::UINotificationTagKey(NotifyGraphicsTweak::kMessage), "True");
    app.LoadBuildList(MakeBuildList(), s.scene);
    app.Step(3);
    Player p{app, s.via};
    s.open(p);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(s.shown()) << "did not open";

    const auto reached = p.Explore();
    for (const std::string& b : s.buttons) EXPECT_TRUE(reached.count(b)) << b << " is out of the keys' reach";
    for (const auto& [f, path] : reached)
        EXPECT_NE(std::find(s.buttons.begin(), s.buttons.end(), f), s.buttons.end()) << f << " is not on this screen";
    ASSERT_TRUE(s.shown()) << "the arrows alone closed it";

    if (*s.leaveBy) {
        ASSERT_TRUE(p.Choose(s.leaveBy));
    } else {
        p.Press(Nav::Back);
    }
    app.Step(5);
    EXPECT_FALSE(s.shown()) << "still open";
    if (*s.focusAfter) {
        EXPECT_EQ(Focused(), s.focusAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyWalk, ::testing::ValuesIn(kScreens),
                         [](const auto& row) { return std::string(row.param.name); });

// The text size chosen by keys in the open settings of either look: each press moves it on one step and
// keeps it, the menu is built again on its settings with the focus still on the button (so presses in a
// row go round), and every row of the settings sits where a menu built at that size puts it.
struct TextSizeCase {
    const char* name;
    int scene;
    const char* opens;     // the button that opens the settings
    const char* settings;  // the settings panel
    const char* home;      // the panel the settings are opened from
    Via via;
};
void PrintTo(const TextSizeCase& c, std::ostream* os) { *os << c.name; }

// Every shown widget under a panel, in tree order: its screen rectangle, and a label's printed size.
struct Placed {
    std::string path;
    engine::ScreenRect rect;
    glm::vec2 text{0, 0};
};
void Walk(engine::Transform* t, const std::string& path, std::vector<Placed>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (engine::RectTransform* rt = t->AsRectTransform()) {
        Placed p{path, rt->GetScreenRect()};
        if (auto* l = t->gameObject()->GetComponent<engine::Label>(); l && l->canvas())
            p.text = l->PrintedSize(p.rect, l->canvas()->scaleFactor() * std::abs(rt->lossyScale().y));
        out.push_back(p);
    }
    for (int i = 0; i < t->childCount(); ++i)
        Walk(t->GetChild(i), path + "/" + t->GetChild(i)->gameObject()->name() + "#" + std::to_string(i), out);
}
std::vector<Placed> LayoutOf(const char* panel) {
    std::vector<Placed> out;
    if (engine::GameObject* go = engine::GameObject::Find(panel)) Walk(go->transform(), panel, out);
    return out;
}
void ExpectSameLayout(const std::vector<Placed>& got, const std::vector<Placed>& built, const std::string& when) {
    ASSERT_EQ(got.size(), built.size()) << when;
    int moved = 0;
    for (size_t i = 0; i < got.size() && moved < 5; ++i) {
        const Placed &a = got[i], &b = built[i];
        ASSERT_EQ(a.path, b.path) << when;
        const bool same = std::abs(a.rect.x - b.rect.x) < 0.5f && std::abs(a.rect.y - b.rect.y) < 0.5f &&
                          std::abs(a.rect.w - b.rect.w) < 0.5f && std::abs(a.rect.h - b.rect.h) < 0.5f &&
                          std::abs(a.text.x - b.text.x) < 0.5f && std::abs(a.text.y - b.text.y) < 0.5f;
        if (!same) ++moved;
        EXPECT_TRUE(same) << when << ": " << a.path << " at " << a.rect.x << "," << a.rect.y << " " << a.rect.w << "x"
                          << a.rect.h << " (text " << a.text.x << "x" << a.text.y << "), built at that size at "
                          << b.rect.x << "," << b.rect.y << " " << b.rect.w << "x" << b.rect.h << " (text " << b.text.x
                          << "x" << b.text.y << ")";
    }
}

class TextSizeByKeys : public ::testing::TestWithParam<TextSizeCase> {
protected:
    void SetUp() override { SceneLoader::ResetRequest(); }
    void TearDown() override { SceneLoader::ResetRequest(); }
    // The menu loaded afresh (at the stored size), its settings opened by keys.
    void OpenSettings(Player& p) {
        const TextSizeCase& c = GetParam();
        app.store().SetString(D::Keys::UINotificationTagKey(NotifyGraphicsTweak::kMessage), "True");
        app.LoadBuildList(MakeBuildList(), c.scene);
        app.Step(3);
        ASSERT_TRUE(p.Choose(c.opens));
        app.RunFor(0.3);
        ASSERT_TRUE(Active(c.settings));
    }
    test::TestApp app;
};

TEST_P(TextSizeByKeys, EachPressMovesOnOneStepAndTheSettingsAreLaidOutAsBuiltAtThatSize) {
    const TextSizeCase& c = GetParam();
    Player p{app, c.via};
    ASSERT_NO_FATAL_FAILURE(OpenSettings(p));
    ASSERT_FLOAT_EQ(Theme::TextScale(), 1.0f);
    ASSERT_TRUE(p.Choose("TextSizeButton"));  // the first press
    const float sizes[] = {1.2f, 1.4f, 1.6f, 1.0f};
    const char* names[] = {"120 %", "140 %", "160 %", "100 %"};
    std::vector<std::vector<Placed>> layouts;
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) p.Press(Nav::Submit);
        app.Step(2);
        const std::string when = std::string("press ") + std::to_string(i + 1);
        EXPECT_FLOAT_EQ(Theme::TextScale(), sizes[i]) << when;
        EXPECT_FLOAT_EQ(app.store().GetFloat("KEY_TextScale", 0), sizes[i]) << when;
        ASSERT_TRUE(Active(c.settings)) << when << ": the settings are open again";
        EXPECT_FALSE(Active(c.home)) << when << ": nothing else shows";
        EXPECT_EQ(Focused(), "TextSizeButton") << when;
        engine::GameObject* button = engine::GameObject::Find("TextSizeButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetComponentInChildren<engine::Label>()->text(), names[i]) << when;
        layouts.push_back(LayoutOf(c.settings));
    }
    // Leaving the settings by keys puts the focus back where they were opened from.
    app.RunFor(0.3);  // the back key's token goes on its stack a moment after the screen shows
    p.Press(Nav::Back);
    app.Step(3);
    EXPECT_FALSE(Active(c.settings));
    EXPECT_EQ(Focused(), c.opens);

    for (size_t i = 0; i < 4; ++i) {
        app.store().SetFloat("KEY_TextScale", sizes[i]);
        ASSERT_NO_FATAL_FAILURE(OpenSettings(p));
        ASSERT_FLOAT_EQ(Theme::TextScale(), sizes[i]);
        ExpectSameLayout(layouts[i], LayoutOf(c.settings), names[i]);
    }
}

// The menu built again at a new size keeps its music where it was rather than start it over.
TEST_P(TextSizeByKeys, TheMusicGoesOnThroughTheRebuild) {
    Player p{app, GetParam().via};
    ASSERT_NO_FATAL_FAILURE(OpenSettings(p));
    app.RunFor(2.0);
    engine::AudioSource* before = AudioMgr::I() ? AudioMgr::I()->GetMusicSource() : nullptr;
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->isPlaying());
    const double at = before->time(), since = engine::Time::unscaledTime;
    ASSERT_GT(at, 1.5);
    ASSERT_TRUE(p.Choose("TextSizeButton"));
    app.Step(3);
    ASSERT_FLOAT_EQ(Theme::TextScale(), 1.2f);
    engine::AudioSource* after = AudioMgr::I() ? AudioMgr::I()->GetMusicSource() : nullptr;
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "the scene was built again";
    EXPECT_TRUE(after->isPlaying());
    // Where the track would be had nothing happened, give or take the frame of the rebuild.
    EXPECT_NEAR(after->time(), at + (engine::Time::unscaledTime - since), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    BothLooks, TextSizeByKeys,
    ::testing::Values(TextSizeCase{"MainMenu", kModern, "SettingsButton", "SettingMenu", "MainMenu", Via::Keyboard},
                      TextSizeCase{"Classic", kClassic, "OptionsButton", "menu_Options", "menu_Main", Via::Controller}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
