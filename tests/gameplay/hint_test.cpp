// The word hint on the real game scene: which word and letters it lights, in what order, with which
// tones and lines, and how it behaves with a selection, a pause and the "i" key.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Label.hpp"
#include "notify/UINotificationMgr.hpp"
#include "support/GameSceneFixture.hpp"

using engine::GameObject;
using engine::Ref;

namespace {

// The marker text stands in for a missing label, so a comparison with an expected hint line fails
// with readable output instead of dereferencing null.
std::string FloatingLine() {
    engine::Label* label = UINotificationMgr::I()->floatingMsgV.label_FloatingMsg.Get();
    return label ? label->text() : std::string("<no label>");
}

// What a hint did, frame by frame: when each letter lit up, which lines were shown, which tones played.
struct HintRecord {
    std::vector<GameObject*> litOrder;  // each body once, when it first glowed
    std::vector<double> litAt;          // game time of that frame
    std::vector<std::string> lines;     // each new floating line
    std::vector<float> hintPitches;
    int incorrectSounds = 0;
    int maxGlowingAtOnce = 0;
};

// Runs `start`, then steps the app for `seconds` and looks at the field once after each frame.
// Each body in `letters` is dereferenced at every look, so it must stay alive for the whole
// recording; a test that destroys a letter passes the survivors.
HintRecord Record(test::PlayField& f, const std::vector<GameObject*>& letters, double seconds,
                  const std::function<void()>& start) {
    HintRecord r;
    // The sound log and the line's starting text are set up before `start` runs, so sounds from
    // `start` itself are counted and a line already on screen is not taken for a new one.
    test::SoundLog sounds;
    std::string lastLine = FloatingLine();
    auto sample = [&] {
        int glowing = 0;
        for (GameObject* go : letters) {
            if (!go->GetComponent<Alphabet>()->IsGlowing()) continue;
            ++glowing;
            // A letter that lights up again later keeps its first place and time, so the size of
            // `litOrder` counts distinct bodies.
            if (std::find(r.litOrder.begin(), r.litOrder.end(), go) == r.litOrder.end()) {
                r.litOrder.push_back(go);
                r.litAt.push_back(engine::Time::time);
            }
        }
        r.maxGlowingAtOnce = std::max(r.maxGlowingAtOnce, glowing);
        // Comparing with the previous line keeps a text that stays up for many frames to one
        // entry.
        if (const std::string line = FloatingLine(); line != lastLine) r.lines.push_back(lastLine = line);
        for (const auto& s : sounds.Take()) {
            if (s.clip == f.audio().aud_WordsHint) r.hintPitches.push_back(s.pitch);
            if (s.clip == f.audio().aud_IncorrectWord) ++r.incorrectSounds;
        }
    };
    start();
    // This look comes before the first step, so it catches whatever already glows when `start`
    // returns, including a letter lit before the recording began.
    sample();
    // Real time, so that a paused game is watched too.
    const double end = engine::Time::unscaledTime + seconds;
    while (engine::Time::unscaledTime < end) {
        f.app.Step();
        sample();
    }
    return r;
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override { field.Load(); }
    GameManagerVornel& game() { return *field.game; }
    test::PlayField field;
};

// The row is deliberately out of word order: if the hint followed creation order, it would light
// t, c, a instead of c, a, t.
TEST_F(HintTest, LightsTheLettersInWordOrderAtStepsWithRisingTones) {
    // Created t, c, a: the hint follows the word, not the field.
    const auto row = field.PlaceRow(u"tca");
    GameObject *t = row[0], *c = row[1], *a = row[2];
    field.app.Step();
    game().wordsDroppedList = {"CAT"};

    // With steps of 0.4 s the letters light at about 0, 0.4 and 0.8 s, so 1.5 s also covers the
    // last one going dark.
    const HintRecord r = Record(field, row, 1.5, [&] { game().ShowWordHint(); });

    EXPECT_EQ(r.litOrder, (std::vector<GameObject*>{c, a, t}));
    ASSERT_EQ(r.litAt.size(), 3u);
    const double frame = 1.0 / 60.0;
    // Lighting is seen on whole frames. A step of 0.4 s is 24 frames at 1/60 s, and the tolerance
    // accepts one frame either way.
    EXPECT_NEAR(r.litAt[1] - r.litAt[0], 0.4, frame + 1e-9);
    EXPECT_NEAR(r.litAt[2] - r.litAt[1], 0.4, frame + 1e-9);
    EXPECT_EQ(r.maxGlowingAtOnce, 1) << "one letter glows at a time";
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Hint: c", "Hint: ca", "Hint: cat"}));
    ASSERT_EQ(r.hintPitches.size(), 3u);
    // The pitch rises by a sixth per place in the word: 1, then 1 + 1/6 = 7/6, then 1 + 2/6 = 4/3.
    EXPECT_FLOAT_EQ(r.hintPitches[0], 1.0f);
    EXPECT_FLOAT_EQ(r.hintPitches[1], 7.0f / 6.0f);
    EXPECT_FLOAT_EQ(r.hintPitches[2], 4.0f / 3.0f);
    EXPECT_EQ(r.incorrectSounds, 0);
    for (GameObject* go : row) EXPECT_FALSE(go->GetComponent<Alphabet>()->IsGlowing()) << "all dark at the end";
    EXPECT_TRUE(game().GetSelectedAlphabets().empty()) << "a hint selects nothing";
    EXPECT_EQ(game().curGameScore, 0);
}

// One dropped list and one field, with the final line they should give. `lit` counts distinct
// bodies, and zero also means that the sound for a wrong word is expected once.
struct ChoiceCase {
    const char* name;
    std::vector<std::string> dropped;
    std::u16string field;
    std::string lastLine;
    size_t lit;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class HintChoice : public HintTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HintChoice, OffersASpellableDroppedWordOrSaysThereIsNone) {
    const ChoiceCase& k = GetParam();
    const auto row = field.PlaceRow(k.field);
    field.app.Step();
    game().wordsDroppedList = k.dropped;

    const HintRecord r = Record(field, row, 2.0, [&] { game().ShowWordHint(); });

    EXPECT_EQ(r.litOrder.size(), k.lit);
    ASSERT_FALSE(r.lines.empty());
    // The line grows letter by letter, so the last entry is the complete hint, or the refusal when
    // nothing can be spelled.
    EXPECT_EQ(r.lines.back(), k.lastLine);
    EXPECT_EQ(r.incorrectSounds, k.lit == 0 ? 1 : 0);
    EXPECT_EQ(r.hintPitches.size(), k.lit);
}

// The choice among several dropped words does not depend on luck here: with t, a and c in play,
// DOG and EMU lack letters and CAT is the one candidate left. For MOON the distinct letters in
// word order are m, o, n, hence three lit bodies, three tones and "mon".
INSTANTIATE_TEST_SUITE_P(
    Table, HintChoice,
    ::testing::Values(
        ChoiceCase{"NoWordDroppedYet", {}, u"cat", "No suggestion available!", 0},
        ChoiceCase{"NoDroppedWordCanBeSpelled", {"DOG", "EMU"}, u"cat", "No suggestion available!", 0},
        ChoiceCase{"EmptyField", {"CAT"}, u"", "No suggestion available!", 0},
        ChoiceCase{"TheOneSpellableWordIsFound", {"DOG", "CAT", "EMU"}, u"tac", "Hint: cat", 3},
        // Case is ignored both ways; the line shows the cubes' own characters.
        ChoiceCase{"UpperCaseCubes", {"cat"}, u"CAT", "Hint: CAT", 3},
        ChoiceCase{"LowerCaseCubes", {"CAT"}, u"cat", "Hint: cat", 3},
        // One o in play is enough for both o's of the word; it is lit once.
        ChoiceCase{"DoubledLetterLitOnce", {"MOON"}, u"nom", "Hint: mon", 3}),
    [](const auto& p) { return std::string(p.param.name); });

// The word order is c, a, t, so the second letter lit must be one of the two a's, and `row[0]` is
// the one placed first.
TEST_F(HintTest, WithTwoEqualLettersTheOldestOneLights) {
    const auto row = field.PlaceRow(u"aatc");
    field.app.Step();
    game().wordsDroppedList = {"CAT"};
    const HintRecord r = Record(field, row, 1.5, [&] { game().ShowWordHint(); });
    ASSERT_EQ(r.litOrder.size(), 3u);
    EXPECT_EQ(r.litOrder[1], row[0]);
}

TEST_F(HintTest, ASelectedLetterLosesItsGlowButStaysSelected) {
    const auto row = field.PlaceRow(u"cat");
    field.app.RunFor(1.0);  // settled on the floor
    field.app.TapWorld(glm::vec2(row[0]->transform()->position()));
    field.app.Step();
    ASSERT_EQ(game().GetSelectedAlphabets().size(), 1u);
    // The glow is there before the hint starts, so it comes from the selection; losing it later is
    // the hint's doing.
    ASSERT_TRUE(row[0]->GetComponent<Alphabet>()->IsGlowing());
    game().wordsDroppedList = {"CAT"};

    game().ShowWordHint();
    // Half a second is past the first step of 0.4 s: the hint has moved on from the c and switched
    // its glow off.
    field.app.RunFor(0.5);

    EXPECT_FALSE(row[0]->GetComponent<Alphabet>()->IsGlowing());
    ASSERT_EQ(game().GetSelectedAlphabets().size(), 1u);
    EXPECT_EQ(game().GetSelectedAlphabets()[0].Get(), row[0]);
    EXPECT_EQ(game().GetSelectedWord(), "c");
}

TEST_F(HintTest, StopsWhilePausedAndGoesOnAfterResume) {
    const auto row = field.PlaceRow(u"cat");
    field.app.Step();
    game().wordsDroppedList = {"CAT"};
    // Half a second takes in the c at 0 s and the a at 0.4 s but stops short of the t at 0.8 s, so
    // the pause falls in the middle of the word.
    HintRecord r = Record(field, row, 0.5, [&] { game().ShowWordHint(); });
    ASSERT_EQ(r.litOrder.size(), 2u);

    game().ChangeGameStateToPause();
    field.app.Step();
    ASSERT_EQ(engine::Time::timeScale, 0.0);
    // The t was due about 0.3 s after the pause. A hint timed by real time would light it well
    // within these 3 s.
    field.app.RunForUnscaled(3.0);
    EXPECT_TRUE(row[1]->GetComponent<Alphabet>()->IsGlowing()) << "the a keeps glowing while paused";
    EXPECT_FALSE(row[2]->GetComponent<Alphabet>()->IsGlowing());
    EXPECT_EQ(FloatingLine(), "Hint: ca");

    game().ChangeGameStateToResume();
    // The a still glows when this second recording begins, so it leads the order again, while its
    // line "Hint: ca" is the starting text and is not listed.
    r = Record(field, row, 1.0, [] {});
    EXPECT_EQ(r.litOrder, (std::vector<GameObject*>{row[1], row[2]}));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Hint: cat"}));
    EXPECT_FALSE(row[1]->GetComponent<Alphabet>()->IsGlowing());
}

TEST_F(HintTest, ADestroyedLetterIsSkipped) {
    const auto row = field.PlaceRow(u"cat");
    field.app.Step();
    game().wordsDroppedList = {"CAT"};
    // The hint starts outside the recording so that the a can be destroyed before any further
    // frame runs.
    game().ShowWordHint();
    engine::Destroy(row[1]);  // the a goes while the c glows
    const HintRecord r = Record(field, {row[0], row[2]}, 1.5, [] {});
    EXPECT_EQ(r.litOrder, (std::vector<GameObject*>{row[0], row[2]}));
    EXPECT_EQ(FloatingLine(), "Hint: ct");
    // The tone of the c came before this recording's sound log existed, so one tone is left, that
    // of the t. Its pitch is still the one for the third place; renumbering the survivors would
    // give 7/6.
    ASSERT_EQ(r.hintPitches.size(), 1u);
    EXPECT_FLOAT_EQ(r.hintPitches[0], 4.0f / 3.0f) << "the tone keeps the letter's place in the word";
}

TEST_F(HintTest, TheHintKeyAsksForAHintOnlyDuringPlay) {
    const auto row = field.PlaceRow(u"cat");
    field.app.Step();
    game().wordsDroppedList = {"CAT"};

    field.app.PressKey(GameManagerVornel::kWordHintKey);
    field.app.Step();
    EXPECT_TRUE(row[0]->GetComponent<Alphabet>()->IsGlowing());
    // The first hint has to finish before the pause, otherwise a letter still glowing would be
    // recorded and look like an answer to the second key press.
    field.app.RunFor(1.5);

    game().ChangeGameStateToPause();
    field.app.Step();
    // The recording runs on real time, so frames go on being stepped and the key press is
    // processed although game time stands still.
    const HintRecord r = Record(field, row, 1.0, [&] { field.app.PressKey(GameManagerVornel::kWordHintKey); });
    EXPECT_TRUE(r.litOrder.empty());
    EXPECT_EQ(r.hintPitches.size(), 0u);
}

}  // namespace
