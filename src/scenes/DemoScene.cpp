#include "scenes/DemoScene.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

void BuildDemoScene(Scene& scene) {
    GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>()->orthographicSize = 8;

    GameObject* floor = scene.CreateGameObject("Floor");
    floor->transform()->localPosition = {0, -7, 0};
    floor->AddComponent<BoxCollider>()->SetSize({9, 1});

    const float xs[] = {-3, -1.5f, 0, 1.5f, 3};
    for (int i = 0; i < 5; ++i) {
        GameObject* box = scene.CreateGameObject("Box" + std::to_string(i));
        box->transform()->localPosition = {xs[i], 2.0f + 1.3f * static_cast<float>(i), 0};
        auto* rb = box->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>();
        if (i == 1) {
            box->SetName("Spinner");
            rb->SetAngularVelocity(6.0f);
        }
        if (i == 3) {
            box->SetName("Frozen");
            rb->SetFreezeRotation(true);
        }
    }
}
