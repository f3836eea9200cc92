#pragma once
// Writes mono Ogg Vorbis files with libvorbisenc.

#include "Dsp.hpp"

#include <cstdint>
#include <string>

namespace soundgen {

class VorbisWriter {
public:
    // Variable bit rate at `quality` (libvorbis's -0.1 .. 1.0 scale; 0.6 is oggenc's -q 6). Samples are
    // clamped to [-1, 1]. The stream's serial number comes from `serial`, so the same buffer always gives
    // the same bytes with the same libvorbis. Returns false on an encoder or I/O error.
    static bool write(const std::string& path, const Buffer& samples, int sampleRate, float quality,
                      std::uint32_t serial);
};

}  // namespace soundgen
