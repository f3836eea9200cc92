#include "menus/LevelGoal.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/Label.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "settings/Language.hpp"

void LevelGoal::Start() { Update(); }

void LevelGoal::Update() {
    StateMachineBase* g = game.Get();
    if (!g) return;
    const int score = std::min(g->curGameScore, targetScore);
    if (score != shownScore_) {
        shownScore_ = score;
        if (engine::Label* l = label_Goal.Get())
            l->SetText(TrF("GOAL {0} / {1}", score, targetScore));
    }
    if (reached_ || targetScore <= 0 || g->curGameScore < targetScore) return;
    // A lost game is not won later.
    if (g->GetCurrentGameState() != GameState::PLAY) return;
    reached_ = true;
    g->OnGameFinish();
}
