#include "engine/app/SdlPlatform.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/SdlRenderContext.hpp"

namespace engine {
namespace {
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the device's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

PadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Count;
    }
}

int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

SDL_Color ToSdl(const glm::vec4& c, float scale = 1.0f) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r * scale), b(c.g * scale), b(c.b * scale), 255};
}

Camera* FindCamera(Scene* scene) {
    if (!scene) return nullptr;
    if (scene == SceneManager::GetActiveScene()) return Camera::main();
    return scene->FindObjectOfType<Camera>();
}
}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {
    options_.fieldWidth = std::max(options_.fieldWidth, 1);
    options_.fieldHeight = std::max(options_.fieldHeight, 1);
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (options_.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
        throw std::runtime_error(fmt::format("cannot start SDL video{}: {}",
                                             options_.offscreen ? " (offscreen driver)" : "", SDL_GetError()));
    videoStarted_ = true;
    if (!options_.offscreen) {
        // With no display SDL falls back to a driver whose window nobody sees; say so, unless asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        std::string_view d = driver ? driver : "";
        if ((d == "offscreen" || d == "dummy") && !(wanted && d == wanted)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            videoStarted_ = false;
            throw std::runtime_error("cannot open a window: no display found (neither X11 nor Wayland answered)");
        }
    }
    startCounter_ = SDL_GetPerformanceCounter();

    int w = options_.windowWidth > 0 ? options_.windowWidth : options_.fieldWidth;
    int h = options_.windowHeight > 0 ? options_.windowHeight : options_.fieldHeight;
    SDL_Rect usable;
    if (!options_.offscreen && options_.windowWidth <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A portrait window taller than a laptop's screen is shrunk, keeping the field's aspect.
        double fit = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(fmt::format("cannot open a {}x{} window ({} video driver): {}", w, h,
                                             SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no", err));
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!options_.offscreen)
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    else if (options_.acceleratedOffscreen)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_ && options_.offscreen) {
        // The offscreen driver's own pixel buffer; else SDL copies every frame through OpenGL (EGL).
        // It stays set: SDL reads it again whenever the window's surface is remade.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (!options_.offscreen) Log::Warningf("render: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create a renderer for the window: " + err);
    }
    SDL_RendererInfo info;
    rendererName_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warningf("render: PNG support is missing: {}", IMG_GetError());
    if (!options_.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(options_.icon.string().c_str())) {
            SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
            SDL_FreeSurface(icon);
        } else {
            Log::Warningf("render: window icon {}: {}", options_.icon.string(), IMG_GetError());
        }
    }

    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    Screen::dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) ? ddpi : 160.0f;
    Screen::fullScreen = false;
    ctx_ = std::make_unique<SdlRenderContext>(renderer_);
    items_.reserve(1024);
    fingers_.reserve(10);
    ApplyLayout();
    if (!options_.offscreen) SDL_StartTextInput();
    // Controllers are optional: without the subsystem the keyboard and the pointer still work.
    if (!options_.offscreen) {
        controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted_) Log::Infof("input: no game controller support: {}", SDL_GetError());
    }
}

SdlPlatform::~SdlPlatform() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ctx_.reset();  // textures go before their renderer
    fallbackScene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::ApplyLayout() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) SDL_GetWindowSize(window_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    layout_ = Letterbox::Fit(options_.fieldWidth, options_.fieldHeight, ow, oh, ww, wh);
    Screen::Set(layout_.width(), layout_.height());
}

void SdlPlatform::PollEvents(bool& quit) {
    if (options_.offscreen) {
        ApplyLayout();
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, quit);
    ApplyLayout();
}

int SdlPlatform::FingerIndex(int64_t sdlFinger, bool create) {
    for (auto& f : fingers_)
        if (f.sdlId == sdlFinger) return f.index;
    if (!create) return -1;
    int index = 0;  // the lowest free id, as touch screens number fingers
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.index == index; })) ++index;
    fingers_.push_back({sdlFinger, index});
    return index;
}

void SdlPlatform::ReleaseFinger(int64_t sdlFinger) {
    std::erase_if(fingers_, [&](auto& f) { return f.sdlId == sdlFinger; });
}

void SdlPlatform::HandleEvent(const SDL_Event& e, bool& quit) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) ApplyLayout();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Platform::Minimised().Invoke(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Platform::Minimised().Invoke(false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers speak for themselves
            Input::FeedPointerMove(layout_.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButton(e.button.button);
            if (b < 0) break;
            glm::vec2 p = layout_.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedPointerDown(p, b);
            else
                Input::FeedPointerUp(p, b);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers that SDL makes up from the mouse (when asked to): the mouse speaks for itself.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int64_t id = e.tfinger.fingerId;
            const glm::vec2 p = layout_.NormalisedToScreen({e.tfinger.x, e.tfinger.y});
            const int index = FingerIndex(id, e.type == SDL_FINGERDOWN);
            if (index < 0) break;
            const bool pointer = pointerFingerActive_ && pointerFinger_ == id;
            if (e.type == SDL_FINGERDOWN) {
                Input::FeedTouch(index, TouchPhase::Began, p);
                if (!pointerFingerActive_) {
                    pointerFingerActive_ = true;
                    pointerFinger_ = id;
                    Input::FeedPointerDown(p, 0);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                Input::FeedTouch(index, TouchPhase::Moved, p);
                if (pointer) Input::FeedPointerMove(p);
            } else {
                Input::FeedTouch(index, TouchPhase::Ended, p);
                ReleaseFinger(id);
                if (pointer) {
                    pointerFingerActive_ = false;
                    Input::FeedPointerUp(p, 0);
                }
            }
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKeyDown(k);
            break;
        }
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKeyUp(k);
            break;
        }
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    controllers_.push_back(c);
                    Log::Infof("input: game controller '{}' connected", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b = MapPadButton(e.cbutton.button);
            if (b == PadButton::Count) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Input::FeedButtonDown(b);
            else
                Input::FeedButtonUp(b);
            break;
        }
        default: break;
    }
}

void SdlPlatform::ToggleFullscreen() {
    if (options_.offscreen) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warningf("render: cannot switch full screen: {}", SDL_GetError());
        return;
    }
    Screen::fullScreen = !full;
    ApplyLayout();
}

void SdlPlatform::Collect(Scene* scene) {
    items_.clear();
    if (!scene) return;
    uint32_t seq = 0;
    for (auto& go : scene->objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (auto& c : go->components()) {
            auto* d = c->AsDrawable();
            if (d && d->enabled() && !d->IsDestroying()) items_.push_back({d, d->sortingLayer, d->sortingOrder, seq++});
        }
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
}

void SdlPlatform::DrawItems(bool overlay, const Camera& camera) {
    for (const Item& it : items_) {
        Drawable* d = it.drawable;
        if (d->IsOverlay() != overlay) continue;
        if (Scene* s = d->scene())
            s->SafeCall(d, "Draw", [&] { d->Draw(*ctx_, camera); });
        else
            d->Draw(*ctx_, camera);
    }
}

void SdlPlatform::DrawScene(Scene* scene) {
    Camera* camera = FindCamera(scene);
    if (!camera) {
        if (!fallbackScene_) {
            fallbackScene_ = std::make_unique<Scene>("render fallback", -1);
            GameObject* go = fallbackScene_->CreateGameObject("Fallback Camera");
            go->transform()->SetLocalPosition({0, 0, -10});
            fallbackCamera_ = go->AddComponent<Camera>();
        }
        camera = fallbackCamera_;
    }
    const glm::vec4 bg = camera->backgroundColor;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color bars = ToSdl(bg, 0.45f);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
    SDL_Color field = ToSdl(bg);
    SDL_SetRenderDrawColor(renderer_, field.r, field.g, field.b, 255);
    SDL_Rect game{layout_.x(), layout_.y(), layout_.width(), layout_.height()};
    SDL_RenderFillRect(renderer_, &game);

    ctx_->BeginFrame(layout_);
    Collect(scene);
    DrawItems(false, *camera);
    DrawItems(true, *camera);
    ctx_->EndFrame();
}

void SdlPlatform::Render(Scene* scene) {
    ApplyLayout();
    if (options_.offscreen && !options_.renderEveryFrame) return;
    DrawScene(scene);
    SDL_RenderPresent(renderer_);
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
    // The presented frame's pixels are gone on most GPU back ends: draw the scene again, unpresented, and read it.
    DrawScene(SceneManager::GetActiveScene());
    const int w = layout_.width(), h = layout_.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        Log::Errorf("screenshot {}: out of memory for {}x{} pixels: {}", file.string(), w, h, SDL_GetError());
        return false;
    }
    SDL_Rect rect{layout_.x(), layout_.y(), w, h};
    bool ok = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
    if (!ok) Log::Errorf("screenshot {}: cannot read the renderer's pixels: {}", file.string(), SDL_GetError());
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
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string SdlPlatform::Describe() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return fmt::format("sdl {} ({} video, {} renderer, output {}x{}, game screen {}x{})",
                       options_.offscreen ? "offscreen" : "window", driver ? driver : "no", rendererName_,
                       layout_.outputWidth(),
                       layout_.outputHeight(), layout_.width(), layout_.height());
}

long SdlPlatform::TextRasterCount() const { return ctx_ ? ctx_->textCache().rasterCount() : 0; }

void SdlPlatform::ReleaseUnusedAssets() {
    if (ctx_) ctx_->ReleaseUnusedAfterNextFrame();
}

}  // namespace engine
