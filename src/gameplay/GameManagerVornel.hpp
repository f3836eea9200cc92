#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderContext.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "gameplay/WordDictionary.hpp"
#include "notify/MsgStyleType.hpp"

namespace engine {
class Collider;
class GameObject;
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

    // ---- Letter selection, word submission, keyboard play and game over ----
public:
    // What a ray hit, safe to keep past the frame (the collider reads empty once it is gone).
    struct RayHit {
        engine::Ref<engine::Collider> collider;
        glm::vec2 point{0.0f};
        float distance = 0.0f;
        explicit operator bool() const { return static_cast<bool>(collider); }
    };

    static constexpr int kMaxSelectedAlphabets = 15;
    // Pause between the letters of a destroyed word: short words go slower.
    static constexpr double kDestroyPauseShort = 0.3;
    static constexpr double kDestroyPauseLong = 0.15;
    static constexpr int kDestroyLongFrom = 5;
    static constexpr double kDestroyTail = 0.5;
    // The jolt of the camera for each destroyed letter: world units (a tenth of a cube) and seconds.
    static constexpr float kShakeStrength = 0.08f;
    static constexpr float kShakeDuration = 0.2f;
    static constexpr int kVibrationMilliseconds = 120;
    // Both sensor rays blocked for longer than this (game seconds) loses the game.
    static constexpr double kGameOverSeconds = 7.0;

    // How the device vibrates; a test with no device to feel puts its own counter here.
    static inline void (*deviceVibrate)(int milliseconds) = &engine::Device::Vibrate;

    // Scene data: what a destroyed letter leaves behind.
    engine::Template template_Coin;
    engine::Template template_Explosion;

    // The taunts for a rejected word, taken from GameConstants in the start hook.
    std::vector<std::string> WrongWordMsgArray;

    // The pointer's ray of the last PLAY tick and what it hit.
    engine::Ray mRay;
    RayHit mHit;
    // The sensor rays of game-over detection and their last hits.
    engine::Ray m_LeftRay, m_RightRay;
    RayHit m_LeftHit, m_RightHit;
    engine::Ref<engine::GameObject> m_RaycasterPositionLeftGO;
    engine::Ref<engine::GameObject> m_RaycasterPositionRightGO;
    // How long both sensor rays have been blocked without a break, game seconds.
    double m_Time = 0;

    // Drops the selection: glow off on every selected letter, list and word emptied.
    void ResetSelectedAlphabets();
    // Takes the last selected letter back (the backspace button and key).
    void RemoveLastCharacter();
    // Submits the current word (the Enter button and key).
    void OnEnterWord();
    // Destroys the letters one by one, each leaving an explosion and a coin, then calls OnFinish.
    void DestroyAlphabets(std::vector<engine::Ref<engine::GameObject>> alphabetList,
                          std::function<void()> OnFinish = nullptr);
    // Selects the cube the typed letter names (KeyboardSelection decides which), or refuses with a message.
    void SelectAlphabetByKey(char16_t letter);

    const std::vector<engine::Ref<engine::GameObject>>& GetSelectedAlphabets() const { return m_SelectedAlphabetsList; }
    const std::string& GetSelectedWord() const { return m_SelectedWord; }
    // An accepted word's letters are still being destroyed: Enter and backspace wait for the end.
    bool IsWordBeingDestroyed() const { return m_WordDestroysRunning > 0; }

protected:
    void ShowMessageV(const std::string& msg, MsgStyleType styleType);
    void ShowMessageV(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);

private:
    bool ShouldProcessTouchInput();
    void ProcessTouchOnGameElements();
    void ProcessTouchOnAlphabets(engine::GameObject* curHitObject);
    void ProcessTouchOnPowerup(engine::GameObject* curHitObject);
    bool IsAlphabetAlreadySelected(const engine::GameObject* curAlphabetTransform) const;
    void OnPressEnterButton();
    void OnEnterCorrectWord();
    void OnEnterIncorrectWord();
    std::string GetWrongWordMsg() const;
    engine::Routine DestroyAlphabetsSequence(std::vector<engine::Ref<engine::GameObject>>& alphabetList,
                                             std::function<void()> OnFinish);
    // The same over a list the sequence owns (the bomb's).
    engine::Routine DestroyOwnedAlphabetsSequence(std::vector<engine::Ref<engine::GameObject>> alphabetList,
                                                  std::function<void()> OnFinish);
    void VibrateDevice();
    void UpdateGameHUD();
    void ProcessKeyboardInput();
    // Letters in the current word (each letter is one UTF-16 unit).
    int SelectedWordLength() const;

    void CreateRaycaster(glm::vec3 screenSize);
    void IsGameFinish();
    // Casts a sensor ray; blocked when the first thing along it is a letter.
    bool IsSensorRayBlocked(const engine::Ray& ray, RayHit& hit) const;

    int m_WordDestroysRunning = 0;
};
