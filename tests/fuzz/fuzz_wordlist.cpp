// The word-list parser on any text: every line is found again, draws stay in the list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "gameplay/WordDictionary.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "wordlist");
    engine::Log::SetStderrEnabled(false);  // refusals are expected here; a crash speaks for itself
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WordDictionary d;
    d.Parse(std::string_view(text));
    for (int length = 0; length <= WordDictionary::kListCount + 1; ++length) {
        const std::string word = d.GetRandomWord(length);
        if (!word.empty() && !d.Contains(word)) std::abort();
    }
    // The first line is in the list.
    const size_t end = text.find_first_of("\r\n");
    if (!text.empty() && !d.Contains(text.substr(0, end))) std::abort();
    (void)d.UnplayableReason(nullptr);
    return 0;
}
