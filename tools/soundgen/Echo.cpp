/*
 * Returns only the delayed signal: each output leaves a ring buffer and re-enters with the input
 * through a low-pass, so repeats grow duller.
 */
#include "Echo.hpp"

#include <algorithm>

namespace soundgen {

Echo::Echo(double sampleRate, double delaySec, double feedback, double loopCutoffHz)
    : buf_(static_cast<std::size_t>(std::max(1.0, delaySec * sampleRate)), 0.0), feedback_(feedback) {
    tone_.lowpass(loopCutoffHz, sampleRate);
}

double Echo::process(double x) {
    const double y = buf_[pos_];
    buf_[pos_] = tone_.process(x + y * feedback_);
    if (++pos_ == buf_.size()) pos_ = 0;
    return y;
}

}  // namespace soundgen
