// The label markup parser on any text: the runs hold the printed text, in order, in the source.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Markup.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "markup");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string printed;
    for (const auto& run : engine::Markup::Parse(text)) {
        if (run.sourceBegin > text.size()) std::abort();
        if (run.text.find('\n') != std::string::npos) std::abort();
        printed += run.lineBreak ? std::string("\n") : run.text;
    }
    if (printed != engine::Markup::Strip(text)) std::abort();
    for (size_t i = 0; i < text.size(); ++i)
        if (i + engine::Markup::SymbolLength(text, i) > text.size()) std::abort();
    // Without codes the runs are the text itself.
    std::string plain;
    for (const auto& run : engine::Markup::Parse(text, false)) plain += run.lineBreak ? std::string("\n") : run.text;
    if (plain != text) std::abort();
    return 0;
}
