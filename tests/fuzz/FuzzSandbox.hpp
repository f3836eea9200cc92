#pragma once
// Keeps a fuzz target's writes inside the fuzz build folder: a scratch folder of its own (removed at
// exit) holds HOME, the XDG folders and TMPDIR, and crash inputs go to the build folder unless the
// command line names another place.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

inline void Sandbox(int* argc, char*** argv, const std::string& name) {
    namespace fs = std::filesystem;
    static const pid_t owner = ::getpid();
    static const fs::path scratch = fs::path(VORNEL_FUZZ_DIR) / ("scratch-" + name + "-" + std::to_string(owner));
    fs::remove_all(scratch);
    for (const char* sub : {"home/.local/share", "home/.config", "home/.local/state", "home/.cache", "tmp"})
        fs::create_directories(scratch / sub);
    ::setenv("HOME", (scratch / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (scratch / "home/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch / "home/.config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (scratch / "home/.local/state").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (scratch / "home/.cache").c_str(), 1);
    ::setenv("TMPDIR", (scratch / "tmp").c_str(), 1);
    // Worker processes of -fork or -jobs make their own; only the maker removes a folder.
    std::atexit([] {
        std::error_code ec;
        if (::getpid() == owner) fs::remove_all(scratch, ec);
    });

    static std::vector<std::string> added;
    static std::vector<char*> args;
    bool hasPrefix = false;
    for (int i = 0; i < *argc; ++i) hasPrefix |= std::string((*argv)[i]).rfind("-artifact_prefix=", 0) == 0;
    if (hasPrefix) return;
    added.push_back("-artifact_prefix=" + (fs::path(VORNEL_FUZZ_DIR) / ("crash-" + name + "-")).string());
    args.assign(*argv, *argv + *argc);
    for (auto& a : added) args.push_back(a.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace fuzz
