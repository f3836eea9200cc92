/*
 * Turns drawing calls into one packed byte stream and back. A recorded call appends a kind byte
 * and then its arguments; Replay walks the stream with a Reader and makes the same calls, in the
 * same order, on another context. The stream carries no field names or types, so a recording
 * method and its Replay case must agree on field order and types. Equality compares the raw bytes,
 * so 0.0 and -0.0 count as different.
 */
#include "engine/render/DrawRecording.hpp"

namespace engine {
namespace {
// Reads back what Put wrote, in the same order.
class Reader {
public:
    explicit Reader(const std::vector<unsigned char>& b) : b_(b) {}
    bool done() const { return at_ >= b_.size(); }
    template <class T>
    T Get() {
        T v;
        // Values lie packed behind one-byte kinds and texts of varying length, so they may be
        // unaligned; copying reads them where a cast pointer could not.
        std::memcpy(&v, b_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    std::string_view Text() {
        const auto n = Get<uint32_t>();
        // The view points into the recording itself and copies nothing; it holds only as long as
        // the buffer is neither changed nor freed.
        std::string_view s(reinterpret_cast<const char*>(b_.data() + at_), n);
        at_ += n;
        return s;
    }
    void Skip(size_t n) { at_ += n; }

private:
    const std::vector<unsigned char>& b_;
    size_t at_ = 0;
};
}  // namespace

void DrawRecording::Begin(RenderContext* measure) {
    bytes_.clear();
    measure_ = measure;
    calls_ = 0;
}

void DrawRecording::PutText(std::string_view s) {
    // The length goes first, so Replay finds the end, and the pairs "ab", "c" and "a", "bc" give
    // different bytes. "Hi" takes 4 + 2 = 6 bytes.
    Put(static_cast<uint32_t>(s.size()));
    const size_t at = bytes_.size();
    bytes_.resize(at + s.size());
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!s.empty()) std::memcpy(bytes_.data() + at, s.data(), s.size());
}

void DrawRecording::FillRect(const ScreenRect& r, Color c, float cornerRadius, float angleDeg) {
    // The comma operator runs left to right, so the fields land in the order written; the
    // arguments of a single function call would have no such promise.
    Call(Kind::FillRect), Put(r), Put(c), Put(cornerRadius), Put(angleDeg);
}
void DrawRecording::StrokeRect(const ScreenRect& r, Color c, float width, float cornerRadius, float angleDeg) {
    // Width comes before corner radius here and in Replay. Both are floats, so a swap on one side
    // would compile and draw the wrong shape.
    Call(Kind::StrokeRect), Put(r), Put(c), Put(width), Put(cornerRadius), Put(angleDeg);
}
void DrawRecording::FillCircle(glm::vec2 centre, float radius, Color c) {
    Call(Kind::FillCircle), Put(centre), Put(radius), Put(c);
}
void DrawRecording::StrokeCircle(glm::vec2 centre, float radius, Color c, float width) {
    Call(Kind::StrokeCircle), Put(centre), Put(radius), Put(c), Put(width);
}
void DrawRecording::VerticalGradient(const ScreenRect& r, Color bottom, Color top) {
    Call(Kind::VerticalGradient), Put(r), Put(bottom), Put(top);
}
void DrawRecording::FillRectGradient(const ScreenRect& r, Color bottom, Color top, float cornerRadius, float angleDeg) {
    Call(Kind::FillRectGradient), Put(r), Put(bottom), Put(top), Put(cornerRadius), Put(angleDeg);
}
void DrawRecording::DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float angleDeg) {
    Call(Kind::DrawPicture), PutText(picture), Put(r), Put(tint), Put(angleDeg);
}
void DrawRecording::DrawText(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                             TextAnchor anchor, Color c, float angleDeg) {
    Call(Kind::DrawText), PutText(text), PutText(font), Put(pixelSize), Put(anchorPoint), Put(anchor), Put(c),
        Put(angleDeg);
}
void DrawRecording::DrawTextGlow(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                                 TextAnchor anchor, Color glowColor, int glowRadius, float angleDeg) {
    Call(Kind::DrawTextGlow), PutText(text), PutText(font), Put(pixelSize), Put(anchorPoint), Put(anchor),
        Put(glowColor), Put(glowRadius), Put(angleDeg);
}
// Answered at once rather than recorded, because the result goes straight back to the caller; the
// bytes stay as they were.
glm::vec2 DrawRecording::MeasureText(std::string_view text, std::string_view font, int pixelSize) {
    return measure_ ? measure_->MeasureText(text, font, pixelSize) : glm::vec2(0);
}
void DrawRecording::PrepareText(std::string_view text, std::string_view font, int pixelSize) {
    Put(Kind::PrepareText), PutText(text), PutText(font), Put(pixelSize);
}
void DrawRecording::PushClip(const ScreenRect& r) { Call(Kind::PushClip), Put(r); }
void DrawRecording::PopClip() { Call(Kind::PopClip); }
void DrawRecording::DrawBox(const BoxLook& look, glm::vec2 centre, float angleDeg) {
    // Field by field: the look's padding bytes are not part of the picture.
    Call(Kind::DrawBox), Put(look.size), Put(look.radius), Put(look.bottom), Put(look.top), Put(look.gradient),
        Put(look.outline), Put(look.border), Put(centre), Put(angleDeg);
}

// The target must not be this recording: its calls would append to the bytes being read.
void DrawRecording::Replay(RenderContext& t) const {
    Reader in(bytes_);
    while (!in.done()) {
        // The kind decides which fields follow. A kind without a case here would leave its fields
        // unread, and the next round would take their first byte for a kind.
        switch (in.Get<Kind>()) {
            // The stored type is not known here, so its size is used to step over it. A 4-byte
            // note takes 1 + 4 + 4 = 9 bytes.
            case Kind::Note: in.Skip(in.Get<uint32_t>()); break;
            case Kind::FillRect: {
                auto r = in.Get<ScreenRect>();
                auto c = in.Get<Color>();
                auto radius = in.Get<float>();
                // Just one read stands inside the call. C++ leaves the order in which arguments
                // are evaluated open, so two reads there could swap fields.
                t.FillRect(r, c, radius, in.Get<float>());
                break;
            }
            case Kind::StrokeRect: {
                auto r = in.Get<ScreenRect>();
                auto c = in.Get<Color>();
                auto w = in.Get<float>();
                auto radius = in.Get<float>();
                t.StrokeRect(r, c, w, radius, in.Get<float>());
                break;
            }
            case Kind::FillCircle: {
                auto p = in.Get<glm::vec2>();
                auto radius = in.Get<float>();
                t.FillCircle(p, radius, in.Get<Color>());
                break;
            }
            case Kind::StrokeCircle: {
                auto p = in.Get<glm::vec2>();
                auto radius = in.Get<float>();
                auto c = in.Get<Color>();
                t.StrokeCircle(p, radius, c, in.Get<float>());
                break;
            }
            case Kind::VerticalGradient: {
                auto r = in.Get<ScreenRect>();
                auto b = in.Get<Color>();
                t.VerticalGradient(r, b, in.Get<Color>());
                break;
            }
            case Kind::FillRectGradient: {
                auto r = in.Get<ScreenRect>();
                auto b = in.Get<Color>();
                auto top = in.Get<Color>();
                auto radius = in.Get<float>();
                t.FillRectGradient(r, b, top, radius, in.Get<float>());
                break;
            }
            case Kind::DrawPicture: {
                auto name = in.Text();
                auto r = in.Get<ScreenRect>();
                auto tint = in.Get<Color>();
                t.DrawPicture(name, r, tint, in.Get<float>());
                break;
            }
            case Kind::DrawText: {
                auto text = in.Text();
                auto font = in.Text();
                auto size = in.Get<int>();
                auto p = in.Get<glm::vec2>();
                auto anchor = in.Get<TextAnchor>();
                auto c = in.Get<Color>();
                t.DrawText(text, font, size, p, anchor, c, in.Get<float>());
                break;
            }
            case Kind::DrawTextGlow: {
                auto text = in.Text();
                auto font = in.Text();
                auto size = in.Get<int>();
                auto p = in.Get<glm::vec2>();
                auto anchor = in.Get<TextAnchor>();
                auto c = in.Get<Color>();
                auto radius = in.Get<int>();
                t.DrawTextGlow(text, font, size, p, anchor, c, radius, in.Get<float>());
                break;
            }
            case Kind::PrepareText: {
                auto text = in.Text();
                auto font = in.Text();
                t.PrepareText(text, font, in.Get<int>());
                break;
            }
            case Kind::PushClip: t.PushClip(in.Get<ScreenRect>()); break;
            case Kind::PopClip: t.PopClip(); break;
            case Kind::DrawBox: {
                // A field added to BoxLook must be put in DrawBox and read here at the same place,
                // or it is lost from both the comparison and the replayed picture.
                BoxLook look;
                look.size = in.Get<glm::vec2>();
                look.radius = in.Get<float>();
                look.bottom = in.Get<Color>();
                look.top = in.Get<Color>();
                look.gradient = in.Get<bool>();
                look.outline = in.Get<Color>();
                look.border = in.Get<float>();
                auto centre = in.Get<glm::vec2>();
                t.DrawBox(look, centre, in.Get<float>());
                break;
            }
        }
    }
}

}  // namespace engine
