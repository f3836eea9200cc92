/*
 * Places the wall transforms by turning screen pixel positions into world points through the main
 * camera. The first enable runs the fit. A missing wall is skipped and a missing bar counts as
 * zero height, but without a camera nothing moves.
 */
#include "world/BoundaryWalls.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;

void BoundaryWalls::OnEnable() {
    if (fitted_) return;
    // Set before the fit, so a first try that finds no camera counts too; after that only a direct
    // call to FitWalls fits again.
    fitted_ = true;
    FitWalls();
}

void BoundaryWalls::FitWalls() {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("BoundaryWalls: no camera in the scene; the walls stay where they are");
        return;
    }
    // The bar's height in canvas units times the canvas's scale gives its top edge in screen pixels.
    float barPixels = 0.0f;
    if (GameObject* bar = m_BottmHUD.Get()) {
        if (auto* rt = dynamic_cast<RectTransform*>(bar->transform())) {
            const float scale = canvas ? canvas->scaleFactor() : 1.0f;
            // A bar 200 units high at scale 1.5 covers 300 pixels; without a canvas, units count
            // as pixels.
            barPixels = rt->sizeDelta().y * scale;
        } else {
            Log::Warning("BoundaryWalls: the bottom bar has no RectTransform; the floor goes to the screen's bottom");
        }
    } else {
        Log::Warning("BoundaryWalls: no bottom bar set; the floor goes to the screen's bottom");
    }
    const float sw = static_cast<float>(Screen::width), sh = static_cast<float>(Screen::height);
    const float yb = cam->ScreenToWorldPoint({0.0f, barPixels, 0.0f}).y;

    // Unlike the floor, the top wall also has its x and z set to 0.
    if (Transform* top = m_WallTop.Get()) top->SetPosition({0.0f, cam->ScreenToWorldPoint({0.0f, sh, 0.0f}).y, 0.0f});
    if (Transform* bottom = wallBottom.Get()) {
        glm::vec3 p = bottom->position();
        bottom->SetPosition({p.x, yb, p.z});
    }
    if (Transform* left = wallLeft.Get()) {
        glm::vec3 p = left->position();
        left->SetPosition({cam->ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x + m_SideInset, p.y, p.z});
        if (Transform* right = wallRight.Get()) {
            const glm::vec3 l = left->position();
            // The right wall takes y and z from the left one, so the pair lines up. With edges at
            // -5 and 5 and an inset of 0.2, they stand at -4.8 and 4.8.
            right->SetPosition({cam->ScreenToWorldPoint({sw, 0.0f, 0.0f}).x - m_SideInset, l.y, l.z});
        }
    } else if (Transform* right = wallRight.Get()) {
        glm::vec3 p = right->position();
        right->SetPosition({cam->ScreenToWorldPoint({sw, 0.0f, 0.0f}).x - m_SideInset, p.y, p.z});
    }
}
