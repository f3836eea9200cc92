#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Label;
}
class UITweenAlpha;
class UITweenPosition;

// One toast of the canvas presenter: fades in with its tweens, stays, and removes its own object.
class Toast : public engine::Component {
public:
    static constexpr double kLifetime = 3.0;  // seconds, real time

    engine::Ref<engine::Label> m_Message;
    engine::Ref<UITweenPosition> m_TweenPosition;  // not played
    engine::Ref<UITweenAlpha> m_TweenAlphaText;
    engine::Ref<UITweenAlpha> m_TweenAlphaImage;
    bool mOnce = true;  // not read

    void ShowToastMsg(const std::string& msg);

private:
    engine::Routine ShowRoutine(std::string msg);
};
