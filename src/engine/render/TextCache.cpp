/*
 * Turns lines of text into SDL textures and keeps them for reuse in later frames. A request goes
 * through Get, which looks the line up and on a miss has Rasterise render it, blur it when a glow
 * is wanted, and upload it. Measure and LineSkip share the same open fonts but create no entries.
 * Get stamps an entry with the frame counter that EndFrame advances, and both eviction methods
 * judge age by that stamp.
 */
#include "engine/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/TextMetrics.hpp"

namespace engine {

// Both key types hash through this overload, so a lookup by views finds an entry stored with owned
// strings, and a hit allocates no key.
size_t TextCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= std::hash<std::string_view>{}(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.size) * 0x100000001b3ULL + static_cast<size_t>(k.glow) * 0x9e3779b1ULL;
    return h;
}

// The renderer is borrowed and has to outlive this cache: destroying an SDL renderer frees its
// textures too, and the destructor here destroys them itself.
TextCache::TextCache(SDL_Renderer* renderer, size_t limit) : renderer_(renderer), limit_(limit) {
    // SDL_ttf is shared with TextMetrics, which keeps its fonts open for the whole run: never shut it down.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Errorf("text: SDL_ttf failed to start: {}", TTF_GetError());
    entries_.reserve(limit_);
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

// The cache owns the returned font, so callers must not close it. A failed open is stored as null,
// so the same name and size is neither retried nor logged again.
TTF_Font* TextCache::Font(std::string_view font, int pixelSize) {
    for (auto& f : fonts_)
        if (f.size == pixelSize && f.name == font) return f.font;
    TTF_Font* opened = nullptr;
    if (TTF_WasInit()) {
        auto path = TextMetrics::FontPath(font);
        if (!path.empty()) {
            opened = TTF_OpenFont(path.string().c_str(), pixelSize);
            if (!opened) Log::Errorf("text: cannot open font {}: {}", path.string(), TTF_GetError());
        }
    }
    fonts_.push_back({std::string(font), pixelSize, opened});
    return opened;
}

int TextCache::LineSkip(std::string_view font, int pixelSize) {
    TTF_Font* f = Font(font, std::max(pixelSize, 1));
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

glm::vec2 TextCache::Measure(std::string_view font, int pixelSize, std::string_view line) {
    pixelSize = std::max(pixelSize, 1);
    TTF_Font* f = Font(font, pixelSize);
    // Without a font the width is a guess of 0.6 em per byte: "coin" at 20 px gives 0.6 * 20 * 4 =
    // 48 by 20.
    if (!f) return {0.6f * static_cast<float>(pixelSize * static_cast<int>(line.size())), static_cast<float>(pixelSize)};
    if (line.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(f))};
    // A plain entry (glow 0) already knows its size. lastUsed is left alone, so measuring a line
    // does not keep it from eviction.
    if (auto it = entries_.find(KeyView{font, line, pixelSize, 0}); it != entries_.end())
        return {static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    scratch_.assign(line);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, scratch_.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The pointer stays valid while other lines are added, since unordered_map does not move its
// elements, but ReleaseUnused or EndFrame may erase the entry, so don't hold it across frames. A
// line that failed to rasterise is kept with a null texture and gives null on each call without a
// new attempt until it is evicted.
const TextCache::Entry* TextCache::Get(std::string_view font, int pixelSize, std::string_view line, int glowRadius) {
    if (line.empty()) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    glowRadius = std::max(glowRadius, 0);
    auto it = entries_.find(KeyView{font, line, pixelSize, glowRadius});
    if (it == entries_.end())
        it = entries_
                 .emplace(Key{std::string(font), std::string(line), pixelSize, glowRadius},
                          Rasterise(font, pixelSize, line, glowRadius))
                 .first;
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

namespace {
// Three box blurs approximate a Gaussian; done on the alpha channel only.
void BoxBlur(std::vector<float>& a, std::vector<float>& tmp, int w, int h, int r) {
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from a to tmp and columns from tmp back to a, so each pass ends with its result
        // in a; both need w * h elements. Pixels outside the image count as 0.
        for (int y = 0; y < h; ++y) {
            const float* row = &a[static_cast<size_t>(y) * static_cast<size_t>(w)];
            float* out = &tmp[static_cast<size_t>(y) * static_cast<size_t>(w)];
            float sum = 0;
            for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? row[x] : 0;
            for (int x = 0; x < w; ++x) {
                out[x] = sum * inv;
                int add = x + r + 1, sub = x - r;
                // Slides the window by one pixel instead of summing it again, so the cost per
                // pixel does not grow with r. With r = 1, moving from x = 0 to 1 adds row[2] and
                // drops nothing, as row[-1] is outside.
                sum += (add < w ? row[add] : 0) - (sub >= 0 ? row[sub] : 0);
            }
        }
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            auto at = [&](int y) { return (y >= 0 && y < h) ? tmp[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] : 0.0f; };
            for (int y = -r; y <= r; ++y) sum += at(y);
            for (int y = 0; y < h; ++y) {
                a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = sum * inv;
                sum += at(y + r + 1) - at(y - r);
            }
        }
    }
}

// Returns a new surface that the caller must free, or null; text stays the caller's in both cases.
SDL_Surface* GlowSurface(SDL_Surface* text, int radius) {
    const int w = text->w + 2 * radius, h = text->h + 2 * radius;
    std::vector<float> a(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f), tmp(a.size());
    SDL_LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            Uint8 r, g, b, al;
            SDL_GetRGBA(row[x], text->format, &r, &g, &b, &al);
            a[static_cast<size_t>(y + radius) * static_cast<size_t>(w) + static_cast<size_t>(x + radius)] = al / 255.0f;
        }
    }
    SDL_UnlockSurface(text);
    // Three passes of box radius r spread 3 * r pixels, so a third of the radius keeps the blur
    // inside the padding from radius 3 up: radius 8 gives boxes of 2 and a reach of 6.
    BoxBlur(a, tmp, w, h, std::max(1, radius / 3));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            // Doubled so the halo stays bright near the letters and fades out at the radius.
            float v = std::min(1.0f, 2.0f * a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
            // White with the blur in the alpha byte: a blurred 0.25 doubles to 0.5, rounds to 128
            // and gives 0x80FFFFFF. Clear pixels are white too, so linear filtering brings no dark
            // fringe.
            row[x] = (static_cast<Uint32>(std::lround(v * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}
}  // namespace

TextCache::Entry TextCache::Rasterise(std::string_view font, int pixelSize, std::string_view line, int glowRadius) {
    Entry e;
    TTF_Font* f = Font(font, pixelSize);
    if (!f) return e;
    scratch_.assign(line);
    ++rasterCount_;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Warningf("text: cannot render '{}': {}", scratch_, TTF_GetError());
        return e;
    }
    if (glowRadius > 0) {
        SDL_Surface* g = GlowSurface(s, glowRadius);
        // The plain surface is finished with whether or not the glow succeeded, so it is freed
        // before the null check.
        SDL_FreeSurface(s);
        s = g;
        if (!s) return e;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) {
        Log::Warningf("text: cannot make a texture for '{}': {}", scratch_, SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

void TextCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries drawn this frame carry the current frame_. After EndFrame has advanced it they
        // would all look stale, which is why this has to run first.
        if (it->second.lastUsed < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= limit_) return;
    // Keep what the last two frames drew; changing texts (a running clock) leave the rest behind.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // If frame_ has just become 10, entries last used in frames 8 and 9 stay and those from 7
        // or earlier go. The limit is therefore soft: lines still in use can keep the cache above
        // it.
        if (it->second.lastUsed < frame_ - 2) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
