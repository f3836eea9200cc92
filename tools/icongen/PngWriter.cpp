/*
 * Builds a whole PNG in memory and writes it in one go. Pixels are filtered row by row, packed
 * with zlib, then wrapped in length-prefixed, checksummed chunks after the signature. Nothing
 * touches the disk until packing has succeeded.
 */
#include "PngWriter.hpp"

#include <zlib.h>

#include <cstdio>

namespace icongen {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum also covers the four type letters, so start
// is taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
    // Each row starts with its filter byte; "Sub" (1) suits the smooth gradients of an icon.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(1);
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        // Stores the difference from the same channel one pixel to the left, modulo 256: 10 after
        // 250 becomes 16, and the reader's 250 + 16 wraps back to 10. The first pixel has no
        // neighbour and is stored as it is.
        for (int x = 0; x < width * 4; ++x) raw.push_back(static_cast<std::uint8_t>(row[x] - (x >= 4 ? row[x - 4] : 0)));
    }
    // The worst-case size going in; compress2 replaces it with the real one, hence the resize.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing flushes buffered bytes and can fail by itself, so it is done first and its result
    // counts too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace icongen
