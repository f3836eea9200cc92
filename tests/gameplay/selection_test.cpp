// Selecting letters with taps and keys, and submitting words: messages, sounds, scores, the destroy sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameSceneFixture.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "gameplay/GameConstants.hpp"
#include "notify/NotifyColors.hpp"
#include "persistence/D.hpp"

using engine::KeyCode;
using engine::Time;
using play::PlayTest;

namespace {

// Newline-separated word list handed to Load by the tests below. CAT and STRING must be in it for
// the accepted cases, and ACT must stay out: a later test and one of the answer cases rely on its
// being rejected.
constexpr const char* kWords = "CAT\nSTRING\nDOG\n";
// Yellow is the colour expected on refusals and taunts, white on the word being built and on the
// points line.
const engine::Color kYellow = NotifyColors::yellow;
const engine::Color kWhite = NotifyColors::white;

// The default of -1 sets an absent key apart from a stored zero. A caller that compares with the
// earlier reading plus one therefore needs the counter to exist already: from -1 a first word
// would have to give 0, not 1.
int DistinctLengthCount(test::TestApp& app, int length) {
    return app.store().GetInt(D::Keys::WordStats::DistinctLengthWordsCountKey(length), -1);
}

// --- taps ---------------------------------------------------------------------------------------

TEST_F(PlayTest, TappingTheSameLetterTwiceIsRefusedAndLeavesTheSelection) {
    Load(kWords);
    auto cubes = PlaceHeldRow(u"CA");
    Tap(cubes[0]);
    ASSERT_EQ(Word(), "C");
    ASSERT_EQ(rec.SoundsOf(Audio().aud_AlphabetSelect).size(), 1u);
    ASSERT_EQ(LastLine()->text, "C");
    EXPECT_EQ(LastLine()->colour, kWhite);

    Tap(cubes[0]);
    EXPECT_EQ(Word(), "C");
    EXPECT_EQ(Selected(), 1u);
    EXPECT_TRUE(Glowing(cubes[0]));
    // Nothing is cleared between the two taps, so these totals cover both: one select sound from
    // the first tap, one error from the second.
    EXPECT_EQ(rec.SoundsOf(Audio().aud_ErrorMsg).size(), 1u);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_AlphabetSelect).size(), 1u);
    EXPECT_EQ(LastLine()->text, "Can't select an alphabet twice!");
    EXPECT_EQ(LastLine()->colour, kYellow);
}

TEST_F(PlayTest, TheSixteenthTapDropsTheWholeSelection) {
    Load(kWords);
    std::vector<engine::GameObject*> cubes;
    // Letters A to P in a 4 by 4 grid one unit apart: the remainder gives the column, the integer
    // quotient the row. For i = 6 that is x = -1.5 + 2 = 0.5 and y = -2.5 + 1 = -1.5.
    for (int i = 0; i < 16; ++i)
        cubes.push_back(Place(static_cast<char16_t>(u'A' + i), {-1.5f + static_cast<float>(i % 4), -2.5f + static_cast<float>(i / 4)}));
    // Fifteen letters are the longest selection accepted. The assert on the word makes sure the
    // next tap is the one that goes over the limit.
    for (int i = 0; i < 15; ++i) Tap(cubes[static_cast<size_t>(i)]);
    ASSERT_EQ(Word(), "ABCDEFGHIJKLMNO");

    Tap(cubes[15]);
    // Going over the limit is harsher than a repeated tap: the fifteen letters already chosen are
    // lost too, not just the new one. The select sound stays at 15 because the last tap gets the
    // error sound instead.
    EXPECT_EQ(Selected(), 0u);
    EXPECT_EQ(Word(), "");
    for (auto* c : cubes) EXPECT_FALSE(Glowing(c)) << c->name();
    EXPECT_EQ(LastLine()->text, "Can't be that large!");
    EXPECT_EQ(LastLine()->colour, kYellow);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_ErrorMsg).size(), 1u);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_AlphabetSelect).size(), 15u);
}

TEST_F(PlayTest, EnterWithNothingSelectedChangesNoCounterButChecksTheScores) {
    GameManagerVornel& g = Load(kWords);
    // The score is set by hand, without any word, so an achievement unlocked below can only come
    // from the check that the empty Enter runs.
    g.curGameScore = 150;
    PressEnter();
    EXPECT_EQ(LastLine()->text, "First select a Word!");
    EXPECT_EQ(LastLine()->colour, kYellow);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_ErrorMsg).size(), 1u);
    EXPECT_EQ(g.curGameScore, 150);
    EXPECT_EQ(g.curGameCorrectWords, 0);
    EXPECT_EQ(g.curGameIncorrectWords, 0);
    // The score achievements were evaluated: 150 passes 100.
    EXPECT_EQ(app.store().GetString("KEY_LevelAchievement13"), "True");
    // The next achievement must still read "False", which shows that the check compares the score
    // and doesn't unlock the whole series.
    EXPECT_EQ(app.store().GetString("KEY_LevelAchievement14"), "False");
}

TEST_F(PlayTest, BackspaceTwiceOnThreeLettersLeavesOneGlowing) {
    Load(kWords);
    auto cubes = PlaceHeldRow(u"CAT");
    for (auto* c : cubes) Tap(c);
    // Once through the HUD's backspace button, once through the key.
    auto* back = static_cast<engine::RectTransform*>(
        engine::GameObject::Find("BackspaceButton")->transform());
    // The tap goes to the middle of the button's screen rectangle, so the test keeps working when
    // the HUD layout moves.
    const engine::ScreenRect r = back->GetScreenRect();
    TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    Frames(1);
    EXPECT_EQ(Word(), "CA");
    EXPECT_EQ(LastLine()->text, "CA");
    Key(KeyCode::Backspace);

    EXPECT_EQ(Word(), "C");
    EXPECT_EQ(Selected(), 1u);
    EXPECT_TRUE(Glowing(cubes[0]));
    EXPECT_FALSE(Glowing(cubes[1]));
    EXPECT_FALSE(Glowing(cubes[2]));
    EXPECT_EQ(LastLine()->text, "C");
    EXPECT_EQ(LastLine()->colour, kWhite);
    // Taking a letter back sounds its own click; the button adds its press.
    EXPECT_EQ(rec.SoundsOf(Audio().aud_AlphabetSelect).size(), 3u);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_Backspace).size(), 2u);
}

// --- words --------------------------------------------------------------------------------------

struct WordCase {
    // Also the suffix of the generated test name, so it must be unique within the table and hold
    // just letters, digits or underscores, as googletest requires.
    const char* name;
    std::u16string letters;  // placed left to right
    // Indices into letters, so the word spelled is letters[taps[0]], letters[taps[1]] and so on.
    // With GNIRTS and 5, 4, 3, 2, 1, 0 it reads STRING.
    std::vector<int> taps;   // the order of the taps
    int points;
    // In seconds. It depends on the word: 0.3 for three letters and 0.15 for six, so both words
    // take 0.9 s of pauses.
    double pause;            // between the letters' explosions
};
// googletest finds this overload by argument-dependent lookup and prints the case by name in its
// messages instead of dumping the bytes of the struct.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

// Joins the scene fixture with googletest's parameter interface, so a TEST_P body can use both the
// fixture's helpers and GetParam().
class AcceptedWord : public PlayTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(AcceptedWord, ScoresAtEnterThenDestroysTheLettersOneByOne) {
    const WordCase& c = GetParam();
    GameManagerVornel& g = Load(kWords);
    auto cubes = PlaceHeldRow(c.letters);
    const int length = static_cast<int>(c.letters.size());
    // Read after Load and before Enter, so the later comparison measures what this one word adds,
    // whatever the store held at the start.
    const int before = DistinctLengthCount(app, length);
    for (int i : c.taps) Tap(cubes[static_cast<size_t>(i)]);
    // Drops what the taps recorded. From here on the recorder holds what Enter sets off, which the
    // exact counts below depend on.
    rec.Clear();

    // The returned time is the zero point for the timings below. The score and counters are
    // checked before more frames are run, to show that they don't wait for the explosions.
    const double enter = PressEnter();
    EXPECT_EQ(g.curGameScore, c.points) << "points come with Enter";
    EXPECT_EQ(g.curGameCorrectWords, 1);
    EXPECT_EQ(g.curGameIncorrectWords, 0);
    EXPECT_EQ(DistinctLengthCount(app, length), before + 1);
    EXPECT_FALSE(g.isReadyToSelectAlphabet);

    // Long enough for the whole sequence: 3 x 0.3 + 0.5 and 6 x 0.15 + 0.5 both come to 1.4 s.
    RunFor(2.0);
    ASSERT_EQ(rec.explosions.size(), static_cast<size_t>(length));
    ASSERT_EQ(rec.coins.size(), static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        // The first letter goes with Enter itself and the others follow one pause apart: 0, 0.3
        // and 0.6 s for CAT. The tolerance is a frame and a half because events can only land on
        // frame steps.
        EXPECT_NEAR(rec.explosions[static_cast<size_t>(i)].at - enter, i * c.pause, 1.5 * kFrame) << i;
        EXPECT_NEAR(rec.coins[static_cast<size_t>(i)].at, rec.explosions[static_cast<size_t>(i)].at, 1e-9) << i;
    }
    // Each leaves its burst and coin where the letter of the word stood, in tap order.
    for (size_t i = 0; i < c.taps.size(); ++i) {
        // The row is centred on x = 0, so slot k stands at (k - (length - 1) / 2) spacings. For
        // STRING the first tap is slot 5 of 6, at +2.5 spacings, so its explosion is the rightmost
        // and the sequence runs right to left.
        const float x = -0.5f * static_cast<float>(length - 1) * kSpacing + kSpacing * static_cast<float>(c.taps[i]);
        EXPECT_NEAR(rec.explosions[i].position.x, x, 1e-4) << i;
        EXPECT_NEAR(rec.coins[i].position.x, x, 1e-4) << i;
    }

    // Every letter but the last explodes plainly, the last with an echo; all through the low-pass, at a
    // stepped pitch.
    const auto plain = rec.SoundsOf(Audio().aud_Explosion);
    // The echoing explosion may be any of several clips, so the sounds of all of them are pooled
    // before counting. Exactly one may have played.
    std::vector<const play::Sound*> echo;
    for (const auto& clip : Audio().aud_ExplosionEchoing)
        for (const auto* s : rec.SoundsOf(clip)) echo.push_back(s);
    ASSERT_EQ(plain.size(), static_cast<size_t>(length - 1));
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_NEAR(echo[0]->at, rec.explosions.back().at, 1e-9);
    for (const auto* s : plain) EXPECT_LT(s->at, echo[0]->at);
    std::vector<const play::Sound*> all(plain.begin(), plain.end());
    all.push_back(echo[0]);
    for (const auto* s : all) {
        EXPECT_TRUE(s->lowPass);
        bool stepped = false;
        // Pitch must match one of five steps 0.15 apart. Which step a letter gets isn't checked,
        // and the small tolerance absorbs float rounding.
        for (float p : {0.75f, 0.9f, 1.05f, 1.2f, 1.35f}) stepped |= std::abs(s->pitch - p) < 1e-4f;
        EXPECT_TRUE(stepped) << s->pitch;
    }

    // The finisher: L x pause + 0.5 s after Enter.
    const double finish = length * c.pause + 0.5;
    const auto correct = rec.SoundsOf(Audio().aud_CorrectWord);
    ASSERT_EQ(correct.size(), 1u);
    EXPECT_NEAR(correct[0]->at - enter, finish, 2.5 * kFrame);
    const std::string points = "+" + std::to_string(c.points) + " Points";
    const play::Line* shown = nullptr;
    // Keeps the last matching line. The pointer stays usable because no frame is run, and so no
    // line recorded, before it is read.
    for (const auto& l : rec.lines)
        if (l.text == points) shown = &l;
    ASSERT_NE(shown, nullptr) << points;
    // The score itself changed at Enter, but the points message is held back until the finisher
    // and shares its moment with the sound.
    EXPECT_NEAR(shown->at, correct[0]->at, 1e-9);
    EXPECT_EQ(shown->colour, kWhite);

    EXPECT_TRUE(g.isReadyToSelectAlphabet);
    EXPECT_EQ(Selected(), 0u);
    EXPECT_EQ(Word(), "");
    EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("alphabet").empty());
    // Same value as right after Enter: the finisher announces the points without adding them
    // again.
    EXPECT_EQ(g.curGameScore, c.points);
}

// The points in both cases are the square of the length: 3 x 3 = 9 and 6 x 6 = 36.
INSTANTIATE_TEST_SUITE_P(
    Words, AcceptedWord,
    ::testing::Values(WordCase{"Cat", u"CAT", {0, 1, 2}, 9, 0.3},
                      // Tapped out of their row order: the word is the tap order.
                      WordCase{"String", u"GNIRTS", {5, 4, 3, 2, 1, 0}, 36, 0.15}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlayTest, TheSameCubesInAnotherOrderSpellAWordNotInTheList) {
    GameManagerVornel& g = Load(kWords);
    auto cubes = PlaceHeldRow(u"CAT");
    // Slots 1, 0, 2 of the row C A T give A, C, T.
    for (int i : {1, 0, 2}) Tap(cubes[static_cast<size_t>(i)]);
    ASSERT_EQ(Word(), "ACT");
    rec.Clear();
    PressEnter();

    EXPECT_EQ(g.curGameIncorrectWords, 1);
    EXPECT_EQ(g.curGameCorrectWords, 0);
    EXPECT_EQ(g.curGameScore, 0);
    EXPECT_EQ(Selected(), 0u);
    for (auto* c : cubes) EXPECT_FALSE(Glowing(c));
    EXPECT_EQ(rec.SoundsOf(Audio().aud_IncorrectWord).size(), 1u);
    ASSERT_NE(LastLine(), nullptr);
    EXPECT_EQ(LastLine()->colour, kYellow);
    const GameConstants constants;
    // The taunt may be any entry of the list, so the test checks membership rather than one fixed
    // text.
    const auto& taunts = constants.GetWrongMsgArray();
    EXPECT_NE(std::find(taunts.begin(), taunts.end(), LastLine()->text), taunts.end()) << LastLine()->text;
    // An accepted word loses its first letter at once, so sixty frames are ample for a destruction
    // started by mistake to show.
    Frames(60);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("alphabet").size(), 3u) << "a wrong word destroys nothing";
}

TEST_F(PlayTest, WhileAWordsLettersGoTapsAreRefusedSoftlyKeysWaitAndEnterDoesNothing) {
    GameManagerVornel& g = Load(kWords);
    auto cubes = PlaceHeldRow(u"CATD");
    for (int i = 0; i < 3; ++i) Tap(cubes[static_cast<size_t>(i)]);
    PressEnter();
    // The first letter's explosion came with Enter and is wiped here, which is why two explosions,
    // not three, are expected at the end.
    rec.Clear();

    Tap(cubes[3]);                 // a letter: refused, softly
    Key(KeyCode::D);               // the same by its key: kept for later
    // Unlike the tap, the key isn't refused: its letter waits in a separate pending list, and the
    // word being destroyed stays CAT.
    EXPECT_EQ(g.GetPendingLetters().size(), 1u);
    PressEnter();                  // the word again
    Key(KeyCode::Return);
    Key(KeyCode::Backspace);       // the typed letter back
    // While letters are pending, Backspace takes from that list and leaves the submitted word
    // alone.
    EXPECT_TRUE(g.GetPendingLetters().empty());
    EXPECT_FALSE(Glowing(cubes[3]));
    EXPECT_EQ(Word(), "CAT");
    EXPECT_EQ(g.curGameScore, 9) << "the word is scored once";
    EXPECT_EQ(g.curGameCorrectWords, 1);
    EXPECT_TRUE(rec.SoundsOf(Audio().aud_AlphabetSelect).empty());
    const auto refusals = rec.SoundsOf(Audio().aud_ErrorMsg);
    ASSERT_EQ(refusals.size(), 1u) << "the tap is answered";
    EXPECT_LT(refusals[0]->pitch, 1.0f) << "a soft refusal, not the error of a message";
    RunFor(2.0);
    EXPECT_EQ(rec.explosions.size(), 2u) << "the two letters still to go";
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("alphabet").size(), 1u);
    EXPECT_EQ(Word(), "") << "the taken-back letter stays taken back";
    Tap(cubes[3]);
    EXPECT_EQ(Word(), "D") << "once the word is gone, taps select again";
}

TEST_F(PlayTest, ATapOnAClickableWidgetOverTheFieldNeverSelectsTheLetterBehind) {
    Load(kWords);
    engine::Camera* cam = engine::Camera::main();
    // Works back from the button's screen position to the field, so the cube lies exactly under
    // the point that will be tapped.
    const glm::vec3 behind = cam->ScreenToWorldPoint(glm::vec3(EnterCentre(), 0.0f));
    engine::GameObject* cube = Place(u'C', {behind.x, behind.y});
    // Without a widget at that point the test would prove nothing, so this precondition stops it
    // early.
    ASSERT_TRUE(engine::EventSystem::IsPointerOverWidget(EnterCentre()));
    rec.Clear();
    app.TapScreen(EnterCentre());
    Frames(3);
    EXPECT_EQ(Selected(), 0u);
    EXPECT_FALSE(Glowing(cube));
    EXPECT_TRUE(rec.SoundsOf(Audio().aud_AlphabetSelect).empty());
    EXPECT_EQ(LastLine()->text, "First select a Word!") << "the tap went to Enter";
}

struct VibrationCase {
    const char* stored;
    // Expected total for the three letters of CAT, one vibration per letter when switched on.
    int vibrations;
};
void PrintTo(const VibrationCase& c, std::ostream* os) { *os << (c.stored ? c.stored : "nothing stored"); }

class Vibration : public PlayTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(Vibration, EachDestroyedLetterVibratesOnlyWhenItIsSwitchedOn) {
    // Stored before Load, so the setting is in place however early the scene reads it.
    app.store().SetString("KEY_IsVibrationEnabled", GetParam().stored);
    Load(kWords);
    auto cubes = PlaceHeldRow(u"CAT");
    for (auto* c : cubes) Tap(c);
    PressEnter();
    RunFor(2.0);
    // Needed for the "False" case: zero vibrations would also result if the word had never been
    // accepted.
    ASSERT_EQ(game->curGameCorrectWords, 1);
    EXPECT_EQ(play::Vibrations(), GetParam().vibrations);
}

INSTANTIATE_TEST_SUITE_P(Settings, Vibration,
                         ::testing::Values(VibrationCase{"False", 0}, VibrationCase{"True", 3}),
                         [](const auto& tc) { return std::string(tc.param.stored); });

TEST_F(PlayTest, DestroyedLettersShakeTheCameraAndPutItBack) {
    Load(kWords);
    auto cubes = PlaceHeldRow(u"CAT");
    for (auto* c : cubes) Tap(c);
    engine::Camera* cam = engine::Camera::main();
    const glm::vec3 rest = cam->transform()->position();
    PressEnter();
    float furthest = 0;
    // The offset is sampled frame by frame because the shake exists only while letters are going.
    // A look at the end alone would find the camera at rest.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        furthest = std::max(furthest, glm::length(cam->transform()->position() - rest));
    }
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LE(furthest, GameManagerVornel::kShakeStrength + 1e-5f);
    // Compared exactly, without a tolerance: the camera must return to the very same position,
    // with no drift left from adding and removing offsets.
    EXPECT_EQ(cam->transform()->position(), rest);
}

// --- keyboard -----------------------------------------------------------------------------------

TEST_F(PlayTest, TypingAWordSelectsItsCubesInOrderAndEnterSubmitsIt) {
    GameManagerVornel& g = Load(kWords);
    auto cubes = PlaceHeldRow(u"TAC");
    Type("c");
    Type("a");
    Type("t");
    ASSERT_EQ(Word(), "CAT");
    ASSERT_EQ(Selected(), 3u);
    // The row reads T A C, so typing c, a, t must pick slots 2, 1, 0. A selection that followed
    // the row instead of the keys would fail here.
    EXPECT_EQ(g.GetSelectedAlphabets()[0].Get(), cubes[2]);
    EXPECT_EQ(g.GetSelectedAlphabets()[1].Get(), cubes[1]);
    EXPECT_EQ(g.GetSelectedAlphabets()[2].Get(), cubes[0]);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_AlphabetSelect).size(), 3u);
    Key(KeyCode::Return);
    EXPECT_EQ(g.curGameScore, 9);
    EXPECT_EQ(g.curGameCorrectWords, 1);
}

struct ChoiceCase {
    const char* name;
    std::vector<glm::vec2> as;  // where the A cubes stand
    // Index into as, which is also the order in which the cubes are created.
    int chosen;                 // which one the key takes first
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class KeyChoice : public PlayTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(KeyChoice, TheKeyTakesTheLowestCubeThenTheLeftmostOfARow) {
    const ChoiceCase& c = GetParam();
    Load(kWords);
    std::vector<engine::GameObject*> as;
    for (glm::vec2 p : c.as) as.push_back(Place(u'A', p));
    Type("A");
    ASSERT_EQ(Selected(), 1u);
    EXPECT_EQ(game->GetSelectedAlphabets()[0].Get(), as[static_cast<size_t>(c.chosen)]);
}

// In SameRowLeftmost the heights -2.0, -1.85 and -2.05 differ by up to 0.2 yet count as one row.
// The cube at x = -1 therefore wins, although the one at -2.05 is slightly lower.
INSTANTIATE_TEST_SUITE_P(
    Cubes, KeyChoice,
    ::testing::Values(ChoiceCase{"LowestWins", {{-1.5f, 0.0f}, {1.5f, -2.5f}, {0.0f, -1.0f}}, 1},
                      ChoiceCase{"SameRowLeftmost", {{1.0f, -2.0f}, {-1.0f, -1.85f}, {0.0f, -2.05f}}, 1},
                      ChoiceCase{"AboveTheViewIsNotOffered", {{0.0f, 5.6f}, {1.0f, 2.0f}}, 1}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlayTest, ALetterWithNoFreeCubeIsRefused) {
    Load(kWords);
    auto cubes = PlaceHeldRow(u"CA");
    Type("C");
    // Clears the select sound of the first C, so the empty check at the end speaks for the two
    // refused keys alone.
    rec.Clear();
    Type("C");  // its only cube is taken
    EXPECT_EQ(Word(), "C");
    EXPECT_EQ(LastLine()->text, "Can't select an alphabet twice!");
    EXPECT_EQ(LastLine()->colour, kYellow);
    Type("Q");  // no cube shows it
    EXPECT_EQ(Word(), "C");
    EXPECT_EQ(LastLine()->text, "No Q in play!") << "the answer to the last key, in place of the one on show";
    EXPECT_EQ(LastLine()->colour, kYellow);
    EXPECT_EQ(rec.SoundsOf(Audio().aud_ErrorMsg).size(), 2u);
    EXPECT_TRUE(rec.SoundsOf(Audio().aud_AlphabetSelect).empty());
}

// The answer to the player's last key shows within the frame, in place of the answer still rising.
struct AnswerCase {
    const char* name;
    const char* first;  // keys; '\n' is Enter
    const char* then;
    const char* line;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
class Answers : public PlayTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, ARefusalTakesThePlaceOfTheAnswerOnShow) {
    const AnswerCase& c = GetParam();
    Load(kWords);
    PlaceHeldRow(u"CAT");
    // Feeds the keys one character at a time: a newline becomes Enter, anything else is typed as a
    // letter.
    auto press = [&](const char* keys) {
        for (const char* k = keys; *k; ++k)
            if (*k == '\n') PressEnter();
            else Type(std::string(1, *k));
    };
    press(c.first);
    const FloatingMsgV& v = UINotificationMgr::I()->floatingMsgV;
    // The first answer must still be moving. Had it finished, the second would simply be a new
    // message and the replacement would go untested.
    ASSERT_TRUE(v.tweenPos_FloatingMsgGO->enabled()) << "an answer is on show";
    // Copied as a string, because LastLine() will give the newer line after the next keys.
    const std::string before = LastLine()->text;
    press(c.then);
    EXPECT_NE(before, c.line);
    EXPECT_EQ(LastLine()->text, c.line);
    EXPECT_EQ(LastLine()->colour, kYellow);
    // A factor near zero shows that the rise started over for the new text instead of carrying on
    // from where the old message had got to.
    EXPECT_LT(v.tweenPos_FloatingMsgGO->tweenFactor(), 0.1f) << "at the start of its rise";
}

// The first keys also set up the selection. ACT is rejected and leaves nothing selected, so the
// next Enter finds no word; CQ leaves C selected, so a second C has no free cube.
INSTANTIATE_TEST_SUITE_P(Table, Answers,
                         ::testing::Values(AnswerCase{"TauntThenEnterOnNothing", "ACT\n", "\n", "First select a Word!"},
                                           AnswerCase{"NoLetterThenTwice", "CQ", "C", "Can't select an alphabet twice!"},
                                           AnswerCase{"NoLetterThenAnother", "CQ", "Z", "No Z in play!"},
                                           AnswerCase{"EnterOnNothingThenNoLetter", "\n", "Q", "No Q in play!"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(GameConstantsTest, ThirtyTwoTauntsTheFirstThreeTimes) {
    const GameConstants k;
    const auto& t = k.GetWrongMsgArray();
    ASSERT_EQ(t.size(), 32u);
    EXPECT_EQ(std::count(t.begin(), t.end(), "Is That a Word?"), 3);
    // One text appears three times and the rest once, hence 32 - 2 = 30 distinct ones.
    EXPECT_EQ(std::set<std::string>(t.begin(), t.end()).size(), 30u);
    EXPECT_EQ(t[3], "No you can't!");
    EXPECT_EQ(t[31], "Ever been to school?");
    // These strings are the keys in the saved data, and the vibration test above writes one of
    // them literally. Changing a constant would leave settings stored under the old key unread.
    EXPECT_STREQ(GameConstants::Settings::IsVibrationEnabled, "KEY_IsVibrationEnabled");
    EXPECT_STREQ(GameConstants::Settings::GameBgTextureIndex, "KEY_GameBgTextureIndex");
}

}  // namespace
