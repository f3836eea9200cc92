#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "support/TempDir.hpp"

using namespace engine;

// The window takes the title and the icon the program hands in; an unreadable icon is one warning,
// never a failed start.
TEST(WindowOptions, TitleAndIconComeFromTheOptions) {
    test::TempDir dir("window");
    const auto png = dir.path / "icon.png", broken = dir.path / "broken.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
    ASSERT_EQ(IMG_SavePNG(s, png.string().c_str()), 0);
    SDL_FreeSurface(s);
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // platform reads it.
    std::ofstream(broken) << "not a picture";

    struct Case {
        std::filesystem::path icon;
        int warnings;
    };
    for (const Case& c : {Case{png, 0}, Case{broken, 1}, Case{dir.path / "absent.png", 1}, Case{{}, 0}}) {
        SCOPED_TRACE(c.icon.string());
        // Made before the platform, to catch warnings logged by its constructor, and anew for each
        // case, so counts do not add up.
        LogCapture log;
        SdlPlatformOptions po;
        po.offscreen = true;
        po.title = "Title From The App";
        po.icon = c.icon;
        SdlPlatform platform(po);
        EXPECT_STREQ(SDL_GetWindowTitle(platform.window()), "Title From The App");
        EXPECT_EQ(log.Count(LogLevel::Warning, "window icon"), c.warnings);
    }
}
