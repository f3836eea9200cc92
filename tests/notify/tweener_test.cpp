// Widget tweeners: timing, styles, easing, callbacks, whole-unit rectangle moves, unscaled time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"
#include "support/TestApp.hpp"

using engine::GameObject;
using engine::Scene;
using Method = UITweenerBase::Method;
using Style = UITweenerBase::Style;

namespace {

// A plain object with a disabled position tween from (0,0,0) to (1,0,0): its x is the eased factor.
struct Fixture {
    test::TestApp app;
    GameObject* go = nullptr;
    UITweenPosition* tween = nullptr;

    // The frame length is a parameter because the style tests need one coarse step of 0.3, while
    // the others are content with 60 frames a second. Loading happens in the body, after go and
    // tween have received their null defaults, which would otherwise overwrite what the builder
    // stores.
    explicit Fixture(double dt = 1.0 / 60.0) : app(1, dt) {
        app.Load([this](Scene& s) {
            go = s.CreateGameObject("Mover");
            tween = go->AddComponent<UITweenPosition>();
            tween->to = {1, 0, 0};
            // A tween runs by itself while enabled, so it is switched off here and stays at factor
            // 0 until a test plays it.
            tween->SetEnabled(false);
        });
        app.Step();  // the frame delta is now the fixed one
    }
    float x() const { return go->transform()->localPosition().x; }
};

// With no duration there is nothing to wait for, so the end position, the switch-off and the
// callback must all have happened when Play returns. The five extra frames check that the finish
// is not reported a second time.
TEST(UITweener, ZeroDurationFinishesInThePlayCall) {
    Fixture f;
    int finished = 0;
    f.tween->duration = 0;
    f.tween->AddOnFinished([&] { ++finished; });
    f.tween->Play();
    EXPECT_FLOAT_EQ(f.x(), 1.0f);
    EXPECT_FALSE(f.tween->enabled());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(f.app.log().Contains("Play"));
    f.app.Step(5);
    EXPECT_EQ(finished, 1);
}

TEST(UITweener, ReversePlayRunsDownAndResetKeepsTheDirection) {
    Fixture f;
    f.tween->duration = 0.5f;
    // A reverse run counts down to 0, so the factor is first put at the end; from its initial 0
    // there would be nothing to run.
    f.tween->SetTweenFactor(1);
    f.tween->PlayReverse();
    EXPECT_EQ(f.tween->direction(), UITweenerBase::Direction::Reverse);
    // No frame has been stepped yet: the play call takes the first step itself, so x is already
    // below 1.
    EXPECT_LT(f.x(), 1.0f);
    f.app.RunForUnscaled(0.6);
    EXPECT_FLOAT_EQ(f.tween->tweenFactor(), 0.0f);
    EXPECT_FLOAT_EQ(f.x(), 0.0f);
    EXPECT_FALSE(f.tween->enabled());
    f.tween->ResetToBeginning();  // the start of a reverse run is factor 1
    EXPECT_FLOAT_EQ(f.x(), 1.0f);
}

struct StyleCase {
    Style style;
    float factor;
    UITweenerBase::Direction direction;
    bool enabled;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << static_cast<int>(c.style); }

class UITweenerStyle : public ::testing::TestWithParam<StyleCase> {};

// The step goes from 0.9 to 1.2, past the end. Loop drops the whole part and continues from 0.2,
// PingPong reflects the excess to 0.8 and turns round, and Once stops at 1 and disables the tween.
TEST_P(UITweenerStyle, StepOf0_3From0_9) {
    const StyleCase& c = GetParam();
    Fixture f(0.3);
    f.tween->style = c.style;
    f.tween->duration = 1;
    f.tween->SetTweenFactor(0.9f);
    f.tween->Play();  // one step of 0.3 at once
    EXPECT_NEAR(f.tween->tweenFactor(), c.factor, 1e-5);
    EXPECT_EQ(f.tween->direction(), c.direction);
    EXPECT_EQ(f.tween->enabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Styles, UITweenerStyle,
                         ::testing::Values(StyleCase{Style::Loop, 0.2f, UITweenerBase::Direction::Forward, true},
                                           StyleCase{Style::PingPong, 0.8f, UITweenerBase::Direction::Reverse, true},
                                           StyleCase{Style::Once, 1.0f, UITweenerBase::Direction::Forward, false}));

// No duration is set, so the arithmetic below rests on the tween's default of 1: a frame of 0.3 s
// is then a step of 0.3.
TEST(UITweener, PingPongBouncesOffZeroToo) {
    Fixture f(0.3);
    f.tween->style = Style::PingPong;
    f.tween->SetTweenFactor(0.1f);
    f.tween->PlayReverse();  // 0.1 - 0.3 = -0.2 -> 0.2, forward again
    EXPECT_NEAR(f.tween->tweenFactor(), 0.2f, 1e-5);
    EXPECT_EQ(f.tween->direction(), UITweenerBase::Direction::Forward);
}

struct EaseCase {
    Method method;
    bool steeper;
    float factor;
    float expected;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "method " << static_cast<int>(c.method) << (c.steeper ? " steeper" : "") << " at " << c.factor; }

class UITweenerEase : public ::testing::TestWithParam<EaseCase> {};

// Sample is called directly on a disabled tween, so neither time nor direction plays a part and x
// shows just the outcome of the easing method.
TEST_P(UITweenerEase, SampleAppliesTheMethod) {
    const EaseCase& c = GetParam();
    Fixture f;
    f.tween->method = c.method;
    f.tween->steeperCurves = c.steeper;
    f.tween->animationCurve = AnimationCurve();  // no curve: the method's value reaches the object as it is
    f.tween->Sample(c.factor, false);
    EXPECT_NEAR(f.x(), c.expected, 1e-4);
}

// At 0.5, EaseIn is 1 - sin(45 degrees) = 0.292893 and its steeper form is that squared, 0.085786;
// the EaseOut values are these subtracted from 1. EaseInOut at 0.25 is 0.25 - 1 / (2 pi) =
// 0.090845, whereas the steeper value 0.125 is 2 * 0.25 * 0.25, with no sine in it. BounceIn at
// 0.2 is 7.5685 * 0.04 = 0.30274, and BounceOut at 0.5 is 1 - 0.765625 = 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Methods, UITweenerEase,
    ::testing::Values(EaseCase{Method::Linear, false, 0.25f, 0.25f},
                      EaseCase{Method::Linear, false, 1.7f, 1.0f},  // the factor is clamped first
                      EaseCase{Method::EaseIn, false, 0.5f, 0.292893f},
                      EaseCase{Method::EaseIn, true, 0.5f, 0.085786f},
                      EaseCase{Method::EaseOut, false, 0.5f, 0.707107f},
                      EaseCase{Method::EaseOut, true, 0.5f, 0.914214f},
                      EaseCase{Method::EaseInOut, false, 0.25f, 0.090845f},
                      EaseCase{Method::EaseInOut, true, 0.5f, 0.5f},
                      EaseCase{Method::EaseInOut, true, 0.25f, 0.125f},
                      EaseCase{Method::EaseInOut, true, 0.75f, 0.875f},
                      // The first branch uses 7.5685: just below its threshold the value passes 1.
                      EaseCase{Method::BounceIn, false, 0.363635f, 1.000790f},
                      EaseCase{Method::BounceIn, false, 0.2f, 0.30274f},
                      EaseCase{Method::BounceIn, false, 0.5f, 0.765625f},
                      EaseCase{Method::BounceOut, false, 1.0f, 1.0f},
                      EaseCase{Method::BounceOut, false, 0.5f, 0.234375f}));

TEST(UITweener, DefaultCurveIsTheIdentityAndACurveShapesTheValue) {
    Fixture f;
    for (float v : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) {
        f.tween->Sample(v, false);
        EXPECT_NEAR(f.x(), v, 1e-5) << v;
    }
    // A curve that overshoots carries the position past its end (the position is not clamped).
    f.tween->animationCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.25f, 0, 0}, {1, 1, 0, 0}});
    // The sample falls exactly on the middle key, so the expected value is that key's own 1.25,
    // whatever the curve does between keys.
    f.tween->Sample(0.5f, false);
    EXPECT_NEAR(f.x(), 1.25f, 1e-5);
}

// Plays the same tween three times. The one-shot callback must leave the list after the first
// finish, while the plain one stays until it is removed.
TEST(UITweener, OneShotCallbacksRunOnceAndPlainOnesAtEveryFinish) {
    Fixture f;
    f.tween->duration = 0.1f;
    int once = 0, every = 0;
    f.tween->AddOnFinished(UITweenCallback([&] { ++once; }, true));
    // Held in a variable because the tween has to recognise it again, both to ignore the second
    // adding and to remove it later. Two separately written lambdas could not be matched that way.
    UITweenCallback plain([&] { ++every; });
    f.tween->AddOnFinished(plain);
    f.tween->AddOnFinished(plain);  // already listed
    for (int run = 0; run < 3; ++run) {
        // Without the rewind the second and third runs would begin at factor 1, where the previous
        // run ended.
        f.tween->ResetToBeginning();
        f.tween->PlayForward();
        f.app.RunForUnscaled(0.2);
        EXPECT_FALSE(f.tween->enabled());
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
    f.tween->RemoveOnFinished(plain);
    f.tween->ResetToBeginning();
    f.tween->PlayForward();
    f.app.RunForUnscaled(0.2);
    EXPECT_EQ(every, 3);
}

// A callback may add another one while the list is being worked through. The newcomer must not run
// in the same finish, so late is 0 after the first run and 1 after the second.
TEST(UITweener, CallbacksAddedWhileFinishingWaitForTheNextFinish) {
    Fixture f;
    f.tween->duration = 0.1f;
    int late = 0;
    UITweenerBase* seen = nullptr;
    f.tween->AddOnFinished(UITweenCallback(
        [&] {
            // The static pointer names the finishing tween just for the duration of its callbacks;
            // afterwards it must be null again, as checked below.
            seen = UITweenerBase::current;
            f.tween->AddOnFinished([&] { ++late; });
        },
        true));
    f.tween->PlayForward();
    f.app.RunForUnscaled(0.2);
    EXPECT_EQ(seen, f.tween);
    EXPECT_EQ(UITweenerBase::current, nullptr);
    EXPECT_EQ(late, 0);
    f.tween->ResetToBeginning();
    f.tween->PlayForward();
    f.app.RunForUnscaled(0.2);
    EXPECT_EQ(late, 1);
}

// Receives the finish message by name.
class FinishReceiver : public engine::Component {
public:
    int calls = 0;
    UITweenerBase* from = nullptr;
    void OnTweenDone() {
        ++calls;
        // Read inside the handler, since the pointer to the finishing tween is cleared once the
        // callbacks are over.
        from = UITweenerBase::current;
    }
};

TEST(UITweener, FinishMessageGoesToTheReceiverByName) {
    // C++ cannot look up a member function by its name at run time, so the pair of type and method
    // name has to be registered before the tween can call it.
    engine::MethodRegistry::Register<FinishReceiver>("FinishReceiver", "OnTweenDone", &FinishReceiver::OnTweenDone);
    Fixture f;
    GameObject* receiverGo = f.app.scene().CreateGameObject("Receiver");
    auto* receiver = receiverGo->AddComponent<FinishReceiver>();
    receiverGo->AddComponent<engine::Component>();  // has no such operation: skipped quietly
    f.tween->eventReceiver = receiverGo;
    f.tween->callWhenFinished = "OnTweenDone";
    f.tween->duration = 0;
    f.tween->Play();
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->from, f.tween);
    // The plain component on the receiver lacks the method, and passing over it must not leave a
    // warning in the log.
    EXPECT_EQ(f.app.log().Count(engine::LogLevel::Warning), 0);
}

struct RectCase {
    glm::vec2 to;
    glm::vec2 end;
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << "to " << c.to.x << ", " << c.to.y; }

class UITweenerRect : public ::testing::TestWithParam<RectCase> {};

// The tween is never played by the test: being enabled, it starts on its own after the load. The
// position is checked after each frame, so fractions on the way count as failures too, not just a
// fractional end.
TEST_P(UITweenerRect, CanvasRectangleMovesInWholeUnits) {
    const RectCase& c = GetParam();
    test::TestApp app;
    engine::RectTransform* rt = nullptr;
    UITweenPosition* tween = nullptr;
    app.Load([&](Scene& s) {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s);
        rt = engine::UIFactory::CreateWidget(s, canvas->transform(), "Panel", {50, 50});
        tween = rt->gameObject()->AddComponent<UITweenPosition>();
        tween->to = {c.to.x, c.to.y, 0};
        tween->duration = 0.5f;
    });
    bool whole = true;
    for (int i = 0; i < 40; ++i) {
        app.Step();
        glm::vec2 a = rt->anchoredPosition();
        // Exact comparison is right here, since whole numbers of this size are exact in a float.
        // The results are gathered in one flag, so a fault gives one failure instead of up to
        // forty.
        whole = whole && a.x == std::round(a.x) && a.y == std::round(a.y);
    }
    EXPECT_TRUE(whole);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(rt->anchoredPosition(), c.end);
}

INSTANTIATE_TEST_SUITE_P(Moves, UITweenerRect,
                         ::testing::Values(RectCase{{10.6f, -3.3f}, {11, -3}},
                                           RectCase{{0.4f, 0.4f}, {0, 0}},  // never half a unit away: no move
                                           RectCase{{-7.5f, 2.49f}, {-7, 2}}));

struct TimeCase {
    bool ignoreTimeScale;
    float factor;
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << (c.ignoreTimeScale ? "unscaled time" : "game time"); }

class UITweenerTimeScale : public ::testing::TestWithParam<TimeCase> {};

// Under a stopped clock the unscaled tween must reach its end, while the one on game time must not
// have moved at all.
TEST_P(UITweenerTimeScale, RunsWhileGameTimeStandsStillOnlyOnUnscaledTime) {
    Fixture f;
    f.tween->ignoreTimeScale = GetParam().ignoreTimeScale;
    f.tween->duration = 0.5f;
    engine::Time::timeScale = 0;
    // Needed because the play call takes a step at once with the current frame's delta. Left over
    // from running time, that delta of 1/60 s would push the factor to about 0.033 instead of 0.
    f.app.Step();  // a frame of stopped game time
    f.tween->PlayForward();
    f.app.RunForUnscaled(1.0);
    engine::Time::timeScale = 1;
    EXPECT_FLOAT_EQ(f.tween->tweenFactor(), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Clocks, UITweenerTimeScale, ::testing::Values(TimeCase{true, 1.0f}, TimeCase{false, 0.0f}));

TEST(UITweener, DelayCountsFromEachEnabling) {
    Fixture f;
    f.tween->delay = 0.5f;
    f.tween->duration = 0.1f;
    f.tween->PlayForward();
    f.app.RunForUnscaled(0.4);
    EXPECT_FLOAT_EQ(f.tween->tweenFactor(), 0.0f);
    f.tween->SetEnabled(false);
    f.tween->SetEnabled(true);  // the wait starts again
    f.app.RunForUnscaled(0.4);
    EXPECT_FLOAT_EQ(f.tween->tweenFactor(), 0.0f);
    f.app.RunForUnscaled(0.3);
    EXPECT_FLOAT_EQ(f.tween->tweenFactor(), 1.0f);
}

TEST(UITweener, BeginReusesGroupZeroAndStartsAForwardOneShotRun) {
    Fixture f;
    // Moves the fixture's tween out of group 0, so Begin finds nothing to reuse and has to add a
    // second one. That tween is still disabled and does not compete for the position.
    f.tween->tweenGroup = 3;
    f.tween->style = Style::Loop;
    f.go->transform()->SetLocalPosition({2, 0, 0});
    UITweenPosition* t = UITweenPosition::Begin(f.go, 1.0f, {6, 0, 0});
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t, f.tween);  // the group 3 one is left alone
    EXPECT_EQ(f.go->GetComponents<UITweenPosition>().size(), 2u);
    // Begin takes the start from where the object stands at the time of the call, which is why it
    // was moved to x = 2 beforehand.
    EXPECT_EQ(t->from, glm::vec3(2, 0, 0));
    EXPECT_EQ(t->style, Style::Once);
    EXPECT_TRUE(t->enabled());
    EXPECT_EQ(UITweenPosition::Begin(f.go, 0.5f, {8, 0, 0}), t);  // now found again
    f.app.RunForUnscaled(0.6);
    EXPECT_FLOAT_EQ(f.x(), 8.0f);

    UITweenPosition* now = UITweenPosition::Begin(f.go, 0, {-1, 0, 0});
    EXPECT_FLOAT_EQ(f.x(), -1.0f);  // a zero duration applies the end at once
    EXPECT_FALSE(now->enabled());

    // Without an object there is nothing to attach a tween to, so the result is null and callers
    // have to be ready for that; the error text puts (none) in place of the object's name.
    EXPECT_EQ(UITweenAlpha::Begin(nullptr, 1, 0), nullptr);
    EXPECT_TRUE(f.app.log().Contains(engine::LogLevel::Error, "Unable to add UITweenAlpha to (none)"));
}

// A duration of 0 makes Begin apply the alpha at once, so the values can be read without stepping
// a frame. An image and a label on one object fade together; the box has no graphic of its own, so
// its child is faded instead.
TEST(UITweenAlpha, FadesImageAndTextOrTheGraphicsOfAContainer) {
    test::TestApp app;
    engine::Image* image = nullptr;
    engine::Label* text = nullptr;
    engine::Label* child = nullptr;
    GameObject* empty = nullptr;
    app.Load([&](Scene& s) {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s);
        image = engine::UIFactory::CreateImage(s, canvas->transform(), "Both", {1, 0, 0, 1}, {10, 10});
        text = image->gameObject()->AddComponent<engine::Label>();
        engine::RectTransform* box = engine::UIFactory::CreateWidget(s, canvas->transform(), "Box");
        child = engine::UIFactory::CreateLabel(s, box, "Text", "hi");
        empty = s.CreateGameObject("Nothing");
        UITweenAlpha::Begin(image->gameObject(), 0, 0.25f);
        UITweenAlpha::Begin(box->gameObject(), 0, 0.5f);
    });
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);  // only the alpha changes
    EXPECT_FLOAT_EQ(text->color().a, 0.25f);
    EXPECT_FLOAT_EQ(child->color().a, 0.5f);
    // The requested 0.1 has nowhere to go on an object without graphics. A tween is still
    // returned, and reading it gives full alpha.
    UITweenAlpha* none = UITweenAlpha::Begin(empty, 0, 0.1f);
    ASSERT_NE(none, nullptr);
    EXPECT_FLOAT_EQ(none->value(), 1.0f);  // nothing to fade reads 1
}

TEST(UITweenAlpha, FadesWorldRenderers) {
    test::TestApp app;
    engine::SpriteRenderer* sprite = nullptr;
    engine::TextMesh* mesh = nullptr;
    engine::ShapeRenderer* shape = nullptr;
    app.Load([&](Scene& s) {
        sprite = s.CreateGameObject("Sprite")->AddComponent<engine::SpriteRenderer>();
        mesh = s.CreateGameObject("Letter")->AddComponent<engine::TextMesh>();
        shape = s.CreateGameObject("Cube")->AddComponent<engine::ShapeRenderer>();
    });
    // The list's type is spelled out because the three pointers have different types, from which a
    // bare braced list could not deduce a common one.
    for (engine::Component* c : std::initializer_list<engine::Component*>{sprite, mesh, shape}) {
        UITweenAlpha* fade = UITweenAlpha::Begin(c->gameObject(), 0.5f, 0.2f);
        // Begin reads the current alpha as its start, so a 1 here shows that it found the
        // renderer's colour before any fading took place.
        EXPECT_FLOAT_EQ(fade->from, 1.0f) << c->name();
    }
    app.RunForUnscaled(0.6);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.2f);
    EXPECT_FLOAT_EQ(mesh->color().a, 0.2f);
    EXPECT_FLOAT_EQ(shape->fillColor().a, 0.2f);
}

}  // namespace
