#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "gameplay/WordFinder.hpp"

namespace engine {
class GameObject;
}
class GameManagerVornel;

// A bot that plays the game through the player's own input: it presses the pointer on the screen positions
// of letter cubes and presses Enter, one step per frame, as scripted input for the next frame. It looks for
// the longest dictionary word the tappable letters in play can spell, taps its cubes in order, submits it,
// and waits until the word's letters are gone before it looks again. It never taps while an accepted word's
// letters are being destroyed. Words shorter than minWordLength wait for more letters until the pile grows
// high. The same seed gives the same game.
class AutoPlayer : public engine::Component {
public:
    struct Figures {
        int words_tried = 0;
        int words_accepted = 0;
        int words_rejected = 0;
        int taps = 0;
        int taps_missed = 0;  // a tap that did not select the cube aimed at (the word is dropped)
    };
    // Every bot of the run together (the summary line's figures).
    static Figures& totals();

    uint64_t seed = 1;
    double tapInterval = 0.12;     // game seconds between the taps of a word
    double pauseAfterWord = 0.35;  // before the next search
    double retryPause = 0.5;       // when the letters in play spell nothing yet
    double submitTimeout = 5.0;    // an Enter with no visible answer by then is written off
    float maxCubeSpeed = 0.6f;     // world units per second: faster cubes are not aimed at
    int maxWordLength = WordFinder::kMaxLength;
    // Shorter words wait for more letters, unless the pile has reached dangerHeight (world y): then any
    // word will do.
    int minWordLength = 3;
    float dangerHeight = 1.0f;
    // >= 0: after that many words the bot stops playing, so the pile grows and the game is lost.
    int wordsBeforeLosing = -1;
    // Asks the program to quit once the game is lost.
    bool quitWhenLost = false;
    // >= 0: at this game time the bot saves the game (as the pause menu's save does; play stops).
    double saveAt = -1;

    const Figures& figures() const { return figures_; }
    // The bot has stopped: the game is over.
    bool finished() const { return phase_ == Phase::Done; }

    void Start() override;
    void Update() override;

private:
    enum class Phase { Think, Tap, Confirm, Submit, Judge, Clear, Done };
    struct Target {
        engine::Ref<engine::GameObject> cube;
    };

    bool Think(GameManagerVornel& game);
    bool IsTappable(engine::GameObject* cube, glm::vec2& screen) const;
    void TapScreen(glm::vec2 screen);
    void PressEnter(GameManagerVornel& game);
    void PressBackspace();
    void Abort(GameManagerVornel& game);
    void Count(int Figures::*field);

    WordFinder finder_;
    bool built_ = false;
    engine::Rng rng_;
    Phase phase_ = Phase::Think;
    double nextAt_ = 0;
    int64_t waitFrame_ = 0;
    std::vector<Target> plan_;
    size_t next_ = 0;
    int correctBefore_ = 0, incorrectBefore_ = 0;
    double submittedAt_ = 0;
    bool judged_ = false;
    std::vector<uint32_t> found_;
    std::vector<engine::GameObject*> cubes_;
    Figures figures_;
    bool saved_ = false;
};
