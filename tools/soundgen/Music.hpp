#pragma once
// The music tracks: about a minute each, mono 22.05 kHz, made to loop.

#include "Dsp.hpp"

#include <span>

namespace soundgen {

constexpr int kMusicRate = 22050;

struct TrackRecipe {
    const char* file;   // file name under music/
    const char* role;
    Buffer (*make)();
};

std::span<const TrackRecipe> tracks();

}  // namespace soundgen
