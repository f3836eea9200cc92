/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position, and
 * chains those local values into screen poses. The setters store a value and mark the subtree,
 * while the queries first call Refresh, which works from the root down because each rectangle is
 * derived from its parent's size. Layout writes the local position and remembers it in synced_, so
 * a later difference is read as a move made from outside and kept.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
namespace {
// Counter-clockwise for positive degrees. The early return spares unrotated widgets the
// trigonometry and its rounding.
glm::vec2 Rotate(glm::vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

glm::vec2 WidgetPose::ToScreen(glm::vec2 local) const { return origin + Rotate(local * scale, angle); }

// Undoes ToScreen in reverse order: shift, turn back, then divide by the scale. An axis with scale
// 0 cannot be inverted and gives 0 instead of a division by zero.
glm::vec2 WidgetPose::ToLocal(glm::vec2 screen) const {
    glm::vec2 v = Rotate(screen - origin, -angle);
    return {scale.x != 0 ? v.x / scale.x : 0.0f, scale.y != 0 ? v.y / scale.y : 0.0f};
}

// The centre takes the whole pose but the size only the scale, made positive so that a mirrored
// widget keeps a valid width. With origin (300, 200) and scale 2, a 100 x 20 rectangle centred on
// its pivot becomes 200 x 40 at (200, 180).
ScreenRect WidgetPose::Apply(const Rect& local) const {
    glm::vec2 c = ToScreen(local.center());
    glm::vec2 s = glm::abs(local.size() * scale);
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

WidgetPose WidgetPose::Child(glm::vec2 localPosition, glm::vec2 localScale, float localAngle) const {
    return {ToScreen(localPosition), scale * localScale, angle + localAngle};
}

RectTransform* RectTransform::parentRect() const { return parent() ? parent()->AsRectTransform() : nullptr; }

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Climbs to the very top and overwrites the result on the way, so of nested canvases the
    // outermost wins.
    for (const Transform* t = this; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

// Example along x: a parent 200 wide with pivot 0.5 spans -100 to 100. Anchors 0 and 1 with a size
// delta of -20 give a width of 180, and pivot 0.5 puts the reference point at 0. Without a parent
// the size is the size delta alone and the reference point is the origin.
void RectTransform::LayoutFromParent(const RectTransform* parentRt) {
    glm::vec2 psize = parentRt ? parentRt->size_ : glm::vec2(0.0f);
    glm::vec2 pmin = parentRt ? -parentRt->pivot_ * psize : glm::vec2(0.0f);
    glm::vec2 amin = pmin + psize * anchorMin_;
    glm::vec2 amax = pmin + psize * anchorMax_;
    size_ = (anchorMax_ - anchorMin_) * psize + sizeDelta_;
    glm::vec2 reference = amin + (amax - amin) * pivot_;

    glm::vec2 lp(localPosition());
    // synced_ holds the exact position the last layout wrote, so any difference came from
    // elsewhere. If that layout wrote 10 and a tween then set 15, the anchored position grows by
    // 5.
    if (lp != synced_) {
        if (laidOut_ && Transform::parent() != syncedParent_)
            anchoredPosition_ = lp - reference;  // reparented keeping its world position: the new place is the truth
        else
            anchoredPosition_ += lp - synced_;  // moved through localPosition since the last layout
    }
    glm::vec2 p = reference + anchoredPosition_;
    SetLocalPosition({p.x, p.y, localPosition().z});
    // Must match what was just written, or the next layout would take this one's own result for an
    // outside move and add it again.
    synced_ = p;
    syncedParent_ = Transform::parent();
    laidOut_ = true;
}

// Writes the fields directly, since the setters would mark the tree for layout again while it is
// being laid out.
void RectTransform::LayoutAsRoot(glm::vec2 size, glm::vec2 position, float scale) {
    anchorMin_ = anchorMax_ = pivot_ = glm::vec2(0.5f);
    sizeDelta_ = size;
    size_ = size;
    anchoredPosition_ = position;
    SetLocalPosition({position.x, position.y, localPosition().z});
    SetLocalScale({scale, scale, 1.0f});
    synced_ = position;
    syncedParent_ = Transform::parent();
}

void RectTransform::Refresh() {
    // Root first: collect the rect chain up to the canvas (or the first non-rect parent).
    RectTransform* chain[64];
    int n = 0;
    Canvas* root = nullptr;
    for (RectTransform* t = this; t && n < 64; t = t->parentRect()) {
        chain[n++] = t;
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    }
    // The chain was collected from this object upwards, so it is walked backwards: a parent's
    // size_ has to be final before its child reads it. A canvas below the topmost one is laid out
    // like an ordinary child.
    for (int i = n - 1; i >= 0; --i) {
        RectTransform* t = chain[i];
        if (root && root->rectTransform() == t)
            root->LayoutRoot();
        else
            t->LayoutFromParent(i + 1 < n ? chain[i + 1] : nullptr);
    }
}

Rect RectTransform::rect() {
    Refresh();
    return laidOutRect();
}

WidgetPose RectTransform::GetScreenPose() {
    Refresh();
    // From the root down; above the root canvas, the canvas itself defines the screen.
    RectTransform* chain[64];
    int n = 0;
    for (RectTransform* t = this; t && n < 64; t = t->parentRect()) {
        chain[n++] = t;
        // Stops at the root canvas because RootPose already stands for everything from there up.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    RectTransform* top = chain[n - 1];
    WidgetPose pose;
    if (Canvas* c = top->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        pose = c->RootPose();
    } else {
        // With no root canvas in the chain, the local values of the topmost rectangle serve as the
        // base pose.
        pose = WidgetPose{}.Child(glm::vec2(top->localPosition()), glm::vec2(top->localScale()), ZAngleDegrees(top->localRotation()));
    }
    // Starts at n - 2 because the last entry is already in the pose.
    for (int i = n - 2; i >= 0; --i) {
        RectTransform* t = chain[i];
        pose = pose.Child(glm::vec2(t->localPosition()), glm::vec2(t->localScale()), ZAngleDegrees(t->localRotation()));
    }
    return pose;
}

ScreenRect RectTransform::GetScreenRect() {
    Rect r = rect();
    return GetScreenPose().Apply(r);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) { return GetScreenPose().ToLocal(screenPoint); }

// Solves the layout's size equation for the size delta, which needs the parent's current size,
// hence the Refresh. For a size of 300 in a parent 400 wide, anchors 0 and 1 give a delta of -100,
// while anchors that coincide give 300.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Refresh();
    int i = static_cast<int>(axis);
    const RectTransform* p = parentRect();
    float psize = p ? p->size_[i] : 0.0f;
    glm::vec2 d = sizeDelta_;
    d[i] = size - psize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(d);
    // Stored at once so that laidOutRect shows the new size before the next layout.
    size_[i] = size;
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch() {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetSizeDelta(glm::vec2(0.0f));
    SetAnchoredPosition(glm::vec2(0.0f));
}

void RectTransform::MarkLayout() {
    if (marked_) return;  // its subtree is marked and its canvas told since the last layout
    // Depth first without recursion or allocation: children that are marked already stop the descent.
    marked_ = true;
    RectTransform* stack[64];
    int n = 0;
    stack[n++] = this;
    while (n > 0) {
        RectTransform* t = stack[--n];
        for (Transform* child : t->children())
            if (RectTransform* c = child->AsRectTransform(); c && !c->marked_) {
                c->marked_ = true;
                if (n < 64) stack[n++] = c;
            }
    }
    // Told only after the subtree is marked. Outside a canvas the marks are all that happens.
    if (Canvas* c = canvas()) c->MarkForLayout();
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // An unchanged value leaves the layout unmarked, so setting the same value every frame costs
    // no layout; the other setters do the same.
    if (v == anchorMin_) return;
    anchorMin_ = v;
    MarkLayout();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    MarkLayout();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    MarkLayout();
}

// Leaves localPosition and synced_ alone: the next layout moves the widget, and a tween's pending
// move is still added on top.
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    MarkLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkLayout();
}

}  // namespace engine
