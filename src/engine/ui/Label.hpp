#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Markup.hpp"

namespace engine {

// A text widget. Sizes are in canvas units (pixels at canvas scale 1); the text is drawn at
// fontSize x canvas scale x the object's scale pixels. With supportEncoding the inline codes of Markup
// colour and style runs of the text. Labels are not pointer targets unless raycastTarget is set.
class Label : public Graphic {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    enum class Overflow {
        Overflow,  // one line per "\n", running past the rectangle
        Wrap,      // also breaks at spaces to fit the rectangle's width
    };

    const std::string& text() const { return text_; }
    // Measured and rasterised again only after a change of the text, the font size or the rectangle.
    void SetText(std::string t);
    // "regular" or "bold". The font, overflow, line spacing and encoding bump a change counter the
    // label's caches compare, as the text does.
    const std::string& font() const { return font_; }
    void SetFont(std::string f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int px);
    // Every label draws and measures its text at this many times its font size (the player's text size;
    // 1 by default). The fitting's floor, minFontSize, stays: a text too long for its rectangle at a larger
    // size shrinks as far as it would at 1, never smaller than it is drawn there. A change shows at the
    // next draw.
    static float TextScale() { return textScale_; }
    static void SetTextScale(float scale);
    // fontSize times TextScale, at least 1.
    int ScaledFontSize() const;
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool on);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow o);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // A text wider than its rectangle (or, wrapped or on several lines, taller) is drawn smaller, down
    // to minFontSize, so it is never cut at the rectangle or the screen's edge.
    bool shrinkToFit = true;
    int minFontSize = 10;
    // Moves the drawn text right by this many canvas units from where its alignment puts it, and clipToRect
    // draws only what falls inside the rectangle: a text can slide through a window without being
    // rasterised again.
    float textOffsetX() const { return textOffsetX_; }
    void SetTextOffsetX(float x) { textOffsetX_ = x; }
    bool clipToRect() const { return clipToRect_; }
    void SetClipToRect(bool on) { clipToRect_ = on; }

    Label() { SetRaycastTarget(false); }

    // Texts the label will show later (a ticker's coming lines): each draw keeps them rasterised next to
    // the current text, at the pixel size the current text is drawn at, so that showing one rasterises
    // nothing. Only these few are held, and only while the label is drawn.
    void SetPreparedTexts(std::vector<std::string> texts);
    const std::vector<std::string>& preparedTexts() const { return prepared_.texts; }

    // The printed size of the text at fontSize (without wrapping for the width; with it for the height).
    float preferredWidth() const;
    float preferredHeight() const;
    glm::vec2 preferredSize() const { return {preferredWidth(), preferredHeight()}; }
    // The text with the line breaks of wrapping put in (codes kept).
    std::string processedText() const;
    // The text as printed: codes removed.
    std::string printedText() const;
    int lineCount() const;

    void Paint(RenderContext& ctx, const ScreenRect& rect, const WidgetPose& pose) override;
    // The pixel size the text is drawn at in a rectangle of screen pixels at the given scale, and the
    // printed size (widest line, height of the lines) at it.
    int FittedPixelSize(const ScreenRect& rect, float pxScale) const;
    glm::vec2 PrintedSize(const ScreenRect& rect, float pxScale) const;

    struct Piece {
        Markup::Run run;
        std::string font;
        float x = 0, width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        std::vector<size_t> breakSpaces;  // source offsets of spaces that became line breaks
        std::vector<size_t> breakInserts;  // source offsets where a break was put in without a space
        float width = 0;       // widest line, pixels
        float lineHeight = 0;  // pixels
    };

private:
    static inline float textScale_ = 1.0f;
    std::string text_;
    int fontSize_ = 24;
    uint64_t textVersion_ = 0;  // bumped by each change of the text: the caches compare it, not the text
    std::string font_ = "regular";
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool supportEncoding_ = true;
    Overflow overflow_ = Overflow::Overflow;
    float lineSpacing_ = 1.0f;
    float textOffsetX_ = 0;
    bool clipToRect_ = false;
    uint64_t styleVersion_ = 0;  // bumped by a change of the font, overflow, line spacing or encoding
    struct Cache {
        bool valid = false;
        uint64_t textVersion = 0, styleVersion = 0;
        int px = 0;
        float wrap = 0;
        Layout layout;
    };
    const Layout& LayoutAt(Cache& cache, int px, float wrapWidth) const;
    void BuildLayout(const std::string& text, int px, float wrapWidth, Layout& L) const;
    struct Prepared {
        std::vector<std::string> texts;
        bool valid = false;
        int px = 0;
        float wrap = 0;
        uint64_t styleVersion = 0;
        std::vector<std::pair<std::string, std::string>> pieces;  // (font, line) as drawn
    };
    Prepared prepared_;
    float WrapWidthUnits() const;
    struct Fit {
        bool valid = false;
        uint64_t textVersion = 0, styleVersion = 0;
        int px = 0, result = 0;
        float w = 0, h = 0;
    };
    mutable Cache measure_, draw_, fitMeasure_;
    mutable Fit fit_;
};

}  // namespace engine
