// The bot: its word search, and whole games it plays through the player's input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "support/GameSceneFixture.hpp"
#include "app/Autoplay.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "gameplay/AutoPlayer.hpp"
#include "gameplay/WordDictionary.hpp"
#include "gameplay/WordFinder.hpp"

namespace {

// --- the search ---------------------------------------------------------------------------------

struct FindCase {
    const char* name;
    std::u16string letters;
    // A cap on word length, not on the bag: TSAC with a cap of 3 gives CAT and ACT, though the
    // same letters spell four-letter words.
    int maxLength;
    std::set<std::string> longest;  // every longest word the letters spell
};
// GoogleTest finds this by argument-dependent lookup, so a failure shows the case name instead of
// the raw bytes of the struct.
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class WordSearch : public ::testing::TestWithParam<FindCase> {};

TEST_P(WordSearch, FindsEveryLongestSpellableWord) {
    WordDictionary dict;
    ASSERT_TRUE(dict.Parse(std::string_view("A\nAT\nCAT\nACT\nCATS\nCAST\nTOOT\nTOTS\nSCAT\nCoat\nCAT'S\n")));
    WordFinder finder;
    finder.Build(dict);
    // The braces zero the counts. AddLetter adds to what is there, so an uninitialised bag would
    // hold letters nobody put in.
    WordFinder::Counts bag{};
    for (char16_t c : GetParam().letters) WordFinder::AddLetter(bag, c);
    std::vector<uint32_t> found;
    finder.FindLongest(bag, GetParam().maxLength, found);
    std::set<std::string> words;
    // FindLongest returns indices into the finder, and Word turns them back into text. Comparing
    // sets leaves the order of the results free.
    for (uint32_t i : found) words.insert(std::string(finder.Word(i)));
    EXPECT_EQ(words, GetParam().longest);
}

// A letter is used up once per copy in the bag: TOTS has a single O, so TOOT is out of reach. Case
// must match too: the bag cOAT has a small c, which rules out CAT and Coat, and AT is the longest
// word left.
INSTANTIATE_TEST_SUITE_P(
    Bags, WordSearch,
    ::testing::Values(FindCase{"AllFourOfALength", u"TSAC", 15, {"CATS", "CAST", "SCAT"}},
                      FindCase{"CappedLength", u"TSAC", 3, {"CAT", "ACT"}},
                      FindCase{"RepeatsNeedTheirCopies", u"TOTS", 15, {"TOTS"}},
                      FindCase{"TwoOsSpellToot", u"TOOT", 15, {"TOOT"}},
                      FindCase{"CaseIsExact", u"cOAT", 15, {"AT"}},
                      FindCase{"LowerCaseToo", u"Coat", 15, {"Coat"}},
                      FindCase{"Nothing", u"QZX", 15, {}},
                      FindCase{"Empty", u"", 15, {}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// C, A and T spell A, AT, CAT and ACT, which makes 4. CATS lacks its S, so it counts towards the
// size of 5 but not towards the spellable words.
TEST(WordSearchCount, CountsEveryWordOfEveryLength) {
    WordDictionary dict;
    ASSERT_TRUE(dict.Parse(std::string_view("A\nAT\nCAT\nACT\nCATS\n")));
    WordFinder finder;
    finder.Build(dict);
    WordFinder::Counts bag{};
    for (char16_t c : std::u16string(u"CAT")) WordFinder::AddLetter(bag, c);
    EXPECT_EQ(finder.CountSpellable(bag), 4u);
    EXPECT_EQ(finder.size(), 5u);
}

// --- whole games --------------------------------------------------------------------------------

// Every pointer press of the run: what it lands on, and whether a word's letters were going then.
class TapWatch : public engine::Component {
public:
    int presses = 0, cubePresses = 0, pressesOnGoingLetters = 0;
    void Update() override {
        if (!engine::Input::GetMouseButtonDown(0)) return;
        ++presses;
        engine::Camera* cam = engine::Camera::main();
        // Casts a ray from the main camera through the pointer. A press that hits no collider
        // leaves the object null and still counts as a press.
        const auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(glm::vec3(engine::Input::mousePosition(), 0)));
        engine::GameObject* go = hit && hit->collider ? hit->collider->gameObject() : nullptr;
        // A widget under the pointer rules out a cube press even when a cube lies behind it, so a
        // tap on Enter adds to the presses alone.
        if (!go || !go->CompareTag("alphabet") || engine::EventSystem::IsPointerOverWidget()) return;
        ++cubePresses;
        GameManagerVornel* g = GameManagerVornel::I();
        // Letters are going when the cube is being destroyed, when selection is closed, or when
        // the current word is being removed. One of the three is enough.
        if (go->IsDestroying() || !g->isReadyToSelectAlphabet || g->IsWordBeingDestroyed()) ++pressesOnGoingLetters;
    }
};

struct Presses {
    int presses = 0, cubePresses = 0, pressesOnGoingLetters = 0;
};

// Holds plain values because the app that owns the scene, the bot and the watcher is local to
// PlayFor and ends with it.
struct Played {
    int score = 0, correct = 0, incorrect = 0;
    AutoPlayer::Figures bot;
    Presses watch;
    GameState state = GameState::PLAY;
    bool finished = false;
};

// One seed feeds both the app and the bot, so a seed and a duration describe a whole run. The
// figures are read after the last frame, while the scene still exists.
Played PlayFor(uint64_t seed, double seconds) {
    test::TestApp app(seed);
    app.LoadBuildList(MakeBuildList(), 1);
    AutoPlayer* bot = Autoplay::AddTo(app.scene(), seed);
    EXPECT_NE(bot, nullptr);
    auto* watch = app.scene().CreateGameObject("TapWatch")->AddComponent<TapWatch>();
    app.RunFor(seconds);
    GameManagerVornel* g = GameManagerVornel::I();
    Played p;
    p.score = g->curGameScore;
    p.correct = g->curGameCorrectWords;
    p.incorrect = g->curGameIncorrectWords;
    p.bot = bot->figures();
    p.watch.presses = watch->presses;
    p.watch.cubePresses = watch->cubePresses;
    p.watch.pressesOnGoingLetters = watch->pressesOnGoingLetters;
    p.state = g->GetCurrentGameState();
    p.finished = bot->finished();
    return p;
}

TEST(AutoPlay, PlaysAGameThroughTheInputPathScoresAndNeverTapsLettersThatAreGoing) {
    const Played p = PlayFor(5, 240.0);
    EXPECT_GT(p.score, 0);
    EXPECT_GT(p.bot.words_accepted, 5);
    EXPECT_EQ(p.correct, p.bot.words_accepted) << "every accepted word went through Enter";
    EXPECT_EQ(p.incorrect, p.bot.words_rejected);
    EXPECT_EQ(p.bot.words_tried, p.bot.words_accepted + p.bot.words_rejected);
    EXPECT_EQ(p.bot.words_rejected, 0) << "it only submits words of the list";
    EXPECT_GT(p.watch.cubePresses, 0);
    // Each submitted word costs at least one press that is no cube press. With 40 cube presses and
    // 8 words tried, for example, there must be 48 presses or more.
    EXPECT_GE(p.watch.presses, p.watch.cubePresses + p.bot.words_tried) << "Enter is pressed on the HUD button";
    EXPECT_EQ(p.watch.pressesOnGoingLetters, 0);
    // Compares two truths, so it fails both when the bot stops during play and when it carries on
    // after the loss. IDLE counts as lost because LOSS passes into IDLE.
    EXPECT_EQ(p.finished, p.state == GameState::IDLE || p.state == GameState::LOSS)
        << "it stops when the game is lost, and only then";
}

// Both games run in one process, so anything static left behind by the first must not change the
// second. The check for at least one tried word keeps two idle runs from passing as equal.
TEST(AutoPlay, TheSameSeedPlaysTheSameGame) {
    const Played a = PlayFor(9, 45.0);
    const Played b = PlayFor(9, 45.0);
    EXPECT_GT(a.bot.words_tried, 0);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.bot.words_tried, b.bot.words_tried);
    EXPECT_EQ(a.bot.taps, b.bot.taps);
    EXPECT_EQ(a.watch.presses, b.watch.presses);
}

TEST(AutoPlay, EnabledItJoinsTheGameSceneAndTheSummaryCarriesItsFigures) {
    test::TestApp app(4);
    // Enabling comes before the scenes are loaded. The menu at index 0 must stay without a bot,
    // and the game scene at index 1 gets one as it loads.
    Autoplay::Enable(4);
    app.LoadBuildList(MakeBuildList(), 0);
    EXPECT_EQ(app.scene().FindObjectOfType<AutoPlayer>(), nullptr) << "no bot in the menu";
    engine::SceneManager::LoadNow(1);
    ASSERT_NE(app.scene().FindObjectOfType<AutoPlayer>(), nullptr);
    app.RunFor(20.0);
    nlohmann::ordered_json j;
    Autoplay::WriteSummary(j);
    ASSERT_TRUE(j.contains("autoplay"));
    const auto& a = j["autoplay"];
    // The summary is compared with the static totals, not with the figures of the one bot in the
    // scene.
    const AutoPlayer::Figures& all = AutoPlayer::totals();
    EXPECT_EQ(a["words_tried"], all.words_tried);
    EXPECT_EQ(a["words_accepted"], all.words_accepted);
    EXPECT_EQ(a["words_rejected"], all.words_rejected);
    // The ordered JSON type keeps insertion order, so comparing the keys as a vector pins their
    // order and rules out extra keys.
    EXPECT_EQ(std::vector<std::string>({"words_tried", "words_accepted", "words_rejected"}),
              [&] {
                  std::vector<std::string> keys;
                  for (auto it = a.begin(); it != a.end(); ++it) keys.push_back(it.key());
                  return keys;
              }());
}

TEST(AutoPlay, LosingOnPurposeItStopsAfterItsWordsAndTheGameIsLost) {
    test::TestApp app(3);
    app.LoadBuildList(MakeBuildList(), 1);
    AutoPlayer* bot = Autoplay::AddTo(app.scene(), 3);
    ASSERT_NE(bot, nullptr);
    bot->wordsBeforeLosing = 2;
    bot->quitWhenLost = true;
    bool quit = false;
    engine::Device::SetQuitHandler([&] { quit = true; });
    GameManagerVornel* g = GameManagerVornel::I();
    // LOSS soon gives way to IDLE, so the condition has to see the state between frames. The limit
    // of 60 * 400 = 24000 makes a game that is not lost fail here instead of running on.
    EXPECT_TRUE(app.RunUntil([&] { return g->GetCurrentGameState() == GameState::LOSS; }, 60 * 400));
    engine::Device::SetQuitHandler(nullptr);
    EXPECT_EQ(bot->figures().words_tried, 2);
    EXPECT_TRUE(bot->finished());
    app.Step();
    EXPECT_TRUE(quit) << "the program is asked to quit once the game is lost";
}

}  // namespace
