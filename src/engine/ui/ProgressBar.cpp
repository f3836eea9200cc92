/*
 * Holds a clamped value, copies it to an image's fill and reports changes.
 */
#include "engine/ui/ProgressBar.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

void ProgressBar::Awake() {
    // An image assigned beforehand is kept; otherwise the first child that yields one supplies it.
    if (!foreground)
        for (Transform* c : transform()->children())
            if (auto* img = c->gameObject()->GetComponentInChildren<Image>(true)) {
                foreground = img;
                break;
            }
    UpdateVisual();
}

void ProgressBar::UpdateVisual() {
    if (Image* img = foreground.Get()) img->fillAmount = value_;
}

void ProgressBar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    bool changed = v != value_;
    value_ = v;
    UpdateVisual();
    // Fired last, so listeners see the new value and fill.
    if (changed) onChange.Invoke(value_);
}

}  // namespace engine
