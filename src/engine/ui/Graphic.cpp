/*
 * Gives the drawn widgets their link to the layout and their final colour; the rectangle and the
 * canvas are both null on an object without a RectTransform.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void Graphic::Awake() {
    if (!rectTransform())
        Log::Warningf("{} on '{}' needs a RectTransform (create the object with CreateGameObject<RectTransform>); "
                      "it is not drawn",
                      TypeName(), name());
}

RectTransform* Graphic::rectTransform() const { return transform()->AsRectTransform(); }

Canvas* Graphic::canvas() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->canvas() : nullptr;
}

Color Graphic::drawColor() const { return Multiply(color_, tint_); }

void Graphic::SetRaycastTarget(bool on) {
    // Setting the same value again must not count as a hit change.
    if (on == raycastTarget_) return;
    raycastTarget_ = on;
    Canvas::NoteHitChange();
}

}  // namespace engine
