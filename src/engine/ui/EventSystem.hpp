#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

class Canvas;
class GameObject;
class Selectable;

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
// The hit test runs again only when the pointer moved, a button is down or held, a canvas was laid out,
// what a widget takes hits with changed (Canvas::hitEpoch) or the canvases' order did; else the last
// hit stands (its handlers are looked for again). So a widget that moves, appears or stops taking hits
// under a still pointer takes or loses the hover in the frame of its layout.
//
// Keyboard and controller focus: the first arrow key (or pad direction) focuses the top-left reachable
// widget, further ones move to the nearest widget that way; Enter, Space or A submit the focused widget,
// and a focused slider takes the directions along it. Reachable are the navigable selectables drawn above
// the topmost full-screen raycast blocker (a modal panel's dim layer), so focus stays in what is on top.
// Focus shows as a ring (FocusRing) and as the hover tint; a pointer press ends it, and so does the
// focused widget leaving the reachable set: then focus goes back to the last widget that lost it that way
// and is reachable again (the button that opened a panel, once the panel closes), else to the top-left
// reachable one. At the last widget of a row or column the arrows wrap round to the first one in line.
// Without focus, Enter and Space do nothing here: they stay the game's.
class EventSystem : public Component {
public:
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
    static RaycastResult Raycast(glm::vec2 screenPoint, const std::vector<Canvas*>& canvasesInDrawOrder);
    // The object whose handlers get the events of a hit on this one (it or above; null when none).
    static GameObject* TargetOf(GameObject* hit);
    // The first touch, else the mouse.
    static glm::vec2 PointerPosition();

    // The focused widget; null while there is none.
    Selectable* focused() const;
    // Null clears the focus. With comeBack the focus goes back to the widget it leaves once that one can
    // be reached again (a card shown over the screen, focused on its own button).
    void SetFocus(Selectable* s, bool comeBack = false);
    // The focused widget's screen rectangle (false without focus).
    bool focusRect(ScreenRect& out) const;
    struct Reach {
        Selectable* selectable;
        ScreenRect rect;
    };
    // What focus can reach in the active scene now, in draw order.
    static void Reachable(std::vector<Reach>& out);

    void Awake() override;
    void OnGUI() override;

private:
    static constexpr size_t kRemembered = 8;
    void Navigate(bool pointerDown);
    // Raycast at the pointer, or the last one's hit when nothing it depends on changed.
    RaycastResult PointerTest(glm::vec2 p, bool pressing);
    // Moves the focus without remembering the widget it leaves.
    void Place(Selectable* s);
    // A widget that lost focus to a screen over it or in its place.
    void Remember(Selectable* s);
    // The last remembered widget that is reachable again (its index in reach; -1 when none); it and
    // what was remembered after it are forgotten.
    int Recall(const std::vector<Reach>& reach);
    Ref<Selectable> focused_;
    std::vector<Ref<Selectable>> left_;
    ScreenRect focusRect_;
    bool focusOn_ = false;  // also after the focused widget was destroyed, so focus can move on
    Ref<GameObject> hovered_, pressed_, query_;
    int64_t guiFrame_ = -1, queryFrame_ = -1;
    glm::vec2 lastPos_{0}, pressPos_{0};
    std::vector<Canvas*> order_, testedOrder_;
    bool tested_ = false;
    glm::vec2 testedPos_{0};
    uint64_t testedEpoch_ = 0;
    const void* testedScene_ = nullptr;
    Ref<GameObject> testedHit_;
};

}  // namespace engine
