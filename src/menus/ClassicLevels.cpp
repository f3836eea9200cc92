/*
 * Converts between level numbers and scenes, and keeps each level's status in the preference
 * store. The range check makes a bad number give a neutral answer (-1, 0 or Locked) before it can
 * reach the target table or a key. CurrentLevel returns 0 outside the level scenes, and that can
 * be passed straight to Status or TargetScore.
 */
#include "menus/ClassicLevels.hpp"

#include <array>
#include <cstddef>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "online/GoogleAnalytics.hpp"
#include "persistence/kPrefs.hpp"

namespace {
// Indexed by level - 1. If Count grows, add a target here too: elements without one are zero.
constexpr std::array<int, ClassicLevels::Count> kTargets = {30, 60, 100, 150, 200, 260, 330, 400, 500, 600};
bool InRange(int level) { return level >= 1 && level <= ClassicLevels::Count; }
}  // namespace

int ClassicLevels::SceneIndexOf(int level) { return InRange(level) ? kFirstLevelScene + level - 1 : -1; }

int ClassicLevels::LevelOfScene(int buildIndex) {
    // The inverse of SceneIndexOf: build index 8 gives 8 - 6 + 1 = 3, while 5 gives 0 and 16 gives
    // 11, both out of range.
    const int level = buildIndex - kFirstLevelScene + 1;
    return InRange(level) ? level : 0;
}

std::string ClassicLevels::SceneName(int level) { return "Level" + std::to_string(level); }

int ClassicLevels::CurrentLevel() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? LevelOfScene(scene->buildIndex()) : 0;
}

int ClassicLevels::TargetScore(int level) {
    return InRange(level) ? kTargets[static_cast<size_t>(level - 1)] : 0;
}

LevelFinishStatus ClassicLevels::Status(int level) {
    if (!InRange(level)) return LevelFinishStatus::Locked;
    const int v = kPrefs::GetInt(D::Keys::GameStats::LevelFinishStatusKey(level), 0);
    // Checked before the cast, so a stray stored number reads as Locked.
    if (v < 0 || v > static_cast<int>(LevelFinishStatus::Finished)) return LevelFinishStatus::Locked;
    return static_cast<LevelFinishStatus>(v);
}

void ClassicLevels::SetStatus(int level, LevelFinishStatus status) {
    if (!InRange(level)) return;
    // Without a store the write is dropped silently.
    if (engine::PreferenceStore* store = kPrefs::Store())
        store->SetInt(D::Keys::GameStats::LevelFinishStatusKey(level), static_cast<int>(status));
}

int ClassicLevels::SkippedCount() {
    int n = 0;
    for (int level = 1; level <= Count; ++level) n += Status(level) == LevelFinishStatus::Skipped;
    return n;
}

const char* ClassicLevels::StatusName(LevelFinishStatus status) {
    switch (status) {
        case LevelFinishStatus::Locked: return "Locked";
        case LevelFinishStatus::Unlocked: return "Unlocked";
        case LevelFinishStatus::Skipped: return "Skipped";
        case LevelFinishStatus::Finished: return "Finished";
    }
    return "";
}

void ClassicLevels::ReportAppView(const std::string& title) {
    // A set reporter replaces the analytics call, so the view is not sent twice.
    if (appViewReporter) {
        appViewReporter(title);
        return;
    }
    if (GoogleAnalytics* ga = GoogleAnalytics::I()) ga->LogScreen(title);
}
