/*
 * Shows stored integer statistics on labels, with Start and Update running the same refresh so
 * that the panel follows the store. For each figure, Lookup reads the integer, the value is turned
 * into text, and Put hands it to the label if there is one. The set of keys already reported lives
 * across refreshes, which keeps a missing key from filling the log on every frame.
 */
#include "persistence/DisplayGameStats.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kUtility.hpp"

namespace {
void Put(const engine::Ref<engine::Label>& label, const std::string& text) {
    // SetText leaves an unchanged text alone, so a steady panel prints nothing new.
    if (engine::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

void DisplayGameStats::Start() { Refresh(); }

void DisplayGameStats::Update() { Refresh(); }

int DisplayGameStats::Lookup(std::string_view key) {
    engine::PreferenceStore* store = kPrefs::Store();
    // HasKey separates a stored 0 from a missing key: both show as 0, but the second is logged.
    if (store && store->HasKey(key)) return store->GetInt(key, 0);
    // insert reports true in second when the key was not yet in the set, so the first miss logs
    // and later ones stay silent. Without a store each key counts as missing.
    if (missingLogged_.insert(std::string(key)).second) engine::Log::Info("Key not found!");
    return 0;
}

void DisplayGameStats::Refresh() {
    using Stats = D::Keys::GameStats;
    using Words = D::Keys::WordStats;
    Put(lastGameStats.label_Score, std::to_string(Lookup(Stats::LastGameScore)));
    Put(lastGameStats.label_Time, kUtility::FromSecondsToHHMMSS(static_cast<float>(Lookup(Stats::LastGameplayTime))));
    Put(lastGameStats.label_Coin, std::to_string(Lookup(Stats::LastGameCoin)));
    Put(lastGameStats.label_CorrectWords, std::to_string(Lookup(Words::LastGameCorrectWordsCount)));
    Put(lastGameStats.label_IncorrectWords, std::to_string(Lookup(Words::LastGameIncorrectWordsCount)));
    Put(lifetimeGameStats.label_Score, std::to_string(Lookup(Stats::LifetimeScore)));
    Put(lifetimeGameStats.label_Time,
        kUtility::FromSecondsToHHMMSS(static_cast<float>(Lookup(Stats::LifetimeGameplayTime))));
    Put(lifetimeGameStats.label_TotalGames, std::to_string(Lookup(Stats::TotalGamePlayed)));
}
