#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}
class AutoPlayer;

// The glue of --autoplay: the bot joins every game scene that loads, and the summary line carries its figures.
class Autoplay {
public:
    // From now on every loaded scene with a game controller gets an AutoPlayer seeded with `seed`.
    // loseAfterWords >= 0: the bot submits that many words, then lets the pile grow, and the
    // program quits once the game is lost (for soak runs of whole games).
    // saveAt >= 0: the bot saves the game at that game time (for kill tests).
    static void Enable(uint64_t seed, int loseAfterWords = -1, double saveAt = -1);
    static bool enabled() { return enabled_; }
    // The bot in this scene, added when the scene has a game controller and no bot yet; null otherwise.
    static AutoPlayer* AddTo(engine::Scene& scene, uint64_t seed);
    // When enabled: "autoplay": {"words_tried", "words_accepted", "words_rejected"} for the whole run.
    static void WriteSummary(nlohmann::ordered_json& j);

private:
    static inline bool enabled_ = false;
    static inline uint64_t seed_ = 1;
    static inline int loseAfterWords_ = -1;
    static inline double saveAt_ = -1;
    static inline int listener_ = 0;
};
