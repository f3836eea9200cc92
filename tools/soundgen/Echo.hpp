#pragma once
// Feedback echo with a low-pass in the loop, so repeats grow darker.

#include "OnePole.hpp"

#include <cstddef>
#include <vector>

namespace soundgen {

class Echo {
public:
    Echo(double sampleRate, double delaySec, double feedback, double loopCutoffHz);
    double process(double x);   // returns the echoes only
private:
    std::vector<double> buf_;
    std::size_t pos_ = 0;
    double feedback_;
    OnePole tone_;
};

}  // namespace soundgen
