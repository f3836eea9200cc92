// A canvas lays its widgets out again only after something that moves or resizes them; a still one
// walks nothing, and the pointer is tested again only after a move, a press or a layout.
#include <functional>

#include "engine/ui/Image.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

// Holds a panel with a child inside it and a label beside them, all laid out before a test starts.
// The members are public because the case lambdas reach them through a LayoutMarksTest reference,
// which protected access from the derived test class would not allow.
class LayoutMarksTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        UIFactory::CreateEventSystem(*scene);
        panel = UIFactory::CreateImage(*scene, root(), "Panel", {1, 1, 1, 1}, {300, 200});
        child = UIFactory::CreateImage(*scene, panel->transform(), "Child", {1, 0, 0, 1}, {100, 50});
        label = UIFactory::CreateLabel(*scene, root(), "Label", "hello", 24, {1, 1, 1, 1}, {200, 40}, {0, 300});
        // Lets the layout caused by creating the widgets finish, so that visits counted later come
        // from the test's own change.
        Frames(2);
    }
    // The counter is static and keeps growing across tests, so only the difference over the given
    // frames means anything.
    uint64_t VisitsOver(int frames) {
        const uint64_t before = Canvas::layoutVisits();
        Frames(frames);
        return Canvas::layoutVisits() - before;
    }
    Transform* top() { return root(); }
    // The cast is unchecked: pass only components whose object was created with a RectTransform.
    RectTransform* Rt(Component* c) { return static_cast<RectTransform*>(c->transform()); }
    Image *panel = nullptr, *child = nullptr;
    Label* label = nullptr;
};

TEST_F(LayoutMarksTest, AStillCanvasWalksNothing) {
    EXPECT_EQ(VisitsOver(30), 0u);
    EXPECT_FALSE(canvas->NeedsLayout());
    // Drawing reuses the last layout.
    const uint64_t before = Canvas::layoutVisits();
    // Two rectangles, the panel and its child; the label is drawn as text.
    EXPECT_EQ(Draw().Of("rect").size(), 2u);
    EXPECT_EQ(Canvas::layoutVisits(), before);
}

TEST_F(LayoutMarksTest, EachChangeLaysOutOnceAndAnUnchangedValueNotAtAll) {
    struct Case {
        const char* what;
        std::function<void(LayoutMarksTest&)> change;
        bool lays;
    };
    // The cases marked false either write the value SetUp already gave, such as position {0, 0}
    // and size {300, 200}, or change only what is drawn inside an unchanged rectangle.
    const Case cases[] = {
        {"anchored position", [](LayoutMarksTest& t) { t.Rt(t.panel)->SetAnchoredPosition({10, 0}); }, true},
        {"size delta", [](LayoutMarksTest& t) { t.Rt(t.panel)->SetSizeDelta({310, 200}); }, true},
        {"anchors", [](LayoutMarksTest& t) { t.Rt(t.child)->SetAnchors({0, 0}, {1, 1}); }, true},
        {"anchor min", [](LayoutMarksTest& t) { t.Rt(t.child)->SetAnchorMin({0.2f, 0.5f}); }, true},
        {"anchor max", [](LayoutMarksTest& t) { t.Rt(t.child)->SetAnchorMax({0.7f, 0.5f}); }, true},
        {"pivot", [](LayoutMarksTest& t) { t.Rt(t.child)->SetPivot({0, 0}); }, true},
        {"size with current anchors",
         [](LayoutMarksTest& t) { t.Rt(t.child)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80); }, true},
        {"a pose write", [](LayoutMarksTest& t) { t.child->transform()->SetLocalScale({2, 2, 1}); }, true},
        {"a parent change", [](LayoutMarksTest& t) { t.child->transform()->SetParent(t.top()); }, true},
        {"an activation change", [](LayoutMarksTest& t) { t.child->gameObject()->SetActive(false); }, true},
        {"the same anchored position", [](LayoutMarksTest& t) { t.Rt(t.panel)->SetAnchoredPosition({0, 0}); }, false},
        {"the same size delta", [](LayoutMarksTest& t) { t.Rt(t.panel)->SetSizeDelta({300, 200}); }, false},
        {"a colour", [](LayoutMarksTest& t) { t.panel->SetColor({0, 1, 0, 1}); }, false},
        {"a label's text (its rectangle stays)", [](LayoutMarksTest& t) { t.label->SetText("bye"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene for each case, so that a reparented or deactivated child does not
        // carry over. The calls stay paired with the test framework's own: its SetUp is undone by
        // the first TearDown here, and its final TearDown undoes the last SetUp.
        TearDown();
        SetUp();
        ASSERT_EQ(VisitsOver(3), 0u);
        c.change(*this);
        // One frame is enough for a change to be laid out; the five after it must then walk
        // nothing.
        const uint64_t visits = VisitsOver(1);
        if (c.lays)
            EXPECT_GT(visits, 0u);
        else
            EXPECT_EQ(visits, 0u);
        EXPECT_EQ(VisitsOver(5), 0u) << "it settles again";
    }
}

TEST_F(LayoutMarksTest, AMarkedWidgetIsDrawnWhereItWasMovedInTheSameFrame) {
    Rt(panel)->SetAnchoredPosition({40, 0});
    EXPECT_TRUE(Rt(panel)->layoutMarked());
    EXPECT_TRUE(Rt(child)->layoutMarked()) << "the subtree is marked";
    EXPECT_FALSE(Rt(label)->layoutMarked());
    // No frame has run since the move, so drawing itself has to lay out the marked widgets first,
    // which also clears their marks.
    auto rects = Draw().Of("rect");
    ASSERT_EQ(rects.size(), 2u);
    // Half the screen width, less half the panel's 300, plus the move of 40: 160.
    EXPECT_FLOAT_EQ(rects[0].rect.x, 270 - 150 + 40);
    EXPECT_FALSE(Rt(panel)->layoutMarked());
    EXPECT_FALSE(Rt(child)->layoutMarked());
}

TEST_F(LayoutMarksTest, ALayoutUnderAStillPointerBringsANewTest) {
    // The centre of the screen, where the child lies on top of the panel and so is the one
    // hovered.
    MoveTo({270, 480});
    Frames(2);
    GameObject* over = EventSystem::current()->hoveredObject();
    ASSERT_EQ(over, child->gameObject());
    // Only a layout, a move or a press brings a new test: widgets moved away from under the still
    // pointer are found gone once they are laid out.
    Rt(panel)->SetAnchoredPosition({200, 300});
    // The panel now spans x 320 to 620 and y 680 to 880 and has taken its child along, so nothing
    // is left under the pointer at (270, 480).
    Frames();
    EXPECT_EQ(EventSystem::current()->hoveredObject(), nullptr);
}

}  // namespace
}  // namespace uitest
