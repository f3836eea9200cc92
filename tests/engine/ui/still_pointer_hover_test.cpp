// Widgets that change under a still pointer take or lose the hover in the frame of their layout.
#include <functional>

#include "engine/tween/Tween.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

class StillPointerHoverTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = UIFactory::CreateEventSystem(*scene);
        // B above A where they overlap.
        a = UIFactory::CreateButton(*scene, root(), "A", "A", {200, 100}, {-50, 0});
        b = UIFactory::CreateButton(*scene, root(), "B", "B", {200, 100}, {50, 0});
        Frames();
    }
    // What a fresh hit test at the pointer finds now.
    GameObject* Fresh(glm::vec2 p) {
        RaycastResult r = EventSystem::Raycast(p);
        return r.target ? r.target : r.hit;
    }
    const glm::vec2 overlap{270, 480}, below{270, 200};
    EventSystem* events = nullptr;
    Button *a = nullptr, *b = nullptr;
};

TEST_F(StillPointerHoverTest, AWidgetTweenedUnderAStillPointerTakesAndLosesTheHoverInTheSameFrame) {
    MoveTo(below);  // nothing there
    ASSERT_EQ(events->hoveredObject(), nullptr);
    // B glides down under the pointer, stays, and glides back up; the pointer never moves.
    Tween::MoveLocalTo(b->gameObject(), {50, -280, 0}, 0.3f);
    bool wasHovered = false, isNowFree = false;
    for (int i = 0; i < 40; ++i) {
        Frames();
        if (i == 20) Tween::MoveLocalTo(b->gameObject(), {50, 0, 0}, 0.3f);
        GameObject* now = Fresh(below);
        EXPECT_EQ(events->hoveredObject(), now) << "frame " << i;
        EXPECT_EQ(b->isHovered(), now == b->gameObject()) << "frame " << i;
        wasHovered = wasHovered || b->isHovered();
        isNowFree = wasHovered && now == nullptr;
    }
    EXPECT_TRUE(wasHovered);
    EXPECT_TRUE(isNowFree);
    EXPECT_FALSE(b->isHovered());
}

TEST_F(StillPointerHoverTest, FieldWritesUnderAStillPointerMoveTheHover) {
    struct Case {
        const char* what;
        std::function<void(Button*)> change;
    };
    const Case cases[] = {
        {"it stops taking hits (no raycast target, no collider)",
         [](Button* w) {
             w->targetGraphic->SetRaycastTarget(false);
             w->SetHasCollider(false);
         }},
        {"it shrinks", [](Button* w) { static_cast<RectTransform*>(w->transform())->SetSizeDelta({10, 10}); }},
        {"it moves", [](Button* w) { static_cast<RectTransform*>(w->transform())->SetAnchoredPosition({50, 300}); }},
        {"it is scaled to nothing", [](Button* w) { w->transform()->SetLocalScale({0, 0, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        MoveTo(overlap);
        Frames(3);  // still
        ASSERT_TRUE(b->isHovered());
        c.change(b);
        Frames();
        EXPECT_FALSE(b->isHovered());
        EXPECT_TRUE(a->isHovered());
        EXPECT_EQ(events->hoveredObject(), a->gameObject());
    }
}

TEST_F(StillPointerHoverTest, AnotherCanvasSortedOnTopTakesTheHover) {
    Canvas* top = UIFactory::CreateCanvas(*scene);
    top->sortingOrder = -1;  // below the first one for now
    Button* c = UIFactory::CreateButton(*scene, top->transform(), "C", "C", {200, 100}, {50, 0});
    MoveTo(overlap);
    Frames(3);
    ASSERT_TRUE(b->isHovered());
    top->sortingOrder = 1;  // a plain field: no change of the object tree
    Frames();
    EXPECT_TRUE(c->isHovered());
    EXPECT_FALSE(b->isHovered());
}

}  // namespace
}  // namespace uitest
