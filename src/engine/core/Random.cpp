/*
 * Turns one seed into a repeatable stream of numbers. Seed stretches it into the state words,
 * NextU64 advances them, and the other draws build on that, so the order and number of draws
 * decide what follows.
 */
#include "engine/core/Random.hpp"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Rng::NextU64() {
    // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// The top 53 bits fit a double exactly, and scaling by 2^-53 keeps the result below 1.
double Rng::NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    // Widened to 64 bits first: from -2000000000 to 2000000000 the span is 4000000000, too large
    // for an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Rng::Range(float min, float max) { return static_cast<float>(Range(static_cast<double>(min), static_cast<double>(max))); }

double Rng::Range(double min, double max) {
    if (max <= min) return min;
    return min + (max - min) * NextDouble();
}

Rng& Random::Global() {
    static Rng rng(1);
    return rng;
}

}  // namespace engine
