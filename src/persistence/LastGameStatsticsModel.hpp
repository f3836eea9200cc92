#pragma once
#include <optional>
#include <span>
#include <string>

#include "engine/prefs/Json.hpp"

template <class M>
struct RecordField;

// The figures of one game, stored under "last_game_statistics".
class LastGameStatsticsModel {
public:
    LastGameStatsticsModel() = default;
    LastGameStatsticsModel(int score, int coins, float time, int correctWords, int inCorrectWords)
        : score_(score), coins_(coins), time_(time), correctWords_(correctWords), inCorrectWords_(inCorrectWords) {}

    int Score() const { return score_; }
    void SetScore(int v) { score_ = v; }
    int Coins() const { return coins_; }
    void SetCoins(int v) { coins_ = v; }
    // Play time in seconds.
    float Time() const { return time_; }
    void SetTime(float v) { time_ = v; }
    int CorrectWords() const { return correctWords_; }
    void SetCorrectWords(int v) { correctWords_ = v; }
    int InCorrectWords() const { return inCorrectWords_; }
    void SetInCorrectWords(int v) { inCorrectWords_ = v; }

    // {"score":..,"coins":..,"time":..,"correctWords":..,"inCorrectWords":..} in that order.
    engine::ordered_json ToJson() const;
    // Members by name; a missing one stays 0. None (with the reason) when a member is unusable:
    // of another kind, out of range or negative.
    static std::optional<LastGameStatsticsModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const LastGameStatsticsModel&) const = default;

    // The stored members, in order: the one table both ToJson and FromJson follow.
    static std::span<const RecordField<LastGameStatsticsModel>> Fields();

protected:
    int score_ = 0;
    int coins_ = 0;
    float time_ = 0;
    int correctWords_ = 0;
    int inCorrectWords_ = 0;
};
