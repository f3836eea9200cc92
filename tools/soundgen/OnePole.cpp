/*
 * Moves a stored level towards the input by a fixed fraction per sample; high-pass output is the
 * input minus that level.
 */
#include "OnePole.hpp"

#include "Dsp.hpp"

#include <cmath>

namespace soundgen {

void OnePole::lowpass(double cutoffHz, double sampleRate) {
    a_ = 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate);
    high_ = false;
}

void OnePole::highpass(double cutoffHz, double sampleRate) {
    lowpass(cutoffHz, sampleRate);
    high_ = true;
}

double OnePole::process(double x) {
    z_ += a_ * (x - z_);
    return high_ ? x - z_ : z_;
}

}  // namespace soundgen
