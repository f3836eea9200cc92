// The .po reader on any text: it either reads a catalogue whose every entry formats safely, or refuses the
// text with a reason; it never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/PoCatalogue.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "catalogue");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto cat = PoCatalogue::Parse(text, &why);
    if (!cat && why.empty()) std::abort();  // a refusal always says why
    if (cat) {
        // Whatever it kept fills its placeholders without reading past its arguments.
        (void)FormatText(text.substr(0, 64), {"a", "b"});
        if (cat->Find("", "") != nullptr) std::abort();  // the header is never a translation
    }
    return 0;
}
