// The settings reader on any file: it either takes the file or refuses it with a message.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "settings/Settings.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "settings");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vornel-fuzz-settings-" + std::to_string(getpid()) + ".json");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    Settings& s = Settings::I();
    s.Reset();
    if (!s.LoadFile(file, &error) && error.empty()) std::abort();
    (void)s.GetString("menus.other_game_url");
    (void)s.GetNumber("ads.house_interstitial_load_delay");
    (void)s.GetBool("ads.house_interstitial_enabled");
    (void)s.GetMember("ads.banner_unit_ids", "GooglePlay");
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
