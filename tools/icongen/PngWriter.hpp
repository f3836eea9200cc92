#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

// Writes 8-bit RGBA pixels (row by row, no padding) as a PNG; no time stamp or text chunk, so the
// same pixels always give the same bytes.
class PngWriter {
public:
    static bool write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace icongen
