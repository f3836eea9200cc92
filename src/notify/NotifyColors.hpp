#pragma once
#include "engine/render/RenderContext.hpp"

// The presenters' standard colours: white for progress, yellow for refusals and ticker lines.
struct NotifyColors {
    static constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color yellow{1.0f, 0.92f, 0.016f, 1.0f};
};
