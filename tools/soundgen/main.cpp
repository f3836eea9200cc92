// Synthesises the game's sound effects (WAV) and music (Ogg Vorbis) into an assets folder.
// Usage: soundgen [assets-dir] [--music-wav DIR]   (default: ./assets)
//   --music-wav DIR   also writes the music as 16-bit WAV into DIR, to compare with the Ogg files
// Output is deterministic: the same program (and libvorbis) always writes the same bytes.

#include "Effects.hpp"
#include "Music.hpp"
#include "VorbisWriter.hpp"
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

// Vorbis quality of the music: at 22.05 kHz mono this keeps the whole band with no audible loss
// (assets/README.md has the comparison with the PCM render).
constexpr float kMusicQuality = 0.6f;

bool emit(const fs::path& dir, const std::string& file, const Buffer& b, int rate, std::uintmax_t& total) {
    const fs::path path = dir / file;
    const bool ok = path.extension() == ".ogg"
                        ? VorbisWriter::write(path.string(), b, rate, kMusicQuality, static_cast<std::uint32_t>(seedOf(file)))
                        : WavWriter::write(path.string(), b, rate, seedOf(file));
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
        return false;
    }
    const Levels l = measure(b, rate);
    const auto bytes = fs::file_size(path);
    total += bytes;
    std::printf("  %-26s %6.3f s  peak %6.1f dBFS  rms %6.1f dBFS  %8ju bytes\n", file.c_str(), l.seconds, l.peakDb,
                l.rmsDb, bytes);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        fs::path root = "assets", musicWav;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--music-wav" && i + 1 < argc) {
                musicWav = argv[++i];
            } else if (!a.empty() && a[0] == '-') {
                std::fprintf(stderr, "usage: soundgen [assets-dir] [--music-wav DIR]\n");
                return 2;
            } else {
                root = a;
            }
        }
        const fs::path sounds = root / "sounds", music = root / "music";
        fs::create_directories(sounds);
        fs::create_directories(music);
        bool ok = true;
        std::uintmax_t total = 0;

        std::printf("sounds (%d Hz, mono, 16-bit) -> %s\n", kEffectRate, sounds.string().c_str());
        for (const auto& e : effects()) {
            Buffer b = e.make();
            normalizePeak(b, e.peakDb);
            ok = emit(sounds, e.file, b, kEffectRate, total) && ok;
        }
        std::printf("  total %ju bytes\n", total);

        total = 0;
        std::printf("music (%d Hz, mono, Ogg Vorbis quality %.1f) -> %s\n", kMusicRate, kMusicQuality * 10.0,
                    music.string().c_str());
        std::uintmax_t wavTotal = 0;
        if (!musicWav.empty()) fs::create_directories(musicWav);
        for (const auto& t : tracks()) {
            const Buffer b = t.make();
            ok = emit(music, t.file, b, kMusicRate, total) && ok;
            if (!musicWav.empty())
                ok = emit(musicWav, fs::path(t.file).replace_extension(".wav").string(), b, kMusicRate, wavTotal) && ok;
        }
        std::printf("  total %ju bytes\n", total);
        if (!musicWav.empty()) std::printf("  as WAV: %ju bytes\n", wavTotal);
        return ok ? 0 : 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "soundgen: %s\n", ex.what());
        return 1;
    }
}
