// The look of letter tiles, coins and badges, compared with a picture of it kept in fixtures/: how the
// renderer draws them (shapes drawn directly or from cached textures) must not change what is seen.
// VORNEL_UPDATE_FIXTURES=1 writes the picture anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"

using namespace engine;

namespace {
const std::filesystem::path kFixture =
    std::filesystem::path(VORNEL_SOURCE_DIR) / "tests/engine/render/fixtures/tiles.png";

void BuildTiles(Scene& s) {
    AddCamera(s, 4.0f)->SetBackgroundColor({0.06f, 0.08f, 0.15f, 1.0f});
    const Color warm[] = {Color::FromHex("#E4572E"), Color::FromHex("#E8741C"), Color::FromHex("#D62F4B"),
                          Color::FromHex("#C2452D")};
    for (int i = 0; i < 24; ++i) {
        auto* go = s.CreateGameObject("Tile" + std::to_string(i));
        go->transform()->SetLocalPosition({-1.8f + 0.72f * static_cast<float>(i % 6), -3.0f + 0.9f * static_cast<float>(i / 6), 0});
        go->transform()->SetLocalRotation(FromZAngleDegrees(static_cast<float>((i * 37) % 50) - 25.0f));
        auto* tile = go->AddComponent<ShapeRenderer>();
        tile->size = {0.62f, 0.62f};
        tile->cornerRadius = 0.12f;
        tile->gradient = true;
        tile->SetGradientBottom(warm[i % 4]);
        tile->SetGradientTop(warm[(i + 1) % 4]);
        tile->SetOutlineColor(i % 5 == 0 ? Color::FromHex("#FFC93C") : Color(0.35f, 0.08f, 0.02f, 1.0f));
        tile->outlineWidth = i % 5 == 0 ? 0.06f : 0.03f;
        auto* letter = go->AddComponent<TextMesh>();
        letter->SetText(std::string(1, static_cast<char>('A' + (i * 7) % 26)));
        letter->font = "bold";
        letter->characterSize = 0.5f;
        letter->glow = i % 7 == 0;
    }
    // A coin (a gold disc with a rim) and a round badge with a translucent fill.
    for (int i = 0; i < 2; ++i) {
        auto* go = s.CreateGameObject(i ? "Badge" : "Coin");
        go->transform()->SetLocalPosition({-1.0f + 2.0f * static_cast<float>(i), 1.4f, 0});
        auto* disc = go->AddComponent<ShapeRenderer>();
        disc->size = {0.6f, 0.6f};
        disc->cornerRadius = 0.3f;
        disc->gradient = i == 0;
        disc->SetGradientBottom(Color::FromHex("#E59A00"));
        disc->SetGradientTop(Color::FromHex("#FFD84D"));
        disc->SetFillColor(Color(0.3f, 0.6f, 1.0f, 0.6f));
        disc->SetOutlineColor(Color::FromHex("#B87400"));
        disc->outlineWidth = 0.035f;
    }
}
}  // namespace

TEST(TileLook, TilesCoinsAndBadgesLookAsInTheKeptPicture) {
    SdlPlatformOptions po;
    po.fieldWidth = 270;
    po.fieldHeight = 480;
    RenderHarness h(BuildTiles, po);
    h.Frames(2);
    const auto file = TempDir("tiles") / "tiles.png";
    ASSERT_TRUE(h.platform().SaveScreenshot(file));
    if (std::getenv("VORNEL_UPDATE_FIXTURES")) {
        std::filesystem::create_directories(kFixture.parent_path());
        std::filesystem::copy_file(file, kFixture, std::filesystem::copy_options::overwrite_existing);
    }
    Picture now, kept;
    ASSERT_TRUE(LoadPicture(file, now));
    ASSERT_TRUE(LoadPicture(kFixture, kept)) << kFixture;
    ASSERT_EQ(now.w, kept.w);
    ASSERT_EQ(now.h, kept.h);
    // A turned edge may land up to a pixel off (the look is resampled); colours and shapes may not change.
    auto channelGap = [](uint32_t a, uint32_t b) {
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        return worst;
    };
    double sum = 0;
    int far = 0;
    for (int y = 0; y < now.h; ++y)
        for (int x = 0; x < now.w; ++x) {
            sum += channelGap(now.At(x, y), kept.At(x, y));
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int kx = x + dx, ky = y + dy;
                    if (kx >= 0 && ky >= 0 && kx < kept.w && ky < kept.h)
                        nearest = std::min(nearest, channelGap(now.At(x, y), kept.At(kx, ky)));
                }
            far += nearest > 40;
        }
    const double mean = sum / static_cast<double>(now.px.size());
    EXPECT_LT(mean, 4.0) << "mean of the largest channel difference";
    // Soft edges: a few pixels of the anti-aliased rims of turned boxes.
    EXPECT_LT(far, static_cast<int>(now.px.size() / 200)) << "pixels unlike any near them in the kept picture";
    RecordProperty("mean_difference", std::to_string(mean));
    RecordProperty("pixels_far_off", std::to_string(far));
}
