/*
 * Times how long a letter has continuously blocked a ray and reports the loss to the game
 * controller. Awake places the sensor by the camera's top left corner, and Update casts the ray
 * each frame.
 */
#include "world/RayCaster.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "gameplay/GameManagerVornel.hpp"

using namespace engine;

void RayCaster::Awake() {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("RayCaster: no camera in the scene; the sensor stays where it was placed");
        return;
    }
    const glm::vec3 topLeft = cam->ScreenToWorldPoint({0.0f, static_cast<float>(Screen::height), 0.0f});
    // A corner at (-5, 9) puts the sensor at (-4.9, 8).
    transform()->SetPosition({topLeft.x + 0.1f, topLeft.y - 1.0f, 0.0f});
}

void RayCaster::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    time = 0;
}

bool RayCaster::IsBlocked() const {
    const glm::vec3 origin = transform()->position();
    const glm::vec3 dir = transform()->right();
    auto hit = Physics::Raycast(glm::vec2(origin), glm::vec2(dir), kLength);
    if (!hit || !hit->collider) return false;
    // The tag is read from the root, so a hit on a child collider of a letter counts too.
    return hit->collider->transform()->root()->gameObject()->CompareTag("alphabet");
}

void RayCaster::Update() {
    if (!IsBlocked()) {
        // One clear frame discards the whole count: 7.9 s blocked, then a gap, starts again from
        // 0.
        time = 0;
        return;
    }
    if (TimeExceeded(time, kBlockedLimit)) {
        if (GameManagerVornel* game = GameManagerVornel::I()) game->ChangeGameStateToLoss();
    }
    time += Time::deltaTime;
}
