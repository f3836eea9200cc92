#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

// Lines of text rasterised once per (font, pixel size, text, glow radius) into white textures, tinted
// when drawn. Entries unused for a while are dropped once the cache grows past its limit.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the text cannot be rasterised
        int w = 0, h = 0;                // texture size; a glow entry is padded by its radius on every side
        int64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer, size_t limit = 1024);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // One line (no newline). glowRadius > 0 gives the blurred halo of that line instead.
    const Entry* Get(std::string_view font, int pixelSize, std::string_view line, int glowRadius = 0);
    // Size of one line in pixels, without rasterising.
    glm::vec2 Measure(std::string_view font, int pixelSize, std::string_view line);
    int LineSkip(std::string_view font, int pixelSize);

    // Called once per frame; evicts stale entries when over the limit.
    void EndFrame();
    // Drops every entry not drawn since the last EndFrame (call it just before EndFrame).
    void ReleaseUnused();
    long rasterCount() const { return rasterCount_; }
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string font, text;
        int size = 0, glow = 0;
    };
    struct KeyView {
        std::string_view font, text;
        int size = 0, glow = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.text, k.size, k.glow}); }
    };
    struct Eq {
        using is_transparent = void;
        static KeyView V(const Key& k) { return {k.font, k.text, k.size, k.glow}; }
        static KeyView V(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = V(a), y = V(b);
            return x.size == y.size && x.glow == y.glow && x.font == y.font && x.text == y.text;
        }
    };
    _TTF_Font* Font(std::string_view font, int pixelSize);
    Entry Rasterise(std::string_view font, int pixelSize, std::string_view line, int glowRadius);

    SDL_Renderer* renderer_;
    size_t limit_;
    int64_t frame_ = 0;
    long rasterCount_ = 0;
    std::unordered_map<Key, Entry, Hash, Eq> entries_;
    struct OpenFont {
        std::string name;
        int size;
        _TTF_Font* font;
    };
    std::vector<OpenFont> fonts_;  // a handful: two faces at the sizes in use
    std::string scratch_;  // a null-terminated copy of the line for SDL_ttf
};

}  // namespace engine
