#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// The warning over the top of the field while the pile blocks both sensor rays: a red band that pulses
// faster as the loss comes near, the seconds left, and an alarm each second rising in pitch. It reads
// the game controller's count every frame and goes the moment a ray clears.
class LossWarning : public engine::Component {
public:
    // A cube falling through both rays blocks them for a moment; the warning waits this long (game
    // seconds of the count) so only a pile that stays raises it.
    static constexpr double kGraceSeconds = 0.75;

    // Scene data.
    engine::Ref<engine::Image> band;   // over the top of the field, down to the sensor line
    engine::Ref<engine::Image> line;   // along the sensor line
    engine::Ref<engine::Image> badge;  // the backing of the count, readable over the cubes
    engine::Ref<engine::Label> count;  // the seconds left, inside the badge

    // Whether the warning is on screen now.
    bool IsShowing() const { return showing_; }
    // The whole seconds left that the label shows; 0 when hidden.
    int SecondsLeft() const { return shownSeconds_; }

    void Start() override;
    void LateUpdate() override;  // after the controller's check of this frame

private:
    void Show(bool on);

    bool showing_ = false;
    int shownSeconds_ = 0;
};
