#pragma once
#include <glm/glm.hpp>

#include "engine/core/Transform.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

class Canvas;

// A rectangle in a widget's own units, relative to its pivot (x, y is the lower left corner).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
};

// Where a widget's local origin (its pivot) lands on the screen: screen = origin + R(angle) * (scale * local).
struct WidgetPose {
    glm::vec2 origin{0};
    glm::vec2 scale{1};
    float angle = 0;  // degrees, counter-clockwise
    glm::vec2 ToScreen(glm::vec2 local) const;
    glm::vec2 ToLocal(glm::vec2 screen) const;
    // The screen rectangle of a local one, before rotation (drawn turned by angle about its centre).
    ScreenRect Apply(const Rect& local) const;
    WidgetPose Child(glm::vec2 localPosition, glm::vec2 localScale, float localAngle) const;
};

// The transform of a widget: anchors in the parent's rectangle, a pivot, a position and a size.
// The rectangle of each corner of the anchors is (anchorMax - anchorMin) * parent size + sizeDelta; the pivot
// sits at the anchors' reference point plus anchoredPosition. localPosition follows the layout, and writes to
// localPosition (tweens, SetPosition, reparenting) move anchoredPosition by the same amount.
// The root widget of a canvas covers the whole screen, in canvas units (pixels / canvas scale).
// Layout is lazy: a setter that changes a value marks the widget and its subtree for layout and tells its
// canvas, which lays its tree out again only when something is marked (or the object tree, the screen or
// a widget's local pose changed); the rect queries below lay out the chain above them first, and
// transform maths in between sees the last layout.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    RectTransform* AsRectTransform() override { return this; }

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Marks this widget and its subtree for layout (stopping at widgets marked already) and tells the
    // canvas above; the canvas's next layout clears the marks of what it visits.
    void MarkLayout();
    bool layoutMarked() const { return marked_; }

    // The rectangle in own units, relative to the pivot; the chain above is laid out first.
    Rect rect();
    float width() { return rect().width; }
    float height() { return rect().height; }
    // In screen pixels, origin at the bottom left, as drawn (rotation aside).
    ScreenRect GetScreenRect();
    WidgetPose GetScreenPose();
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint);

    // Size along an axis that stays as given for the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(glm::vec2 size);
    // Fill the parent: anchors at its corners, no size of its own, no offset.
    void Stretch();

    // The topmost canvas above or on this object; null outside a canvas.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Layout steps, run by the canvas each frame and by the queries above.
    void LayoutFromParent(const RectTransform* parent);
    void LayoutAsRoot(glm::vec2 size, glm::vec2 position, float scale);
    // Lays out the chain from the root down to this object.
    void Refresh();
    // The rectangle as last laid out, without laying out again.
    Rect laidOutRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

private:
    friend class Canvas;
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    bool marked_ = true;  // never laid out yet
    glm::vec2 size_{100.0f, 100.0f};
    glm::vec2 synced_{0.0f};  // localPosition as last laid out; a difference is a move made through it
    const Transform* syncedParent_ = nullptr;
    bool laidOut_ = false;
};

}  // namespace engine
