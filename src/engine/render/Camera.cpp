/*
 * Finds the scene's main camera and converts between world units and screen pixels. Both
 * conversions use the same pixels-per-unit scale and place the camera's position at the screen's
 * centre, so one reverses the other while camera and screen size stay unchanged.
 */
#include "engine/render/Camera.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

Camera* Camera::main() {
    Scene* s = SceneManager::GetActiveScene();
    if (!s) return nullptr;
    Camera* first = nullptr;
    for (auto& go : s->objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        if (auto* c = go->GetComponent<Camera>(); c && c->enabled()) {
            // A tagged camera ends the search at once; an untagged one is only remembered, because
            // a tagged one may still follow.
            if (go->CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }

// A 720-pixel-high screen with orthographicSize 5 shows 10 units, so 72 pixels per unit. The size
// must not be 0.
float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::height) / viewHeight(); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec3 cam = transform()->position();
    float ppu = PixelsPerUnit();
    return {cam.x + (screen.x - Screen::width * 0.5f) / ppu, cam.y + (screen.y - Screen::height * 0.5f) / ppu,
            cam.z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 cam = transform()->position();
    float ppu = PixelsPerUnit();
    return {(world.x - cam.x) * ppu + Screen::width * 0.5f, (world.y - cam.y) * ppu + Screen::height * 0.5f,
            world.z - cam.z};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    glm::vec3 p = ScreenToWorldPoint(glm::vec3(screen.x, screen.y, nearClipPlane));
    return {p, glm::vec3(0, 0, 1)};
}

}  // namespace engine
