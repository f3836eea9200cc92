#pragma once
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// The older statistics panel: the last game's and the lifetime figures, read from the int keys when
// it starts and again on every frame while it is active.
class DisplayGameStats : public engine::Component {
public:
    struct LastGameStats {
        engine::Ref<engine::Label> label_Score;
        engine::Ref<engine::Label> label_Coin;
        engine::Ref<engine::Label> label_Time;
        engine::Ref<engine::Label> label_CorrectWords;
        engine::Ref<engine::Label> label_IncorrectWords;
    };
    struct LifetimeGameStats {
        engine::Ref<engine::Label> label_Score;
        engine::Ref<engine::Label> label_Time;
        engine::Ref<engine::Label> label_TotalGames;
    };

    LastGameStats lastGameStats;
    LifetimeGameStats lifetimeGameStats;

    void Start() override;
    void Update() override;

private:
    void Refresh();
    // The int under key; 0 and "Key not found!" (once per key while this panel lives) when missing.
    int Lookup(std::string_view key);
    std::set<std::string, std::less<>> missingLogged_;
};
