// The daily game's clock and end, the records a finished game leaves, its code and its shared line.
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "menus/DesktopSocialPlugin.hpp"
#include "notify/UINotificationManager.hpp"
#include "persistence/DailyRecords.hpp"
#include "settings/Settings.hpp"
#include "util/kUtf.hpp"
#include "settings/Language.hpp"

namespace {
// One mark a word, taller for a longer word: 3 letters the lowest, 10 and more the tallest.
std::string Marks(const std::vector<int>& lengths) {
    static constexpr const char* kBars[] = {"\u2581", "\u2582", "\u2583", "\u2584", "\u2585", "\u2586", "\u2587", "\u2588"};
    std::string out;
    // The clamp keeps the index inside the eight bars: 5 letters give index 2, the third bar, and
    // 12 letters give 9, held at 7.
    for (int n : lengths) out += kBars[std::clamp(n - 3, 0, 7)];
    return out;
}
std::string JoinLengths(const std::vector<int>& lengths) {
    std::string out;
    // The comma goes before every number but the first, so lengths 3, 5 and 4 become "3,5,4" and
    // no words give an empty string.
    for (int n : lengths) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}
}  // namespace

double GameManagerVornel::DailySecondsLeft() const {
    if (!IsDaily()) return 0;
    // Counted from the start of the deal, not from curGameplayTime. The clamp holds the HUD's
    // clock at 0 once the limit is passed.
    return std::clamp(kDailySeconds - (engine::Time::time - dealStart_), 0.0, kDailySeconds);
}

void GameManagerVornel::CheckDailyTime() {
    // Time that has run out in another state ends the game only through a call made in PLAY.
    if (!IsDaily() || dailyTimeUp_ || GetCurrentGameState() != GameState::PLAY) return;
    if (engine::Time::time - dealStart_ < kDailySeconds) return;
    // Set before the state changes, so that whatever the loss sets off, such as the result menu's
    // title, already sees why the game ended.
    dailyTimeUp_ = true;
    engine::Log::Info("daily game: time is up");
    ChangeGameStateToLoss();
}

void GameManagerVornel::FinishGameRecords() {
    if (recordsFinished_ || !TakesDeal()) return;
    // Set even when nothing is stored below, as for a practice game or a score of 0: ResultCode
    // reads it to decide whether the code carries the score.
    recordsFinished_ = true;
    if (IsDaily()) {
        if (practice_) return;
        DailyResultModel r;
        r.date = DailyDate::Format(deal_.date);
        r.score = curGameScore;
        r.correctWords = curGameCorrectWords;
        // The last frame can carry the play time past the limit, so the stored time is capped.
        r.time = static_cast<float>(std::min(curGameplayTime, kDailySeconds));
        r.longestWord = longestWord_;
        r.wordLengths = JoinLengths(wordLengths_);
        // Under its own date, whatever the clock says now.
        keptAsResult_ = DailyRecords::Record(deal_.date, r);
        return;
    }
    // The endless game of the game scene (not a classic level) takes its place among the best; a game
    // left after a save is counted when it is resumed and finished.
    const engine::Scene* s = scene();
    if (!s || s->buildIndex() != 1 /* the game scene */ || savedThisGame_ || curGameScore <= 0) return;
    // A relaxed game clears its lowest row where another would be lost, so its scores are ranked
    // in a separate list.
    DailyRecords::AddBestScore({curGameScore, DailyDate::Format(DailyDate::Today()), longestWord_},
                               relaxed_ ? DailyRecords::kRelaxedBestScores : DailyRecords::kBestScores);
}

std::string GameManagerVornel::ResultCode() const {
    const bool finished = recordsFinished_;
    // No score and a score of 0 differ: an unfinished game's code has none, a finished game
    // without points has 0.
    return DealCode::Encode(deal_, finished ? std::optional<int>(curGameScore) : std::nullopt);
}

// With CAT and HOUSE accepted, 9 + 25 points, the line has "34 points, 2 words, longest HOUSE",
// then the first and third bars and the code.
std::string GameManagerVornel::ShareLine(const std::string& shareUrl) const {
    std::string line = IsDaily() ? fmt::format("Vornel daily {}", DailyDate::Format(deal_.date)) : "Vornel";
    line += fmt::format(": {} points, {} word{}", curGameScore, curGameCorrectWords, curGameCorrectWords == 1 ? "" : "s");
    if (!longestWord_.empty()) line += ", longest " + longestWord_;
    if (!wordLengths_.empty()) line += " " + Marks(wordLengths_);
    line += " - beat me: code " + ResultCode();
    if (!shareUrl.empty()) line += " " + shareUrl;
    return line;
}

void GameManagerVornel::ShareResult() {
    engine::Device::SetClipboardText(ShareLine(Settings::I().GetString(DesktopSocialPlugin::kShareUrl)));
    if (UINotificationManager* n = UINotificationManager::I()) n->ShowToast(Tr(kSharedToast));
}

// Needs FinishGameRecords to have run first, since the daily line reads keptAsResult_ and the code
// takes its score only from a finished game.
void GameManagerVornel::ShowDealOnResultMenu() {
    InGameMenuManager2* menus = m_MenuManager.Get();
    auto* result = menus && menus->m_ResultMenu ? menus->m_ResultMenu->GetComponent<InGameResultMenuManager>() : nullptr;
    if (!result) return;
    std::string title = Tr("Game Over"), first;
    if (IsDaily()) {
        if (dailyTimeUp_) title = Tr("Time's up");
        const std::string date = DailyDate::Format(deal_.date);
        // Practice is tested first because such a game returns before keptAsResult_ is set and
        // would otherwise read as already played.
        first = practice_      ? TrF("Daily {0} - practice", date)
                : keptAsResult_ ? TrF("Daily {0} - today's result", date)
                                : TrF("Daily {0} - already played: practice", date);
    }
    if (relaxed_) first = Tr(kRelaxedCardLine);
    std::string lines = first.empty() ? "" : first + "\n";
    lines += TrF("Code {0}", ResultCode());
    // A tie is not a win: 50 against 50 shows the plain line. A challenger's score of 0 still
    // counts as a challenge.
    if (deal_.challengerScore)
        lines += "\n" + (curGameScore > *deal_.challengerScore
                             ? TrF("Challenger {0} - you {1}: you win!", *deal_.challengerScore, curGameScore)
                             : TrF("Challenger {0} - you {1}", *deal_.challengerScore, curGameScore));
    result->SetDeal(title, lines, ResultCode());
}
