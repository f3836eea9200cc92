#pragma once
#include <optional>
#include <string>

#include "engine/render/RenderContext.hpp"

// One queued ticker line; no colour means yellow.
struct ScrollMsg {
    std::string msg;
    std::optional<engine::Color> msgColor;
};
