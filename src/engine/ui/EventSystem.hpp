#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

struct RaycastResult {
    GameObject* hit = nullptr;     // the topmost widget under the point
    GameObject* target = nullptr;  // the object whose handlers get its events (hit or above); null when none
};

// Sends pointer events to widgets; one per scene. In OnGUI it hit-tests the pointer (the first touch, else
// the mouse) over the widgets of every canvas, the last drawn first: a widget counts when its object is
// active and it has an enabled graphic with raycastTarget, or a Selectable with an active collider.
// The hit goes to the nearest object at or above it with an accepting PointerHandler.
// Enter and exit follow the hovered object; a press goes to the target under the pointer; the release
// goes to the pressed object, and a click too when the release is over it.
class EventSystem : public Component {
public:
    static constexpr int64_t kIdleHoverInterval = 4;  // frames
    // The event system of the active scene (searched once per scene, then kept).
    static EventSystem* current();

    // What the pointer is over now: the event target, else the widget hit, else null.
    GameObject* hoveredObject();
    GameObject* pressedObject() const { return pressed_.Get(); }

    // True when the pointer is over a widget with a collider (a clickable widget): a tap there must not
    // reach the world behind. Works with or without an event system in the scene.
    static bool IsPointerOverWidget();
    static bool IsPointerOverWidget(glm::vec2 screenPoint);
    // A widget with a collider: it has an enabled Selectable with hasCollider (interactable or not).
    static bool HasCollider(const GameObject* go);
    // Hit test of the active scene's canvases at a screen point (pixels, origin bottom left).
    static RaycastResult Raycast(glm::vec2 screenPoint);
    // The first touch, else the mouse.
    static glm::vec2 PointerPosition();

    void Awake() override;
    void OnGUI() override;

private:
    Ref<GameObject> hovered_, pressed_, query_;
    int64_t guiFrame_ = -1, queryFrame_ = -1;
    glm::vec2 lastPos_{0}, pressPos_{0};
};

}  // namespace engine
