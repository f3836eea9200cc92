/*
 * Checks the drawn image itself, through screenshots saved as PNG and read back. The Screenshot
 * tests cover the file: new folders, size, letterboxing and a path that cannot be written. The
 * Render and RenderOrder tests place plain coloured boxes and probe single pixels to learn where
 * things land and which one is on top. AddBox builds the boxes, Curtain is an overlay that fills
 * the screen, and Shot saves and loads in one step; a frame must have run first, so that there is
 * something to capture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "RenderHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"

using namespace engine;

namespace {
// The form Picture stores, without alpha, so the values compare directly.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0x000000;

ShapeRenderer* AddBox(Scene& s, const std::string& name, glm::vec2 pos, glm::vec2 size, Color c, int layer = 0,
                      int order = 0) {
    auto* go = s.CreateGameObject(name);
    go->transform()->SetLocalPosition({pos, 0});
    auto* r = go->AddComponent<ShapeRenderer>();
    r->size = size;
    r->SetFillColor(c);
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// Covers the whole screen in screen space, whatever the world holds.
class Curtain : public Drawable {
public:
    Color color = Color::White();
    // Puts the curtain after the world whatever its sortingLayer says.
    bool IsOverlay() const override { return true; }
    void Draw(RenderContext& ctx, const Camera&) override {
        ctx.FillRect({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, color);
    }
};

Picture Shot(RenderHarness& h, const std::string& name) {
    // Each call empties the "shot" folder again, which is fine because the picture is in memory
    // before Shot returns.
    auto file = TempDir("shot") / name;
    // EXPECT and not ASSERT, since gtest's fatal checks need a function returning void.
    EXPECT_TRUE(h.platform().SaveScreenshot(file));
    Picture p;
    EXPECT_TRUE(LoadPicture(file, p)) << file;
    return p;
}
}  // namespace

TEST(Screenshot, WritesAPngOfTheScreenInNewFolders) {
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        AddBox(s, "Tile", {0, 0}, {2, 2}, Color(0.95f, 0.45f, 0.2f));
        auto* t = s.CreateGameObject("Letter")->AddComponent<TextMesh>();
        t->SetText("W");
        t->font = "bold";
    });
    h.Frames(2);
    // Neither "deep" nor "er" exists yet, so the save has to create both.
    auto file = TempDir("png") / "deep" / "er" / "shot.png";
    ASSERT_TRUE(h.platform().SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // The eight-byte PNG signature. The length is passed explicitly for both strings, so the
    // comparison covers exactly eight bytes.
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    Picture p;
    ASSERT_TRUE(LoadPicture(file, p));
    EXPECT_EQ(p.w, 540);
    EXPECT_EQ(p.h, 960);
    std::set<uint32_t> colours(p.px.begin(), p.px.end());
    EXPECT_GT(colours.size(), 10u) << "background, tile, letter and their soft edges";
    // The tile spans 192 pixels around the centre, columns 174 to 366, so this corner shows
    // background.
    EXPECT_EQ(p.At(5, 5), kBlack);
}

TEST(Screenshot, ALetterboxedScreenIsTheGameRectangle) {
    SdlPlatformOptions po;
    // The window is wider than the 540 by 960 field, so height sets the scale: 600 * 540 / 960 =
    // 337.5, which comes out as 338.
    po.windowWidth = 800;
    po.windowHeight = 600;
    RenderHarness h([](Scene& s) { AddCamera(s); }, po);
    h.Frames(1);
    Picture p = Shot(h, "letterbox.png");
    EXPECT_EQ(p.w, 338);
    EXPECT_EQ(p.h, 600);
}

TEST(Screenshot, UnwritableFileFailsWithAMessage) {
    RenderHarness h([](Scene& s) { AddCamera(s); });
    h.Frames(1);
    auto dir = TempDir("blocked");
    // A regular file stands where the path needs a folder, so the save fails whatever the
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "file") << "x";
    LogCapture log;
    EXPECT_FALSE(h.platform().SaveScreenshot(dir / "file" / "shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error, "screenshot"), 1);
}

// World positions map through the camera with y up; the pose's turn and scale apply.
TEST(Render, WorldPoseReachesTheRightPixels) {
    RenderHarness h([](Scene& s) {
        AddCamera(s);  // 10 units high: 96 pixels per unit
        AddBox(s, "UpperRight", {2, 3}, {0.5f, 0.5f}, Color(1, 0, 0));
        // Two units long and 0.2 thick; after the quarter turn it reaches 1 unit up and down but
        // only 0.1 to each side. A point 0.8 above its centre is therefore green and one 0.8 to
        // the right is black.
        auto* bar = AddBox(s, "Bar", {-2, -3}, {2, 0.2f}, Color(0, 1, 0));
        bar->transform()->SetLocalRotation(FromZAngleDegrees(90));
        auto* big = AddBox(s, "Scaled", {-3, 1}, {0.2f, 0.2f}, Color(0, 0, 1));
        big->transform()->SetLocalScale({4, 4, 1});
    });
    h.Frames(1);
    Picture p = Shot(h, "pose.png");
    // The middle of the 540 by 960 screen, and 960 pixels over 10 units. The box at (2, 3) is thus
    // probed at screen point (462, 768).
    const float cx = 270, cy = 480, ppu = 96;
    EXPECT_EQ(p.AtScreen(cx + 2 * ppu, cy + 3 * ppu), kRed);
    EXPECT_EQ(p.AtScreen(cx + 2 * ppu, cy - 3 * ppu), kBlack) << "no mirror image below";
    // The turned bar stands upright.
    EXPECT_EQ(p.AtScreen(cx - 2 * ppu, cy - 3 * ppu + 0.8f * ppu), kGreen);
    EXPECT_EQ(p.AtScreen(cx - 2 * ppu + 0.8f * ppu, cy - 3 * ppu), kBlack);
    // Scaled by four: 0.8 units wide.
    EXPECT_EQ(p.AtScreen(cx - 3 * ppu + 0.35f * ppu, cy + ppu), kBlue);
    // The half width is 0.4 units, so 0.35 from the centre is inside and 0.45 is outside.
    EXPECT_EQ(p.AtScreen(cx - 3 * ppu + 0.45f * ppu, cy + ppu), kBlack);
}

struct OrderCase {
    const char* name;
    int layerA, orderA, layerB, orderB;
    bool disableB;
    uint32_t expected;  // A is red and made first, B green
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of OrderCase;
// failures then show the case name and not raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class RenderOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RenderOrder, LaterInLayerOrderAndCreationIsOnTop) {
    const OrderCase c = GetParam();
    RenderHarness h([&](Scene& s) {
        AddCamera(s);
        AddBox(s, "A", {0, 0}, {2, 2}, Color(1, 0, 0), c.layerA, c.orderA);
        auto* b = AddBox(s, "B", {0, 0}, {2, 2}, Color(0, 1, 0), c.layerB, c.orderB);
        // With equal keys B would be on top, having been made later, so red proves that it was
        // skipped.
        if (c.disableB) b->SetEnabled(false);
    });
    h.Frames(1);
    // Both boxes cover the centre, so this pixel has the colour of whichever was drawn last.
    EXPECT_EQ(Shot(h, std::string(c.name) + ".png").AtScreen(270, 480), c.expected);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation. In "layerBeatsOrder" A wins with layer 1 although its order is -5 against 9.
INSTANTIATE_TEST_SUITE_P(Cases, RenderOrder,
                         ::testing::Values(OrderCase{"creation", 0, 0, 0, 0, false, kGreen},
                                           OrderCase{"order", 0, 1, 0, 0, false, kRed},
                                           OrderCase{"layerBeatsOrder", 1, -5, 0, 9, false, kRed},
                                           OrderCase{"negativeLayer", 0, 0, -1, 0, false, kRed},
                                           OrderCase{"disabled", 0, 0, 0, 0, true, kRed}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(Render, OverlaysComeAfterTheWorldAndInactiveObjectsAreSkipped) {
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        AddBox(s, "World", {0, 0}, {2, 2}, Color(1, 0, 0), 1000, 1000);
        auto* curtain = s.CreateGameObject("Curtain")->AddComponent<Curtain>();
        // The keys favour the box as strongly as they can here, 1000 against -1000, so only the
        // overlay rule can make the centre blue.
        curtain->sortingLayer = -1000;
        curtain->color = Color(0, 0, 1);
    });
    h.Frames(1);
    EXPECT_EQ(Shot(h, "overlay.png").AtScreen(270, 480), kBlue);
    // With the curtain inactive, the box beneath must show again in the next frame.
    h.scene().Find("Curtain")->SetActive(false);
    h.Frames(1);
    EXPECT_EQ(Shot(h, "overlay2.png").AtScreen(270, 480), kRed);
}
