/*
 * Fills the daily panel from DailyRecords: today's result, the caption of the play button, the
 * streaks and a bar chart of the last kDays days. Refresh reads everything anew each time and
 * keeps nothing between calls. The chart takes two passes, since the bars are scaled to the best
 * score among the days shown, which is known only after all are read.
 */
#include "menus/DailyPanel.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/Deal.hpp"
#include "persistence/DailyRecords.hpp"
#include "settings/Language.hpp"

void DailyPanel::OnEnable() { Refresh(); }

void DailyPanel::Refresh() {
    const CivilDate today = DailyDate::Today();
    const auto standing = DailyRecords::StandingOn(today);
    bool damaged = false;
    const auto result = DailyRecords::Result(today, &damaged);
    // Asked apart from the result itself: a day whose stored result cannot be read still counts as
    // played.
    const bool played = DailyRecords::HasResult(today);
    const bool counts = DailyRecords::CountsForTheRecord(today, today);
    if (engine::Label* l = m_DateText.Get()) l->SetText(TrF("TODAY  {0}", DailyDate::Format(today)));
    // The order of the cases matters: a readable result wins, then a damaged one, and only a day
    // without either is checked against the clock.
    if (engine::Label* l = m_ResultText.Get()) {
        std::string text;
        if (result)
            text = result->longestWord.empty()
                       ? TrF("{0} points, {1} words", result->score, result->correctWords)
                       : TrF("{0} points, {1} words, longest {2}", result->score, result->correctWords,
                             result->longestWord);
        else if (damaged)
            text = Tr("Played (the stored result cannot be read)");
        else if (!counts)
            text = Tr("The clock is before your last daily: practice only");
        else
            text = Tr("Not played yet: one game for the record");
        l->SetText(text);
    }
    if (engine::Label* l = m_PlayText.Get()) l->SetText(played || !counts ? Tr("Practice") : Tr("Play today's deal"));
    if (engine::Label* l = m_StreakText.Get())
        l->SetText(TrF("Streak {0}   Longest {1}   Best {2}", standing.currentStreak, standing.longestStreak,
                               standing.bestScore));
    // Both ends are included: 29 days back plus today makes 30 bars, with today at the last index.
    const CivilDate first = DailyDate::AddDays(today, -(kDays - 1));
    if (engine::Label* l = m_RangeText.Get())
        l->SetText(fmt::format("{}  -  {}", DailyDate::Format(first), DailyDate::Format(today)));

    std::array<int, kDays> scores{};
    std::array<bool, kDays> playedOn{};
    // Starts at 1, so that the division below is never by zero when no day has a score.
    int top = 1;
    for (int i = 0; i < kDays; ++i) {
        const CivilDate d = DailyDate::AddDays(first, i);
        playedOn[static_cast<size_t>(i)] = DailyRecords::HasResult(d);
        if (auto r = DailyRecords::Result(d)) scores[static_cast<size_t>(i)] = r->score;
        top = std::max(top, scores[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < kDays; ++i) {
        engine::RectTransform* bar = m_Bars[static_cast<size_t>(i)].Get();
        if (!bar) continue;
        const auto k = static_cast<size_t>(i);
        // With a top of 200, a score of 50 gives 120 * 50 / 200 = 30 pixels; a score of 5 would
        // give 3 and is raised to 6, so a played day stays taller than the 2 pixels of an unplayed
        // one.
        const float h = playedOn[k] ? std::max(kBarMinHeight, kBarMaxHeight * static_cast<float>(scores[k]) / static_cast<float>(top))
                                    : 2.0f;
        bar->SetSizeDelta({bar->sizeDelta().x, h});
        // Raised by half its height, a bar with a centred pivot keeps its bottom on barsBottom
        // whatever its height.
        bar->SetAnchoredPosition({bar->anchoredPosition().x, barsBottom + h / 2});
        if (auto* img = bar->gameObject()->GetComponent<engine::Image>())
            img->SetColor(playedOn[k] ? engine::Color{0.98f, 0.62f, 0.20f, i == kDays - 1 ? 1.0f : 0.8f}
                                      : engine::Color{1, 1, 1, 0.12f});
    }
}
