// The three palettes as a player with a colour-vision difference sees them: screenshots of a game (a
// selected, a hinted and a plain cube) and of the menus, their pixels put through a simulation of
// protanopia, deuteranopia and tritanopia, then measured. Also: switching re-colours the open screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/LevelSelectButton.hpp"
#include "menus/MainMenu.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/D.hpp"
#include "scenes/Theme.hpp"
#include "settings/Settings.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/OffscreenPlatform.hpp"
#include "world/Alphabet.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Thresholds. A selected or hinted cube against a plain one: the mean colour of the cube with its frame
// differs by at least kCubeDeltaE (CIE 1976 Delta E; 2.3 is a just-noticeable difference), and the ring
// around it (halo and frame) against the plain cube's surroundings reaches kRingContrast (the 3:1 that
// WCAG asks of marks that are not text). Main labels against their card: kTextContrast, WCAG's 4.5:1.
constexpr double kCubeDeltaE = 15.0;
constexpr double kRingContrast = 3.0;
constexpr double kTextContrast = 4.5;

// Simulated dichromacy, severity 1, on linear RGB: Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009, table of matrices, severity 1.0.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

struct Lin {
    double r = 0, g = 0, b = 0;
};
double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
Lin Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }
Lin Simulate(const Vision& v, Lin c) {
    auto row = [&](int i) { return std::clamp(v.m[i][0] * c.r + v.m[i][1] * c.g + v.m[i][2] * c.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}
// WCAG 2 relative luminance and contrast.
double Luminance(Lin c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
double Contrast(Lin a, Lin b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// CIELAB (D65) and CIE 1976 Delta E.
std::array<double, 3> Lab(Lin c) {
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double DeltaE(Lin a, Lin b) {
    const auto p = Lab(a), q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    // Screen coordinates: origin at the bottom left.
    Color At(int x, int y) const {
        x = std::clamp(x, 0, s->w - 1);
        y = std::clamp(s->h - 1 - y, 0, s->h - 1);
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + 4 * x;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
    // Mean linear colour of the pixels of [x0, x1) x [y0, y1) for which inside(x, y) holds.
    template <class Pred>
    Lin Mean(int x0, int y0, int x1, int y1, Pred inside) const {
        Lin sum;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (inside(x, y)) {
                    const Lin l = Linear(At(x, y));
                    sum.r += l.r, sum.g += l.g, sum.b += l.b, ++n;
                }
        return n ? Lin{sum.r / n, sum.g / n, sum.b / n} : Lin{};
    }
    // Each pixel line of a rectangle that holds text of colour `text`: its most frequent pixel apart from
    // the text and its edges (the face behind the text on that line), where that covers a quarter of it.
    std::vector<Color> FacesBehind(const engine::ScreenRect& r, Color text) const {
        auto far = [&](Color c) { return std::abs(c.r - text.r) + std::abs(c.g - text.g) + std::abs(c.b - text.b); };
        std::vector<Color> out;
        // Two lines in from the top and the bottom: the face's smoothed rim.
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.h) - 2; ++y) {
            std::map<uint32_t, int> count;
            bool holdsText = false;
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const Color c = At(x, y);
                if (far(c) < 0.1f) holdsText = true;
                if (far(c) > 0.3f)
                    ++count[(static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                            static_cast<uint32_t>(c.b * 255)];
            }
            if (!holdsText || count.empty()) continue;
            const auto best = std::max_element(count.begin(), count.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            // A line along the face's rounded edge, or past it, shows no face to speak of.
            if (best->second < r.w / 4) continue;
            out.push_back({((best->first >> 16) & 0xFF) / 255.0f, ((best->first >> 8) & 0xFF) / 255.0f,
                           (best->first & 0xFF) / 255.0f, 1.0f});
        }
        return out;
    }
    // The most frequent pixel of a rectangle: a label's card.
    Color Mode(const engine::ScreenRect& r) const {
        std::map<uint32_t, int> count;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const Color c = At(x, y);
                ++count[(static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                        static_cast<uint32_t>(c.b * 255)];
            }
        uint32_t best = 0;
        int most = -1;
        for (auto [k, n] : count)
            if (n > most) best = k, most = n;
        return {((best >> 16) & 0xFF) / 255.0f, ((best >> 8) & 0xFF) / 255.0f, (best & 0xFF) / 255.0f, 1.0f};
    }
};

bool Under(engine::GameObject* go, engine::GameObject* root) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

struct PaletteCase {
    int palette;
    const char* name;
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class PaletteLooks : public ::testing::TestWithParam<PaletteCase> {
protected:
    void SetUp() override { SceneLoader::ResetRequest(); }
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
    }
    bool Attach(test::TestApp& app) { return test::AttachOffscreen(app.app(), why_, 540, 960); }
    // The next frame as a picture; kept under VORNEL_LOOK_DIR when that names a folder.
    std::unique_ptr<Picture> Shoot(test::TestApp& app, const std::string& name) {
        const fs::path file = app.dir() / (name + ".png");
        app.app().RequestScreenshot(file);
        app.Step(1);
        if (const char* keep = std::getenv("VORNEL_LOOK_DIR"))
            fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
        auto p = std::make_unique<Picture>(file);
        if (!p->s) ADD_FAILURE() << "no picture " << file;
        return p;
    }

    // Every main label of the scene (drawn, opaque, 18 units and up; under `root` when given: the screen on
    // top) against the card under it, as pixels of the picture: the card is the label's most frequent
    // pixel, the text the label's colour over it. Labels on buttons count too, but not those of disabled
    // buttons. The default palette must pass with normal colour vision (its simulated contrasts are measured
    // and shown); the other two must pass throughout. Smaller labels count where `minFontSize` says so.
    void ExpectReadable(engine::Scene& scene, const Picture& pic, const char* screen, engine::GameObject* root = nullptr,
                        int minFontSize = 18) {
        int checked = 0;
        double worst = 1e9, worstButton = 1e9, worstSimulated = 1e9;
        std::string worstName;
        for (engine::Label* l : scene.FindObjectsOfType<engine::Label>()) {
            if (!l->isActiveAndEnabled() || l->printedText().empty() || l->fontSize() < minFontSize) continue;
            if (root && !Under(l->gameObject(), root)) continue;
            engine::Transform* up = l->transform()->parent();
            engine::Button* owner = up ? up->gameObject()->GetComponent<engine::Button>() : nullptr;
            // Its own label or another line on its face (a level button's name, status and goal).
            const bool onButton = owner != nullptr;
            // An inactive control's label is exempt (it stays greyed).
            if (onButton && !owner->interactable()) continue;
            const Color c = l->drawColor();
            if (c.a < 0.9f || !l->canvas()) continue;
            const engine::ScreenRect r = static_cast<engine::RectTransform*>(l->transform())->GetScreenRect();
            if (r.w < 4 || r.h < 4 || r.x < 0 || r.y < 0 || r.x + r.w > engine::Screen::width ||
                r.y + r.h > engine::Screen::height)
                continue;
            // A button's face may be a gradient: its label is measured on each line of the face it covers.
            std::vector<Color> cards = onButton ? pic.FacesBehind(r, c) : std::vector<Color>{};
            if (cards.empty()) cards.push_back(pic.Mode(r));
            const Color card = cards.front();
            const Color text{c.r * c.a + card.r * (1 - c.a), c.g * c.a + card.g * (1 - c.a),
                             c.b * c.a + card.b * (1 - c.a), 1};
            // The mode of a rectangle the text fills is the text: such a label says nothing of its card.
            if (std::abs(text.r - card.r) + std::abs(text.g - card.g) + std::abs(text.b - card.b) < 0.02f) continue;
            ++checked;
            for (const Vision& v : kVisions) {
                double k = 1e9;
                Color under = card;
                for (const Color& face : cards)
                    if (const double f = Contrast(Simulate(v, Linear(text)), Simulate(v, Linear(face))); f < k) k = f, under = face;
                if (GetParam().palette == 0 && &v != &kVisions[0]) {
                    worstSimulated = std::min(worstSimulated, k);
                    continue;
                }
                if (onButton) worstButton = std::min(worstButton, k);
                if (k < worst) worst = k, worstName = "\"" + l->printedText() + "\" " + v.name;
                EXPECT_GE(k, kTextContrast) << GetParam().name << ", " << screen << ": \"" << l->printedText()
                                            << "\" (" << l->gameObject()->name() << ", " << c.r << " " << c.g << " " << c.b
                                            << " on " << under.r << " " << under.g << " " << under.b << ") under " << v.name;
            }
        }
        EXPECT_GT(checked, 1) << screen;
        std::printf("[ contrast ] %s %-10s %d labels, lowest text contrast %.2f:1 (%s)", GetParam().name, screen,
                    checked, worst, worstName.c_str());
        if (worstButton < 1e9) std::printf(", lowest on a button %.2f:1", worstButton);
        if (worstSimulated < 1e9) std::printf(", lowest simulated %.2f:1", worstSimulated);
        std::printf("\n");
    }

    std::string why_;
};

// A cube's rectangle on the screen (its collider's), and how far its halo reaches past it, in pixels.
struct CubeBox {
    int x0, y0, x1, y1, ring;
};
CubeBox BoxOf(engine::GameObject* cube, const engine::Camera& cam) {
    auto* shape = cube->transform()->Find("Cube")->gameObject()->GetComponent<engine::ShapeRenderer>();
    const glm::vec3 c = shape->transform()->position();
    const glm::vec2 half = shape->size * 0.5f;
    const glm::vec3 lo = cam.WorldToScreenPoint(c - glm::vec3(half, 0)), hi = cam.WorldToScreenPoint(c + glm::vec3(half, 0));
    const int ring = static_cast<int>(std::lround((Alphabet::kHaloWidth + Alphabet::kOutlineGlowWidth * 0.5f) *
                                                  (hi.x - lo.x) / shape->size.x));
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y), ring};
}

TEST_P(PaletteLooks, SelectedAndHintedCubesStandOutUnderEachColourVision) {
    test::GameSceneFixture f(3);
    if (!Attach(f.app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    Theme::SetPalette(GetParam().palette);
    f.Load();
    // One letter, so one cube colour: a plain, a selected and a hinted cube, apart from each other.
    engine::GameObject* plain = f.Place(u'E', {-1.8f, -2.0f});
    engine::GameObject* selected = f.Place(u'E', {0.0f, -2.0f});
    engine::GameObject* hinted = f.Place(u'E', {1.8f, -2.0f});
    f.RunFor(1.0);
    selected->GetComponent<Alphabet>()->SetTextGlow(true);
    hinted->GetComponent<Alphabet>()->SetHintMark(true);
    hinted->GetComponent<Alphabet>()->SetTextGlow(true);
    f.RunFor(1.0);  // the punches are over
    auto pic = Shoot(f.app, std::string("palette_game_") + GetParam().name);
    ASSERT_TRUE(pic->s);
    ExpectReadable(f.app.scene(), *pic, "game");
    auto* cam = f.app.scene().FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);

    // The cube with everything it draws around itself, and the ring of it outside the face.
    auto whole = [&](engine::GameObject* go) {
        const CubeBox b = BoxOf(go, *cam);
        return pic->Mean(b.x0 - b.ring, b.y0 - b.ring, b.x1 + b.ring, b.y1 + b.ring, [](int, int) { return true; });
    };
    auto ring = [&](engine::GameObject* go) {
        const CubeBox b = BoxOf(go, *cam);
        return pic->Mean(b.x0 - b.ring, b.y0 - b.ring, b.x1 + b.ring, b.y1 + b.ring, [&](int x, int y) {
            return x < b.x0 + 1 || x >= b.x1 - 1 || y < b.y0 + 1 || y >= b.y1 - 1;
        });
    };
    const Lin plainAll = whole(plain), plainRing = ring(plain);
    for (const Vision& v : kVisions) {
        for (auto [go, what] : {std::pair{selected, "selected"}, std::pair{hinted, "hinted"}}) {
            const double de = DeltaE(Simulate(v, whole(go)), Simulate(v, plainAll));
            const double k = Contrast(Simulate(v, ring(go)), Simulate(v, plainRing));
            std::printf("[ cubes    ] %s %-12s %-8s vs plain: Delta E %5.1f, ring contrast %.2f:1\n", GetParam().name,
                        v.name, what, de, k);
            EXPECT_GE(de, kCubeDeltaE) << GetParam().name << ", " << what << " cube under " << v.name;
            EXPECT_GE(k, kRingContrast) << GetParam().name << ", " << what << " cube's ring under " << v.name;
        }
    }
    // The hint is told from the selection by its dot, whatever the colours.
    EXPECT_TRUE(hinted->transform()->Find("HintMark")->gameObject()->GetComponent<engine::ShapeRenderer>()->enabled());
    EXPECT_FALSE(selected->transform()->Find("HintMark")->gameObject()->GetComponent<engine::ShapeRenderer>()->enabled());

    f.game->ChangeGameStateToPause();
    f.app.RunForUnscaled(0.5);
    auto pause = Shoot(f.app, std::string("palette_pause_") + GetParam().name);
    ASSERT_TRUE(pause->s);
    ExpectReadable(f.app.scene(), *pause, "pause", f.ui.m_MenuManager->m_PauseMenu.Get());
}

TEST_P(PaletteLooks, MainLabelsReachFourAndAHalfToOneOnTheirCards) {
    test::TestApp app;
    if (!Attach(app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    Theme::ChoosePalette(GetParam().palette);
    auto list = MakeBuildList();
    app.LoadBuildList(list, 0);
    app.Step(100);
    auto home = Shoot(app, std::string("palette_home_") + GetParam().name);
    ASSERT_TRUE(home->s);
    ExpectReadable(app.scene(), *home, "home");
    auto* click = app.scene().FindObjectOfType<MainMenuClickManager>();
    ASSERT_NE(click, nullptr);
    click->ShowSettingsMenu();
    app.Step(2);
    UINotificationMgr::I()->DisableUserAlertMsg();
    auto settings = Shoot(app, std::string("palette_settings_") + GetParam().name);
    ASSERT_TRUE(settings->s);
    ExpectReadable(app.scene(), *settings, "settings");

    app.LoadBuildList(list, 2);
    app.Step(30);
    auto classic = Shoot(app, std::string("palette_classic_") + GetParam().name);
    ASSERT_TRUE(classic->s);
    ExpectReadable(app.scene(), *classic, "classic");

    // The levels, one in each status: every line of every button (the goal's smaller one too).
    using S = LevelFinishStatus;
    const S statuses[] = {S::Finished, S::Skipped, S::Unlocked};
    for (int n = 1; n <= 3; ++n)
        app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(statuses[n - 1]));
    ASSERT_NE(MainMenu::I(), nullptr);
    MainMenu::I()->GotoLevelSelectMenu();
    app.Step(2);
    auto levels = Shoot(app, std::string("palette_levels_") + GetParam().name);
    ASSERT_TRUE(levels->s);
    ExpectReadable(app.scene(), *levels, "levels", MainMenu::I()->screens.menu_LevelSelect.Get(), 16);
    // The colour-safe faces stay apart under each colour vision (the status line says it in words too).
    std::map<S, Color> faces;
    for (LevelSelectButton* b : app.scene().FindObjectsOfType<LevelSelectButton>()) {
        ASSERT_NE(b->label_Status.Get(), nullptr);
        EXPECT_FALSE(b->label_Status->text().empty()) << "level " << b->level << " says its status";
        const auto r = static_cast<engine::RectTransform*>(b->label_Status->transform())->GetScreenRect();
        const auto behind = levels->FacesBehind(r, b->label_Status->drawColor());
        if (!behind.empty()) faces[ClassicLevels::Status(b->level)] = behind.front();
    }
    ASSERT_EQ(faces.size(), 4u);
    for (const Vision& v : kVisions) {
        double least = 1e9;
        for (auto a = faces.begin(); a != faces.end(); ++a)
            for (auto b = std::next(a); b != faces.end(); ++b)
                least = std::min(least, DeltaE(Simulate(v, Linear(a->second)), Simulate(v, Linear(b->second))));
        std::printf("[ levels   ] %s %-12s faces apart by Delta E %.1f and more\n", GetParam().name, v.name, least);
        if (GetParam().palette == 1) {
            EXPECT_GE(least, kCubeDeltaE) << "level faces under " << v.name;
        }
    }
}

// An open screen is re-coloured colour by colour, so a colour two theme fields share in one palette must
// be shared in every palette (else one of them would take the other's new colour).
TEST(PaletteSwitch, ColoursEqualInOnePaletteAreEqualInEvery) {
    for (int from = 0; from < Theme::PaletteCount; ++from)
        for (int to = 0; to < Theme::PaletteCount; ++to) {
            std::vector<std::pair<Color, Color>> pairs;
            for (int look = 0; look < 2; ++look) {
                const auto a = (look ? Theme::Classic(from) : Theme::Newer(from)).Colours();
                const auto b = (look ? Theme::Classic(to) : Theme::Newer(to)).Colours();
                for (size_t i = 0; i < a.size(); ++i) pairs.emplace_back(a[i], b[i]);
            }
            for (size_t i = 0; i < pairs.size(); ++i)
                for (size_t j = i + 1; j < pairs.size(); ++j) {
                    const Color &x = pairs[i].first, &y = pairs[j].first;
                    if (x.r == y.r && x.g == y.g && x.b == y.b) {
                        EXPECT_TRUE(pairs[i].second.r == pairs[j].second.r && pairs[i].second.g == pairs[j].second.g &&
                                    pairs[i].second.b == pairs[j].second.b)
                            << "palette " << from << " to " << to << ": colours " << i << " and " << j;
                    }
                }
        }
}

// Every colour of the old palette that the new one changes is gone from the open settings panel and from
// the cubes in play the moment the palette changes.
TEST(PaletteSwitch, ReColoursTheOpenScreenAndTheCubesAtOnce) {
    auto oldOnly = [](int from, int to) {
        std::vector<Color> out;
        for (int look = 0; look < 2; ++look) {
            const auto a = (look ? Theme::Classic(from) : Theme::Newer(from)).Colours();
            const auto b = (look ? Theme::Classic(to) : Theme::Newer(to)).Colours();
            for (const Color& c : a)
                if (std::none_of(b.begin(), b.end(), [&](const Color& d) { return d.r == c.r && d.g == c.g && d.b == c.b; }))
                    out.push_back(c);
        }
        return out;
    };
    auto stale = [](engine::Scene& scene, const std::vector<Color>& old) {
        int n = 0;
        auto isOld = [&](Color c) {
            return c.a > 0 && std::any_of(old.begin(), old.end(), [&](const Color& d) {
                       return d.r == c.r && d.g == c.g && d.b == c.b;
                   });
        };
        for (engine::Graphic* g : scene.FindObjectsOfType<engine::Graphic>(true)) {
            n += isOld(g->color());
            if (auto* img = dynamic_cast<engine::Image*>(g)) n += isOld(img->outlineColor()) + isOld(img->gradientTop());
        }
        for (engine::ShapeRenderer* r : scene.FindObjectsOfType<engine::ShapeRenderer>(true))
            n += isOld(r->fillColor()) + isOld(r->gradientTop()) + isOld(r->gradientBottom());
        return n;
    };
    {
        test::TestApp app;
        SceneLoader::ResetRequest();
        app.LoadBuildList(MakeBuildList(), 0);
        app.Step(5);
        app.scene().FindObjectOfType<MainMenuClickManager>()->ShowSettingsMenu();
        app.Step(2);
        const auto old = oldOnly(0, 2);
        ASSERT_GT(stale(app.scene(), old), 10) << "the default palette's colours are on screen";
        Theme::SetPalette(2);
        EXPECT_EQ(stale(app.scene(), old), 0);
        // And back.
        const auto back = oldOnly(2, 0);
        Theme::SetPalette(0);
        EXPECT_EQ(stale(app.scene(), back), 0);
        SceneLoader::ResetRequest();
    }
    test::GameSceneFixture f(3);
    f.Load();
    auto* cube = f.Place(u'A', {0.0f, -2.0f})->GetComponent<Alphabet>();
    f.RunFor(0.1);
    Theme::SetPalette(1);
    auto* face = cube->transform()->Find("Cube")->gameObject()->GetComponent<engine::ShapeRenderer>();
    const auto& cubes = Theme::Newer(1).cubes;
    EXPECT_NE(std::find(cubes.begin(), cubes.end(), face->fillColor()), cubes.end());
    cube->SetTextGlow(true);
    EXPECT_EQ(cube->m_Halo->fillColor(), Theme::Newer(1).selectHalo);
    cube->SetHintMark(true);
    EXPECT_EQ(cube->m_Halo->fillColor(), Theme::Newer(1).hintHalo);
}

// The level buttons keep a look for each status: an open Levels panel takes the new palette's at once, the
// faces, lips and lines of each status (white or the ink, whichever reads better on the new face).
TEST(PaletteSwitch, ReColoursTheOpenLevelButtonsAtOnce) {
    test::TestApp app;
    SceneLoader::ResetRequest();
    using S = LevelFinishStatus;
    const S statuses[] = {S::Finished, S::Skipped, S::Unlocked};
    for (int n = 1; n <= 3; ++n)
        app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(statuses[n - 1]));
    app.LoadBuildList(MakeBuildList(), 2);
    app.Step(5);
    ASSERT_NE(MainMenu::I(), nullptr);
    MainMenu::I()->GotoLevelSelectMenu();
    app.Step(2);
    const auto buttons = app.scene().FindObjectsOfType<LevelSelectButton>();
    ASSERT_EQ(buttons.size(), 10u);
    for (int palette : {1, 2, 0, 2, 1, 0}) {
        Theme::SetPalette(palette);
        const Theme& t = Theme::Classic(palette);
        const Color faces[] = {t.levelFace, t.levelOpen, t.levelSkipped, t.levelFinished};
        for (LevelSelectButton* b : buttons) {
            const Color want = faces[static_cast<int>(ClassicLevels::Status(b->level))];
            const Color ink = Theme::Newer(palette).LabelOn(Theme::RaisedFace(want));
            auto* face = b->gameObject()->GetComponent<engine::Image>();
            EXPECT_EQ(face->color(), want) << "palette " << palette << ", level " << b->level;
            EXPECT_EQ(face->gradientTop(), Theme::Sheen(want)) << "palette " << palette << ", level " << b->level;
            ASSERT_NE(b->lip.Get(), nullptr);
            EXPECT_EQ(b->lip->color(), Theme::Lip(want)) << "palette " << palette << ", level " << b->level;
            ASSERT_EQ(b->lines.size(), 3u);
            for (const auto& l : b->lines)
                EXPECT_EQ(l->color(), ink) << "palette " << palette << ", level " << b->level << " " << l->text();
        }
    }
    SceneLoader::ResetRequest();
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteLooks,
                         ::testing::Values(PaletteCase{0, "default"}, PaletteCase{1, "colour_safe"},
                                           PaletteCase{2, "high_contrast"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
