/*
 * Ties SDL's window, renderer and event queue to the engine's frame loop. PollEvents sleeps if
 * there is time, pumps events and refreshes the layout. Render then records the scene's drawing
 * calls and compares them with the recording on screen, and only a difference, damage, a pending
 * release or an option leads to Draw and a present. The pacer is told how each frame ended, which
 * decides the next sleep. SaveScreenshot uses the same Record and Draw pair but presents nothing,
 * so it marks the shown recording invalid.
 */
#include "engine/app/SdlPlatform.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/app/SdlEventPump.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/app/WebPage.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SdlRenderContext.hpp"

namespace engine {
namespace {
SDL_Color ToSdl(const glm::vec4& c, float scale = 1.0f) {
    // Clamps before scaling, so a channel outside 0 to 1 cannot wrap in the byte; adding 0.5
    // rounds to nearest: 0.5 gives 128, and 1.7 gives 255.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r * scale), b(c.g * scale), b(c.b * scale), 255};
}

Camera* FindCamera(Scene* scene) {
    if (!scene) return nullptr;
    // This may be null even for the active scene; CameraFor then falls back to its own camera.
    if (scene == SceneManager::GetActiveScene()) return Camera::main();
    return scene->FindObjectOfType<Camera>();
}
}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {
    // A field side of zero or less becomes 1 before the window reads the options.
    options_.fieldWidth = std::max(options_.fieldWidth, 1);
    options_.fieldHeight = std::max(options_.fieldHeight, 1);
    // The window comes first: the context draws with its renderer, and the pump and the pacer's
    // period need it too.
    window_ = std::make_unique<SdlWindow>(options_);
    startCounter_ = SDL_GetPerformanceCounter();
    ctx_ = std::make_unique<SdlRenderContext>(window_->renderer());
    pump_ = std::make_unique<SdlEventPump>(*window_);
    pacer_.SetPeriod(window_->RefreshPeriod());
}

SdlPlatform::~SdlPlatform() {
    // The pump was built on a reference to the window, so it goes while the window still exists.
    pump_.reset();
    ctx_.reset();  // textures go before their renderer
    fallbackScene_.reset();
    window_.reset();
}

const Letterbox& SdlPlatform::layout() const { return window_->layout(); }
SDL_Renderer* SdlPlatform::renderer() const { return window_->renderer(); }
SDL_Window* SdlPlatform::window() const { return window_->window(); }

void SdlPlatform::ApplyLayout() { window_->ApplyLayout(); }

// Bypasses the queue, so it also works offscreen, where PollEvents never pumps.
void SdlPlatform::HandleEvent(const SDL_Event& e, bool& quit) { pump_->HandleEvent(e, quit); }

void SdlPlatform::ToggleFullscreen() { window_->ToggleFullscreen(); }

void SdlPlatform::PollEvents(bool& quit) {
    if (options_.offscreen) {
        ApplyLayout();
        return;
    }
    // The frame before presented nothing, or was not held by vsync: sleep until the display's next
    // refresh, or until an event comes. A browser calls each frame at its display's refresh itself,
    // and a wait there would only spin.
    if (!web::kInBrowser) {
        const double wait = pacer_.WaitBefore(NowSeconds());
        if (wait > 0) pump_->WaitForEvent(wait);
    }
    // The clock is read again because the wait above may have used up time.
    pacer_.Begin(NowSeconds());
    pump_->Pump(quit);
    ApplyLayout();
}

Camera& SdlPlatform::CameraFor(Scene* scene) {
    if (Camera* camera = FindCamera(scene)) return *camera;
    // Built on first need and kept for later calls, so scenes without a camera share one.
    if (!fallbackScene_) {
        fallbackScene_ = std::make_unique<Scene>("render fallback", -1);
        GameObject* go = fallbackScene_->CreateGameObject("Fallback Camera");
        go->transform()->SetLocalPosition({0, 0, -10});
        fallbackCamera_ = go->AddComponent<Camera>();
    }
    return *fallbackCamera_;
}

void SdlPlatform::Record(Scene* scene, DrawRecording& out) {
    Camera& camera = CameraFor(scene);
    out.Begin(ctx_.get());
    const Letterbox& box = window_->layout();
    background_ = camera.backgroundColor();
    // Colour and layout are not drawing calls, yet they change the picture. Noting them makes
    // frames that differ only in these compare unequal, so Render draws them.
    out.Note(background_);
    out.Note(glm::ivec4(box.x(), box.y(), box.width(), box.height()));
    out.Note(glm::ivec2(box.outputWidth(), box.outputHeight()));
    drawList_.Update(scene);
    for (Drawable* d : drawList_.drawables()) {
        if (Scene* s = d->scene())
            s->SafeCall(d, "Draw", [&] { d->Draw(out, camera); });
        else
            d->Draw(out, camera);
    }
}

void SdlPlatform::Draw(const DrawRecording& frame) {
    SDL_Renderer* renderer = window_->renderer();
    const Letterbox& box = window_->layout();
    const glm::vec4 bg = background_;
    // The fill below obeys the clip rectangle, and one left over from earlier drawing would cut
    // it.
    SDL_RenderSetClipRect(renderer, nullptr);
    // The bars are the background at 45% brightness: a channel of 0.5 becomes 57 there and 128 in
    // the field. The clear paints the whole output, then the field is filled over it.
    SDL_Color bars = ToSdl(bg, 0.45f);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer);
    SDL_Color field = ToSdl(bg);
    SDL_SetRenderDrawColor(renderer, field.r, field.g, field.b, 255);
    SDL_Rect game{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderFillRect(renderer, &game);

    ctx_->BeginFrame(box);
    frame.Replay(*ctx_);
    ctx_->EndFrame();
}

void SdlPlatform::Render(Scene* scene) {
    // Comes before Record, which notes the layout; a changed size also raises the damage flag read
    // below.
    ApplyLayout();
    if (options_.offscreen && !options_.renderEveryFrame) return;
    Record(scene, frame_);
    // Taken before the test so that the flag is cleared whichever condition causes the drawing. A
    // skipped frame loses nothing, as it requires the flag to be down.
    const bool damaged = window_->TakeDamage();
    if (shownValid_ && frame_ == shown_ && !damaged && !options_.presentUnchanged && !ctx_->releasePending()) {
        // Nothing was presented, so vsync held nothing back, and the pacer may make the next
        // PollEvents wait.
        pacer_.FrameDone(false);
        return;
    }
    Draw(frame_);
    SDL_RenderPresent(window_->renderer());
    if (++presents_ == 1 && !options_.offscreen) web::NoteFirstFrame();
    // The presented recording becomes the one to compare with; the older one stays in frame_ for
    // the next Record to begin over.
    frame_.swap(shown_);
    shownValid_ = true;
    pacer_.FrameDone(window_->vsync());
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
    // The presented frame's pixels are gone on most GPU back ends: draw the scene again, unpresented, and read it.
    Record(SceneManager::GetActiveScene(), frame_);
    Draw(frame_);
    shownValid_ = false;  // the back buffer now holds this picture, unpresented
    // The picture covers the game screen only, without the bars around it.
    const int w = window_->layout().width(), h = window_->layout().height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        Log::Errorf("screenshot {}: out of memory for {}x{} pixels: {}", file.string(), w, h, SDL_GetError());
        return false;
    }
    SDL_Rect rect{window_->layout().x(), window_->layout().y(), w, h};
    // The surface has the same pixel format, so rows need no conversion. The pitch must be passed
    // since rows can be padded: 5 pixels take 15 bytes, but the row takes 16.
    bool ok = SDL_RenderReadPixels(window_->renderer(), &rect, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!ok) Log::Errorf("screenshot {}: cannot read the renderer's pixels: {}", file.string(), SDL_GetError());
    // A bare file name has no parent and needs no folder. From here each step runs only while ok
    // holds, so the surface is freed in one place.
    if (ok && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Errorf("screenshot {}: cannot create folder {}: {}", file.string(), file.parent_path().string(),
                        ec.message());
            ok = false;
        }
    }
    if (ok && IMG_SavePNG(s, file.string().c_str()) != 0) {
        Log::Errorf("screenshot {}: cannot write the PNG: {}", file.string(), IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(s);
    return ok;
}

double SdlPlatform::NowSeconds() {
    // Subtracts as integers first, which keeps full precision even when the counter's values are
    // huge.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string SdlPlatform::Describe() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const Letterbox& box = window_->layout();
    return fmt::format("sdl {} ({} video, {} renderer, output {}x{}, game screen {}x{})",
                       options_.offscreen ? "offscreen" : "window", driver ? driver : "no", window_->rendererName(),
                       box.outputWidth(), box.outputHeight(), box.width(), box.height());
}

long SdlPlatform::TextRasterCount() const { return ctx_ ? ctx_->textCache().rasterCount() : 0; }

void SdlPlatform::PressBack() {
    // Offscreen the pump never runs, so presses would only pile up in its counter.
    if (!options_.offscreen) pump_->PressBack();
}

void SdlPlatform::ReleaseUnusedAssets() {
    // Render checks the pending release and draws even an unchanged frame, so the release does not
    // wait for the picture to change.
    if (ctx_) ctx_->ReleaseUnusedAfterNextFrame();
}

}  // namespace engine
