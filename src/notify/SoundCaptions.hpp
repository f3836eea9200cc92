#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "settings/Language.hpp"

namespace engine {
class GameObject;
class Label;
}

// Sound shown on screen: while the player's option is on, each sound that tells something raises a
// short caption, which the scene's caption line shows for kShowSeconds (real time), the newest
// replacing the one before.
class SoundCaptions {
public:
    static constexpr double kShowSeconds = 2.0;

    // The captions, in one place.
    static constexpr const char* kAlarm = N_("[alarm]");
    static constexpr const char* kRefused = N_("[refused]");
    static constexpr const char* kWordRefused = N_("[word refused]");
    static constexpr const char* kBomb = N_("[powerup: bomb]");
    static constexpr const char* kFastTime = N_("[powerup: fast time]");
    static constexpr const char* kSlowTime = N_("[powerup: slow time]");
    static constexpr const char* kWordHint = N_("[powerup: word hint]");
    static constexpr const char* kLevelUp = N_("[level up]");
    static constexpr const char* kAchievement = N_("[achievement]");
    static constexpr const char* kGameOver = N_("[game over]");

    // Raises the caption while the option is on; nothing otherwise.
    static void Raise(std::string_view caption);
    // The caption raised last and when (unscaled seconds); a count that grows with each one.
    static const std::string& Latest() { return latest_; }
    static double RaisedAt() { return raisedAt_; }
    static uint64_t Serial() { return serial_; }
    // Forgets the caption raised last (a new scene's line starts empty).
    static void Clear();

private:
    static inline std::string latest_;
    static inline double raisedAt_ = 0;
    static inline uint64_t serial_ = 0;
};

// The line that shows the captions; hidden while none is due.
class CaptionLine : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    engine::Ref<engine::GameObject> plate;  // shown and hidden with the line, when it has one

    // Whether a caption shows now.
    bool IsShowing() const { return showing_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool on);

    uint64_t seen_ = 0;
    bool showing_ = false;
};
