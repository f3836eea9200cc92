/*
 * Holds a cutoff and a Q, and tells the audio source on the same object to read its filters again
 * whenever a value or the enabled state changes.
 */
#include "engine/audio/AudioLowPassFilter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"

namespace engine {
namespace {
float ClampOr(float v, float lo, float hi, float fallback) {
    // std::clamp would pass NaN through; the setters give the current value as fallback, so NaN
    // changes nothing.
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}
}  // namespace

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    const float v = ClampOr(hz, kMinCutoff, kMaxCutoff, cutoff_);
    if (v == cutoff_) return;
    cutoff_ = v;
    Notify();
}

void AudioLowPassFilter::SetLowpassResonanceQ(float q) {
    const float v = ClampOr(q, kMinQ, kMaxQ, q_);
    if (v == q_) return;
    q_ = v;
    Notify();
}

float AudioLowPassFilter::GainHFForCutoff(float hz) {
    // The clamp also keeps the division below away from zero. 2500 Hz gives r = 2 and sqrt(1.0517
    // / 5), about 0.46.
    const double fc = std::clamp(static_cast<double>(hz), double{kMinCutoff}, double{kMaxCutoff});
    const double open = kReferenceHz / double{kMaxCutoff};
    const double r = kReferenceHz / fc;
    return static_cast<float>(std::clamp(std::sqrt((1.0 + open * open) / (1.0 + r * r)), 0.0, 1.0));
}

void AudioLowPassFilter::OnEnable() { Notify(); }
void AudioLowPassFilter::OnDisable() { Notify(); }

void AudioLowPassFilter::Notify() {
    if (!gameObject()) return;
    if (auto* s = GetComponent<AudioSource>()) s->RefreshEffects();
}

}  // namespace engine
