#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "gameplay/WordDictionary.hpp"

namespace engine {
class GameObject;
class TaskHandle;
class Transform;
}  // namespace engine
class GameHUD;
class GameHUD2;
class PowerupMgr;

// The controller of an ordinary game: sets the game up on creation and start, then runs the state machine.
// It also drops the letters and powerups, keeps the level and unlocks the achievements of play.
class GameManagerVornel : public StateMachineBase {
public:
    GameManagerVornel();
    ~GameManagerVornel() override;

    // The controller of the loaded scene, searched for again once the kept one is gone; null if none.
    static GameManagerVornel* I();
    // The world point under the screen's top-right corner, taken on creation.
    const glm::vec3& GetScreenSize() const { return m_ScreenSize; }

    // Scene data.
    std::shared_ptr<const std::string> textResource_Dictionary;  // the word list, one word per line
    engine::Ref<engine::Transform> m_PointInstitaiteParent;      // its height is the spawn height
    engine::Ref<engine::Transform> m_AlphabetContainer;          // parent of every letter in play
    engine::Ref<PowerupMgr> powerupMgr;
    engine::Ref<GameHUD> gameHUD;     // the HUD on the widget kit
    engine::Ref<GameHUD2> m_GameHUD2;  // its twin on the canvas kit
    engine::Template template_Alphabet;
    engine::Template template_Coin;
    engine::Template template_Point;
    engine::Template template_Explosion;

    // Pause between drops in the steady phase of the spawner, seconds.
    static constexpr float m_AlphabateGenerateTimeInterval = 2.0f;
    // Pause between the drops of the first letters, and how many there are.
    static constexpr double kInitialDropInterval = 0.8;  // double: 0.8f would wait a frame longer
    static constexpr int kInitialDrops = 11;
    // Letters dropped between two powerups in the steady phase.
    static constexpr int kLettersPerPowerup = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ParseDictionaryTextFile();
    const WordDictionary& dictionary() const { return dictionary_; }

    // Spawning. The seven points lie at -0.75, -0.5, ... 0.75 times screenSize.x, at the parent's height.
    void CreateInstitiatePoints(const glm::vec3& screenSize);
    // The whole game's drops: the fast-time powerup with the first of 11 letters 0.8 s apart, then a drop
    // every 2 s, every ninth a powerup from the bag. Waits are in game time.
    engine::Routine InstGameElements();
    // A point not yet used in this cycle of seven; null when the scene has none.
    engine::Transform* GetNextInstPoint();
    // The next letter of the current word, drawing a word of curLevel + 2 letters when none is left;
    // 0 when the word list has no word to give.
    char16_t GetNextInstAlphabet();
    // A letter body in the letter container; W, M, N and Z (either case) never turn.
    engine::GameObject* InstAlphabet(char16_t alphabetChar, const glm::vec3& instPosition);
    engine::GameObject* InstPowerup(const engine::Template& curPowerup, const glm::vec3& instPosition);
    // The bag's first powerup, refilling it with the four kinds in random order when empty.
    engine::GameObject* InstPowerupFromList(std::vector<engine::Template>& allPowerupsList, const glm::vec3& instPos);

    // Writes the word, the score, the coins and the play time on both HUDs.
    void UpdateGameHUD();

    // The level of the score; a new level is announced with a banner and a ticker line.
    void UpdateCurrentLevel();

    // Achievements of play. Called when a word has been accepted, before its points are added.
    void Update_WordLengthAchievement(const std::string& _selectedWord);
    // Called at the start of every Enter press, before the word is looked up: the highest score and the
    // score thresholds passed so far.
    void Update_ScoreAndTimeAchievement();
    // The stored highest score follows the game's score whenever it is passed; the notice comes once a game.
    void UpdateHighestScore(bool announce);

    int curLevel = 0;
    int oldLevel = 0;
    bool isReadyToSelectAlphabet = false;
    bool isUpdateHighestScore = false;
    bool isVibrationEnabled = false;
    float m_ScreenHalfSize = 0;

    std::vector<engine::Ref<engine::Transform>> m_InstatiatePointsBackup;  // the seven points, left to right
    std::vector<engine::Ref<engine::Transform>> m_institatePointList;      // not yet used in this cycle
    std::vector<char16_t> wordAlphabetsList;                               // letters of the word still to drop
    std::vector<std::string> wordsDroppedList;                             // every word queued, oldest first
    std::unique_ptr<engine::TaskHandle> m_Task_InstCurWordAlphabets;       // the running spawn sequence

protected:
    void OnPlayGame() override;
    void OnGameLoss() override;
    void OnGameFocusChange(bool focus) override;
    void OnLoadGame(const std::vector<AlphabetModel>& alphabetList) override;
    void OnSaveGame() override;

private:
    static inline engine::Ref<GameManagerVornel> instance;
    glm::vec3 m_ScreenSize{0.0f};
    WordDictionary dictionary_;
    bool noWordLogged_ = false;
};
