#include <gtest/gtest.h>

#include "RenderHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SdlRenderContext.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextMetrics.hpp"

using namespace engine;

namespace {
TextMesh* AddText(Scene& s, const std::string& text, glm::vec3 pos, bool glow = false, float angle = 0) {
    auto* go = s.CreateGameObject("Text " + text);
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalRotation(FromZAngleDegrees(angle));
    auto* t = go->AddComponent<TextMesh>();
    t->SetText(text);
    t->font = "bold";
    t->characterSize = 0.8f;
    t->glow = glow;
    return t;
}

void LetterScene(Scene& s) {
    AddCamera(s);
    // Ten copies of one letter share one texture; a glowing one adds its halo; turned and
    // two-line texts are cached the same way.
    for (int i = 0; i < 10; ++i) AddText(s, "A", {-4.0f + 0.8f * static_cast<float>(i), 0, 0});
    AddText(s, "B", {0, 2, 0}, true);
    AddText(s, "C", {0, -2, 0}, false, 30);
    AddText(s, "SCORE\n12", {0, 3.5f, 0});
}
}  // namespace

TEST(TextCache, SteadyFrameRasterisesNothing) {
    ASSERT_TRUE(TextMetrics::Available()) << "DejaVu fonts are needed (fonts-dejavu-core)";
    RenderHarness h(LetterScene);
    h.Frames(1);
    const long warm = h.platform().TextRasterCount();
    // A, B, B's halo, C, and the two lines SCORE and 12.
    EXPECT_EQ(warm, 6);
    h.Frames(3);
    EXPECT_EQ(h.platform().TextRasterCount(), warm);
}

TEST(TextCache, NewTextOrSizeRasterisesOnce) {
    RenderHarness h(LetterScene);
    h.Frames(1);
    const long warm = h.platform().TextRasterCount();
    auto* b = h.scene().Find("Text B")->GetComponent<TextMesh>();
    b->SetText("Z");  // with its glow: two new textures
    h.Frames(2);
    EXPECT_EQ(h.platform().TextRasterCount(), warm + 2);
    h.scene().Find("Text C")->transform()->SetLocalScale(glm::vec3(1.5f));
    h.Frames(2);
    EXPECT_EQ(h.platform().TextRasterCount(), warm + 3);
}

TEST(TextCache, EvictsStaleEntriesPastItsLimit) {
    RenderHarness h([](Scene& s) { AddCamera(s); });
    SDL_Renderer* r = h.platform().renderer();
    // A cache of the test's own, limited to 8 entries and sharing the harness's renderer.
    TextCache cache(r, 8);
    // Twenty different strings, one per frame, so those of earlier frames are stale by the time
    // the limit is passed. The raster count still reaches 20, since it does not drop when entries
    // are evicted.
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(cache.Get("regular", 20, std::to_string(i)), nullptr);
        cache.EndFrame();
    }
    EXPECT_LE(cache.size(), 8u);
    EXPECT_EQ(cache.rasterCount(), 20);
    // The latest is still there: no new rasterisation.
    cache.Get("regular", 20, "19");
    EXPECT_EQ(cache.rasterCount(), 20);
}

TEST(TextCache, MeasureMatchesWhatIsDrawn) {
    RenderHarness h([](Scene& s) { AddCamera(s); });
    auto& ctx = h.platform().context();
    glm::vec2 one = ctx.MeasureText("WORD", "bold", 40);
    EXPECT_GT(one.x, 40.0f);
    EXPECT_NEAR(one.y, TextMetrics::Measure("WORD", "bold", 40).y, 0.5f);
    EXPECT_NEAR(one.x, TextMetrics::Measure("WORD", "bold", 40).x, 0.5f);
    glm::vec2 two = ctx.MeasureText("WORD\nWORDS", "bold", 40);
    EXPECT_GT(two.x, one.x);
    // Not a full factor of two, to leave room for line spacing that differs from the height of a
    // single line.
    EXPECT_GT(two.y, 1.8f * one.y);
    // The scene holds a camera and no text, so a count above zero could come from nothing but the
    // measuring.
    EXPECT_EQ(h.platform().TextRasterCount(), 0) << "measuring rasterises nothing";
}
