/*
 * Moves volumes, flags, statistics and the saved game between typed calls and the preference
 * store, and turns the store's notices into toasts. Records travel as JSON text: getters go
 * through ReadRecord and fall back to a default or to none, while writers hand the store a
 * callback that returns the new text and reports an old one it cannot parse. The static accessors
 * need no component. Awake, Start and OnDestroy deal only with the store's two listeners, which
 * belong to the manager that registered last.
 */
#include "persistence/PlayerPrefsManager.hpp"

#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/RecordJson.hpp"
#include "persistence/kPrefs.hpp"
#include "notify/UINotificationManager.hpp"
#include "settings/Language.hpp"

namespace {

// The record in text, or none (with the reason) when it is unusable.
template <class Model>
std::optional<Model> ParseRecord(const std::string& text, std::string* why) {
    // Either step can fail and fill why: the text may not be a JSON object, or the model may
    // refuse one of its members.
    if (auto j = RecordJson::ParseObject(text, why)) return Model::FromJson(*j, why);
    return std::nullopt;
}

// The record under key, or none when absent, empty or unusable (warned about; the text stays,
// and is kept aside before anything is written over it).
template <class Model>
std::optional<Model> ReadRecord(std::string_view key) {
    auto* s = kPrefs::Store();
    if (!s || !s->HasKey(key)) return std::nullopt;
    if (s->TypeOf(key) != engine::PreferenceStore::Type::String) {
        engine::Log::Warningf("Stored record \"{}\" is not a text; reading it as absent, the value is kept", key);
        return std::nullopt;
    }
    const std::string text = s->GetString(key);
    // An empty text counts as no record and gives no warning; CheckReadable treats it the same
    // way, so it is not reported as unreadable when written over.
    if (text.empty()) return std::nullopt;
    std::string why;
    std::optional<Model> m = ParseRecord<Model>(text, &why);
    if (!m)
        engine::Log::Warningf("Stored record \"{}\" is not usable ({}); reading it as absent, the text is kept",
                              key, why);
    return m;
}

// Says why the stored text of a record cannot be read, so that the store keeps it aside before
// the new text replaces it.
template <class Model>
void CheckReadable(const std::string* stored, std::string* unreadable) {
    if (!stored || stored->empty()) return;
    std::string why;
    if (!ParseRecord<Model>(*stored, &why)) *unreadable = "not a usable record: " + why;
}

template <class Model>
void WriteRecord(std::string_view key, const Model& m) {
    auto* s = kPrefs::Store();
    if (!s) return;
    // The text is made here and owned by the callback, which therefore does not need m to be alive
    // when the store runs it. The callback returns a copy, so running it again gives the same
    // text.
    s->UpdateString(key, [text = engine::DumpJson(m.ToJson())](const std::string* stored, std::string* unreadable) {
        CheckReadable<Model>(stored, unreadable);
        return text;
    });
}

int AddSaturating(int a, int b) {
    // Added in 64 bits because overflow of a signed int is undefined. For example, 2147483600 +
    // 100 gives 2147483700, which is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

float GetFloatOr(std::string_view key, float def) {
    auto* s = kPrefs::Store();
    if (!s) return def;
    // Only a key that exists with another type is warned about. A missing key goes on to GetFloat,
    // which is handed the same default.
    if (s->HasKey(key) && s->TypeOf(key) != engine::PreferenceStore::Type::Float) {
        engine::Log::Warningf("Stored \"{}\" is not a number; using {} (the value is kept aside when next set)", key,
                              def);
        return def;
    }
    return s->GetFloat(key, def);
}

void SetFloat(std::string_view key, float v) {
    if (auto* s = kPrefs::Store()) s->SetFloat(key, v);
}

}  // namespace

void PlayerPrefsManager::Awake() {
    auto* s = engine::PreferenceStore::Current();
    if (!s) return;
    watched_ = s;
    // Shared by all managers: the last one to wake takes the listeners over, and an earlier one
    // sees in OnDestroy that they are no longer its own.
    listening_ = this;
    // The callback captures nothing and looks the presenter up on every call, so it holds no
    // pointer into a scene that may have gone. Only the held state is logged; both changes show a
    // toast when there is a presenter.
    s->SetSaveStateListener([](bool held, const std::string& reason) {
        if (held) engine::Log::Warningf("Saving is held up ({}); the changes are kept and saved later", reason);
        UINotificationManager* presenter = UINotificationManager::I();
        if (presenter) presenter->ShowToast(Tr(held ? kSavingHeldUp.data() : kSavingAgain.data()));
    });
    s->SetNotKeptListener(TellNotKept);
}

// Picks up a notice that arose before the listener was set, or while there was no presenter to
// show it.
void PlayerPrefsManager::Start() { TellNotKept(); }

void PlayerPrefsManager::TellNotKept() {
    auto* s = engine::PreferenceStore::Current();
    UINotificationManager* presenter = UINotificationManager::I();
    if (!s || !presenter) return;  // the next scene's manager tells it
    // Taken only after both checks above have passed, so without a presenter the notice stays with
    // the store for a later call.
    if (auto why = s->TakeNotKeptNotice()) {
        // Two short lines fit the toast; a long reason is cut.
        constexpr std::size_t kReasonMax = 38;
        std::string reason = *why;
        if (reason.size() > kReasonMax) {
            // Leaves room for the three dots: 35 bytes and "..." make 38. If byte 35 continues a
            // UTF-8 character that began at byte 34, the cut moves back to 34 and the whole
            // character is dropped, giving 37 bytes.
            std::size_t cut = kReasonMax - 3;
            while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;  // whole characters
            reason = reason.substr(0, cut) + "...";
        }
        presenter->ShowToast(std::string(Tr(kNotKept.data())) + "\n(" + reason + ")");
    }
}

void PlayerPrefsManager::OnDestroy() {
    // The next scene's manager may have taken the store over already.
    if (listening_ == this && watched_ == engine::PreferenceStore::Current()) {
        // Reached only while this manager registered last and its store is still the current one.
        // Otherwise clearing would silence the newer manager's listeners, or use a store that may
        // no longer exist.
        watched_->SetSaveStateListener(nullptr);
        watched_->SetNotKeptListener(nullptr);
    }
    // Done even when the store has changed, so that the shared pointer does not outlive this
    // component.
    if (listening_ == this) listening_ = nullptr;
    watched_ = nullptr;
}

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

void PlayerPrefsManager::SetLifeTimeStatistics(const LastGameStatsticsModel& lastGame, int games) {
    auto* s = kPrefs::Store();
    if (!s) return;
    // Read, added to and written in the commit's transaction, on the record in the file: a second
    // copy of the game on the same store adds its games too.
    s->UpdateString(kLifeTimeStatistics, [lastGame, games](const std::string* stored, std::string* unreadable) {
        // Without a usable stored record the sums start from a default one, so the result holds
        // just this game's figures. An unusable text is reported through unreadable before it is
        // replaced.
        LifeTimeStatisticsModel life;
        if (stored && !stored->empty()) {
            std::string why;
            if (auto m = ParseRecord<LifeTimeStatisticsModel>(*stored, &why)) life = *m;
            else *unreadable = "not a usable record: " + why;
        }
        // Sums that reach the int range stay there rather than turning negative.
        life.SetScore(AddSaturating(life.Score(), lastGame.Score()));
        life.SetCoins(AddSaturating(life.Coins(), lastGame.Coins()));
        life.SetTime(life.Time() + lastGame.Time());
        life.SetCorrectWords(AddSaturating(life.CorrectWords(), lastGame.CorrectWords()));
        life.SetInCorrectWords(AddSaturating(life.InCorrectWords(), lastGame.InCorrectWords()));
        // With games at 0 the figures are added without counting another game: 12 stored games
        // stay 12, while the default of 1 makes them 13.
        life.SetTotalGames(AddSaturating(life.TotalGames(), games));
        return engine::DumpJson(life.ToJson());
    });
}

LifeTimeStatisticsModel PlayerPrefsManager::GetLifeTimeStatistics() {
    return ReadRecord<LifeTimeStatisticsModel>(kLifeTimeStatistics).value_or(LifeTimeStatisticsModel{});
}

VornelStatisticsModel PlayerPrefsManager::GetVornelStatistics() {
    // The two records are read separately and fall back separately, so an unusable last game still
    // leaves the lifetime sums intact.
    return VornelStatisticsModel(GetLastGameStatistics(), GetLifeTimeStatistics());
}

void PlayerPrefsManager::SaveLastGame(const LastSavedGameModel& game) { WriteRecord(kLastSavedGame, game); }

std::optional<LastSavedGameModel> PlayerPrefsManager::GetLastSavedGame() {
    // None is passed on instead of a default record, so the caller can tell that there is no game
    // to load.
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
    // Stored inverted so that a missing key, which reads as 0, means the first play without
    // anything having to be written beforehand.
    if (auto* s = kPrefs::Store()) s->SetInt(kFirstTimePlay, value ? 0 : 1);
}

bool PlayerPrefsManager::IsFirstTimePlay() {
    auto* s = kPrefs::Store();
    // Having no store also answers true, the same as a missing key.
    return !s || s->GetInt(kFirstTimePlay, 0) == 0;
}
