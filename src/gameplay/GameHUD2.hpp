#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// The HUD on the canvas text kit: the same four figures as GameHUD, written by the game controller.
class GameHUD2 : public engine::Component {
public:
    engine::Ref<engine::Label> m_SelectedWord;
    engine::Ref<engine::Label> m_TimeText;
    engine::Ref<engine::Label> m_Score;
    engine::Ref<engine::Label> m_Coins;

    // Writes the four labels as GameHUD::Show does.
    void Show(const std::string& selectedWord, int score, int coins, float playSeconds);

private:
    // What the labels show, so Show formats a figure only when it changed (-1: nothing yet).
    long long shownSecond_ = -1;
    int shownScore_ = -1, shownCoins_ = -1;
};
