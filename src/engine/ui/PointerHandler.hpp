#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 delta{0};          // since the last frame
    glm::vec2 pressPosition{0};  // where the press began
    GameObject* pressed = nullptr;  // the object that got the press, if any
    bool touch = false;             // from a touch rather than the mouse
};

// Pointer events of widgets, sent by the EventSystem. A component that implements this on a widget object
// gets the events of that object and of the children without a handler of their own.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False turns the handler off (a non-interactable button, say); events then go to the next one up.
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    // To the pressed object, wherever the release happens.
    virtual void OnPointerUp(const PointerEventData&) {}
    // Only when the release is over the pressed object.
    virtual void OnPointerClick(const PointerEventData&) {}
    // Every frame the pointer moves while held, to the pressed object.
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
