// The widget helpers place what their options say: margins of a stretched widget, anchors and pivot, taps,
// outlines; each button style brings its own parts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/GetThemeLabel.hpp"
#include "scenes/SceneParts.hpp"
#include "support/TestApp.hpp"

namespace {

using engine::RectTransform;

// One row of the placement table: a builder and the rect values its widget must end up with. The
// builder gets the scene and the canvas transform as parent, and returns the widget as a plain
// Component, so text, plates and boxes all fit one table.
struct PlaceCase {
    const char* name;
    std::function<engine::Component*(engine::Scene&, engine::Transform*)> build;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    bool raycast;
};
// GoogleTest picks this overload up by argument lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlaceCase> {};

// Builds one widget under a fresh canvas and reads its rect back with exact comparison. That works
// because the expected numbers are handed through as given rather than computed.
TEST_P(Placement, TheWidgetSitsWhereItsOptionsPlaceIt) {
    const PlaceCase& c = GetParam();
    test::TestApp app;
    // Filled inside the load callback and read after it, so the app must outlive every check
    // below.
    engine::Component* made = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s, "Canvas");
        made = c.build(s, canvas->transform());
    });
    // Must come before the transform is read, as the next line dereferences the pointer.
    ASSERT_NE(made, nullptr);
    auto* rt = static_cast<RectTransform*>(made->transform());
    EXPECT_EQ(rt->anchorMin(), c.anchorMin);
    EXPECT_EQ(rt->anchorMax(), c.anchorMax);
    EXPECT_EQ(rt->pivot(), c.pivot);
    EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
    EXPECT_EQ(rt->anchoredPosition(), c.position);
    // Only a Graphic has a raycast target; for a component of another kind the cast gives null and
    // the case's raycast flag plays no part.
    if (auto* g = dynamic_cast<engine::Graphic*>(made)) {
        EXPECT_EQ(g->raycastTarget(), c.raycast);
    }
}

// Doubles as anchor and as pivot: with both anchors here the widget hangs on its parent's middle
// and sizeDelta is its full size.
const glm::vec2 kCentre{0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Options, Placement,
    ::testing::Values(
        PlaceCase{"TextCentred",
                  [](engine::Scene& s, engine::Transform* p) {
                      return Text(s, p, {.name = "T", .text = "x", .size = {120, 30}, .pos = {5, -7}});
                  },
                  kCentre, kCentre, kCentre, {120, 30}, {5, -7}, false},
        PlaceCase{"TextStretchedKeepsItsMargins",
                  [](engine::Scene& s, engine::Transform* p) {
                      // With anchors at 0 and 1 the rect follows the parent, so sizeDelta is a
                      // difference and not a size: -24 across with a centred pivot leaves 12 units
                      // free on each side, then pos moves the whole rect 3 to the right.
                      return Text(s, p, {.name = "T", .size = {-24, 0}, .pos = {3, 0}, .stretch = true});
                  },
                  {0, 0}, {1, 1}, kCentre, {-24, 0}, {3, 0}, false},
        PlaceCase{"TextThatTakesTaps",
                  [](engine::Scene& s, engine::Transform* p) {
                      // No size given, so this case also pins the default text size of 300 by 40.
                      return Text(s, p, {.name = "T", .taps = true});
                  },
                  kCentre, kCentre, kCentre, {300, 40}, {0, 0}, true},
        PlaceCase{"PlateAnchoredWithPivot",
                  [](engine::Scene& s, engine::Transform* p) {
                      // Anchored along the parent's top edge with the pivot at its own top: the
                      // width follows the parent, the height is 92, and the top edge sits 4 below
                      // the parent's.
                      return Plate(s, p, {.name = "P", .size = {0, 92}, .pos = {0, -4},
                                          .anchors = Anchors{{0, 1}, {1, 1}}, .pivot = glm::vec2(0.5f, 1)});
                  },
                  {0, 1}, {1, 1}, {0.5f, 1}, {0, 92}, {0, -4}, false},
        PlaceCase{"PlateThatTakesTaps",
                  [](engine::Scene& s, engine::Transform* p) {
                      return Plate(s, p, {.name = "P", .size = {10, 20}, .taps = true});
                  },
                  kCentre, kCentre, kCentre, {10, 20}, {0, 0}, true},
        PlaceCase{"BoxAnchored",
                  [](engine::Scene& s, engine::Transform* p) {
                      // Both anchors are the same point, three quarters across, so the box keeps
                      // its 150 by 72 whatever the parent's size.
                      return Box(s, p, "B", {150, 72}, {9, -4}, Anchors{{0.75f, 0.5f}, {0.75f, 0.5f}});
                  },
                  {0.75f, 0.5f}, {0.75f, 0.5f}, kCentre, {150, 72}, {9, -4}, false},
        PlaceCase{"DimLayerFillsAndTakesTaps",
                  [](engine::Scene& s, engine::Transform* p) {
                      // Takes neither size nor position: it has to cover the parent exactly and
                      // catch taps, which keeps them from what lies beneath.
                      return DimLayer(s, p, "D", engine::Color{0, 0, 0, 0.5f});
                  },
                  {0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Two plates that differ only in the outline options, so a default outline creeping into the
// helper shows up on the plain one.
TEST(PlateOptions, AnOutlineOnlyWhenGiven) {
    test::TestApp app;
    engine::Image *plain = nullptr, *edged = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::Transform* root = engine::UIFactory::CreateCanvas(s, "Canvas")->transform();
        plain = Plate(s, root, {.name = "Plain"});
        edged = Plate(s, root, {.name = "Edged", .outline = engine::Color{1, 0, 0, 1}, .outlineWidth = 3});
    });
    EXPECT_EQ(plain->outlineWidth, 0);
    EXPECT_EQ(edged->outlineWidth, 3);
    EXPECT_EQ(edged->outlineColor(), (engine::Color{1, 0, 0, 1}));
}

// One row for each button style, with the parts it must bring: a separate lip object, a gradient
// on the face, and the two theme components.
struct StyleCase {
    const char* name;
    ButtonStyle style;
    bool lip, gradient, themed;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class Styles : public ::testing::TestWithParam<StyleCase> {};

// Builds the same button in each style, so every difference found comes from the style alone. The
// parts that are not expected are checked as absent too.
TEST_P(Styles, EachStyleBringsItsParts) {
    const StyleCase& c = GetParam();
    test::TestApp app;
    engine::Button* b = nullptr;
    engine::Transform* root = nullptr;
    app.Load([&](engine::Scene& s) {
        root = engine::UIFactory::CreateCanvas(s, "Canvas")->transform();
        // The font size and the switched-off focus are set away from plain values so that the last
        // two checks prove the options reach the label and the navigation mode.
        b = Button(s, root, {.name = "Go", .text = "Go", .size = {200, 60}, .pos = {0, 40}, .fontSize = 31,
                             .style = c.style, .focusable = false});
    });
    ASSERT_NE(b, nullptr);
    // The lip is looked up under the canvas root, not under the button, by the button's name with
    // "Lip" added: "Go" gives "GoLip".
    engine::Transform* lip = root->Find("GoLip");
    EXPECT_EQ(lip != nullptr, c.lip);
    if (lip) {
        // The button stands at y 40 and its lip at 34, so the lip shows 6 units below the face.
        EXPECT_EQ(static_cast<RectTransform*>(lip)->anchoredPosition(), glm::vec2(0, 34));
    }
    EXPECT_EQ(static_cast<engine::Image*>(b->targetGraphic.Get())->useGradient, c.gradient);
    EXPECT_EQ(b->GetComponent<GetThemeButton>() != nullptr, c.themed);
    ASSERT_NE(b->label(), nullptr);
    // Button and label each carry their own theme component, and a style has both or neither.
    EXPECT_EQ(b->label()->GetComponent<GetThemeLabel>() != nullptr, c.themed);
    EXPECT_EQ(b->label()->fontSize(), 31);
    EXPECT_EQ(b->navigation, engine::Selectable::Navigation::None);
}

// The last argument turns each row's name into the test's name, so the names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, Styles,
                         ::testing::Values(StyleCase{"Flat", ButtonStyle::Flat, false, false, false},
                                           StyleCase{"Themed", ButtonStyle::Themed, false, false, true},
                                           StyleCase{"Raised", ButtonStyle::Raised, true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
