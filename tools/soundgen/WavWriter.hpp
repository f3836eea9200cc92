#pragma once
// Writes mono 16-bit PCM RIFF/WAVE files.

#include "Dsp.hpp"

#include <string>

namespace soundgen {

class WavWriter {
public:
    // Samples are clamped to [-1, 1] and rounded with TPDF dither from a fixed seed,
    // so the same buffer always gives the same bytes. Returns false on an I/O error.
    static bool write(const std::string& path, const Buffer& samples, int sampleRate, std::uint64_t ditherSeed);
};

}  // namespace soundgen
