#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Scene;

// The root of a widget tree, drawn over the world in screen space. Widgets are drawn in child order, depth
// first (a parent before its children), so the last drawn is on top; canvases are ordered by
// (sortingLayer, sortingOrder, creation). Inactive objects and their subtrees are skipped, and so are
// disabled graphics. A canvas inside another one is only a container: the outer canvas draws it.
// The canvas object must be created with a RectTransform.
class Canvas : public Drawable {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{540.0f, 960.0f};
    float matchWidthOrHeight = 1.0f;  // 0 fits the width, 1 the height, between blends (logarithmically)
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    // World coordinates of widgets are screen pixels; with this set their origin is the screen's centre
    // instead of its bottom left corner (so "world x 0" is the middle of the screen).
    bool worldOriginAtCentre = false;

    bool IsOverlay() const override { return true; }
    Canvas* AsCanvas() override { return this; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Lays the tree out when it needs it (NeedsLayout), drawn or not, so transforms read next frame are current.
    void LateUpdate() override;
    void Draw(RenderContext& ctx, const Camera& camera) override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    glm::vec2 size() const;
    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Lays out every widget of the tree, marked or not.
    void Layout();
    // Lays out only when NeedsLayout(); true when it did.
    bool LayoutIfNeeded();
    // A widget was marked (RectTransform::MarkLayout), the object tree or the screen changed, or a
    // widget's local pose is not the one it was laid out with. Without one, the last layout stands.
    bool NeedsLayout() const;
    void MarkForLayout() { marked_ = true; }
    // Layouts done by this canvas so far.
    uint64_t layoutCount() const { return layoutCount_; }
    void LayoutRoot();
    WidgetPose RootPose() const;

    struct Node {
        GameObject* go;
        RectTransform* rt;
        WidgetPose pose;
        ScreenRect rect;  // screen pixels
    };
    // The widgets the pointer may hit (those with a graphic or a selectable), in draw order, posed as at
    // the last layout (LateUpdate's); laid out again first when a widget was marked or the object tree or
    // the screen changed since.
    const std::vector<Node>& RaycastTargets();

    // Visits the widgets of the last layout in draw order (lay out first with LayoutIfNeeded).
    template <class F>
    void ForEachLaidOut(F&& f) const {
        for (const Drawn& d : drawn_) f(d.node);
    }

    // Lays out and visits the active widgets in draw order: enter(node) before the children, leave(node) after.
    template <class Enter, class Leave>
    void Walk(Enter&& enter, Leave&& leave);

    // Widgets laid out by every canvas of the process so far (each walk lays out all it visits).
    static uint64_t layoutVisits() { return layoutVisits_; }
    // Bumped by every layout of any canvas and by any change of what a widget takes hits with
    // (Graphic::SetRaycastTarget, Selectable::SetHasCollider): the pointer is tested again after one.
    static uint64_t hitEpoch() { return hitEpoch_; }
    static void NoteHitChange() { ++hitEpoch_; }

    // The root canvases of a scene that are active and enabled, bottom first.
    static void InDrawOrder(Scene& scene, std::vector<Canvas*>& out);
    static bool DrawsBefore(const Canvas* a, const Canvas* b);

private:
    inline static uint64_t layoutVisits_ = 0;
    inline static uint64_t hitEpoch_ = 0;
    // The local pose of a widget as laid out.
    struct Drawn {
        Node node;
        uint64_t version;  // of its transform's local pose when laid out
    };
    // Every widget the last layout visited, in draw order: drawn from here, checked for moved poses.
    std::vector<Drawn> drawn_;
    std::vector<Node> targets_;
    bool marked_ = true;
    uint64_t layoutCount_ = 0;
    bool laidOutOriginAtCentre_ = false;
    float laidOutScale_ = 0;
    // scaleFactor() for the inputs it was last worked out from (a walk asks several times).
    mutable struct {
        int w = -1, h = -1;
        ScaleMode mode{};
        glm::vec2 reference{0};
        float match = 0, constant = 0, factor = 1;
    } scaleMemo_;
    uint64_t targetsVersion_ = 0;
    int targetsScreenW_ = -1, targetsScreenH_ = -1;
    template <class Enter, class Leave>
    void WalkNode(RectTransform* rt, const RectTransform* parent, const WidgetPose& parentPose, Enter& enter, Leave& leave);
};

template <class Enter, class Leave>
void Canvas::Walk(Enter&& enter, Leave&& leave) {
    RectTransform* root = rectTransform();
    if (!root) return;
    LayoutRoot();
    ++layoutVisits_;
    WidgetPose pose = RootPose();
    Node node{gameObject(), root, pose, pose.Apply(root->rect())};
    enter(node);
    for (Transform* child : root->children())
        if (auto* crt = child->AsRectTransform()) WalkNode(crt, root, pose, enter, leave);
    leave(node);
}

template <class Enter, class Leave>
void Canvas::WalkNode(RectTransform* rt, const RectTransform* parent, const WidgetPose& parentPose, Enter& enter,
                      Leave& leave) {
    GameObject* go = rt->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    rt->LayoutFromParent(parent);
    ++layoutVisits_;
    WidgetPose pose =
        parentPose.Child(glm::vec2(rt->localPosition()), glm::vec2(rt->localScale()), ZAngleDegrees(rt->localRotation()));
    Node node{go, rt, pose, pose.Apply(rt->laidOutRect())};
    enter(node);
    for (Transform* child : rt->children())
        if (auto* crt = child->AsRectTransform()) WalkNode(crt, rt, pose, enter, leave);
    leave(node);
}

}  // namespace engine
