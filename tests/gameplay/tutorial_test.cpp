// The tutorial game: its scripted drops, the instruction line, the start panel and what it leaves out of
// an ordinary game (coins, the skill chart, game over), on the real "Tutorial" scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "engine/prefs/PreferenceStore.hpp"
#include "gameplay/AchievementType.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InitialTutorial.hpp"
#include "gameplay/Tutorial.hpp"
#include "gameplay/UIButtonState.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "engine/prefs/Json.hpp"
#include "support/GameSceneFixture.hpp"
#include "gameplay/WordLanguage.hpp"
#include "support/TempDir.hpp"

namespace {
using engine::KeyCode;

// Position of the tutorial in the build list, used both to wrap its builder and to load it.
constexpr int kTutorialScene = 3;

// Loads the tutorial scene and drives it through the helpers of GameSceneFixture. LoadTutorial()
// comes first, because it sets `tutorial` and the fixture's `game` to the same object. In the
// usual quiet mode the field is then empty; Letters() fills it with held cubes, and the word is
// chosen by taps or by typing.
class TutorialTest : public ::testing::Test, public test::GameSceneFixture {
protected:
    TutorialTest() : GameSceneFixture(7) {}

    // The tutorial scene after its first frame; quiet: without the scripted drops, so a test places its own
    // letters. `words` replaces the word list.
    Tutorial& LoadTutorial(bool quiet = true, const std::string& words = "") {
        auto list = MakeBuildList();
        if (!words.empty()) {
            auto text = std::make_shared<const std::string>(words);
            // The builder is copied out before its slot is overwritten; the new one calls this
            // copy, not itself.
            auto build = list[kTutorialScene].build;
            list[kTutorialScene].build = [build, text](engine::Scene& s) {
                build(s);
                s.FindObjectOfType<Tutorial>(true)->textResource_Dictionary = text;
            };
        }
        app.LoadBuildList(list, kTutorialScene);
        tutorial = Tutorial::I();
        // The fixture's helpers work through `game`, so both pointers have to name the loaded
        // tutorial.
        game = tutorial;
        EXPECT_NE(tutorial, nullptr);
        // The drop task is started in this frame, so it cannot be stopped any earlier.
        app.Step();
        if (quiet) {
            // Stopping the task is not enough: the first letter has already dropped in the start
            // frame, so what is in the field is destroyed too, and one more frame lets that take
            // effect.
            tutorial->m_Task_InstCurWordAlphabets->Stop();
            for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("alphabet")) engine::Destroy(go);
            app.Step();
        }
        // Reads what the loading caused and throws it away, so that the recorder holds only what
        // the test itself brings about.
        rec.Poll();
        rec.Clear();
        return *tutorial;
    }
    // Held cubes for the letters, in rows of five inside the field; returned in letter order.
    std::vector<engine::GameObject*> Letters(const std::u16string& letters) {
        std::vector<engine::GameObject*> out;
        // Eleven letters make rows of 5, 5 and 1 at heights -1.0, -2.2 and -3.4.
        for (size_t i = 0; i < letters.size(); i += 5) {
            auto row = PlaceHeldRow(letters.substr(i, 5), -1.0f - 1.2f * static_cast<float>(i / 5));
            out.insert(out.end(), row.begin(), row.end());
        }
        return out;
    }
    // `letters` must be the string the cubes were made from, as its positions are the cubes'
    // indices, and it must hold each letter of `order`. find() gives the first match, so a letter
    // repeated in `order` would tap the same cube again.
    void TapAll(const std::vector<engine::GameObject*>& cubes, const std::u16string& order,
                const std::u16string& letters) {
        for (char16_t c : order) Tap(cubes[letters.find(c)]);
    }
    // The whole line as set, while the label may still be typing it out.
    std::string Line() const { return tutorial->InstructionText(); }
    bool PanelShown() const { return tutorial->IsStartGamePanelShown(); }
    // A key that was never written reads as 0.
    static int PrefInt(std::string_view key) { return kPrefs::Store()->GetInt(std::string(key), 0); }

    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, ElevenLettersDropHalfASecondApartAndNothingElse) {
    LoadTutorial(false);
    // The first letter dropped in the start frame.
    std::vector<std::pair<double, char16_t>> drops;
    std::set<uint64_t> seen;
    // Taken after the start frame, so the first letter counts as time 0.
    const double start = engine::Time::time;
    auto poll = [&] {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("alphabet"))
            if (seen.insert(go->InstanceId()).second) drops.emplace_back(engine::Time::time, go->GetComponent<Alphabet>()->GetChar());
    };
    // Catches the letter that is already there; the loop polls only after a frame has run.
    poll();
    // The eleventh letter is due at 5.0 s. The three seconds after it would show a twelfth.
    while (engine::Time::time < start + 8.0) {
        Frames(1);
        poll();
    }
    // The letters of WORD, GAME and CAT, dropped in this fixed order and not at random.
    const std::u16string expected = u"WORDGAMECAT";
    ASSERT_EQ(drops.size(), expected.size());
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i].second, expected[i]) << i;
        // Drop i falls at i / 2 seconds: the G, i = 4, at 2.0 s.
        EXPECT_NEAR(drops[i].first - start, 0.5 * static_cast<double>(i), 1e-6) << "drop " << i;
    }
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("powerup").empty());
    EXPECT_TRUE(tutorial->wordsDroppedList.empty());
    EXPECT_EQ(tutorial->curLevel, 4);
    EXPECT_EQ(Line(), "Click On\nW");
}

// Follows the line through a wrong letter, a letter out of turn, a reset and the whole word. The
// place of the newest letter in WORD decides what is asked for next, whatever was selected before
// it.
TEST_F(TutorialTest, TheLineNamesTheNextLetterOfWordComparingOnlyTheNewest) {
    LoadTutorial();
    const std::u16string letters = u"WORDG";
    auto cubes = Letters(letters);
    Frames(2);
    struct Step {
        char16_t tap;
        const char* line;
    };
    // G first leaves the line alone; O next matches the second letter of WORD.
    for (Step s : {Step{u'G', "Click On\nW"}, Step{u'O', "Now Click On\nR"}}) {
        Tap(cubes[letters.find(s.tap)]);
        EXPECT_EQ(Line(), s.line) << static_cast<char>(s.tap);
    }
    // With the selection gone the line goes back to the first letter.
    tutorial->ResetSelectedAlphabets();
    Frames(1);
    EXPECT_EQ(Line(), "Click On\nW");
    for (Step s : {Step{u'W', "Now Click On\nO"}, Step{u'O', "Now Click On\nR"}, Step{u'R', "Now Click On\nD"},
                   Step{u'D', "Now Click On\nEnter"}}) {
        Tap(cubes[letters.find(s.tap)]);
        EXPECT_EQ(Line(), s.line) << static_cast<char>(s.tap);
    }
    // The label itself ends with the whole text once the typewriter is through.
    RunFor(1.0);
    // Checked only after a second, since until then the label may hold just the beginning of the
    // line.
    EXPECT_EQ(tutorial->mPlayActionMsg->text(), "Now Click On\nEnter");
}

TEST_F(TutorialTest, TheTypedLineNamesTheEnterControlWholeNeverALetterOfIt) {
    LoadTutorial();
    // An E lies in the field, so a half typed "Enter" that showed only its E would name a letter
    // the player could tap.
    const std::u16string letters = u"WORDE";
    auto cubes = Letters(letters);
    Frames(2);
    TapAll(cubes, u"WOR", letters);
    // Lets the line of the earlier taps finish, so that the texts collected below belong to the
    // one set by D.
    RunFor(1.0);
    Tap(cubes[letters.find(u'D')]);
    ASSERT_EQ(Line(), "Now Click On\nEnter");
    // Every text the line shows while it is typed.
    std::vector<std::string> shown;
    for (int i = 0; i < 120; ++i) {
        const std::string& text = tutorial->mPlayActionMsg->text();
        // Only changes are kept, so the list is the sequence of texts rather than one entry per
        // frame.
        if (shown.empty() || shown.back() != text) shown.push_back(text);
        Frames(1);
    }
    EXPECT_EQ(shown.back(), "Now Click On\nEnter");
    // Without a text that stops before the break, the loop below would also pass for a line that
    // appears all at once.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Now Click On"), shown.end()) << "the line is typed";
    for (const std::string& text : shown) {
        // A text without a break has no second part yet and passes. "Now Click On\nEnt" would give
        // "Ent" and fail.
        const size_t br = text.find('\n');
        const std::string second = br == std::string::npos ? "" : text.substr(br + 1);
        EXPECT_TRUE(second.empty() || second == "Enter") << "'" << text << "'";
    }
}

struct WordCase {
    const char* word;
    // True types the word and presses Return; false taps the cubes and presses the Enter button on
    // screen.
    bool keyboard;
};
class TutorialWords : public TutorialTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(TutorialWords, AnyWordOfTheLettersBringsThePanelOneSecondAfterEnterWithoutCoins) {
    LoadTutorial();
    const std::u16string letters = u"WORDGAMECAT";
    auto cubes = Letters(letters);
    Frames(2);
    const std::string word = GetParam().word;
    double enteredAt = 0;
    if (GetParam().keyboard) {
        Type(word);
        app.PressKey(KeyCode::Return);
        Frames(1);
        // Read after the frame that handles the key, as the second until the panel is counted from
        // there.
        enteredAt = engine::Time::time;
        Frames(1);
    } else {
        // The A occurs twice among the eleven letters, so each letter of the word takes the first
        // cube not used yet. CAT taps cubes 8, 5 and 10, its A being the one that also serves
        // GAME.
        std::vector<bool> used(cubes.size(), false);
        for (char ch : word)
            for (size_t i = 0; i < letters.size(); ++i)
                if (!used[i] && letters[i] == static_cast<char16_t>(ch)) {
                    used[i] = true;
                    Tap(cubes[i]);
                    break;
                }
        enteredAt = PressEnter();
    }
    ASSERT_EQ(tutorial->curGameCorrectWords, 1);
    EXPECT_TRUE(tutorial->m_IsTrainingDone);
    // The panel must stay hidden for the whole second. The 1e-6 ends the loop in the frame that
    // reaches it, even if the summed time falls short by rounding.
    while (engine::Time::time < enteredAt + 1.0 - 1e-6) {
        EXPECT_FALSE(PanelShown()) << engine::Time::time - enteredAt;
        Frames(1);
    }
    Frames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Line(), "Good Job!");
    RunFor(2.0);
    const int n = static_cast<int>(word.size());
    // The score is the square of the length: 16 for WORD and 9 for CAT.
    EXPECT_EQ(tutorial->curGameScore, n * n);
    EXPECT_EQ(tutorial->curGameCoin, 0);
    EXPECT_TRUE(rec.coins.empty());
    // One explosion for each letter shows that the word was cleared as in an ordinary game,
    // although no coins came of it.
    EXPECT_EQ(rec.explosions.size(), word.size());
    EXPECT_EQ(Line(), "Good Job!");
}

INSTANTIATE_TEST_SUITE_P(Words, TutorialWords,
                         ::testing::Values(WordCase{"WORD", false}, WordCase{"CAT", false}, WordCase{"GAME", true},
                                           WordCase{"WORD", true}),
                         [](const auto& p) {
                             // WORD is played both ways, so the suffix is needed to keep the test
                             // names apart.
                             return std::string(p.param.word) + (p.param.keyboard ? "_ByKeys" : "_ByTaps");
                         });

// Here the word is accepted and scored and the panel comes up, yet the training flag stays false.
// The line therefore starts over at W instead of saying "Good Job!".
TEST_F(TutorialTest, ThePolledEnterAcceptsButLeavesTheTrainingOpen) {
    LoadTutorial();
    // An Enter widget that also carries the press state the controller polls.
    tutorial->gameHUD->uiBtn_Enter->gameObject()->AddComponent<UIButtonState>();
    const std::u16string letters = u"WORD";
    auto cubes = Letters(letters);
    Frames(2);
    TapAll(cubes, u"WORD", letters);
    EXPECT_EQ(Line(), "Now Click On\nEnter");
    PressEnter();
    EXPECT_EQ(tutorial->curGameCorrectWords, 1);
    EXPECT_FALSE(tutorial->m_IsTrainingDone);
    RunFor(2.5);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(tutorial->curGameScore, 16);
    EXPECT_EQ(Line(), "Click On\nW");
}

TEST_F(TutorialTest, RefusalsHintAndAchievementsAreTheGamesButTheSkillChartStays) {
    LoadTutorial();
    const std::u16string letters = u"WORDGAMECAT";
    auto cubes = Letters(letters);
    Frames(2);
    // The hint has no dropped word to offer.
    Key(GameManagerVornel::kWordHintKey);
    ASSERT_NE(LastLine(), nullptr);
    EXPECT_EQ(LastLine()->text, "No suggestion available!");
    // Enter with nothing selected, and a word not in the list.
    tutorial->OnPressEnterButton2();
    Frames(1);
    // After the hint's answer has gone.
    for (int i = 0; i < 300 && LastLine()->text != "First select a Word!"; ++i) Frames(1);
    EXPECT_EQ(LastLine()->text, "First select a Word!");
    // All three letters are in the field, so the word is refused for not being in the list and not
    // for want of cubes.
    Type("GMW");
    tutorial->OnPressEnterButton2();
    Frames(1);
    EXPECT_EQ(tutorial->curGameIncorrectWords, 1);
    EXPECT_FALSE(tutorial->m_IsTrainingDone);

    int fourLetters = -1;
    // Looks the achievement up by its name and number instead of naming a constant. If none
    // matches, the index stays -1 and the assertion below stops the test before a key is built
    // from it.
    for (int n = 0; n < static_cast<int>(AchievementType::ENUM_SIZE); ++n) {
        const auto t = static_cast<AchievementType>(n);
        if (ToString(t).find("letter_word") != std::string_view::npos && AchievementNumber(t) == 4) fourLetters = n;
    }
    ASSERT_GE(fourLetters, 0);
    const std::string achievement = D::Keys::GameStats::LevelAchievementKey(fourLetters);
    const std::string skill = D::Keys::WordStats::DistinctLengthWordsCountKey(4);
    // Read before the word is played, since the claim is that the count does not move.
    const int skillBefore = PrefInt(skill);
    Type("WORD");
    tutorial->OnPressEnterButton2();
    RunFor(2.0);
    EXPECT_EQ(tutorial->curGameCorrectWords, 1);
    // A missing entry counts as not won.
    EXPECT_TRUE(kPrefs::GetBoolean(achievement, false).value_or(false));
    EXPECT_EQ(PrefInt(skill), skillBefore);
}

TEST_F(TutorialTest, AFullPileNeverEndsItOnlyAnExplicitLoss) {
    LoadTutorial();
    // Half the size of the view: the top edge is at y and the sides are at -x and x.
    const glm::vec3 top = tutorial->GetScreenSize();
    // Held letters across the whole width just below the top edge, where the game's sensors look.
    for (float x = -top.x + 0.4f; x < top.x - 0.3f; x += 0.9f) {
        Place(u'A', {x, top.y - 1.0f});
        Place(u'B', {x, top.y - 2.0f});
    }
    // Time enough for a full pile to be noticed; the cubes are held, so they do not fall out of
    // the sensors' reach meanwhile.
    RunFor(9.0);
    EXPECT_EQ(tutorial->GetCurrentGameState(), GameState::PLAY);
    EXPECT_FALSE(tutorial->m_MenuManager->m_ResultMenu->activeSelf());
    ASSERT_TRUE(tutorial->m_RaycasterPositionGO);
    EXPECT_EQ(tutorial->m_RaycasterPositionGO->name(), "Raycaster");
    // 0.2 in from the left edge and level with the top.
    EXPECT_NEAR(tutorial->m_RaycasterPositionGO->transform()->position().x, 0.2f - top.x, 1e-4);
    EXPECT_NEAR(tutorial->m_RaycasterPositionGO->transform()->position().y, top.y, 1e-4);

    tutorial->ChangeGameStateToLoss();
    Frames(2);
    // Two frames later the loss has been dealt with: the state is already IDLE and the result menu
    // is open.
    EXPECT_EQ(tutorial->GetCurrentGameState(), GameState::IDLE);
    EXPECT_TRUE(tutorial->m_MenuManager->m_ResultMenu->activeSelf());
}

TEST_F(TutorialTest, TheStartButtonOpensTheGameForGoodAndTheTutorialCountsAsAGame) {
    LoadTutorial();
    // Makes sure the flag is still set, so that the check after the tap shows a change.
    ASSERT_TRUE(PlayerPrefsManager::IsFirstTimePlay());
    const int gamesBefore = PrefInt(D::Keys::GameStats::TotalGamePlayed);
    const int scoreBefore = PrefInt(D::Keys::GameStats::LifetimeScore);
    auto cubes = Letters(u"CAT");
    Frames(2);
    Type("CAT");
    app.PressKey(KeyCode::Return);
    RunFor(2.0);
    ASSERT_TRUE(PanelShown());
    // The button is looked up by name down the panel, so renaming "Card" or "StartGameButton"
    // breaks this lookup.
    engine::GameObject* button = tutorial->m_StartGamePanel->transform()->Find("Card")->Find("StartGameButton")->gameObject();
    TapScreen(Centre(button->GetComponent<engine::Button>()));
    // The scene changes within these frames. After that the checks use the app and the stored
    // preferences, not `tutorial`, whose scene is gone.
    Frames(3);
    EXPECT_EQ(app.scene().name(), "Scene1");
    EXPECT_FALSE(PlayerPrefsManager::IsFirstTimePlay());
    EXPECT_EQ(PrefInt(D::Keys::GameStats::TotalGamePlayed), gamesBefore + 1);
    // CAT is worth 3 * 3 = 9, and it is added to the lifetime score like the score of any other
    // game.
    EXPECT_EQ(PrefInt(D::Keys::GameStats::LifetimeScore), scoreBefore + 9);
}

TEST_F(TutorialTest, OnceThePanelIsUpTheEnterKeyStartsTheGame) {
    LoadTutorial();
    auto cubes = Letters(u"GAME");
    Frames(2);
    Type("GAME");
    // The same key does two things: here it enters the word, and once the panel is up it starts
    // the game.
    Key(KeyCode::Return);
    RunFor(2.0);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(tutorial->curGameCorrectWords, 1);
    Key(KeyCode::Return);
    Frames(2);
    EXPECT_EQ(app.scene().name(), "Scene1");
    EXPECT_FALSE(PlayerPrefsManager::IsFirstTimePlay());
}

TEST_F(TutorialTest, AWordListNotInCapitalsIsReportedClearly) {
    LoadTutorial(true, "word\ncat\n");
    // Reported on loading, before anything is typed.
    EXPECT_TRUE(app.log().Contains("the word list has no \"WORD\" in capitals"));
    auto cubes = Letters(u"WORD");
    Frames(2);
    Type("WORD");
    tutorial->OnPressEnterButton2();
    Frames(1);
    // The comparison respects case, so a typed WORD does not match "word" and counts as a wrong
    // word.
    EXPECT_EQ(tutorial->curGameCorrectWords, 0);
    EXPECT_EQ(tutorial->curGameIncorrectWords, 1);
}

// The show-once hint: two seconds after start, and never again for the same text.
TEST_F(TutorialTest, TheInitialHintShowsOnceTwoSecondsAfterItStarts) {
    LoadTutorial();
    UINotificationMgr* n = UINotificationMgr::I();
    ASSERT_NE(n, nullptr);
    engine::GameObject* box = n->userAlertMsg.userAlertMsgGO.Get();
    ASSERT_NE(box, nullptr);
    // Round 0 shows the hint and round 1 proves that a new object with the same text stays silent.
    // The checks at 1.9 s and 2.1 s stand on both sides of the two seconds.
    for (int round = 0; round < 2; ++round) {
        engine::GameObject* go = app.scene().CreateGameObject("InitialTutorial");
        go->AddComponent<InitialTutorial>();
        RunFor(1.9);
        EXPECT_FALSE(box->activeSelf()) << round;
        RunFor(0.2);
        EXPECT_EQ(box->activeSelf(), round == 0) << round;
        if (round == 0) {
            EXPECT_EQ(n->userAlertMsg.label_AlertMsgText->text(), InitialTutorial::kMessage);
        }
        // The box has to be hidden again, or the second round would find it open from the first.
        n->DisableUserAlertMsg();
        engine::Destroy(go);
        Frames(2);
    }
}

// The program on a new store: the bot spells a word of the eleven letters and the start panel comes up.
TEST(TutorialProgram, TheBotFinishesTheTutorialInTwentySeconds) {
    // State, data, configuration and preferences all point into this directory, so the run starts
    // with a new store and leaves the user's own files alone.
    test::TempDir dir{"vornel-tutorial"};
    const std::string cmd = "XDG_STATE_HOME='" + (dir.path / "state").string() + "' XDG_DATA_HOME='" +
                            (dir.path / "data").string() + "' XDG_CONFIG_HOME='" + (dir.path / "config").string() +
                            "' '" + VORNEL_TEST_BIN + "' --headless --scene Tutorial --autoplay --seconds 20 --summary --prefs '" +
                            (dir.path / "p.sqlite3").string() + "' 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    // The output is read to its end before pclose, since a child that fills the pipe would
    // otherwise wait while this test waits for it.
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = ::pclose(p);
    // The exit code means something only if the program ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Standard error is dropped, so standard output must be the summary alone; other text there
    // would make the parse fail.
    auto summary = engine::ParseJson(out);
    ASSERT_TRUE(summary.has_value()) << out;
    EXPECT_EQ(summary->value("scene", ""), "Tutorial");
    // The least a word of three letters can bring, 3 * 3.
    EXPECT_GE(summary->value("score", 0), 9);
    // The default is -1, so a summary without coins does not pass for one with none.
    EXPECT_EQ(summary->value("coins", -1), 0);
    EXPECT_TRUE(summary->value("start_panel_shown", false));
}

}  // namespace

TEST_F(TutorialTest, WithAnotherWordLanguageItsOwnLettersSpellAWordOfItsList) {
    // Set before the scene loads, since the tutorial takes its word list then. It is reset right
    // after loading so that later tests do not inherit it, and the loaded tutorial keeps its list.
    ASSERT_TRUE(WordLanguage::Set("fr", nullptr));
    LoadTutorial();
    WordLanguage::ResetForTests();
    EXPECT_TRUE(tutorial->dictionary().Contains("MOTS"));
    const std::u16string letters = u"MOTS";
    auto cubes = Letters(letters);
    Frames(2);
    // The cubes are tapped in their own order, which works because MOTS repeats no letter.
    TapAll(cubes, letters, letters);
    PressEnter();
    EXPECT_EQ(tutorial->curGameCorrectWords, 1);
}
