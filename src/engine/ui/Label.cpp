/*
 * Turns text with markup into lines of styled pieces, finds the pixel size that fits a rectangle,
 * and draws the result. BuildLayout does the line breaking and LayoutAt puts a cache in front of
 * it. Measuring, fitting and drawing each have a cache of their own, so their different sizes do
 * not push each other out. Setters that alter the text or its style raise a version number that
 * the caches compare; pixel size and wrap width are compared directly.
 */
#include "engine/ui/Label.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/TextMetrics.hpp"

namespace engine {
namespace {
float MeasureWidth(std::string_view s, const std::string& font, int px) {
    if (s.empty()) return 0.0f;
    return TextMetrics::Measure(s, font, px).x;
}

// Words with their trailing spaces.
struct Token {
    std::string_view word, spaces;
    size_t begin;  // offset in the run's text
};
// "ab  cd" gives "ab" with two spaces at 0 and "cd" with none at 4; leading spaces give a token
// with an empty word. The views point into s, so its text must outlive the tokens.
void Tokenize(std::string_view s, std::vector<Token>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        size_t w = i;
        while (i < s.size() && s[i] != ' ') ++i;
        size_t sp = i;
        while (i < s.size() && s[i] == ' ') ++i;
        out.push_back({s.substr(w, sp - w), s.substr(sp, i - sp), w});
    }
}

bool IsLeft(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::MiddleLeft || a == TextAnchor::LowerLeft;
}
bool IsRight(TextAnchor a) {
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}
bool IsUpper(TextAnchor a) {
    return a == TextAnchor::UpperLeft || a == TextAnchor::UpperCenter || a == TextAnchor::UpperRight;
}
bool IsLower(TextAnchor a) {
    return a == TextAnchor::LowerLeft || a == TextAnchor::LowerCenter || a == TextAnchor::LowerRight;
}
}  // namespace

void Label::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    ++textVersion_;
}

// No version to raise: the caches have the pixel size in their key.
void Label::SetFontSize(int px) { fontSize_ = px; }

void Label::SetTextScale(float scale) { textScale_ = std::clamp(scale, 0.25f, 4.0f); }

int Label::ScaledFontSize() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * textScale_)));
}

void Label::SetFont(std::string f) {
    if (f == font_) return;
    font_ = std::move(f);
    ++styleVersion_;
}

void Label::SetSupportEncoding(bool on) {
    if (on == supportEncoding_) return;
    supportEncoding_ = on;
    ++styleVersion_;
}

void Label::SetOverflow(Overflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    ++styleVersion_;
}

void Label::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    ++styleVersion_;
}

// The reference points into the cache, so the next call with the same cache and another key
// overwrites what it shows.
const Label::Layout& Label::LayoutAt(Cache& cache, int px, float wrapWidth) const {
    if (cache.valid && cache.px == px && cache.wrap == wrapWidth && cache.textVersion == textVersion_ &&
        cache.styleVersion == styleVersion_)
        return cache.layout;
    cache.valid = true;
    cache.px = px;
    cache.wrap = wrapWidth;
    cache.styleVersion = styleVersion_;
    cache.textVersion = textVersion_;

    BuildLayout(text_, px, wrapWidth, cache.layout);
    return cache.layout;
}

// Records line breaks as byte offsets in the source text, markup included, so that processedText
// can put them back. Works on the text it is given, not on text_, because Paint also lays out the
// prepared texts with it.
void Label::BuildLayout(const std::string& text, int px, float wrapWidth, Layout& L) const {
    L = Layout{};
    L.lineHeight = TextMetrics::Measure("", font_, px).y * lineSpacing_;
    // There is at least one line from the start: empty text counts as one line high, and append
    // can rely on lines.back().
    L.lines.emplace_back();
    float trailing = 0;  // width of the spaces that end the current line
    size_t trailingSpace = std::string::npos;
    std::vector<Token> tokens;
    for (const Markup::Run& run : Markup::Parse(text, supportEncoding_)) {
        if (run.lineBreak) {
            L.lines.emplace_back();
            trailing = 0;
            trailingSpace = std::string::npos;
            continue;
        }
        std::string runFont = (run.bold || font_ == "bold") ? "bold" : font_;
        auto append = [&](std::string_view piece, size_t offset, float width) {
            Line& line = L.lines.back();
            // Pieces of one run that follow each other on a line are drawn as one.
            if (!line.pieces.empty() &&
                line.pieces.back().run.sourceBegin + line.pieces.back().run.text.size() == run.sourceBegin + offset) {
                line.pieces.back().run.text.append(piece);
                line.pieces.back().width += width;
            } else {
                // The piece starts where the line ends so far; line.width grows only after this.
                Piece p{run, runFont, line.width, width};
                p.run.text = std::string(piece);
                p.run.sourceBegin = run.sourceBegin + offset;
                line.pieces.push_back(std::move(p));
            }
            line.width += width;
        };
        // Zero means no wrapping: only the line breaks in the text start new lines, and each run
        // is measured whole.
        if (wrapWidth <= 0) {
            append(run.text, 0, MeasureWidth(run.text, runFont, px));
            continue;
        }
        Tokenize(run.text, tokens);
        for (const Token& t : tokens) {
            float ww = MeasureWidth(t.word, runFont, px);
            Line& line = L.lines.back();
            // An empty line takes its word however wide, so a word that is too long stays in one
            // piece and sticks out instead of leaving empty lines.
            if (!line.pieces.empty() && !t.word.empty() && line.width - trailing + ww > wrapWidth + 0.01f) {
                // Break: the spaces that ended the line go with it.
                line.width -= trailing;
                // With a space before the word, that space becomes the break. Without one, as when
                // the word directly follows another run, a break has to be inserted before it.
                if (trailingSpace != std::string::npos)
                    L.breakSpaces.push_back(trailingSpace);
                else
                    L.breakInserts.push_back(run.sourceBegin + t.begin);
                L.lines.emplace_back();
                trailing = 0;
                trailingSpace = std::string::npos;
            }
            // The spaces follow the word directly in the run's text, so one view covers both.
            std::string_view whole(t.word.data(), t.word.size() + t.spaces.size());
            // The spaces' width is the difference to the whole token, so the word and its spaces
            // add up to exactly what was measured together.
            float sw = t.spaces.empty() ? 0.0f : MeasureWidth(whole, runFont, px) - ww;
            append(whole, t.begin, ww + sw);
            if (!t.spaces.empty()) {
                trailing = sw;
                // The last space of the token: a run at 10 whose first token is "ab" with two
                // spaces gives 10 + 0 + 4 - 1 = 13.
                trailingSpace = run.sourceBegin + t.begin + whole.size() - 1;
            } else if (!t.word.empty()) {
                // The line now ends in a word, so a later break must not take off the width of
                // spaces further back.
                trailing = 0;
                trailingSpace = std::string::npos;
            }
        }
    }
    // Lines ended by wrapping have lost the width of their last spaces; other lines keep it.
    for (const Line& line : L.lines) L.width = std::max(L.width, line.width);
}

float Label::WrapWidthUnits() const {
    if (overflow_ != Overflow::Wrap) return 0.0f;
    auto* rt = rectTransform();
    // At least 1, because 0 would turn wrapping off in BuildLayout.
    return rt ? std::max(1.0f, rt->rect().width) : 0.0f;
}

// Measured without wrapping, so it is the widest line as written. It shares measure_ with
// preferredHeight, so with Overflow::Wrap asking for both in turn lays the text out each time.
float Label::preferredWidth() const { return LayoutAt(measure_, ScaledFontSize(), 0.0f).width; }

float Label::preferredHeight() const {
    const Layout& L = LayoutAt(measure_, ScaledFontSize(), WrapWidthUnits());
    return static_cast<float>(L.lines.size()) * L.lineHeight;
}

int Label::lineCount() const {
    return static_cast<int>(LayoutAt(measure_, ScaledFontSize(), WrapWidthUnits()).lines.size());
}

// Returns the text with its markup and with the wrapping written in as newlines: "one two" broken
// after "one" has its space at 3 replaced, giving "one\ntwo". Unbroken text comes back as it is.
std::string Label::processedText() const {
    const Layout& L = LayoutAt(measure_, ScaledFontSize(), WrapWidthUnits());
    if (L.breakSpaces.empty() && L.breakInserts.empty()) return text_;
    std::string out;
    out.reserve(text_.size() + L.breakInserts.size());
    for (size_t i = 0; i < text_.size(); ++i) {
        if (std::find(L.breakInserts.begin(), L.breakInserts.end(), i) != L.breakInserts.end()) out.push_back('\n');
        bool brk = std::find(L.breakSpaces.begin(), L.breakSpaces.end(), i) != L.breakSpaces.end();
        out.push_back(brk ? '\n' : text_[i]);
    }
    return out;
}

std::string Label::printedText() const { return supportEncoding_ ? Markup::Strip(text_) : text_; }

// Starts at the full size and goes down until the text fits or the minimum is reached; at the
// minimum the size is returned even if the text still does not fit.
int Label::FittedPixelSize(const ScreenRect& rect, float pxScale) const {
    const int px = static_cast<int>(std::lround(static_cast<float>(fontSize_) * textScale_ * pxScale));
    if (!shrinkToFit || px < 1 || text_.empty()) return px;
    // Measured again only when the text, its size or its rectangle change: a steady frame lays out nothing.
    if (fit_.valid && fit_.px == px && fit_.w == rect.w && fit_.h == rect.h && fit_.styleVersion == styleVersion_ &&
        fit_.textVersion == textVersion_)
        return fit_.result;
    // Capped at px, so text already smaller than minFontSize is not enlarged.
    const int minPx = std::min(px, std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * pxScale))));
    int p = px;
    while (p > minPx) {
        const float wrap = overflow_ == Overflow::Wrap ? std::max(1.0f, rect.w) : 0.0f;
        const Layout& L = LayoutAt(fitMeasure_, p, wrap);
        const float blockH = static_cast<float>(L.lines.size()) * L.lineHeight;
        // A single line that does not wrap is judged by its width alone.
        const bool tallMatters = overflow_ == Overflow::Wrap || L.lines.size() > 1;
        const bool wide = L.width > rect.w + 0.5f;
        const bool tall = tallMatters && blockH > rect.h + 0.25f * L.lineHeight;
        if (!wide && !tall) break;
        float f = 1.0f;
        if (wide && L.width > 0) f = std::min(f, rect.w / L.width);
        // A smaller font gives both lower lines and fewer of them, so the height falls roughly
        // with the square of the size: a block four times too high takes 40 to 20.
        if (tall && blockH > 0) f = std::min(f, std::sqrt(rect.h / blockH));  // wrapping trades width for lines
        // Going down by at least 1 each round makes the loop end, even when f is still 1.
        p = std::max(minPx, std::min(p - 1, static_cast<int>(std::floor(static_cast<float>(p) * f))));
    }
    fit_ = Fit{true, textVersion_, styleVersion_, px, p, rect.w, rect.h};
    return p;
}

// Uses the same cache as the fitting, which often has this very layout from its last round.
glm::vec2 Label::PrintedSize(const ScreenRect& rect, float pxScale) const {
    const int px = FittedPixelSize(rect, pxScale);
    if (px < 1 || text_.empty()) return {0, 0};
    const Layout& L = LayoutAt(fitMeasure_, px, overflow_ == Overflow::Wrap ? std::max(1.0f, rect.w) : 0.0f);
    return {L.width, static_cast<float>(L.lines.size()) * L.lineHeight};
}

void Label::SetPreparedTexts(std::vector<std::string> texts) {
    prepared_.texts = std::move(texts);
    prepared_.valid = false;
    prepared_.pieces.clear();
}

void Label::Paint(RenderContext& ctx, const ScreenRect& rect, const WidgetPose& pose) {
    if (text_.empty()) return;
    float pxScale = std::abs(pose.scale.y);
    int px = FittedPixelSize(rect, pxScale);
    if (px < 1) return;
    float wrap = overflow_ == Overflow::Wrap ? std::max(1.0f, rect.w) : 0.0f;
    if (!prepared_.texts.empty()) {
        // The key leaves out text_, so changing the shown text does not lay out the prepared ones
        // again.
        if (!prepared_.valid || prepared_.px != px || prepared_.wrap != wrap ||
            prepared_.styleVersion != styleVersion_) {
            prepared_.valid = true;
            prepared_.px = px;
            prepared_.wrap = wrap;
            prepared_.styleVersion = styleVersion_;
            prepared_.pieces.clear();
            Layout scratch;
            for (const std::string& t : prepared_.texts) {
                scratch = Layout{};
                BuildLayout(t, px, wrap, scratch);
                for (const Line& line : scratch.lines)
                    for (const Piece& piece : line.pieces) prepared_.pieces.push_back({piece.font, piece.run.text});
            }
        }
        for (const auto& [pieceFont, pieceText] : prepared_.pieces) ctx.PrepareText(pieceText, pieceFont, px);
    }
    const Layout& L = LayoutAt(draw_, px, wrap);
    Color base = drawColor();
    // Tested after the preparation, so a fully transparent label still prepares its texts.
    if (base.a <= 0.0f) return;

    float blockH = static_cast<float>(L.lines.size()) * L.lineHeight;
    // The top edge of the block, with y going up. Centred, a block 40 high in a rectangle at 100
    // that is 60 high gets 150, with 10 free above and below.
    float top = IsUpper(alignment_) ? rect.y + rect.h : IsLower(alignment_) ? rect.y + blockH : rect.y + (rect.h + blockH) * 0.5f;
    glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    float rad = pose.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Turns a piece's start about the rectangle's centre; DrawText then gets the same angle, so
    // the pieces of a line stay in line.
    auto place = [&](glm::vec2 p) {
        if (pose.angle == 0.0f) return p;
        glm::vec2 d = p - centre;
        return centre + glm::vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
    };
    if (clipToRect_) ctx.PushClip(rect);
    for (size_t i = 0; i < L.lines.size(); ++i) {
        const Line& line = L.lines[i];
        float lineTop = top - static_cast<float>(i) * L.lineHeight;
        float x0 = IsLeft(alignment_) ? rect.x : IsRight(alignment_) ? rect.x + rect.w - line.width
                                                                   : rect.x + (rect.w - line.width) * 0.5f;
        x0 += textOffsetX_ * pxScale;
        for (const Piece& p : line.pieces) {
            Color c = base;
            // A run's own colour replaces the label's but still takes the tint, and its alpha is
            // multiplied by the label's so that it fades along: 0.5 in a label at 0.5 gives 0.25.
            if (p.run.hasColor) c = {p.run.color.r * tint().r, p.run.color.g * tint().g, p.run.color.b * tint().b, p.run.color.a * base.a};
            glm::vec2 at{x0 + p.x, lineTop};
            ctx.DrawText(p.run.text, p.font, px, place(at), TextAnchor::UpperLeft, c, pose.angle);
            float thick = std::max(1.0f, static_cast<float>(px) / 16.0f);
            if (p.run.underline) ctx.FillRect({at.x, lineTop - L.lineHeight * 0.92f, p.width, thick}, c);
            if (p.run.strike) ctx.FillRect({at.x, lineTop - L.lineHeight * 0.55f, p.width, thick}, c);
        }
    }
    if (clipToRect_) ctx.PopClip();
}

}  // namespace engine
