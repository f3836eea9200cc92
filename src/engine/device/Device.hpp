#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Services of the machine the game runs on. Every one is safe to call with no SDL subsystem
// initialised (headless runs): it then does nothing, or only what needs no display.
class Device {
public:
    // Keeps the screen saver off while true; takes effect when SDL video is up.
    static void KeepScreenAwake(bool awake);
    static bool ScreenAwakeRequested();

    // The app sets how it quits; without a handler a quit event is queued if SDL events are up.
    static void SetQuitHandler(std::function<void()> handler);
    static void RequestQuit();

    // Opens an http or https address in the user's browser. Anything else is refused with a
    // warning; with no display nothing is opened. Returns whether the address was handed over.
    static bool OpenUrl(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    // Puts the text on the system clipboard when SDL video is up; the text is also kept in memory, so
    // a headless run (and a test) reads back what was copied last. Returns whether the system took it.
    static bool SetClipboardText(std::string_view text);
    static std::string ClipboardText();

    // Rumbles the first connected game controller when SDL's controller subsystem is up.
    static void Vibrate(int milliseconds = 400);

    // A random id (UUID form) made once and kept in <user data>/vornel/device-id: stable for
    // the user, unrelated to the machine's own id. Reset by deleting the file.
    static std::string DeviceId();
    static std::filesystem::path DeviceIdPath();
    // The id kept in the given file, creating (or replacing a malformed) one.
    static std::string DeviceIdAt(const std::filesystem::path& file);
};

}  // namespace engine
