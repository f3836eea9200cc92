#pragma once
#include <string_view>

#include "engine/render/RenderContext.hpp"

namespace engine {
class Image;
}

// The icons of the alert box by name, drawn as a coloured disc with a glyph (no picture files needed).
class AlertIcon {
public:
    struct Look {
        std::string_view name;
        engine::Color color;
        std::string_view glyph;
    };

    // The look of a name; null when the name is unknown.
    static const Look* Find(std::string_view name);
    // Puts the look on the icon image and on the first label under it. An empty name gives the default
    // icon; an unknown one too, with a warning.
    static void Apply(engine::Image* icon, std::string_view name);
};
