#pragma once
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Image;

// A value 0..1 shown as the fill amount of its foreground image (by default the first image among its
// children).
class ProgressBar : public Component {
public:
    Ref<Image> foreground;
    Event<float> onChange;

    float value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float v);

    void Awake() override;

private:
    void UpdateVisual();
    float value_ = 0;
};

}  // namespace engine
