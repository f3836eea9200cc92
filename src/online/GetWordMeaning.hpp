#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "util/Singleton.hpp"

// The online side of the word game: a connectivity watch that reminds the player on the ticker
// to connect, and a lookup of a word's meanings that the game holds but does not start.
class GetWordMeaning : public Singleton<GetWordMeaning> {
public:
    static constexpr float kWatchPeriod = 120.0f;

    void Start() override;

    // Called after each correct word; it does nothing (the lookup is not started).
    void ShowCurWordMeaning(const std::string& curWord);
    // Probes, waits `delay` seconds of game time, and again, for as long as the scene runs; ends at
    // once (no probe, no reminder) while no "net.probe_url" is set.
    engine::Routine CheckPeriodicNetConnection(float delay);
    void OnNetStatus(bool isNetAvailable);
    // Reads a dictionary reply and queues the word's first two meanings on the ticker.
    void ParseJsonResult(const std::string& jsonString, const std::string& curWord);

    // The lookup of one word's meanings, and a variant that only logs what came back.
    engine::Routine FetchMeaning(std::string curWord);
    engine::Routine FetchMeaningLogged(std::string curWord);
    // The dictionary request for a word ("" without "dictionary.host"); the word is escaped.
    static std::string MeaningUrl(std::string_view curWord);
};
