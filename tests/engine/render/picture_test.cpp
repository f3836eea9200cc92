/*
 * Checks sprite pictures from file to pixel: a missing file is reported once and leaves the screen
 * black, while a loaded one is tinted and still drawn after its file is deleted. Each test points
 * the static asset root at a temporary folder, builds sprites whose paths are relative to it, and
 * reads the centre pixel of a screenshot.
 */
#include <gtest/gtest.h>

#include "RenderHarness.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMetrics.hpp"

using namespace engine;

namespace {
struct AssetRootGuard {
    // Saved on construction, so the guard must be declared before the test calls SetAssetRoot.
    std::filesystem::path saved = TextMetrics::AssetRoot();
    ~AssetRootGuard() { TextMetrics::SetAssetRoot(saved); }
};

SpriteRenderer* AddSprite(Scene& s, const std::string& picture, glm::vec2 pos) {
    auto* go = s.CreateGameObject("Sprite");
    go->transform()->SetLocalPosition({pos, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->picture = picture;
    r->size = {2, 2};
    return r;
}
}  // namespace

TEST(Picture, MissingFileLogsOneErrorAndDrawsNothing) {
    AssetRootGuard guard;
    TextMetrics::SetAssetRoot(TempDir("assets_missing"));
    LogCapture log;
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        AddSprite(s, "pictures/missing.png", {0, 0});
        AddSprite(s, "pictures/missing.png", {1, 1});
    });
    h.Frames(5);
    // Two sprites over five frames ask for the same path, so one error means the failure is
    // remembered per path, not per sprite or frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "pictures/missing.png"), 1);
    EXPECT_EQ(h.platform().context().missingPictures(), 1);
    auto file = TempDir("missing_shot") / "s.png";
    ASSERT_TRUE(h.platform().SaveScreenshot(file));
    Picture p;
    ASSERT_TRUE(LoadPicture(file, p));
    // The centre of the 540 by 960 screen, where the first sprite would have been.
    EXPECT_EQ(p.AtScreen(270, 480), 0x000000u);
}

TEST(Picture, LoadedOnceAndTinted) {
    AssetRootGuard guard;
    auto root = TempDir("assets_white");
    std::filesystem::create_directories(root / "pictures");
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(white, (root / "pictures" / "white.png").string().c_str()), 0);
    SDL_FreeSurface(white);
    TextMetrics::SetAssetRoot(root);
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        AddSprite(s, "pictures/white.png", {0, 0})->SetColor(Color(1, 0, 1));
    });
    // This frame has to come before the folder is removed, as it is the one that loads the
    // picture.
    h.Frames(1);
    // Gone from disk: the cached texture still draws.
    std::filesystem::remove_all(root);
    h.Frames(1);
    auto file = TempDir("white_shot") / "s.png";
    ASSERT_TRUE(h.platform().SaveScreenshot(file));
    Picture p;
    ASSERT_TRUE(LoadPicture(file, p));
    // White multiplied by the tint (1, 0, 1) gives the tint itself, FF00FF.
    EXPECT_EQ(p.AtScreen(270, 480), 0xFF00FFu);
    EXPECT_EQ(h.platform().context().missingPictures(), 0);
}
