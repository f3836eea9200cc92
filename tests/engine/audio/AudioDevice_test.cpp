/*
 * Plays clips through a real OpenAL device and reads the source state back from OpenAL itself,
 * then checks the silent mode that takes its place. The fixture boots the app with sound and skips
 * its tests when no device opens. Playback on the device follows real time, while the silent clock
 * advances with the app's frames, so the tests wait in two different ways. The device is one
 * shared object: the last two tests switch it to silent, and the fixture boots it again for each
 * of its tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/audio/AudioSource.hpp"

using engine::AudioDevice;
using engine::AudioLowPassFilter;
using engine::AudioReverbFilter;
using engine::AudioReverbPreset;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using namespace audiotest;

namespace {

// The real OpenAL path, on OpenAL Soft's null backend (ALSOFT_DRIVERS=null, set by CTest).
class OpenAlDevice : public AudioScene {
protected:
    void SetUp() override {
        Boot(false);
        if (AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
    }
    // Real time passes between frames, as the device plays in real time.
    bool RunUntilStopped(AudioSource* s, double seconds) {
        // A time limit, so a source that never stops ends the wait instead of hanging the test.
        // The steady clock is not moved by changes of the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (s->isPlaying() && std::chrono::steady_clock::now() < end) {
            app->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // True means that the source ended by itself; false means that the time ran out first,
        // which the loop test expects.
        return !s->isPlaying();
    }
};

TEST_F(OpenAlDevice, PlaysAClipToItsEndWithFiltersAttachedAndNoErrors) {
    auto& dev = AudioDevice::Get();
    ASSERT_TRUE(dev.hasEfx()) << dev.deviceName();
    EXPECT_GE(dev.maxAuxiliarySends(), 1);
    // The device's count covers earlier tests as well, so only its growth matters here.
    const int errorsBefore = dev.errorCount();
    LogCapture log;

    auto* go = scene->CreateGameObject("sfx");
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Clip(0.25, 22050));
    s->SetVolume(0.5f);
    s->SetPitch(1.5f);
    auto* lp = go->AddComponent<AudioLowPassFilter>();
    lp->SetCutoffFrequency(5000);
    lp->SetLowpassResonanceQ(3);
    auto* rv = go->AddComponent<AudioReverbFilter>();
    rv->SetReverbPreset(AudioReverbPreset::Psychotic);
    engine::AudioListener::volume = 0.8f;

    s->Play();
    // 0 means that the source holds no OpenAL source; the calls below need a valid one.
    ASSERT_NE(s->voice(), 0u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->clip()->hasBuffer());
    ALint state = AL_STOPPED;
    alGetSourcei(s->voice(), AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);  // heard on the device, not kept on the silent clock
    app->Frame();
    ALfloat gain = 0, pitch = 0;
    alGetSourcef(s->voice(), AL_GAIN, &gain);
    alGetSourcef(s->voice(), AL_PITCH, &pitch);
    // The gain is the source's volume times the listener's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(gain, 0.4f);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    ALint relative = AL_FALSE;
    alGetSourcei(s->voice(), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);  // non-spatial by default

    // Changing and removing the effects while playing.
    lp->SetCutoffFrequency(1000);
    rv->SetReverbPreset(AudioReverbPreset::Cave);
    // Off and then a new preset, and likewise disabling and enabling the low-pass filter, detach
    // and attach the effects on a source that is still playing.
    rv->SetReverbPreset(AudioReverbPreset::Off);
    lp->SetEnabled(false);
    rv->SetReverbPreset(AudioReverbPreset::Hangar);
    lp->SetEnabled(true);

    // At pitch 1.5 the 0.25 s clip lasts about 0.17 s, so 5 s is only a limit for a slow machine.
    EXPECT_TRUE(RunUntilStopped(s, 5.0));
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(dev.errorCount(), errorsBefore);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Destroying the object releases its OpenAL source and effects cleanly.
    scene->Destroy(go);
    // The frame lets the scene carry out the destruction before the errors are read.
    app->Frame();
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(dev.errorCount(), errorsBefore);
}

TEST_F(OpenAlDevice, LoopingSourceKeepsPlayingUntilStopped) {
    auto* s = scene->CreateGameObject("loop")->AddComponent<AudioSource>();
    s->SetClip(Clip(0.05));
    s->SetLoop(true);
    s->Play();
    // 0.3 s is six times the 0.05 s clip, so a source that did not loop would have stopped long
    // before.
    EXPECT_FALSE(RunUntilStopped(s, 0.3));
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(OpenAlDevice, ClosingTheDeviceHandsPlayingSourcesToTheSilentClock) {
    auto* s = scene->CreateGameObject("handover")->AddComponent<AudioSource>();
    s->SetClip(Clip(0.5));
    s->Play();
    ASSERT_NE(s->voice(), 0u);
    // Switching to silent closes the device under a playing source. Source and clip must give up
    // their OpenAL handles, yet the sound goes on from where it was.
    AudioDevice::Init(true);
    EXPECT_EQ(s->voice(), 0u);
    EXPECT_FALSE(s->clip()->hasBuffer());
    EXPECT_TRUE(s->isPlaying());
    int frames = 0;
    while (s->isPlaying() && frames < 100) {
        app->Frame();
        ++frames;
    }
    // 0.5 s at 60 frames per second is 30 frames. Up to three may be missing, for the real time
    // the device played before the switch; more would mean that the position was lost.
    EXPECT_GE(frames, 27);  // the rest of the 30-frame clip, on the silent clock
    EXPECT_LE(frames, 30);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioBackend, SilentIsKeptWhenAsked) {
    LogCapture log;
    AudioDevice::Init(true);
    EXPECT_TRUE(AudioDevice::Get().silent());
    EXPECT_FALSE(AudioDevice::Get().hasEfx());
    // Exactly one message tells that sound is off, and the capture starts before Init so that it
    // is not missed.
    EXPECT_EQ(log.Count(LogLevel::Info, "silent"), 1);
}

}  // namespace
