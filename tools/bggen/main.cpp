// Paints the game's background pictures: dark, quiet fields (letters stay readable over them) in
// four moods. Deterministic: the same build writes the same files.
//   bggen <assets folder>   writes <assets>/backgrounds/{dusk,ember,tide,grove}.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kW = 360, kH = 640;  // drawn stretched over the 540 x 960 field

struct Rgb {
    float r, g, b;
};
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Hex(uint32_t h) { return {((h >> 16) & 255) / 255.0f, ((h >> 8) & 255) / 255.0f, (h & 255) / 255.0f}; }
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A small fixed generator (xorshift), so the pictures do not depend on the library's.
struct Rng {
    uint64_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<float>((s >> 11) * (1.0 / 9007199254740992.0));
    }
};

struct Glow {
    float x, y, radius, strength;
    Rgb colour;
};

using Paint = std::function<Rgb(float u, float v)>;  // u, v in 0..1, v = 0 at the top

bool Write(const std::filesystem::path& file, const Paint& paint, const std::vector<Glow>& glows, float grain,
           uint64_t seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    Rng rng{seed};
    for (int y = 0; y < kH; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
            Rgb c = paint(u, v);
            for (const Glow& g : glows) {
                const float dx = (u - g.x) * kW / kH, dy = v - g.y;
                const float d = std::sqrt(dx * dx + dy * dy) / g.radius;
                const float k = g.strength * std::exp(-d * d);
                c = {c.r + g.colour.r * k, c.g + g.colour.g * k, c.b + g.colour.b * k};
            }
            const float n = (rng.Next() - 0.5f) * grain;  // a little grain hides gradient banding
            row[x * 3 + 0] = static_cast<uint8_t>(std::clamp(c.r + n, 0.0f, 1.0f) * 255.0f + 0.5f);
            row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(c.g + n, 0.0f, 1.0f) * 255.0f + 0.5f);
            row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(c.b + n, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) std::printf("wrote %s\n", file.string().c_str());
    return ok;
}

std::vector<Glow> Stars(uint64_t seed, int count, Rgb colour) {
    std::vector<Glow> out;
    Rng rng{seed};
    for (int i = 0; i < count; ++i)
        out.push_back({rng.Next(), rng.Next() * 0.75f, 0.0025f + rng.Next() * 0.0025f, 0.12f + rng.Next() * 0.25f, colour});
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bggen <assets folder>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "backgrounds";
    std::filesystem::create_directories(dir);
    bool ok = true;

    // Dusk: the field's own indigo, with a few faint stars up high.
    {
        auto stars = Stars(7, 70, Hex(0xC8D0FF));
        stars.push_back({0.8f, 0.15f, 0.35f, 0.10f, Hex(0x6F5BD6)});
        ok &= Write(dir / "dusk.png", [](float, float v) { return Mix(Hex(0x272C56), Hex(0x0C1020), Smooth(0, 1, v)); },
                    stars, 0.012f, 11);
    }
    // Ember: warm dark red rising from a glow below.
    ok &= Write(dir / "ember.png",
                [](float u, float v) {
                    Rgb c = Mix(Hex(0x1A0E16), Hex(0x3A1414), Smooth(0.2f, 1, v));
                    const float band = 0.5f + 0.5f * std::sin((u * 0.6f + v) * 18.0f);
                    return Mix(c, Hex(0x4A1C16), 0.12f * band * Smooth(0.4f, 1, v));
                },
                {{0.5f, 1.05f, 0.45f, 0.35f, Hex(0xB5481C)}, {0.15f, 0.2f, 0.3f, 0.06f, Hex(0xA0305A)}}, 0.012f, 12);
    // Tide: deep teal with slow waves.
    ok &= Write(dir / "tide.png",
                [](float u, float v) {
                    Rgb c = Mix(Hex(0x0E2A3A), Hex(0x071420), Smooth(0, 1, v));
                    const float wave = std::sin(u * 9.0f + std::sin(v * 7.0f) * 1.5f + v * 24.0f);
                    return Mix(c, Hex(0x16465A), 0.18f * Smooth(0.6f, 1.0f, wave));
                },
                {{0.25f, 0.1f, 0.4f, 0.12f, Hex(0x2A8FA8)}}, 0.012f, 13);
    // Grove: dark moss with soft round lights.
    {
        std::vector<Glow> lights;
        Rng rng{21};
        for (int i = 0; i < 14; ++i)
            lights.push_back({rng.Next(), rng.Next(), 0.03f + rng.Next() * 0.06f, 0.05f + rng.Next() * 0.08f,
                              Hex(0x9BD67A)});
        ok &= Write(dir / "grove.png",
                    [](float u, float v) {
                        (void)u;
                        return Mix(Hex(0x18301E), Hex(0x08120C), Smooth(0, 1, v));
                    },
                    lights, 0.012f, 14);
    }
    return ok ? 0 : 1;
}
