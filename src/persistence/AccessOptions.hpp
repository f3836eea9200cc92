#pragma once
#include <optional>
#include <string_view>

// The player's options for reduced motion, the relaxed game and sound captions: boolean texts in the
// store, read where they act, so a change applies at once. A text that is not a boolean is refused
// (a warning once per key and run) and reads as never set; the next write keeps it aside.
class AccessOptions {
public:
    static constexpr std::string_view ReducedMotionKey = "KEY_ReducedMotion";
    static constexpr std::string_view RelaxedModeKey = "KEY_RelaxedMode";
    static constexpr std::string_view SoundCaptionsKey = "KEY_SoundCaptions";

    // The player's choice under key; none while never set or unreadable.
    static std::optional<bool> Stored(std::string_view key);

    // The player's choice; while there is none, what the system asks for.
    static bool ReducedMotion();
    // The player's choice, or --relaxed for this run. Off by default.
    static bool RelaxedMode();
    // Off by default.
    static bool SoundCaptions();

    // --relaxed: every game of this run is relaxed, whatever is stored (nothing is written).
    static void SetRelaxedForRun(bool on) { relaxedForRun_ = on; }

private:
    static inline bool relaxedForRun_ = false;
};
