/*
 * Finds font files, opens them through SDL_ttf and measures text without a renderer. Measuring
 * goes through a table of open fonts keyed by name and size, which starts SDL_ttf and searches for
 * the file on first use. When no font can be opened, measuring falls back to an estimate.
 */
#include "engine/render/TextMetrics.hpp"

#include <SDL_ttf.h>

#include <map>
#include <set>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
std::filesystem::path g_root = "assets";
// Fonts stay open for the run and are closed at exit, so leak checks stay clean.
struct FontTable {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    ~FontTable() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};
std::map<std::pair<std::string, int>, TTF_Font*>& Fonts() {
    static FontTable t;
    return t.fonts;
}
bool InitTtf() {
    // The static initialiser runs once, so a failed start is logged once and not retried.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Errorf("text: SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }();
    return ok;
}
TTF_Font* OpenFont(std::string_view font, int size) {
    if (!InitTtf()) return nullptr;
    auto key = std::make_pair(std::string(font), size);
    auto& fonts = Fonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    auto path = TextMetrics::FontPath(font);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), size);
    // A null is stored too, so a failed font is not searched for again. Changing the asset root
    // later leaves names and sizes already looked up as they were.
    fonts[key] = f;
    return f;
}
}  // namespace

void TextMetrics::SetAssetRoot(std::filesystem::path root) { g_root = std::move(root); }
const std::filesystem::path& TextMetrics::AssetRoot() { return g_root; }

const std::filesystem::path& TextMetrics::SystemFontDir() {
    static const std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
    return dir;
}

std::filesystem::path TextMetrics::FontPath(std::string_view font) {
    static std::set<std::string> reported;
    // Any name other than "bold" gets the regular face.
    std::string file = font == "bold" ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const auto& dir : {g_root / "fonts", SystemFontDir()}) {
        std::error_code ec;
        if (std::filesystem::exists(dir / file, ec)) return dir / file;
    }
    if (reported.insert(file).second)
        Log::Errorf("text: font file {} not found in {} or {}; install it with 'apt-get install fonts-dejavu-core'",
                    file, (g_root / "fonts").string(), SystemFontDir().string());
    return {};
}

glm::vec2 TextMetrics::Measure(std::string_view text, std::string_view font, int pixelSize) {
    TTF_Font* f = OpenFont(font, pixelSize > 0 ? pixelSize : 1);
    // The estimate counts bytes, not characters: "abc" at size 100 gives 180 by 100.
    if (!f) return {0.6f * pixelSize * static_cast<float>(text.size()), static_cast<float>(pixelSize)};
    int w = 0, h = 0;
    std::string s(text);
    // Empty text still has the font's height, so an empty line keeps its space.
    if (s.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(f))};
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool TextMetrics::Available() { return !FontPath("regular").empty() && InitTtf(); }

}  // namespace engine
