#pragma once
// splitmix64-seeded xoshiro256**: the same seed gives the same stream everywhere.
// The standard distributions differ between libraries, so they are not used.

#include <cstdint>

namespace soundgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double bipolar();                       // [-1, 1)
    double range(double lo, double hi);     // [lo, hi)
    int below(int n);                       // 0 .. n-1
private:
    std::uint64_t s_[4];
};

}  // namespace soundgen
