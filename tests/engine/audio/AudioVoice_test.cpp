// The source's voice: the backend gives it, the settings and filters travel with it, and a sound moves
// between an OpenAL voice and the silent voice at its place.
#include <gtest/gtest.h>

#include <vector>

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
using namespace audiotest;

namespace {

// The parameter is true for the silent backend and false for OpenAL, so the same test body runs on
// both.
class Voices : public AudioScene, public ::testing::WithParamInterface<bool> {
protected:
    // Replaces the base SetUp instead of calling it, since that one boots the silent backend.
    void SetUp() override {
        Boot(GetParam());
        // Asking for OpenAL can still end on the silent backend when no device opens, so the check
        // comes after the boot; without the skip the OpenAL run would expect voices that cannot
        // exist.
        if (!GetParam() && AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
    }
};

// GoogleTest accepts only letters, digits and underscores here, and the names must differ within
// the suite.
std::string BackendName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Silent" : "OpenAl"; }

TEST_P(Voices, FiltersReachTheVoiceWhenSetBeforeOrAfterTheFirstPlay) {
    auto* go = scene->CreateGameObject("sfx");
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Clip(0.5));
    auto* lp = go->AddComponent<AudioLowPassFilter>();
    lp->SetCutoffFrequency(8000);
    lp->SetLowpassResonanceQ(4);
    auto* rv = go->AddComponent<AudioReverbFilter>();
    rv->SetReverbPreset(AudioReverbPreset::Psychotic);
    s->Play();
    // A voice number other than 0 is expected exactly when the backend is OpenAL.
    EXPECT_EQ(s->voice() != 0, !GetParam());

    const auto& v = s->currentVoice();
    // An assertion that ends the test, because the lines below dereference the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(v.lowPass().has_value());
    EXPECT_FLOAT_EQ(v.lowPass()->cutoffFrequency, 8000.0f);
    EXPECT_FLOAT_EQ(v.lowPass()->resonanceQ, 4.0f);
    EXPECT_FLOAT_EQ(v.lowPass()->gainHF, AudioLowPassFilter::GainHFForCutoff(8000));
    ASSERT_TRUE(v.reverb().has_value());
    EXPECT_FLOAT_EQ(v.reverb()->flDecayTime, AudioReverbFilter::PresetProperties(AudioReverbPreset::Psychotic).flDecayTime);

    // From here on there is no further Play and no frame: each change to a filter must show on the
    // current voice at once. A disabled low-pass or an Off reverb leaves an empty optional, and
    // choosing a preset fills it again.
    lp->SetLowpassResonanceQ(6);
    EXPECT_FLOAT_EQ(s->currentVoice().lowPass()->resonanceQ, 6.0f);
    lp->SetEnabled(false);
    EXPECT_FALSE(s->currentVoice().lowPass().has_value());
    rv->SetReverbPreset(AudioReverbPreset::Off);
    EXPECT_FALSE(s->currentVoice().reverb().has_value());
    rv->SetReverbPreset(AudioReverbPreset::Cave);
    EXPECT_FLOAT_EQ(s->currentVoice().reverb()->flDecayTime,
                    AudioReverbFilter::PresetProperties(AudioReverbPreset::Cave).flDecayTime);
}

TEST_P(Voices, ClipPlaysForItsLengthOverThePitchInRealTime) {
    // The same frames on either backend: 0.25 s at pitch 2 is 0.125 s, about 8 frames of 1/60 s.
    auto* s = scene->CreateGameObject("sfx")->AddComponent<AudioSource>();
    s->SetClip(Clip(0.25));
    s->SetPitch(2.0f);
    s->Play();
    int frames = 0;
    // The limit ends the loop if the sound does not stop; the upper bound below then fails.
    while (s->isPlaying() && frames < 1000) {
        Frames(1);
        ++frames;
        // The device plays in real time: let it keep up with the headless frames.
        if (!GetParam()) usleep(1000000 / 60);
    }
    // 0.125 s is 7.5 frames, so the silent clock stops in the 8th; the lower bound leaves one
    // frame of slack.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, GetParam() ? 8 : 20);  // the device: roughly, as it mixes on its own thread
}

INSTANTIATE_TEST_SUITE_P(Backends, Voices, ::testing::Values(true, false), BackendName);

class VoiceHandover : public AudioScene {};

TEST_F(VoiceHandover, ASourceMadeWhileSilentTakesAnOpenAlVoiceAtItsNextPlay) {
    auto* s = scene->CreateGameObject("sfx")->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Clip(0.5));
    s->SetVolume(0.5f);
    s->SetLoop(true);
    s->Play();
    EXPECT_EQ(s->voice(), 0u);
    // Only the device is exchanged: the app, the scene and the source stay alive, which a second
    // Boot would not allow.
    AudioDevice::Init(false);
    if (AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
    EXPECT_TRUE(s->isPlaying()) << "the sound goes on until played again";
    s->Play();
    // The queries below need a real OpenAL source name, so the test ends here if there is none.
    ASSERT_NE(s->voice(), 0u);
    ALfloat gain = 0;
    ALint looping = AL_FALSE, state = AL_STOPPED;
    alGetSourcef(s->voice(), AL_GAIN, &gain);
    alGetSourcei(s->voice(), AL_LOOPING, &looping);
    alGetSourcei(s->voice(), AL_SOURCE_STATE, &state);
    // Volume and loop were set while the source was silent, so finding them in OpenAL shows that
    // Play gave them to the new voice. The gain is 0.5 times the listener's 1.
    EXPECT_FLOAT_EQ(gain, 0.5f);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_EQ(state, AL_PLAYING);
}

TEST_F(VoiceHandover, APausedSoundStaysPausedAtItsPlaceWhenTheDeviceCloses) {
    Boot(false);
    if (AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
    auto* s = scene->CreateGameObject("sfx")->AddComponent<AudioSource>();
    s->SetClip(Clip(0.5));
    s->Play();
    // Moves to the middle and pauses at once. The device may mix a little in between, hence the
    // tolerance of 0.01 s on the position.
    s->SetTime(0.25);
    s->Pause();
    ASSERT_NE(s->voice(), 0u);
    AudioDevice::Init(true);
    EXPECT_EQ(s->voice(), 0u);
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.25, 0.01);
    // 30 frames are the whole clip, so a silent voice that ignored the pause would have run out by
    // now.
    Frames(30);
    EXPECT_NEAR(s->time(), 0.25, 0.01) << "held while paused";
    s->UnPause();
    int frames = 0;
    while (s->isPlaying() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // From 0.25 s there are 15 frames left; the tolerance of 0.01 s is 0.6 of a frame, so one
    // frame either way is allowed.
    EXPECT_GE(frames, 14);  // the rest of the clip, about 15 frames
    EXPECT_LE(frames, 16);
}

TEST_F(VoiceHandover, SoundsBeyondTheDevicesSourcesKeepTimeOnSilentVoices) {
    Boot(false);
    if (AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
    // Has to exist before the loop, as the warning is logged while the sources are being played.
    engine::LogCapture log;
    auto clip = Clip(0.25);
    std::vector<AudioSource*> sources;
    int unheard = 0;
    for (int i = 0; i < 400; ++i) {
        auto* s = scene->CreateGameObject("sfx")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->Play();
        sources.push_back(s);
        if (s->voice() == 0) ++unheard;
    }
    // The number of sources depends on the device; if all 400 got one, there is no shortage to
    // test.
    if (unheard == 0) GTEST_SKIP() << "the device gave 400 sources";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "out of OpenAL sources"), 1);  // once, not per sound
    AudioSource* last = sources.back();
    EXPECT_EQ(last->voice(), 0u);
    EXPECT_TRUE(last->isPlaying());
    // 0.25 s is 15 frames, so the sound must still play after 14 and be over after one more.
    Frames(14);
    EXPECT_TRUE(last->isPlaying());
    Frames(1);
    EXPECT_FALSE(last->isPlaying()) << "0.25 s on the silent clock";
    // Once others have gone, a new Play gets an OpenAL source again.
    for (int i = 0; i < 10; ++i) scene->Destroy(sources[i]->gameObject());
    // A frame runs between the Destroy calls and the next Play, so sources given back during that
    // frame are available to it.
    Frames(1);
    last->Play();
    EXPECT_NE(last->voice(), 0u);
}

}  // namespace
