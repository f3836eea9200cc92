#pragma once
#include <glm/glm.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"

namespace worldtest {

// The game's camera: orthographic, half height 5, centred on x = 0.
inline engine::Camera* AddCamera(engine::Scene& s, float halfHeight = 5.0f) {
    engine::GameObject* go = s.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->localPosition = {0, 0, -10};
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = halfHeight;
    return cam;
}

// A canvas at a constant scale with a bar along the bottom of the given height in canvas units.
struct BottomBar {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* bar = nullptr;
};
inline BottomBar AddBottomBar(engine::Scene& s, float height, float scale) {
    BottomBar b;
    b.canvas = engine::UIFactory::CreateCanvas(s, "HUD");
    b.canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    b.canvas->constantScaleFactor = scale;
    engine::Image* img = engine::UIFactory::CreateImage(s, b.canvas->transform(), "BottomBar",
                                                        engine::Color{0.05f, 0.06f, 0.1f, 0.85f}, {0, height});
    auto* rt = img->rectTransform();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, height};
    b.bar = img->gameObject();
    return b;
}

}  // namespace worldtest
