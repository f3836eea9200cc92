// The Ogg Vorbis reader on any bytes: it opens them or refuses them with a reason, and whatever it
// opened decodes, seeks and loops without a crash and within the length it states.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/VorbisStream.hpp"
#include "FuzzSandbox.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Sandbox(argc, argv, "ogg");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto s = engine::VorbisStream::Open({data, size}, error);
    if (!s) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (s->channels() < 1 || s->channels() > 2 || s->frames() <= 0) std::abort();
    std::vector<int16_t> buf(2048 * 2);
    int64_t total = 0;
    for (int i = 0; i < 64; ++i) {
        const int got = s->Read(buf.data(), 2048, false);
        if (got < 0 || got > 2048) std::abort();
        if (got == 0) break;
        total += got;
    }
    if (total > s->frames()) std::abort();
    if (s->Seek(s->frames() / 2)) (void)s->Read(buf.data(), 2048, false);
    if (s->Seek(0))
        for (int i = 0; i < 8; ++i) (void)s->Read(buf.data(), 2048, true);
    return 0;
}
