#pragma once
#include <array>
#include <string_view>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "settings/Language.hpp"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The tutorial game of the first start: eleven set letters drop half a second apart, the instruction line
// says which letter to tap next to spell WORD and then to press Enter, and after an accepted word a start
// panel leads on to a real game. Everything else is the ordinary game's controller: the state machine,
// selection, Enter, the hint, save and resume, the statistics. It has no game-over rule, drops no coins
// and leaves the skill chart alone.
class Tutorial : public GameManagerVornel {
public:
    // The tutorial controller of the loaded scene, searched for again once the kept one is gone.
    static Tutorial* I();

    static constexpr double kDropInterval = 0.5;
    // The control the last instruction names.
    static constexpr const char* kEnterControl = N_("Enter");
    static constexpr double kStartPanelDelay = 1.0;

    // Scene data.
    engine::Ref<engine::GameObject> m_StartGamePanel;  // inactive until shown
    engine::Ref<engine::Label> mPlayActionMsg;         // the instruction line

    std::string m_SuccessMsg = "Good Job!";
    bool m_IsTrainingDone = false;
    std::array<std::string, 5> m_WordMsgArray{"Click On\nW", "Now Click On\nO", "Now Click On\nR",
                                              "Now Click On\nD", "Now Click On\nEnter"};
    // The letters in drop order.
    std::array<char16_t, 11> m_InitialCharArray{u'W', u'O', u'R', u'D', u'G', u'A', u'M', u'E', u'C', u'A', u'T'};
    // The eleven letters of a language's tutorial, its first four the word it teaches (WORD, MOTS, WORT,
    // GATO), the rest spelling more words of the language; English for a code it has not.
    static std::u16string_view LettersFor(std::string_view code);
    // The language of the tutorial's words: that of the word list.
    static std::string WordsLanguage();
    engine::Ref<engine::GameObject> m_RaycasterPositionGO;

    void Awake() override;
    void Start() override;

    // The Enter widget's and the Enter key's action: as the polled Enter, and an accepted word finishes
    // the training.
    void OnPressEnterButton2();
    // The start panel's button: the game scene, and the tutorial is done for good.
    void StartGame();

    // The last text put on the instruction line (a typewriter may still be revealing it).
    const std::string& InstructionText() const { return instruction_; }
    bool IsStartGamePanelShown() const;

    // The scripted drops: the eleven letters, one every half second from the start.
    engine::Routine InstGameElements() override;
    // Only the second HUD.
    void UpdateGameHUD() override;
    // Its letters are set, so the deal set for the next game is left to that game.
    bool TakesDeal() const override { return false; }

protected:
    void OnPlayGame() override;
    void OnEnterCorrectWord() override;
    // The Enter key: this scene's Enter, and the start panel's button once the panel is up.
    void OnEnterKey() override;
    bool DropsCoins() const override { return false; }
    bool CountsSkillChartWords() const override { return false; }
    bool RequestsInterstitial() const override { return false; }

private:
    // One marker named "Raycaster", 0.2 units inside the left edge, on the top edge.
    void CreateRaycaster(glm::vec3 screenSize);
    // The tutorial game has no game-over rule.
    void IsGameFinish() {}
    void ShowTutorial();
    void TrainingDone();
    void SetInstruction(const std::string& text);
    engine::Routine WaitAndShowStartGamePanel();

    static inline engine::Ref<Tutorial> tutorialInstance;
    std::string instruction_;
    bool instructionSet_ = false;
};
