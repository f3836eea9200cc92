// The four powerups on the real game scene: one tap, their effects on time, drag, gravity and music,
// the bomb's blast, the lifetime of an untapped powerup, and an activated one outliving its lifetime.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Label.hpp"
#include "notify/UINotificationMgr.hpp"
#include "support/GameSceneFixture.hpp"
#include "world/PowerupBomb.hpp"
#include "world/PowerupFastTime.hpp"
#include "world/PowerupSlowTime.hpp"
#include "world/PowerupWordHint.hpp"

using engine::GameObject;
using engine::Physics;
using engine::Ref;
using engine::Time;

// PowerupKind is the game's (global); its printer goes beside it for gtest to find.
void PrintTo(PowerupKind kind, std::ostream* os) { *os << PowerupTemplateName(kind); }

namespace {

// What the game's pace is: time scale, shared letter drag, music pitch, gravity.
struct Pace {
    // Zero while the game is paused, whatever powerup is running.
    double timeScale;
    float drag;
    float pitch;
    float gravityY;
};
// The state every powerup has to leave behind; the checks made after an effect has ended compare
// against it.
constexpr Pace kNormal{1.0, BodyDrag::Normal, 1.0f, -10.0f};
constexpr Pace kFast{1.5, BodyDrag::Fast, 1.25f, -15.0f};
// Slow time leaves gravity at its normal value. When it overlaps fast time, a gravity of -15 is
// therefore fast time's doing.
constexpr Pace kSlow{0.8, BodyDrag::Slow, 0.85f, -10.0f};

// GoogleTest builds a new fixture object for each test, so each one starts on a freshly loaded
// play field.
class PowerupTest : public ::testing::Test {
protected:
    void SetUp() override { field.Load(); }

    // Reads all four values from where the game itself keeps them. Three are global, so they can
    // outlast the powerup that changed them, and even its scene.
    Pace Now() {
        return {Time::timeScale, Alphabet::rigidBodyDrag, field.audio().GetMusicSource()->pitch(), Physics::gravity().y};
    }
    void ExpectPace(const Pace& p, const char* when) {
        // Several checks in one test end up on the same lines below, so the trace tells which
        // moment failed.
        SCOPED_TRACE(when);
        const Pace n = Now();
        EXPECT_DOUBLE_EQ(n.timeScale, p.timeScale);
        EXPECT_FLOAT_EQ(n.drag, p.drag);
        EXPECT_FLOAT_EQ(n.pitch, p.pitch);
        EXPECT_FLOAT_EQ(n.gravityY, p.gravityY);
        EXPECT_FLOAT_EQ(Physics::gravity().x, 0.0f);
    }
    // A powerup resting near the floor, started.
    PowerupBase* Drop(PowerupKind kind, glm::vec2 at = {0.0f, -2.5f}) {
        GameObject* go = field.PlacePowerup(kind, at);
        // One step lets the powerup start before a test touches it. The pointer returned is valid
        // only while the powerup lives, so tests that outlast it keep a Ref to its object.
        field.app.Step();
        return go->GetComponent<PowerupBase>();
    }
    void Pause() {
        field.game->ChangeGameStateToPause();
        // The step lets a frame pass in the paused state before anything is checked.
        field.app.Step();
    }
    void Resume() {
        field.game->ChangeGameStateToResume();
        field.app.Step();
    }
    std::string FloatingLine() { return UINotificationMgr::I()->floatingMsgV.label_FloatingMsg->text(); }

    test::PlayField field;
};

// Adds a parameter to the shared fixture, so that one body runs against every kind with the same
// helpers.
class EachPowerup : public PowerupTest, public ::testing::WithParamInterface<PowerupKind> {};

// The timeline is 30 s of life and then a 1 s shrink: full size at 29.9 s, part shrunk at 30.4 s
// and gone by 31.1 s.
TEST_P(EachPowerup, StartsInactiveAndAnUntappedOneShrinksAndGoesAfterItsLifetime) {
    PowerupBase* p = Drop(GetParam());
    Ref<GameObject> go = p->gameObject();
    EXPECT_EQ(go->tag(), "powerup");
    EXPECT_EQ(p->powerupState, PowerupState::Inactive);
    ASSERT_TRUE(p->m_SpriteGO);
    // The sprite is the child that shrinks, so its scale can be watched while the root object
    // keeps its own.
    EXPECT_EQ(p->m_PowerupChildGO.Get(), p->m_SpriteGO.Get());
    const glm::vec2 box = go->GetComponent<engine::BoxCollider>()->size();
    if (GetParam() == PowerupKind::Bomb) {
        EXPECT_FALSE(static_cast<PowerupBomb*>(p)->triggerGO->activeSelf());
        EXPECT_GT(box.y, box.x) << "the fuse stands above the ball";
    } else {
        EXPECT_FLOAT_EQ(box.x, 0.9f);  // the badge's disk
        EXPECT_FLOAT_EQ(box.y, 0.9f);
    }

    field.app.RunFor(29.9);
    ASSERT_TRUE(go);
    EXPECT_EQ(p->m_SpriteGO->transform()->localScale(), glm::vec3(1.0f));
    field.app.RunFor(0.5);
    ASSERT_TRUE(go);
    EXPECT_NE(p->m_SpriteGO->transform()->localScale().x, 1.0f) << "shrinking";
    EXPECT_EQ(p->m_SpriteGO->transform()->localScale().z, 1.0f) << "only x and y shrink";
    field.app.RunFor(0.7);
    EXPECT_FALSE(go) << "gone once the 1 s shrink has ended";
}

TEST_P(EachPowerup, ASecondTapChangesNothing) {
    PowerupBase* p = Drop(GetParam());
    Ref<GameObject> go = p->gameObject();
    // Created before the tap, so that the sound of the first activation is counted.
    test::SoundLog sounds;
    // What a repeated effect would do again: play its first sound, set the time scale (which a resume
    // may have put back meanwhile).
    const AudioMgr::Clip first = GetParam() == PowerupKind::Bomb       ? field.audio().aud_PowerupBombInflate
                                 : GetParam() == PowerupKind::WordHint ? field.audio().aud_IncorrectWord
                                                                       : nullptr;
    p->ActivatePowerup();
    EXPECT_EQ(p->powerupState, PowerupState::Activated);
    EXPECT_TRUE(p->isPowerupActivated);
    if (first) {
        EXPECT_EQ(sounds.Count(first), 1);
    }
    // Puts the scale where a resume would. A repeated effect would then show itself, as fast time
    // would set 1.5 again and slow time 0.8.
    Time::timeScale = 1;
    field.app.Step();
    p->ActivatePowerup();
    p->ActivatePowerup();
    EXPECT_EQ(p->powerupState, PowerupState::Activated);
    EXPECT_DOUBLE_EQ(Time::timeScale, 1.0);
    if (first) {
        // Zero and not one, although the same log counted the first play above: that play is no
        // longer in the log, so anything found here would come from the repeated taps.
        EXPECT_EQ(sounds.Count(first), 0);
    }
    if (GetParam() == PowerupKind::Bomb) {
        // Long enough for the bomb's 0.45 s fuse, so a second blast set off by the extra taps
        // would be counted too.
        field.app.RunFor(0.5);
        EXPECT_EQ(sounds.Count(field.audio().aud_PowerupBombExplode), 1) << "one blast";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachPowerup,
                         ::testing::Values(PowerupKind::Bomb, PowerupKind::WordHint, PowerupKind::FastTime,
                                           PowerupKind::SlowTime),
                         [](const auto& p) { return std::string(PowerupTemplateName(p.param)); });

// One run of a time powerup: the pace expected while it lasts, and whether the game is still
// paused when its ten seconds run out.
struct TimeCase {
    const char* name;
    PowerupKind kind;
    Pace during;
    bool pausedThroughTheEnd;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimePowerups : public PowerupTest, public ::testing::WithParamInterface<TimeCase> {};

// The effect is timed in real seconds, so a pause does not stretch it. Both branches spend 2 s
// running and 3 s paused, then cross the 10 s mark: one in a single 5.1 s run to 10.1, the other
// with 4.8 s to 9.8 and 0.3 s to 10.1.
TEST_P(TimePowerups, RunTenRealSecondsThroughAPauseThenRestore) {
    const TimeCase& k = GetParam();
    PowerupBase* p = Drop(k.kind);
    Ref<GameObject> go = p->gameObject();
    p->ActivatePowerup();
    ExpectPace(k.during, "activated");

    field.app.RunForUnscaled(2.0);
    Pause();
    field.app.RunForUnscaled(3.0);
    // Pausing takes over the time scale alone; drag, pitch and gravity stay as the powerup set
    // them.
    ExpectPace({0.0, k.during.drag, k.during.pitch, k.during.gravityY}, "paused");

    if (k.pausedThroughTheEnd) {
        field.app.RunForUnscaled(5.1);
        // The restoring step does not wake a paused game: the resume does.
        ExpectPace({0.0, kNormal.drag, kNormal.pitch, kNormal.gravityY}, "restored while paused");
        // The time scale stayed at zero through the restore, so this resume is what brings it to
        // 1, with the other values already normal.
        Resume();
        ExpectPace(kNormal, "resumed");
    } else {
        Resume();
        // Resume sets the scale to 1 and not back to the powerup's 1.5 or 0.8, so from here the
        // effect lives on only in drag, pitch and gravity.
        ExpectPace({1.0, k.during.drag, k.during.pitch, k.during.gravityY}, "resumed: only the time scale is back");
        field.app.RunForUnscaled(4.8);
        ExpectPace({1.0, k.during.drag, k.during.pitch, k.during.gravityY}, "just before the 10 s");
        field.app.RunForUnscaled(0.3);
        ExpectPace(kNormal, "restored");
    }
    ASSERT_TRUE(go);
    // Scaled time this time: the object outlives its effect by 0.8 s of game time, which one
    // second covers.
    field.app.RunFor(1.0);
    EXPECT_FALSE(go) << "gone 0.8 s of game time after the restoring step";
    // Removing the powerup must not write any of the values again.
    ExpectPace(kNormal, "after");
}

INSTANTIATE_TEST_SUITE_P(Table, TimePowerups,
                         ::testing::Values(TimeCase{"FastResumedBeforeTheEnd", PowerupKind::FastTime, kFast, false},
                                           TimeCase{"SlowResumedBeforeTheEnd", PowerupKind::SlowTime, kSlow, false},
                                           TimeCase{"FastPausedThroughTheEnd", PowerupKind::FastTime, kFast, true},
                                           TimeCase{"SlowPausedThroughTheEnd", PowerupKind::SlowTime, kSlow, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A separate suite, so that its own shorter table applies. The tests of TimePowerups run with the
// pause column, which plays no part here.
class TimeKinds : public TimePowerups {};

TEST_P(TimeKinds, ALetterCreatedMeanwhileResetsOnlyTheDrag) {
    const TimeCase& k = GetParam();
    PowerupBase* p = Drop(k.kind);
    p->ActivatePowerup();
    field.app.Step();
    // Confirms the powerup's drag is in force first, so that the change below can only come from
    // the new letter.
    EXPECT_FLOAT_EQ(Alphabet::rigidBodyDrag, k.during.drag);
    field.PlaceLetter(u'q', {1.0f, 0.0f});
    field.app.Step();
    // Only the drag falls back to normal; the time scale, pitch and gravity still belong to the
    // running powerup.
    ExpectPace({k.during.timeScale, BodyDrag::Normal, k.during.pitch, k.during.gravityY}, "after the new letter");
}

INSTANTIATE_TEST_SUITE_P(Table, TimeKinds,
                         ::testing::Values(TimeCase{"Fast", PowerupKind::FastTime, kFast, false},
                                           TimeCase{"Slow", PowerupKind::SlowTime, kSlow, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// Fast time starts at 0 s and slow time at 3 s. At 10.1 s fast time has ended and restored
// everything, although slow time runs until 13 s; at 13.2 s slow time restores as well, which
// changes nothing.
TEST_F(PowerupTest, TwoTimePowerupsOverlapAndTheFirstToFinishRestores) {
    auto* fast = static_cast<PowerupFastTime*>(Drop(PowerupKind::FastTime, {-1.0f, -2.5f}));
    auto* slow = static_cast<PowerupSlowTime*>(Drop(PowerupKind::SlowTime, {1.0f, -2.5f}));
    Ref<GameObject> fastGo = fast->gameObject(), slowGo = slow->gameObject();
    fast->ActivatePowerup();
    field.app.RunForUnscaled(3.0);
    slow->ActivatePowerup();
    // The later powerup overwrites the scale, drag and pitch, but it does not touch gravity, so
    // fast time's -15 remains.
    ExpectPace({kSlow.timeScale, kSlow.drag, kSlow.pitch, kFast.gravityY}, "the second over the first");

    field.app.RunForUnscaled(7.1);
    ExpectPace(kNormal, "the first has restored");
    // The values are normal but the second powerup is still counting, so it still has its own
    // restoring step to come.
    EXPECT_TRUE(slow->IsEffectRunning());
    field.app.RunForUnscaled(1.0);
    // The first powerup goes after its own delay, without waiting for the second or taking it
    // along.
    EXPECT_FALSE(fastGo);
    ASSERT_TRUE(slowGo);

    field.app.RunForUnscaled(2.1);
    ExpectPace(kNormal, "the second has restored");
    field.app.RunFor(1.0);
    EXPECT_FALSE(slowGo);
}

// A powerup tapped late in its lifetime used to be removed by the lifetime before its restoring step,
// leaving the game in fast or slow time for good.
struct LateTapCase {
    const char* name;
    PowerupKind kind;
    // With a 1 s lifetime and a 1 s shrink, a tap at 0.5 s comes before the shrink, and one at 1.7
    // s lands within it, about 0.3 s before the object would be removed.
    double tapAt;  // game seconds after the start; the lifetime is 1 s
    Pace during;
};
void PrintTo(const LateTapCase& c, std::ostream* os) { *os << c.name; }

class LateTap : public PowerupTest, public ::testing::WithParamInterface<LateTapCase> {};

TEST_P(LateTap, AnActivatedPowerupStaysUntilItsEffectHasEnded) {
    const LateTapCase& k = GetParam();
    GameObject* placed = field.PlacePowerup(k.kind, {0.0f, -2.5f});
    PowerupBase* p = placed->GetComponent<PowerupBase>();
    // Set before the first step, so the powerup starts with it. Drop would already have stepped
    // once, which is why the powerup is placed directly here.
    p->m_LifeTimeInSec = 1.0f;
    Ref<GameObject> go = placed;
    field.app.Step();
    field.app.RunFor(k.tapAt);
    ASSERT_TRUE(go);
    p->ActivatePowerup();
    // Created after the tap, so it hears the blast but not the sound that the activation plays.
    test::SoundLog sounds;

    if (k.kind == PowerupKind::Bomb) {
        // Covers the 0.45 s fuse. The bomb changes no pace, so its case ends here and its expected
        // pace goes unread.
        field.app.RunFor(0.6);
        EXPECT_EQ(sounds.Count(field.audio().aud_PowerupBombExplode), 1) << "the bomb still goes off";
        EXPECT_FALSE(go);
        return;
    }
    // Far beyond the lifetime and shrink together, which would have ended 2 s after the start: at
    // 1.5 times speed, 9.8 real seconds are 14.7 game seconds.
    field.app.RunForUnscaled(9.8);
    ASSERT_TRUE(go) << "kept past its lifetime while the effect runs";
    ExpectPace(k.during, "still running");
    // Brings the time since the tap to 10.1 s, just past the end of the effect.
    field.app.RunForUnscaled(0.3);
    ExpectPace(kNormal, "restored");
    field.app.RunFor(1.0);
    EXPECT_FALSE(go);
}

INSTANTIATE_TEST_SUITE_P(Table, LateTap,
                         ::testing::Values(LateTapCase{"FastBeforeTheShrink", PowerupKind::FastTime, 0.5, kFast},
                                           LateTapCase{"SlowBeforeTheShrink", PowerupKind::SlowTime, 0.5, kSlow},
                                           LateTapCase{"BombWhileShrinking", PowerupKind::Bomb, 1.7, kNormal}),
                         [](const auto& p) { return std::string(p.param.name); });

// Only one of the ten seconds has passed, so the effect's own restoring step has not come. The
// values must be put back by leaving the scene, or the next game would start fast.
TEST_F(PowerupTest, LeavingTheSceneDuringFastTimePutsTheGlobalValuesBack) {
    Drop(PowerupKind::FastTime)->ActivatePowerup();
    field.app.RunForUnscaled(1.0);
    field.game->ChangeGameStateToRestart();
    // Steps through the restart, after which a controller must exist again before the values are
    // read.
    field.app.Step(2);
    ASSERT_NE(GameManagerVornel::I(), nullptr);
    EXPECT_FLOAT_EQ(Physics::gravity().y, -10.0f);
    EXPECT_FLOAT_EQ(Alphabet::rigidBodyDrag, BodyDrag::Normal);
    EXPECT_DOUBLE_EQ(Time::timeScale, 1.0);
}

// The expected selection is the typed word less the letters in the sphere, in the same order: with
// x, y and k inside, typing xtka leaves ta.
struct BombCase {
    const char* name;
    std::u16string inside;  // letters near the bomb
    std::string typed;      // letters selected again while it swells
    std::string after;      // the selection once the blast has gone
};
void PrintTo(const BombCase& c, std::ostream* os) { *os << c.name; }

class Bomb : public PowerupTest, public ::testing::WithParamInterface<BombCase> {};

// The blast pays the coins of its letters but never word points: letters selected during the fuse
// (random ones or not) stay a selection, less those it blows up.
TEST_P(Bomb, ClearsTheSelectionBlowsUpTheLettersInItsSphereAndScoresNoWordPoints) {
    const BombCase& k = GetParam();
    PowerupBase* bomb = Drop(PowerupKind::Bomb, {-2.0f, -2.5f});
    Ref<GameObject> bombGo = bomb->gameObject();
    std::vector<Ref<GameObject>> inside, outside;
    // The bomb stands at x = -2. Letters inside go to -1.3, -0.55 and 0.2, at most 2.2 away; those
    // outside start at 0.9, which is 2.9 away.
    float x = -1.3f;
    for (char16_t c : k.inside) {
        inside.emplace_back(field.PlaceLetter(c, {x, -2.5f}));
        x += 0.75f;
    }
    x = 0.9f;
    for (char16_t c : std::u16string(u"cat")) {
        outside.emplace_back(field.PlaceLetter(c, {x, -2.5f}));
        x += 0.7f;
    }
    field.app.RunFor(1.5);  // all at rest on the floor
    // Checked after settling, because letters can shift as they land. The gap between 2.4 and 2.6
    // keeps each letter clear of the sphere's edge, so that no case hangs on a borderline overlap.
    for (auto& o : outside) ASSERT_GT(glm::distance(o->transform()->position(), bombGo->transform()->position()), 2.6f);
    for (auto& i : inside) ASSERT_LT(glm::distance(i->transform()->position(), bombGo->transform()->position()), 2.4f);

    // No inside letter is a c or an a, so these keys can only pick the outside ones. The step
    // after each press lets it be handled before the next.
    field.app.PressKey(engine::KeyCode::C);
    field.app.Step();
    field.app.PressKey(engine::KeyCode::A);
    field.app.Step();
    ASSERT_EQ(field.game->GetSelectedWord(), "ca");

    const int level = field.game->curLevel;
    test::SoundLog sounds;
    bomb->ActivatePowerup();
    // No step has run since the tap, so activation itself must clear the selection, the word and
    // the glow.
    EXPECT_TRUE(field.game->GetSelectedAlphabets().empty());
    EXPECT_EQ(field.game->GetSelectedWord(), "");
    EXPECT_FALSE(outside[0]->GetComponent<Alphabet>()->IsGlowing());
    EXPECT_EQ(sounds.Count(field.audio().aud_PowerupBombInflate), 1);
    // Selects again during the fuse. These steps and the 0.2 s below must stay under 0.45 s in
    // total, or the bomb would be gone before it is checked.
    for (char c : k.typed) {
        field.app.PressKey(engine::KeyForLetter(c));
        field.app.Step();
    }
    ASSERT_EQ(field.game->GetSelectedWord(), k.typed);
    field.app.RunFor(0.2);
    // The trigger object has grown to full size by now, ahead of the blast, so it already covers
    // the letters it will take.
    EXPECT_FLOAT_EQ(static_cast<PowerupBomb*>(bomb)->triggerGO->transform()->localScale().x, 5.0f);
    ASSERT_TRUE(bombGo) << "not before 0.45 s";

    // Together with the 0.2 s above this makes at least 0.5 s, past the fuse.
    field.app.RunFor(0.3);
    EXPECT_FALSE(bombGo);
    EXPECT_EQ(sounds.Count(field.audio().aud_PowerupBombExplode), 1);
    EXPECT_NE(engine::GameObject::Find("BombExplosion"), nullptr);
    EXPECT_EQ(field.game->curGameScore, 0) << "no word points for a blast";

    field.app.RunFor(4.0);  // the letters go one by one; their coins fly home
    for (auto& i : inside) EXPECT_FALSE(i);
    for (auto& o : outside) EXPECT_TRUE(o);
    // Two coins for each letter blown up: none for an empty sphere, 4 for xy and 6 for xyk.
    EXPECT_EQ(field.game->curGameCoin, 2 * static_cast<int>(k.inside.size()));
    EXPECT_EQ(field.game->curGameScore, 0);
    EXPECT_EQ(field.game->curGameCorrectWords, 0);
    EXPECT_EQ(field.game->curLevel, level);
    EXPECT_EQ(field.game->GetSelectedWord(), k.after);
    // The words are plain ASCII, so one byte stands for one letter and the length equals the
    // number of selected letters.
    EXPECT_EQ(field.game->GetSelectedAlphabets().size(), k.after.size());
    // Each entry must still refer to a living letter; one blown up but left in the list would fail
    // here.
    for (auto& r : field.game->GetSelectedAlphabets()) EXPECT_TRUE(r && r->GetComponent<Alphabet>()->IsGlowing());
    // The player must be able to select again once the blast is over.
    EXPECT_TRUE(field.game->isReadyToSelectAlphabet);
}

INSTANTIATE_TEST_SUITE_P(Table, Bomb,
                         ::testing::Values(BombCase{"NoLetterInItsSphere", u"", "", ""},
                                           BombCase{"TwoLettersInItsSphere", u"xy", "", ""},
                                           BombCase{"TwoLettersSelectedOutsideWhileItSwells", u"xy", "ta", "ta"},
                                           BombCase{"SelectedLettersItBlowsUpLeaveTheWord", u"xyk", "xtka", "ta"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PowerupTest, TheWordHintOfAnEmptyFieldSaysSoAndThePowerupGoesAfterTwoSeconds) {
    PowerupBase* p = Drop(PowerupKind::WordHint);
    Ref<GameObject> go = p->gameObject();
    test::SoundLog sounds;
    // At half speed 2.05 real seconds are only about 1.03 game seconds, so a removal timed in game
    // seconds would miss the last check.
    Time::timeScale = 0.5;  // the 2 s are real time
    p->ActivatePowerup();
    EXPECT_EQ(FloatingLine(), "No suggestion available!");
    EXPECT_EQ(sounds.Count(field.audio().aud_IncorrectWord), 1);
    field.app.RunForUnscaled(1.9);
    ASSERT_TRUE(go);
    // Here the whole object shrinks, where an untapped powerup shrinks only its sprite.
    EXPECT_LT(go->transform()->localScale().x, 1.0f);
    // Brings the total to 2.05 s, just past the two seconds.
    field.app.RunForUnscaled(0.15);
    EXPECT_FALSE(go);
}

}  // namespace
