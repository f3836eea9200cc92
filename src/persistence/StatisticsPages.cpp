/*
 * Switches a statistics panel between its pages and fills the shared rows with the endless or the
 * relaxed list. Start reads both lists and both best scores once, wires the tabs to Show, and
 * opens the first page. Show then works from those copies alone, so changing pages does not read
 * the store again.
 */
#include "persistence/StatisticsPages.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/kPrefs.hpp"

namespace {
void Put(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}
int Stored(std::string_view key) {
    engine::PreferenceStore* store = kPrefs::Store();
    // A missing store and a missing record both read as 0, which Show leaves blank.
    return store ? store->GetInt(WordLanguage::RecordKey(key), 0) : 0;
}
}  // namespace

void StatisticsPages::Start() {
    endless_ = DailyRecords::BestScores(DailyRecords::kBestScores);
    relaxed_ = DailyRecords::BestScores(DailyRecords::kRelaxedBestScores);
    // A game counts for the best while it is played, for the ten best when it ends unsaved: either may be ahead.
    endlessBest_ = std::max(Stored(D::Keys::GameStats::LevelHighestScore), endless_.empty() ? 0 : endless_[0].score);
    // The list is kept best first, so its first entry is its best. With 900 stored and 850 at the
    // head of the list, the result is 900.
    relaxedBest_ = std::max(Stored(GameManagerVornel::kRelaxedHighestScore), relaxed_.empty() ? 0 : relaxed_[0].score);
    for (const Tab& tab : tabs)
        if (engine::Button* b = tab.button.Get())
            b->onClick.Add([self = engine::Ref<StatisticsPages>(this), page = tab.page] {
                // The handler holds a Ref and not a bare this, so a press that comes after the
                // panel is gone does nothing.
                if (StatisticsPages* p = self.Get()) p->Show(page);
            });
    // Comes last because Show reads the lists and best scores loaded above.
    Show(first);
}

void StatisticsPages::Show(Page page) {
    shown_ = page;
    // Each part is switched once: one shown on both pages stays as it is (its figures do not count up again).
    for (const auto& [p, part] : parts) {
        engine::GameObject* go = part.Get();
        if (!go) continue;
        // Looks through all the entries for this object, not just the current one. A part listed
        // for Endless and Relaxed would otherwise be switched off by its Relaxed entry while
        // Endless is shown.
        const bool on = std::any_of(parts.begin(), parts.end(),
                                    [&, go](const auto& other) { return other.first == page && other.second.Get() == go; });
        if (go->activeSelf() != on) go->SetActive(on);
    }
    for (const Tab& tab : tabs)
        if (engine::Button* b = tab.button.Get(); b && styleTab) styleTab(*b, tab.page == page);
    // The other pages use no list, so the rows keep their last texts until a list page fills them
    // again.
    if (page != Page::Endless && page != Page::Relaxed) return;
    const bool relaxed = page == Page::Relaxed;
    const std::vector<BestScoreEntry>& list = relaxed ? relaxed_ : endless_;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool has = i < list.size();
        // Places count from 1, so a first entry of 1250 reads "1.  1250". Rows past the end of the
        // list are set to blank, which clears what the other list left there.
        Put(rows[i].score, has ? std::to_string(i + 1) + ".  " + std::to_string(list[i].score) : "");
        Put(rows[i].word, has ? list[i].longestWord : "");
        Put(rows[i].date, has ? list[i].date : "");
    }
    if (engine::Label* l = empty.Get()) {
        l->SetText(Tr(relaxed ? kNoRelaxed : kNoEndless));
        // Runs after the parts were switched, so the length of the list has the last word on
        // whether this label shows.
        l->gameObject()->SetActive(list.empty());
    }
    const int bestScore = relaxed ? relaxedBest_ : endlessBest_;
    Put(best, bestScore > 0 ? TrF("Best {0}", bestScore) : "");
}
