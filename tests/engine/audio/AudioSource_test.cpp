/*
 * Drives AudioSource through its public calls on the silent backend, where the play clock moves
 * with the app's fixed frames of 1/60 s, so durations can be checked as exact frame counts. The
 * fixture makes a source with a generated tone and counts frames until it stops; the pitch and
 * gain tables build on it. Listener volume and pause are static and shared by all sources, and the
 * base fixture puts them back around each test.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"

using engine::AudioListener;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::Time;
using namespace audiotest;

namespace {

class SilentSource : public AudioScene {
protected:
    // The source comes back stopped although play on awake is on by default, so a test has to call
    // Play itself.
    AudioSource* NewSource(double clipSeconds = 0.5) {
        auto* go = scene->CreateGameObject("src");
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(Clip(clipSeconds));
        return s;
    }
    // Frames until the source stops (at most limit).
    int FramesUntilStopped(AudioSource* s, int limit = 100000) {
        // The limit keeps a source that does not stop from hanging the test; the count then equals
        // the limit and the caller's comparison fails. A stopped or paused source gives 0, since
        // isPlaying is tested before the first frame.
        int n = 0;
        while (s->isPlaying() && n < limit) {
            app->Frame();
            ++n;
        }
        return n;
    }
};

TEST_F(SilentSource, RunsOnTheSilentBackend) {
    EXPECT_TRUE(engine::AudioDevice::Get().silent());
    auto* s = NewSource();
    s->Play();
    // Voice 0 means no OpenAL source stands behind the sound, yet it still counts as playing.
    EXPECT_EQ(s->voice(), 0u);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(SilentSource, PlaysForTheClipLengthThenStops) {
    auto* s = NewSource(0.5);  // 30 frames of 1/60 s
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    Frames(29);
    EXPECT_TRUE(s->isPlaying());
    // One frame before the end the position is 29/60, about 0.483 s; the tolerance absorbs
    // rounding.
    EXPECT_NEAR(s->time(), 29.0 / 60.0, 1e-9);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // Running out rewinds to exactly 0 and does not leave the position at the clip's end.
    EXPECT_EQ(s->time(), 0.0);
}

struct PitchCase {
    float pitch;
    double timeScale;
    int frames;  // frames of 1/60 s a 0.5 s clip plays
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch << ", time scale " << c.timeScale; }

class SilentPitch : public SilentSource, public ::testing::WithParamInterface<PitchCase> {};

// The pitch is limited when it is played, not when it is set: a pitch of 5 reads back as 5 but
// sounds at 4.
TEST_P(SilentPitch, PlayTimeIsLengthOverPitchInRealTime) {
    const auto& c = GetParam();
    auto* s = NewSource(0.5);
    s->SetPitch(c.pitch);
    EXPECT_EQ(s->pitch(), c.pitch);  // what the game set reads back
    Time::timeScale = c.timeScale;   // game time does not matter: a device plays in real time
    s->Play();
    EXPECT_EQ(FramesUntilStopped(s), c.frames);
}

// Frames are 0.5 s over the played pitch, times 60, rounded up to a whole frame. Pitch 1.25 gives
// 0.4 s or 24 frames; pitch 5 plays at 4, giving 0.125 s or 7.5 frames, so it stops in the 8th;
// pitch 0 plays at 0.01, giving 50 s or 3000 frames.
INSTANTIATE_TEST_SUITE_P(Table, SilentPitch,
                         ::testing::Values(PitchCase{1.0f, 1.0, 30}, PitchCase{2.0f, 1.0, 15},
                                           PitchCase{0.5f, 1.0, 60}, PitchCase{1.25f, 1.0, 24},
                                           PitchCase{1.0f, 0.0, 30},   // game paused
                                           PitchCase{1.0f, 1.5, 30},   // fast time
                                           PitchCase{5.0f, 1.0, 8},    // played at the ceiling of 4
                                           PitchCase{-1.0f, 1.0, 30},  // no reverse: its magnitude
                                           PitchCase{0.0f, 1.0, 3000}));  // played at the floor of 0.01

TEST_F(SilentSource, PitchChangeWhilePlayingChangesTheRemainingTime) {
    auto* s = NewSource(0.5);
    s->Play();
    Frames(15);  // half way
    // After 15 frames 0.25 s of the clip is left; at half speed that lasts 0.5 s, or 30 frames.
    s->SetPitch(0.5f);
    EXPECT_EQ(FramesUntilStopped(s), 30);
}

TEST_F(SilentSource, LoopKeepsPlayingAndWraps) {
    auto* s = NewSource(0.5);
    s->SetLoop(true);
    s->Play();
    // 45 frames are 0.75 s, so the position has wrapped once at 0.5 and stands at 0.25.
    Frames(45);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 1e-9);
    // Ending the loop lets the current pass finish: the remaining 0.25 s takes 15 frames.
    s->SetLoop(false);
    EXPECT_EQ(FramesUntilStopped(s), 15);
}

TEST_F(SilentSource, PauseHoldsTheClockAndUnPauseGoesOn) {
    auto* s = NewSource(0.5);
    s->Play();
    Frames(10);
    s->Pause();
    // Longer than the 20 frames left in the clip, so a clock that kept running would have ended
    // the sound.
    Frames(50);
    EXPECT_TRUE(s->isPaused());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 10.0 / 60.0, 1e-9);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesUntilStopped(s), 20);
}

TEST_F(SilentSource, StopRewindsAndPlayRestarts) {
    auto* s = NewSource(0.5);
    s->Play();
    Frames(20);
    s->Play();  // again while playing: from the start
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_EQ(FramesUntilStopped(s), 30);
    s->Play();
    Frames(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0);
    // Stop has just rewound the source, so the start at 0.25 can only come from this call; 0.25 s
    // remains, or 15 frames.
    s->SetTime(0.25);  // a stopped source starts where it was put
    s->Play();
    EXPECT_EQ(FramesUntilStopped(s), 15);
}

// A listener pause differs from Pause on the source: the held source still reports isPlaying while
// its time stands still.
TEST_F(SilentSource, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    auto* held = NewSource(0.5);
    auto* free = NewSource(0.5);
    free->SetIgnoreListenerPause(true);
    held->Play();
    free->Play();
    AudioListener::pause = true;
    // This is the whole clip length, so the free source ends while the held one has not moved and
    // still needs its full 30 frames afterwards.
    Frames(30);
    EXPECT_TRUE(held->isPlaying());
    EXPECT_EQ(held->time(), 0.0);
    EXPECT_FALSE(free->isPlaying());
    AudioListener::pause = false;
    EXPECT_EQ(FramesUntilStopped(held), 30);
}

TEST_F(SilentSource, KeepsItsSettings) {
    auto* s = NewSource();
    s->SetVolume(0.3f);
    s->SetPitch(1.35f);
    s->SetMute(true);
    s->SetLoop(true);
    s->SetSpatial(true);
    s->SetMinDistance(1000.0f);
    s->SetMaxDistance(2000.0f);
    s->SetIgnoreListenerVolume(true);
    s->SetPlayOnAwake(false);
    Frames(3);
    EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.35f);
    // 1.35 lies inside the playable range, so the effective pitch equals the one set.
    EXPECT_FLOAT_EQ(s->effectivePitch(), 1.35f);
    EXPECT_TRUE(s->mute());
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->spatial());
    EXPECT_FLOAT_EQ(s->minDistance(), 1000.0f);
    EXPECT_FLOAT_EQ(s->maxDistance(), 2000.0f);
    EXPECT_TRUE(s->ignoreListenerVolume());
    EXPECT_FALSE(s->playOnAwake());
    // Unlike the pitch, the volume is clamped to 0 to 1 as it is set, and the getter returns the
    // clamped value.
    s->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(SilentSource, DefaultsSuitAFlatGame) {
    auto* s = scene->CreateGameObject("d")->AddComponent<AudioSource>();
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.0f);
    EXPECT_FALSE(s->spatial());
    EXPECT_FALSE(s->loop());
    EXPECT_FALSE(s->mute());
    EXPECT_TRUE(s->playOnAwake());
    EXPECT_FALSE(s->ignoreListenerVolume());
}

struct GainCase {
    float volume;
    float listener;
    bool ignore;
    bool mute;
    float gain;
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << "volume " << c.volume << ", listener " << c.listener << (c.ignore ? ", ignoring it" : "") << (c.mute ? ", muted" : ""); }

class SilentGain : public SilentSource, public ::testing::WithParamInterface<GainCase> {};

TEST_P(SilentGain, EffectiveGainFollowsTheListenerUnlessIgnored) {
    const auto& c = GetParam();
    auto* s = NewSource();
    s->SetVolume(c.volume);
    s->SetIgnoreListenerVolume(c.ignore);
    s->SetMute(c.mute);
    // Changed after the source was set up and with no frame run in between, so effectiveGain has
    // to read the listener at the time of the call.
    AudioListener::volume = c.listener;
    EXPECT_FLOAT_EQ(s->effectiveGain(), c.gain);
}

INSTANTIATE_TEST_SUITE_P(Table, SilentGain,
                         ::testing::Values(GainCase{0.8f, 0.5f, false, false, 0.4f},
                                           GainCase{0.8f, 0.5f, true, false, 0.8f},   // the music
                                           GainCase{0.8f, 0.0f, true, false, 0.8f},
                                           GainCase{1.0f, 0.0f, false, false, 0.0f},
                                           GainCase{1.0f, 3.0f, false, false, 1.0f},  // listener clamped
                                           GainCase{0.8f, 1.0f, false, true, 0.0f},
                                           GainCase{0.8f, 1.0f, true, true, 0.0f}));

TEST_F(SilentSource, PlayOnAwakeStartsWithTheSceneAndDisablingStops) {
    auto clip = Clip(0.5);
    // The callback runs while the scene loads, so both sources are there when the scene starts. It
    // holds the clip by value, which keeps the shared clip alive for as long as the callback is
    // kept.
    build = [clip](engine::Scene& sc) {
        auto* a = sc.CreateGameObject("auto")->AddComponent<AudioSource>();
        a->SetClip(clip);
        auto* b = sc.CreateGameObject("quiet")->AddComponent<AudioSource>();
        b->SetClip(clip);
        b->SetPlayOnAwake(false);
    };
    // SetUp has already booted once without the callback; this second boot replaces the app and
    // the scene, so the sources are looked up again by name.
    Boot(true);
    auto* a = scene->Find("auto")->GetComponent<AudioSource>();
    auto* b = scene->Find("quiet")->GetComponent<AudioSource>();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    Frames(5);
    // Deactivating the object stops the sound for good: activating it later starts from 0, not
    // from frame 5.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    a->gameObject()->SetActive(true);  // enabled again: plays on awake from the start
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->time(), 0.0);
}

TEST_F(SilentSource, DisabledSourceRefusesToPlayWithAWarning) {
    auto* s = NewSource();
    s->SetEnabled(false);
    // Opened just before Play, so only the warnings of that call are counted. The searched text is
    // the object name that NewSource gives.
    LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "src"), 1);
}

TEST_F(SilentSource, NewClipStopsTheOldSoundAndNoClipPlaysNothing) {
    auto* s = NewSource(0.5);
    s->Play();
    Frames(3);
    // The new clip does not take over the running playback, even though it is longer than the old
    // one; it needs its own Play.
    s->SetClip(Clip(1.0));
    EXPECT_FALSE(s->isPlaying());
    s->SetClip(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
