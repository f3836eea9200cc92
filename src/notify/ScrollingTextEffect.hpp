#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Label;
}

// A marquee: each text in turn slides through a window of maxDisplayText characters, entering from the
// right and leaving to the left, one character per step, for as long as the object is shown.
class ScrollingTextEffect : public engine::Component {
public:
    int maxDisplayText = 0;
    float scrollSpeed = 0.08f;  // game seconds per step
    std::vector<std::string> TextsToScroll{""};
    engine::Ref<engine::Label> uiLabel_Output;

    void OnEnable() override;

    // The windows one text shows, in order.
    static std::vector<std::string> Windows(const std::string& text, int width);

private:
    engine::Routine Scroll();
};
