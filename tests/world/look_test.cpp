#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Screen.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/OffscreenPlatform.hpp"
#include "support/TestApp.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "world/Alphabet.hpp"
#include "support/GameSceneFixture.hpp"

using namespace engine;

namespace {
struct Pixel {
    int r, g, b;
};
Pixel At(SDL_Surface* s, glm::vec2 screen) {
    // Game screen origin is the bottom left; the picture's is the top left.
    const int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
    Uint32 v = 0;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}
}  // namespace

// The play field as a player sees it: a settled pile of letters, one selected, a coin, the four powerups.
// Set VORNEL_LOOK_PNG to keep the picture.
TEST(Look, PileOfLettersCoinAndPowerupsRenderReadably) {
    test::TestApp app;
    std::string why;
    std::unique_ptr<engine::SdlPlatform> sdl = test::OffscreenPlatform(why);
    if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;

    std::vector<GameObject*> letters;
    GameObject* coin = nullptr;
    app.Load([&](Scene& s) {
        Camera* cam = worldtest::AddCamera(s);
        BuildPlayFieldBackdrop(s, *cam);
        auto bar = worldtest::AddBottomBar(s, 150, 1.0f);
        BuildPlayFieldBounds(s, bar.bar, bar.canvas);
        auto* game = s.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
        game->textResource_Dictionary = std::make_shared<const std::string>("WORD\n");
    });
    const std::u16string word = u"VORNELWORDSQUIZJAM";
    const Template letter = MakeAlphabetTemplate();
    for (size_t i = 0; i < word.size(); ++i) {
        const float x = -2.2f + 0.9f * static_cast<float>(i % 6);
        const float y = -2.5f + 1.0f * static_cast<float>(i / 6);
        // Dropped a little turned, as the spawner's letters tumble.
        GameObject* go = Instantiate(letter, {x, y, 0}, FromZAngleDegrees(static_cast<float>((i * 37) % 50) - 25.0f));
        go->GetComponent<Alphabet>()->SetChar(word[i]);
        letters.push_back(go);
    }
    const PowerupKind kinds[] = {PowerupKind::Bomb, PowerupKind::WordHint, PowerupKind::FastTime, PowerupKind::SlowTime};
    for (int i = 0; i < 4; ++i) Instantiate(MakePowerupTemplate(kinds[i]), {-2.0f + 1.3f * i, 1.6f, 0});
    app.RunFor(4.0);
    letters[2]->GetComponent<Alphabet>()->SetTextGlow(true);
    coin = Instantiate(MakeCoinTemplate(), {1.0f, -2.0f, 0});
    app.RunFor(1.2);  // the punch has settled; the coin is on its way up, spinning
    Instantiate(MakeExplosionTemplate(), {-1.2f, 3.4f, 0});
    app.RunFor(0.12);  // the burst is mid-flight

    // Simulated without drawing; the renderer only draws the picture.
    SdlPlatform* platform = sdl.get();
    app.app().SetPlatform(std::move(sdl));
    platform->ApplyLayout();
    const auto file = app.dir() / "look.png";
    app.app().RequestScreenshot(file);
    app.Step(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    if (const char* keep = std::getenv("VORNEL_LOOK_PNG")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, Screen::width);
    Camera* cam = Camera::main();
    // A cube's edge is warm, not the cool background; the background is dark.
    const GameObject* l = letters[0];
    const glm::vec3 edge = cam->WorldToScreenPoint(l->transform()->TransformPoint({0.0f, 0.3f, 0.0f}));
    Pixel cube = At(shot, {edge.x, edge.y});
    EXPECT_GT(cube.r, cube.b + 60) << cube.r << "," << cube.g << "," << cube.b;
    Pixel sky = At(shot, {10.0f, Screen::height * 0.9f});
    EXPECT_LT(sky.r + sky.g + sky.b, 200);
    // The coin is gold.
    const glm::vec3 c = cam->WorldToScreenPoint(coin->transform()->position());
    Pixel gold = At(shot, {c.x, c.y});
    EXPECT_GT(gold.r, 180);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 90);
    SDL_FreeSurface(shot);
}
