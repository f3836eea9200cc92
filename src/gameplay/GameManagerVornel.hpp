#pragma once
#include "engine/input/Input.hpp"
#include "online/IAdCloseListener.hpp"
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
#include "gameplay/Deal.hpp"
#include "gameplay/DealStream.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "gameplay/WordDictionary.hpp"
#include "notify/MsgStyleType.hpp"
#include "settings/Language.hpp"

namespace engine {
class Button;
class Collider;
class GameObject;
class TaskHandle;
class Transform;
}  // namespace engine
class GameHUD;
class GameHUD2;
class PowerupMgr;
class UIButtonState;

// The controller of an ordinary game: sets the game up on creation and start, then runs the state machine.
// It also drops the letters and powerups, keeps the level and unlocks the achievements of play.
class GameManagerVornel : public StateMachineBase {
public:
    // Told when an interstitial has been closed; nothing follows from it.
    class OnInterstitialAdCloseCallback : public IAdCloseListener {
    public:
        void OnAdClosed() override {}
    };
    static constexpr engine::KeyCode kWordHintKey = engine::KeyCode::Tab;

    GameManagerVornel();
    ~GameManagerVornel() override;

    // The controller of the loaded scene, searched for again once the kept one is gone; null if none.
    static GameManagerVornel* I();
    // The world point under the screen's top-right corner, taken on creation.
    const glm::vec3& GetScreenSize() const { return m_ScreenSize; }

    // Scene data.
    std::shared_ptr<const std::string> textResource_Dictionary;  // the word list, one word per line
    // The common words the spawner drops, one a line; only those of the word list count. Without it (or
    // for a length it has none of) the spawner draws from the whole word list.
    std::shared_ptr<const std::string> textResource_DropWords;
    engine::Ref<engine::Transform> m_PointInstitaiteParent;      // its height is the spawn height
    engine::Ref<engine::Transform> m_AlphabetContainer;          // parent of every letter in play
    engine::Ref<PowerupMgr> powerupMgr;
    engine::Ref<GameHUD> gameHUD;     // the HUD on the widget kit
    engine::Ref<GameHUD2> m_GameHUD2;  // its twin on the canvas kit
    // The Enter button's press state, found once for the button it belongs to.
    engine::Ref<engine::Button> m_EnterButtonSeen;
    engine::Ref<UIButtonState> m_EnterButtonState;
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
    // A word list that gives no game stops the scene: an alert naming the file and the problem,
    // then the main menu; headless, the program quits (and exits 1 with WordListRefusal()).
    bool RefuseUnplayableWordList();
    static const std::string& WordListRefusal() { return wordListRefusal_; }
    // The words the spawner draws from where it has any of the length; empty without a drop list.
    const WordDictionary& dropDictionary() const { return dropDictionary_; }

    // Spawning. The seven points lie at -0.75, -0.5, ... 0.75 times screenSize.x, at the parent's height.
    void CreateInstitiatePoints(const glm::vec3& screenSize);
    // The whole game's drops: the fast-time powerup with the first of 11 letters 0.8 s apart, then a drop
    // every 2 s, every ninth a powerup from the bag. Waits are in game time.
    virtual engine::Routine InstGameElements();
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

    // The game's deal, taken in the start hook from the one set for the next game (a fresh endless deal
    // drawn from the game's generator when none is set), and what the spawner has dropped of it, in
    // order: letters as text, powerups by kind ("bomb", "word_hint", "fast_time", "slow_time").
    const Deal& deal() const { return deal_; }
    bool IsDaily() const { return deal_.mode == DealMode::Daily; }
    // A relaxed game never loses: when the pile has blocked the sensor line for kGameOverSeconds its
    // lowest row of cubes clears instead, and drops come kRelaxedPace times further apart. Decided when
    // the game starts from the player's option; a daily or a challenge (their scores are compared) is
    // never relaxed. Its best score and its ten best are kept apart from the others'.
    bool IsRelaxed() const { return relaxed_; }
    static constexpr double kRelaxedPace = 1.5;
    static constexpr std::string_view kRelaxedHighestScore = "KEY_RelaxedHighestScore";
    // The best-score key of this game's kind.
    std::string HighestScoreKey() const;
    // How many times a relaxed game's pile has cleared a row instead of losing.
    int RelaxedClears() const { return relaxedClears_; }
    const std::vector<std::string>& Drops() const { return drops_; }
    // A daily deal's words lengthen with its own clock, not the score: the level of a drop made at
    // `dealSeconds` of the deal (one level a minute).
    static int DailyLevelAt(double dealSeconds);
    static constexpr double kDailyLevelSeconds = 60.0;

    // A daily game lasts this long in game time (or until the loss), so its results compare.
    static constexpr double kDailySeconds = 300.0;
    static constexpr const char* kDailyNotSaved = N_("A daily game cannot be saved");
    // What a relaxed game says on the result card and when its lowest row clears (the HUD's caption is
    // GameHUD's).
    static constexpr const char* kRelaxedCardLine = N_("Relaxed game: no loss");
    static constexpr const char* kRelaxedRowCleared = N_("The bottom row clears");
    // A daily game that does not make the day's result: the date has one already, the deal is not
    // today's, or the clock stands before the last daily played.
    bool IsPractice() const { return practice_; }
    // Game seconds left of a daily game.
    double DailySecondsLeft() const;
    bool DailyTimeIsUp() const { return dailyTimeUp_; }
    // Whether the game's end made the day's result (known once it is finished).
    bool KeptAsDailyResult() const { return keptAsResult_; }
    // The game is over (lost, its time up, or torn down) and its records are written.
    bool Finished() const { return recordsFinished_; }
    // The longest word accepted (the first of the longest), and the lengths of the words in order.
    const std::string& LongestWord() const { return longestWord_; }
    const std::vector<int>& WordLengths() const { return wordLengths_; }
    // The game's code with its score, once it is finished; the deal's code before.
    std::string ResultCode() const;
    // The line to share: date (a daily's) or code, score, words, longest word, one mark per word by its
    // length, and the share link when one is set.
    std::string ShareLine(const std::string& shareUrl) const;
    // The result card's Share: the line (with the settings' share link) to the clipboard, and a toast
    // that says so.
    void ShareResult();
    static constexpr const char* kSharedToast = N_("Copied to the clipboard: paste it to share");

    // Writes the word, the score, the coins and the play time on both HUDs.
    virtual void UpdateGameHUD();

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
    // The stored highest score when this game started: beaten, the result menu says "New best!".
    int bestScoreAtStart = 0;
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

    // Whether the game takes the deal set for the next game (the tutorial drops its own letters).
    virtual bool TakesDeal() const { return true; }
    // The deal a restart plays: a daily or a challenge plays its deal again; the endless game a new one.
    void OnGameRestart() override;

    // What the tutorial game leaves out: coins from destroyed letters, the skill chart's count, the
    // interstitial request at the start.
    virtual bool DropsCoins() const { return true; }
    virtual bool CountsSkillChartWords() const { return true; }
    virtual bool RequestsInterstitial() const { return true; }
    // The Enter key in play.
    virtual void OnEnterKey() { OnEnterWord(); }
    // The world point under the screen's top-right corner (zero, with an error line, without a camera).
    static glm::vec3 TakeScreenSize();

    glm::vec3 m_ScreenSize{0.0f};

private:
    // Waits until the deal's clock reaches `due` seconds of game time after the spawner started, so the
    // frames' lengths never shift a drop.
    engine::WaitAwaiter WaitForDealTime(double due) const;
    void RecordPowerupDrop(const engine::Template& powerup);

    // The end of a game, once: a daily's result (unless practice), an endless game's place among the best.
    void FinishGameRecords();
    // A daily game ends when its time is up.
    void CheckDailyTime();
    void ShowDealOnResultMenu();

    Deal deal_;
    DealStream dealStream_;
    bool practice_ = false;
    bool dailyTimeUp_ = false;
    bool recordsFinished_ = false;
    bool relaxed_ = false;
    int relaxedClears_ = 0;
    // A relaxed game's answer to the pile at the top: the lowest row of cubes goes.
    void ClearLowestRow();
    bool keptAsResult_ = false;
    bool savedThisGame_ = false;
    std::string longestWord_;
    std::vector<int> wordLengths_;
    std::vector<std::string> drops_;
    double dealStart_ = 0;
    int dealLevel_ = 1;

    static inline engine::Ref<GameManagerVornel> instance;
    WordDictionary dictionary_;
    WordDictionary dropDictionary_;
    bool noWordLogged_ = false;
    bool wordListRefused_ = false;
    static inline std::string wordListRefusal_;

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
    // How far beside a cube a tap still takes it: about a fingertip, in screen pixels.
    static constexpr float kTapReachPixels = 24.0f;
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

    // The taunts for a rejected word, taken from GameConstants in the start hook.
    std::vector<std::string> WrongWordMsgArray;

    // The pointer's ray of the last press in PLAY and what it hit.
    engine::Ray mRay;
    RayHit mHit;
    // The sensor rays of game-over detection and their last hits.
    engine::Ray m_LeftRay, m_RightRay;
    RayHit m_LeftHit, m_RightHit;
    engine::Ref<engine::GameObject> m_RaycasterPositionLeftGO;
    engine::Ref<engine::GameObject> m_RaycasterPositionRightGO;
    // How long both sensor rays have been blocked without a break, game seconds.
    double m_Time = 0;
    // The sensor rays are cast again only when their answer may have changed: the rays moved, or the
    // physics world's queryVersion() changed (a body moved, came or went).
    struct SensorMemo {
        bool valid = false, blocked = false;
        uint64_t version = 0;
        const void* scene = nullptr;
        float reach = 0;
    } m_SensorMemo;

    // Drops the selection: glow off on every selected letter, list and word emptied; a deselecting
    // sound when there was any.
    void ResetSelectedAlphabets();
    // The same without a sound.
    void ClearSelection();
    // Takes a letter out of the selection (and its character out of the word) when it is selected.
    void DropFromSelection(const engine::GameObject* body);
    // Takes the last selected letter back (the backspace button and key).
    void RemoveLastCharacter();
    // Submits the current word (the Enter button and key).
    void OnEnterWord();
    // Destroys the letters one by one, each leaving an explosion and a coin, then calls OnFinish. Scores
    // no word points (an accepted word is scored when it is entered); selected letters among them leave
    // the selection.
    void DestroyAlphabets(std::vector<engine::Ref<engine::GameObject>> alphabetList,
                          std::function<void()> OnFinish = nullptr);
    // Selects the cube the typed letter names (KeyboardSelection decides which), or refuses with a message.
    void SelectAlphabetByKey(char16_t letter);

    const std::vector<engine::Ref<engine::GameObject>>& GetSelectedAlphabets() const { return m_SelectedAlphabetsList; }
    const std::string& GetSelectedWord() const { return m_SelectedWord; }
    // Letters typed while cubes are going, to be selected when they are gone.
    const std::vector<char16_t>& GetPendingLetters() const { return m_PendingLetters; }
    // An accepted word's letters are still being destroyed: Enter and backspace wait for the end.
    bool IsWordBeingDestroyed() const { return m_WordDestroysRunning > 0; }

protected:
    void ShowMessageV(const std::string& msg, MsgStyleType styleType);
    void ShowMessageV(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);
    // The word being spelt: at once, in place of the floating line on show.
    void ShowSelectedWord();

protected:
    bool ShouldProcessTouchInput();
    void ProcessTouchOnGameElements();
    void ProcessTouchOnAlphabets(engine::GameObject* curHitObject);
    // The unselected letter nearest to a screen point whose collider lies within kTapReachPixels of it.
    engine::GameObject* NearestFreeAlphabet(const engine::Camera& cam, glm::vec2 screenPoint) const;
    void ProcessTouchOnPowerup(engine::GameObject* curHitObject);
    bool IsAlphabetAlreadySelected(const engine::GameObject* curAlphabetTransform) const;
    void OnPressEnterButton();
    virtual void OnEnterCorrectWord();
    void OnEnterIncorrectWord();
    std::string GetWrongWordMsg() const;
    engine::Routine DestroyAlphabetsSequence(std::vector<engine::Ref<engine::GameObject>>& alphabetList,
                                             std::function<void()> OnFinish);
    // The same over a list the sequence owns (the bomb's).
    engine::Routine DestroyOwnedAlphabetsSequence(std::vector<engine::Ref<engine::GameObject>> alphabetList,
                                                  std::function<void()> OnFinish);
    void VibrateDevice();
    void ProcessKeyboardInput();
    // Letters in the current word (each letter is one UTF-16 unit).
    int SelectedWordLength() const;

    void CreateRaycaster(glm::vec3 screenSize);
    void IsGameFinish();
    // Casts a sensor ray; blocked when the first thing along it is a letter.
    bool IsSensorRayBlocked(const engine::Ray& ray, RayHit& hit) const;

    // Selects the letters typed while cubes were going, in the order typed.
    void ApplyPendingLetters();

    int m_WordDestroysRunning = 0;
    std::vector<char16_t> m_PendingLetters;

    // ---- Word hint, save and resume ----
public:
    // Seconds each letter of a hint glows (game time).
    static constexpr double kHintStepSeconds = 0.4;

    // Lights up, one after another, the letters in play of a word dropped in this game, or says that
    // there is none. The words are tried in random order; the first one the field can spell wins.
    void ShowWordHint();
    // The distinct letter bodies that spell the word, in its character order; none when a character has
    // no body in play. Bodies are searched in creation order, so the oldest of several equal letters wins.
    std::optional<std::vector<engine::Ref<engine::GameObject>>> FindAlphabetsOfWord(const std::string& curWord);
    // The first body in the array whose character matches, ignoring case; null if none.
    static engine::GameObject* FindAlphabetOfChar(char16_t alphabetChr,
                                                  const std::vector<engine::GameObject*>& allAlphabets);
    // Punch, glow, the word so far and a rising tone for each body; 0.4 s of game time each.
    engine::Routine HighlightAlphabetsSequence(std::vector<engine::Ref<engine::GameObject>> wordAlphabetsList);

protected:
    // A toast of the canvas presenter.
    void ShowToastMessage(const std::string& msg);
    // The figures of the saved game being resumed, into the counters, and the best score it has to
    // beat; false when the save keeps no figures (it resumes at zero, as a new game).
    bool ResumeSavedFigures();
    // A saved game of another word language makes it the language in use, with its lists.
    void AdoptSavedWordLanguage();
};
