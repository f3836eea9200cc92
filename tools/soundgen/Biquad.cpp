/*
 * Filters a signal one sample at a time, with coefficients worked out from a frequency, q and the
 * sample rate. Choosing a filter leaves the running state alone, so it can be retuned mid-signal.
 */
#include "Biquad.hpp"

#include "Dsp.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowpass(double hz, double q, double sampleRate) {
    // Keeps the frequency below half the sample rate: at 44100 Hz the ceiling is 19845.
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q, double sampleRate) {
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q, double sampleRate) {
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double w = kTwoPi * hz / sampleRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::process(double x) {
    const double y = b0_ * x + z1_;
    // Must come before z2_ is updated, as it needs the previous sample's value.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

}  // namespace soundgen
