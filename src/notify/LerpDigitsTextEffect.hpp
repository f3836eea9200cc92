#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/TaskHandle.hpp"

namespace engine {
class Label;
}  // namespace engine

// Counts its label's number up from 0 each time the label is shown, with a bounce at the end. The first
// counter of a moment plays a rising six-note sound that every counter shares.
class LerpDigitsTextEffect : public engine::Component {
public:
    static constexpr double kShowDelay = 0.2;
    static constexpr int kNotes = 6;
    static constexpr double kNoteInterval = 0.1;

    engine::Ref<engine::Label> uiLabel;
    int initialValue = 0;
    float lerpTime = 0.5f;
    // The shared count sound; empty (or run out) when none plays.
    static inline std::unique_ptr<engine::TaskHandle> task_PlayDigitLerpSound;

    ~LerpDigitsTextEffect() override;
    void Awake() override;
    void OnEnable() override;
    // Hidden while counting: the label keeps its whole figure, so the next showing counts to it again.
    void OnDisable() override;

private:
    engine::Routine ShowAndCount();
    static engine::Routine PlayDigitLerpSound();

    bool counting_ = false;
};
