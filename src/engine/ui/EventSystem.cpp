#include "engine/ui/EventSystem.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {
namespace {
Ref<EventSystem> g_current;

bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->AcceptsPointer())
            return true;
    return false;
}

bool IsHit(const Canvas::Node& node, glm::vec2 p) {
    if (node.pose.scale.x == 0.0f || node.pose.scale.y == 0.0f) return false;
    glm::vec2 local = node.pose.ToLocal(p);
    Rect r = node.rt->laidOutRect();
    if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) return false;
    for (auto& c : node.go->components()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (g->enabled() && g->raycastTarget && g->HitTest(local, r)) return true;
        } else if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->colliderActive()) {
            return true;
        }
    }
    return false;
}

// Calls f on every handler of go; only accepting ones unless all is set (exit and release always arrive).
template <class F>
void Send(GameObject* go, const char* what, bool all, F&& f) {
    if (!go || go->IsDestroying()) return;
    Component* comps[16];
    int n = 0;
    for (auto& c : go->components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h || !c->isActiveAndEnabled() || (!all && !h->AcceptsPointer())) continue;
        if (n < 16) comps[n++] = c.get();
    }
    for (int i = 0; i < n; ++i) {
        Component* c = comps[i];
        go->scene()->SafeCall(c, what, [&] { f(*dynamic_cast<PointerHandler*>(c)); });
    }
}
}  // namespace

EventSystem* EventSystem::current() {
    Scene* active = SceneManager::GetActiveScene();
    EventSystem* es = g_current.Get();
    if (es && es->scene() == active && !es->IsDestroying()) return es;
    g_current.Reset();
    if (!active) return nullptr;
    es = active->FindObjectOfType<EventSystem>();
    g_current = es;
    return es;
}

void EventSystem::Awake() {
    Scene* s = scene();
    for (EventSystem* other : s->FindObjectsOfType<EventSystem>(true))
        if (other != this) {
            Log::Warningf("EventSystem on '{}': the scene has one already (on '{}'); this one stays idle", name(),
                          other->name());
            break;
        }
}

glm::vec2 EventSystem::PointerPosition() {
    if (Input::touchCount() > 0) return Input::touches().front().position;
    return Input::mousePosition();
}

RaycastResult EventSystem::Raycast(glm::vec2 p) {
    RaycastResult r;
    Scene* s = SceneManager::GetActiveScene();
    if (!s) return r;
    static std::vector<Canvas*> canvases;  // reused: no allocation in a steady frame
    Canvas::InDrawOrder(*s, canvases);
    for (Canvas* canvas : canvases)
        canvas->Walk(
            [&](const Canvas::Node& node) {
                if (IsHit(node, p)) r.hit = node.go;  // later in draw order is on top
            },
            [](const Canvas::Node&) {});
    for (Transform* t = r.hit ? r.hit->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler(t->gameObject())) {
            r.target = t->gameObject();
            break;
        }
        if (HasCollider(t->gameObject())) break;  // a widget that is not interactable keeps the events
    }
    return r;
}

bool EventSystem::HasCollider(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->colliderActive()) return true;
    return false;
}

GameObject* EventSystem::hoveredObject() {
    if (guiFrame_ == Time::frameCount) return hovered_.Get();
    // Before this frame's dispatch (a component's Update): look at the pointer as it is now.
    if (queryFrame_ != Time::frameCount) {
        RaycastResult r = Raycast(PointerPosition());
        query_ = r.target ? r.target : r.hit;
        queryFrame_ = Time::frameCount;
    }
    return query_.Get();
}

bool EventSystem::IsPointerOverWidget(glm::vec2 screenPoint) {
    RaycastResult r = Raycast(screenPoint);
    return HasCollider(r.target ? r.target : r.hit);
}

bool EventSystem::IsPointerOverWidget() {
    if (EventSystem* es = current()) return HasCollider(es->hoveredObject());
    return IsPointerOverWidget(PointerPosition());
}

void EventSystem::OnGUI() {
    if (current() != this) return;
    const bool touch = Input::touchCount() > 0;
    glm::vec2 pos = PointerPosition();
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    if (touch) {
        const Touch& t = Input::touches().front();
        down = down || t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        up = up || ended;
        held = !ended;
    }
    // A still, idle pointer re-tests what it hovers only every few frames (widgets may move under it);
    // any movement, press, release or touch tests at once.
    const bool idle = !touch && !down && !up && !held && pos == lastPos_ && guiFrame_ == Time::frameCount - 1;
    if (idle && (Time::frameCount % kIdleHoverInterval) != 0) {
        guiFrame_ = Time::frameCount;
        return;
    }
    RaycastResult r = Raycast(pos);
    GameObject* over = r.target ? r.target : r.hit;
    PointerEventData e{pos, pos - lastPos_, pressPos_, pressed_.Get(), touch};

    if (over != hovered_.Get()) {
        Send(hovered_.Get(), "OnPointerExit", true, [&](PointerHandler& h) { h.OnPointerExit(e); });
        hovered_ = over;
        Send(over, "OnPointerEnter", false, [&](PointerHandler& h) { h.OnPointerEnter(e); });
    }
    if (down) {
        pressed_ = r.target;
        pressPos_ = pos;
        e.pressPosition = pos;
        e.pressed = r.target;
        Send(r.target, "OnPointerDown", false, [&](PointerHandler& h) { h.OnPointerDown(e); });
    }
    if ((held || up) && pressed_ && pos != lastPos_ && !down)  // a move in the release frame still counts
        Send(pressed_.Get(), "OnDrag", false, [&](PointerHandler& h) { h.OnDrag(e); });
    if (up) {
        GameObject* p = pressed_.Get();
        pressed_.Reset();
        if (p) {
            e.pressed = p;
            Send(p, "OnPointerUp", true, [&](PointerHandler& h) { h.OnPointerUp(e); });
            if (r.target == p) Send(p, "OnPointerClick", false, [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        if (touch) {
            // A lifted finger hovers nothing.
            Send(hovered_.Get(), "OnPointerExit", true, [&](PointerHandler& h) { h.OnPointerExit(e); });
            hovered_.Reset();
        }
    }
    lastPos_ = pos;
    guiFrame_ = Time::frameCount;
}

}  // namespace engine
