/*
 * Tests where widgets end up on screen, given their anchors, pivot, position, size, scale and
 * parent. Each test builds widgets under the fixture's canvas and mostly compares GetScreenRect()
 * with numbers worked out by hand. Rectangles are in screen pixels with the origin at the bottom
 * left and y upwards. The numbers assume a 540 x 960 screen, where one canvas unit is one pixel,
 * except where a test sets another screen size.
 */
#include "ui_fixture.hpp"

namespace uitest {
namespace {

// Takes the lower left corner and the size. A failure is reported at the lines in here, so callers
// that loop over cases need a SCOPED_TRACE to tell which one failed.
void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

// The size is the anchor span times the parent's size, plus sizeDelta; position then moves the
// pivot from its place within the anchor span. For "stretched, shifted" the width is 540 - 20 =
// 520 and the pivot is at x 270 + 5 = 275, so the left edge is 275 - 260 = 15. In y the anchors
// coincide, so the height is 80, the pivot is at 480 - 100 = 380 and the bottom edge at 340.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    ScreenRect expected;  // on a 540 x 960 screen
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorSetUpsGiveTheirScreenRects) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {430, 900, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 500, 920}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0, 0, 540, 100}},
        {"top left pivot at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {270, 430, 100, 50}},
        {"stretched, shifted", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {5, -100}, {-20, 80}, {15, 340, 520, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Widgets from earlier cases stay under the root, which does no harm: a rectangle depends
        // on its parent, not on its siblings.
        RectTransform* rt = UIFactory::CreateWidget(*scene, root(), c.name);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->GetScreenRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST_F(RectTransformTest, ChildRectsFollowTheirParentsRect) {
    RectTransform* panel = UIFactory::CreateWidget(*scene, root(), "Panel");
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-40, -60});  // 500 x 900 at (20, 30)
    RectTransform* corner = UIFactory::CreateWidget(*scene, panel, "Corner", {50, 50}, {10, -10});
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    // The panel's top left corner is (20, 930). The offset moves the pivot to (30, 920), and as
    // the pivot is the widget's own top left, its bottom is at 920 - 50 = 870.
    ExpectRect(corner->GetScreenRect(), 30, 870, 50, 50);
    EXPECT_FLOAT_EQ(panel->width(), 500);
    EXPECT_FLOAT_EQ(panel->height(), 900);
}

TEST_F(RectTransformTest, CanvasScaleMatchesTheHeightOfTheReferenceResolution) {
    struct ScreenCase {
        int w, h;
        float match, scale;
    };
    // A match of 1 scales by height and 0 by width: at 1080 x 960 that gives 960 / 960 = 1 or 1080
    // / 540 = 2. With a scale of 2 the canvas is then 540 x 480 units.
    const ScreenCase cases[] = {{540, 960, 1, 1}, {1080, 1920, 1, 2}, {1080, 960, 1, 1}, {1080, 960, 0, 2}, {270, 480, 1, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::Set(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, static_cast<float>(c.w) / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->size().y, static_cast<float>(c.h) / c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, ScaledCanvasScalesItsWidgetsOnScreen) {
    Screen::Set(1080, 1920);
    RectTransform* rt = UIFactory::CreateWidget(*scene, root(), "W", {100, 50});
    // The scale is 2, so 100 x 50 units become 200 x 100 pixels around the centre (540, 960).
    ExpectRect(rt->GetScreenRect(), 440, 910, 200, 100);
    RectTransform* bar = UIFactory::CreateWidget(*scene, root(), "Bar");
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetSizeDelta({0, 100});
    ExpectRect(bar->GetScreenRect(), 0, 0, 1080, 200);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform* rt = UIFactory::CreateWidget(*scene, root(), "W");
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 40);
    // The horizontal anchors already span 540, so a width of 300 needs a delta of 300 - 540 =
    // -240. The vertical anchors coincide, so there the delta is the height itself.
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -240);
    EXPECT_FLOAT_EQ(rt->width(), 300);
    EXPECT_FLOAT_EQ(rt->height(), 40);
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 0));
}

TEST_F(RectTransformTest, MovesThroughTheTransformMoveTheAnchoredPosition) {
    RectTransform* rt = UIFactory::CreateWidget(*scene, root(), "W", {100, 100}, {10, 0});
    rt->Translate(glm::vec3(30, 40, 0));
    ExpectRect(rt->GetScreenRect(), 260, 470, 100, 100);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(40, 40));

    // World coordinates of widgets are screen pixels (origin bottom left) by default.
    rt->SetPosition({100, 200, 0});
    // SetPosition places the pivot, here the widget's centre, so the corner lies 50 below and to
    // the left of (100, 200).
    ExpectRect(rt->GetScreenRect(), 50, 150, 100, 100);
    EXPECT_NEAR(rt->anchoredPosition().x, 100 - 270, 1e-3f);

    canvas->worldOriginAtCentre = true;
    // The origin is a plain field, so the layout is run by hand to have it in force before
    // SetPosition converts world coordinates.
    canvas->Layout();
    rt->SetPosition({0, 0, 0});
    ExpectRect(rt->GetScreenRect(), 220, 430, 100, 100);
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
    RectTransform* a = UIFactory::CreateWidget(*scene, root(), "A", {200, 200}, {-100, 0});
    RectTransform* b = UIFactory::CreateWidget(*scene, root(), "B", {200, 200}, {100, 300});
    RectTransform* w = UIFactory::CreateWidget(*scene, a, "W", {20, 20}, {5, 5});
    Frames();  // laid out by the frame
    ScreenRect before = w->GetScreenRect();
    // Passing true keeps the place on screen by rewriting the anchored position. W's centre is at
    // (175, 485) and B's at (370, 780), so under B the offset has to become (-195, -295).
    w->SetParent(b, true);
    ScreenRect after = w->GetScreenRect();
    ExpectRect(after, before.x, before.y, before.w, before.h);
}

TEST_F(RectTransformTest, ObjectScaleScalesAboutThePivot) {
    RectTransform* rt = UIFactory::CreateWidget(*scene, root(), "W", {100, 50});
    rt->SetLocalScale({2, 2, 1});
    // The pivot is the centre, (270, 480), which stays put while the size doubles around it.
    ExpectRect(rt->GetScreenRect(), 170, 430, 200, 100);
}

TEST_F(RectTransformTest, EachLayoutCountsTheActiveWidgetsItLaysOut) {
    auto* a = scene->CreateGameObject<RectTransform>("a", root());
    scene->CreateGameObject<RectTransform>("a1", a->transform());
    auto* hidden = scene->CreateGameObject<RectTransform>("hidden", root());
    scene->CreateGameObject<RectTransform>("under hidden", hidden->transform());
    struct Case {
        bool hide;
        uint64_t visits;  // the canvas, a, a1, and hidden with its child unless hidden
    };
    for (const Case& k : {Case{false, 5}, Case{true, 3}}) {
        hidden->SetActive(!k.hide);
        const uint64_t before = Canvas::layoutVisits();
        // Called directly, a layout walks the whole active tree: hiding one object still counts a
        // and a1 again. An inactive object is skipped together with everything below it.
        canvas->Layout();
        EXPECT_EQ(Canvas::layoutVisits() - before, k.visits) << "hidden " << k.hide;
    }
}

}  // namespace
}  // namespace uitest
