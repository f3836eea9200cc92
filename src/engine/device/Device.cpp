/*
 * Reaches the desktop and the machine through SDL and the file system: screen saver, quitting,
 * links, clipboard, rumble and a stored id. The SDL paths ask SDL_WasInit first, so a run without
 * that subsystem falls back to remembered state, a log line or nothing. The wake request, quit
 * handler and kept clipboard text live in process-wide statics. The id takes another route:
 * DeviceId reads or creates a file through DeviceIdAt, which has to cope with several instances
 * starting together.
 */
#include "engine/device/Device.hpp"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool gAwake = false;

std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}

fs::path DataHome() {
    // XDG_DATA_HOME counts only when it is absolute; then come HOME, the user database and, last,
    // a path relative to the working directory.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share";
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return fs::path(pw->pw_dir) / ".local" / "share";
    return fs::path(".local") / "share";
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// 8-4-4-4-12 lower-case hex digits.
bool IsValidId(std::string_view id) {
    // 32 digits and 4 dashes. Upper-case digits fail too, and DeviceIdAt then replaces the file.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewId() {
    std::random_device rd;
    std::array<unsigned char, 16> b{};
    for (std::size_t i = 0; i < b.size(); i += 4) {
        unsigned v = rd();
        for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // The masks fix the marker bits and keep the others random: 0xab becomes 0x4b here, and 0xff
    // becomes 0xbf on the next line.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4: random
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 15];
    }
    return s;
}

// Gives nullopt for a missing file as well as a malformed one; DeviceIdAt tells them apart.
// Trailing line ends and spaces are dropped, since the id is written with a newline.
std::optional<std::string> ReadId(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), {});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (!IsValidId(text)) return std::nullopt;
    return text;
}

}  // namespace

void Device::KeepScreenAwake(bool awake) {
    // Stored before the video check, so ScreenAwakeRequested reports the wish in a headless run
    // too.
    gAwake = awake;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Device::ScreenAwakeRequested() { return gAwake; }

void Device::SetQuitHandler(std::function<void()> handler) { QuitHandler() = std::move(handler); }

void Device::RequestQuit() {
    // The handler replaces the SDL event rather than adding to it; setting an empty function
    // brings the event back.
    if (auto& handler = QuitHandler()) {
        handler();
        return;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        return;
    }
    Log::Info("Quit requested, but nothing is set up to quit");
}

bool Device::IsOpenableUrl(std::string_view url) {
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes above 0x7f would be negative without the cast and count as
        // control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        std::string shown(url);  // one log line, whatever the address holds
        std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
        Log::Warningf("Refusing to open '{}': only http and https addresses are opened", shown);
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Infof("Not opening {}: no display", url);
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warningf("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

namespace {
std::string& KeptClipboard() {
    static std::string text;
    return text;
}
}  // namespace

bool Device::SetClipboardText(std::string_view text) {
    // Kept before the video check and the SDL call, so ClipboardText can fall back on it when
    // either one fails.
    KeptClipboard() = std::string(text);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (SDL_SetClipboardText(KeptClipboard().c_str()) != 0) {
        Log::Warningf("Could not copy to the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string Device::ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (char* t = SDL_GetClipboardText()) {
            std::string out(t);
            SDL_free(t);
            return out;
        }
    }
    return KeptClipboard();
}

void Device::Vibrate(int milliseconds) {
    if (milliseconds <= 0 || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        // Opened once and left open (SDL closes it with the subsystem): closing would stop the rumble.
        if (!pad) pad = SDL_GameControllerOpen(i);
        if (pad) SDL_GameControllerRumble(pad, 0xffff, 0xffff, static_cast<Uint32>(std::min(milliseconds, 10000)));
        return;
    }
}

fs::path Device::DeviceIdPath() { return DataHome() / "vornel" / "device-id"; }

std::string Device::DeviceId() {
    // Settled once per run: deleting the file takes effect at the next start.
    static const std::string id = DeviceIdAt(DeviceIdPath());
    return id;
}

std::string Device::DeviceIdAt(const fs::path& file) {
    if (auto id = ReadId(file)) return *id;
    std::error_code ec;
    // ReadId has failed, so a file that exists counts as malformed and may be overwritten, while
    // an absent one must be created without displacing another instance's.
    const bool replacing = fs::exists(file, ec);
    std::string id = NewId();
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    // The process id keeps instances from writing to the same temporary file.
    tmp += ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) {
            Log::Warningf("Could not keep the device id in {}; using one for this run only", file.string());
            fs::remove(tmp, ec);
            return id;
        }
    }
    // A rename replaces the bad file in one step. A link fails with EEXIST when the name is taken,
    // so among new instances the first id stays and the others adopt it.
    if (replacing) {
        Log::Warningf("The device id file {} is malformed; replacing it with a new id", file.string());
        fs::rename(tmp, file, ec);
    } else if (link(tmp.c_str(), file.c_str()) != 0) {
        // Another instance may have made one meanwhile: that one wins.
        int err = errno;
        if (auto other = ReadId(file); err == EEXIST && other) id = *other;
        // A file system without hard links (the browser's): the id is kept by a rename instead.
        else if (err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == EMLINK) fs::rename(tmp, file, ec);
        else ec = std::error_code(err, std::generic_category());
    }
    // A separate code, so the cleanup cannot overwrite the ec reported below. After a link the
    // temporary name still exists; after a rename it is already gone.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    if (ec) Log::Warningf("Could not keep the device id in {} ({}); using one for this run only", file.string(), ec.message());
    return id;
}

}  // namespace engine
