#include "menus/LoadingCaptions.hpp"

#include "engine/core/Random.hpp"
#include "settings/Language.hpp"

std::array<std::string, 4> LoadingCaptions::Make() {
    return {
        Tr("Turn off some Graphic features to improve performance."),
        Tr("You can tweak steering sensitivity in MAIN MENU -> OPTIONS."),
        Tr("Game Graphics settings are available in OPTIONS menu."),
        Tr("Longer words score more: a word is worth its length squared."),
    };
}

std::string LoadingCaptions::Pick(const std::array<std::string, 4>& captions) {
    // The upper bound passed is the size, 4, so the draw must exclude it: index 4 is past the end.
    return captions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(captions.size())))];
}
