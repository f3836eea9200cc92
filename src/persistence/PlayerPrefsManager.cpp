#include "persistence/PlayerPrefsManager.hpp"

#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/RecordJson.hpp"
#include "persistence/kPrefs.hpp"

namespace {

// The record under key, or none when absent, empty or unusable (warned about; the text stays).
template <class Model>
std::optional<Model> ReadRecord(std::string_view key) {
    auto* s = kPrefs::Store();
    if (!s || !s->HasKey(key)) return std::nullopt;
    const std::string text = s->GetString(key);
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<Model> m;
    if (auto j = RecordJson::ParseObject(text, &why)) m = Model::FromJson(*j, &why);
    if (!m)
        engine::Log::Warningf("Stored record \"{}\" is not usable ({}); reading it as absent, the text is kept",
                              key, why);
    return m;
}

template <class Model>
void WriteRecord(std::string_view key, const Model& m) {
    if (auto* s = kPrefs::Store()) s->SetString(key, engine::DumpJson(m.ToJson()));
}

int AddSaturating(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

float GetFloatOr(std::string_view key, float def) {
    auto* s = kPrefs::Store();
    return s ? s->GetFloat(key, def) : def;
}

void SetFloat(std::string_view key, float v) {
    if (auto* s = kPrefs::Store()) s->SetFloat(key, v);
}

}  // namespace

void PlayerPrefsManager::SetMusicVolume(float volume) { SetFloat(kMusicVolume, volume); }
float PlayerPrefsManager::GetMusicVolume() { return GetFloatOr(kMusicVolume, kDefaultVolume); }
void PlayerPrefsManager::SetSoundVolume(float volume) { SetFloat(kSoundVolume, volume); }
float PlayerPrefsManager::GetSoundVolume() { return GetFloatOr(kSoundVolume, kDefaultVolume); }

void PlayerPrefsManager::SetLastGameStatistics(const LastGameStatsticsModel& stats) {
    WriteRecord(kLastGameStatistics, stats);
}

LastGameStatsticsModel PlayerPrefsManager::GetLastGameStatistics() {
    return ReadRecord<LastGameStatsticsModel>(kLastGameStatistics).value_or(LastGameStatsticsModel{});
}

void PlayerPrefsManager::SetLifeTimeStatistics(const LastGameStatsticsModel& lastGame) {
    LifeTimeStatisticsModel life = GetLifeTimeStatistics();
    // Sums that reach the int range stay there rather than turning negative.
    life.SetScore(AddSaturating(life.Score(), lastGame.Score()));
    life.SetCoins(AddSaturating(life.Coins(), lastGame.Coins()));
    life.SetTime(life.Time() + lastGame.Time());
    life.SetCorrectWords(AddSaturating(life.CorrectWords(), lastGame.CorrectWords()));
    life.SetInCorrectWords(AddSaturating(life.InCorrectWords(), lastGame.InCorrectWords()));
    life.SetTotalGames(AddSaturating(life.TotalGames(), 1));
    WriteRecord(kLifeTimeStatistics, life);
}

LifeTimeStatisticsModel PlayerPrefsManager::GetLifeTimeStatistics() {
    return ReadRecord<LifeTimeStatisticsModel>(kLifeTimeStatistics).value_or(LifeTimeStatisticsModel{});
}

VornelStatisticsModel PlayerPrefsManager::GetVornelStatistics() {
    return VornelStatisticsModel(GetLastGameStatistics(), GetLifeTimeStatistics());
}

void PlayerPrefsManager::SaveLastGame(const LastSavedGameModel& game) { WriteRecord(kLastSavedGame, game); }

std::optional<LastSavedGameModel> PlayerPrefsManager::GetLastSavedGame() {
    return ReadRecord<LastSavedGameModel>(kLastSavedGame);
}

void PlayerPrefsManager::SetLoadButtonClicked(int value) {
    if (auto* s = kPrefs::Store()) s->SetInt(kLoadButtonClicked, value);
}

int PlayerPrefsManager::IsLoadButtonClicked() {
    auto* s = kPrefs::Store();
    return s ? s->GetInt(kLoadButtonClicked, 0) : 0;
}

void PlayerPrefsManager::SetFirstTimePlay(bool value) {
    if (auto* s = kPrefs::Store()) s->SetInt(kFirstTimePlay, value ? 0 : 1);
}

bool PlayerPrefsManager::IsFirstTimePlay() {
    auto* s = kPrefs::Store();
    return !s || s->GetInt(kFirstTimePlay, 0) == 0;
}
