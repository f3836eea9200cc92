#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "persistence/VornelStatisticsModel.hpp"

namespace engine {
class Label;
}

// The statistics panel of the main menu: the last game's and the lifetime figures, read when the panel is
// created and shown as they were then (a later game shows after the menu is entered again). The ten best
// endless and relaxed games are its StatisticsPages'.
class StatisticsController : public engine::Component {
public:
    engine::Ref<engine::Label> m_LastGameScore;
    engine::Ref<engine::Label> m_LastGameTime;
    engine::Ref<engine::Label> m_LastGameCorrectWord;
    engine::Ref<engine::Label> m_LifeTimeScore;
    engine::Ref<engine::Label> m_LifeTimeTime;
    engine::Ref<engine::Label> m_TotalGame;
    VornelStatisticsModel statistics;

    void Awake() override;
    void Start() override;
    void HideStatisticsMenu();
};
