// Sound captions in the menu scenes of both looks: the sounds that tell something there (a refusal, an
// alert, an achievement) show their caption on the scene's own line while the option is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "menus/LevelSelectButton.hpp"
#include "menus/MainMenu.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/SoundCaptions.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AccessOptions.hpp"
#include "persistence/LookPrefs.hpp"
#include "persistence/kPrefs.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/Theme.hpp"
#include "settings/Settings.hpp"
#include "support/TestApp.hpp"

namespace {

// Loads a menu scene through the fixture, sets off a sound, steps the app and reads the scene's
// CaptionLine back. Enter has to run first and again for each scene, since it finds the line that
// Shown and PlateShows read. The parameterised test plays clips directly through AudioMgr, the
// next one reaches them through menu actions, and the last measures contrast and layout. The
// constants are indexes into the list from MakeBuildList().
constexpr int kNewerMenu = 0, kClassicMenu = 2;

class MenuCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override { SceneLoader::ResetRequest(); }
    // The request, settings, palette and text scale are reached statically and not through app, so
    // a test that changes them would pass them on to the next.
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
        Theme::SetPalette(0);
        Theme::SetTextScale(1.0f);
    }
    // A fatal assertion in a helper only returns from the helper. Callers therefore wrap this in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with a null line.
    void Enter(int index) {
        app.LoadBuildList(MakeBuildList(), index);
        app.Step(5);
        line = app.scene().FindObjectOfType<CaptionLine>();
        ASSERT_NE(line, nullptr) << "the menu scene has a caption line";
    }
    std::string Shown() const { return line && line->IsShowing() ? line->label->text() : ""; }
    // Checked apart from the text, so a caption that ends but leaves its plate on screen still
    // fails.
    bool PlateShows() const { return line && line->plate && line->plate->activeInHierarchy(); }

    test::TestApp app;
    // Points into the scene loaded last, so it is looked up afresh on each Enter.
    CaptionLine* line = nullptr;
};

struct MenuSound {
    const char* name;
    int scene;
    // A pointer to member, because the cases are listed without an AudioMgr at hand; the test
    // applies it to the live one with ->*.
    AudioMgr::Clip AudioMgr::*clip;
    const char* caption;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const MenuSound& c, std::ostream* os) { *os << c.name; }

class MenuCaptions : public MenuCaptionsTest, public ::testing::WithParamInterface<MenuSound> {};

TEST_P(MenuCaptions, ASoundThatTellsSomethingShowsItsCaptionOnlyWithTheOption) {
    const MenuSound& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter(c.scene));
    AudioMgr* audio = AudioMgr::I();
    ASSERT_NE(audio, nullptr);
    // With an unset clip the first half would pass for the wrong reason: no caption because no
    // sound.
    ASSERT_TRUE(audio->*c.clip);
    audio->PlaySound(audio->*c.clip, 1.0f, 1.0f);
    app.Step(2);
    EXPECT_EQ(Shown(), "") << "the option is off";
    EXPECT_FALSE(PlateShows());
    // Switched on while the scene is running, so the line must follow the option without a reload.
    kPrefs::SetBoolean(AccessOptions::SoundCaptionsKey, true);
    audio->PlaySound(audio->*c.clip, 1.0f, 1.0f);
    app.Step(2);
    EXPECT_EQ(Shown(), c.caption);
    EXPECT_TRUE(PlateShows());
    // The extra 0.1 s steps past the exact end of the show time. Unscaled time keeps the wait
    // independent of the time scale.
    app.RunForUnscaled(SoundCaptions::kShowSeconds + 0.1);
    EXPECT_EQ(Shown(), "") << "gone after its time";
    EXPECT_FALSE(PlateShows());
}

// The same three sounds run in both looks. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sounds, MenuCaptions,
    ::testing::Values(MenuSound{"NewerRefusal", kNewerMenu, &AudioMgr::aud_ErrorMsg, "[refused]"},
                      MenuSound{"NewerAlert", kNewerMenu, &AudioMgr::aud_Alert, "[alarm]"},
                      MenuSound{"NewerAchievement", kNewerMenu, &AudioMgr::aud_Achievement, "[achievement]"},
                      MenuSound{"ClassicRefusal", kClassicMenu, &AudioMgr::aud_ErrorMsg, "[refused]"},
                      MenuSound{"ClassicAlert", kClassicMenu, &AudioMgr::aud_Alert, "[alarm]"},
                      MenuSound{"ClassicAchievement", kClassicMenu, &AudioMgr::aud_Achievement, "[achievement]"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Through the menus: a locked level tapped in the level select, then an alert, which the line stays above.
TEST_F(MenuCaptionsTest, ALockedLevelThenAnAlertInTheMenus) {
    // Stored before the scene loads, so the option is already on when the caption line starts.
    app.store().SetString(AccessOptions::SoundCaptionsKey, "True");
    ASSERT_NO_FATAL_FAILURE(Enter(kClassicMenu));
    MainMenu::I()->GotoLevelSelectMenu();
    app.Step(2);
    engine::GameObject* level = engine::GameObject::Find("Level5");
    ASSERT_NE(level, nullptr);
    // Depends on Level5 being locked in the test's store; the refusal caption below is what shows
    // it.
    level->GetComponent<LevelSelectButton>()->PlayLevel();
    app.Step(1);
    EXPECT_EQ(Shown(), "[refused]");

    ASSERT_NO_FATAL_FAILURE(Enter(kNewerMenu));
    EXPECT_EQ(Shown(), "") << "a new scene's line starts empty";
    // No clip is played here by the test itself: the alert has to bring its own sound.
    UINotificationMgr::I()->ShowUserAlertMsg("A message", AlertType::Repeat);
    app.Step(1);
    EXPECT_EQ(Shown(), "[alarm]");
    std::vector<engine::Canvas*> order;
    engine::Canvas::InDrawOrder(app.scene(), order);
    // Gives the index of an object's canvas in draw order. A later canvas is drawn on top, so a
    // plate at 3 covers an alert at 2.
    auto at = [&](engine::GameObject* go) {
        auto* canvas = go ? go->GetComponentInParent<engine::Canvas>() : nullptr;
        return std::find(order.begin(), order.end(), canvas) - order.begin();
    };
    EXPECT_GT(at(line->plate.Get()), at(UINotificationMgr::I()->userAlertMsg.userAlertMsgGO.Get()))
        << "drawn over the alert";
}

// In every palette and both looks, at the largest text: the caption reads at 4.5:1 on its plate over a dark
// screen, fits inside the plate and stays clear of every button.
TEST_F(MenuCaptionsTest, ReadableAndClearOfTheButtonsAtTheLargestTextInEveryPalette) {
    app.store().SetString(AccessOptions::SoundCaptionsKey, "True");
    for (int palette = 0; palette < Theme::PaletteCount; ++palette)
        for (int scene : {kNewerMenu, kClassicMenu}) {
            SCOPED_TRACE("palette " + std::to_string(palette) + ", scene " + std::to_string(scene));
            // Palette and text scale are chosen before Enter, so each scene loads with them
            // already in force.
            Theme::ChoosePalette(palette);
            Theme::ChooseTextScale(LookPrefs::kMaxTextScale);
            ASSERT_NO_FATAL_FAILURE(Enter(scene));
            // The longest of the three captions, and so the hardest to fit.
            AudioMgr::I()->PlaySound(AudioMgr::I()->aud_Achievement, 1.0f, 1.0f);
            app.Step(2);
            ASSERT_EQ(Shown(), "[achievement]");
            auto* plate = line->plate->GetComponent<engine::Image>();
            const engine::Color face = plate->color(), text = line->label->color();
            // Blending over black leaves colour times alpha: a channel of 0.2 at alpha 0.8 is seen
            // as 0.16. The result is opaque, hence the final 1.
            const engine::Color seen{face.r * face.a, face.g * face.a, face.b * face.a, 1};  // over black
            EXPECT_GE(Theme::Contrast(text, seen), 4.5f);
            const engine::ScreenRect box = static_cast<engine::RectTransform*>(plate->transform())->GetScreenRect();
            EXPECT_LE(line->label->preferredWidth(), static_cast<engine::RectTransform*>(line->label->transform())->sizeDelta().x);
            // Height gets one unit of slack; width gets none.
            EXPECT_LE(line->label->preferredHeight(), static_cast<engine::RectTransform*>(line->label->transform())->sizeDelta().y + 1);
            int buttons = 0;
            for (engine::Button* b : app.scene().FindObjectsOfType<engine::Button>()) {
                // Disabled or hidden buttons may share the caption's place, so they are neither
                // checked nor counted.
                if (!b->isActiveAndEnabled()) continue;
                ++buttons;
                const engine::ScreenRect r = static_cast<engine::RectTransform*>(b->transform())->GetScreenRect();
                // Two boxes are apart if one ends before the other begins on either axis; touching
                // edges pass. With a caption from x 100 to 300, a button at 300 is clear, but one
                // at 299 needs vertical distance.
                const bool apart = r.x >= box.x + box.w || box.x >= r.x + r.w || r.y >= box.y + box.h || box.y >= r.y + r.h;
                EXPECT_TRUE(apart) << b->gameObject()->name();
            }
            // Without a minimum, the loop would also pass on a scene where it found no buttons.
            EXPECT_GT(buttons, 8);
        }
}

}  // namespace
