#pragma once
// Shared signal-processing helpers of the sound generator: envelopes, pitch and
// level conversions, and buffer operations.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Biquad.hpp"
#include "Echo.hpp"
#include "OnePole.hpp"
#include "Reverb.hpp"
#include "Rng.hpp"

namespace soundgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

double midiHz(double midi);
double dbToGain(double db);
double gainToDb(double gain);

// Envelope pieces, all 0 outside their span.
double smoothStep(double x);                                // 0..1 -> 0..1, zero slope at the ends
double attackDecay(double t, double attack, double tau);    // sine-shaped rise, exponential fall

// Buffer helpers.
Buffer silence(double seconds, int sampleRate);
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain);
void applyReverb(Buffer& buf, int sampleRate, double roomSize, double damping, double wet);
void fadeEdges(Buffer& buf, int sampleRate, double inMs, double outMs);
void normalizePeak(Buffer& buf, double peakDb);
void softClip(Buffer& buf, double drive);  // gentle tanh saturation, unity gain for small signals

struct Levels {
    double peakDb;
    double rmsDb;
    double seconds;
};
Levels measure(const Buffer& buf, int sampleRate);

}  // namespace soundgen
