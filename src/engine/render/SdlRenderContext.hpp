#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Letterbox.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/TextCache.hpp"

namespace engine {

// Draws in game screen pixels (origin bottom left) onto an SDL renderer, inside the letterbox.
// Shapes become triangle lists with a one-pixel feathered edge; text and pictures are cached textures, and so
// are turned boxes (DrawBox: a tile's, a coin's, a badge's look), drawn as one textured quad each.
class SdlRenderContext : public RenderContext {
public:
    explicit SdlRenderContext(SDL_Renderer* renderer);
    ~SdlRenderContext() override;
    SdlRenderContext(const SdlRenderContext&) = delete;
    SdlRenderContext& operator=(const SdlRenderContext&) = delete;

    // Starts a frame in this layout: the clip is the game screen.
    void BeginFrame(const Letterbox& layout);
    void EndFrame();

    void FillRect(const ScreenRect& r, Color c, float cornerRadius = 0, float angleDeg = 0) override;
    void StrokeRect(const ScreenRect& r, Color c, float width, float cornerRadius = 0, float angleDeg = 0) override;
    void FillCircle(glm::vec2 centre, float radius, Color c) override;
    void StrokeCircle(glm::vec2 centre, float radius, Color c, float width) override;
    void VerticalGradient(const ScreenRect& r, Color bottom, Color top) override;
    void FillRectGradient(const ScreenRect& r, Color bottom, Color top, float cornerRadius = 0,
                          float angleDeg = 0) override;
    void DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float angleDeg = 0) override;
    // From a texture of the look, made the first time the look is drawn: one textured quad, turned.
    void DrawBox(const BoxLook& look, glm::vec2 centre, float angleDeg) override;
    // Box looks made into textures so far (kept until there are too many, then made again as drawn).
    int boxTextures() const { return static_cast<int>(boxes_.size()); }
    long boxTexturesMade() const { return boxesMade_; }
    void DrawText(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                  TextAnchor anchor, Color c, float angleDeg = 0) override;
    void DrawTextGlow(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                      TextAnchor anchor, Color glowColor, int glowRadius, float angleDeg = 0) override;
    glm::vec2 MeasureText(std::string_view text, std::string_view font, int pixelSize) override;
    void PrepareText(std::string_view text, std::string_view font, int pixelSize) override;
    void PushClip(const ScreenRect& r) override;
    void PopClip() override;

    // One SDL drawing call, as data: what a bare SDL program drawing the same picture would call.
    struct DrawOp {
        enum class Kind { Geometry, FillRect, Copy, CopyEx, Clip, NoClip } kind;
        SDL_Texture* texture = nullptr;  // Copy, CopyEx
        std::vector<SDL_Vertex> verts;   // Geometry
        std::vector<int> indices;
        SDL_FRect rect{};                // FillRect, the copies' destination
        SDL_Color color{255, 255, 255, 255};  // FillRect's colour, the copies' colour and alpha mod
        double angle = 0;
        SDL_FPoint centre{};
        bool hasCentre = false;
        SDL_Rect clip{};
    };
    // While set, every drawing call is also appended here (benchmarks replay them on bare SDL).
    void RecordDraws(std::vector<DrawOp>* out) { record_ = out; }

    TextCache& textCache() { return text_; }
    const Letterbox& layout() const { return layout_; }
    // Pictures asked for that could not be loaded (each logged once).
    int missingPictures() const { return missingPictures_; }
    // At the end of the next frame, text and pictures that frame did not draw are dropped.
    void ReleaseUnusedAfterNextFrame() { releaseUnused_ = true; }
    bool releasePending() const { return releaseUnused_; }
    size_t pictureCount() const { return pictures_.size(); }

private:
    struct Shape {
        glm::vec2 centre;   // screen pixels
        glm::vec2 half;     // half extents
        float radius;       // corner radius (a circle: radius == half)
        float cosA, sinA;   // turn
    };
    Shape MakeShape(glm::vec2 centre, glm::vec2 half, float radius, float angleDeg) const;
    void Fill(const Shape& s, Color bottom, Color top);
    bool FillPixelRect(const Shape& s, Color bottom, Color top);
    void Stroke(const Shape& s, Color c, float width);
    // Appends the outline of the shape grown by `offset` pixels (negative shrinks) with the given colours.
    int AppendPath(const Shape& s, float offset, int segments, Color bottom, Color top, float alphaScale);
    void AppendBand(int innerFirst, int outerFirst, int count);
    void Flush();
    int Segments(float radius) const;
    SDL_FPoint ToOutput(glm::vec2 screen) const;
    void DrawLines(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                   TextAnchor anchor, Color c, int glowRadius, float angleDeg);
    void ApplyClip();
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
    SDL_Texture* Picture(std::string_view picture);
    void Copy(SDL_Texture* t, Color tint, const SDL_FRect& dst, double angle, const SDL_FPoint* centre, bool ex);
    void FillRectF(SDL_Color c, const SDL_FRect& r);
    std::vector<DrawOp>* record_ = nullptr;
    struct BoxKey {
        int w, h, radius, border;  // quarter pixels
        uint32_t bottom, top, outline;
        bool gradient;
        bool operator==(const BoxKey&) const = default;
    };
    struct BoxKeyHash {
        size_t operator()(const BoxKey& k) const;
    };
    SDL_Texture* BoxTexture(const BoxKey& key, const BoxLook& look, int& tw, int& th);

    SDL_Renderer* renderer_;
    Letterbox layout_;
    TextCache text_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct CachedPicture {
        SDL_Texture* texture = nullptr;  // null: could not be loaded (kept, so it is logged once)
        int64_t lastUsed = 0;
    };
    std::unordered_map<std::string, CachedPicture, StringHash, std::equal_to<>> pictures_;
    int64_t frame_ = 0;
    bool releaseUnused_ = false;
    int missingPictures_ = 0;
    std::unordered_map<BoxKey, SDL_Texture*, BoxKeyHash> boxes_;
    long boxesMade_ = 0;
    bool inBox_ = false;  // drawing into a box texture: output is the texture, not the letterbox
    float boxHeight_ = 0;
    bool software_ = false;
};

}  // namespace engine
