#include <map>

#include "engine/ui/FocusRing.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

// Three buttons, a slider and a toggle:      Top
//                                        Left    Right
//                                           Slider
//                                           Toggle
class NavigationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = UIFactory::CreateEventSystem(*scene);
        top = UIFactory::CreateButton(*scene, root(), "Top", "Top", {200, 60}, {0, 200});
        left = UIFactory::CreateButton(*scene, root(), "Left", "Left", {200, 60}, {-120, 60});
        right = UIFactory::CreateButton(*scene, root(), "Right", "Right", {200, 60}, {120, 60});
        slider = UIFactory::CreateSlider(*scene, root(), "Slider", {300, 30}, {0, -80});
        slider->SetValueWithoutNotify(0.5f);
        toggle = UIFactory::CreateToggle(*scene, root(), "Toggle", "Sound", {48, 48}, {0, -200});
        for (Button* b : {top, left, right}) b->onClick.Add([this, b] { ++clicks[b->name()]; });
        Frames();
    }
    // Down in one frame, up in the next, as a key press comes.
    void Key(KeyCode k) {
        app->script().Add({InputScript::Kind::KeyDown, Time::frameCount + 1, -1, {}, false, k});
        app->script().Add({InputScript::Kind::KeyUp, Time::frameCount + 2, -1, {}, false, k});
        Frames(2);
    }
    void Pad(PadButton b) {
        InputScript::Step down{InputScript::Kind::ButtonDown, Time::frameCount + 1};
        down.pad = b;
        InputScript::Step up = down;
        up.kind = InputScript::Kind::ButtonUp;
        up.frame = Time::frameCount + 2;
        app->script().Add(down);
        app->script().Add(up);
        Frames(2);
    }
    std::string Focused() const {
        Selectable* s = events->focused();
        return s ? s->name() : "";
    }
    int Rings() {
        RecordingContext ctx;
        events->GetComponent<FocusRing>()->Draw(ctx, *camera);
        return static_cast<int>(ctx.Of("stroke").size());
    }

    EventSystem* events = nullptr;
    Button *top = nullptr, *left = nullptr, *right = nullptr;
    Slider* slider = nullptr;
    Toggle* toggle = nullptr;
    std::map<std::string, int> clicks;
};

TEST_F(NavigationTest, ArrowsMoveFocusInScreenOrderAndTheRingFollows) {
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(Rings(), 0);  // no focus before the first navigation key
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "");  // Enter alone neither focuses nor clicks
    EXPECT_TRUE(clicks.empty());

    // {key, focus after it}
    const std::vector<std::pair<KeyCode, std::string>> walk = {
        {KeyCode::DownArrow, "Top"},   // the first key shows focus at the top left
        {KeyCode::DownArrow, "Left"},  // Left and Right are as near: the first drawn wins
        {KeyCode::RightArrow, "Right"},
        {KeyCode::RightArrow, "Left"},  // past the end of the row: round to its start
        {KeyCode::LeftArrow, "Right"},  // and the other way
        {KeyCode::DownArrow, "Slider"},  {KeyCode::DownArrow, "Toggle"},
        {KeyCode::DownArrow, "Top"},     // past the bottom: round to the top
        {KeyCode::UpArrow, "Toggle"},    // past the top: round to the bottom
        {KeyCode::UpArrow, "Slider"},    {KeyCode::UpArrow, "Left"},      {KeyCode::UpArrow, "Top"},
    };
    for (auto& [key, expected] : walk) {
        Key(key);
        EXPECT_EQ(Focused(), expected) << "after " << KeyName(key);
    }
    EXPECT_TRUE(top->isFocused());
    EXPECT_EQ(top->state(), Selectable::State::Hover);
    ASSERT_EQ(Rings(), 1);
    RecordingContext ctx;
    events->GetComponent<FocusRing>()->Draw(ctx, *camera);
    const ScreenRect ring = ctx.Of("stroke")[0].rect, button = static_cast<RectTransform*>(top->transform())->GetScreenRect();
    EXPECT_LT(ring.x, button.x);
    EXPECT_GT(ring.x + ring.w, button.x + button.w);
    EXPECT_LT(ring.y, button.y);
    EXPECT_GT(ring.y + ring.h, button.y + button.h);
}

TEST_F(NavigationTest, EnterAndSpaceClickTheFocusedButtonOnceAndAPointerPressEndsFocus) {
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Top"], 1);
    Key(KeyCode::Space);
    EXPECT_EQ(clicks["Top"], 2);
    EXPECT_EQ(clicks.size(), 1u);

    Down({20, 20});  // a mouse press on nothing
    Up({20, 20});
    EXPECT_EQ(Focused(), "");
    EXPECT_FALSE(top->isFocused());
    EXPECT_EQ(Rings(), 0);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Top"], 2);
}

TEST_F(NavigationTest, LeftAndRightMoveAFocusedSliderByItsStepAndEnterFlipsAToggle) {
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    events->SetFocus(slider);
    Key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);  // a tenth of the range by default
    slider->step = 0.25f;
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
    Key(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);  // clamped at the end
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(Focused(), "Slider");  // left and right stay on the slider

    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Toggle");
    const bool before = toggle->isOn();
    Key(KeyCode::Return);
    EXPECT_NE(toggle->isOn(), before);
}

TEST_F(NavigationTest, AModalPanelTrapsFocus) {
    Key(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Top");
    // A dim layer over the whole screen that takes the pointer, holding one button.
    Image* dim = UIFactory::CreateImage(*scene, root(), "Dim", Color{0, 0, 0, 0.6f}, {0, 0});
    static_cast<RectTransform*>(dim->transform())->Stretch();
    Button* ok = UIFactory::CreateButton(*scene, dim->transform(), "Ok", "OK", {200, 60}, {0, -350});
    ok->onClick.Add([this] { ++clicks["Ok"]; });
    Frames();
    EXPECT_EQ(Focused(), "Ok");  // focus moves into the panel that covers it
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow}) {
        Key(k);
        EXPECT_EQ(Focused(), "Ok") << KeyName(k);
    }
    std::vector<EventSystem::Reach> reach;
    EventSystem::Reachable(reach);
    ASSERT_EQ(reach.size(), 1u);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks["Ok"], 1);
    EXPECT_EQ(clicks["Top"], 0);

    dim->gameObject()->SetActive(false);  // the panel closes: focus goes back to what is left
    Frames();
    EXPECT_EQ(Focused(), "Top");
}

// A panel over the screen, opened by Right (by Enter, or from outside with SetFocus on its button) and
// closed by its own button: focus goes back to Right, not to the top-left widget.
TEST_F(NavigationTest, FocusReturnsToTheWidgetThatOpenedAPanelOnceThePanelCloses) {
    Image* dim = UIFactory::CreateImage(*scene, root(), "Dim", Color{0, 0, 0, 0.6f}, {0, 0});
    static_cast<RectTransform*>(dim->transform())->Stretch();
    Button* close = UIFactory::CreateButton(*scene, dim->transform(), "Close", "Close", {200, 60}, {0, -350});
    close->onClick.Add([dim] { dim->gameObject()->SetActive(false); });
    dim->gameObject()->SetActive(false);
    right->onClick.Add([dim] { dim->gameObject()->SetActive(true); });
    Frames();
    for (bool fromOutside : {false, true}) {
        SCOPED_TRACE(fromOutside ? "SetFocus" : "Enter");
        events->SetFocus(right);
        Frames();
        if (fromOutside) {
            dim->gameObject()->SetActive(true);
            events->SetFocus(close, true);
        } else {
            Key(KeyCode::Return);
        }
        Frames();
        ASSERT_EQ(Focused(), "Close");
        Key(KeyCode::Return);
        EXPECT_FALSE(dim->gameObject()->activeSelf());
        Frames();
        EXPECT_EQ(Focused(), "Right");
        EXPECT_TRUE(right->isFocused());
    }
}

TEST_F(NavigationTest, WidgetsKeptFromFocusAreSkipped) {
    left->navigation = Selectable::Navigation::None;
    right->SetInteractable(false);
    Button* blocker = scene->CreateGameObject<RectTransform>("Blocker", root())->AddComponent<Button>();
    (void)blocker;  // a button nothing listens to only blocks taps
    std::vector<EventSystem::Reach> reach;
    EventSystem::Reachable(reach);
    std::vector<std::string> names;
    for (auto& r : reach) names.push_back(r.selectable->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Slider", "Toggle"}));
}

TEST_F(NavigationTest, AControllerPadAndAButtonDoTheSameAndBIsTheBackKey) {
    Pad(PadButton::DpadDown);
    EXPECT_EQ(Focused(), "Top");
    Pad(PadButton::DpadDown);
    Pad(PadButton::DpadRight);
    EXPECT_EQ(Focused(), "Right");
    Pad(PadButton::A);
    EXPECT_EQ(clicks["Right"], 1);

    bool back = false;
    InputScript::Step b{InputScript::Kind::ButtonDown, Time::frameCount + 1};
    b.pad = PadButton::B;
    app->script().Add(b);
    Frames();
    back = Input::GetKeyDown(kBackKey);
    EXPECT_TRUE(back);
    EXPECT_TRUE(Input::GetButton(PadButton::B));
    EXPECT_EQ(clicks["Right"], 1);  // B clicks nothing
}

}  // namespace
}  // namespace uitest
