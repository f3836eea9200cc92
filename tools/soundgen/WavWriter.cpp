/*
 * Builds the whole file in memory as little-endian bytes, header first and then the samples, and
 * writes it to disk in one go. The path is not opened until the bytes are complete. The header
 * sizes come from the sample count, so they are final before any sample is encoded.
 */
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace soundgen {

namespace {
// Low byte first whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
// tag must have at least four characters; its terminator is not copied.
void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

bool WavWriter::write(const std::string& path, const Buffer& samples, int sampleRate, std::uint64_t ditherSeed) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 36 of header plus the data. One second at 22050 Hz has
    // 44100 data bytes, so this holds 44136.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);                                            // PCM
    put16(out, 1);                                            // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);   // byte rate
    put16(out, 2);                                            // block align
    put16(out, 16);                                           // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);

    Rng rng(ditherSeed);
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        double x = std::clamp(double(samples[i]), -1.0, 1.0) * 32767.0;
        // No dither on the very first and last samples: they must stay exactly silent.
        if (i > 0 && i + 1 < n) x += rng.uniform() - rng.uniform();
        // Dither can lift full scale, 32767, by almost 1, which rounds to 32768; this clamp stops
        // it wrapping to -32768.
        const long v = std::clamp(std::lround(x), -32768L, 32767L);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

}  // namespace soundgen
