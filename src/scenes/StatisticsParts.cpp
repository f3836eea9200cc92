/*
 * Builds the tabs and the best list of a statistics panel and hands their widgets to a
 * StatisticsPages object, which holds them as references. Nothing here fills in scores or chooses
 * a page: the code leaves labels, tabs and a styling callback in `pages` for that. The `pages`
 * pointer is used without a test, so it must be valid in each of the three functions.
 */
#include "scenes/StatisticsParts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "settings/Language.hpp"

using engine::TextAnchor;

// Adds to pages->tabs, so tabs are stored in the order of the calls and a second call for the same
// page adds a second entry. The starting colour is the one TabLook gives a tab that isn't chosen.
// The radius is 0.4 of the height up to 14: a height of 30 gives 12, while 40 would give 16 and is
// capped.
engine::Button* StatisticsTab(engine::Scene& s, engine::Transform* parent, const Theme& theme, StatisticsPages* pages,
                              StatisticsPages::Page page, const char* name, const char* text, glm::vec2 size,
                              glm::vec2 pos, int fontSize) {
    engine::Button* b = Button(s, parent,
                               {.name = name,
                                .text = text,
                                .size = size,
                                .pos = pos,
                                .color = theme.rows,
                                .fontSize = fontSize,
                                .radius = std::min(14.0f, size.y * 0.4f)});
    pages->tabs.push_back({page, engine::Ref<engine::Button>(b)});
    return b;
}

void TabLook(StatisticsPages* pages, const Theme& (*theme)()) {
    // Captures the function, not a Theme, and calls it at each styling, so tabs styled after a
    // palette change take the new colours.
    pages->styleTab = [theme](engine::Button& b, bool chosen) {
        const Theme& t = theme();
        if (auto* face = static_cast<engine::Image*>(b.targetGraphic.Get())) {
            face->SetColor(chosen ? t.gold : t.rows);
            face->SetOutlineColor(t.panelEdge);
            face->outlineWidth = chosen ? 0.0f : 1.5f;
        }
        if (engine::Label* l = b.label()) {
            l->SetColor(chosen ? t.ink : t.text);
            l->SetFont(chosen ? t.bold : t.regular);
        }
    };
}

engine::Image* BestList(engine::Scene& s, engine::Transform* parent, const Theme& theme, StatisticsPages* pages,
                        const BestListLayout& l) {
    // The best score hangs on the plate's parent, so moving or hiding the returned plate does not
    // affect it.
    pages->best = engine::Ref<engine::Label>(Text(s, parent,
                                                  {.name = "BestScore",
                                                   .size = l.bestSize,
                                                   .pos = l.bestPos,
                                                   .font = theme.bold,
                                                   .fontSize = l.bestFontSize,
                                                   .color = theme.gold,
                                                   .align = l.bestAlign}));
    engine::Image* plate = Plate(
        s, parent, {.name = "BestRows", .size = l.plateSize, .pos = l.platePos, .color = theme.rows, .radius = l.plateRadius});
    for (size_t i = 0; i < StatisticsPages::kBestRows; ++i) {
        // Measured from the plate's centre, with y upwards. By default the first row is at 226 / 2
        // - 18.5 = 94.5, the second at 73.5 and a tenth at -94.5, as far from the foot as the
        // first is from the top.
        const float y = l.plateSize.y / 2 - l.firstRow - l.rowStep * static_cast<float>(i);
        engine::RectTransform* row = Box(s, plate->transform(), "BestRow", {l.rowWidth, l.rowStep}, {0, y});
        auto cell = [&](const char* name, float x, float w, const char* font, engine::Color color, TextAnchor align) {
            return engine::Ref<engine::Label>(Text(s, row,
                                                   {.name = name,
                                                    .size = {w, l.rowStep},
                                                    .pos = {x, 0},
                                                    .font = font,
                                                    .fontSize = l.fontSize,
                                                    .color = color,
                                                    .align = align}));
        };
        // The cell positions are not derived from rowWidth, so they must be changed together. By
        // default the cells span -196 to -76, -76 to 84 and 96 to 196, which just fits a row of
        // 392.
        pages->rows[i].score = cell("Score", l.scoreX, l.scoreW, theme.bold, theme.text, TextAnchor::MiddleLeft);
        pages->rows[i].word = cell("Word", l.wordX, l.wordW, theme.bold, theme.gold, TextAnchor::MiddleLeft);
        pages->rows[i].date = cell("Date", l.dateX, l.dateW, theme.regular, theme.muted, TextAnchor::MiddleRight);
    }
    // Centred on the plate, over the rows. The text is translated once, while the panel is built.
    pages->empty = engine::Ref<engine::Label>(Text(s, plate->transform(),
                                                   {.name = "BestEmpty",
                                                    .text = Tr(StatisticsPages::kNoEndless),
                                                    .size = {l.rowWidth, 30},
                                                    .fontSize = 17,
                                                    .color = theme.muted}));
    return plate;
}
