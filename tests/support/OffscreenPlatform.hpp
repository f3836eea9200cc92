#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/SdlPlatform.hpp"

namespace test {

// An SDL platform on the offscreen driver that draws only the screenshots asked for, as a headless run
// does, in a window of the given size (0: the field's); null, with the reason in `why`, where none can be
// made (the test then skips).
inline std::unique_ptr<engine::SdlPlatform> OffscreenPlatform(std::string& why, int width = 0, int height = 0) {
    engine::SdlPlatformOptions po;
    po.offscreen = true;
    po.renderEveryFrame = false;
    po.windowWidth = width;
    po.windowHeight = height;
    try {
        return std::make_unique<engine::SdlPlatform>(po);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

// The same, set on `app` and laid out: the app's scenes are drawn from now on. False, with the reason in
// `why`, where none can be made.
inline bool AttachOffscreen(engine::App& app, std::string& why, int width = 0, int height = 0) {
    std::unique_ptr<engine::SdlPlatform> sdl = OffscreenPlatform(why, width, height);
    if (!sdl) return false;
    engine::SdlPlatform* platform = sdl.get();
    app.SetPlatform(std::move(sdl));
    platform->ApplyLayout();
    return true;
}

}  // namespace test
