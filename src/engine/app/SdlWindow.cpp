/*
 * Starts SDL video, opens the window and finds a renderer for it, falling back to software drawing
 * when acceleration fails. Afterwards it keeps the letterboxed layout and the global Screen in
 * step with the window's real size. A damage flag, raised by layout changes, full-screen switches
 * and NoteDamage, tells the platform that an unchanged frame must still be presented; TakeDamage
 * reads and clears it.
 */
#include "engine/app/SdlWindow.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "engine/app/SdlPlatform.hpp"
#include "engine/app/WebPage.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

// A constructor that throws never reaches the destructor, so the failure paths below release by
// hand what has been started.
SdlWindow::SdlWindow(const SdlPlatformOptions& options)
    : fieldWidth_(std::max(options.fieldWidth, 1)), fieldHeight_(std::max(options.fieldHeight, 1)),
      offscreen_(options.offscreen) {
    // A browser has one video driver, the page's canvas; offscreen there only means no events are read.
    const bool offscreenDriver = offscreen_ && !web::kInBrowser;
    // SDL reads the hint while video starts. It is reset straight after, so a later start in this
    // process is not forced offscreen.
    if (offscreenDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (offscreenDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
        throw std::runtime_error(
            fmt::format("cannot start SDL video{}: {}", offscreen_ ? " (offscreen driver)" : "", SDL_GetError()));
    videoStarted_ = true;
    if (!offscreen_) {
        // With no display SDL falls back to a driver whose window nobody sees; say so, unless asked for.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
        std::string_view d = driver ? driver : "";
        // Asking for the same driver by name is accepted: SDL_VIDEODRIVER=dummy passes, while an
        // unasked fall back to dummy throws.
        if ((d == "offscreen" || d == "dummy") && !(wanted && d == wanted)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            videoStarted_ = false;
            throw std::runtime_error("cannot open a window: no display found (neither X11 nor Wayland answered)");
        }
    }

    int w = options.windowWidth > 0 ? options.windowWidth : fieldWidth_;
    int h = options.windowHeight > 0 ? options.windowHeight : fieldHeight_;
    SDL_Rect usable;
    // In a browser the page's style sizes the canvas (SDL follows it, and every resize of the page).
    if (!offscreen_ && !web::kInBrowser && options.windowWidth <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A portrait window taller than a laptop's screen is shrunk, keeping the field's aspect.
        double fit = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        // Copied first, because shutting SDL down may change the error text.
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error(fmt::format("cannot open a {}x{} window ({} video driver): {}", w, h,
                                             SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no", err));
    }
    SDL_SetWindowMinimumSize(window_, 135, 240);
    // Asks for linear filtering of scaled textures. SDL reads this when a texture is created, so
    // it is set before any exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A window tries acceleration first; offscreen does so only when asked. A null renderer here
    // is not yet a failure, as the software attempts follow.
    if (!offscreen_)
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    else if (options.acceleratedOffscreen)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_ && offscreen_) {
        // The offscreen driver's own pixel buffer; else SDL copies every frame through OpenGL (EGL).
        // It stays set: SDL reads it again whenever the window's surface is remade.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (!offscreen_) Log::Warningf("render: no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create a renderer for the window: " + err);
    }
    SDL_RendererInfo info;
    const bool haveInfo = SDL_GetRendererInfo(renderer_, &info) == 0;
    rendererName_ = haveInfo && info.name ? info.name : "unknown";
    // Taken from the renderer SDL really made, not from the option, because a renderer may come
    // without vsync. The platform's pacing relies on the true answer.
    vsync_ = haveInfo && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // IMG_Init returns the formats that are ready, so the PNG bit is tested. Missing support only
    // warns, and the window still opens.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) Log::Warningf("render: PNG support is missing: {}", IMG_GetError());
    if (!options.icon.empty() && !web::kInBrowser) {  // a page's icon is its own
        if (SDL_Surface* icon = IMG_Load(options.icon.string().c_str())) {
            SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
            SDL_FreeSurface(icon);
        } else {
            Log::Warningf("render: window icon {}: {}", options.icon.string(), IMG_GetError());
        }
    }

    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // Uses 160 when the display is unknown, the query fails or the reported density is not
    // positive.
    Screen::dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) ? ddpi : 160.0f;
    Screen::fullScreen = false;
    // Needs the window and renderer; it gives Screen and the layout their values before the first
    // frame.
    ApplyLayout();
}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws to. SDL counts subsystem starts, so the quit
    // gives back only the one made here.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ApplyLayout() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    // The output is measured in pixels and the window in its own units; on a high-density display
    // a 540x960 window can have a 1080x1920 output. Fit gets both sizes. The window's size stands
    // in when the output size is unavailable or empty.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) SDL_GetWindowSize(window_, &ow, &oh);
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox fitted = Letterbox::Fit(fieldWidth_, fieldHeight_, ow, oh, ww, wh);
    // Damage is raised only by a real change, so calling this several times a frame does not force
    // redrawing.
    if (!(fitted == layout_)) damaged_ = true;
    layout_ = fitted;
    Screen::Set(layout_.width(), layout_.height());
}

void SdlWindow::ToggleFullscreen() {
    if (offscreen_) return;
    // SDL's desktop full-screen flag has more than one bit and includes the plain full-screen bit,
    // so the whole mask is compared.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warningf("render: cannot switch full screen: {}", SDL_GetError());
        return;
    }
    Screen::fullScreen = !full;
    // Set here as well because the switch may leave the layout equal, and the new surface still
    // needs a present.
    damaged_ = true;
    ApplyLayout();
}

double SdlWindow::RefreshPeriod() const {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it is unspecified, which must not reach the division. A rate of
    // 144 gives about 6.9 ms.
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

}  // namespace engine
