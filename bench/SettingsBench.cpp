// Loading a settings file of many unknown keys (another program's file, say): the time should
// grow with the number of keys, not with its square.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.hpp"
#include "settings/Settings.hpp"

namespace fs = std::filesystem;

static void BM_Settings_LoadFileOfUnknownKeys(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "vornel-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const fs::path file = dir / "settings.json";
    {
        std::ofstream out(file);
        out << R"({"ads.app_key": "k")";
        for (int64_t i = 0; i < state.range(0); ++i) out << ",\"other.key" << i << "\": " << i;
        out << "}";
    }
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        Settings::I().Reset();
        std::string error;
        if (!Settings::I().LoadFile(file, &error)) state.SkipWithError(error.c_str());
    }
    engine::Log::SetStderrEnabled(true);
    Settings::I().Reset();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_Settings_LoadFileOfUnknownKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
