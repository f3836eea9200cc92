// The audio manager: the music sequence, the effect pool, pitch clamps, the pause reaction, the low-pass effect.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "scenes/SceneParts.hpp"
#include "support/TestApp.hpp"

using engine::AudioSource;
using engine::Time;

namespace {

// A silent clip of exactly `seconds` (1000 samples per second).
AudioMgr::Clip Silence(const std::string& name, double seconds) {
    // The product is cut to a whole number of samples; the lengths used here come out exact, such
    // as 250 samples for 0.25 s.
    return engine::AudioClip::Create(name, std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0), 1, 1000);
}

// Load builds a scene around one manager, and the tests then step the app and look at the
// manager's sources. The effect pool is reached through AudioMgr itself, not through an instance,
// so Entry always shows the pool of the scene loaded last.
class AudioMgrTest : public ::testing::Test {
protected:
    // `setup` runs while the scene is still being built, so the track list and the other fields
    // are in place when the manager makes its sources. Fields changed after Load returns come too
    // late for that.
    AudioMgr& Load(std::function<void(AudioMgr&)> setup, const std::string& sceneName = "Scene1") {
        AudioMgr* mgr = nullptr;
        app.Load(
            [&](engine::Scene& scene) {
                // The music source is attached to the main camera, so the camera has to exist in
                // the scene.
                AddMainCamera(scene);
                mgr = scene.CreateGameObject("AudioManager")->AddComponent<AudioMgr>();
                setup(*mgr);
            },
            sceneName);
        return *mgr;
    }
    AudioSource* Entry(int i) { return AudioMgr::Pool().at(static_cast<size_t>(i)).source.Get(); }

    test::TestApp app{3};
    // The lengths differ, so the time between two changes tells which track was playing.
    AudioMgr::Clip a = Silence("a", 0.25), b = Silence("b", 0.5), c = Silence("c", 0.75);
};

// The music source's clip at every change, with the game time it changed.
std::vector<std::pair<std::string, double>> RecordMusic(test::TestApp& app, AudioMgr& mgr, double seconds) {
    // Needs a manager with a music source. The source is looked at once per step, so the times are
    // exact to a frame.
    std::vector<std::pair<std::string, double>> out;
    const double end = Time::time + seconds;
    const engine::AudioClip* last = nullptr;
    while (Time::time < end) {
        const auto& clip = mgr.GetMusicSource()->clip();
        // Clips are compared by address, so a track that follows itself adds no second entry. A
        // source with no clip at the start adds none either.
        if (clip.get() != last) {
            last = clip.get();
            out.emplace_back(clip ? clip->name() : "-", Time::time);
        }
        app.Step();
    }
    return out;
}

TEST_F(AudioMgrTest, MusicPlaysTheListInOrderEachForItsLength) {
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {a, b, c}; });
    // One round of the list takes 0.25 + 0.5 + 0.75 = 1.5 s, so 3.2 s hold two rounds and more
    // than the five changes needed.
    auto seen = RecordMusic(app, mgr, 3.2);
    std::vector<std::string> names;
    for (auto& [n, t] : seen) names.push_back(n);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    // Each track starts once the one before has played its own length (to within a frame).
    const double starts[] = {0.0, 0.25, 0.75, 1.5, 1.75};
    // The expected starts are running sums: b after 0.25, c after 0.75, a again after 1.5 and b
    // after 1.75. They count from the first entry, so the time at which recording began drops out.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(seen[i].second - seen[0].second, starts[i], 1.0 / 60 + 1e-9) << i;
    EXPECT_TRUE(mgr.GetMusicSource()->isPlaying());
    // The source must not loop, since a looping track would never end and make room for the next.
    EXPECT_FALSE(mgr.GetMusicSource()->loop());
    EXPECT_TRUE(mgr.GetMusicSource()->ignoreListenerVolume());
}

// Tracks follow each other as they sound: a source plays on in real time at its pitch, whatever the game's
// clock does (a pause stops it, the time powerups scale it).
struct ClockCase {
    const char* name;
    double timeScale;
    float musicPitch;
    double pauseAt, pauseFor;  // real seconds; no pause when pauseFor is 0
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
class AudioMgrClock : public AudioMgrTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AudioMgrClock, EachTrackStartsWhenTheOneBeforeHasSounded) {
    const ClockCase& k = GetParam();
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {c, a, b}; });
    AudioSource* music = mgr.GetMusicSource();
    Time::timeScale = k.timeScale;
    mgr.SetMusicPitch(k.musicPitch);
    // Measured on the unscaled clock, as the game clock stops or runs at another rate in these
    // cases.
    const double start = Time::unscaledTime;
    // The first track is already on when Load returns, so it is entered here at time 0; the loop
    // adds only changes.
    std::vector<std::pair<std::string, double>> seen{{music->clip()->name(), 0.0}};
    int silentFrames = 0;
    bool paused = false;
    // Two seconds beyond the pause are enough for a full round in the slowest case: 1.5 s of
    // tracks at pitch 0.85 take about 1.76 s.
    while (Time::unscaledTime - start < 2.0 + k.pauseFor) {
        const double now = Time::unscaledTime - start;
        // A pause is both a stopped game clock and the event, so the test does both. `paused`
        // stays true afterwards, which keeps the pause from starting twice.
        if (k.pauseFor > 0 && !paused && now >= k.pauseAt) {
            paused = true;
            Time::timeScale = 0;
            StateMachineBase::OnChangeGamePause.Invoke(true);
        } else if (paused && now >= k.pauseAt + k.pauseFor && Time::timeScale == 0) {
            Time::timeScale = k.timeScale;
            StateMachineBase::OnChangeGamePause.Invoke(false);
        }
        app.Step();
        if (music->clip()->name() != seen.back().first)
            seen.emplace_back(music->clip()->name(), Time::unscaledTime - start);
        if (!music->isPlaying()) ++silentFrames;
    }
    // c 0.75 s, a 0.25 s, b 0.5 s, then c again: each for its length over the pitch, in real time (the
    // frame a sound starts in does not count, so one ends up to a frame late).
    const std::vector<std::string> order{"c", "a", "b", "c", "a", "b", "c", "a", "b", "c"};
    ASSERT_GE(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i) {
        // A higher pitch shortens a track: c takes 0.75 / 1.25 = 0.6 s with fast time. No
        // allowance is made for the pause, as the tracks go on below it.
        const double length = (order[i - 1] == "c" ? 0.75 : order[i - 1] == "a" ? 0.25 : 0.5) / k.musicPitch;
        EXPECT_EQ(seen[i].first, order[i]) << i;
        // Centred half a frame late with half a frame of tolerance: a track may end on time or up
        // to one frame late, but not early.
        EXPECT_NEAR(seen[i].second - seen[i - 1].second, length + 0.5 / 60, 0.5 / 60 + 1e-6)
            << seen[i - 1].first << " #" << i - 1;
    }
    EXPECT_EQ(silentFrames, 0) << "no silence between tracks";
}

// The first case pauses with 0.5 s of c left and stays paused for 2 s. The second is paused from
// 0.5 to 1.1 s, across the ends of c at 0.75 and a at 1.0. The last three pair a changed game
// clock with a different pitch, so a manager that timed tracks by the game clock would fail.
INSTANTIATE_TEST_SUITE_P(Table, AudioMgrClock,
                         ::testing::Values(ClockCase{"PausedLongerThanTheTrackLeft", 1.0, 1.0f, 0.25, 2.0},
                                           ClockCase{"PausedAcrossTwoTracks", 1.0, 1.0f, 0.5, 0.6},
                                           ClockCase{"FastTime", 1.5, 1.25f, 0, 0},
                                           ClockCase{"SlowTime", 0.8, 0.85f, 0, 0},
                                           ClockCase{"SlowTimePaused", 0.8, 0.85f, 0.3, 1.5}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AudioMgrTest, ASilencedMusicSourceStillTakesEachTrackForItsLength) {
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {c}; });
    mgr.GetMusicSource()->gameObject()->SetActive(false);
    // Drops what loading the scene logged, so that the count below starts from here.
    app.log().Clear();
    app.RunForUnscaled(1.6);
    // The source cannot play: the next track is refused at once, then one per 0.75 s track (at 0.75 and
    // 1.5 s), not one a frame.
    EXPECT_EQ(app.log().Count(engine::LogLevel::Warning, "cannot play"), 3);
}

TEST_F(AudioMgrTest, ShuffledMusicDrawsTracksAtRandom) {
    AudioMgr& mgr = Load([&](AudioMgr& m) {
        m.musicList = {a, b, c};
        m.shuffle = true;
    });
    // A track drawn twice in a row shows as one; the changes alone show the order is not the list's.
    std::vector<std::string> names;
    // Thirty seconds give dozens of draws from three short tracks, enough for each of them to turn
    // up and for the order to break.
    for (auto& [n, t] : RecordMusic(app, mgr, 30)) names.push_back(n);
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct, (std::set<std::string>{"a", "b", "c"}));
    bool outOfOrder = false;
    for (size_t i = 1; i < names.size(); ++i) {
        // Steps that the list order would give: a to b, b to c and c back to a. A single other
        // step, such as a to c, is enough to show shuffling.
        const bool next = (names[i - 1] == "a" && names[i] == "b") || (names[i - 1] == "b" && names[i] == "c") ||
                          (names[i - 1] == "c" && names[i] == "a");
        outOfOrder = outOfOrder || !next;
    }
    EXPECT_TRUE(outOfOrder) << "a shuffled list does not follow the list order";
    EXPECT_EQ(mgr.currentTrackID, 0) << "shuffle leaves the list position alone";
}

struct MenuCase {
    const char* scene;
    bool menuFirst;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.scene; }
class AudioMgrMenu : public AudioMgrTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(AudioMgrMenu, MainMenuPutsTheMenuTrackFirst) {
    auto menu = Silence("menu", 0.5);
    AudioMgr& mgr = Load(
        [&](AudioMgr& m) {
            m.musicList = {a, b};
            m.aud_MainMenuBg = menu;
        },
        GetParam().scene);
    // The menu track replaces the first entry and is not put in front of it: {a, b} becomes {menu,
    // b}, still two long.
    ASSERT_EQ(mgr.musicList.size(), 2u);
    EXPECT_EQ(mgr.musicList[0], GetParam().menuFirst ? menu : a);
    EXPECT_EQ(mgr.musicList[1], b);
    EXPECT_EQ(mgr.GetMusicSource()->clip(), mgr.musicList[0]) << "the first track plays at once";
}

// ClassicMainMenu contains the other scene's name, so it shows that the whole name has to match.
INSTANTIATE_TEST_SUITE_P(Scenes, AudioMgrMenu,
                         ::testing::Values(MenuCase{"MainMenu", true}, MenuCase{"Scene1", false},
                                           MenuCase{"ClassicMainMenu", false}),
                         [](const auto& tc) { return std::string(tc.param.scene); });

TEST_F(AudioMgrTest, NoTracksOrMusicOffMakesNoMusicSource) {
    // Covers two ways to have no music: an empty list with music on, then a track with music off.
    for (bool withTracks : {false, true}) {
        AudioMgr& mgr = Load([&](AudioMgr& m) {
            if (withTracks) m.musicList = {a};
            m.playMusic = !withTracks;
        });
        EXPECT_EQ(mgr.GetMusicSource(), nullptr);
        // Ten again on the second pass, so the sources of the scene loaded before are no longer
        // counted.
        EXPECT_EQ(app.scene().FindObjectsOfType<AudioSource>().size(), 10u) << "the pool only";
        // Nothing to act on: no error, no log line.
        mgr.SetMusicPitch(2);
        AudioMgr::SetMusicVolume(0.3f);
        StateMachineBase::OnChangeGamePause.Invoke(true);
        // Longer than the delay after which a pause mutes the music and logs "volume True", so the
        // check below would catch a late reaction.
        app.RunForUnscaled(0.5);
        EXPECT_FALSE(app.log().Contains("volume True"));
    }
}

TEST_F(AudioMgrTest, CreationBuildsTheMusicSourceAndTenPooledSourcesAtMasterVolume) {
    // Set to something other than 0.8 first, so the next check shows that creating the manager
    // writes the master volume.
    engine::AudioListener::volume = 0.3f;
    AudioMgr& mgr = Load([&](AudioMgr& m) {
        m.musicList = {a};
        m.minFallOffRange = 750;
    });
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.8f);
    ASSERT_EQ(AudioMgr::Pool().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        AudioSource* s = Entry(i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "AudioSource");
        EXPECT_EQ(s->transform()->parent(), mgr.transform());
        EXPECT_FALSE(s->loop());
        EXPECT_FALSE(s->playOnAwake());
        // The value from setup has reached the sources, so the pool is built after the manager's
        // fields are set.
        EXPECT_FLOAT_EQ(s->minDistance(), 750.0f);
        EXPECT_FALSE(AudioMgr::Pool()[static_cast<size_t>(i)].inUse);
    }
    engine::GameObject* music = app.scene().Find("Main Camera/MusicSource");
    ASSERT_NE(music, nullptr) << "the music source rides on the camera";
    EXPECT_EQ(music->GetComponent<AudioSource>(), mgr.GetMusicSource());
    EXPECT_EQ(AudioMgr::I(), &mgr);
}

TEST_F(AudioMgrTest, TheEleventhSoundTakesOverEntryZero) {
    AudioMgr& mgr = Load([](AudioMgr&) {});
    // The second clip lasts longer, so the first sounds' releases come due while it is still
    // playing.
    auto longClip = Silence("long", 1.0), later = Silence("later", 2.0);
    for (int i = 0; i < 10; ++i) mgr.PlaySound(longClip, 1, 1);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(AudioMgr::Pool()[static_cast<size_t>(i)].inUse) << i;
    // With all ten entries lent, the new sound is not dropped: it cuts off the one in entry 0.
    mgr.PlaySound(later, 1, 1);
    EXPECT_EQ(Entry(0)->clip(), later);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(Entry(i)->clip(), longClip) << i;
    EXPECT_TRUE(Entry(0)->isPlaying());

    // At 1.1 s the releases of the 1.0 s clips are past, including the one set for the sound that
    // was cut off, while the later clip runs until 2.0 s.
    app.RunFor(1.1);
    // The cut-off sound's release does not free the entry its successor still plays on.
    EXPECT_TRUE(AudioMgr::Pool()[0].inUse);
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(AudioMgr::Pool()[static_cast<size_t>(i)].inUse) << i;
    mgr.PlaySound(a, 1, 1);
    EXPECT_EQ(Entry(1)->clip(), a) << "the first free entry is lent";
    // Brings the total to 2.1 s, just past the end of the 2.0 s clip, and now entry 0 is given
    // back.
    app.RunFor(1.0);
    EXPECT_FALSE(AudioMgr::Pool()[0].inUse);
}

TEST_F(AudioMgrTest, LentEntriesComeBackOnGameTime) {
    AudioMgr& mgr = Load([](AudioMgr&) {});
    mgr.PlaySound(a, 1, 1);
    // The clip lasts 0.25 s, so a release on real time would come well within the second that
    // follows.
    Time::timeScale = 0;
    app.RunForUnscaled(1.0);
    EXPECT_TRUE(AudioMgr::Pool()[0].inUse) << "paused game time keeps the entry lent";
    Time::timeScale = 1;
    app.RunFor(0.3);
    EXPECT_FALSE(AudioMgr::Pool()[0].inUse);
}

// The two ranges differ below zero: an effect stops at 0, while the music may go down to -3.
struct PitchCase {
    float asked;
    float effect;  // PlaySound: 0..3
    float music;   // SetMusicPitch: -3..3
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.asked; }
class AudioMgrPitch : public AudioMgrTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioMgrPitch, IsClamped) {
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {a}; });
    mgr.PlaySound(b, 0.6f, GetParam().asked);
    EXPECT_FLOAT_EQ(Entry(0)->pitch(), GetParam().effect);
    EXPECT_FLOAT_EQ(Entry(0)->volume(), 0.6f);
    mgr.SetMusicPitch(GetParam().asked);
    EXPECT_FLOAT_EQ(mgr.GetMusicSource()->pitch(), GetParam().music);
}

// -1 tells the two apart: 0 for an effect, unchanged for the music. 5 and -5 hit the outer limits,
// and the last two lie within both ranges and must pass through untouched.
INSTANTIATE_TEST_SUITE_P(Table, AudioMgrPitch,
                         ::testing::Values(PitchCase{5, 3, 3}, PitchCase{-1, 0, -1}, PitchCase{-5, 0, -3},
                                           PitchCase{1.25f, 1.25f, 1.25f}, PitchCase{0.85f, 0.85f, 0.85f}));

TEST_F(AudioMgrTest, MissingClipsPlayNothing) {
    AudioMgr& mgr = Load([](AudioMgr&) {});
    mgr.PlaySound(nullptr, 1, 1);
    // An empty list has nothing to draw from and must end in the same warning as a null clip,
    // which makes two in all.
    mgr.PlaySoundRandom({}, 1, 1);
    EXPECT_EQ(app.log().Count(engine::LogLevel::Warning, "Audio clip is null"), 2);
    // No click sound was set in this scene; this path reports it with a message of its own.
    mgr.PlayBtnClickSound();
    EXPECT_TRUE(app.log().Contains("No audio clip"));
    for (auto& e : AudioMgr::Pool()) EXPECT_FALSE(e.inUse);
}

TEST_F(AudioMgrTest, LowPassEffectRunsForTheClipLength) {
    AudioMgr& mgr = Load([](AudioMgr&) {});
    std::set<float> cutoffs, qs;
    for (int round = 0; round < 40; ++round) {
        // The effect is handed over as a function and acts on the entry that was lent for this
        // sound.
        mgr.PlaySound(b, 1, 1, &AudioMgr::AudioFx_LowPassFilter);
        // Entry 0 on each round, because the round before ends with it released.
        AudioSource* s = Entry(0);
        auto* f = s->gameObject()->GetComponent<engine::AudioLowPassFilter>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->enabled());
        const float cut = f->cutoffFrequency(), q = f->lowpassResonanceQ();
        EXPECT_GE(cut, 5000.0f);
        EXPECT_LE(cut, 17500.0f);
        // Cutoffs come in steps of 500, from 5000 to 17500, which makes 26 possible values. Such
        // numbers are exact in a float, so the remainder can be compared with 0.
        EXPECT_EQ(std::fmod(cut, 500.0f), 0.0f) << cut;
        EXPECT_GE(q, 2.0f);
        EXPECT_LE(q, 7.0f);
        EXPECT_EQ(q, std::floor(q));
        cutoffs.insert(cut);
        qs.insert(q);
        // 0.45 s is still inside the 0.5 s clip and the next 0.1 s goes past its end, so the
        // filter's switch-off is pinned to that window.
        app.RunFor(0.45);
        EXPECT_TRUE(f->enabled()) << "still within the clip";
        app.RunFor(0.1);
        EXPECT_FALSE(f->enabled());
        EXPECT_FALSE(AudioMgr::Pool()[0].inUse);
    }
    // Forty draws should give far more than five different cutoffs; a fixed value or a narrow
    // range would fail here.
    EXPECT_GT(cutoffs.size(), 5u);
    EXPECT_GT(qs.size(), 2u);
}

struct PauseCase {
    const char* name;
    double timeScale;
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }
class AudioMgrPause : public AudioMgrTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AudioMgrPause, ReverbAtOnceMuteAfterAThirdOfASecondOfRealTime) {
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {c}; });
    app.Step();
    Time::timeScale = GetParam().timeScale;
    AudioSource* music = mgr.GetMusicSource();

    // The second pass starts from the muted state that the first one leaves, so the order matters.
    for (bool paused : {true, false}) {
        StateMachineBase::OnChangeGamePause.Invoke(paused);
        // Fetched after the event, because the reaction to it may be what adds the filter.
        auto* reverb = music->gameObject()->GetComponent<engine::AudioReverbFilter>();
        ASSERT_NE(reverb, nullptr);
        EXPECT_EQ(reverb->reverbPreset(), engine::AudioReverbPreset::Psychotic);
        EXPECT_EQ(reverb->enabled(), paused);
        // The music still has the state from before the event: audible when the pause begins,
        // muted when it ends.
        EXPECT_EQ(music->mute(), !paused) << "not yet";
        app.RunForUnscaled(0.28);
        EXPECT_EQ(music->mute(), !paused) << "not yet";
        // Brings the wait to 0.32 s, so the change has to fall between 0.28 and 0.32 s.
        app.RunForUnscaled(0.04);
        EXPECT_EQ(music->mute(), paused);
        EXPECT_TRUE(app.log().Contains(paused ? "volume True" : "volume False"));
    }
}

// With the time scale at 0 the delay can run out only if it is counted in real time.
INSTANTIATE_TEST_SUITE_P(Table, AudioMgrPause,
                         ::testing::Values(PauseCase{"Running", 1.0}, PauseCase{"TimeStopped", 0.0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AudioMgrTest, VolumesGoToTheMusicAndTheListener) {
    AudioMgr& mgr = Load([&](AudioMgr& m) { m.musicList = {a}; });
    AudioMgr::SetMusicVolume(0.35f);
    EXPECT_FLOAT_EQ(mgr.GetMusicSource()->volume(), 0.35f);
    AudioMgr::SetSFXVolume(0.6f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.6f);
    // If the master volume applied, the gain would be 0.35 * 0.6 = 0.21.
    EXPECT_FLOAT_EQ(mgr.GetMusicSource()->effectiveGain(), 0.35f) << "the music ignores the master volume";
}

TEST_F(AudioMgrTest, InitCreatesAManagerWhenTheSceneHasNone) {
    app.Load([](engine::Scene& scene) { AddMainCamera(scene); });
    EXPECT_EQ(AudioMgr::I(), nullptr);
    AudioMgr::Init();
    AudioMgr* mgr = AudioMgr::I();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject()->name(), "AudioManager");
    // A manager made this way has no tracks, so it gets no music source.
    EXPECT_EQ(mgr->GetMusicSource(), nullptr);
    // A second call finds the existing manager and must not add another.
    AudioMgr::Init();
    EXPECT_EQ(app.scene().FindObjectsOfType<AudioMgr>().size(), 1u);
}

}  // namespace
