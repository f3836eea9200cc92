#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "gameplay/WordDictionary.hpp"

namespace engine {
class TaskHandle;
class Transform;
}  // namespace engine

// The controller of an ordinary game: sets the game up on creation and start, then runs the state machine.
class GameManagerVornel : public StateMachineBase {
public:
    GameManagerVornel();
    ~GameManagerVornel() override;

    // The controller of the loaded scene, searched for again once the kept one is gone; null if none.
    static GameManagerVornel* I();
    // The world point under the screen's top-right corner, taken on creation.
    const glm::vec3& GetScreenSize() const { return m_ScreenSize; }

    // Scene data: the word list, one word per line.
    std::shared_ptr<const std::string> textResource_Dictionary;

    // Pause between drops in the steady phase of the spawner, seconds.
    static constexpr float m_AlphabateGenerateTimeInterval = 2.0f;

    void Awake() override;
    void Start() override;

    void ParseDictionaryTextFile();
    const WordDictionary& dictionary() const { return dictionary_; }

    int curLevel = 0;
    int oldLevel = 0;
    bool isReadyToSelectAlphabet = false;
    bool isUpdateHighestScore = false;
    bool isVibrationEnabled = false;
    float m_ScreenHalfSize = 0;

protected:
    void OnPlayGame() override;
    void OnGameLoss() override;
    void OnGameFocusChange(bool focus) override;
    void OnLoadGame(const std::vector<AlphabetModel>& alphabetList) override;
    void OnSaveGame() override;

    std::vector<engine::Ref<engine::Transform>> m_institatePointList;
    std::vector<char16_t> wordAlphabetsList;
    std::vector<std::string> wordsDroppedList;
    std::unique_ptr<engine::TaskHandle> m_Task_InstCurWordAlphabets;

private:
    static inline engine::Ref<GameManagerVornel> instance;
    glm::vec3 m_ScreenSize{0.0f};
    WordDictionary dictionary_;
};
