// The main menu scene: its buttons, panels, sliders, back key and desktop sharing; and its look.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/Deal.hpp"
#include "persistence/DailyRecords.hpp"
#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/device/Device.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextField.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/render/SdlRenderContext.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "world/Alphabet.hpp"
#include "input/BackButtonMgr.hpp"
#include "menus/DesktopSocialPlugin.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/Toast.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AlphabetModel.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/StatisticsController.hpp"
#include "persistence/StatisticsPages.hpp"
#include "scenes/BuildList.hpp"
#include "settings/Settings.hpp"
#include "support/WidgetCentre.hpp"
#include "support/OffscreenPlatform.hpp"
#include "engine/ui/Canvas.hpp"
#include "support/TestApp.hpp"

namespace {

using test::Centre;

// What the menu reads when it starts (preferences, links) has to be stored before Enter; the app
// is there from the fixture's construction, so a test can fill the store first. `click` belongs to
// the scene that is loaded and must be looked up again whenever the menu is entered anew.
struct MainMenu : ::testing::Test {
    test::TestApp app;
    MainMenuClickManager* click = nullptr;

    void SetUp() override { SceneLoader::ResetRequest(); }
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
    }
    void Enter() {
        app.LoadBuildList(MakeBuildList(), 0);
        // Two frames let the scene's objects start before the click manager is looked up.
        app.Step(2);
        click = app.scene().FindObjectOfType<MainMenuClickManager>();
        ASSERT_NE(click, nullptr);
    }
    // Takes a bare name or a path such as "CodeMenu/Card/Message". A missing object is reported
    // under the name asked for.
    engine::GameObject* Find(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // Goes through the screen as a player's finger does, so a button that cannot be pressed is
    // tested as such. The tests read the scene's name right after a tap, so the three frames also
    // have to cover a change of scene.
    void Tap(const char* name) {
        app.TapScreen(Centre(Find(name)));
        app.Step(3);
    }
    void Back() {
        app.PressKey(engine::kBackKey);
        app.Step(1);
    }
    // Names those of the five listed panels that are switched on, in the order of the list. The
    // tests compare it with a list of one name, which shows both that the panel is open and that
    // the other four are closed. The code and daily panels are not looked at.
    std::vector<std::string> VisiblePanels() {
        std::vector<std::string> out;
        for (auto* p : {&click->m_MainMenu, &click->m_SettingMenu, &click->m_StatisticsMenu, &click->m_AchivementMenu,
                        &click->m_SkillChartMenu})
            if ((*p)->activeSelf()) out.push_back((*p)->name());
        return out;
    }
};

// The tap on the resume button must leave the scene as it is; checking `interactable` alone would
// not show that. Play then opens the tutorial because nothing in the fresh store says it was
// played before.
TEST_F(MainMenu, OnAFreshStoreResumeCannotBePressedAndPlayOpensTheTutorial) {
    Enter();
    EXPECT_FALSE(Find("LoadButton")->GetComponent<engine::Button>()->interactable());
    Tap("LoadButton");
    EXPECT_EQ(app.scene().name(), "MainMenu");
    Tap("PlayButton");
    EXPECT_EQ(app.scene().name(), "Tutorial");
}

TEST_F(MainMenu, OnceTheTutorialWasLeftPlayOpensTheGame) {
    // On a fresh store Play would open the tutorial, as the test above shows; clearing this flag
    // is what makes it open the game.
    PlayerPrefsManager::SetFirstTimePlay(false);
    Enter();
    Tap("PlayButton");
    EXPECT_EQ(app.scene().name(), "Scene1");
}

TEST_F(MainMenu, AfterASaveResumeWritesTheFlagAndTheGameRestoresTheLetters) {
    PlayerPrefsManager::SetFirstTimePlay(false);
    Enter();
    LastSavedGameModel saved;
    // Three letters in a row at height -3: A at x = -1.5, B at 0 and C at 1.5.
    for (int i = 0; i < 3; ++i) {
        AlphabetModel a;
        a.position = {-1.5f + 1.5f * static_cast<float>(i), -3.0f, 0};
        a.alphabetChar = static_cast<char16_t>(u'A' + i);
        saved.GetList().push_back(a);
    }
    // Saved while the menu is already up, so the button stays off until the scene is loaded again
    // below.
    PlayerPrefsManager::SaveLastGame(saved);
    EXPECT_FALSE(Find("LoadButton")->GetComponent<engine::Button>()->interactable()) << "read when the menu starts";
    engine::SceneManager::LoadScene(0);
    app.Step(3);
    // The manager found by Enter went with the scene that was left, so the pointer is renewed.
    click = app.scene().FindObjectOfType<MainMenuClickManager>();
    ASSERT_TRUE(Find("LoadButton")->GetComponent<engine::Button>()->interactable());
    // The click writes the flag; the game controller reads and clears it when it is created.
    Tap("LoadButton");
    ASSERT_EQ(app.scene().name(), "Scene1");
    EXPECT_EQ(PlayerPrefsManager::IsLoadButtonClicked(), 0);
    std::u16string letters;
    // The saved letters lie at height -3, and those at -2 or above are passed over, so other
    // letters in play do not count.
    for (engine::GameObject* go : app.scene().FindGameObjectsWithTag("alphabet"))
        if (go->transform()->position().y < -2.0f) letters += go->GetComponent<Alphabet>()->GetChar();
    // The search promises no order, so the letters are sorted before they are compared.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, u"ABC");
}

// Sound sets the volume of the listener and music that of its own source. Each slider is moved in
// turn, and the other's volume and key are checked to have stayed as they were.
TEST_F(MainMenu, EachSliderMovesOnlyItsOwnVolumeAndKey) {
    Enter();
    click->ShowSettingsMenu();
    app.Step(1);
    auto* music = Find("MusicSlider")->GetComponent<engine::Slider>();
    auto* sound = Find("SoundSlider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(music->value(), 0.5f);
    EXPECT_FLOAT_EQ(sound->value(), 0.5f);
    engine::AudioSource* musicSource = AudioMgr::I()->GetMusicSource();
    ASSERT_NE(musicSource, nullptr);
    // Read from the source and not taken to be 0.5, so the check below is about change alone.
    const float musicBefore = musicSource->volume();

    sound->SetValue(0.2f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.2f);
    EXPECT_FLOAT_EQ(app.store().GetFloat("sound_volume"), 0.2f);
    // Shows that neither opening the settings nor moving the sound slider wrote a value for music.
    EXPECT_FALSE(app.store().HasKey("music_volume"));
    EXPECT_FLOAT_EQ(musicSource->volume(), musicBefore);

    music->SetValue(0.9f);
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.9f);
    EXPECT_FLOAT_EQ(app.store().GetFloat("music_volume"), 0.9f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.2f);
    EXPECT_FLOAT_EQ(app.store().GetFloat("sound_volume"), 0.2f);
}

TEST_F(MainMenu, SettingsTogglesKeepTheirKeysAndTheCaptionFlipsToo) {
    Enter();
    Tap("SettingsButton");
    UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint
    app.Step(1);
    engine::GameObject* hdr = Find("HDRToggle");
    ASSERT_FALSE(hdr->GetComponent<engine::Toggle>()->isOn());
    // The tap lands on the caption, a child of the toggle, and has to flip the toggle as a tap on
    // its box would.
    app.TapScreen(Centre(hdr->transform()->Find("Caption")->gameObject()));
    app.Step(2);
    EXPECT_TRUE(hdr->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(app.store().GetString("KEY_IsHDREnabled"), "True");
    // The neighbouring toggle is on by default and must not have been flipped by the same tap.
    EXPECT_TRUE(Find("VibrationToggle")->GetComponent<engine::Toggle>()->isOn());
}

TEST_F(MainMenu, ShowingAPanelTwiceLeavesExactlyThatPanelAndBackReturnsHome) {
    Enter();
    using Show = void (MainMenuClickManager::*)();
    // Each is called twice in a row, so a panel that toggled would be closed by the second call
    // and one that left its forerunner open would show two names. The home panel comes last, so
    // the taps below start from it.
    const std::vector<std::pair<Show, std::string>> cases = {
        {&MainMenuClickManager::ShowSettingsMenu, "SettingMenu"},
        {&MainMenuClickManager::ShowGameStatisticsMenu, "StatisticsMenu"},
        {&MainMenuClickManager::ShowAchivementMenu, "AchivementMenu"},
        {&MainMenuClickManager::ShowSkillChartMenu, "SkillChartMenu"},
        {&MainMenuClickManager::ShowMainMenu, "MainMenu"},
    };
    MainMenuClickManager* m = click;
    for (const auto& c : cases) {
        (m->*c.first)();
        (m->*c.first)();
        EXPECT_EQ(VisiblePanels(), std::vector<std::string>{c.second});
    }
    // Through the buttons and the back key: a panel, its Back key, the home panel again.
    Tap("StatisticsButton");
    EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"StatisticsMenu"});
    // Both ways home are tried: the back key here, the panel's own close button below.
    app.RunFor(0.3);
    Back();
    EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"MainMenu"});
    Tap("AchievementsButton");
    Tap("CloseButton");
    EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"MainMenu"});
}

TEST_F(MainMenu, TheHomePanelsBackKeyAsksBeforeQuittingAndBackAgainCancels) {
    Enter();
    app.RunFor(0.3);
    UINotificationMgr* alerts = UINotificationMgr::I();
    Back();
    ASSERT_TRUE(alerts->userAlertMsg.IsOpen());
    EXPECT_EQ(alerts->userAlertMsg.label_AlertMsgText->text(), "Quit the game?");
    // The shared screen state must follow the alert: AlertScreen while it is open and None once it
    // is cancelled.
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::AlertScreen);
    app.RunFor(0.3);
    Back();
    EXPECT_FALSE(alerts->userAlertMsg.IsOpen());
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::None);
    EXPECT_FALSE(app.app().quitting());
    // Asked again and confirmed: the app quits.
    bool quit = false;
    // Set after the cancelled round, so only the confirmed one can reach it. The handler takes the
    // quit in place of the app, and the flag shows that it came.
    engine::Device::SetQuitHandler([&] { quit = true; });
    app.RunFor(0.3);
    Back();
    alerts->OnUserAlertMsg_Confirm();
    EXPECT_TRUE(quit);
    // The handler holds a reference to the local `quit`, so it has to be taken away before the
    // test returns.
    engine::Device::SetQuitHandler(nullptr);
}

// With no share link set, the text ends after the message with no trailing space.
TEST_F(MainMenu, SharingCopiesTheTextAndRatingWithNoLinkSaysSoAndOpensNothing) {
    Enter();
    Tap("ShareButton");
    EXPECT_EQ(engine::Device::ClipboardText(), "Vornel Game\nDownload Vornel Game");
    Tap("RateButton");
    Tap("MoreAppsButton");
    std::vector<std::string> toasts;
    // The toasts are gathered once, after all three taps, and searched for each message, so their
    // order does not matter. A toast without a message label is passed over.
    for (Toast* t : app.scene().FindObjectsOfType<Toast>(true))
        if (t->m_Message) toasts.push_back(t->m_Message->text());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Copied to the clipboard: paste it to share"), toasts.end());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Rating is not available yet"), toasts.end());
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "No other apps to show yet"), toasts.end());
    // This is the start of the line logged when a link is handed over headless, as the next test
    // shows; its absence means that no opening was tried.
    EXPECT_FALSE(app.log().Contains("Not opening"));
    // The link follows the message after one space, and the title has a line to itself.
    EXPECT_EQ(DesktopSocialPlugin::ShareText("T", "M", "https://example.org/vornel"),
              "T\nM https://example.org/vornel");
}

TEST_F(MainMenu, WithLinksSetShareAddsItAndRateHandsItToTheBrowser) {
    // Set before the menu is entered. TearDown resets the settings, so the links do not reach the
    // tests that expect none.
    Settings::I().Set("app.share_url", "https://example.org/vornel");
    Settings::I().Set("app.rate_url", "https://example.org/rate");
    Enter();
    click->ShareApp();
    EXPECT_EQ(engine::Device::ClipboardText(), "Vornel Game\nDownload Vornel Game https://example.org/vornel");
    click->RateApp();
    // Headless there is no browser to hand it to: the device layer says so, nothing else happens.
    EXPECT_TRUE(app.log().Contains("Not opening https://example.org/rate"));
}

TEST_F(MainMenu, TheStatisticsPanelListsTheTenBestEndlessGamesBestFirst) {
    Enter();
    click->ShowGameStatisticsMenu();
    app.Step(2);
    auto* stats = click->m_StatisticsMenu->GetComponent<StatisticsPages>();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->empty->gameObject()->activeInHierarchy()) << "none yet";
    EXPECT_EQ(stats->rows[0].score->text(), "");

    // Twelve games in no order, so the panel has to sort them and drop the two lowest, 2 and 1.
    // The day comes from the score and always has two digits (10 to 26): 400 % 17 is 9, which
    // gives 2026-03-19.
    for (int score : {50, 10, 300, 70, 5, 90, 1, 2, 3, 400, 60, 20})
        DailyRecords::AddBestScore({score, "2026-03-" + std::to_string(10 + score % 17), "W" + std::to_string(score)});
    engine::SceneManager::LoadScene(0);  // read when the panel is made: the menu entered again
    app.Step(3);
    click = app.scene().FindObjectOfType<MainMenuClickManager>();
    click->ShowGameStatisticsMenu();
    app.Step(2);
    // The scene was made anew, so the panel's component is fetched again and not kept from above.
    stats = click->m_StatisticsMenu->GetComponent<StatisticsPages>();
    EXPECT_FALSE(stats->empty->gameObject()->activeInHierarchy());
    // The loop runs to kBestRows and reads this array, so the two must be changed together.
    const int want[] = {400, 300, 90, 70, 60, 50, 20, 10, 5, 3};
    for (size_t i = 0; i < StatisticsPages::kBestRows; ++i) {
        const auto& row = stats->rows[i];
        // A row starts with its rank counted from 1, a full stop and two spaces: the first reads
        // "1.  400".
        EXPECT_EQ(row.score->text(), std::to_string(i + 1) + ".  " + std::to_string(want[i]));
        EXPECT_EQ(row.word->text(), "W" + std::to_string(want[i]));
        EXPECT_EQ(row.date->text(), "2026-03-" + std::to_string(10 + want[i] % 17));
        // Each text must fit its column; half a unit is left for rounding.
        for (engine::Label* l : {row.score.Get(), row.word.Get(), row.date.Get()})
            EXPECT_LE(l->preferredWidth(), static_cast<engine::RectTransform*>(l->transform())->rect().width + 0.5f)
                << l->text();
    }
}

// "Play a code": a code typed (with a slip taken back) or pasted, alone or in a shared line, plays its deal
// with the challenger's score; a mistyped or forged one shows the decoder's reason and plays nothing.
struct CodeEntry {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // Carries the whole way in, from typing or pasting to the Enter or Play that submits the code.
    // It is used for bad codes and good ones alike.
    std::function<void(test::TestApp&, const std::string& code)> enter;
};
// Without it GoogleTest would print the parameter as raw bytes in its messages.
void PrintTo(const CodeEntry& c, std::ostream* os) { *os << c.name; }

// The date, the deal waiting to be played and the clipboard all live outside the app, so they are
// set or cleared around each test. The base class prepares first and cleans up last.
class PlayACode : public MainMenu, public ::testing::WithParamInterface<CodeEntry> {
protected:
    void SetUp() override {
        MainMenu::SetUp();
        // Fixes today, so that the daily of 2026-03-09 used below is always a day still to come.
        DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
        engine::Device::SetClipboardText("");
    }
    void TearDown() override {
        DailyDate::SetTodayForTests(std::nullopt);
        Deal::ClearNext();
        engine::Device::SetClipboardText("");
        MainMenu::TearDown();
    }
    std::string Message() { return Find("CodeMenu/Card/Message")->GetComponent<engine::Label>()->text(); }
    std::string Field() { return Find("CodeField")->GetComponent<engine::TextField>()->text(); }
};

// The bad codes come first, as they must leave the menu open with no deal waiting; the good one
// then has to work on the same panel. Deal::Next is read after each refusal to show that nothing
// was queued.
TEST_P(PlayACode, AGoodCodePlaysItsDealAndABadOneIsRefusedOnThePanel) {
    const Deal deal = Deal::Endless(8839201177ull);
    const std::string code = DealCode::Encode(deal, 1234);
    std::string forged = code;
    // The replacement always differs from the character it takes the place of: an A becomes B, any
    // other becomes A.
    forged.back() = forged.back() == 'A' ? 'B' : 'A';  // its check character no longer fits
    // Properly encoded but dated eight days after the fixed today, so it is refused for its date
    // and not for its check character.
    const std::string future = DealCode::Encode(Deal::Daily({2026, 3, 9}));  // made as the game makes one
    Enter();
    Tap("CodeButton");
    ASSERT_TRUE(Find("CodeMenu")->activeInHierarchy());
    for (const std::string& bad : {forged, future}) {
        GetParam().enter(app, bad);
        std::string why;
        // Decodes what the field really holds, which may differ from `bad` in its case, and
        // compares the panel's message with the decoder's own reason.
        ASSERT_FALSE(DealCode::Decode(Field(), &why)) << Field();
        EXPECT_EQ(Message(), why) << bad;
        EXPECT_NE(Message().find("not a valid code"), std::string::npos) << Message();
        EXPECT_EQ(app.scene().name(), "MainMenu");
        EXPECT_FALSE(Deal::Next().has_value());
        // Typing adds to what is in the field, so it is emptied before the next code. This is also
        // the change that clears the reason, as checked after the loop.
        Find("CodeField")->GetComponent<engine::TextField>()->SetText("");
    }
    EXPECT_EQ(Message(), "") << "a change of the text clears the reason";

    GetParam().enter(app, code);
    app.Step(3);
    ASSERT_EQ(app.scene().name(), "Scene1");
    GameManagerVornel* g = GameManagerVornel::I();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->deal().mode, DealMode::Endless);
    // The seed and the challenger's score can only have come from the code, since nothing else was
    // handed to the game.
    EXPECT_EQ(g->deal().seed, deal.seed);
    EXPECT_EQ(g->deal().challengerScore, 1234);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlayACode,
    ::testing::Values(
        // Typed in lower case with a stray key taken back, then Enter.
        CodeEntry{"TypedThenEnter",
                  [](test::TestApp& app, const std::string& code) {
                      std::string lower;
                      // std::tolower is undefined for a negative char, hence the step through
                      // unsigned char.
                      for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                      app.Type(lower + "q");
                      app.Step(2);
                      // Takes back the stray q and must leave the rest of the code as typed.
                      app.PressKey(engine::KeyCode::Backspace);
                      app.Step(2);
                      app.PressKey(engine::KeyCode::Return);
                      app.Step(2);
                  }},
        // The whole shared line on the clipboard, the Paste button, then Play.
        CodeEntry{"SharedLinePastedByTheButton",
                  [](test::TestApp& app, const std::string& code) {
                      // The line has other numbers, non-ASCII bars and a link around the code. The
                      // field must end up with the code alone, which is checked before Play is
                      // tapped.
                      engine::Device::SetClipboardText("Vornel: 1234 points, 40 words, longest QUARTZ \u2581\u2583 - beat me: code " +
                                                       code + " https://example.org/vornel");
                      app.TapScreen(test::Centre(engine::GameObject::Find("CodePasteButton")));
                      app.Step(3);
                      EXPECT_EQ(engine::GameObject::Find("CodeField")->GetComponent<engine::TextField>()->text(), code);
                      app.TapScreen(test::Centre(engine::GameObject::Find("CodePlayButton")));
                      app.Step(3);
                  }},
        // The code alone on the clipboard, the paste chord (Ctrl+V), then Play.
        CodeEntry{"PastedByTheKeys",
                  [](test::TestApp& app, const std::string& code) {
                      // The space in front and the newline behind must not keep the code from
                      // being read.
                      engine::Device::SetClipboardText(" " + code + "\n");
                      app.PressKey(engine::KeyCode::Paste);
                      app.Step(2);
                      app.TapScreen(test::Centre(engine::GameObject::Find("CodePlayButton")));
                      app.Step(3);
                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// Shows the panels one after another, so that the labels of each come up in the search while it is
// open.
TEST_F(MainMenu, EveryLabelFitsItsRectangleOnEveryPanel) {
    for (int i = 0; i < 23; ++i)  // reached achievements: the bold, wider face
        app.store().SetString("KEY_LevelAchievement" + std::to_string(i), i % 2 ? "True" : "False");
    Enter();
    using Show = void (MainMenuClickManager::*)();
    for (Show show : {&MainMenuClickManager::ShowMainMenu, &MainMenuClickManager::ShowSettingsMenu,
                      &MainMenuClickManager::ShowGameStatisticsMenu, &MainMenuClickManager::ShowAchivementMenu,
                      &MainMenuClickManager::ShowSkillChartMenu,
                      &MainMenuClickManager::ShowCodeMenu}) {
        MainMenuClickManager* m = click;
        (m->*show)();
        app.Step(2);
        for (engine::Label* l : app.scene().FindObjectsOfType<engine::Label>()) {
            // Wrapped labels may be wider than their rectangle when measured as one line, and
            // empty ones have nothing to fit.
            if (l->text().empty() || l->overflow() == engine::Label::Overflow::Wrap) continue;
            auto* rt = static_cast<engine::RectTransform*>(l->transform());
            EXPECT_LE(l->preferredWidth(), rt->rect().width + 0.5f) << l->gameObject()->name() << " '" << l->text() << "'";
        }
    }
}

// Drawn every frame, at half size; null, with the reason, where no renderer can be made.
std::unique_ptr<engine::SdlPlatform> EveryFramePlatform(std::string& why) {
    engine::SdlPlatformOptions po;
    po.offscreen = true;
    po.windowWidth = 270;
    po.windowHeight = 480;
    // A machine without a renderer makes the constructor throw. That is turned into null and a
    // reason, so the caller can skip the test and not fail it.
    try {
        return std::make_unique<engine::SdlPlatform>(po);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

// The home panel drawn every frame, ten frames a second, so that tips go by in few frames.
struct MainMenuTips : ::testing::Test {
    // The second argument is the length of a frame in seconds, so 140 steps make 14 s.
    test::TestApp app{1, 0.1};
    // Not owned: the app holds the platform once SetUp has handed it over, and this pointer serves
    // to read its counters.
    engine::SdlPlatform* platform = nullptr;
    ScrollingTextEffect* marquee = nullptr;

    void SetUp() override {
        SceneLoader::ResetRequest();
        std::string why;
        std::unique_ptr<engine::SdlPlatform> sdl = EveryFramePlatform(why);
        // A skip in SetUp keeps the test's body from running, so the bodies can use `platform` and
        // `marquee` without checking them.
        if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;
        // Taken before the move below, after which `sdl` is empty.
        platform = sdl.get();
        app.app().SetPlatform(std::move(sdl));
        platform->ApplyLayout();
        app.LoadBuildList(MakeBuildList(), 0);
        engine::GameObject* subtitle = engine::GameObject::Find("Subtitle");
        ASSERT_NE(subtitle, nullptr);
        marquee = subtitle->GetComponent<ScrollingTextEffect>();
        ASSERT_NE(marquee, nullptr);
    }
    void TearDown() override { SceneLoader::ResetRequest(); }
};

// A still home panel: the tips pass under the title, each tip rasterised once.
TEST_F(MainMenuTips, PassWithoutRasterisingTextButANewTip) {
    // The count starts after the entrance, whose frames may rasterise text of their own.
    app.Step(20);  // the title's punch is over and the first tip has been drawn
    const long before = platform->TextRasterCount();
    size_t tip = marquee->textIndex();
    int tips = 0, steps = 0, lastStep = marquee->step();
    const int frames = 140;  // 14 s
    for (int i = 0; i < frames; ++i) {
        app.Step(1);
        // Counts the changes of tip. Looking after every single frame keeps a change from being
        // missed.
        if (marquee->textIndex() != tip) {
            tip = marquee->textIndex();
            ++tips;
        }
        if (marquee->step() != lastStep) {
            lastStep = marquee->step();
            ++steps;
        }
    }
    const long rasters = platform->TextRasterCount() - before;
    // These two show that the tips did change and move; without them a marquee standing still
    // would pass the limit on rasters. One raster per new tip is allowed, while text drawn anew
    // each frame would give about 140.
    EXPECT_GE(tips, 2) << "the tips changed meanwhile";
    EXPECT_GE(steps, 120) << "the tips moved";
    EXPECT_LE(rasters, tips) << rasters << " texts rasterised over " << frames << " frames";
}

// The tips are rasterised with the first: once the title has settled, a still home panel rasterises
// nothing over a whole round of tips, the first showing of each included.
TEST_F(MainMenuTips, AStillMenuRasterisesNoTipNotEvenOnItsFirstShowing) {
    // With a single tip the index would never change and the loop below would have nothing to
    // watch.
    ASSERT_GE(marquee->TextsToScroll.size(), 2u);
    app.Step(20);  // the title's punch is over
    ASSERT_EQ(marquee->textIndex(), 0u) << "the first tip still passing";
    const long before = platform->TextRasterCount();
    std::vector<bool> shown(marquee->TextsToScroll.size(), false);
    // Tip 0 is already on screen when the watch begins, so it is marked by hand.
    shown[0] = true;
    int changes = 0;
    size_t tip = 0;
    // Stops one change after a full round, or after 240 frames (24 s). With three tips the changes
    // bring 1, 2, 0 and 1 again, and the fourth ends the loop.
    for (int i = 0; i < 240 && changes <= static_cast<int>(shown.size()); ++i) {
        app.Step(1);
        if (marquee->textIndex() != tip) {
            tip = marquee->textIndex();
            shown[tip] = true;
            ++changes;
        }
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), static_cast<long>(shown.size())) << "every tip came up";
    // As many changes as there are tips are needed to come back to the first: with three tips, the
    // third change does it.
    EXPECT_GT(changes, static_cast<int>(shown.size()) - 1) << "and the first came round again";
    // Stricter than the test above: not even a tip's first showing may rasterise text, so the
    // difference has to be exactly zero.
    EXPECT_EQ(platform->TextRasterCount() - before, 0) << "texts rasterised over " << changes << " tip changes";
}

// Pictures of the home panel, each panel, the loading screen and the game on a chosen background.
// Set VORNEL_LOOK_DIR to keep them.
TEST_F(MainMenu, LooksAsDrawn) {
    // Nothing is compared with a reference here: each picture only has to be written and to load
    // again. The checks of content are the pasted code, the chosen background and the count of
    // missing pictures.
    std::string why;
    std::unique_ptr<engine::SdlPlatform> sdl = test::OffscreenPlatform(why);
    if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;
    engine::SdlPlatform* platform = sdl.get();
    app.app().SetPlatform(std::move(sdl));
    platform->ApplyLayout();
    app.store().SetString("KEY_LevelAchievement0", "True");
    app.store().SetString("KEY_LevelAchievement13", "True");
    for (auto [n, c] : std::vector<std::pair<int, int>>{{3, 14}, {4, 22}, {5, 9}, {6, 4}, {7, 1}})
        app.store().SetInt("KEY_DistinctLengthWordsCount" + std::to_string(n), c);
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(186, 40, 412.0f, 17, 5));
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(186, 40, 412.0f, 17, 5));
    const char* words[] = {"QUARTZ", "JOKING", "ZEPHYRS", "BLAZE", "QUIRKY", "FJORDS", "WALTZ", "OXIDE"};
    // Eight games, fewer than the list's ten rows. The last one scores 1480 - 1099 = 381 and is
    // dated 2026-01-30.
    for (int i = 0; i < 8; ++i)
        DailyRecords::AddBestScore({1480 - 157 * i, DailyDate::Format(DailyDate::AddDays({2026, 2, 27}, -4 * i)), words[i]});
    Enter();
    auto shoot = [&](const char* name) {
        const auto file = app.dir() / name;
        // Requested before the step, since the next frame drawn is the one that is saved.
        app.app().RequestScreenshot(file);
        app.Step(1);
        EXPECT_TRUE(std::filesystem::exists(file)) << name;
        if (const char* keep = std::getenv("VORNEL_LOOK_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        SDL_Surface* s = IMG_Load(file.string().c_str());
        EXPECT_NE(s, nullptr) << name;
        if (s) SDL_FreeSurface(s);
    };
    app.Step(100);  // the title's punch is over and the tips are passing
    shoot("menu_home.png");
    click->ShowSettingsMenu();
    app.Step(2);
    UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint
    shoot("menu_settings.png");
    click->ShowGameStatisticsMenu();
    app.Step(90);  // the figures have counted up
    shoot("menu_statistics.png");
    click->ShowAchivementMenu();
    app.Step(1);
    shoot("menu_achievements.png");
    click->ShowSkillChartMenu();
    app.RunFor(1.05);
    shoot("menu_skill_chart.png");
    DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
    for (int back : {0, 1, 2, 3, 5, 6, 9, 12, 13, 14, 15, 20, 27}) {
        DailyResultModel r;
        // Today's result, with `back` at 0, is 40 points and 40 / 12 = 3 words.
        r.score = 40 + (back * 37) % 260;
        r.correctWords = r.score / 12;
        r.longestWord = "QUARTZ";
        DailyRecords::Record(DailyDate::AddDays({2026, 3, 1}, -back), r);
    }
    click->ShowDailyMenu();
    app.Step(2);
    shoot("menu_daily.png");
    // A shared line again, this time pasted with the keys: only the code at its end may reach the
    // field.
    engine::Device::SetClipboardText("Vornel daily 2026-03-01: 478 points, 41 words - beat me: code 5NA2-F700-06");
    click->ShowCodeMenu();
    app.Step(2);
    app.PressKey(engine::KeyCode::Paste);
    app.Step(2);
    EXPECT_EQ(Find("CodeField")->GetComponent<engine::TextField>()->text(), "5NA2-F700-06");
    shoot("menu_code.png");
    // The clipboard and the fixed date are put back, so the tests that follow find neither.
    engine::Device::SetClipboardText("");
    DailyDate::SetTodayForTests(std::nullopt);

    // Stored before the game is loaded, which picks its background from it; index 1 is checked
    // below to be the ember picture.
    app.store().SetInt("KEY_GameBgTextureIndex", 1);
    // Unlike SceneManager::LoadScene above, this goes by way of the loading scene, which can
    // therefore be caught after one frame.
    SceneLoader::LoadScene("Scene1");
    app.Step(1);
    ASSERT_EQ(app.scene().name(), "LoadingScene");
    app.Step(1);
    shoot("loading.png");
    // Loading takes a number of frames that is not fixed, so the scene's name is waited for, up to
    // a limit.
    ASSERT_TRUE(app.RunUntil([&] { return app.scene().name() == "Scene1"; }, 30));
    app.RunFor(2.5);
    shoot("game_background.png");
    engine::GameObject* bg = engine::GameObject::Find("GameBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetComponent<engine::SpriteRenderer>()->picture, "backgrounds/ember.png");
    // The count covers all that this platform has drawn since the start of the test, the menu's
    // panels included.
    EXPECT_EQ(platform->context().missingPictures(), 0);
}

TEST_F(MainMenu, ASettledMenuLaysNothingOutFrameAfterFrame) {
    Enter();
    app.RunFor(3.0);  // the title's entrance punch is over
    // The counter is static and never set back here, so only the difference between two readings
    // says anything.
    const uint64_t before = engine::Canvas::layoutVisits();
    app.Step(120);
    EXPECT_EQ(engine::Canvas::layoutVisits(), before);
    // Opening a panel lays out again, and once it is open the menu is still again.
    Tap("SettingsButton");
    // Shows that the counter does move when something is laid out; without this the equal readings
    // above could come from a counter that stands still.
    EXPECT_GT(engine::Canvas::layoutVisits(), before);
    app.RunFor(2.0);
    // A new reading once the panel has settled: the 60 frames after it must add nothing.
    const uint64_t open = engine::Canvas::layoutVisits();
    app.Step(60);
    EXPECT_EQ(engine::Canvas::layoutVisits(), open);
}

}  // namespace
