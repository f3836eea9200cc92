// Releasing unused assets: the next frame's text and pictures stay, everything else is dropped.
#include <gtest/gtest.h>

#include "RenderHarness.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextMetrics.hpp"

using namespace engine;

namespace {
struct AssetRootGuard {
    // Read on construction, so the guard has to exist before the test changes the root.
    std::filesystem::path saved = TextMetrics::AssetRoot();
    ~AssetRootGuard() { TextMetrics::SetAssetRoot(saved); }
};

// The folder must exist already; saving a PNG does not create it.
void WritePicture(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

GameObject* Thing(Scene& s, const char* name, const char* picture, const char* text, float x) {
    GameObject* go = s.CreateGameObject(name);
    go->transform()->SetLocalPosition({x, 0, 0});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->picture = picture;
    // The text is a child of the sprite's object, so deactivating the returned object hides both.
    GameObject* label = s.CreateGameObject(std::string(name) + "Text", go->transform());
    auto* t = label->AddComponent<TextMesh>();
    t->SetText(text);
    t->characterSize = 0.5f;
    return go;
}
}  // namespace

// The two things differ in both picture and text, so hiding one leaves exactly one of each to
// drop. The counts are read after a further frame because that frame decides what is still in use.
TEST(ReleaseUnusedAssets, DropsWhatTheNextFrameDoesNotDrawAndKeepsTheRest) {
    AssetRootGuard guard;
    auto root = TempDir("assets_release");
    std::filesystem::create_directories(root / "p");
    WritePicture(root / "p" / "a.png");
    WritePicture(root / "p" / "b.png");
    // The fonts stay reachable from the assets of the source tree.
    std::filesystem::copy(std::filesystem::path(VORNEL_SOURCE_ASSETS) / "fonts", root / "fonts");
    TextMetrics::SetAssetRoot(root);
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        Thing(s, "Kept", "p/a.png", "KEPT", -2);
        Thing(s, "Gone", "p/b.png", "GONE", 2);
    });
    h.Frames(2);
    auto& ctx = h.platform().context();
    ASSERT_EQ(ctx.pictureCount(), 2u);
    // Kept as a baseline, so the later check depends on the difference and not on an exact cache
    // size.
    const size_t texts = ctx.textCache().size();
    ASSERT_GE(texts, 2u);

    GameObject* gone = h.scene().Find("Gone");
    ASSERT_NE(gone, nullptr);
    // Must come before the release and the frame after it; an object still drawn in that frame
    // would keep its picture and text.
    gone->SetActive(false);
    h.platform().ReleaseUnusedAssets();
    h.Frames(1);
    EXPECT_EQ(ctx.pictureCount(), 1u);
    // Only "GONE" leaves the cache; "KEPT" was drawn in the frame after the release.
    EXPECT_EQ(ctx.textCache().size(), texts - 1);

    // What stayed draws from the cache: a steady frame rasterises nothing.
    const long rasters = ctx.textCache().rasterCount();
    h.Frames(2);
    EXPECT_EQ(ctx.textCache().rasterCount(), rasters);
    // Shown again, the dropped text and picture come back.
    gone->SetActive(true);
    // b.png is still on disk, as the temporary folder lasts until the test ends, so it can be
    // loaded a second time.
    h.Frames(1);
    EXPECT_EQ(ctx.pictureCount(), 2u);
    // One more raster, for "GONE" alone: "KEPT" never left the cache.
    EXPECT_EQ(ctx.textCache().rasterCount(), rasters + 1);
}
