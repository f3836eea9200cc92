#pragma once
// Freeverb-style mono reverb: parallel damped combs into series allpasses.

#include <cstddef>
#include <vector>

namespace soundgen {

class Reverb {
public:
    Reverb(double sampleRate, double roomSize, double damping);
    double process(double x);
private:
    struct Comb { std::vector<double> buf; std::size_t pos = 0; double store = 0; };
    struct Allpass { std::vector<double> buf; std::size_t pos = 0; };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_, damp_;
};

}  // namespace soundgen
