#pragma once
#include <array>
#include <string>

// The hint captions of the loading screen, shared by both loaders; every place holds one, so a
// uniform pick always finds a caption.
struct LoadingCaptions {
    static std::array<std::string, 4> Make();
    // One caption picked uniformly over the places; empty places read as "".
    static std::string Pick(const std::array<std::string, 4>& captions);
};
