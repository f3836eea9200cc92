/*
 * Finds the level by scanning ascending score bounds: 299 is below 300 and gives level 2, while
 * 300 gives level 3.
 */
#include "gameplay/LevelUpdaterHelper.hpp"

#include <array>
#include <cstddef>

int LevelUpdaterHelper::GetLevelUpdate(int gameScore) {
    // Exclusive upper bounds of levels 1 to 9.
    static constexpr std::array<int, kMaxLevel - 1> kBelow = {100, 300, 500, 700, 1000, 1200, 1500, 2000, 2500};
    for (int i = 0; i < static_cast<int>(kBelow.size()); ++i)
        if (gameScore < kBelow[static_cast<size_t>(i)]) return i + 1;
    return kMaxLevel;
}
