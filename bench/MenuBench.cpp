// The main menu: entering it (every panel and row built), a loading-screen round trip to the game
// scene (request to the first frame of the game), and a steady menu frame against a steady game frame
// with 60 letters at rest, both drawn by the offscreen SDL renderer. The steady frames report the text
// rasterised per frame (0 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/SdlRenderContext.hpp"
#include "engine/ui/Canvas.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {

std::unique_ptr<test::TestApp> MenuApp(bool draw) {
    auto app = std::make_unique<test::TestApp>();
    if (draw) {
        engine::SdlPlatformOptions po;
        po.offscreen = true;
        auto sdl = std::make_unique<engine::SdlPlatform>(po);
        engine::SdlPlatform* p = sdl.get();
        app->app().SetPlatform(std::move(sdl));
        p->ApplyLayout();
    }
    app->LoadBuildList(MakeBuildList(), 0);
    app->Step(2);
    return app;
}

// Request, the change at the end of that frame, then the new scene's first frame.
void BM_EnterMainMenu(benchmark::State& state) {
    auto app = MenuApp(state.range(0) != 0);
    for (auto _ : state) {
        engine::SceneManager::LoadScene(0);
        app->Step(2);
    }
    state.counters["objects"] = static_cast<double>(app->scene().objects().size());
}
BENCHMARK(BM_EnterMainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Main menu -> "LoadingScene" -> the game's first frame; the way back is not timed.
void BM_LoadingRoundTripToGame(benchmark::State& state) {
    auto app = MenuApp(state.range(0) != 0);
    int frames = 0;
    for (auto _ : state) {
        SceneLoader::LoadScene("Scene1");
        int n = 0;
        while (app->scene().name() != "Scene1" && n < 60) {
            app->Step(1);
            ++n;
        }
        app->Step(1);  // the game's first frame
        frames = n + 1;
        state.PauseTiming();
        engine::SceneManager::LoadScene(0);
        app->Step(2);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    SceneLoader::ResetRequest();
}
BENCHMARK(BM_LoadingRoundTripToGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// layout_visits_per_frame: widgets laid out per frame, by all walks (layout, hit test, drawing);
// widgets_per_layout: the widgets one walk of every root canvas visits (how many walks a frame makes).
// Measured once the title's entrance punch is over, over a window in which a tip not shown before comes
// up (tip_changes); a still menu lays out and rasterises nothing, and the label says so (or what it did
// instead).
void BM_MenuSteadyFrame(benchmark::State& state) {
    auto app = MenuApp(true);
    app->RunFor(3.0);
    const long before = app->app().platform().TextRasterCount();
    const uint64_t visitsBefore = engine::Canvas::layoutVisits();
    engine::GameObject* subtitle = engine::GameObject::Find("Subtitle");
    auto* marquee = subtitle ? subtitle->GetComponent<ScrollingTextEffect>() : nullptr;
    size_t tip = marquee ? marquee->textIndex() : 0;
    int64_t frames = 0, tipChanges = 0;
    for (auto _ : state) {
        app->Step(1);
        ++frames;
        if (marquee && marquee->textIndex() != tip) tip = marquee->textIndex(), ++tipChanges;
    }
    state.counters["rasters"] = static_cast<double>(app->app().platform().TextRasterCount() - before);
    state.counters["layout_visits"] = static_cast<double>(engine::Canvas::layoutVisits() - visitsBefore);
    state.counters["tip_changes"] = static_cast<double>(tipChanges);  // a tip not shown before came up
    const double visits = static_cast<double>(engine::Canvas::layoutVisits() - visitsBefore) / static_cast<double>(frames);
    state.counters["rasters_per_frame"] =
        static_cast<double>(app->app().platform().TextRasterCount() - before) / static_cast<double>(frames);
    state.counters["layout_visits_per_frame"] = visits;
    std::vector<engine::Canvas*> roots;
    engine::Canvas::InDrawOrder(app->scene(), roots);
    const uint64_t walkBefore = engine::Canvas::layoutVisits();
    for (engine::Canvas* c : roots) c->Layout();
    const auto perWalk = static_cast<double>(engine::Canvas::layoutVisits() - walkBefore);
    state.counters["widgets_per_layout"] = perWalk;
    const double rasters = state.counters["rasters_per_frame"];
    state.SetLabel(visits == 0 && rasters == 0 ? "still: no layout, no rasterisation"
                                               : "NOT STILL: it laid out or rasterised");
}
BENCHMARK(BM_MenuSteadyFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The game scene, drawn, with 60 letters dropped and come to rest; no new drops while measured.
void BM_GameSteadyFrame60Letters(benchmark::State& state) {
    auto app = std::make_unique<test::TestApp>(1, 0.02);
    engine::SdlPlatformOptions po;
    po.offscreen = true;
    auto sdl = std::make_unique<engine::SdlPlatform>(po);
    engine::SdlPlatform* p = sdl.get();
    app->app().SetPlatform(std::move(sdl));
    p->ApplyLayout();
    app->LoadBuildList(MakeBuildList(), 1);
    app->Step();
    GameManagerVornel* game = GameManagerVornel::I();
    game->m_Task_InstCurWordAlphabets->Stop();
    engine::Scene& scene = app->scene();
    for (const char* tag : {"alphabet", "powerup"})
        for (engine::GameObject* go : scene.FindGameObjectsWithTag(tag)) engine::Destroy(go);
    if (engine::GameObject* top = scene.Find("WallTop")) top->transform()->SetPosition({0.0f, 40.0f, 0.0f});
    app->Step();
    for (int i = 0; i < 60; ++i) {
        float highest = -100.0f;
        for (engine::GameObject* go : scene.FindGameObjectsWithTag("alphabet"))
            highest = std::max(highest, go->transform()->position().y);
        glm::vec3 at = game->GetNextInstPoint()->position();
        at.y = std::max(at.y, highest + 1.5f);
        game->InstAlphabet(game->GetNextInstAlphabet(), at);
        app->RunFor(0.3);
    }
    app->RunFor(20.0);
    const long before = app->app().platform().TextRasterCount();
    int64_t frames = 0;
    for (auto _ : state) {
        app->Step(1);
        ++frames;
    }
    state.counters["letters"] = static_cast<double>(scene.FindGameObjectsWithTag("alphabet").size());
    state.counters["rasters_per_frame"] =
        static_cast<double>(app->app().platform().TextRasterCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_GameSteadyFrame60Letters)->Unit(benchmark::kMicrosecond);

}  // namespace
