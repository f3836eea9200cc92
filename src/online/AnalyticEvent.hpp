#pragma once

// App-view titles the menus report. The level events get the level's scene index appended.
struct AnalyticEvent {
    static constexpr const char* RestartLevel = "RestartLevel";
    static constexpr const char* LevelFinished = "LevelFinished";
    static constexpr const char* LevelSkipped = "LevelSkipped";
    static constexpr const char* LevelLost = "LevelLost";  // declared, never sent
    static constexpr const char* AppPromotionClicked = "AppPromotionClicked";
};
