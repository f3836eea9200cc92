// The statistics panels of both looks: the relaxed games' best and ten best shown apart from the endless
// games', each list on its tab, at the reference text size and the largest. With VORNEL_LOOK_DIR naming a
// folder, every page is kept there as a picture at the reference window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "menus/MainMenu.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/StatisticsPages.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/Theme.hpp"
#include "settings/Settings.hpp"
#include "support/OffscreenPlatform.hpp"
#include "support/TestApp.hpp"

namespace {

namespace fs = std::filesystem;

// A look and a text size; the name goes into the test's name and into the names of the kept
// pictures.
struct PanelCase {
    const char* name;
    bool classic;
    float textScale;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class StatisticsPanel : public ::testing::TestWithParam<PanelCase> {
protected:
    // The scale is set before the test body builds any scene, so the widgets are laid out with it
    // from the start.
    void SetUp() override {
        SceneLoader::ResetRequest();
        Theme::SetTextScale(GetParam().textScale);
    }
    // The scene request, the settings and the text scale outlive a single test, so they are put
    // back here; otherwise a case at 1.6 would enlarge the text of whatever test runs next.
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
        Theme::SetTextScale(1.0f);
    }
    // Draws the app's scenes at the reference window from now on, when pictures are to be kept.
    void AttachWhenKept(test::TestApp& app) {
        // Without the variable the app stays headless, and the same checks run without a renderer.
        if (!std::getenv("VORNEL_LOOK_DIR")) return;
        std::string why;
        // Counts as a failure but does not stop the test, so the checks on the texts still run.
        if (!test::AttachOffscreen(app.app(), why, 540, 960)) ADD_FAILURE() << "no offscreen renderer: " << why;
    }
    void Keep(test::TestApp& app, const std::string& page) {
        const char* keep = std::getenv("VORNEL_LOOK_DIR");
        if (!keep) return;
        // The classic look at the largest text gives, for the relaxed page,
        // "statistics_classic_160_RelaxedTab.png"; look, size and page together keep the pictures
        // from overwriting one another.
        const fs::path file = app.dir() / ("statistics_" + std::string(GetParam().name) + "_" + page + ".png");
        // This only asks for the picture; the step after it draws the frame, so the file can be
        // there only then.
        app.app().RequestScreenshot(file);
        app.Step(1);
        if (fs::exists(file)) fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    }
};

// Gives an empty text for a missing label and for a hidden one alike, so the checks need not care
// whether an unused row is blank or switched off.
std::string TextOf(engine::Label* l) { return l && l->gameObject()->activeInHierarchy() ? l->text() : ""; }

// Fills both lists with scores that cannot be confused, opens the panel the way its menu does,
// then goes through the tabs. All records are written before the scene is loaded.
TEST_P(StatisticsPanel, ShowsTheRelaxedGamesBestAndTenBestApartFromTheEndlessOnes) {
    test::TestApp app;
    AttachWhenKept(app);
    PlayerPrefsManager::SetFirstTimePlay(false);
    // Endless scores 400, 390, 380 and 370, each with its own word, so a row from the wrong list
    // or in the wrong place is recognised.
    for (int i = 0; i < 4; ++i)
        DailyRecords::AddBestScore({400 - 10 * i, "2026-03-0" + std::to_string(i + 1), "END" + std::to_string(i)});
    // Relaxed scores 900 and 800, both above every endless one: had the lists been mixed, these
    // would lead the endless page.
    for (int i = 0; i < 2; ++i)
        DailyRecords::AddBestScore({900 - 100 * i, "2026-04-0" + std::to_string(i + 1), "REL" + std::to_string(i)},
                                   DailyRecords::kRelaxedBestScores);
    // A relaxed best ahead of its list (a game saved and never finished), an endless best as its list's top.
    app.store().SetInt(WordLanguage::RecordKey(GameManagerVornel::kRelaxedHighestScore), 950);
    app.store().SetInt(WordLanguage::RecordKey(D::Keys::GameStats::LevelHighestScore), 400);
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(186, 40, 412.0f, 17, 5));
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(1240, 300, 3725.0f, 90, 12), 9);
    app.store().SetInt("KEY_LastGameScore", 186);
    app.store().SetInt("KEY_LifetimeScore", 1240);
    // Index 2 is ClassicMainMenu and index 0 is MainMenu in the build list.
    app.LoadBuildList(MakeBuildList(), GetParam().classic ? 2 : 0);
    app.RunFor(0.5);
    const char* panelName = GetParam().classic ? "menu_Stats" : "StatisticsMenu";
    if (GetParam().classic)
        MainMenu::I()->GotoStatsMenu();
    else
        app.scene().FindObjectOfType<MainMenuClickManager>()->ShowGameStatisticsMenu();
    app.RunForUnscaled(1.5);  // the figures have counted up
    engine::GameObject* panel = engine::GameObject::Find(panelName);
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto* pages = panel->GetComponent<StatisticsPages>();
    ASSERT_NE(pages, nullptr);
    Keep(app, "opened");

    // An assert inside the lambda leaves only the lambda, so after a failed press the test goes on
    // with the page that is still shown. The two steps let the new page settle.
    auto press = [&](const char* tab) {
        engine::GameObject* go = engine::GameObject::Find(tab);
        ASSERT_TRUE(go && go->activeInHierarchy()) << tab;
        go->GetComponent<engine::Button>()->Click();
        app.Step(2);
    };
    // What one tab must show: its page, the numbered scores, the words beside them and the best
    // line.
    struct List {
        const char* tab;
        StatisticsPages::Page page;
        std::vector<std::string> rows, words;
        std::string best;
    };
    // The relaxed best is 950 although its list is topped by 900, which shows that the line
    // follows the saved record when that is ahead of the list.
    const List lists[] = {
        {"EndlessTab", StatisticsPages::Page::Endless, {"1.  400", "2.  390", "3.  380", "4.  370"}, {"END0", "END1", "END2", "END3"}, "Best 400"},
        {"RelaxedTab", StatisticsPages::Page::Relaxed, {"1.  900", "2.  800"}, {"REL0", "REL1"}, "Best 950"},
    };
    for (const List& l : lists) {
        press(l.tab);
        EXPECT_EQ(pages->shown(), l.page);
        // Goes through every row the panel has, not just the filled ones: on the relaxed page the
        // rows from the third on must be empty, even though the endless page has just filled two
        // of them.
        for (size_t i = 0; i < StatisticsPages::kBestRows; ++i) {
            EXPECT_EQ(TextOf(pages->rows[i].score.Get()), i < l.rows.size() ? l.rows[i] : "") << l.tab << " row " << i;
            EXPECT_EQ(TextOf(pages->rows[i].word.Get()), i < l.words.size() ? l.words[i] : "") << l.tab << " row " << i;
        }
        EXPECT_EQ(TextOf(pages->best.Get()), l.best) << l.tab;
        EXPECT_FALSE(pages->empty->gameObject()->activeInHierarchy()) << l.tab;
        Keep(app, l.tab);
    }
    // A panel with pages for the figures shows them only on their own page, the lists then hidden.
    for (const char* tab : {"FiguresTab", "AchievementsTab"}) {
        engine::GameObject* go = engine::GameObject::Find(tab);
        // A look without this tab, or with it hidden, is passed over and not failed.
        if (!go || !go->activeInHierarchy()) continue;
        press(tab);
        EXPECT_FALSE(pages->rows[0].score->gameObject()->activeInHierarchy()) << tab;
        Keep(app, tab);
    }
}

TEST_P(StatisticsPanel, AnEmptyRelaxedListSaysSoWhileTheEndlessOneIsFull) {
    test::TestApp app;
    PlayerPrefsManager::SetFirstTimePlay(false);
    // Twelve scores from 100 to 111 come in rising order; only the ten best may stay, so 100 and
    // 101 must drop out.
    for (int i = 0; i < 12; ++i) DailyRecords::AddBestScore({100 + i, "2026-03-01", "W"});
    app.LoadBuildList(MakeBuildList(), GetParam().classic ? 2 : 0);
    app.RunFor(0.5);
    if (GetParam().classic)
        MainMenu::I()->GotoStatsMenu();
    else
        app.scene().FindObjectOfType<MainMenuClickManager>()->ShowGameStatisticsMenu();
    app.Step(2);
    auto* pages = engine::GameObject::Find(GetParam().classic ? "menu_Stats" : "StatisticsMenu")->GetComponent<StatisticsPages>();
    ASSERT_NE(pages, nullptr);
    // Switches the page directly and not through a tab, as this test is about what the pages say
    // and not about the buttons.
    pages->Show(StatisticsPages::Page::Relaxed);
    app.Step(1);
    EXPECT_TRUE(pages->empty->gameObject()->activeInHierarchy());
    EXPECT_EQ(pages->empty->text(), "No relaxed game finished yet");
    EXPECT_EQ(TextOf(pages->rows[0].score.Get()), "");
    // With no relaxed game there is no best line either, rather than a best of zero.
    EXPECT_EQ(TextOf(pages->best.Get()), "");
    pages->Show(StatisticsPages::Page::Endless);
    app.Step(1);
    EXPECT_FALSE(pages->empty->gameObject()->activeInHierarchy());
    // Index 9 is the tenth and last row: counting down from 111, the tenth score is 102.
    EXPECT_EQ(TextOf(pages->rows[9].score.Get()), "10.  102");
    // The test sets no record key itself, so the best has to come out as the top of the list.
    EXPECT_EQ(TextOf(pages->best.Get()), "Best 111");
}

// Each look is paired with both ends of the text scale, 1.0 and 1.6.
INSTANTIATE_TEST_SUITE_P(BothLooks, StatisticsPanel,
                         ::testing::Values(PanelCase{"newer_100", false, 1.0f}, PanelCase{"newer_160", false, 1.6f},
                                           PanelCase{"classic_100", true, 1.0f}, PanelCase{"classic_160", true, 1.6f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
