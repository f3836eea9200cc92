/*
 * Tests the Device functions in three settings: identifier files in temporary directories, URL
 * checks without a display, and screen, vibration and quit calls both without SDL and with it
 * started. Results are read back from the file on disk, the captured log or SDL's own state.
 * Device keeps its quit handler between calls, so the tests clear it when they need none.
 */
#include "engine/device/Device.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;
using engine::Device;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using test::TempDir;

// A file that cannot be opened yields an empty string, which the machine id check below uses to
// skip itself.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Takes out dashes and line ends so that two spellings of the same id compare equal.
std::string Strip(std::string s) {
    std::erase_if(s, [](char c) { return c == '-' || c == '\n'; });
    return s;
}

}  // namespace

TEST(DeviceId, IsRandomStableAndKeptInItsFile) {
    TempDir dir;
    fs::path file = dir.path / "a" / "device-id";
    std::string id = Device::DeviceIdAt(file);
    // The fixed 4 and the [89ab] digit are the version and variant marks of a random (version 4)
    // UUID.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(Device::DeviceIdAt(file), id);
    EXPECT_EQ(ReadFile(file), id + "\n");
    EXPECT_NE(Device::DeviceIdAt(dir.path / "b" / "device-id"), id);

    // Not the machine's id, in any spelling.
    std::string machine = Strip(ReadFile("/etc/machine-id"));
    if (!machine.empty()) {
        EXPECT_NE(Strip(id), machine);
    }

    // A damaged file gets a new id, which then stays.
    std::ofstream(file) << "not an id";
    // The temporary stream above closed at the end of its statement, so the damaged text is on
    // disk before the id is read again.
    LogCapture log;
    std::string replaced = Device::DeviceIdAt(file);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "malformed"));
    EXPECT_NE(replaced, id);
    EXPECT_EQ(Device::DeviceIdAt(file), replaced);
}

TEST(DeviceId, DefaultLivesUnderTheUserDataDirectory) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    EXPECT_EQ(Device::DeviceIdPath(), dir.path / "vornel" / "device-id");
    std::string id = Device::DeviceId();
    EXPECT_EQ(Device::DeviceId(), id);
    EXPECT_EQ(ReadFile(dir.path / "vornel" / "device-id"), id + "\n");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(DeviceUrl, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app?id=1", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///path", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"market://details?id=x", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
    };
    for (auto& [url, ok] : cases) {
        EXPECT_EQ(Device::IsOpenableUrl(url), ok) << url;
        // A new capture per address, so a refusal logged for an earlier one is not counted here.
        LogCapture log;
        // No display in tests: even a good address is not opened, but only bad ones are refused.
        EXPECT_FALSE(Device::OpenUrl(url));
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Refusing to open"), !ok) << url;
    }
}

TEST(DeviceHeadless, CallsAreSafeWithoutSdl) {
    // An argument of 0 asks about all subsystems; this test needs none started, a state the SDL
    // test below restores with SDL_Quit.
    ASSERT_EQ(SDL_WasInit(0), 0u);
    Device::KeepScreenAwake(true);
    EXPECT_TRUE(Device::ScreenAwakeRequested());
    Device::KeepScreenAwake(false);
    EXPECT_FALSE(Device::ScreenAwakeRequested());
    Device::Vibrate();
    Device::Vibrate(-5);

    LogCapture log;
    Device::SetQuitHandler(nullptr);
    Device::RequestQuit();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Quit requested"));
    int quits = 0;
    Device::SetQuitHandler([&] { ++quits; });
    Device::RequestQuit();
    EXPECT_EQ(quits, 1);
    // The handler refers to the local quits and must not outlive it.
    Device::SetQuitHandler(nullptr);
}

TEST(DeviceSdl, ScreenSaverAndQuitEventWithSdlUp) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Device::KeepScreenAwake(true);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    Device::KeepScreenAwake(false);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    Device::Vibrate(100);  // no controller connected: nothing happens

    // Empties the queue so that the quit event found below is the one RequestQuit posted.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Device::SetQuitHandler(nullptr);
    Device::RequestQuit();
    SDL_PumpEvents();
    SDL_Event e;
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_Quit();
}
