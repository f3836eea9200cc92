#pragma once
#include <glm/glm.hpp>

#include "scenes/SceneParts.hpp"

namespace engine {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace engine

// The widgets of the classic interface: raised, chunky buttons (ButtonStyle::Raised) on navy boards with
// a golden header.
namespace classicui {

// A board of the theme's panel colour with a header strip carrying the title; returns the board.
engine::Image* Board(engine::Scene& s, engine::Transform* parent, const Theme& theme, const char* name,
                     const char* title, glm::vec2 size, glm::vec2 at);

}  // namespace classicui
