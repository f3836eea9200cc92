#include "gameplay/Tutorial.hpp"
#include "gameplay/WordLanguage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameHUD2.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/kTypewriterEffect.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "util/kUtf.hpp"
#include "settings/Language.hpp"

namespace {
constexpr int kGameSceneIndex = 1;
constexpr int kTutorialLevel = 4;
}  // namespace

Tutorial* Tutorial::I() {
    // A null result is not final: with no active scene, or no Tutorial in it, the next call
    // searches again.
    if (!tutorialInstance) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        tutorialInstance = scene ? scene->FindObjectOfType<Tutorial>() : nullptr;
    }
    return tutorialInstance.Get();
}

std::u16string_view Tutorial::LettersFor(std::string_view code) {
    if (code == "fr") return u"MOTSJEUCHAT";  // MOTS, JEU, CHAT
    if (code == "de") return u"WORTSPIELEN";  // WORT, SPIEL, SPIELEN
    if (code == "es") return u"GATOMESAPAZ";  // GATO, MESA, PAZ
    return u"WORDGAMECAT";
}

// The word list's language (English when its list could not be read, as the list is then English's).
std::string Tutorial::WordsLanguage() { return WordLanguage::Current(); }

void Tutorial::Awake() {
    // The instructions in the interface's language, the letters in the word list's.
    const std::u16string_view letters = LettersFor(WordsLanguage());
    std::copy(letters.begin(), letters.begin() + static_cast<long>(m_InitialCharArray.size()), m_InitialCharArray.begin());
    m_SuccessMsg = Tr("Good Job!");
    m_WordMsgArray[0] = TrF("Click On\n{0}", kUtf::ToUtf8(letters[0]));
    for (size_t i = 1; i < 4; ++i) m_WordMsgArray[i] = TrF("Now Click On\n{0}", kUtf::ToUtf8(letters[i]));
    m_WordMsgArray[4] = TrF("Now Click On\n{0}", Tr(kEnterControl));
    // The base step only: no side rays, no log line, no adverts.
    StateMachineBase::Awake();
    m_ScreenSize = TakeScreenSize();
    CreateRaycaster(m_ScreenSize);
    CreateInstitiatePoints(m_ScreenSize);
}

void Tutorial::Start() {
    GameManagerVornel::Start();
    // No level step in the tutorial: it keeps the level it starts with.
    curLevel = kTutorialLevel;
    // Typed out letter by letter, "Enter" would read "Now Click On E" beside an E cube for a moment.
    if (engine::Label* line = mPlayActionMsg.Get())
        if (auto* typewriter = line->GetComponent<kTypewriterEffect>()) typewriter->wholeWords = {Tr(kEnterControl)};
    // The letters are capitals and the look-up is exact: a list in other case could never accept WORD.
    const std::string word = kUtf::Utf16ToUtf8(std::u16string_view(m_InitialCharArray.data(), 4));
    if (!dictionary().Contains(word))
        engine::Log::Errorf(
            "Tutorial: the word list has no \"{}\" in capitals; the tutorial's letters (capitals) can spell no "
            "word of it. Use a word list in capital letters.", word);
}

void Tutorial::CreateRaycaster(glm::vec3 screenSize) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    engine::GameObject* go = scene->CreateGameObject("Raycaster");
    go->transform()->SetLocalScale(glm::vec3(0.5f));
    go->transform()->SetPosition({0.2f - screenSize.x, screenSize.y, 0.0f});
    go->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    m_RaycasterPositionGO = go;
}

engine::Routine Tutorial::InstGameElements() {
    for (char16_t c : m_InitialCharArray) {
        glm::vec3 at(0.0f);
        // Without a spawn point the letter drops at x 0, at the height of the points' parent, or
        // at the origin when that is missing too.
        if (engine::Transform* point = GetNextInstPoint()) at = point->position();
        else if (engine::Transform* parent = m_PointInstitaiteParent.Get()) at.y = parent->position().y;
        InstAlphabet(c, at);
        co_await engine::Wait(kDropInterval);
    }
}

void Tutorial::UpdateGameHUD() {
    if (GameHUD2* hud2 = m_GameHUD2.Get())
        hud2->Show(m_SelectedWord, curGameScore, curGameCoin, static_cast<float>(curGameplayTime));
}

void Tutorial::OnPlayGame() {
    // Input is handled before the instruction is chosen at the end, so a selection changed in this
    // call already gets its new prompt.
    if (engine::Input::GetKeyDown(kWordHintKey)) ShowWordHint();
    UpdateGameHUD();
    OnPressEnterButton();
    if (ShouldProcessTouchInput()) ProcessTouchOnGameElements();
    // Keyboard play as in the game; its Enter key is this scene's Enter (OnPressEnterButton2).
    ProcessKeyboardInput();
    IsGameFinish();
    if (m_IsTrainingDone) SetInstruction(m_SuccessMsg);
    else ShowTutorial();
}

void Tutorial::ShowTutorial() {
    const std::u16string word = kUtf::Utf8ToUtf16(m_SelectedWord);
    // The message index is the number of letters selected: "WO" has n = 2, its last letter equals
    // m_InitialCharArray[1], and m_WordMsgArray[2] asks for R. A wrong letter or a fifth one
    // leaves the last prompt standing, and the limit of 4 also keeps the index inside the five
    // messages.
    const size_t n = word.size();
    // Only the newest letter is compared, exactly.
    if (n == 0) SetInstruction(m_WordMsgArray[0]);
    else if (n <= 4 && word[n - 1] == m_InitialCharArray[n - 1]) SetInstruction(m_WordMsgArray[n]);
}

void Tutorial::TrainingDone() { SetInstruction(m_SuccessMsg); }

void Tutorial::SetInstruction(const std::string& text) {
    // Written only on a change, so a steady frame sets nothing and a typewriter on the line starts afresh.
    if (instructionSet_ && text == instruction_) return;
    instructionSet_ = true;
    instruction_ = text;
    engine::Label* label = mPlayActionMsg.Get();
    if (!label) return;
    label->SetText(text);
    if (auto* typewriter = label->GetComponent<kTypewriterEffect>()) typewriter->Restart();
}

void Tutorial::OnPressEnterButton2() {
    // Acceptance is read from the counter: it is noted before OnEnterWord and compared after, and
    // a rise means that the word was taken.
    const int accepted = curGameCorrectWords;
    OnEnterWord();
    if (curGameCorrectWords > accepted) m_IsTrainingDone = true;
}

void Tutorial::OnEnterKey() {
    if (IsStartGamePanelShown()) StartGame();
    else OnPressEnterButton2();
}

void Tutorial::OnEnterCorrectWord() {
    GameManagerVornel::OnEnterCorrectWord();
    StartRoutine(WaitAndShowStartGamePanel());
}

engine::Routine Tutorial::WaitAndShowStartGamePanel() {
    co_await engine::Wait(kStartPanelDelay);
    // The panel is looked up after the wait, so one that has gone in the meantime is skipped.
    // Showing it twice, after a second accepted word, changes nothing.
    if (engine::GameObject* panel = m_StartGamePanel.Get()) panel->SetActive(true);
}

bool Tutorial::IsStartGamePanelShown() const {
    const engine::GameObject* panel = m_StartGamePanel.Get();
    return panel && panel->activeSelf();
}

void Tutorial::StartGame() {
    SceneLoader::LoadScene(kGameSceneIndex);
    // The flag is cleared here and not on the accepted word, so quitting while the panel is still
    // up does not pass through this step.
    PlayerPrefsManager::SetFirstTimePlay(false);
}
