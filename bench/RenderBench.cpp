// A game-like frame through SDL's offscreen driver and software renderer: 150 letter tiles
// (rounded box and bold letter, many of them turned) and ten labels at 540 x 960, against a bare SDL
// program drawing the same picture (the engine's SDL calls of one frame, replayed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/SdlRenderContext.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"

using namespace engine;

namespace {
void BuildTiles(Scene& s) {
    auto* cam = s.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;

    auto* bg = s.CreateGameObject("Background")->AddComponent<ShapeRenderer>();
    bg->size = {9.5f, 16.5f};
    bg->gradient = true;
    bg->SetGradientBottom(Color::FromHex("#0B0D1A"));
    bg->SetGradientTop(Color::FromHex("#2B2456"));
    bg->sortingLayer = -100;

    const Color warm[] = {Color::FromHex("#F26B3A"), Color::FromHex("#F5A524"), Color::FromHex("#E8505B"),
                          Color::FromHex("#F08A24")};
    for (int i = 0; i < 150; ++i) {
        const int col = i % 10, row = i / 10;
        auto* go = s.CreateGameObject("Tile" + std::to_string(i));
        go->transform()->SetLocalPosition({-4.05f + 0.9f * static_cast<float>(col), -7.3f + 0.9f * static_cast<float>(row), 0});
        // A pile: most tiles lie a little askew.
        go->transform()->SetLocalRotation(FromZAngleDegrees(static_cast<float>((i * 37) % 41) - 20.0f));
        auto* tile = go->AddComponent<ShapeRenderer>();
        tile->size = {0.82f, 0.82f};
        tile->cornerRadius = 0.16f;
        tile->gradient = true;
        tile->SetGradientBottom(warm[i % 4]);
        tile->SetGradientTop(warm[(i + 1) % 4]);
        tile->SetOutlineColor(Color(0, 0, 0, 0.25f));
        tile->outlineWidth = 0.03f;
        auto* letter = go->AddComponent<TextMesh>();
        letter->SetText(std::string(1, static_cast<char>('A' + (i * 7) % 26)));
        letter->font = "bold";
        letter->characterSize = 0.58f;
        letter->glow = i % 25 == 0;  // a selected word's letters
    }
    const char* labels[] = {"SCORE 1234", "COINS 56", "00:03:21", "LEVEL 4", "WORDS 17",
                            "BEST 4096",  "PAUSE",    "ENTER",    "HINT",    "W O R D"};
    for (int i = 0; i < 10; ++i) {
        auto* go = s.CreateGameObject(std::string("Label") + labels[i]);
        go->transform()->SetLocalPosition({-3.5f + 3.5f * static_cast<float>(i % 3), 7.3f - 0.6f * static_cast<float>(i / 3), 0});
        auto* t = go->AddComponent<TextMesh>();
        t->SetText(labels[i]);
        t->characterSize = 0.42f;
    }
}

constexpr int kWarmupFrames = 30;  // a new OpenGL context's first frames are slow; time after them

struct RenderSetup {
    std::unique_ptr<App> app;
    SdlPlatform* platform = nullptr;
    Scene* scene = nullptr;
    explicit RenderSetup(bool accelerated) {
        Log::SetMinimumStderrLevel(LogLevel::Warning);
        SceneManager::SetBuildList({{"Tiles", BuildTiles}});
        SdlPlatformOptions po;
        po.offscreen = true;
        po.acceleratedOffscreen = accelerated;
        po.presentUnchanged = true;  // the same tiles drawn every frame: the cost of drawing them
        auto owned = std::make_unique<SdlPlatform>(po);
        platform = owned.get();
        AppOptions opt;
        opt.headless = true;
        app = std::make_unique<App>(opt, std::move(owned));
        platform->ApplyLayout();
        SceneManager::LoadNow(0);
        scene = SceneManager::GetActiveScene();
        // Every text is rasterised and every tile look made into a texture here.
        for (int i = 0; i < kWarmupFrames; ++i) platform->Render(scene);
    }
    ~RenderSetup() {
        app->Shutdown();
        app.reset();
        SceneManager::Reset();
    }
};

// Calls Render on the platform directly instead of stepping the App, so the figure is drawing
// alone.
void RenderFrames(benchmark::State& state, bool accelerated) {
    RenderSetup r(accelerated);
    state.SetLabel(r.platform->Describe());
    // Both counts are read after the warm-up, so what is reported comes from the timed loop only.
    // Averaged over the iterations, a value above zero means that frames are still making
    // textures.
    const long before = r.platform->TextRasterCount();
    const long boxesBefore = r.platform->context().boxTexturesMade();
    for (auto _ : state) r.platform->Render(r.scene);
    state.counters["text_rasters_per_frame"] =
        benchmark::Counter(static_cast<double>(r.platform->TextRasterCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["box_textures_made_per_frame"] = benchmark::Counter(
        static_cast<double>(r.platform->context().boxTexturesMade() - boxesBefore), benchmark::Counter::kAvgIterations);
    state.counters["box_looks"] = r.platform->context().boxTextures();
}

// The same picture drawn by a bare SDL program: the SDL calls of one frame of the engine (the same
// triangles, the same cached text and tile textures) replayed without scene, components or layout.
void BareFrames(benchmark::State& state, bool accelerated) {
    RenderSetup r(accelerated);
    state.SetLabel(r.platform->Describe());
    std::vector<SdlRenderContext::DrawOp> ops;
    // Recording covers exactly one Render. It has to be switched off again before the loop, since
    // the context holds the address of the local vector.
    r.platform->context().RecordDraws(&ops);
    r.platform->Render(r.scene);
    r.platform->context().RecordDraws(nullptr);
    // The recorded ops point at textures the engine made, so r must stay alive while they are
    // replayed.
    SDL_Renderer* sdl = r.platform->renderer();
    const Letterbox& box = r.platform->context().layout();
    const SDL_Rect field{box.x(), box.y(), box.width(), box.height()};
    for (auto _ : state) {
        // SDL keeps the clip rectangle between frames. If the last op of a frame left one set, it
        // would cut the field's background in the next.
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawColor(sdl, 10, 12, 24, 255);
        SDL_RenderFillRect(sdl, &field);
        for (const auto& op : ops) {
            using K = SdlRenderContext::DrawOp::Kind;
            switch (op.kind) {
                case K::Geometry:
                    // No texture is passed: the colours come from the vertices.
                    SDL_RenderGeometry(sdl, nullptr, op.verts.data(), static_cast<int>(op.verts.size()), op.indices.data(),
                                       static_cast<int>(op.indices.size()));
                    break;
                case K::FillRect:
                    SDL_SetRenderDrawColor(sdl, op.color.r, op.color.g, op.color.b, op.color.a);
                    SDL_RenderFillRectF(sdl, &op.rect);
                    break;
                case K::Copy:
                case K::CopyEx:
                    // Colour and alpha modulation belong to the texture and persist, and one
                    // cached texture may be drawn in several colours, so both are set before each
                    // copy.
                    SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
                    SDL_SetTextureAlphaMod(op.texture, op.color.a);
                    // Both kinds share the modulation above and differ only in the turn. A null
                    // centre makes SDL rotate about the middle of the target rectangle.
                    if (op.kind == K::Copy)
                        SDL_RenderCopyF(sdl, op.texture, nullptr, &op.rect);
                    else
                        SDL_RenderCopyExF(sdl, op.texture, nullptr, &op.rect, op.angle, op.hasCentre ? &op.centre : nullptr,
                                          SDL_FLIP_NONE);
                    break;
                // Stays in force for the ops after it until another Clip or NoClip, so the replay
                // must keep the recorded order.
                case K::Clip: SDL_RenderSetClipRect(sdl, &op.clip); break;
                case K::NoClip: SDL_RenderSetClipRect(sdl, nullptr); break;
            }
        }
        SDL_RenderPresent(sdl);
    }
    // Counts recorded ops: a fill takes two SDL calls and a copy three, and the clear and present
    // around them are not included.
    state.counters["sdl_calls_per_frame"] = static_cast<double>(ops.size());
}

// What headless screenshots use.
void BM_RenderFrameSoftware(benchmark::State& state) { RenderFrames(state, false); }
void BM_BareSdlFrameSoftware(benchmark::State& state) { BareFrames(state, false); }
// SDL's accelerated renderer on the offscreen driver (OpenGL through EGL; here Mesa's llvmpipe):
// closer to a windowed run, where the GPU rasterises.
void BM_RenderFrameAccelerated(benchmark::State& state) { RenderFrames(state, true); }
void BM_BareSdlFrameAccelerated(benchmark::State& state) { BareFrames(state, true); }
// Wall time, because a renderer may work on threads of its own that the main thread's CPU time
// would miss. Each repetition runs the function again, with a new setup and warm-up.
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareSdlFrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
