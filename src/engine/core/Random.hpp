#pragma once
#include <cstdint>

namespace engine {

// Seeded generator with its own arithmetic, so a seed replays the same on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    // [0, 1)
    double NextDouble();
    // min up to but not including max; min when max <= min.
    int Range(int min, int max);
    // min to max inclusive of both ends in the limit.
    float Range(float min, float max);
    double Range(double min, double max);

private:
    uint64_t s_[4]{};
};

// The game's shared generator: all game code draws from it.
class Random {
public:
    static void InitState(uint64_t seed) { Global().Seed(seed); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static double Range(double min, double max) { return Global().Range(min, max); }
    static float value() { return static_cast<float>(Global().NextDouble()); }
    static Rng& Global();
};

}  // namespace engine
