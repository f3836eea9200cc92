// Draws the game's icon into an assets folder: icons/vornel-{48,128,256,512}.png and icons/vornel.svg.
// Usage: icongen [assets-dir]   (default: ./assets)
// Output is deterministic: the same program always writes the same bytes.

#include "Icon.hpp"
#include "PngWriter.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// Returns 0 only if every PNG was written and nothing threw; a failed PNG or an exception gives 1.
int main(int argc, char** argv) {
    try {
        const fs::path dir = (argc > 1 ? fs::path(argv[1]) : fs::path("assets")) / "icons";
        fs::create_directories(dir);
        bool ok = true;
        for (int size : {48, 128, 256, 512}) {
            const fs::path file = dir / ("vornel-" + std::to_string(size) + ".png");
            // Each size is rendered afresh from the design, not scaled from a larger one. A failed
            // size is reported and skipped, so the others are still written.
            if (!icongen::PngWriter::write(file.string(), size, size, icongen::Icon::raster(size))) {
                std::fprintf(stderr, "icongen: cannot write %s\n", file.string().c_str());
                ok = false;
                continue;
            }
            std::printf("  %-20s %4d x %-4d %8ju bytes\n", file.filename().string().c_str(), size, size,
                        static_cast<std::uintmax_t>(fs::file_size(file)));
        }
        const fs::path svg = dir / "vornel.svg";
        // The temporary stream closes at the end of this statement, so file_size below sees the
        // finished file. Binary mode keeps the line ends the same on every platform.
        std::ofstream(svg, std::ios::binary) << icongen::Icon::svg();
        std::printf("  %-20s %8ju bytes\n", svg.filename().string().c_str(),
                    static_cast<std::uintmax_t>(fs::file_size(svg)));
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
}
