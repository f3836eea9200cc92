// The statistics, achievement and skill-chart panels of the main menu, built from the real scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "persistence/AchivementLabel2.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/SkillChartLabel2.hpp"
#include "persistence/StatisticsController.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {

// Opens the main menu's skill chart, achievement and statistics panels in the real scene and
// compares their rows with values put in the store. Menu owns the app, so it must exist before
// anything is stored. Enter then loads the scene and finds the click manager whose Show calls open
// the panels. Whether a value is stored before or after Enter matters, because loading initialises
// keys and a panel may keep what it read first.
struct Menu {
    test::TestApp app;
    MainMenuClickManager* click = nullptr;
    // A failed ASSERT in here leaves only this function, not the test that called it.
    void Enter() {
        app.LoadBuildList(MakeBuildList(), 0);
        app.Step(2);
        click = app.scene().FindObjectOfType<MainMenuClickManager>();
        ASSERT_NE(click, nullptr);
    }
    template <class T>
    std::vector<T*> Rows() {
        return app.scene().FindObjectsOfType<T>(true);
    }
    std::string Text(engine::Transform* t, const char* child) {
        engine::Transform* c = t->Find(child);
        return c ? c->gameObject()->GetComponent<engine::Label>()->text() : "<none>";
    }
};

TEST(SkillChart, AFreshStoreLeavesEveryBarEmpty) {
    Menu m;
    m.Enter();
    m.click->ShowSkillChartMenu();
    // Longer than the one-second rise, so the bars have settled. With every count at 0 the largest
    // is 0 too, and the share must still come out as 0.
    m.app.RunFor(1.2);
    auto rows = m.Rows<SkillChartLabel2>();
    ASSERT_EQ(rows.size(), 13u);
    for (SkillChartLabel2* r : rows) {
        EXPECT_FLOAT_EQ(r->barValue(), 0.0f);
        EXPECT_EQ(r->label_WordCount->text(), "0");
    }
}

TEST(SkillChart, BarsRiseOverASecondToTheirShareOfTheLargestCountInLengthOrder) {
    Menu m;
    m.app.store().SetInt("KEY_DistinctLengthWordsCount3", 4);
    m.app.store().SetInt("KEY_DistinctLengthWordsCount5", 2);
    // Length 2 has no row of its own but still sets the largest count, so the other bars are
    // measured against 10.
    m.app.store().SetInt("KEY_DistinctLengthWordsCount2", 10);
    m.Enter();
    m.click->ShowSkillChartMenu();
    auto rows = m.Rows<SkillChartLabel2>();
    ASSERT_EQ(rows.size(), 13u);
    // Row 0 stands for three letters, so the 13 rows cover lengths 3 to 15.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->label_SkillName->text(), " " + std::to_string(i + 3) + " letter word");
    m.app.RunFor(0.5);
    // Partway up: the bar has left 0 but is still short of its final 0.4.
    const float halfway = rows[0]->barValue();
    EXPECT_GT(halfway, 0.05f);
    EXPECT_LT(halfway, 0.35f);
    m.app.RunFor(0.7);
    // 4 / 10 = 0.4 for three letters, and 2 / 10 = 0.2 for five letters in row 2.
    EXPECT_FLOAT_EQ(rows[0]->barValue(), 0.4f);
    EXPECT_EQ(rows[0]->label_WordCount->text(), "4");
    EXPECT_FLOAT_EQ(rows[2]->barValue(), 0.2f);
    EXPECT_EQ(rows[2]->label_WordCount->text(), "2");
    for (SkillChartLabel2* r : rows) EXPECT_NE(r->label_WordCount->text(), "10");
}

TEST(Achievements, RowsInOrderShowDisabledUntilReachedAndNothingForAnUnreadableKey) {
    Menu m;
    m.Enter();  // D has initialised every key to "False"
    // Stored after Enter, because the loading sets up the keys, and before the panel opens and
    // reads them.
    m.app.store().SetString("KEY_LevelAchievement13", "True");
    m.app.store().SetString("KEY_LevelAchievement5", "perhaps");
    m.click->ShowAchivementMenu();
    m.app.Step(2);
    auto rows = m.Rows<AchivementLabel2>();
    ASSERT_EQ(rows.size(), 23u);
    for (size_t i = 0; i < rows.size(); ++i) {
        AchivementLabel2* r = rows[i];
        EXPECT_EQ(r->achieveIndex, static_cast<int>(i));
        engine::GameObject* on = r->transform()->Find("Enable")->gameObject();
        engine::GameObject* off = r->transform()->Find("Disable")->gameObject();
        // "True" shows the enabled half and "False" the disabled one; "perhaps" is neither, so row
        // 5 shows no half at all.
        if (i == 13) {
            EXPECT_TRUE(on->activeSelf());
            EXPECT_FALSE(off->activeSelf());
            EXPECT_EQ(m.Text(on->transform(), "Label"), "Score 100");
        } else if (i == 5) {
            EXPECT_FALSE(on->activeSelf());
            EXPECT_FALSE(off->activeSelf());
        } else {
            EXPECT_FALSE(on->activeSelf()) << i;
            EXPECT_TRUE(off->activeSelf()) << i;
        }
    }
    EXPECT_EQ(m.Text(rows[0]->transform()->Find("Disable"), "Label"), "Make 3 letter word");
    EXPECT_EQ(m.Text(rows[22]->transform()->Find("Disable"), "Label"), "Score 5000");
    // Logged once for the 23 rows, matching the single unreadable key.
    EXPECT_EQ(m.app.log().Count(engine::LogLevel::Info, "bhhhh"), 1);
}

TEST(Statistics, FilledOnceWhenThePanelIsFirstShown) {
    Menu m;
    // Stored before the menu is entered, so the first showing has figures to read. The 95.5
    // seconds appear as 1:35, with the fraction dropped.
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(120, 7, 95.5f, 6, 2));
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(120, 7, 95.5f, 6, 2));
    m.Enter();
    m.click->ShowGameStatisticsMenu();
    m.app.Step(1);
    auto* stats = m.app.scene().FindObjectOfType<StatisticsController>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->m_LastGameScore->text(), "120");
    EXPECT_EQ(stats->m_LastGameTime->text(), "1:35");
    EXPECT_EQ(stats->m_LastGameCorrectWord->text(), "6");
    EXPECT_EQ(stats->m_LifeTimeScore->text(), "120");
    EXPECT_EQ(stats->m_LifeTimeTime->text(), "1:35");
    EXPECT_EQ(stats->m_TotalGame->text(), "1");
    // A game recorded meanwhile shows only once the menu is entered again.
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(30, 1, 10, 1, 0));
    m.click->ShowMainMenu();
    m.click->ShowGameStatisticsMenu();
    m.app.Step(1);
    // Still 1 after a second recorded game: showing the panel again does not fill it again.
    EXPECT_EQ(stats->m_TotalGame->text(), "1");
}

}  // namespace
