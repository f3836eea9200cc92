#pragma once
#include <glm/glm.hpp>

namespace engine {

// A half-line in world space; cameras make them from screen points and physics casts them.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

}  // namespace engine
