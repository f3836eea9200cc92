/*
 * Start finds the image on the same object, and Update then fits that image to the target widget
 * every frame. Nothing is resized while either of them is missing.
 */
#include "menus/ResizeSpriteToWidget.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

void ResizeSpriteToWidget::Start() {
    if (auto* img = GetComponent<engine::Image>())
        sprite_ = engine::Ref<engine::Image>(img);
    else
        engine::Log::Warningf("ResizeSpriteToWidget: no sprite on {}", gameObject()->name());
}

void ResizeSpriteToWidget::Update() {
    engine::RectTransform* target = targetWidget.Get();
    if (!target) {
        // Once per component: a missing target does not change from frame to frame.
        if (!warned_) engine::Log::Warning("Target widget not found: the sprite cannot be resized");
        warned_ = true;
        return;
    }
    engine::Image* sprite = sprite_.Get();
    if (!sprite) return;
    // A negative multiplier is made positive in the field itself, so -2 becomes 2 for good.
    spriteWidth.multiplier = std::fabs(spriteWidth.multiplier);
    spriteHeight.multiplier = std::fabs(spriteHeight.multiplier);
    auto* own = sprite->rectTransform();
    if (!own) return;
    const engine::Rect r = target->laidOutRect();
    // Starts from the present size, so a disabled axis keeps its value.
    glm::vec2 size = own->sizeDelta();
    // The cast drops the fraction: padding 10 and multiplier 0.5 on a width of 101 give 60.5,
    // stored as 60.
    if (spriteWidth.enableResize)
        size.x = static_cast<float>(static_cast<int>(spriteWidth.padding + spriteWidth.multiplier * r.width));
    if (spriteHeight.enableResize)
        size.y = static_cast<float>(static_cast<int>(spriteHeight.padding + spriteHeight.multiplier * r.height));
    own->SetSizeDelta(size);
}
