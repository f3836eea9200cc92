#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

// The game's icon: three letter cubes piled on the floor of a rounded field, the top one tipped and
// marked with a V. One description, drawn two ways: a vector SVG and anti-aliased RGBA rasters.
class Icon {
public:
    // RGBA pixels, size x size, supersampled `samples` x `samples` per pixel.
    static std::vector<std::uint8_t> raster(int size, int samples = 6);
    static std::string svg();
};

}  // namespace icongen
