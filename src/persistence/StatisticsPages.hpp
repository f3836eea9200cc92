#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "persistence/DailyResultModel.hpp"
#include "settings/Language.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

// The pages of a statistics panel and the tabs that choose them: the figures, the achievements, and the
// ten best endless and relaxed games (each with its best score), one list shown at a time in the same rows.
// The lists and the bests are read when the panel starts, like the panel's other figures.
class StatisticsPages : public engine::Component {
public:
    enum class Page { Figures, Achievements, Endless, Relaxed };
    static constexpr size_t kBestRows = 10;
    static constexpr const char* kNoEndless = N_("No endless game finished yet");
    static constexpr const char* kNoRelaxed = N_("No relaxed game finished yet");

    struct Tab {
        Page page;
        engine::Ref<engine::Button> button;
    };
    std::vector<Tab> tabs;
    // What each page shows: the objects active on it (a part shown on several pages is listed for each).
    std::vector<std::pair<Page, engine::Ref<engine::GameObject>>> parts;
    // A list's rows, best first: score (with its place), longest word and date; rows past the games kept
    // stay empty, and `empty` says so while the list has none. `best` shows the list's best score.
    struct BestRow {
        engine::Ref<engine::Label> score, word, date;
    };
    std::array<BestRow, kBestRows> rows;
    engine::Ref<engine::Label> empty, best;
    // Gives a tab its chosen or plain look (the builder's theme; the chosen one differs by more than colour).
    std::function<void(engine::Button&, bool chosen)> styleTab;
    Page first = Page::Endless;

    void Start() override;
    void Show(Page page);
    Page shown() const { return shown_; }

private:
    std::vector<BestScoreEntry> endless_, relaxed_;
    int endlessBest_ = 0, relaxedBest_ = 0;
    Page shown_ = Page::Endless;
};
