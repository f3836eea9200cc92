// Opening a damaged store file: whatever the bytes, the store opens (moving the file aside, byte
// for byte as it was, when it cannot serve), takes a write and saves it, and never crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "FuzzSandbox.hpp"

namespace fs = std::filesystem;

namespace {
// Under the sandbox's temporary folder (build/fuzz), one per process.
const fs::path& Dir() {
    static const fs::path dir = fs::temp_directory_path() / ("vornel-fuzz-store-" + std::to_string(getpid()));
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "store");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Dir();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = engine::PreferenceStore::Open(file);
        // A file moved aside at open is the input, unchanged.
        const std::string prefix = file.filename().string() + ".corrupt-";
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string moved{std::istreambuf_iterator<char>(in), {}};
            if (moved != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
        }
        store->SetInt("fuzz", 1);
        store->AddInt("count", 2);
        store->UpdateString("record", [](const std::string* s, std::string*) { return s ? *s + "x" : "x"; });
        store->Commit();
        if (!store->InMemory() && store->HasPendingWrites()) std::abort();
    }
    {
        auto again = engine::PreferenceStore::Open(file);
        if (!again->InMemory() && again->GetInt("fuzz") != 1) std::abort();
    }
    fs::remove_all(dir, ec);  // a crash leaves its files for a look
    return 0;
}
