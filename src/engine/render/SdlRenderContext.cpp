/*
 * Turns drawing calls measured in pixels from the bottom left into SDL renderer calls. Rectangles,
 * circles and strokes become a Shape, whose anti-aliased triangles gather in verts_ and indices_
 * until Flush sends them as one batch. Pictures, text and turned boxes are textures, kept in
 * caches and copied straight to the renderer. Whatever bypasses the batch, and any change of clip
 * or render target, has to flush first, or earlier shapes would land on top of later ones or under
 * the wrong clip. Drawing belongs between BeginFrame, which sets the view as the bottom clip, and
 * EndFrame, which sends the remaining batch and ages the caches.
 */
#include "engine/render/SdlRenderContext.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/TextMetrics.hpp"

namespace engine {
namespace {
constexpr float kFeather = 1.0f;  // width of the anti-aliasing ring in pixels
constexpr int kMaxSegments = 24;  // per quarter circle

// cos and sin of j * 90 / n degrees, for every n up to kMaxSegments.
struct ArcTable {
    // Indexed as t[n][j]: with n = 2, entry j = 1 is 45 degrees, about (0.707, 0.707). Row 0 is
    // left at zeros, so AppendPath looks up row 1 at the least.
    std::array<std::array<glm::vec2, kMaxSegments + 1>, kMaxSegments + 1> t{};
    ArcTable() {
        for (int n = 1; n <= kMaxSegments; ++n)
            for (int j = 0; j <= n; ++j) {
                double a = (3.14159265358979323846 / 2.0) * j / n;
                t[static_cast<size_t>(n)][static_cast<size_t>(j)] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
            }
    }
};
const ArcTable& Arcs() {
    static const ArcTable t;
    return t;
}

// Clamped before scaling, so out-of-range colours saturate instead of wrapping round; 0.5 gives
// 127.5, which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// t = 0 gives a and t = 1 gives b. alphaScale touches alpha alone, so the outer edge of a soft
// ring keeps the shape's colour while it fades to nothing.
SDL_Color Mix(Color a, Color b, float t, float alphaScale) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {ToByte(a.r + (b.r - a.r) * t), ToByte(a.g + (b.g - a.g) * t), ToByte(a.b + (b.b - a.b) * t),
            ToByte((a.a + (b.a - a.a) * t) * alphaScale)};
}

// SDL keeps these mods on the texture between draws, so Copy sets them before every copy; a cached
// texture would otherwise show the tint of its last use.
void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(t, ToByte(c.a));
}

// The share of the width that lies left of the anchor point. DrawLines uses it twice: to place the
// block at the anchor and to align each line within the block.
float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return 0.0f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}
// How far below the block's top the anchor point lies, as a share of the block's height.
float VerticalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return 0.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.5f;
    }
}

// Calls f at least once, even for empty text, and a trailing newline yields a last empty line:
// "a\n" gives "a" and "". The views point into text, so f must not keep them longer than text
// lives.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    size_t start = 0;
    int index = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Text with Windows line ends would otherwise carry a carriage return into the glyphs and
        // the cache key.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(index++, line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}
}  // namespace

// Keeps the renderer as a plain pointer. It has to outlive this object, since SDL frees a
// renderer's textures along with it and the destructor still destroys the cached ones.
SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    verts_.reserve(8192);
    indices_.reserve(16384);
    clips_.reserve(16);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // When the query fails the renderer counts as hardware, and gradients on whole pixels take the
    // vertex path in FillPixelRect.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderContext::~SdlRenderContext() {
    for (auto& [key, tex] : boxes_)
        if (tex) SDL_DestroyTexture(tex);
    for (auto& [path, pic] : pictures_)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
}

void SdlRenderContext::BeginFrame(const Letterbox& layout) {
    layout_ = layout;
    verts_.clear();
    indices_.clear();
    clips_.clear();
    // The first entry is the frame's own view, in output pixels. PopClip never removes it, so
    // clips_.size() - 1 is the number of clips pushed on top.
    clips_.push_back({layout_.x(), layout_.y(), layout_.width(), layout_.height()});
    ApplyClip();
}

void SdlRenderContext::EndFrame() {
    // Comes before the clip stack is cut back and the clip switched off, so the last shapes are
    // still drawn under the clip they were queued with.
    Flush();
    if (clips_.size() > 1) Log::Warningf("render: {} clip(s) pushed and never popped this frame", clips_.size() - 1);
    if (clips_.size() > 1) clips_.erase(clips_.begin() + 1, clips_.end());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (releaseUnused_) {
        releaseUnused_ = false;
        text_.ReleaseUnused();
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            // The comparison has to run before frame_ is advanced: a picture used this frame has
            // lastUsed == frame_ and stays. Entries without a texture stay too, so a picture that
            // failed to load is not tried again.
            if (it->second.texture && it->second.lastUsed < frame_) {
                SDL_DestroyTexture(it->second.texture);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    text_.EndFrame();
    ++frame_;
}

// Flips y, as SDL counts down from the top: with a view starting at y = 100 and 960 high, a point
// 10 above the bottom lands at 1060 - 10 = 1050. While a box texture is being made, the texture's
// height takes the place of the view and there is no offset.
SDL_FPoint SdlRenderContext::ToOutput(glm::vec2 p) const {
    if (inBox_) return {p.x, boxHeight_ - p.y};
    return {p.x + static_cast<float>(layout_.x()), static_cast<float>(layout_.y() + layout_.height()) - p.y};
}

int SdlRenderContext::Segments(float radius) const {
    if (radius < 0.5f) return 0;
    // Keep the chord within a third of a pixel of the arc.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.33f / radius));
    // For radius 10 the step is 2 * acos(0.967), about 0.515 radians, and a quarter circle of
    // 1.571 needs 3.05 of them, so 4 segments. The upper clamp also keeps the result within the
    // arc table.
    int n = static_cast<int>(std::ceil((3.14159265f / 2.0f) / std::max(step, 1e-3f)));
    return std::clamp(n, 1, kMaxSegments);
}

SdlRenderContext::Shape SdlRenderContext::MakeShape(glm::vec2 centre, glm::vec2 half, float radius,
                                                    float angleDeg) const {
    half = glm::max(half, glm::vec2(0));
    // A radius over half the shorter side would make the corner arcs overlap. At exactly half of
    // both sides the four arcs share one centre, which is how FillCircle and StrokeCircle get a
    // circle out of a box.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    float a = angleDeg * (3.14159265f / 180.0f);
    // Angle 0 gets exactly 1 and 0, since FillPixelRect compares against those values to recognise
    // an unturned shape.
    return {centre, half, radius, angleDeg == 0 ? 1.0f : std::cos(a), angleDeg == 0 ? 0.0f : std::sin(a)};
}

// Appends the shape's outline, moved outwards by offset (inwards when negative), as 4 * (segments
// + 1) vertices counter-clockwise from the right side, and returns the index of the first. Rings
// to be joined by AppendBand must be made with the same segments, so that their vertices pair up.
int SdlRenderContext::AppendPath(const Shape& s, float offset, int segments, Color bottom, Color top,
                                 float alphaScale) {
    const int first = static_cast<int>(verts_.size());
    const float r = std::max(s.radius + offset, 0.0f);
    // Normally only the arc's radius changes with offset and its centre stays put. Once the inset
    // exceeds the radius, the corner is sharp and its centre moves in instead: half 20, radius 4
    // and offset -6 give r = 0 and cx = min(16, 14) = 14, so the edge still sits at 20 - 6.
    const float cx = std::max(std::min(s.half.x - s.radius, s.half.x + offset), 0.0f);
    const float cy = std::max(std::min(s.half.y - s.radius, s.half.y + offset), 0.0f);
    const float spanY = std::max(2.0f * s.half.y, 1e-3f);
    const bool gradient = !(bottom == top);
    const SDL_Color solid = Mix(bottom, top, 0, alphaScale);
    const auto& arc = Arcs().t[static_cast<size_t>(std::max(segments, 1))];
    static constexpr float sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j <= segments; ++j) {
            glm::vec2 u = segments == 0 ? glm::vec2(0) : arc[static_cast<size_t>(j)];
            // Turn the first-quadrant arc into quadrant k.
            glm::vec2 d = k == 0 ? u : k == 1 ? glm::vec2(-u.y, u.x) : k == 2 ? -u : glm::vec2(u.y, -u.x);
            glm::vec2 local{sx[k] * cx + r * d.x, sy[k] * cy + r * d.y};
            glm::vec2 p{s.centre.x + local.x * s.cosA - local.y * s.sinA, s.centre.y + local.x * s.sinA + local.y * s.cosA};
            SDL_Vertex v;
            v.position = ToOutput(p);
            // The height is taken before turning, so the gradient turns with the shape. Vertices
            // of the outer ring lie slightly beyond the edge, where Mix's clamp holds them at the
            // end colour.
            v.color = gradient ? Mix(bottom, top, (local.y + s.half.y) / spanY, alphaScale) : solid;
            v.tex_coord = {0, 0};
            verts_.push_back(v);
        }
    }
    return first;
}

// Joins two rings of count vertices with two triangles per step; the modulo closes the loop from
// the last vertex back to the first.
void SdlRenderContext::AppendBand(int a, int b, int count) {
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        indices_.insert(indices_.end(), {a + i, a + j, b + i, b + i, a + j, b + j});
    }
}

// Returns true when it has dealt with the shape, and false when Fill has to build the soft-edged
// outline. It takes only unturned, practically square-cornered rectangles whose corner and size
// are whole output pixels.
bool SdlRenderContext::FillPixelRect(const Shape& s, Color bottom, Color top) {
    if (s.sinA != 0 || s.cosA != 1 || s.radius >= 0.5f) return false;
    const SDL_FPoint tl = ToOutput({s.centre.x - s.half.x, s.centre.y + s.half.y});
    const float w = 2 * s.half.x, h = 2 * s.half.y;
    auto whole = [](float v) { return std::floor(v) == v; };
    if (!whole(tl.x) || !whole(tl.y) || !whole(w) || !whole(h)) return false;
    // On whole pixels an edge needs no soft ring: SDL's own rectangles are the cheapest fill.
    if (bottom == top || (software_ && h <= 1)) {
        // FillRectF draws at once, so the waiting batch has to go out first to stay underneath.
        Flush();
        SDL_Color c = Mix(bottom, top, 0.5f, 1.0f);
        FillRectF(c, {tl.x, tl.y, w, h});
        return true;
    }
    if (software_) {
        // The software renderer interpolates colours slowly; bands a colour step apart look the same.
        Flush();
        float levels = 255.0f * std::max({std::abs(top.r - bottom.r), std::abs(top.g - bottom.g),
                                          std::abs(top.b - bottom.b), std::abs(top.a - bottom.a)});
        // The height is at least 2 here, as single rows were handled above, so the clamp's bounds
        // are in order. A colour difference of 0.02 gives 5.1 levels and so 6 bands; no band is
        // thinner than a pixel.
        const int bands = std::clamp(static_cast<int>(std::ceil(levels)), 1, static_cast<int>(h));
        for (int i = 0; i < bands; ++i) {
            // A band's end is computed the same way as the next one's start, so rounding leaves
            // neither gap nor overlap: 100 pixels in 6 bands run 0 to 17, 17 to 33 and so on.
            const float y0 = std::round(h * static_cast<float>(i) / static_cast<float>(bands));
            const float y1 = std::round(h * static_cast<float>(i + 1) / static_cast<float>(bands));
            // Band i counts from the top.
            SDL_Color c = Mix(bottom, top, 1.0f - (static_cast<float>(i) + 0.5f) / static_cast<float>(bands), 1.0f);
            FillRectF(c, {tl.x, tl.y + y0, w, y1 - y0});
        }
        return true;
    }
    // A plain quad with coloured corners joins the batch, so this path needs no flush. Indices
    // count from the start of verts_, hence the offset by first.
    const int first = static_cast<int>(verts_.size());
    const SDL_Color ct = Mix(bottom, top, 1, 1), cb = Mix(bottom, top, 0, 1);
    verts_.push_back({{tl.x, tl.y}, ct, {0, 0}});
    verts_.push_back({{tl.x + w, tl.y}, ct, {0, 0}});
    verts_.push_back({{tl.x + w, tl.y + h}, cb, {0, 0}});
    verts_.push_back({{tl.x, tl.y + h}, cb, {0, 0}});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    return true;
}

void SdlRenderContext::Fill(const Shape& s, Color bottom, Color top) {
    if (s.half.x <= 0 || s.half.y <= 0) return;
    if (bottom.a <= 0 && top.a <= 0) return;
    if (FillPixelRect(s, bottom, top)) return;
    // Adding the feather keeps the count at 1 or more even for radius 0. With 0 segments a square
    // corner would collapse to a single point and its outer ring could not extend past the edge.
    const int seg = Segments(s.radius + kFeather);
    const int n = 4 * (seg + 1);
    const int centre = static_cast<int>(verts_.size());
    SDL_Vertex c;
    c.position = ToOutput(s.centre);
    c.color = Mix(bottom, top, 0.5f, 1.0f);
    c.tex_coord = {0, 0};
    verts_.push_back(c);
    // Very thin shapes fade instead of vanishing.
    float coverage = std::min(1.0f, 2.0f * std::min(s.half.x, s.half.y) / kFeather);
    // The solid area ends half a pixel inside the edge and fades to nothing half a pixel outside
    // it, so the nominal edge sits mid-fade. A bar half a pixel high has half.y = 0.25 and so a
    // coverage of 0.5.
    int inner = AppendPath(s, -kFeather * 0.5f, seg, bottom, top, coverage);
    int outer = AppendPath(s, kFeather * 0.5f, seg, bottom, top, 0.0f);
    // A fan from the centre covers the inside without overlaps because a rounded rectangle is
    // convex.
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {centre, inner + i, inner + (i + 1) % n});
    AppendBand(inner, outer, n);
}

void SdlRenderContext::Stroke(const Shape& s, Color c, float width) {
    if (width <= 0 || c.a <= 0 || s.half.x <= 0 || s.half.y <= 0) return;
    // No wider than the shorter side, so the inset rings are never pushed arbitrarily far past the
    // middle.
    width = std::min(width, std::min(s.half.x, s.half.y) * 2.0f);
    const int seg = Segments(s.radius + kFeather);
    const int n = 4 * (seg + 1);
    // The stroke lies inside the outline, so a stroked box keeps its size.
    if (width >= kFeather) {
        // A stroke 3 wide has rings at -3.5, -2.5, -0.5 and 0.5 from the edge with alpha 0, 1, 1,
        // 0: a solid middle with a soft pixel on either side.
        int p0 = AppendPath(s, -width - kFeather * 0.5f, seg, c, c, 0.0f);
        int p1 = AppendPath(s, -width + kFeather * 0.5f, seg, c, c, 1.0f);
        int p2 = AppendPath(s, -kFeather * 0.5f, seg, c, c, 1.0f);
        int p3 = AppendPath(s, kFeather * 0.5f, seg, c, c, 0.0f);
        AppendBand(p0, p1, n);
        AppendBand(p1, p2, n);
        AppendBand(p2, p3, n);
    } else {
        // Thinner than the feather there is no room for a solid middle, so a single ridge carries
        // the width as opacity: 0.4 wide gives rings at -0.7, -0.2 and 0.3 with alpha 0, 0.4, 0.
        int p0 = AppendPath(s, -width * 0.5f - kFeather * 0.5f, seg, c, c, 0.0f);
        int p1 = AppendPath(s, -width * 0.5f, seg, c, c, width / kFeather);
        int p2 = AppendPath(s, -width * 0.5f + kFeather * 0.5f, seg, c, c, 0.0f);
        AppendBand(p0, p1, n);
        AppendBand(p1, p2, n);
    }
}

void SdlRenderContext::Flush() {
    if (indices_.empty()) return;
    if (!ClippedAway()) {
        SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        // Geometry for a box texture is left out of the record, as its coordinates are the
        // texture's and not the output's.
        if (record_ && !inBox_) {
            DrawOp op{DrawOp::Kind::Geometry};
            op.verts = verts_;
            op.indices = indices_;
            record_->push_back(std::move(op));
        }
    }
    // Both are emptied even when nothing was drawn; the indices refer to positions in verts_, so
    // neither may outlive the other.
    verts_.clear();
    indices_.clear();
}

namespace {
// Unturned rectangles sit on whole pixels: crisp edges, and SDL's software renderer, which draws
// uniform axis-aligned quads as rectangles with truncated sizes, then leaves no seams.
ScreenRect Snap(const ScreenRect& r, float angleDeg) {
    if (angleDeg != 0) return r;
    // The edges are rounded, not the size: x = 10.4 and w = 5.2 become 10 to 16, and a neighbour
    // starting at 15.6 starts at 16 as well. A sliver may shrink to zero width, which Fill and
    // Stroke skip.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}
}  // namespace

void SdlRenderContext::FillRect(const ScreenRect& rect, Color c, float cornerRadius, float angleDeg) {
    const ScreenRect r = Snap(rect, angleDeg);
    Fill(MakeShape({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, cornerRadius, angleDeg), c, c);
}

void SdlRenderContext::FillRectGradient(const ScreenRect& rect, Color bottom, Color top, float cornerRadius,
                                        float angleDeg) {
    const ScreenRect r = Snap(rect, angleDeg);
    Fill(MakeShape({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, cornerRadius, angleDeg), bottom,
         top);
}

void SdlRenderContext::StrokeRect(const ScreenRect& rect, Color c, float width, float cornerRadius, float angleDeg) {
    const ScreenRect r = Snap(rect, angleDeg);
    // A whole width keeps the inner edge on the pixel grid too. Widths below 1 are left alone, as
    // rounding could turn 0.4 into no stroke at all.
    if (angleDeg == 0 && width >= 1) width = std::round(width);
    Stroke(MakeShape({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, cornerRadius, angleDeg), c, width);
}

void SdlRenderContext::FillCircle(glm::vec2 centre, float radius, Color c) {
    Fill(MakeShape(centre, {radius, radius}, radius, 0), c, c);
}

void SdlRenderContext::StrokeCircle(glm::vec2 centre, float radius, Color c, float width) {
    Stroke(MakeShape(centre, {radius, radius}, radius, 0), c, width);
}

void SdlRenderContext::VerticalGradient(const ScreenRect& r, Color bottom, Color top) {
    // Relies on this class overriding FillRectGradient: the base version calls VerticalGradient
    // for an unturned, unrounded rectangle, and the two would call each other without end.
    FillRectGradient(r, bottom, top, 0, 0);
}

SDL_Texture* SdlRenderContext::Picture(std::string_view picture) {
    if (auto it = pictures_.find(picture); it != pictures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    auto path = TextMetrics::AssetRoot() / std::string(picture);
    SDL_Texture* tex = IMG_LoadTexture(renderer_, path.string().c_str());
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
        ++missingPictures_;
        Log::Errorf("picture {}: cannot load {}: {}", picture, path.string(), IMG_GetError());
    }
    // A failed load is stored as null, so it is logged and counted once instead of reading the
    // disk at every draw. The cache owns the texture; callers only borrow it.
    pictures_.emplace(std::string(picture), CachedPicture{tex, frame_});
    return tex;
}

namespace {
constexpr int kBoxPad = 2;          // transparent pixels around a box texture's look, for its soft edge
constexpr int kBoxScale = 2;        // texels per pixel: drawn turned and filtered down, thin outlines stay sharp
constexpr size_t kMaxBoxes = 512;   // distinct looks kept; past it the cache starts over
// Box measures enter the cache key in quarter pixels: 10.4 and 10.5 both give 42 and share a
// texture, so a box that changes size smoothly does not need a new one for every tiny step.
int Quarter(float v) { return static_cast<int>(std::lround(v * 4.0f)); }
uint32_t Packed(Color c) {
    return (uint32_t{ToByte(c.r)} << 24) | (uint32_t{ToByte(c.g)} << 16) | (uint32_t{ToByte(c.b)} << 8) | ToByte(c.a);
}
}  // namespace

size_t SdlRenderContext::BoxKeyHash::operator()(const BoxKey& k) const {
    // 64 bits throughout, folded into size_t at the end (32 bits in the browser).
    uint64_t h = 1469598103934665603ull;
    // Two 32-bit fields share each 64-bit word. The casts through uint32_t stop a negative int
    // from spreading its sign bits over the other field.
    for (uint64_t v : {uint64_t(uint32_t(k.w)) << 32 | uint32_t(k.h), uint64_t(uint32_t(k.radius)) << 32 | uint32_t(k.border),
                       uint64_t(k.bottom) << 32 | k.top, uint64_t(k.outline) << 1 | uint64_t(k.gradient)})
        h = (h ^ v) * 1099511628211ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

// Finds or makes the texture for a look. tw and th are set in every case, in screen pixels with
// the padding: a look of 100.3 by 40 gives 105 by 44, and a new texture of 210 by 88 texels.
SDL_Texture* SdlRenderContext::BoxTexture(const BoxKey& key, const BoxLook& look, int& tw, int& th) {
    tw = static_cast<int>(std::ceil(look.size.x)) + 2 * kBoxPad;
    th = static_cast<int>(std::ceil(look.size.y)) + 2 * kBoxPad;
    if (auto it = boxes_.find(key); it != boxes_.end()) return it->second;
    if (boxes_.size() >= kMaxBoxes) {
        for (auto& [k, tex] : boxes_)
            if (tex) SDL_DestroyTexture(tex);
        boxes_.clear();
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw * kBoxScale,
                                         th * kBoxScale);
    boxes_.emplace(key, tex);  // a failure is kept too: such looks are drawn as shapes
    if (!tex) return nullptr;
    ++boxesMade_;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // Shapes still waiting belong to the current target and would be drawn into the new texture if
    // sent after the switch.
    Flush();
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, tex);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Cleared to the colour of the look's rim, transparent, so its soft edge blends into that colour
    // rather than into black.
    const bool outlined = look.border > 0 && look.outline.a > 0;
    const Color edge = outlined ? look.outline : look.gradient ? Color{(look.bottom.r + look.top.r) / 2, (look.bottom.g + look.top.g) / 2, (look.bottom.b + look.top.b) / 2, 1} : look.bottom;
    SDL_SetRenderDrawColor(renderer_, ToByte(edge.r), ToByte(edge.g), ToByte(edge.b), 0);
    SDL_RenderClear(renderer_);
    // From here ToOutput measures from the texture's own bottom. It must be reset only after the
    // Flush below, and before anything is drawn to the screen again.
    inBox_ = true;
    boxHeight_ = static_cast<float>(th * kBoxScale);
    // The look as drawn directly, unturned, about the texture's centre (not snapped to pixels).
    const float k = static_cast<float>(kBoxScale);
    const glm::vec2 c{static_cast<float>(tw) * 0.5f * k, static_cast<float>(th) * 0.5f * k};
    // Everything is scaled to texels except the feather, so the soft edge is one texel wide, half
    // a pixel on screen.
    const float w = look.size.x * k, h = look.size.y * k, radius = look.radius * k, border = look.border * k;
    const bool opaque = look.bottom.a >= 1 && look.top.a >= 1;
    const bool underlay = outlined && opaque && look.border >= 1;
    // The same choice of underlay and inset as RenderContext::DrawBox, tested on the unscaled
    // border, so a box looks alike whichever way it is drawn. A change to one has to be made in
    // the other.
    const float inset = k * (underlay ? look.border : (outlined && look.border >= 2 ? look.border * 0.5f : 0.0f));
    if (underlay) Fill(MakeShape(c, {w * 0.5f, h * 0.5f}, radius, 0), look.outline, look.outline);
    if (w > 2 * inset && h > 2 * inset)
        Fill(MakeShape(c, {w * 0.5f - inset, h * 0.5f - inset}, std::max(radius - inset, 0.0f), 0), look.bottom,
             look.gradient ? look.top : look.bottom);
    if (outlined && !underlay) Stroke(MakeShape(c, {w * 0.5f, h * 0.5f}, radius, 0), look.outline, border);
    Flush();
    inBox_ = false;
    SDL_SetRenderTarget(renderer_, screen);
    // The clip was switched off for the texture, so the current one is set again for the restored
    // target.
    ApplyClip();
    return tex;
}

void SdlRenderContext::DrawBox(const BoxLook& look, glm::vec2 centre, float angleDeg) {
    if (look.size.x <= 0 || look.size.y <= 0 || ClippedAway()) return;
    // Unturned boxes keep their snapped, crisp drawing.
    if (angleDeg == 0) return RenderContext::DrawBox(look, centre, angleDeg);
    // Without a gradient the top colour is not drawn, so the key repeats the bottom one; looks
    // that differ only in an unused top then share a texture.
    const BoxKey key{Quarter(look.size.x), Quarter(look.size.y), Quarter(look.radius), Quarter(look.border),
                     Packed(look.bottom), Packed(look.gradient ? look.top : look.bottom), Packed(look.outline), look.gradient};
    int tw = 0, th = 0;
    SDL_Texture* tex = BoxTexture(key, look, tw, th);
    if (!tex) return RenderContext::DrawBox(look, centre, angleDeg);
    Flush();
    // One textured quad, turned about the look's centre (filtered: the software renderer's textured
    // triangles sample the nearest texel, its turned copies blend them).
    const SDL_FPoint at = ToOutput(centre);
    const SDL_FRect dst{at.x - static_cast<float>(tw) * 0.5f, at.y - static_cast<float>(th) * 0.5f, static_cast<float>(tw),
                        static_cast<float>(th)};
    // SDL turns clockwise for positive angles, hence the minus sign. The tint is white because the
    // texture already holds the look's colours, and a null centre means the middle of dst.
    Copy(tex, Color::White(), dst, -angleDeg, nullptr, true);
}

// Draws at once, so callers flush first. ex selects the call that can turn; only that one uses
// angle and centre.
void SdlRenderContext::Copy(SDL_Texture* t, Color tint, const SDL_FRect& dst, double angle, const SDL_FPoint* centre,
                            bool ex) {
    Tint(t, tint);
    if (ex)
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, centre, SDL_FLIP_NONE);
    else
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    if (!record_) return;
    DrawOp op{ex ? DrawOp::Kind::CopyEx : DrawOp::Kind::Copy};
    op.texture = t;
    op.rect = dst;
    op.color = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    op.angle = angle;
    if (centre) op.centre = *centre;
    op.hasCentre = centre != nullptr;
    record_->push_back(std::move(op));
}

void SdlRenderContext::FillRectF(SDL_Color c, const SDL_FRect& r) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
    if (!record_) return;
    DrawOp op{DrawOp::Kind::FillRect};
    op.rect = r;
    op.color = c;
    record_->push_back(std::move(op));
}

void SdlRenderContext::DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float angleDeg) {
    // Looked up before the checks below, so even a transparent or clipped picture counts as used
    // this frame and is not released.
    SDL_Texture* tex = Picture(picture);
    if (!tex || tint.a <= 0 || r.w <= 0 || r.h <= 0 || ClippedAway()) return;
    Flush();
    SDL_FPoint topLeft = ToOutput({r.x, r.y + r.h});
    SDL_FRect dst{topLeft.x, topLeft.y, r.w, r.h};
    Copy(tex, tint, dst, -angleDeg, nullptr, angleDeg != 0);
}

// Works in two passes, the first to find the block's size and the second to place the lines. The
// glow is laid out from the plain text's sizes as well, so it falls exactly behind the text drawn
// with the same arguments.
void SdlRenderContext::DrawLines(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                                 TextAnchor anchor, Color c, int glowRadius, float angleDeg) {
    if (text.empty() || c.a <= 0 || pixelSize <= 0 || ClippedAway()) return;
    Flush();
    // Block size: the widest line, and the lines' spacing.
    int lines = 0;
    float blockW = 0, lineH = 0;
    ForEachLine(text, [&](int, std::string_view line) {
        // Counted even when the cache has no entry for the line, so blank lines still take up
        // height.
        ++lines;
        if (const auto* e = text_.Get(font, pixelSize, line)) {
            blockW = std::max(blockW, static_cast<float>(e->w));
            lineH = std::max(lineH, static_cast<float>(e->h));
        }
    });
    if (lineH <= 0) lineH = static_cast<float>(pixelSize);
    const float skip = lines > 1 ? static_cast<float>(text_.LineSkip(font, pixelSize)) : lineH;
    // Three lines with a skip of 20 and a line height of 18 make 20 * 2 + 18 = 58: the last line
    // adds its own height, not another skip.
    const float blockH = skip * static_cast<float>(lines - 1) + lineH;
    const float hf = HorizontalFactor(anchor);
    const float left = anchorPoint.x - blockW * hf;
    const float top = anchorPoint.y + blockH * VerticalFactor(anchor);
    const SDL_FPoint pivot = ToOutput(anchorPoint);
    const bool straight = angleDeg == 0;
    ForEachLine(text, [&](int i, std::string_view line) {
        const auto* plain = text_.Get(font, pixelSize, line);
        if (!plain) return;
        const float lx = left + (blockW - static_cast<float>(plain->w)) * hf;
        const float ltop = top - skip * static_cast<float>(i);
        SDL_FPoint o = ToOutput({lx, ltop});
        if (straight) o = {std::round(o.x), std::round(o.y)};  // whole pixels keep unturned text sharp
        const TextCache::Entry* e = plain;
        float pad = 0;
        if (glowRadius > 0) {
            e = text_.Get(font, pixelSize, line, glowRadius);
            if (!e) return;
            pad = static_cast<float>(glowRadius);
        }
        SDL_FRect dst{o.x - pad, o.y - pad, static_cast<float>(e->w), static_cast<float>(e->h)};
        // SDL takes the pivot relative to dst's top left corner. Each line gets its own offset to
        // the same anchor point, so the block turns as one piece.
        const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
        Copy(e->texture, c, dst, -angleDeg, straight ? nullptr : &centre, !straight);
    });
}

void SdlRenderContext::DrawText(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                                TextAnchor anchor, Color c, float angleDeg) {
    DrawLines(text, font, pixelSize, anchorPoint, anchor, c, 0, angleDeg);
}

void SdlRenderContext::DrawTextGlow(std::string_view text, std::string_view font, int pixelSize,
                                    glm::vec2 anchorPoint, TextAnchor anchor, Color glowColor, int glowRadius,
                                    float angleDeg) {
    // A radius of 0 would make DrawLines draw the plain text in the glow colour.
    if (glowRadius <= 0) return;
    DrawLines(text, font, pixelSize, anchorPoint, anchor, glowColor, glowRadius, angleDeg);
}

void SdlRenderContext::PrepareText(std::string_view text, std::string_view font, int pixelSize) {
    if (!renderer_) return;
    // Split in the same way as in DrawLines, because the cache holds single lines and not whole
    // blocks.
    ForEachLine(text, [&](int, std::string_view line) { text_.Get(font, pixelSize, line); });
}

glm::vec2 SdlRenderContext::MeasureText(std::string_view text, std::string_view font, int pixelSize) {
    int lines = 0;
    glm::vec2 size{0};
    ForEachLine(text, [&](int, std::string_view line) {
        ++lines;
        glm::vec2 s = text_.Measure(font, pixelSize, line);
        size.x = std::max(size.x, s.x);
        size.y = std::max(size.y, s.y);
    });
    // The same block height as in DrawLines: the tallest line plus one skip for every further
    // line. Empty text is measured as one empty line.
    if (lines > 1) size.y += static_cast<float>(text_.LineSkip(font, pixelSize) * (lines - 1));
    return size;
}

void SdlRenderContext::ApplyClip() {
    // An empty clip draws nothing; SDL would read a zero-sized rectangle as no clip at all.
    if (clips_.empty() || ClippedAway()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (record_) record_->push_back(DrawOp{DrawOp::Kind::NoClip});
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clips_.back());
    if (record_) {
        DrawOp op{DrawOp::Kind::Clip};
        op.clip = clips_.back();
        record_->push_back(std::move(op));
    }
}

void SdlRenderContext::PushClip(const ScreenRect& r) {
    Flush();
    SDL_FPoint tl = ToOutput({r.x, r.y + r.h});
    SDL_Rect want{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)),
                  static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
    SDL_Rect clip = want;
    // A nested clip can only narrow the one around it. When the two do not meet, an empty
    // rectangle is pushed all the same, so the matching PopClip still finds its entry.
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &want, &clip)) clip = {0, 0, 0, 0};
    clips_.push_back(clip);
    ApplyClip();
}

void SdlRenderContext::PopClip() {
    Flush();
    // Only the frame's own view is left, so there is nothing to pop; removing it would leave the
    // rest of the frame without a clip.
    if (clips_.size() <= 1) {
        Log::Warning("render: PopClip without a matching PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

}  // namespace engine
