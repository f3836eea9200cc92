/*
 * Gives the sound generator its envelopes, unit conversions and whole-buffer effects. Apart from
 * silence and measure, the buffer functions change their target in place and keep its length, so
 * their order shapes the result.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Note 69 is 440 Hz and each 12 steps double it, so 81 gives 880.
double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor avoids the logarithm of zero; 1e-12 is exactly -240 dB.
double gainToDb(double gain) { return gain <= 1e-12 ? -240.0 : 20.0 * std::log10(gain); }

double smoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Both pieces equal 1 at t = attack, so they join without a jump. A zero attack skips the rise and
// its division.
double attackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return smoothStep(t / attack);
    return std::exp(-(t - attack) / tau);
}

Buffer silence(double seconds, int sampleRate) {
    return Buffer(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate + 0.5), 0.0f);
}

// Whatever runs past the end of dst is dropped.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
        dst[offset + i] += static_cast<float>(src[i] * gain);
}

void applyReverb(Buffer& buf, int sampleRate, double roomSize, double damping, double wet) {
    Reverb r(sampleRate, roomSize, damping);
    for (auto& s : buf) s = static_cast<float>(s + wet * r.process(s));
}

void fadeEdges(Buffer& buf, int sampleRate, double inMs, double outMs) {
    const auto n = buf.size();
    const auto in = std::min(n, static_cast<std::size_t>(inMs * 0.001 * sampleRate));
    const auto out = std::min(n, static_cast<std::size_t>(outMs * 0.001 * sampleRate));
    for (std::size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(smoothStep(double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        buf[n - 1 - i] *= static_cast<float>(smoothStep(double(i) / double(out)));
}

void normalizePeak(Buffer& buf, double peakDb) {
    float peak = 0.0f;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    // A silent or empty buffer has no peak to scale by.
    if (peak <= 0.0f) return;
    const double g = dbToGain(peakDb) / peak;
    for (auto& s : buf) s = static_cast<float>(s * g);
}

// Output stays within 1 / drive, so drive must not be zero.
void softClip(Buffer& buf, double drive) {
    for (auto& s : buf) s = static_cast<float>(std::tanh(s * drive) / drive);
}

Levels measure(const Buffer& buf, int sampleRate) {
    double peak = 0.0, sum = 0.0;
    for (float s : buf) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    const double rms = buf.empty() ? 0.0 : std::sqrt(sum / double(buf.size()));
    return {gainToDb(peak), gainToDb(rms), double(buf.size()) / sampleRate};
}

}  // namespace soundgen
