#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "notify/ScrollMsg.hpp"

namespace engine {
class GameObject;
class Image;
class Label;
class RectTransform;
class TaskHandle;
}  // namespace engine

// The ticker: queued lines cross the screen from right to left, one at a time, at a constant speed.
struct ScrollingMsg {
    // How a line's background is sized: the widget kit's printed size (whole units) or the canvas
    // text's preferred size.
    enum class Layout { Printed, Preferred };
    static constexpr float kOffScreenMargin = 24.0f;  // canvas units
    static constexpr double kStillSeconds = 5.0;      // longest a line stands while motion is reduced

    std::shared_ptr<engine::TaskHandle> tast_ShowScrollMsg;  // the running ticker; empty when none runs
    engine::Ref<engine::Image> scrollMsgBgSprite;             // its object is the thing that moves
    engine::Ref<engine::GameObject> scrollMsgGO;
    engine::Ref<engine::Label> scrollMsgLabel;
    engine::Ref<engine::RectTransform> screenLeftAnchor;  // not used by the layout
    float scrollSpeed = 50;                               // canvas units per second of game time
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    int paddingW = 50;
    int paddingH = 5;
    std::deque<ScrollMsg> scrollMsgQueue;

    Layout layout = Layout::Printed;
    // The x of the view's right edge in the line's parent coordinates; asked for each line, so a
    // resized window lays the next line out right.
    std::function<float()> rightEdgeX;
    // Asked before each line, every frame until it says yes: the line's turn over the field has come.
    std::function<bool()> takeTurn;
    // Told when a line has crossed (or had nowhere to run).
    std::function<void()> lineDone;
    // Set to take the line on its way back off the right edge; it runs again from there on its next turn.
    bool stepAside = false;

    // Takes the background's object as the moving one.
    void Init();
    // Sizes the background to the label and parks the line just beyond the right edge.
    void LayoutLine();
    // Shows the queued lines until the queue runs dry.
    engine::Routine Run();
};
