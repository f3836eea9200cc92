#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.hpp"

namespace engine {

// Input for headless runs and tests, fed through the same path as a player's: at a frame or at a time.
class InputScript {
public:
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text, Touch, ButtonDown, ButtonUp };
    struct Step {
        Kind kind;
        int64_t frame = -1;  // >= 0: at this frame
        double time = -1;    // >= 0: at the first frame whose unscaled time reaches it
        glm::vec2 point{0};
        bool world = false;  // point is in world units, converted through the main camera when applied
        KeyCode key = KeyCode::None;
        std::string text;
        int button = 0;  // mouse button
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        PadButton pad = PadButton::Count;
    };
    // The step that feeds this event again at a frame (a screen point).
    static Step FromEvent(const InputEvent& e, int64_t frame);

    void Add(Step s) { steps_.push_back(std::move(s)); }
    // Press at frame, release one frame later.
    void TapScreen(glm::vec2 screen, int64_t frame);
    void TapWorld(glm::vec2 world, int64_t frame);
    void PressKey(KeyCode k, int64_t frame);  // down at frame, up the next
    void TypeText(const std::string& text, int64_t frame);
    // Applies what is due for this frame (after the platform's events).
    void Apply(int64_t frame, double unscaledTime);
    bool empty() const { return steps_.empty(); }
    size_t pending() const { return steps_.size(); }
    void Clear() { steps_.clear(); }

private:
    std::vector<Step> steps_;
};

glm::vec2 WorldToScreen2(glm::vec2 world);

}  // namespace engine
