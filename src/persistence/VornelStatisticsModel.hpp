#pragma once
#include "persistence/LastGameStatsticsModel.hpp"
#include "persistence/LifeTimeStatisticsModel.hpp"

// The last game's and the lifetime figures together, for the statistics screen; never stored.
class VornelStatisticsModel {
public:
    VornelStatisticsModel() = default;
    VornelStatisticsModel(LastGameStatsticsModel lastGame, LifeTimeStatisticsModel lifeTime)
        : lastGame_(lastGame), lifeTime_(lifeTime) {}

    const LastGameStatsticsModel& LastGameStatsticsData() const { return lastGame_; }
    const LifeTimeStatisticsModel& LifeTimeStatistics() const { return lifeTime_; }

private:
    LastGameStatsticsModel lastGame_;
    LifeTimeStatisticsModel lifeTime_;
};
