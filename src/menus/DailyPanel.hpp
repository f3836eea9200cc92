#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

// The main menu's daily panel: today's result (or that it is still to play), the Play button, the
// streaks and the last 30 days as bars. Read from the store each time it opens.
class DailyPanel : public engine::Component {
public:
    static constexpr int kDays = 30;
    static constexpr float kBarMaxHeight = 120;
    static constexpr float kBarMinHeight = 6;  // a day played with a score of 0, or unreadable

    engine::Ref<engine::Label> m_DateText;
    engine::Ref<engine::Label> m_ResultText;
    engine::Ref<engine::Label> m_PlayText;  // the Play button's caption
    engine::Ref<engine::Label> m_StreakText;
    engine::Ref<engine::Label> m_RangeText;
    std::array<engine::Ref<engine::RectTransform>, kDays> m_Bars;  // oldest first, bottoms at barsBottom
    float barsBottom = 0;

    void OnEnable() override;
    void Refresh();
};
