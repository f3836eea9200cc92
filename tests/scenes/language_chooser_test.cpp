// Choosing the interface's language: the system's on a first start, then the one kept in the store; the
// settings' chooser of both menus switches it at once (the menu is built again in it, back on its settings)
// and it is kept across a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "menus/LanguageChooser.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/LanguagePrefs.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/Theme.hpp"
#include "settings/Language.hpp"
#include "support/TestApp.hpp"
#include "support/WidgetCentre.hpp"

namespace {

auto Env(const char* lang) {
    return [lang](const char* name) -> const char* { return std::string(name) == "LANG" ? lang : nullptr; };
}

std::string LabelOf(const char* object) {
    engine::GameObject* go = engine::GameObject::Find(object);
    if (!go) return "(no " + std::string(object) + ")";
    auto* l = go->GetComponent<engine::Label>();
    if (!l) l = go->GetComponentInChildren<engine::Label>();
    return l ? l->text() : "(no label)";
}

TEST(LanguageAtStart, TheSystemsOnAFirstStartThenTheOneKept) {
    test::TestApp app;
    EXPECT_EQ(LanguagePrefs::Start(std::nullopt, Env("de_DE.UTF-8")), "de");
    EXPECT_EQ(app.store().GetString(LanguagePrefs::kKey), "de");
    EXPECT_STREQ(Tr("Settings"), "Einstellungen");
    app.ReopenStore();
    // The system changed meanwhile: the kept choice wins.
    EXPECT_EQ(LanguagePrefs::Start(std::nullopt, Env("fr_FR.UTF-8")), "de");
    // The command line's is for the run alone.
    EXPECT_EQ(LanguagePrefs::Start(std::string("es"), Env("fr_FR.UTF-8")), "es");
    EXPECT_EQ(app.store().GetString(LanguagePrefs::kKey), "de");
    // A value that is no language of the game is refused with a warning; the system's is followed and kept.
    app.store().SetString(LanguagePrefs::kKey, "klingon");
    EXPECT_EQ(LanguagePrefs::Start(std::nullopt, Env("fr_FR.UTF-8")), "fr");
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Warning, "\"klingon\", no language of the game"));
    EXPECT_EQ(app.store().GetString(LanguagePrefs::kKey), "fr");
}

struct ChooserCase {
    const char* name;
    int scene;                 // the menu's build index
    const char* opens;         // the button that opens its settings
    const char* settings;      // the settings panel
    const char* back;          // the panel's button that closes it
    const char* frenchBack;    // its text in French
};
void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }
class Chooser : public ::testing::TestWithParam<ChooserCase> {
protected:
    // The menu in English with its settings open.
    void OpenSettings(test::TestApp& app) {
        const ChooserCase& c = GetParam();
        SceneLoader::ResetRequest();
        LanguagePrefs::Start(std::nullopt, Env("en_US.UTF-8"));
        app.LoadBuildList(MakeBuildList(), c.scene);
        app.RunFor(0.5);
        app.TapScreen(test::Centre(engine::GameObject::Find(c.opens)));
        app.RunForUnscaled(0.6);
        UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint
        app.Step(1);
        ASSERT_TRUE(engine::GameObject::Find(c.settings)->activeInHierarchy());
    }
};

TEST_P(Chooser, AppliesAtOnceOnTheSameSettingsAndIsKeptAcrossARestart) {
    const ChooserCase& c = GetParam();
    test::TestApp app;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(app));
    EXPECT_EQ(LabelOf("LanguageButton"), "English");

    app.TapScreen(test::Centre(engine::GameObject::Find("LanguageButton")));
    app.Step(4);
    EXPECT_EQ(Language::Current(), "fr");
    EXPECT_EQ(app.store().GetString(LanguagePrefs::kKey), "fr");
    // The menu was built again: its texts are French, and its settings are open again.
    engine::GameObject* settings = engine::GameObject::Find(c.settings);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->activeInHierarchy());
    EXPECT_EQ(LabelOf("LanguageButton"), "Français");
    EXPECT_EQ(LabelOf(c.back), c.frenchBack);
    EXPECT_EQ(LabelOf("MusicSliderCaption"), "Musique");

    // A restart (the store read afresh, the system's language another) keeps French.
    app.ReopenStore();
    Language::Set("en");
    EXPECT_EQ(LanguagePrefs::Start(std::nullopt, Env("de_DE.UTF-8")), "fr");
    SceneLoader::ResetRequest();
}

INSTANTIATE_TEST_SUITE_P(BothLooks, Chooser,
                         ::testing::Values(ChooserCase{"MainMenu", 0, "SettingsButton", "SettingMenu", "CloseButton",
                                                       "Retour"},
                                           ChooserCase{"Classic", 2, "OptionsButton", "menu_Options", "BackButton",
                                                       "Retour"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WordsRow, MovesToTheNextLanguageAndKeepsIt) {
    test::TestApp app;
    SceneLoader::ResetRequest();
    LanguagePrefs::Start(std::nullopt, Env("en_US.UTF-8"));
    app.LoadBuildList(MakeBuildList(), 0);
    app.RunFor(0.5);
    app.TapScreen(test::Centre(engine::GameObject::Find("SettingsButton")));
    app.RunForUnscaled(0.6);
    UINotificationMgr::I()->DisableUserAlertMsg();
    app.Step(1);
    app.TapScreen(test::Centre(engine::GameObject::Find("WordsButton")));
    app.Step(3);
    EXPECT_EQ(LabelOf("WordsButton"), "Français");
    EXPECT_EQ(LanguageChooser::WordsCurrent(), "fr");
    EXPECT_EQ(Language::Current(), "en") << "the words are chosen apart from the interface";
    EXPECT_EQ(LabelOf("LanguageButton"), "English");
    LanguageChooser::SetWords("en");  // the tests after this one play in English
    SceneLoader::ResetRequest();
}

}  // namespace

// The colours' and the text size's buttons of the same settings: a tap moves each to its next choice,
// at once, named on the button and kept in the store.
TEST_P(Chooser, TheColoursAndTheTextSizeMoveOnAtOnceAndAreKept) {
    test::TestApp app;
    ASSERT_NO_FATAL_FAILURE(OpenSettings(app));
    EXPECT_EQ(LabelOf("PaletteButton"), "Default");
    EXPECT_EQ(LabelOf("TextSizeButton"), "100 %");

    app.TapScreen(test::Centre(engine::GameObject::Find("PaletteButton")));
    app.Step(2);
    EXPECT_EQ(Theme::Palette(), 1);
    EXPECT_EQ(LabelOf("PaletteButton"), "Colour-safe");
    EXPECT_EQ(app.store().GetInt("KEY_Palette", -1), 1);

    app.TapScreen(test::Centre(engine::GameObject::Find("TextSizeButton")));
    app.Step(4);  // the menu is built again at the new size
    EXPECT_FLOAT_EQ(Theme::TextScale(), 1.2f);
    EXPECT_EQ(LabelOf("TextSizeButton"), "120 %");
    EXPECT_FLOAT_EQ(app.store().GetFloat("KEY_TextScale", 0), 1.2f);
    SceneLoader::ResetRequest();
}
