#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/RenderContext.hpp"

namespace engine {

// A frame's drawing calls kept as data: drawables draw into it, the platform compares it with the frame it
// showed last and replays it into the real context only when it differs (a still screen is not drawn
// again). Sizes are measured by the context given to Begin. The buffer keeps its capacity, so a steady
// frame allocates nothing.
class DrawRecording : public RenderContext {
public:
    // Starts an empty recording; measure answers MeasureText (may be null: zero sizes).
    void Begin(RenderContext* measure);
    // Anything else the picture depends on (the background, the letterbox): compared, never replayed.
    // A plain value without padding bytes (numbers, colours).
    template <class T>
    void Note(const T& value) {
        Put(Kind::Note);
        Put(static_cast<uint32_t>(sizeof(T)));
        Put(value);
    }
    void Replay(RenderContext& target) const;
    bool operator==(const DrawRecording& o) const { return bytes_ == o.bytes_; }
    void swap(DrawRecording& o) noexcept { bytes_.swap(o.bytes_), std::swap(measure_, o.measure_); }
    // Drawing calls recorded since Begin.
    int calls() const { return calls_; }

    void FillRect(const ScreenRect& r, Color c, float cornerRadius = 0, float angleDeg = 0) override;
    void StrokeRect(const ScreenRect& r, Color c, float width, float cornerRadius = 0, float angleDeg = 0) override;
    void FillCircle(glm::vec2 centre, float radius, Color c) override;
    void StrokeCircle(glm::vec2 centre, float radius, Color c, float width) override;
    void VerticalGradient(const ScreenRect& r, Color bottom, Color top) override;
    void FillRectGradient(const ScreenRect& r, Color bottom, Color top, float cornerRadius = 0,
                          float angleDeg = 0) override;
    void DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float angleDeg = 0) override;
    void DrawText(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                  TextAnchor anchor, Color c, float angleDeg = 0) override;
    void DrawTextGlow(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                      TextAnchor anchor, Color glowColor, int glowRadius, float angleDeg = 0) override;
    glm::vec2 MeasureText(std::string_view text, std::string_view font, int pixelSize) override;
    // Recorded and replayed, not counted as a drawing call.
    void PrepareText(std::string_view text, std::string_view font, int pixelSize) override;
    void PushClip(const ScreenRect& r) override;
    void PopClip() override;
    void DrawBox(const BoxLook& look, glm::vec2 centre, float angleDeg) override;

private:
    enum class Kind : uint8_t {
        Note,
        FillRect,
        StrokeRect,
        FillCircle,
        StrokeCircle,
        VerticalGradient,
        FillRectGradient,
        DrawPicture,
        DrawText,
        DrawTextGlow,
        PushClip,
        PopClip,
        DrawBox,
        PrepareText
    };
    template <class T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &v, sizeof(T));
    }
    void PutText(std::string_view s);
    void Call(Kind k) {
        ++calls_;
        Put(k);
    }

    std::vector<unsigned char> bytes_;
    RenderContext* measure_ = nullptr;
    int calls_ = 0;
};

}  // namespace engine
