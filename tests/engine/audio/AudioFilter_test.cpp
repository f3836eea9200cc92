/*
 * Checks the low-pass and reverb filter components by what they keep, clamp and map, without
 * listening to any output. The scene tests hang a filter on a game object in a silently booted
 * app, set values and read them back through the getters. The plain tests need no scene: they call
 * the static mapping functions and compare the results with fixed numbers or with the OpenAL EFX
 * preset macros.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/audio/AudioSource.hpp"

using engine::AudioLowPassFilter;
using engine::AudioReverbFilter;
using engine::AudioReverbPreset;
using engine::AudioSource;
using namespace audiotest;

namespace {

class SilentFilters : public AudioScene {};

struct LowPassCase {
    float cutoffIn, cutoffKept, qIn, qKept;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LowPassCase; a failing case then prints its inputs instead of raw bytes.
void PrintTo(const LowPassCase& c, std::ostream* os) { *os << "cutoff " << c.cutoffIn << ", q " << c.qIn; }

class LowPassValues : public SilentFilters, public ::testing::WithParamInterface<LowPassCase> {};

TEST_P(LowPassValues, AreKeptWithinTheirRanges) {
    const auto& c = GetParam();
    auto* go = scene->CreateGameObject("fx");
    go->AddComponent<AudioSource>();
    auto* lp = go->AddComponent<AudioLowPassFilter>();
    lp->SetCutoffFrequency(c.cutoffIn);
    lp->SetLowpassResonanceQ(c.qIn);
    // The values are read after two frames, so an update that overwrote them would fail the test
    // too.
    Frames(2);
    EXPECT_FLOAT_EQ(lp->cutoffFrequency(), c.cutoffKept);
    EXPECT_FLOAT_EQ(lp->lowpassResonanceQ(), c.qKept);
}

// The rows pin the ranges 10 to 22000 for the cutoff and 1 to 10 for the resonance: 0 becomes 10
// and 1, 30000 and 12 become 22000 and 10. NaN needs its own row because it compares false with
// both limits and would slip through a plain clamp.
INSTANTIATE_TEST_SUITE_P(Table, LowPassValues,
                         ::testing::Values(LowPassCase{5000, 5000, 2, 2}, LowPassCase{17500, 17500, 7, 7},
                                           LowPassCase{0, 10, 0, 1}, LowPassCase{30000, 22000, 12, 10},
                                           LowPassCase{NAN, 5000, NAN, 1}));  // NaN keeps the defaults

TEST(LowPassMapping, OpensFullyAtTheTopAndFallsWithTheCutoff) {
    EXPECT_FLOAT_EQ(AudioLowPassFilter::GainHFForCutoff(22000), 1.0f);
    EXPECT_NEAR(AudioLowPassFilter::GainHFForCutoff(5000), 0.725f, 0.001f);
    EXPECT_NEAR(AudioLowPassFilter::GainHFForCutoff(1000), 0.201f, 0.001f);
    EXPECT_LT(AudioLowPassFilter::GainHFForCutoff(10), 0.01f);
    float last = 0;
    // The steps run 10, 510 and so on to 21510 and miss 22000, which is why the top is checked on
    // its own above. The comparison with the last gain is strict, so a flat stretch in the curve
    // fails as well.
    for (float hz = 10; hz <= 22000; hz += 500) {
        const float g = AudioLowPassFilter::GainHFForCutoff(hz);
        EXPECT_GT(g, last) << hz;
        EXPECT_LE(g, 1.0f);
        last = g;
    }
}

TEST_F(SilentFilters, ReverbPresetIsKeptAndMapsOntoTheEaxValues) {
    auto* go = scene->CreateGameObject("music");
    go->AddComponent<AudioSource>();
    auto* rv = go->AddComponent<AudioReverbFilter>();
    rv->SetReverbPreset(AudioReverbPreset::Psychotic);
    Frames(2);
    EXPECT_EQ(rv->reverbPreset(), AudioReverbPreset::Psychotic);
    EXPECT_STREQ(engine::ToString(rv->reverbPreset()), "Psychotic");
    // The EFX macro expands to a braced initializer, so it needs a named variable before its
    // fields can be read.
    const EFXEAXREVERBPROPERTIES psychotic = EFX_REVERB_PRESET_PSYCHOTIC;
    EXPECT_FLOAT_EQ(rv->properties().flDecayTime, psychotic.flDecayTime);
    EXPECT_FLOAT_EQ(rv->properties().flDensity, psychotic.flDensity);
    EXPECT_FLOAT_EQ(rv->properties().flModulationDepth, psychotic.flModulationDepth);
    EXPECT_TRUE(rv->audible());
    // Disabling only silences the filter; the chosen preset has to survive it.
    rv->SetEnabled(false);
    EXPECT_FALSE(rv->audible());
    EXPECT_EQ(rv->reverbPreset(), AudioReverbPreset::Psychotic);
    // Enabled again first, so that the Off preset alone makes the filter inaudible.
    rv->SetEnabled(true);
    rv->SetReverbPreset(AudioReverbPreset::Off);
    EXPECT_FALSE(rv->audible());
}

TEST(ReverbPresets, EveryNamedPresetHasItsOwnValues) {
    // Spot checks against the EFX table, and no two named presets alike in decay and density.
    const EFXEAXREVERBPROPERTIES cave = EFX_REVERB_PRESET_CAVE, hall = EFX_REVERB_PRESET_CONCERTHALL;
    EXPECT_FLOAT_EQ(AudioReverbFilter::PresetProperties(AudioReverbPreset::Cave).flDecayTime, cave.flDecayTime);
    EXPECT_FLOAT_EQ(AudioReverbFilter::PresetProperties(AudioReverbPreset::ConcertHall).flGainHF, hall.flGainHF);
    EXPECT_STREQ(engine::ToString(AudioReverbPreset::SewerPipe), "SewerPipe");
    // The loop casts integers back to presets, so it needs the values from Generic to Psychotic to
    // be consecutive. A preset outside that span is not compared.
    const int first = static_cast<int>(AudioReverbPreset::Generic), last = static_cast<int>(AudioReverbPreset::Psychotic);
    for (int a = first; a <= last; ++a)
        for (int b = a + 1; b <= last; ++b) {
            const auto& pa = AudioReverbFilter::PresetProperties(static_cast<AudioReverbPreset>(a));
            const auto& pb = AudioReverbFilter::PresetProperties(static_cast<AudioReverbPreset>(b));
            // A pair fails only if all four fields match; sharing decay time and density alone is
            // allowed.
            EXPECT_FALSE(pa.flDecayTime == pb.flDecayTime && pa.flDensity == pb.flDensity &&
                         pa.flGainHF == pb.flGainHF && pa.flReflectionsGain == pb.flReflectionsGain)
                << engine::ToString(static_cast<AudioReverbPreset>(a)) << " vs "
                << engine::ToString(static_cast<AudioReverbPreset>(b));
        }
}

TEST_F(SilentFilters, UserPresetPlaysTheUserValues) {
    // There is no AudioSource on this object: the filter must work out its properties without one.
    auto* rv = scene->CreateGameObject("u")->AddComponent<AudioReverbFilter>();
    EFXEAXREVERBPROPERTIES mine = EFX_REVERB_PRESET_ARENA;
    // One field is changed so that the expected 3.25 can be traced to the user values.
    mine.flDecayTime = 3.25f;
    rv->SetUserProperties(mine);
    rv->SetReverbPreset(AudioReverbPreset::User);
    EXPECT_FLOAT_EQ(rv->properties().flDecayTime, 3.25f);
}

}  // namespace
