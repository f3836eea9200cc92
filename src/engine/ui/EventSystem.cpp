#include "engine/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusRing.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {
namespace {
Ref<EventSystem> g_current;

bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* h = c->AsPointerHandler(); h && c->isActiveAndEnabled() && h->AcceptsPointer())
            return true;
    return false;
}

bool IsHit(const Canvas::Node& node, glm::vec2 p) {
    if (node.pose.scale.x == 0.0f || node.pose.scale.y == 0.0f) return false;
    // Unturned: the screen rectangle rejects a point well outside it without the local maths.
    if (node.pose.angle == 0.0f) {
        const ScreenRect& s = node.rect;
        if (p.x < s.x - 0.5f || p.y < s.y - 0.5f || p.x > s.x + s.w + 0.5f || p.y > s.y + s.h + 0.5f) return false;
    }
    glm::vec2 local = node.pose.ToLocal(p);
    Rect r = node.rt->laidOutRect();
    if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) return false;
    for (auto& c : node.go->components()) {
        if (auto* g = c->AsGraphic()) {
            if (g->enabled() && g->raycastTarget() && g->HitTest(local, r)) return true;
        } else if (auto* s = c->AsSelectable(); s && s->colliderActive()) {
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
        auto* h = c->AsPointerHandler();
        if (!h || !c->isActiveAndEnabled() || (!all && !h->AcceptsPointer())) continue;
        if (n < 16) comps[n++] = c.get();
    }
    for (int i = 0; i < n; ++i) {
        Component* c = comps[i];
        go->scene()->SafeCall(c, what, [&] { f(*c->AsPointerHandler()); });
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
    if (!GetComponent<FocusRing>()) gameObject()->AddComponent<FocusRing>();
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
    Scene* s = SceneManager::GetActiveScene();
    if (!s) return {};
    static std::vector<Canvas*> canvases;  // reused: no allocation in a steady frame
    Canvas::InDrawOrder(*s, canvases);
    return Raycast(p, canvases);
}

RaycastResult EventSystem::Raycast(glm::vec2 p, const std::vector<Canvas*>& canvases) {
    RaycastResult r;
    // Over the layout the canvases keep (no walk of the widget trees, no allocation).
    for (Canvas* canvas : canvases)
        for (const Canvas::Node& node : canvas->RaycastTargets())
            if (IsHit(node, p)) r.hit = node.go;  // later in draw order is on top
    r.target = TargetOf(r.hit);
    return r;
}

GameObject* EventSystem::TargetOf(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        if (HasHandler(t->gameObject())) return t->gameObject();
        if (HasCollider(t->gameObject())) break;  // a widget that is not interactable keeps the events
    }
    return nullptr;
}

RaycastResult EventSystem::PointerTest(glm::vec2 p, bool pressing) {
    Scene* s = SceneManager::GetActiveScene();
    if (!s) return {};
    Canvas::InDrawOrder(*s, order_);
    // Lays out what was marked since the canvases' LateUpdate, so the epoch below tells of it.
    for (Canvas* c : order_) c->RaycastTargets();
    const bool again = pressing || !tested_ || p != testedPos_ || Canvas::hitEpoch() != testedEpoch_ ||
                       order_ != testedOrder_ || s != testedScene_;
    if (again) {
        RaycastResult r = Raycast(p, order_);
        tested_ = true;
        testedPos_ = p;
        testedEpoch_ = Canvas::hitEpoch();
        testedOrder_ = order_;  // keeps its capacity
        testedScene_ = s;
        testedHit_ = r.hit;
        return r;
    }
    // Nothing the hit depends on changed: the same widget; its handlers may have changed, so the target
    // is looked for again (a few components up the tree).
    GameObject* hit = testedHit_.Get();
    return {hit, TargetOf(hit)};
}

bool EventSystem::HasCollider(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (auto* s = c->AsSelectable(); s && s->colliderActive()) return true;
    return false;
}

GameObject* EventSystem::hoveredObject() {
    if (guiFrame_ == Time::frameCount) return hovered_.Get();
    // Before this frame's dispatch (a component's Update): look at the pointer as it is now.
    if (queryFrame_ != Time::frameCount) {
        RaycastResult r = PointerTest(PointerPosition(), Input::GetMouseButton(0) || Input::touchCount() > 0);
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
    Navigate(down);
    RaycastResult r = PointerTest(pos, down || up || held);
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

namespace {
// A raycast-target graphic over the whole screen hides what is drawn before it from focus.
bool IsFullScreenBlocker(const Canvas::Node& node) {
    const ScreenRect& r = node.rect;
    if (r.x > 0.5f || r.y > 0.5f || r.x + r.w < static_cast<float>(Screen::width) - 0.5f ||
        r.y + r.h < static_cast<float>(Screen::height) - 0.5f)
        return false;
    for (auto& c : node.go->components())
        if (auto* g = c->AsGraphic(); g && g->enabled() && g->raycastTarget()) return true;
    return false;
}

glm::vec2 Centre(const ScreenRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Top first, then left: where focus starts.
size_t TopLeft(const std::vector<EventSystem::Reach>& all) {
    size_t best = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        glm::vec2 a = Centre(all[i].rect), b = Centre(all[best].rect);
        if (a.y > b.y + 0.5f || (std::abs(a.y - b.y) <= 0.5f && a.x < b.x - 0.5f)) best = i;
    }
    return best;
}

// The nearest widget in a direction, measured between the rectangles' edges: the gap along the direction
// plus twice the gap across it (a widget in line wins over a closer one off to the side; side by side
// widgets in the next row are in line); ties go to the first in draw order.
int Nearest(const std::vector<EventSystem::Reach>& all, const ScreenRect& from, NavAction a) {
    const glm::vec2 c = Centre(from);
    glm::vec2 dir{0};
    switch (a) {
        case NavAction::Up: dir = {0, 1}; break;
        case NavAction::Down: dir = {0, -1}; break;
        case NavAction::Left: dir = {-1, 0}; break;
        case NavAction::Right: dir = {1, 0}; break;
        default: return -1;
    }
    const bool vertical = dir.x == 0;
    // The interval of a rectangle along an axis.
    auto span = [](const ScreenRect& r, bool yAxis) {
        return yAxis ? glm::vec2{r.y, r.y + r.h} : glm::vec2{r.x, r.x + r.w};
    };
    const glm::vec2 fromAlong = span(from, vertical), fromAcross = span(from, !vertical);
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const ScreenRect& r = all[i].rect;
        if (glm::dot(Centre(r) - c, dir) <= 1.0f) continue;  // not that way
        const glm::vec2 along = span(r, vertical), across = span(r, !vertical);
        const float sign = vertical ? dir.y : dir.x;
        const float gap = std::max(0.0f, sign > 0 ? along.x - fromAlong.y : fromAlong.x - along.y);
        const float side = std::max({0.0f, across.x - fromAcross.y, fromAcross.x - across.y});
        const float score = gap + 2 * side;
        if (best < 0 || score < bestScore - 1e-3f) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// At the end of a row or column focus wraps round: the nearest widget that way as seen from just past
// the opposite edge of the screen (the first one in line at the other end).
int Wrapped(const std::vector<EventSystem::Reach>& all, const ScreenRect& from, NavAction a) {
    ScreenRect beyond = from;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    float lo = 0, hi = 0;  // the extent of every reachable widget, which may lie off screen
    const bool vertical = a == NavAction::Up || a == NavAction::Down;
    for (const auto& r : all) {
        lo = std::min(lo, vertical ? r.rect.y : r.rect.x);
        hi = std::max(hi, vertical ? r.rect.y + r.rect.h : r.rect.x + r.rect.w);
    }
    switch (a) {
        case NavAction::Up: beyond.y = std::min(lo, 0.0f) - from.h - 2; break;
        case NavAction::Down: beyond.y = std::max(hi, h) + 2; break;
        case NavAction::Left: beyond.x = std::max(hi, w) + 2; break;
        case NavAction::Right: beyond.x = std::min(lo, 0.0f) - from.w - 2; break;
        default: return -1;
    }
    return Nearest(all, beyond, a);
}
}  // namespace

void EventSystem::Reachable(std::vector<Reach>& out) {
    out.clear();
    Scene* s = SceneManager::GetActiveScene();
    if (!s) return;
    static std::vector<Canvas*> canvases;
    Canvas::InDrawOrder(*s, canvases);
    for (Canvas* canvas : canvases) {
        canvas->LayoutIfNeeded();
        canvas->ForEachLaidOut([&](const Canvas::Node& node) {
            if (IsFullScreenBlocker(node)) out.clear();
            for (auto& c : node.go->components())
                if (auto* sel = c->AsSelectable(); sel && sel->isActiveAndEnabled() && sel->IsNavigable())
                    out.push_back({sel, node.rect});
        });
    }
}

Selectable* EventSystem::focused() const { return focused_.Get(); }

void EventSystem::SetFocus(Selectable* sel, bool comeBack) {
    if (Selectable* old = focused_.Get(); comeBack && old && sel && old != sel) Remember(old);
    if (!sel) left_.clear();
    Place(sel);
}

void EventSystem::Place(Selectable* sel) {
    Selectable* old = focused_.Get();
    if (old == sel) return;
    if (old) old->SetFocused(false);
    focused_ = sel;
    focusOn_ = sel != nullptr;
    if (sel) sel->SetFocused(true);
}

void EventSystem::Remember(Selectable* sel) {
    std::erase_if(left_, [sel](const Ref<Selectable>& r) { return !r || r.Get() == sel; });
    if (left_.size() >= kRemembered) left_.erase(left_.begin());
    left_.emplace_back(sel);
}

int EventSystem::Recall(const std::vector<Reach>& reach) {
    for (size_t i = left_.size(); i-- > 0;) {
        Selectable* s = left_[i].Get();
        if (!s) continue;
        for (size_t j = 0; j < reach.size(); ++j)
            if (reach[j].selectable == s) {
                left_.erase(left_.begin() + static_cast<std::ptrdiff_t>(i), left_.end());
                return static_cast<int>(j);
            }
    }
    return -1;
}

bool EventSystem::focusRect(ScreenRect& out) const {
    if (!focusOn_ || !focused_) return false;
    out = focusRect_;
    return true;
}

void EventSystem::Navigate(bool pointerDown) {
    if (pointerDown) SetFocus(nullptr);  // a pointer user sees no focus, and none comes back
    NavAction move = NavAction::Submit;
    bool moved = false;
    for (NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right})
        if (Input::GetNavDown(a)) {
            move = a;
            moved = true;
            break;
        }
    const bool submit = Input::GetNavDown(NavAction::Submit);
    if (!focusOn_ && !moved) return;
    static std::vector<Reach> reach;  // reused: a steady frame with focus allocates nothing
    Reachable(reach);
    int at = -1;
    for (size_t i = 0; i < reach.size(); ++i)
        if (reach[i].selectable == focused_.Get()) at = static_cast<int>(i);
    if (at < 0) {
        // No focus yet, or the focused widget went (its panel closed, a modal covers it). A widget that
        // lost focus that way and can be reached again takes it back (the button that opened the panel
        // that just closed); else the top-left one.
        const bool had = focusOn_;
        Selectable* gone = focused_.Get();
        if (gone) Remember(gone);
        Place(nullptr);
        if (reach.empty()) return;
        at = had ? Recall(reach) : -1;
        if (at < 0) at = static_cast<int>(TopLeft(reach));
        Place(reach[static_cast<size_t>(at)].selectable);
        focusRect_ = reach[static_cast<size_t>(at)].rect;
        return;  // the first key only shows where focus is
    }
    Selectable* sel = reach[static_cast<size_t>(at)].selectable;
    focusRect_ = reach[static_cast<size_t>(at)].rect;
    if (moved && !sel->OnMove(move)) {
        int next = Nearest(reach, focusRect_, move);
        if (next < 0) next = Wrapped(reach, focusRect_, move);
        if (next >= 0) {
            Place(reach[static_cast<size_t>(next)].selectable);
            focusRect_ = reach[static_cast<size_t>(next)].rect;
        }
        return;
    }
    if (submit && !moved) scene()->SafeCall(sel, "OnSubmit", [&] { sel->OnSubmit(); });
}

}  // namespace engine
