#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ray.hpp"

namespace engine {

// Orthographic camera looking along +z; screen coordinates have their origin at the bottom left.
class Camera : public Component {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    const glm::vec4& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const glm::vec4& c) { backgroundColor_ = c; }
    int depth = 0;

    // The camera tagged "MainCamera", else the first camera of the active scene.
    static Camera* main();

    float aspect() const;
    float viewHeight() const { return orthographicSize * 2.0f; }
    float viewWidth() const { return viewHeight() * aspect(); }
    // screen.z is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // Pixels per world unit.
    float PixelsPerUnit() const;

private:
    glm::vec4 backgroundColor_{0.08f, 0.09f, 0.14f, 1.0f};
};

}  // namespace engine
