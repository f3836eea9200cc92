/*
 * Draws one fixed design in two ways from the same constants. The raster path asks sample() for
 * the colour at many points inside each pixel and averages them, while the SVG path writes the
 * same shapes out as text. Shapes are painted back to front in both: gradient, floor, then the
 * cubes in array order. A change to how a shape is built in one path has to be repeated in the
 * other, or the two pictures drift apart.
 */
#include "Icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace icongen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The SVG text spells out 512 for its size, view box and floor width, so a change here must be
// made there too.
constexpr double kUnits = 512;  // the design is laid out on a 512-unit square, y down

struct Rgb {
    double r, g, b;
};
Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
// The buffer holds exactly '#', six digits and the terminator, so v must not exceed 0xffffff.
std::string hexText(unsigned v) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", v);
    return s;
}

// Field: a rounded square with a vertical gradient and a darker floor.
constexpr double kFieldMin = 24, kFieldSize = 464, kFieldRadius = 104, kFloorY = 426;
constexpr unsigned kSkyTop = 0x34467e, kSkyBottom = 0x1b2347, kFloor = 0x101633;

// Centre and angle place the cube. With y pointing down a positive angle turns clockwise, as in
// SVG, so -14 tips the top cube to the left.
struct Cube {
    double cx, cy, angleDeg;
    unsigned fill, border;
    bool glyph;
};
// The half size reaches the outer edge of the border, which is drawn inward from there.
constexpr double kCubeHalf = 74, kCubeRadius = 22, kBorder = 8;
// The lower two rest on the floor line, since 352 + 74 = 426, with a gap of 12 between them (252
// to 264). Moving the floor or resizing the cubes means moving these centres.
constexpr std::array<Cube, 3> kCubes{{
    {178, 352, 0, 0xf4b43c, 0xb07814, false},
    {338, 352, 0, 0xe9604f, 0xa43a2c, false},
    {262, 186, -14, 0x4cc6a4, 0x2a8a70, true},
}};
// The V on the top cube, in the cube's own units: a round-capped polyline.
constexpr double kGlyph[3][2] = {{-38, -40}, {0, 42}, {38, -40}};
constexpr double kGlyphWidth = 24;
constexpr unsigned kGlyphColour = 0xffffff;

// Signed distance to a rounded square centred on the origin: negative inside, zero on the edge.
// With half 74 and radius 22, the point (74, 0) gives 22 - 22 = 0, the centre gives -74, and the
// corner (74, 74) gives about 31.1 - 22 = 9.1, so it is cut off.
double roundedBox(double x, double y, double half, double radius) {
    const double qx = std::abs(x) - (half - radius), qy = std::abs(y) - (half - radius);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Distance from a point to the stretch between a and b. Clamping t holds the nearest point between
// the ends, which is what rounds the caps. The two ends must differ, or the division is by zero.
double segment(double px, double py, const double* a, const double* b) {
    const double vx = b[0] - a[0], vy = b[1] - a[1], wx = px - a[0], wy = py - a[1];
    const double t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    const double dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

// The colour at a point of the design, or false outside the field.
bool sample(double x, double y, Rgb& out) {
    const double h = kFieldSize / 2;
    if (roundedBox(x - (kFieldMin + h), y - (kFieldMin + h), h, kFieldRadius) > 0) return false;
    const double t = std::clamp((y - kFieldMin) / kFieldSize, 0.0, 1.0);
    const Rgb a = hex(kSkyTop), b = hex(kSkyBottom);
    out = {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
    if (y >= kFloorY) out = hex(kFloor);
    for (const Cube& c : kCubes) {
        const double rad = c.angleDeg * kPi / 180, co = std::cos(rad), si = std::sin(rad);
        const double dx = x - c.cx, dy = y - c.cy;
        // Turns the point back by the cube's angle, so the box and the glyph can be tested upright
        // in the cube's own units.
        const double lx = dx * co + dy * si, ly = -dx * si + dy * co;
        const double d = roundedBox(lx, ly, kCubeHalf, kCubeRadius);
        if (d > 0) continue;
        // Distances above -8 up to the edge at 0 are border; anything deeper is fill.
        out = hex(d > -kBorder ? c.border : c.fill);
        // Taking the nearer of the two strokes joins them into one shape with a round corner at
        // the bottom of the V.
        if (c.glyph && std::min(segment(lx, ly, kGlyph[0], kGlyph[1]), segment(lx, ly, kGlyph[1], kGlyph[2])) <=
                           kGlyphWidth / 2)
            out = hex(kGlyphColour);
    }
    return true;
}

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

// Size and samples must be positive. At size 48 a pixel spans about 10.7 design units, and the
// default 6 x 6 grid puts samples about 1.8 units apart.
std::vector<std::uint8_t> Icon::raster(int size, int samples) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
    const double scale = kUnits / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, cover = 0;  // premultiplied sums
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    Rgb c;
                    // The half step puts each sample in the middle of its cell, so the grid lies
                    // evenly within the pixel.
                    if (!sample((x + (sx + 0.5) / samples) * scale, (y + (sy + 0.5) / samples) * scale, c)) continue;
                    r += c.r, g += c.g, b += c.b, cover += 1;
                }
            }
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            // Dividing by the covered samples, not by all of them, gives the straight alpha that
            // PNG expects. An edge pixel with 18 of 36 samples inside keeps its full colour and
            // gets alpha 128, with no dark fringe.
            if (cover > 0) {
                p[0] = byte(r / cover), p[1] = byte(g / cover), p[2] = byte(b / cover);
            } else {
                p[0] = p[1] = p[2] = 0;
            }
            p[3] = byte(cover / (samples * samples));
        }
    }
    return px;
}

std::string Icon::svg() {
    auto num = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%g", v);
        return std::string(s);
    };
    std::string s;
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    s += "  <defs>\n";
    s += "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         hexText(kSkyTop) + "\"/><stop offset=\"1\" stop-color=\"" + hexText(kSkyBottom) + "\"/></linearGradient>\n";
    const std::string field = "x=\"" + num(kFieldMin) + "\" y=\"" + num(kFieldMin) + "\" width=\"" + num(kFieldSize) +
                              "\" height=\"" + num(kFieldSize) + "\" rx=\"" + num(kFieldRadius) + "\"";
    s += "    <clipPath id=\"field\"><rect " + field + "/></clipPath>\n";
    s += "  </defs>\n";
    s += "  <rect " + field + " fill=\"url(#sky)\"/>\n";
    // The floor spans the whole width and relies on the clip path to follow the field's rounded
    // lower corners.
    s += "  <rect x=\"0\" y=\"" + num(kFloorY) + "\" width=\"512\" height=\"" + num(kUnits - kFloorY) + "\" fill=\"" +
         hexText(kFloor) + "\" clip-path=\"url(#field)\"/>\n";
    // An SVG stroke straddles its outline, so the rectangle is pulled in by half the border: half
    // size 70 and radius 18, whose stroke reaches out to 74 and 22 as in the raster.
    const double inner = kCubeHalf - kBorder / 2;
    for (const Cube& c : kCubes) {
        s += "  <g transform=\"translate(" + num(c.cx) + " " + num(c.cy) + ") rotate(" + num(c.angleDeg) + ")\">\n";
        s += "    <rect x=\"" + num(-inner) + "\" y=\"" + num(-inner) + "\" width=\"" + num(2 * inner) + "\" height=\"" +
             num(2 * inner) + "\" rx=\"" + num(kCubeRadius - kBorder / 2) + "\" fill=\"" + hexText(c.fill) +
             "\" stroke=\"" + hexText(c.border) + "\" stroke-width=\"" + num(kBorder) + "\"/>\n";
        if (c.glyph)
            s += "    <path d=\"M" + num(kGlyph[0][0]) + " " + num(kGlyph[0][1]) + " L" + num(kGlyph[1][0]) + " " +
                 num(kGlyph[1][1]) + " L" + num(kGlyph[2][0]) + " " + num(kGlyph[2][1]) + "\" fill=\"none\" stroke=\"" +
                 hexText(kGlyphColour) + "\" stroke-width=\"" + num(kGlyphWidth) +
                 "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
        s += "  </g>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace icongen
