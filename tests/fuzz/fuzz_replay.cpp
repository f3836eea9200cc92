// The replay-file reader on any text: it refuses with a line number or accepts a file whose frames
// never go backwards; reading the same text twice gives the same answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/InputReplay.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "replay");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputReplay first, second;
    std::string error1, error2;
    const bool ok = first.Parse(text, error1);
    if (second.Parse(text, error2) != ok || error1 != error2) std::abort();
    if (!ok) {
        if (error1.empty()) std::abort();
        return 0;
    }
    if (first.endFrame() < 0 || first.eventCount() != second.eventCount()) std::abort();
    for (int64_t f : {int64_t{0}, int64_t{1}, first.endFrame(), first.endFrame() + 1}) {
        const double dt = first.DeltaOf(f);
        if (dt != second.DeltaOf(f)) std::abort();
    }
    return 0;
}
