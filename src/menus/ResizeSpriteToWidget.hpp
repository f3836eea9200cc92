#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Sizes the sprite on its own object after another widget, every frame: padding + multiplier x the
// target's width and height, each when enabled.
class ResizeSpriteToWidget : public engine::Component {
public:
    struct Dimension {
        bool enableResize = false;
        float multiplier = 1;
        float padding = 0;
    };
    engine::Ref<engine::RectTransform> targetWidget;
    Dimension spriteWidth;
    Dimension spriteHeight;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> sprite_;
    bool warned_ = false;
};
