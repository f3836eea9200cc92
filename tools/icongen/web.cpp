// Draws the web build's icons (the sizes a web app manifest asks for) into web/icons.
// Usage: webicons [web-dir]   (default: ./web)
// Same drawing and bytes as icongen's: one icon, more sizes.

#include "Icon.hpp"
#include "PngWriter.hpp"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    try {
        const fs::path dir = (argc > 1 ? fs::path(argv[1]) : fs::path("web")) / "icons";
        fs::create_directories(dir);
        bool ok = true;
        for (int size : {192, 512}) {
            const fs::path file = dir / ("vornel-" + std::to_string(size) + ".png");
            if (!icongen::PngWriter::write(file.string(), size, size, icongen::Icon::raster(size))) {
                std::fprintf(stderr, "webicons: cannot write %s\n", file.string().c_str());
                ok = false;
                continue;
            }
            std::printf("  %-20s %4d x %-4d %8ju bytes\n", file.filename().string().c_str(), size, size,
                        static_cast<std::uintmax_t>(fs::file_size(file)));
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "webicons: %s\n", e.what());
        return 1;
    }
}
