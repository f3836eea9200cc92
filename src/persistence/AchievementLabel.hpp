#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// One row of the older achievement panel: the achievement's name, its picture, and the row's own
// picture as its outline; yellow and white once reached, gray and black until then.
class AchievementLabel : public engine::Component {
public:
    static constexpr engine::Color kReachedOutline{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color kReachedImage{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kOpenOutline{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color kOpenImage{0.0f, 0.0f, 0.0f, 1.0f};

    int achieveIndex = 0;
    engine::Ref<engine::Label> label_AchieveName;
    engine::Ref<engine::Image> sprite_AchieveImage;

    void Start() override;
    engine::Image* outline() const;
};
