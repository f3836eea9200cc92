#pragma once
#include <glm/glm.hpp>

#include "persistence/StatisticsPages.hpp"
#include "scenes/SceneParts.hpp"

// The parts both looks' statistics panels share: the tabs that choose a page and the list of a ten best.

// A tab of the panel's pages; its look follows the page shown (see TabLook).
engine::Button* StatisticsTab(engine::Scene& s, engine::Transform* parent, const Theme& theme, StatisticsPages* pages,
                              StatisticsPages::Page page, const char* name, const char* text, glm::vec2 size,
                              glm::vec2 pos, int fontSize);
// The chosen tab is filled and bold, the others outlined and plain, in the palette in use when it is chosen.
void TabLook(StatisticsPages* pages, const Theme& (*theme)());

struct BestListLayout {
    glm::vec2 plateSize{424, 226};
    glm::vec2 platePos{0, 0};
    float plateRadius = 16;
    float rowStep = 21;
    float firstRow = 18.5f;  // the first row's centre below the plate's top
    float rowWidth = 392;
    float scoreX = -136, scoreW = 120;  // the cells' centres and widths on the row
    float wordX = 4, wordW = 160;
    float dateX = 146, dateW = 100;
    int fontSize = 15;
    glm::vec2 bestSize{166, 24};  // the list's best score, on the plate's parent
    glm::vec2 bestPos{123, 0};
    engine::TextAnchor bestAlign = engine::TextAnchor::MiddleRight;
    int bestFontSize = 16;
};
// The plate with the rows, the line for an empty list and the best score; returns the plate.
engine::Image* BestList(engine::Scene& s, engine::Transform* parent, const Theme& theme, StatisticsPages* pages,
                        const BestListLayout& l);
