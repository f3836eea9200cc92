/*
 * Runs an App on an offscreen SDL platform for the length of a test and lets the test read back
 * what was drawn. RenderHarness registers the test's scene builder, builds the app around the
 * platform and loads the scene; the test then steps it with Frames and inspects scene, platform or
 * a saved screenshot. LoadPicture turns a PNG into a Picture whose pixels compare directly with
 * 0xRRGGBB constants. SceneManager is used through static calls, so harnesses share it and one
 * should be gone before the next is made.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/SdlRenderContext.hpp"

// An app on SDL's offscreen driver with one scene built by the test.
class RenderHarness {
public:
    explicit RenderHarness(std::function<void(engine::Scene&)> build, engine::SdlPlatformOptions po = {}) {
        po.offscreen = true;
        engine::SceneManager::SetBuildList({{"RenderTest", std::move(build)}});
        auto p = std::make_unique<engine::SdlPlatform>(po);
        // App takes ownership of the platform below; this raw pointer stays usable only while app_
        // lives.
        platform_ = p.get();
        engine::AppOptions opt;
        opt.headless = true;
        opt.screenWidth = po.fieldWidth;
        opt.screenHeight = po.fieldHeight;
        app_ = std::make_unique<engine::App>(opt, std::move(p));
        // The layout is applied before the scene loads, so the build callback already runs with it
        // in place.
        platform_->ApplyLayout();
        engine::SceneManager::LoadNow(0);
    }
    ~RenderHarness() {
        // The app is shut down and destroyed first, and SceneManager is reset last, so the next
        // harness starts without this one's scene.
        app_->Shutdown();
        app_.reset();
        engine::SceneManager::Reset();
    }
    engine::App& app() { return *app_; }
    engine::SdlPlatform& platform() { return *platform_; }
    engine::Scene& scene() { return *engine::SceneManager::GetActiveScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame();
    }

private:
    std::unique_ptr<engine::App> app_;
    engine::SdlPlatform* platform_ = nullptr;
};

// A camera of orthographic size 5 at the origin, like a scene file's default.
inline engine::Camera* AddCamera(engine::Scene& s, float size = 5.0f) {
    auto* go = s.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* c = go->AddComponent<engine::Camera>();
    c->orthographicSize = size;
    c->SetBackgroundColor({0, 0, 0, 1});
    return c;
}

// A PNG read back into memory, pixels as 0xRRGGBB, rows from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // Rows lie one after another, so with w = 540 At(5, 5) reads index 2705. There is no range
    // check. AtScreen flips y: with h = 960, screen y 480 reads row 479.
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]; }
    // Game screen coordinates, origin bottom left.
    uint32_t AtScreen(float x, float y) const { return At(static_cast<int>(x), h - 1 - static_cast<int>(y)); }
};

inline bool LoadPicture(const std::filesystem::path& file, Picture& out) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return false;
    // One fixed format makes each pixel a 32-bit word whatever the PNG held, which the copy loop
    // relies on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.w = c->w;
    out.h = c->h;
    out.px.resize(static_cast<size_t>(c->w) * static_cast<size_t>(c->h));
    // Rows are found by pitch, in bytes, because SDL may pad them beyond four bytes per pixel. The
    // mask drops alpha.
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            out.px[static_cast<size_t>(y) * static_cast<size_t>(c->w) + static_cast<size_t>(x)] =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] & 0xFFFFFFu;
    SDL_FreeSurface(c);
    return true;
}

// Removes the folders TempDir made when the test that made them ends, however it ends.
class TempDirSweeper : public ::testing::EmptyTestEventListener {
public:
    static void Add(const std::filesystem::path& dir) {
        // A static local runs its initialiser once, so the listener is appended on the first call
        // only. gtest takes ownership of it.
        static const bool installed = [] {
            ::testing::UnitTest::GetInstance()->listeners().Append(new TempDirSweeper);
            return true;
        }();
        (void)installed;
        Folders().push_back(dir);
    }

private:
    static std::vector<std::filesystem::path>& Folders() {
        static std::vector<std::filesystem::path> f;
        return f;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // With an error_code, remove_all reports failure without throwing inside the listener.
        std::error_code ec;
        for (const auto& d : Folders()) std::filesystem::remove_all(d, ec);
        Folders().clear();
    }
};

// A new empty folder for this test, gone when the test ends.
inline std::filesystem::path TempDir(const std::string& name) {
    // The process id keeps test programs running side by side apart. Within one process the same
    // name gives the same folder, emptied again on each call.
    auto d = std::filesystem::temp_directory_path() / ("vornel_render_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    TempDirSweeper::Add(d);
    return d;
}
