// Text that fits: every label the game shows (each scene, each menu open, the longest messages) stays
// inside its rectangle, on the screen and off the other texts and buttons, at the reference window and at a
// small one, in every language of the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "gameplay/Tutorial.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/MainMenu.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/UINotificationManager.hpp"
#include "persistence/AlphabetModel.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "persistence/D.hpp"
#include "settings/Language.hpp"
#include "scenes/Theme.hpp"
#include "support/GameSceneFixture.hpp"

namespace {

struct WindowCase {
    const char* name;
    int width, height;
    const char* language;
    float textScale = 1.0f;  // the player's text size
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name << "_" << c.language; }

// The search starts at the object itself and climbs to the root, so a label matches by its own
// name as well as by a parent's.
bool Under(engine::GameObject* go, const char* name) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->name() == name) return true;
    return false;
}

bool Skipped(engine::Label* l) {
    if (!l->isActiveAndEnabled() || l->drawColor().a <= 0 || l->printedText().empty()) return true;
    // The ticker and the level banner run across the screen by design, in from one edge, out at the other.
    // A marquee's window (a label clipped to its rectangle) is not: each text must fit it to be read whole.
    return Under(l->gameObject(), "Ticker") || Under(l->gameObject(), "FloatingMsgH");
}

// Where a label's text is drawn: its printed size at the fitted pixel size, placed by its alignment.
struct Drawn {
    engine::Label* label;
    engine::ScreenRect rect, text;
};
Drawn Place(engine::Label* l, float pxScale) {
    auto* rt = static_cast<engine::RectTransform*>(l->transform());
    const engine::ScreenRect r = rt->GetScreenRect();
    const glm::vec2 printed = l->PrintedSize(r, pxScale);
    const engine::TextAnchor a = l->alignment();
    using A = engine::TextAnchor;
    const bool left = a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft;
    const bool right = a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight;
    const bool upper = a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight;
    const bool lower = a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight;
    const float x0 = left ? r.x : right ? r.x + r.w - printed.x : r.x + (r.w - printed.x) / 2;
    const float y0 = upper ? r.y + r.h - printed.y : lower ? r.y : r.y + (r.h - printed.y) / 2;  // y up
    return {l, r, {x0, y0, printed.x, printed.y}};
}

std::string Name(engine::Label* l) { return "\"" + l->printedText() + "\" (" + l->gameObject()->name() + ")"; }

engine::Button* OwningButton(engine::GameObject* go) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        if (auto* b = t->gameObject()->GetComponent<engine::Button>()) return b;
    return nullptr;
}

// Overlap beyond a rounding's worth on both axes.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    constexpr float kTolerance = 2.0f;
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kTolerance && h > kTolerance;
}
engine::ScreenRect Common(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}
bool Covers(const engine::ScreenRect& outer, const engine::ScreenRect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.x + outer.w >= inner.x + inner.w - 0.5f &&
           outer.y + outer.h >= inner.y + inner.h - 0.5f;
}

// The widgets in the order they are drawn, and the solid pictures among them: a panel drawn over a text
// hides it, so a text on that panel does not lie on the hidden one.
struct DrawOrder {
    std::unordered_map<engine::GameObject*, size_t> index;
    std::vector<std::pair<size_t, engine::ScreenRect>> solids;
    explicit DrawOrder(engine::Scene& scene) {
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::InDrawOrder(scene, canvases);
        for (engine::Canvas* c : canvases) {
            c->LayoutIfNeeded();
            c->ForEachLaidOut([&](const engine::Canvas::Node& n) {
                const size_t i = index.size();
                index.emplace(n.go, i);
                auto* img = n.go->GetComponent<engine::Image>();
                if (img && img->enabled() && img->drawColor().a >= 0.5f) solids.emplace_back(i, n.rect);
            });
        }
    }
    // Something solid drawn after the one and before the other (neither itself: a button's own plate over a
    // text hides it by mistake) covers where they meet.
    bool Hidden(engine::GameObject* a, engine::GameObject* b, const engine::ScreenRect& where) const {
        auto ia = index.find(a), ib = index.find(b);
        if (ia == index.end() || ib == index.end()) return false;
        const size_t lo = std::min(ia->second, ib->second), hi = std::max(ia->second, ib->second);
        for (const auto& [i, r] : solids)
            if (i > lo && i < hi && Covers(r, where)) return true;
        return false;
    }
};

// Every drawn label of the active scene that is wider than its rectangle or leaves the screen, and every
// pair of drawn texts (or a text and a button it is not part of) that lie on each other.
struct Misfit {
    std::string what;
    std::string a, b;  // the objects lying on each other; empty for a text too wide
};
std::vector<Misfit> Misfits(engine::Scene& scene, int& checked) {
    std::vector<Misfit> out;
    checked = 0;
    const float sw = static_cast<float>(engine::Screen::width);
    std::vector<Drawn> drawn;
    for (engine::Label* l : scene.FindObjectsOfType<engine::Label>()) {
        if (Skipped(l)) continue;
        engine::Canvas* canvas = l->canvas();
        if (!canvas) continue;
        auto* rt = static_cast<engine::RectTransform*>(l->transform());
        const Drawn d = Place(l, canvas->scaleFactor() * std::abs(rt->lossyScale().y));
        ++checked;
        drawn.push_back(d);
        if (d.text.w > d.rect.w + 1.0f) out.push_back({Name(l) + " wider than its rectangle"});
        if (d.text.x < -1.0f || d.text.x + d.text.w > sw + 1.0f) out.push_back({Name(l) + " off the screen"});
    }
    const DrawOrder order(scene);
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Every pair, a control's own lines too (a level button's name, status and goal; a bar's
        // caption and its figure).
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (Overlap(drawn[i].text, drawn[j].text) &&
                !order.Hidden(drawn[i].label->gameObject(), drawn[j].label->gameObject(),
                              Common(drawn[i].text, drawn[j].text)))
                out.push_back({Name(drawn[i].label) + " overlaps " + Name(drawn[j].label),
                               drawn[i].label->gameObject()->name(), drawn[j].label->gameObject()->name()});
        }
    }
    for (engine::Button* b : scene.FindObjectsOfType<engine::Button>()) {
        if (!b->isActiveAndEnabled() || !b->IsNavigable()) continue;  // tap blockers cover by design
        engine::Graphic* g = b->targetGraphic.Get();
        if (!g || !g->isActiveAndEnabled() || g->drawColor().a <= 0) continue;
        const engine::ScreenRect br = static_cast<engine::RectTransform*>(b->transform())->GetScreenRect();
        for (const Drawn& d : drawn) {
            if (OwningButton(d.label->gameObject()) == b) continue;
            if (Overlap(d.text, br) && !order.Hidden(d.label->gameObject(), b->gameObject(), Common(d.text, br)))
                out.push_back({Name(d.label) + " overlaps the button " + b->gameObject()->name(),
                               d.label->gameObject()->name(), b->gameObject()->name()});
        }
    }
    // The top bar of play holds its texts, and they stay off its pause button (which takes no focus, so
    // the check above passes it by).
    engine::RectTransform* bar = nullptr;
    engine::RectTransform* pause = nullptr;
    for (engine::RectTransform* rt : scene.FindObjectsOfType<engine::RectTransform>()) {
        if (!rt->gameObject()->activeInHierarchy()) continue;
        if (rt->gameObject()->name() == "TopBar") bar = rt;
        if (rt->gameObject()->name() == "PauseButton") pause = rt;
    }
    if (bar) {
        const engine::ScreenRect br = bar->GetScreenRect();
        for (const Drawn& d : drawn) {
            engine::GameObject* go = d.label->gameObject();
            if (!Under(go, "TopBar")) continue;
            if (d.text.y < br.y - 1.0f || d.text.y + d.text.h > br.y + br.h + 1.0f)
                out.push_back({Name(d.label) + " leaves the top bar"});
            if (pause && Overlap(d.text, pause->GetScreenRect()))
                out.push_back({Name(d.label) + " lies on the top bar's pause button"});
        }
    }
    return out;
}

// Overlaps known and not yet given room, by screen and object names: each is listed (not failed) when
// met, and any other overlap fails. None is open now.
struct OpenOverlap {
    const char* when;
    const char* a;
    const char* b;
    bool largerTextOnly;
};
constexpr std::array<OpenOverlap, 0> kOpenOverlaps{};
bool Open(const std::string& when, const Misfit& m) {
    if (m.a.empty()) return false;
    for (const OpenOverlap& o : kOpenOverlaps)
        if (when == o.when && m.a == o.a && m.b == o.b && (!o.largerTextOnly || engine::Label::TextScale() > 1.0f))
            return true;
    return false;
}

class LabelFit : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        engine::Screen::Set(GetParam().width, GetParam().height);
        ASSERT_TRUE(Language::Set(GetParam().language));
        ASSERT_TRUE(std::string(GetParam().language) == "en" || Language::Catalogue()) << "its catalogue is read";
        Theme::SetTextScale(GetParam().textScale);
    }
    void TearDown() override {
        engine::Screen::Set(540, 960);
        Language::Set("en");
        Theme::SetTextScale(1.0f);
    }
    void Expect(engine::Scene& scene, const char* when) {
        int checked = 0;
        for (const Misfit& m : Misfits(scene, checked)) {
            if (Open(when, m))
                std::cout << "open overlap, " << when << ": " << m.what << "\n";
            else
                ADD_FAILURE() << when << ": " << m.what;
        }
        EXPECT_GT(checked, 0) << when << ": labels on screen";
    }
};

TEST_P(LabelFit, EveryScenesLabelsFit) {
    test::TestApp app(3);
    auto list = MakeBuildList();
    for (int index : {0}) {  // the main menu (the game scene has its own walk below)
        app.LoadBuildList(list, index);
        app.RunFor(0.5);
        Expect(app.scene(), list[static_cast<size_t>(index)].name.c_str());
        // Every tip under the title, not only the one passing now.
        if (auto* tips = app.scene().FindObjectOfType<ScrollingTextEffect>())
            for (const std::string& tip : tips->TextsToScroll) {
                tips->uiLabel_Output->SetText(tip);
                Expect(app.scene(), ("the tip \"" + tip + "\"").c_str());
            }
    }
}

void ExpectOnItsCard(engine::Scene& scene, const char* panel, const char* card, const std::string& when);
void ExpectCardOnScreen(engine::Scene& scene, const char* menu, const std::string& when);

TEST_P(LabelFit, TheGameWithItsMenusAndLongestMessagesFits) {
    test::GameSceneFixture f(3);
    GameManagerVornel& g = f.Load();
    f.RunFor(0.5);
    Expect(f.app.scene(), "playing");

    // The longest lines of play: a full word, refusals, a banner, the ticker's neighbours.
    for (int i = 0; i < 15; ++i)
        f.Place(u'M', {-2.0f + 1.0f * static_cast<float>(i % 5), -3.0f + 1.0f * static_cast<float>(i / 5)});
    f.Type("mmmmmmmmmmmmmmm");
    f.RunFor(0.2);
    Expect(f.app.scene(), "a 15-letter word");
    UINotificationMgr* n = UINotificationMgr::I();
    for (const char* line : {"Can't select an alphabet twice!", "Can't be that large!", "First select a Word!",
                             "No suggestion available!", "You are not even close!!!"}) {
        n->ShowFloatingMsgV(Tr(line), MsgStyleType::Error);
        f.RunFor(0.1);
        Expect(f.app.scene(), line);
    }
    n->ShowFloatingMsgH(TrF("Level {0}", 12));
    n->ShowToastMsg(Tr("Game Saved"));
    UINotificationManager::I()->ShowToast(Tr("Nothing to save"));
    n->ShowScrollingMsg(TrF("Congrats!!! You just made your first {0} letter word!", 15));
    n->ShowUserAlertMsg("Please connect to the internet to look up the meaning of a word.", AlertType::Once);
    f.RunFor(0.3);
    Expect(f.app.scene(), "banner, toasts and an alert");
    n->DisableUserAlertMsg();

    g.curGameScore = 123456;
    g.curGameCoin = 98765;
    g.curGameCorrectWords = 4321;
    g.curGameIncorrectWords = 1234;
    g.curGameplayTime = 3 * 3600 + 25 * 60 + 45;
    g.ChangeGameStateToPause();
    f.app.RunForUnscaled(0.3);  // the game clock stands still
    Expect(f.app.scene(), "pause menu");
    ExpectCardOnScreen(f.app.scene(), "PauseMenu", "pause menu");
    f.ui.clickManager->ResumeGame();
    f.RunFor(0.1);
    f.Place(u'O', {-1.2f, 4.0f});
    f.Place(u'O', {1.2f, 4.0f});
    f.RunFor(3.0);
    Expect(f.app.scene(), "loss warning");
    f.RunFor(6.0);
    ASSERT_EQ(g.GetCurrentGameState(), GameState::IDLE);
    Expect(f.app.scene(), "result menu");
    ExpectCardOnScreen(f.app.scene(), "ResultMenu", "result menu");
}

TEST_P(LabelFit, TheMainMenuWithASavedGameAndEachPanelFits) {
    test::TestApp app(3);
    // Clearing at the start as well as at the end covers an earlier test that stopped at a failed
    // assertion before its own clearing.
    SceneLoader::ResetRequest();
    PlayerPrefsManager::SetFirstTimePlay(false);
    LastSavedGameModel saved;
    AlphabetModel a;
    a.alphabetChar = u'A';
    // One saved letter is enough to enable Resume, but it must be stored before the scene loads,
    // because the menu reads the save when it starts.
    saved.GetList().push_back(a);
    PlayerPrefsManager::SaveLastGame(saved);
    // Odd indexes are reached and even ones are not, so 11 rows show the reached look and 12 the
    // other, and both are measured.
    for (int i = 0; i < 23; ++i)  // reached achievements: the bold, wider face
        app.store().SetString("KEY_LevelAchievement" + std::to_string(i), i % 2 ? "True" : "False");
    app.LoadBuildList(MakeBuildList(), 0);
    app.RunFor(0.5);
    auto* click = app.scene().FindObjectOfType<MainMenuClickManager>();
    ASSERT_NE(click, nullptr);
    engine::GameObject* resume = engine::GameObject::Find("LoadButton");
    ASSERT_TRUE(resume && resume->GetComponent<engine::Button>()->interactable());
    Expect(app.scene(), "main menu with Resume");
    using Show = void (MainMenuClickManager::*)();
    const std::pair<Show, const char*> panels[] = {{&MainMenuClickManager::ShowSettingsMenu, "settings"},
                                                   {&MainMenuClickManager::ShowGameStatisticsMenu, "statistics"},
                                                   {&MainMenuClickManager::ShowAchivementMenu, "achievements"},
                                                   {&MainMenuClickManager::ShowSkillChartMenu, "skill chart"}};
    for (auto [show, name] : panels) {
        (click->*show)();
        app.RunForUnscaled(0.6);
        Expect(app.scene(), name);
    }
    SceneLoader::ResetRequest();
}

// A store with every row of the statistics filled, and the widest figures a player reaches: ten endless and
// ten relaxed games with seven-digit scores and long words, a long last game, years of play, a streak.
void StoreFullStatistics(engine::PreferenceStore& store) {
    const char* words[] = {"QUARTERBACKS", "JOKING", "ZEPHYRS", "BLAZE", "EXTRAORDINARY", "FJORDS", "WALTZ", "OXIDE", "HYMN", "JUMBO"};
    for (int i = 0; i < 10; ++i) {
        const std::string date = DailyDate::Format(DailyDate::AddDays({2026, 12, 28}, -11 * i));
        DailyRecords::AddBestScore({9876543 - 111111 * i, date, words[i]});
        DailyRecords::AddBestScore({8765432 - 99999 * i, date, words[9 - i]}, DailyRecords::kRelaxedBestScores);
    }
    store.SetInt(WordLanguage::RecordKey(D::Keys::GameStats::LevelHighestScore), 9876543);
    store.SetInt(WordLanguage::RecordKey(GameManagerVornel::kRelaxedHighestScore), 8888888);
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(1234567, 98765, 35999.0f, 8888, 999));
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(9876543, 987654, 3599999.0f, 888888, 99999), 99999);
    for (auto [k, v] : std::vector<std::pair<const char*, int>>{{"KEY_LastGameScore", 1234567},
                                                                {"KEY_LastGameplayTime", 35999},
                                                                {"KEY_LastGameCoin", 98765},
                                                                {"KEY_LastGameCorrectWordsCount", 8888},
                                                                {"KEY_LastGameIncorrectWordsCount", 999},
                                                                {"KEY_LifetimeScore", 9876543},
                                                                {"KEY_LifetimeGameplayTime", 3599999},
                                                                {"KEY_TotalGamePlayed", 99999}})
        store.SetInt(k, v);
    for (int back = 0; back < 30; ++back) {  // a month of dailies up to today
        DailyResultModel r;
        r.score = 1234567 - 1111 * back;
        r.correctWords = 8888;
        r.longestWord = "EXTRAORDINARY";
        DailyRecords::Record(DailyDate::AddDays(DailyDate::Today(), -back), r);
    }
}

// Every text of an open panel lies on its card: nothing hangs out of it.
void ExpectOnItsCard(engine::Scene& scene, const char* panel, const char* card, const std::string& when) {
    engine::GameObject* c = nullptr;
    for (engine::RectTransform* rt : scene.FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject()->name() == card && Under(rt->gameObject(), panel) && rt->gameObject()->activeInHierarchy())
            c = rt->gameObject();
    ASSERT_NE(c, nullptr) << when << ": " << card;
    const engine::ScreenRect cr = static_cast<engine::RectTransform*>(c->transform())->GetScreenRect();
    for (engine::Label* l : scene.FindObjectsOfType<engine::Label>()) {
        // A title may sit on the strip over the card's edge.
        if (Skipped(l) || !Under(l->gameObject(), card) || l->gameObject()->name() == "Title") continue;
        auto* rt = static_cast<engine::RectTransform*>(l->transform());
        const Drawn d = Place(l, l->canvas()->scaleFactor() * std::abs(rt->lossyScale().y));
        EXPECT_TRUE(Covers({cr.x - 1, cr.y - 1, cr.w + 2, cr.h + 2}, d.text)) << when << ": " << Name(l) << " off its card";
    }
}

// A game menu's texts lie on its card, and the card, its buttons with it, on the screen.
void ExpectCardOnScreen(engine::Scene& scene, const char* menu, const std::string& when) {
    ExpectOnItsCard(scene, menu, "Card", when);
    const engine::ScreenRect screen{0, 0, static_cast<float>(engine::Screen::width),
                                    static_cast<float>(engine::Screen::height)};
    for (engine::RectTransform* rt : scene.FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject()->name() == "Card" && Under(rt->gameObject(), menu) && rt->gameObject()->activeInHierarchy()) {
            EXPECT_TRUE(Covers(screen, rt->GetScreenRect())) << when << ": the card off the screen";
        }
}

// Each page of a statistics panel: the tabs it shows, each pressed in turn.
template <class Check>
void EachTab(test::TestApp& app, const char* panel, Check check) {
    check(std::string(panel) + " as it opens");
    int pages = 0;
    for (const char* tab : {"FiguresTab", "EndlessTab", "RelaxedTab", "AchievementsTab"}) {
        engine::GameObject* go = engine::GameObject::Find(tab);
        if (!go || !go->activeInHierarchy() || !Under(go, panel)) continue;
        go->GetComponent<engine::Button>()->Click();
        app.RunForUnscaled(0.6);  // the figures have counted up
        check(std::string(panel) + " " + tab);
        ++pages;
    }
    EXPECT_GE(pages, 2) << panel << ": its lists have tabs";
}

TEST_P(LabelFit, BothStatisticsPanelsFitWithEveryRowFilled) {
    test::TestApp app(3);
    SceneLoader::ResetRequest();
    PlayerPrefsManager::SetFirstTimePlay(false);
    auto list = MakeBuildList();
    app.LoadBuildList(list, 0);  // the word language of the interface is in use from here
    app.Step(2);
    StoreFullStatistics(app.store());
    app.LoadBuildList(list, 0);
    app.RunFor(0.5);
    auto* click = app.scene().FindObjectOfType<MainMenuClickManager>();
    ASSERT_NE(click, nullptr);
    click->ShowGameStatisticsMenu();
    app.RunForUnscaled(0.6);
    EachTab(app, "StatisticsMenu", [&](const std::string& when) {
        Expect(app.scene(), when.c_str());
        ExpectOnItsCard(app.scene(), "StatisticsMenu", "Card", when);
    });
    click->ShowDailyMenu();
    app.RunForUnscaled(0.6);
    Expect(app.scene(), "daily with a month played");

    app.LoadBuildList(list, 2);
    app.RunFor(0.5);
    ASSERT_NE(MainMenu::I(), nullptr);
    MainMenu::I()->GotoStatsMenu();
    app.RunForUnscaled(0.6);
    EachTab(app, "menu_Stats", [&](const std::string& when) {
        Expect(app.scene(), when.c_str());
        ExpectOnItsCard(app.scene(), "menu_Stats", "Board", when);
    });
    SceneLoader::ResetRequest();
}

TEST_P(LabelFit, TheLoadingScreenAndTheTutorialFit) {
    test::TestApp app(3);
    SceneLoader::ResetRequest();
    auto list = MakeBuildList();
    app.LoadBuildList(list, 3);
    Tutorial* tutorial = Tutorial::I();
    ASSERT_NE(tutorial, nullptr);
    app.RunFor(1.0);
    Expect(app.scene(), "tutorial");
    // The longest instruction, fully typed out.
    tutorial->mPlayActionMsg->SetText(tutorial->m_WordMsgArray.back());
    app.RunFor(3.0);
    ASSERT_EQ(app.scene().name(), "Tutorial");
    Expect(app.scene(), "tutorial's last instruction");
    tutorial->m_StartGamePanel->SetActive(true);
    app.Step(2);
    Expect(app.scene(), "tutorial's start panel");

    app.LoadBuildList(list, 4);
    ASSERT_EQ(app.scene().name(), "LoadingScene");
    app.Step(2);
    Expect(app.scene(), "loading screen");
    SceneLoader::ResetRequest();
}

TEST_P(LabelFit, TheClassicMenuItsPanelsAndALevelsPanelsFit) {
    test::TestApp app(3);
    SceneLoader::ResetRequest();
    auto list = MakeBuildList();
    app.LoadBuildList(list, 2);
    app.RunFor(0.5);
    Expect(app.scene(), "classic main menu");
    MainMenu* menu = MainMenu::I();
    ASSERT_NE(menu, nullptr);
    for (const char* button : {"LevelsButton", "StatsButton", "SkillChartButton", "OptionsButton", "StoreButton"}) {
        engine::GameObject* go = engine::GameObject::Find(button);
        ASSERT_NE(go, nullptr) << button;
        engine::ScreenRect r = static_cast<engine::RectTransform*>(go->transform())->GetScreenRect();
        app.TapScreen({r.x + r.w / 2, r.y + r.h / 2});
        app.RunForUnscaled(0.6);
        UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint of the options
        Expect(app.scene(), button);
        EXPECT_FALSE(menu->screens.menu_Main->activeInHierarchy()) << button << " opens its panel";
        if (std::string(button) == "LevelsButton") {
            // Each level's lines on its face, each face between the board's title and its Back button.
            auto rect = [](engine::GameObject* o) {
                return static_cast<engine::RectTransform*>(o->transform())->GetScreenRect();
            };
            engine::GameObject* back = nullptr;
            engine::GameObject* header = nullptr;
            for (engine::RectTransform* rt : app.scene().FindObjectsOfType<engine::RectTransform>())
                if (Under(rt->gameObject(), "menu_LevelSelect")) {
                    if (rt->gameObject()->name() == "BackButton") back = rt->gameObject();
                    if (rt->gameObject()->name() == "Header") header = rt->gameObject();
                }
            ASSERT_TRUE(back && header);
            for (int n = 1; n <= ClassicLevels::Count; ++n) {
                const std::string name = "Level" + std::to_string(n);
                ExpectOnItsCard(app.scene(), "menu_LevelSelect", name.c_str(), name);
                engine::GameObject* level = engine::GameObject::Find(name);
                ASSERT_NE(level, nullptr) << name;
                EXPECT_FALSE(Overlap(rect(level), rect(back)) || Overlap(rect(level), rect(header)))
                    << name << " on the Back button or the title";
            }
        }
        app.PressKey(engine::kBackKey);
        app.Step(2);
    }

    const int level = 7;
    app.LoadBuildList(list, ClassicLevels::SceneIndexOf(level));
    app.Step(2);
    InGameMenu* inGame = InGameMenu::Find();
    ASSERT_NE(inGame, nullptr);
    app.RunForUnscaled(0.5);
    Expect(app.scene(), "level preview");
    inGame->onLevelPreviewFinish();
    app.Step(2);
    inGame->SetGamePause(true);
    app.RunForUnscaled(0.5);
    Expect(app.scene(), "level pause");
    inGame->SetGamePause(false);
    app.Step(2);
    GameManagerVornel::I()->curGameScore = ClassicLevels::TargetScore(level);
    app.Step(2);
    app.RunForUnscaled(0.5);
    Expect(app.scene(), "level won");
    SceneLoader::ResetRequest();
}

INSTANTIATE_TEST_SUITE_P(Windows, LabelFit,
                         ::testing::Values(WindowCase{"Reference540x960", 540, 960, "en"},
                                           WindowCase{"Small360x640", 360, 640, "en"},
                                           WindowCase{"Reference540x960", 540, 960, "fr"},
                                           WindowCase{"Small360x640", 360, 640, "fr"},
                                           WindowCase{"Reference540x960", 540, 960, "de"},
                                           WindowCase{"Small360x640", 360, 640, "de"},
                                           WindowCase{"Reference540x960", 540, 960, "es"},
                                           WindowCase{"Small360x640", 360, 640, "es"},
                                           WindowCase{"Reference540x960Text160", 540, 960, "en", 1.6f},
                                           WindowCase{"Small360x640Text160", 360, 640, "en", 1.6f},
                                           WindowCase{"Reference540x960Text160", 540, 960, "de", 1.6f},
                                           WindowCase{"Reference540x960Text160", 540, 960, "fr", 1.6f},
                                           WindowCase{"Reference540x960Text160", 540, 960, "es", 1.6f},
                                           WindowCase{"Small360x640Text120", 360, 640, "de", 1.2f},
                                           WindowCase{"Small360x640Text140", 360, 640, "fr", 1.4f},
                                           WindowCase{"Reference540x960Text120", 540, 960, "es", 1.2f},
                                           WindowCase{"Reference540x960Text140", 540, 960, "en", 1.4f},
                                           WindowCase{"Reference540x960Text140", 540, 960, "de", 1.4f},
                                           WindowCase{"Small360x640Text160", 360, 640, "fr", 1.6f},
                                           WindowCase{"Small360x640Text160", 360, 640, "es", 1.6f},
                                           WindowCase{"Small360x640Text160", 360, 640, "de", 1.6f}),
                         [](const auto& p) { return std::string(p.param.name) + "_" + p.param.language; });

}  // namespace
