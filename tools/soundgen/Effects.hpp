#pragma once
// The game's sound effects: short mono clips at 44.1 kHz.

#include "Dsp.hpp"

#include <span>

namespace soundgen {

constexpr int kEffectRate = 44100;

struct EffectRecipe {
    const char* file;    // file name under sounds/
    const char* role;    // what the game plays it for
    double peakDb;       // level after normalising; quieter for frequent, small sounds
    Buffer (*make)();
};

std::span<const EffectRecipe> effects();

}  // namespace soundgen
