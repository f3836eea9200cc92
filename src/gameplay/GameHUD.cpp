/*
 * Writes the game's figures into the HUD labels and shrinks the word's font when it is too wide.
 * Show sets the texts, while LateUpdate reads the word back from its label to switch the
 * placeholder and refit the size. Remembered values keep unchanged figures from being formatted
 * again.
 */
#include "gameplay/GameHUD.hpp"

#include <algorithm>

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "util/kUtility.hpp"
#include "settings/Language.hpp"

void GameHUD::Show(const std::string& selectedWord, int score, int coins, float playSeconds) {
    // Formatted only when what it shows changes: the clock once a second, the figures when they do.
    if (const long long second = kUtility::ClockSeconds(playSeconds); second != shownSecond_) {
        shownSecond_ = second;
        if (engine::Label* l = uilabel_Time.Get()) l->SetText(kUtility::FromSecondsToHHMMSS(playSeconds));
    }
    if (score != shownScore_) {
        shownScore_ = score;
        if (engine::Label* l = uilabel_Score.Get()) l->SetText(std::to_string(score));
    }
    if (engine::Label* l = uilabel_SelectedWord.Get()) l->SetText(selectedWord);
    if (coins != shownCoins_) {
        shownCoins_ = coins;
        if (engine::Label* l = uilabel_Coin.Get()) l->SetText(std::to_string(coins));
    }
}

void GameHUD::LateUpdate() {
    engine::Label* word = uilabel_SelectedWord.Get();
    if (!word) return;
    if (engine::Label* hint = wordPlaceholder.Get()) hint->SetEnabled(word->text().empty());
    // Measured only when the word changes, so a steady frame lays no text out.
    if (fitted_ && word->text() == fittedWord_) return;
    // Tells an empty word already measured from no measurement yet, as fittedWord_ starts empty
    // too.
    fitted_ = true;
    fittedWord_ = word->text();
    // Back to full size before measuring, or a short word would keep the small size of a long one.
    // With size 34, room 200 and need 250, the result is 27.
    word->SetFontSize(wordFontSize);
    const float room = static_cast<engine::RectTransform*>(word->transform())->rect().width;
    const float need = word->preferredWidth();
    if (need > room && need > 0)
        word->SetFontSize(std::max(12, static_cast<int>(static_cast<float>(wordFontSize) * room / need)));
}

void GameHUD::ShowTimeCaption(bool countdown, bool relaxed) {
    engine::Label* l = uilabel_TimeCaption.Get();
    const int shown = countdown ? 1 : relaxed ? 2 : 0;
    // Without a label nothing is remembered, so a label set later still gets its caption.
    if (!l || countdownShown_ == shown) return;
    countdownShown_ = shown;
    l->SetText(Tr(countdown ? kTimeLeftCaption : relaxed ? kRelaxedTimeCaption : kTimeCaption));
}
