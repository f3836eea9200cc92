#pragma once
#include "engine/core/Component.hpp"

namespace engine {

// Low-pass on the audio source of the same object, heard through EFX's low-pass filter on the
// source's direct path while this component is enabled. The values are kept on the silent backend.
//
// EFX's low-pass is a high shelf: AL_LOWPASS_GAINHF is the gain above its reference of 5 kHz. The
// cutoff is mapped onto it as a one-pole low-pass would answer at that reference, normalised so the
// open filter (22 kHz) passes everything: gainHF = sqrt((1 + (5000/22000)^2) / (1 + (5000/cutoff)^2)).
// 5 kHz gives 0.72, 1 kHz 0.20, 22 kHz 1. EFX has no resonance, so lowpassResonanceQ is kept, not heard.
class AudioLowPassFilter : public Component {
public:
    static constexpr float kMinCutoff = 10.0f;
    static constexpr float kMaxCutoff = 22000.0f;
    static constexpr float kMinQ = 1.0f;
    static constexpr float kMaxQ = 10.0f;
    static constexpr float kReferenceHz = 5000.0f;

    float cutoffFrequency() const { return cutoff_; }
    // Hz, clamped to 10..22000.
    void SetCutoffFrequency(float hz);
    float lowpassResonanceQ() const { return q_; }
    // Clamped to 1..10.
    void SetLowpassResonanceQ(float q);

    // The EFX high-frequency gain for the current cutoff.
    float gainHF() const { return GainHFForCutoff(cutoff_); }
    static float GainHFForCutoff(float hz);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();
    float cutoff_ = 5000.0f;
    float q_ = 1.0f;
};

}  // namespace engine
