#include <functional>

#include "ui_fixture.hpp"

namespace uitest {
namespace {

// Counts what a button receives.
struct Probe {
    int clicks = 0, pressed = 0, released = 0;
    // The handlers keep a pointer to this probe, so it must stay at its address as long as the
    // button can fire.
    void Attach(Button* b) {
        b->onClick.Add([this] { ++clicks; });
        b->onPress.Add([this](bool down) { ++(down ? pressed : released); });
    }
};

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = UIFactory::CreateEventSystem(*scene);
        // A below B where they overlap (B is the later sibling, drawn later).
        a = UIFactory::CreateButton(*scene, root(), "A", "A", {200, 100}, {-50, 0});
        // Around the centre (270, 480), A spans x from 120 to 320 and B from 220 to 420, which
        // makes x = 270 the shared part. The points below rely on these numbers.
        b = UIFactory::CreateButton(*scene, root(), "B", "B", {200, 100}, {50, 0});
        pa.Attach(a);
        pb.Attach(b);
        Frames();  // the event system starts
    }
    // Screen points: only A, both, only B, nothing.
    const glm::vec2 onlyA{140, 480}, overlap{270, 480}, onlyB{400, 480}, empty{270, 100};
    EventSystem* events = nullptr;
    Button *a = nullptr, *b = nullptr;
    Probe pa, pb;
};

TEST_F(EventSystemTest, TheTopmostWidgetGetsThePress) {
    Tap(overlap);
    EXPECT_EQ(pb.pressed, 1);
    EXPECT_EQ(pb.clicks, 1);
    // The covered button gets nothing at all: a press is not passed down to what lies underneath.
    EXPECT_EQ(pa.pressed + pa.clicks, 0);

    Tap(onlyA);
    EXPECT_EQ(pa.clicks, 1);
    EXPECT_EQ(pb.clicks, 1);
}

TEST_F(EventSystemTest, CanvasSortingOrderDecidesBetweenCanvases) {
    Canvas* over = UIFactory::CreateCanvas(*scene, "Over", -1);
    // Same size and offset as A, so the sorting order alone decides which of the two is hit.
    Button* c = UIFactory::CreateButton(*scene, over->transform(), "C", "C", {200, 100}, {-50, 0});
    Probe pc;
    pc.Attach(c);
    Tap(onlyA);  // C lies below the first canvas
    EXPECT_EQ(pa.clicks, 1);
    EXPECT_EQ(pc.clicks, 0);

    // Changed while running; the next tap must already follow the new order.
    over->sortingOrder = 5;
    Tap(onlyA);
    EXPECT_EQ(pa.clicks, 1);
    EXPECT_EQ(pc.clicks, 1);
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedWidget) {
    struct Case {
        const char* name;
        glm::vec2 press, release;
        int aPressed, aReleased, aClicks, bPressed, bClicks;
    };
    const Case cases[] = {
        {"release where pressed", {140, 480}, {150, 470}, 1, 1, 1, 0, 0},
        {"release outside", {140, 480}, {270, 100}, 1, 1, 0, 0, 0},
        {"release over another button", {140, 480}, {400, 480}, 1, 1, 0, 0, 0},
        {"press outside, release over A", {270, 100}, {140, 480}, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh probe clears the counts in place; the handlers stay attached to the
        // same object.
        pa = {};
        pb = {};
        Down(c.press);
        MoveTo(c.release);
        Up(c.release);
        EXPECT_EQ(pa.pressed, c.aPressed);
        // The pressed button hears of the release wherever it happens, so it does not stay down; a
        // click needs the release over it as well.
        EXPECT_EQ(pa.released, c.aReleased);
        EXPECT_EQ(pa.clicks, c.aClicks);
        EXPECT_EQ(pb.pressed, c.bPressed);
        EXPECT_EQ(pb.clicks, c.bClicks);
        EXPECT_FALSE(a->isPressed());
    }
}

TEST_F(EventSystemTest, PressStateLastsFromPressToRelease) {
    Down(onlyA);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(events->pressedObject(), a->gameObject());
    EXPECT_EQ(a->targetGraphic->tint(), a->colors().pressed);
    Frames(3);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(pa.pressed, 1);
    Up(onlyA);
    EXPECT_FALSE(a->isPressed());
    EXPECT_EQ(events->pressedObject(), nullptr);
    EXPECT_EQ(pa.released, 1);
}

TEST_F(EventSystemTest, HoverFollowsThePointer) {
    MoveTo(onlyA);
    EXPECT_EQ(events->hoveredObject(), a->gameObject());
    EXPECT_TRUE(a->isHovered());
    EXPECT_EQ(a->targetGraphic->tint(), a->colors().hover);
    MoveTo(overlap);
    EXPECT_EQ(events->hoveredObject(), b->gameObject());
    EXPECT_FALSE(a->isHovered());
    EXPECT_TRUE(b->isHovered());
    EXPECT_EQ(a->targetGraphic->tint(), a->colors().normal);
    MoveTo(empty);
    EXPECT_EQ(events->hoveredObject(), nullptr);
    EXPECT_FALSE(b->isHovered());
}

// A state colour set while the widget is in that state shows at once, before any frame runs; a colour
// of another state leaves the tint alone.
TEST_F(EventSystemTest, AStateColourShowsOnTheGraphicWithoutWaitingForAFrame) {
    MoveTo(onlyA);
    ASSERT_TRUE(a->isHovered());
    const Color shown = a->targetGraphic->tint();
    struct Case {
        const char* what;
        std::function<void(Selectable&, Color)> set;
        bool visible;
    };
    const Case cases[] = {{"hover", [](Selectable& s, Color c) { s.SetHoverColor(c); }, true},
                          {"normal", [](Selectable& s, Color c) { s.SetNormalColor(c); }, false},
                          {"pressed", [](Selectable& s, Color c) { s.SetPressedColor(c); }, false},
                          {"disabled", [](Selectable& s, Color c) { s.SetDisabledColor(c); }, false}};
    for (const Case& c : cases) {
        const Color colour{0.25f, 0.5f, 0.75f, 1};
        c.set(*a, colour);
        EXPECT_EQ(a->targetGraphic->tint(), c.visible ? colour : shown) << c.what;
        c.set(*a, shown);
    }
    Selectable::ColorBlock block = a->colors();
    block.hover = Color{0.1f, 0.2f, 0.3f, 1};
    a->SetColors(block);
    EXPECT_EQ(a->targetGraphic->tint(), block.hover);
}

TEST_F(EventSystemTest, HoveredObjectIsCurrentBeforeTheDispatchOfTheFrame) {
    // A component's Update runs before the event system's OnGUI; it must see where the pointer is now.
    GameObject* seen = nullptr;
    struct Reader : Component {
        std::function<void()> f;
        void Update() override { f(); }
    };
    auto* reader = scene->CreateGameObject("Reader")->AddComponent<Reader>();
    // Stores what a component would read during its own Update, so a hover worked out later in the
    // frame would show up as the object of the move before.
    reader->f = [&] { seen = events->hoveredObject(); };
    MoveTo(onlyA);
    EXPECT_EQ(seen, a->gameObject());
    MoveTo(onlyB);
    EXPECT_EQ(seen, b->gameObject());
}

TEST_F(EventSystemTest, InactiveDisabledAndNonInteractableWidgetsDoNotReact) {
    b->gameObject()->SetActive(false);
    Tap(overlap);  // B is not there: A gets it
    EXPECT_EQ(pa.clicks, 1);
    b->gameObject()->SetActive(true);

    b->SetEnabled(false);  // the component off: its image still covers A, but nothing takes the click
    Tap(overlap);
    EXPECT_EQ(pb.clicks, 0);
    EXPECT_EQ(pa.clicks, 1);
    b->SetEnabled(true);

    b->SetInteractable(false);
    Tap(overlap);
    EXPECT_EQ(pb.clicks + pb.pressed, 0);
    EXPECT_EQ(pa.clicks, 1);  // a button that is not interactable still covers what lies below
    EXPECT_EQ(b->targetGraphic->tint(), b->colors().disabled);
    EXPECT_TRUE(EventSystem::IsPointerOverWidget(overlap));
    b->Click();
    EXPECT_EQ(pb.clicks, 0);
}

TEST_F(EventSystemTest, EventsBubbleFromAChildToTheButton) {
    Label* label = a->label();
    ASSERT_NE(label, nullptr);
    label->SetRaycastTarget(true);  // the label is now the widget hit
    EXPECT_EQ(EventSystem::Raycast(onlyA).hit, label->gameObject());
    EXPECT_EQ(EventSystem::Raycast(onlyA).target, a->gameObject());
    Tap(onlyA);
    EXPECT_EQ(pa.clicks, 1);
}

TEST_F(EventSystemTest, PointerOverWidgetOnlyForWidgetsWithACollider) {
    Label* text = UIFactory::CreateLabel(*scene, root(), "Text", "score", 24, Color::White(), {200, 50}, {0, 300});
    text->SetRaycastTarget(true);
    Image* panel = UIFactory::CreateImage(*scene, root(), "Panel", Color::Black(), {200, 50}, {0, -300});
    Button* ghost = UIFactory::CreateButton(*scene, root(), "Ghost", "", {100, 50}, {0, 400});
    ghost->SetHasCollider(false);
    Probe pg;
    pg.Attach(ghost);
    struct Case {
        const char* name;
        glm::vec2 point;
        bool over;
    };
    const Case cases[] = {
        {"button", {140, 480}, true},
        {"label without collider", {270, 780}, false},
        {"image without collider", {270, 180}, false},
        {"button without collider", {270, 880}, false},
        {"nothing", {20, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventSystem::IsPointerOverWidget(c.point), c.over);
        MoveTo(c.point);
        EXPECT_EQ(EventSystem::IsPointerOverWidget(), c.over);
    }
    Tap({270, 880});
    EXPECT_EQ(pg.clicks, 0);
    EXPECT_EQ(EventSystem::Raycast({270, 180}).hit, panel->gameObject());
    // Without an event system the static helper still answers.
    events->gameObject()->SetActive(false);
    scene->Destroy(events->gameObject());
    Frames();
    EXPECT_EQ(EventSystem::current(), nullptr);
    Input::FeedPointerMove({140, 480});
    EXPECT_TRUE(EventSystem::IsPointerOverWidget());
}

TEST_F(EventSystemTest, AThrowingHandlerDoesNotStopTheFrame) {
    a->onClick.Add([] { throw std::runtime_error("boom"); });
    LogCapture log;
    Tap(onlyA);
    // The probe was attached in SetUp, ahead of the throwing handler, so it has counted the click.
    // The exception ends up in the log and the next tap works as usual.
    EXPECT_EQ(pa.clicks, 1);
    Tap(onlyB);
    EXPECT_EQ(pb.clicks, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// Feeds touches after the frame's input reset, as the platform does.
class TouchPlatform : public NullPlatform {
public:
    std::vector<std::function<void()>> next;
    void PollEvents(bool& quit) override {
        (void)quit;
        // Runs the queued feeds once and then forgets them. A queued function must not add to the
        // list, as that could invalidate the loop.
        for (auto& f : next) f();
        next.clear();
    }
};

TEST_F(EventSystemTest, TouchesTapButtonsAndLeaveNothingHovered) {
    auto platform = std::make_unique<TouchPlatform>();
    // Kept before ownership moves to the app, so the test can still queue touches.
    TouchPlatform* touch = platform.get();
    app->SetPlatform(std::move(platform));
    touch->next.push_back([&] { Input::FeedTouch(0, TouchPhase::Began, onlyB); });
    Frames();
    EXPECT_EQ(pb.pressed, 1);
    EXPECT_TRUE(b->isHovered());
    touch->next.push_back([&] { Input::FeedTouch(0, TouchPhase::Ended, onlyB); });
    Frames();
    EXPECT_EQ(pb.clicks, 1);
    // A lifted finger leaves no pointer behind, unlike a mouse, which would still hover over B.
    EXPECT_FALSE(b->isHovered());
}

}  // namespace
}  // namespace uitest
