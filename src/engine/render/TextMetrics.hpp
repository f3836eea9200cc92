#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

// Fonts by name ("regular", "bold"), measured from the font file itself, with or without a window.
class TextMetrics {
public:
    // Folder holding fonts/ (assets/). Set by the app at start.
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();
    // Where Debian's fonts-dejavu-core puts the fonts, searched after the asset root's fonts/.
    static const std::filesystem::path& SystemFontDir();
    // Path of a font name; an unknown name or a missing file gives an empty path and one error line.
    static std::filesystem::path FontPath(std::string_view font);
    // Width and height in pixels of one line of text.
    static glm::vec2 Measure(std::string_view text, std::string_view font, int pixelSize);
    static bool Available();
};

}  // namespace engine
