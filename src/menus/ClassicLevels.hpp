#pragma once
#include <functional>
#include <string>

#include "persistence/D.hpp"

// The ten levels of the classic interface: which scene plays each level, what it asks of the player,
// and the stored status of each. The one place that maps a level number to its scene.
class ClassicLevels {
public:
    static constexpr int Count = D::MaxLevels;
    // Level n is build index kFirstLevelScene + n - 1: the levels follow the fixed scenes 0 to 5.
    static constexpr int kFirstLevelScene = 6;
    static constexpr const char* kMenuScene = "ClassicMainMenu";

    // 6..15 for levels 1..10; -1 for any other number.
    static int SceneIndexOf(int level);
    // 1..10 for the scenes of the levels; 0 for any other build index.
    static int LevelOfScene(int buildIndex);
    // "Level1" .. "Level10".
    static std::string SceneName(int level);
    // The level of the running scene (0 outside the level scenes).
    static int CurrentLevel();

    // The score that finishes the level: a few words at first, a long game at the last.
    static int TargetScore(int level);

    // The stored status; Locked for a number outside 1..10 or a missing key.
    static LevelFinishStatus Status(int level);
    // Writes the status of levels 1..10; any other number is ignored.
    static void SetStatus(int level, LevelFinishStatus status);
    // Levels 1..10 now Skipped.
    static int SkippedCount();
    static const char* StatusName(LevelFinishStatus status);

    // Reports an app view of the classic menus (GoogleAnalytics.LogScreen); tests may listen instead.
    static void ReportAppView(const std::string& title);
    static inline std::function<void(const std::string&)> appViewReporter;
};
