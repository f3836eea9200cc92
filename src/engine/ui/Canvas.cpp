/*
 * Keeps the last layout of a widget tree as flat lists, so drawing and hit tests need no new walk
 * while nothing changed. LateUpdate, Draw and RaycastTargets first check whether that layout still
 * holds and call Layout when it does not; Layout refills both lists and records the state it was
 * made for. Only a root canvas lays out from LateUpdate and draws, since the outer canvas's walk
 * reaches the widgets of a nested one. Enabled canvases add themselves to a process-wide list,
 * from which InDrawOrder picks and sorts the roots of one scene.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {
namespace {
// Enabled canvases on active objects, of every scene: found without a search of the scene.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::OnEnable() { Enabled().push_back(this); }

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::Awake() {
    if (!rectTransform())
        Log::Errorf("Canvas '{}' needs a RectTransform: create its object with CreateGameObject<RectTransform>; "
                    "it draws nothing",
                    name());
}

RectTransform* Canvas::rectTransform() const { return transform()->AsRectTransform(); }

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    // A factor of zero or less counts as 1, because size() divides by the result.
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    auto& m = scaleMemo_;
    if (m.w == Screen::width && m.h == Screen::height && m.mode == scaleMode && m.reference == referenceResolution &&
        m.match == matchWidthOrHeight)
        return m.factor;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean of the two ratios: a 1080x960 screen with a
    // 540x960 reference has lw 1 and lh 0, so match 0.5 gives 2^0.5, about 1.41, and match 1 gives
    // 1.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    m = {Screen::width, Screen::height, scaleMode, referenceResolution, matchWidthOrHeight, 0, std::pow(2.0f, lw + (lh - lw) * match)};
    return m.factor;
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) / scaleFactor();
}

// Starts at the screen's centre whatever worldOriginAtCentre says: that flag only changes the
// origin LayoutRoot passes on, not the poses used for drawing and hits.
WidgetPose Canvas::RootPose() const {
    float s = scaleFactor();
    return {glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) * 0.5f, glm::vec2(s), 0.0f};
}

void Canvas::LayoutRoot() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    rt->LayoutAsRoot(size(), worldOriginAtCentre ? glm::vec2(0.0f) : screen * 0.5f, scaleFactor());
}

void Canvas::LateUpdate() {
    if (isRootCanvas()) LayoutIfNeeded();
}

void Canvas::Layout() {
    // Both keep their capacity: no allocation in a steady frame.
    targets_.clear();
    drawn_.clear();
    Walk(
        [this](const Node& node) {
            RectTransform* rt = node.rt;
            rt->marked_ = false;
            // The walk has already placed this widget, so the version includes the layout's own
            // writes and only a later one makes NeedsLayout true.
            drawn_.push_back({node, rt->version()});
            for (auto& c : node.go->components())
                if (c->AsGraphic() || c->AsSelectable()) {
                    targets_.push_back(node);
                    break;
                }
        },
        [](const Node&) {});
    marked_ = false;
    targetsVersion_ = scene()->structureVersion();
    targetsScreenW_ = Screen::width;
    targetsScreenH_ = Screen::height;
    laidOutOriginAtCentre_ = worldOriginAtCentre;
    laidOutScale_ = scaleFactor();
    ++layoutCount_;
    // EventSystem::PointerTest compares this epoch, so a new layout gets even an unmoved pointer
    // tested again.
    ++hitEpoch_;
}

bool Canvas::NeedsLayout() const {
    // Compared before the loop below, because drawn_ holds raw transform pointers that must not be
    // followed once the object tree has changed.
    if (marked_ || targetsScreenW_ != Screen::width || targetsScreenH_ != Screen::height ||
        targetsVersion_ != scene()->structureVersion() || laidOutOriginAtCentre_ != worldOriginAtCentre ||
        laidOutScale_ != scaleFactor())
        return true;
    // A pose written since (a tween, a punch) gives its transform a new version.
    for (const Drawn& d : drawn_)
        if (d.node.rt->version() != d.version) return true;
    return false;
}

bool Canvas::LayoutIfNeeded() {
    if (!NeedsLayout()) return false;
    Layout();
    return true;
}

// The result refers to the canvas's own list, which the next layout clears and refills.
const std::vector<Canvas::Node>& Canvas::RaycastTargets() {
    // A widget moved by a pose write since the last layout is hit where it was laid out (no pose check).
    if (marked_ || targetsScreenW_ != Screen::width || targetsScreenH_ != Screen::height ||
        targetsVersion_ != scene()->structureVersion())
        Layout();
    return targets_;
}

void Canvas::Draw(RenderContext& ctx, const Camera& /*camera*/) {
    if (!isActiveAndEnabled() || !isRootCanvas() || !rectTransform()) return;
    LayoutIfNeeded();  // the draw reuses the last layout when nothing changed since
    for (const Drawn& d : drawn_) {
        const Node& node = d.node;
        for (auto& c : node.go->components()) {
            auto* g = c->AsGraphic();
            // Asked at each draw, so switching a graphic on or off needs no new layout.
            if (!g || !g->enabled()) continue;
            scene()->SafeCall(g, "Paint", [&] { g->Paint(ctx, node.rect, node.pose); });
        }
    }
}

bool Canvas::DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->InstanceId() < b->InstanceId();
}

void Canvas::InDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    // Refilled in place, so a caller that reuses its vector keeps the capacity.
    out.clear();
    for (Canvas* c : Enabled())
        if (c->scene() == &scene && !c->gameObject()->IsDestroying() && c->rectTransform() && c->isRootCanvas())
            out.push_back(c);
    // A total order (instance ids break ties), so a plain sort is stable; stable_sort would allocate.
    std::sort(out.begin(), out.end(), DrawsBefore);
}

}  // namespace engine
