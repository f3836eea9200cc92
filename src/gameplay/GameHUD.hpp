#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "settings/Language.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The HUD on the widget kit: the current word, the score, the coins, the play time and the Enter button,
// whose UIButtonState the game controller polls. The controller writes the labels on its frame ticks.
class GameHUD : public engine::Component {
public:
    engine::Ref<engine::Label> uilabel_SelectedWord;
    engine::Ref<engine::Label> uilabel_Score;
    engine::Ref<engine::Label> uilabel_Coin;
    engine::Ref<engine::Label> uilabel_Time;
    // Optional: the caption over the time, which says whether the clock counts up or down.
    engine::Ref<engine::Label> uilabel_TimeCaption;
    static constexpr const char* kTimeCaption = N_("TIME");
    static constexpr const char* kTimeLeftCaption = N_("TIME LEFT");
    static constexpr const char* kRelaxedTimeCaption = N_("TIME (RELAXED)");
    engine::Ref<engine::Button> uiBtn_Enter;

    // Layout only: shown in the word slot while the word is empty.
    engine::Ref<engine::Label> wordPlaceholder;
    // Layout only: the word's size, shrunk so a long word stays inside its label.
    int wordFontSize = 34;

    // Writes the four labels: the word, the score and coins in decimal, the play time as the clock text.
    void Show(const std::string& selectedWord, int score, int coins, float playSeconds);
    // "TIME LEFT" over a countdown (a daily game), else "TIME".
    void ShowTimeCaption(bool countdown, bool relaxed = false);

    void LateUpdate() override;

private:
    // What the labels show, so Show formats a figure only when it changed (-1: nothing yet).
    long long shownSecond_ = -1;
    int shownScore_ = -1, shownCoins_ = -1;
    std::string fittedWord_;
    bool fitted_ = false;
    int countdownShown_ = -1;  // the caption last written: 0 "TIME", 1 "TIME LEFT", 2 "TIME (RELAXED)"
};
