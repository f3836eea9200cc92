/*
 * Checks how a 9:16 game rectangle is fitted into a window and how positions travel between
 * window, screen and world. The fit cases call Letterbox::Fit directly with numbers; the other
 * tests start a harness and feed hand-made SDL events to the platform, then read the result from
 * the static Input state. Window y runs down and screen y runs up, so the expected values flip y.
 * Input::BeginFrame opens a new input frame and must come before the events that belong to it.
 */
#include <gtest/gtest.h>

#include "RenderHarness.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/Screen.hpp"

using namespace engine;

// One output size in pixels, the window size in window units, and the rectangle expected in output
// pixels with y from the top. Output and window differ on high-density displays, where one window
// unit covers several pixels.
struct FitCase {
    const char* name;
    int outW, outH, winW, winH;
    int x, y, w, h;
};
// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes, so it must stay in the namespace of FitCase.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, LargestFieldRectangleCentred) {
    const FitCase& c = GetParam();
    // For 800x600 the height limits: 600 * 540 / 960 = 337.5, expected as 338, leaving (800 - 338)
    // / 2 = 231 on the left. For 2000x1000 the width 562.5 becomes 563, and the left margin 718.5
    // is expected as 718.
    Letterbox b = Letterbox::Fit(540, 960, c.outW, c.outH, c.winW, c.winH);
    EXPECT_EQ(b.x(), c.x);
    EXPECT_EQ(b.y(), c.y);
    EXPECT_EQ(b.width(), c.w);
    EXPECT_EQ(b.height(), c.h);
    // Window corners of the game rectangle are the screen's corners, with the origin at the bottom left.
    const float sx = static_cast<float>(c.winW) / static_cast<float>(c.outW);
    const float sy = static_cast<float>(c.winH) / static_cast<float>(c.outH);
    // The expected rectangle is in output pixels, so its corners are scaled to window units first.
    // In highDensityWide sx is 0.5, and the left edge 718 is window x 359.
    glm::vec2 bottomLeft = b.WindowToScreen({static_cast<float>(c.x) * sx, static_cast<float>(c.y + c.h) * sy});
    glm::vec2 topRight = b.WindowToScreen({static_cast<float>(c.x + c.w) * sx, static_cast<float>(c.y) * sy});
    EXPECT_NEAR(bottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0, 1e-3);
    EXPECT_NEAR(topRight.x, c.w, 1e-3);
    EXPECT_NEAR(topRight.y, c.h, 1e-3);
}

// The case name becomes part of the test name, so it must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(FitCase{"exact", 540, 960, 540, 960, 0, 0, 540, 960},
                                           FitCase{"wide", 800, 600, 800, 600, 231, 0, 338, 600},
                                           FitCase{"tall", 540, 1200, 540, 1200, 0, 120, 540, 960},
                                           FitCase{"highDensity", 1080, 1920, 540, 960, 0, 0, 1080, 1920},
                                           FitCase{"highDensityWide", 2000, 1000, 1000, 500, 718, 0, 563, 1000}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Size 8 means a view 16 units high on 600 pixels, about 0.027 units a pixel, so a tolerance of
// 0.02 stays below one pixel. Here output and window have the same size, which is why
// ScreenToOutput can be compared with the window point itself.
TEST(Letterbox, ScreenToWorldAndBackThroughTheWindow) {
    SdlPlatformOptions po;
    po.windowWidth = 800;
    po.windowHeight = 600;
    RenderHarness h([](Scene& s) { AddCamera(s, 8); }, po);
    const Letterbox& b = h.platform().layout();
    ASSERT_EQ(Screen::width, 338);
    ASSERT_EQ(Screen::height, 600);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The window's centre is the camera's centre; the game rectangle's top left is the view's top left.
    glm::vec3 centre = cam->ScreenToWorldPoint(glm::vec3(b.WindowToScreen({400, 300}), 0));
    EXPECT_NEAR(centre.x, 0, 0.02);
    EXPECT_NEAR(centre.y, 0, 0.02);
    glm::vec3 topLeft = cam->ScreenToWorldPoint(glm::vec3(b.WindowToScreen({231, 0}), 0));
    EXPECT_NEAR(topLeft.x, -cam->viewWidth() / 2, 0.02);
    EXPECT_NEAR(topLeft.y, 8, 0.02);
    for (glm::vec2 w : {glm::vec2{250, 20}, glm::vec2{400, 599}, glm::vec2{560, 123}}) {
        glm::vec3 world = cam->ScreenToWorldPoint(glm::vec3(b.WindowToScreen(w), 0));
        glm::vec2 back = b.ScreenToOutput(glm::vec2(cam->WorldToScreenPoint(world)));
        EXPECT_NEAR(back.x, w.x, 1e-3);
        EXPECT_NEAR(back.y, w.y, 1e-3);
    }
}

TEST(Letterbox, MouseAndFingersArriveInScreenCoordinates) {
    SdlPlatformOptions po;
    po.windowWidth = 800;
    po.windowHeight = 600;
    RenderHarness h([](Scene& s) { AddCamera(s); }, po);
    auto& p = h.platform();
    bool quit = false;
    Input::BeginFrame(0);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Ten pixels right of the game rectangle's left edge and twenty above the window's bottom,
    // hence screen (10, 20).
    e.button.x = 231 + 10;
    e.button.y = 600 - 20;
    p.HandleEvent(e, quit);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));

    // A touch's copy as a mouse event is ignored; the finger itself drives the pointer.
    Input::BeginFrame(0.1);
    SDL_Event synthetic = e;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.x = 700;
    p.HandleEvent(synthetic, quit);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 800 = 400, less the 231 margin
    // is 169, and 0.25 * 600 = 150 from the top is 450 from the bottom. SDL's finger id 77 is
    // expected to come out as 0.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    p.HandleEvent(f, quit);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 400 - 231, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 450, 1e-3);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Input::GetTouch(0).position);

    // The same event is reused, so the id still matches the finger that went down. No new input
    // frame has begun, so the ended touch can still be read at index 0.
    f.type = SDL_FINGERUP;
    p.HandleEvent(f, quit);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(quit);

    // A finger made up from the mouse is no second press.
    Input::BeginFrame(0.2);
    SDL_Event mouseFinger{};
    mouseFinger.type = SDL_FINGERDOWN;
    mouseFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    mouseFinger.tfinger.fingerId = 78;
    mouseFinger.tfinger.x = 0.5f;
    mouseFinger.tfinger.y = 0.5f;
    p.HandleEvent(mouseFinger, quit);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(Letterbox, KeysAndQuit) {
    RenderHarness h([](Scene& s) { AddCamera(s); });
    auto& p = h.platform();
    bool quit = false;
    Input::BeginFrame(0);
    struct KeyCase {
        SDL_Keycode sym;
        KeyCode key;
    };
    // The presses share one input frame, since BeginFrame is not called between them. Escape is
    // among them, and quit must still be false afterwards.
    for (KeyCase k : {KeyCase{SDLK_q, KeyCode::Q}, KeyCase{SDLK_RETURN, KeyCode::Return},
                      KeyCase{SDLK_KP_ENTER, KeyCode::Return}, KeyCase{SDLK_BACKSPACE, KeyCode::Backspace},
                      KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_7, KeyCode::Alpha7},
                      KeyCase{SDLK_F5, KeyCode::F5}, KeyCase{SDLK_LEFT, KeyCode::LeftArrow}}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k.sym;
        p.HandleEvent(e, quit);
        EXPECT_TRUE(Input::GetKeyDown(k.key)) << SDL_GetKeyName(k.sym);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL delivers typed text as UTF-8 in a fixed array inside the event. The letter takes two
    // bytes, so this also covers input beyond ASCII.
    SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
    p.HandleEvent(text, quit);
    EXPECT_EQ(Input::inputString(), "é");
    EXPECT_FALSE(quit);
    SDL_Event close{};
    close.type = SDL_QUIT;
    p.HandleEvent(close, quit);
    EXPECT_TRUE(quit);
}
