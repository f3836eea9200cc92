/*
 * Feeds each sample to damped combs in parallel, then passes their sum through allpasses in
 * series, and returns the wet signal with no dry signal mixed in.
 */
#include "Reverb.hpp"

#include <algorithm>

namespace soundgen {

// Clamping holds the feedback between 0.70 and 0.98, below 1, so the tail dies away.
Reverb::Reverb(double sampleRate, double roomSize, double damping)
    : feedback_(0.70 + 0.28 * std::clamp(roomSize, 0.0, 1.0)), damp_(std::clamp(damping, 0.0, 1.0)) {
    // Freeverb's tunings, given for 44.1 kHz.
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllpasses[] = {556, 441, 341, 225};
    const double scale = sampleRate / 44100.0;
    // At 22050 Hz the scale is 0.5, so 1116 becomes 558 samples; the minimum of 1 keeps position 0
    // valid.
    for (int n : kCombs) {
        Comb c;
        c.buf.assign(static_cast<std::size_t>(std::max(1.0, n * scale)), 0.0);
        combs_.push_back(std::move(c));
    }
    for (int n : kAllpasses) {
        Allpass a;
        a.buf.assign(static_cast<std::size_t>(std::max(1.0, n * scale)), 0.0);
        allpasses_.push_back(std::move(a));
    }
}

double Reverb::process(double x) {
    const double in = x * 0.015;
    double out = 0.0;
    for (auto& c : combs_) {
        const double y = c.buf[c.pos];
        // Low-passes the signal inside the loop, so highs fade sooner than lows.
        c.store = y * (1.0 - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
    }
    for (auto& a : allpasses_) {
        const double b = a.buf[a.pos];
        a.buf[a.pos] = out + b * 0.5;
        if (++a.pos == a.buf.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

}  // namespace soundgen
