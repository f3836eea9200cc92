#pragma once

// The level of a game follows its score; the level decides the length of the words whose letters drop.
class LevelUpdaterHelper {
public:
    static constexpr int kMaxLevel = 10;

    // 1 below 100, 2 below 300, 3 below 500, 4 below 700, 5 below 1000, 6 below 1200, 7 below 1500,
    // 8 below 2000, 9 below 2500, else 10.
    static int GetLevelUpdate(int gameScore);
    // Letters in each word dropped at `level`: level + 2.
    static int LettersPerWord(int level) { return level + 2; }
};
