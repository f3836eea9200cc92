#pragma once
#include <optional>
#include <string_view>

#include "persistence/LastGameStatsticsModel.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/LifeTimeStatisticsModel.hpp"
#include "persistence/VornelStatisticsModel.hpp"
#include "util/Singleton.hpp"
#include "settings/Language.hpp"

namespace engine {
class PreferenceStore;
}

// Typed access to the stored settings, statistics records, the saved game and two flags. It keeps
// no state, so every operation is static and works in any scene; the component stays so that each
// scene carries one, found through Instance().
//
// A stored record text that is not valid JSON for its record reads as absent, with one warning
// per read; before the record is next written the text is copied under a key of its own
// ("<key>.unreadable-<stamp>"), so nothing is lost. While saving is held up (another program
// holds the store's lock, the disk is full) the scene's presenter shows one toast, and one when
// saving works again. A store that cannot be kept past this run (a browser without lasting
// storage) is told with one toast in the whole run, at the first scene that can show it.
class PlayerPrefsManager : public Singleton<PlayerPrefsManager> {
public:
    static constexpr std::string_view kMusicVolume = "music_volume";
    static constexpr std::string_view kSoundVolume = "sound_volume";
    static constexpr std::string_view kLastGameStatistics = "last_game_statistics";
    static constexpr std::string_view kLifeTimeStatistics = "life_time_statistics";
    static constexpr std::string_view kLastSavedGame = "last_saved_game";
    static constexpr std::string_view kLoadButtonClicked = "load_button_clicked";
    static constexpr std::string_view kFirstTimePlay = "first_time_play";
    static constexpr float kDefaultVolume = 0.5f;
    static constexpr std::string_view kSavingHeldUp = N_("Saving is held up; your progress is kept");
    static constexpr std::string_view kSavingAgain = N_("Saving works again");
    // The toast of a store that cannot be kept past this visit, above its reason.
    static constexpr std::string_view kNotKept = N_("Progress cannot be kept in this browser");

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static PlayerPrefsManager* Instance() { return I(); }

    static void SetMusicVolume(float volume);
    static float GetMusicVolume();
    static void SetSoundVolume(float volume);
    static float GetSoundVolume();

    static void SetLastGameStatistics(const LastGameStatsticsModel& stats);
    // All zeros when absent, empty or unusable.
    static LastGameStatsticsModel GetLastGameStatistics();
    // Adds the figures of a game (or of its part not yet added) to the lifetime sums, and `games` to
    // the count of games, and writes them back.
    static void SetLifeTimeStatistics(const LastGameStatsticsModel& lastGame, int games = 1);
    static LifeTimeStatisticsModel GetLifeTimeStatistics();
    static VornelStatisticsModel GetVornelStatistics();

    // Replaces any earlier saved game.
    static void SaveLastGame(const LastSavedGameModel& game);
    // None when absent, empty or unusable.
    static std::optional<LastSavedGameModel> GetLastSavedGame();

    static void SetLoadButtonClicked(int value);
    static int IsLoadButtonClicked();

    // The key holds the inverse: 0 (or no key) means the player has not yet left the tutorial
    // for a real game.
    static void SetFirstTimePlay(bool value);
    static bool IsFirstTimePlay();

private:
    static void TellNotKept();

    engine::PreferenceStore* watched_ = nullptr;
    static inline PlayerPrefsManager* listening_ = nullptr;
};
