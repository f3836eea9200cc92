#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "persistence/VornelStatisticsModel.hpp"

namespace engine {
class Label;
}

// The statistics panel of the main menu: the last game's and the lifetime figures and the ten best
// endless games, read when the panel is created and shown as they were then (a later game shows after the menu is entered again).
class StatisticsController : public engine::Component {
public:
    engine::Ref<engine::Label> m_LastGameScore;
    engine::Ref<engine::Label> m_LastGameTime;
    engine::Ref<engine::Label> m_LastGameCorrectWord;
    engine::Ref<engine::Label> m_LifeTimeScore;
    engine::Ref<engine::Label> m_LifeTimeTime;
    engine::Ref<engine::Label> m_TotalGame;
    // The ten best endless games, best first: score, longest word and date a row; rows past the games
    // kept stay empty, and m_BestEmpty says so while there is none.
    static constexpr size_t kBestRows = 10;
    struct BestRow {
        engine::Ref<engine::Label> score, word, date;
    };
    std::array<BestRow, kBestRows> m_Best;
    engine::Ref<engine::Label> m_BestEmpty;
    VornelStatisticsModel statistics;

    void Awake() override;
    void Start() override;
    void HideStatisticsMenu();
};
