// Synthesises the game's sound effects and music into an assets folder.
// Usage: soundgen [assets-dir]   (default: ./assets)
// Output is deterministic: the same program always writes the same bytes.

#include "Effects.hpp"
#include "Music.hpp"
#include "WavWriter.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Depends on the name alone, so adding or reordering entries leaves the dither of other files
// unchanged. Reading unsigned char keeps bytes above 0x7F from sign-extending, which would change
// the hash where char is signed.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ULL;
    return h;
}

bool emit(const fs::path& dir, const std::string& file, const Buffer& b, int rate, std::uintmax_t& total) {
    const fs::path path = dir / file;
    // Seeds from the bare file name, not the path, so the choice of output folder does not affect
    // the bytes.
    if (!WavWriter::write(path.string(), b, rate, seedOf(file))) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    const Levels l = measure(b, rate);
    // Throws if the size cannot be read, which ends the run through main's handler.
    const auto bytes = fs::file_size(path);
    total += bytes;
    std::printf("  %-26s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  %8ju bytes\n", file.c_str(), l.seconds, l.peakDb,
                l.rmsDb, bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path("assets");
        const fs::path sounds = root / "sounds", music = root / "music";
        fs::create_directories(sounds);
        fs::create_directories(music);
        bool ok = true;
        std::uintmax_t total = 0;

        std::printf("sounds (%d Hz, mono, 16-bit) -> %s\n", kEffectRate, sounds.string().c_str());
        for (const auto& e : effects()) {
            Buffer b = e.make();
            // Each effect has its own target peak; the tracks below are written just as make()
            // returns them.
            normalizePeak(b, e.peakDb);
            // emit stands before && ok so that it still runs after a failure: the remaining files
            // are written, while ok stays false for the exit code.
            ok = emit(sounds, e.file, b, kEffectRate, total) && ok;
        }
        std::printf("  total %ju bytes\n", total);

        // Restarts the count so the music total leaves out the sounds.
        total = 0;
        std::printf("music (%d Hz, mono, 16-bit) -> %s\n", kMusicRate, music.string().c_str());
        for (const auto& t : tracks()) ok = emit(music, t.file, t.make(), kMusicRate, total) && ok;
        std::printf("  total %ju bytes\n", total);
        return ok ? 0 : 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "soundgen: %s\n", ex.what());
        return 1;
    }
}
