#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/app/WebPage.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "support/TempDir.hpp"

using namespace engine;

namespace {
// A window (on SDL's offscreen driver, so nothing shows) whose events are read as a desktop's are.
class WindowedApp {
public:
    WindowedApp() {
        SceneManager::SetBuildList({{"Empty", [](Scene&) {}}});
        SdlPlatformOptions po;
        po.vsync = false;
        auto platform = std::make_unique<SdlPlatform>(po);
        platform_ = platform.get();
        app_ = std::make_unique<App>(AppOptions{}, std::move(platform));
        SceneManager::LoadNow(0);
    }
    ~WindowedApp() {
        app_->Shutdown();
        app_.reset();
        SceneManager::Reset();
    }
    App& app() { return *app_; }
    SdlPlatform& platform() { return *platform_; }

private:
    test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    // SDL's software renderer on the driver's own pixels: the GL driver keeps allocations past the end that
    // the leak checker reports.
    test::ScopedEnv renderer_{"SDL_RENDER_DRIVER", "software"};
    test::ScopedEnv framebuffer_{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    std::unique_ptr<App> app_;
    SdlPlatform* platform_ = nullptr;
};
}  // namespace

// The browser's Back is the device's back key: down for one frame, up in the next, as Escape is; two
// presses at once are two presses.
TEST(BackKey, APressIsDownForOneFrameAndUpInTheNext) {
    WindowedApp w;
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    auto frame = [&] {
        w.app().Frame();
        return Seen{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)};
    };
    const Seen none{false, false, false}, down{true, true, false}, up{false, false, true};
    EXPECT_EQ(frame(), none);
    web::PressBack();  // what the page's Back calls, through the current app
    EXPECT_EQ(frame(), down);
    EXPECT_EQ(frame(), up);
    EXPECT_EQ(frame(), none);

    w.platform().PressBack();
    w.platform().PressBack();
    EXPECT_EQ(frame(), down);
    EXPECT_EQ(frame(), up);
    EXPECT_EQ(frame(), down);
    EXPECT_EQ(frame(), up);
    EXPECT_EQ(frame(), none);
}
