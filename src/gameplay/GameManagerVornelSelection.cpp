// Letter selection and word submission of the game controller: taps and keys select letters, Enter
// submits the word, an accepted word's letters are destroyed one by one.
#include <fmt/format.h>

#include <algorithm>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "gameplay/KeyboardSelection.hpp"
#include "gameplay/UIButtonState.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/GetWordMeaning.hpp"
#include "world/PowerupBase.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kUtf.hpp"
#include "util/kUtility.hpp"
#include "world/Alphabet.hpp"
#include "world/CameraFxMgr.hpp"
#include "settings/Language.hpp"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Ref;

namespace {
constexpr const char* kAlphabetTag = "alphabet";
constexpr const char* kPowerupTag = "powerup";

// The soft refusal of a tap while an accepted word's cubes go: the error sound, quiet and low.
constexpr float kRefusalVolume = 0.35f;
constexpr float kRefusalPitch = 0.8f;

// Plays an effect sound of the scene's audio manager (at volume 1 unless told).
void PlayFx(AudioMgr::Clip AudioMgr::*clip, float pitch = 1.0f, const AudioMgr::AudioFx& fx = nullptr,
            float volume = 1.0f) {
    AudioMgr* audio = AudioMgr::I();
    if (!audio) return;
    audio->PlaySound(audio->*clip, volume, pitch, fx);
}

Alphabet* AlphabetOf(const Ref<GameObject>& go) {
    GameObject* g = go.Get();
    return g ? g->GetComponent<Alphabet>() : nullptr;
}
}  // namespace

void GameManagerVornel::ShowMessageV(const std::string& msg, MsgStyleType styleType) {
    if (UINotificationMgr* n = UINotificationMgr::I()) n->ShowFloatingMsgV(msg, styleType);
}

void GameManagerVornel::ShowMessageV(const std::string& msg, std::optional<engine::Color> msgColor) {
    if (UINotificationMgr* n = UINotificationMgr::I()) n->ShowFloatingMsgV(msg, msgColor);
}

void GameManagerVornel::ShowSelectedWord() {
    if (UINotificationMgr* n = UINotificationMgr::I()) n->ShowSpelling(m_SelectedWord);
}

int GameManagerVornel::SelectedWordLength() const {
    return static_cast<int>(kUtf::CodePointCount(m_SelectedWord));
}

bool GameManagerVornel::ShouldProcessTouchInput() {
    // A clickable widget over the field takes the tap; the letter behind it never sees it.
    return !engine::EventSystem::IsPointerOverWidget();
}

void GameManagerVornel::ProcessTouchOnGameElements() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const glm::vec2 pointer = Input::mousePosition();
    mRay = cam->ScreenPointToRay(glm::vec3(pointer, 0.0f));
    mHit = RayHit{};
    const auto hit = engine::Physics::Raycast(mRay);
    if (hit && hit->collider) mHit = RayHit{hit->collider, hit->point, hit->distance};

    if (!Input::GetMouseButtonDown(0)) return;
    GameObject* curHitObject = mHit ? mHit.collider->gameObject() : nullptr;
    // A tap beside every cube (a narrow "I" is a sliver) takes the nearest free cube within reach.
    if (!curHitObject || !(curHitObject->CompareTag(kAlphabetTag) || curHitObject->CompareTag(kPowerupTag)))
        if (GameObject* near = NearestFreeAlphabet(*cam, pointer)) curHitObject = near;
    if (!curHitObject) return;
    if (!isReadyToSelectAlphabet) {
        // Cubes are going: the tap selects nothing, but is answered.
        if (curHitObject->CompareTag(kAlphabetTag)) PlayFx(&AudioMgr::aud_ErrorMsg, kRefusalPitch, nullptr, kRefusalVolume);
        return;
    }
    if (curHitObject->CompareTag(kAlphabetTag)) ProcessTouchOnAlphabets(curHitObject);
    else if (curHitObject->CompareTag(kPowerupTag)) ProcessTouchOnPowerup(curHitObject);
}

GameObject* GameManagerVornel::NearestFreeAlphabet(const engine::Camera& cam, glm::vec2 screenPoint) const {
    const float pixels = static_cast<float>(std::max(1, engine::Screen::height));
    const float reach = kTapReachPixels * cam.viewHeight() / pixels;
    const glm::vec2 at(cam.ScreenToWorldPoint(glm::vec3(screenPoint, 0.0f)));
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (engine::Collider* c : engine::Physics::OverlapCircle(at, reach, false)) {
        GameObject* go = c ? c->gameObject() : nullptr;
        if (!go || go->IsDestroying() || !go->CompareTag(kAlphabetTag) || IsAlphabetAlreadySelected(go)) continue;
        const float d = glm::distance(at, glm::vec2(KeyboardSelection::CubeCentre(go)));
        if (!best || d < bestDistance) {
            best = go;
            bestDistance = d;
        }
    }
    return best;
}

void GameManagerVornel::ProcessTouchOnAlphabets(GameObject* curHitObject) {
    if (IsAlphabetAlreadySelected(curHitObject)) {
        PlayFx(&AudioMgr::aud_ErrorMsg);
        ShowMessageV(Tr("Can't select an alphabet twice!"), MsgStyleType::Error);
        return;
    }
    if (static_cast<int>(m_SelectedAlphabetsList.size()) >= kMaxSelectedAlphabets) {
        PlayFx(&AudioMgr::aud_ErrorMsg);
        ShowMessageV(Tr("Can't be that large!"), MsgStyleType::Error);
        ResetSelectedAlphabets();
        return;
    }
    Alphabet* alphabet = curHitObject->GetComponent<Alphabet>();
    if (!alphabet) {
        engine::Log::Warningf("'{}' is tagged as a letter but has no Alphabet", curHitObject->name());
        return;
    }
    m_SelectedAlphabetsList.emplace_back(curHitObject);
    alphabet->SetTextGlow(true);
    m_SelectedWord += kUtf::ToUtf8(alphabet->alphabetChar);
    PlayFx(&AudioMgr::aud_AlphabetSelect);
    ShowSelectedWord();
}

void GameManagerVornel::ProcessTouchOnPowerup(GameObject* curHitObject) {
    if (!curHitObject) return;
    if (auto* powerup = curHitObject->GetComponent<PowerupBase>()) powerup->ActivatePowerup();
}

bool GameManagerVornel::IsAlphabetAlreadySelected(const GameObject* curAlphabetTransform) const {
    for (const auto& selected : m_SelectedAlphabetsList)
        if (selected.Get() == curAlphabetTransform) return true;
    return false;
}

void GameManagerVornel::ResetSelectedAlphabets() {
    if (!m_SelectedAlphabetsList.empty()) PlayFx(&AudioMgr::aud_Deselect);
    ClearSelection();
}

void GameManagerVornel::ClearSelection() {
    for (const auto& selected : m_SelectedAlphabetsList)
        if (Alphabet* a = AlphabetOf(selected)) a->SetTextGlow(false);
    m_SelectedAlphabetsList.clear();
    m_SelectedWord.clear();
}

void GameManagerVornel::DropFromSelection(const GameObject* body) {
    // An accepted word's letters are scored and going anyway; its list is being walked.
    if (IsWordBeingDestroyed()) return;
    const auto it = std::find_if(m_SelectedAlphabetsList.begin(), m_SelectedAlphabetsList.end(),
                                 [body](const Ref<GameObject>& r) { return r.Get() == body; });
    if (it == m_SelectedAlphabetsList.end()) return;
    m_SelectedAlphabetsList.erase(it);
    PlayFx(&AudioMgr::aud_Deselect);
    m_SelectedWord.clear();
    for (const auto& selected : m_SelectedAlphabetsList)
        if (Alphabet* a = AlphabetOf(selected)) m_SelectedWord += kUtf::ToUtf8(a->alphabetChar);
}

void GameManagerVornel::RemoveLastCharacter() {
    // A letter typed while cubes go is taken back before it is applied.
    if (!m_PendingLetters.empty()) {
        m_PendingLetters.pop_back();
        PlayFx(&AudioMgr::aud_Backspace);
        return;
    }
    // The letters of an accepted word are scored already; they go, whatever is pressed meanwhile.
    if (IsWordBeingDestroyed()) return;
    if (m_SelectedAlphabetsList.empty()) return;
    if (Alphabet* a = AlphabetOf(m_SelectedAlphabetsList.back())) a->SetTextGlow(false);
    kUtf::PopLastCodePoint(m_SelectedWord);
    m_SelectedAlphabetsList.pop_back();
    PlayFx(&AudioMgr::aud_Backspace);
    // The last letter taken back leaves no empty bubble.
    if (!m_SelectedWord.empty()) ShowSelectedWord();
}

void GameManagerVornel::OnPressEnterButton() {
    GameHUD* hud = gameHUD.Get();
    engine::Button* enter = hud ? hud->uiBtn_Enter.Get() : nullptr;
    // Looked up again only for another button, or while the button has none yet.
    if (enter != m_EnterButtonSeen.Get() || (enter && !m_EnterButtonState)) {
        m_EnterButtonSeen = enter;
        m_EnterButtonState = enter ? enter->GetComponent<UIButtonState>() : nullptr;
    }
    UIButtonState* state = enter ? m_EnterButtonState.Get() : nullptr;
    if (state && state->IsPressedDown()) OnEnterWord();
}

void GameManagerVornel::OnEnterWord() {
    // A second Enter on a word whose letters are still going would score it again.
    if (IsWordBeingDestroyed()) return;
    Update_ScoreAndTimeAchievement();
    if (m_SelectedAlphabetsList.empty()) {
        PlayFx(&AudioMgr::aud_ErrorMsg);
        ShowMessageV(Tr("First select a Word!"), MsgStyleType::Error);
        return;
    }
    if (dictionary().Contains(m_SelectedWord)) OnEnterCorrectWord();
    else OnEnterIncorrectWord();
}

void GameManagerVornel::OnEnterCorrectWord() {
    Update_WordLengthAchievement(m_SelectedWord);
    curGameCorrectWords += 1;
    if (CountsSkillChartWords()) {
        const std::string key = D::Keys::WordStats::DistinctLengthWordsCountKey(SelectedWordLength());
        // Another word language's chart begins with its first word; English's keys are set up at start.
        if (!WordLanguage::KeySuffix().empty()) kPrefs::SetInitialInt(0, key);
        kPrefs::SetInt(key, 1, true);
    }
    ++m_WordDestroysRunning;
    const int points = SelectedWordLength() * SelectedWordLength();
    curGameScore += points;
    wordLengths_.push_back(SelectedWordLength());
    if (SelectedWordLength() > static_cast<int>(kUtf::Utf8ToUtf16(longestWord_).size())) longestWord_ = m_SelectedWord;
    StartRoutine(DestroyAlphabetsSequence(m_SelectedAlphabetsList, [this] {
        --m_WordDestroysRunning;
        PlayFx(&AudioMgr::aud_CorrectWord);
        const int l = SelectedWordLength();
        ShowMessageV(TrF("+{0} Points", l * l));
        m_SelectedAlphabetsList.clear();
        m_SelectedWord.clear();
    }));
    // The lookup is the scene's own; none is made here, so no network probe starts by surprise.
    if (engine::Scene* s = scene())
        if (auto* meaning = s->FindObjectOfType<GetWordMeaning>()) meaning->ShowCurWordMeaning(m_SelectedWord);
}

void GameManagerVornel::OnEnterIncorrectWord() {
    curGameIncorrectWords += 1;
    ClearSelection();  // the taunt's sound says it all
    PlayFx(&AudioMgr::aud_IncorrectWord);
    ShowMessageV(GetWrongWordMsg(), MsgStyleType::Error);
}

std::string GameManagerVornel::GetWrongWordMsg() const {
    if (WrongWordMsgArray.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(WrongWordMsgArray.size()));
    return WrongWordMsgArray[static_cast<size_t>(index)];
}

void GameManagerVornel::DestroyAlphabets(std::vector<Ref<GameObject>> alphabetList, std::function<void()> OnFinish) {
    StartRoutine(DestroyOwnedAlphabetsSequence(std::move(alphabetList), std::move(OnFinish)));
}

engine::Routine GameManagerVornel::DestroyOwnedAlphabetsSequence(std::vector<Ref<GameObject>> alphabetList,
                                                                 std::function<void()> OnFinish) {
    co_await DestroyAlphabetsSequence(alphabetList, std::move(OnFinish));
}

engine::Routine GameManagerVornel::DestroyAlphabetsSequence(std::vector<Ref<GameObject>>& alphabetList,
                                                            std::function<void()> OnFinish) {
    isReadyToSelectAlphabet = false;
    const bool isSelection = &alphabetList == &m_SelectedAlphabetsList;
    const double pause = alphabetList.size() < static_cast<size_t>(kDestroyLongFrom) ? kDestroyPauseShort
                                                                                    : kDestroyPauseLong;
    // The list is read afresh at every step: something else may have shortened it meanwhile.
    for (size_t i = 0; i < alphabetList.size(); ++i) {
        GameObject* body = alphabetList[i].Get();
        if (!body || body->IsDestroying()) continue;
        const glm::vec3 at = body->transform()->position();
        if (template_Explosion.valid()) engine::Instantiate(template_Explosion, at);
        if (template_Coin.valid() && DropsCoins()) engine::Instantiate(template_Coin, at);
        if (CameraFxMgr* fx = CameraFxMgr::ForMainCamera()) fx->Shake(kShakeStrength, kShakeDuration);
        const float pitch = kUtility::RandomSteps(0.8f, 1.5f, 0.15f);
        if (AudioMgr* audio = AudioMgr::I()) {
            if (i + 1 < alphabetList.size())
                audio->PlaySound(audio->aud_Explosion, 1.0f, pitch, AudioMgr::AudioFx_LowPassFilter);
            else
                audio->PlaySoundRandom(audio->aud_ExplosionEchoing, 1.0f, pitch, AudioMgr::AudioFx_LowPassFilter);
        }
        VibrateDevice();
        // A selected letter blown up by something else leaves the selection, so the word shown stays
        // the word of the cubes still selected.
        if (!isSelection) DropFromSelection(body);
        engine::Destroy(body);
        co_await engine::Wait(pause);
    }
    co_await engine::Wait(kDestroyTail);
    isReadyToSelectAlphabet = true;
    if (OnFinish) OnFinish();
    ApplyPendingLetters();
}

void GameManagerVornel::ApplyPendingLetters() {
    // Another destroying that still runs keeps them for its own end.
    if (!isReadyToSelectAlphabet || IsWordBeingDestroyed()) return;
    std::vector<char16_t> letters;
    letters.swap(m_PendingLetters);
    for (char16_t c : letters) SelectAlphabetByKey(c);
}

void GameManagerVornel::VibrateDevice() {
    if (isVibrationEnabled && deviceVibrate) deviceVibrate(kVibrationMilliseconds);
}

void GameManagerVornel::UpdateGameHUD() {
    // A daily game's clock counts down what is left of it.
    const auto seconds = static_cast<float>(IsDaily() ? DailySecondsLeft() : curGameplayTime);
    if (GameHUD* hud = gameHUD.Get()) {
        hud->Show(m_SelectedWord, curGameScore, curGameCoin, seconds);
        hud->ShowTimeCaption(IsDaily(), IsRelaxed());
    }
    if (GameHUD2* hud2 = m_GameHUD2.Get()) hud2->Show(m_SelectedWord, curGameScore, curGameCoin, seconds);
}

void GameManagerVornel::SelectAlphabetByKey(char16_t letter) {
    // Nothing is selected while cubes are being destroyed; the letters typed meanwhile are kept in order
    // and applied when the destroying ends, so the next word typed is not lost.
    if (!isReadyToSelectAlphabet) {
        if (static_cast<int>(m_PendingLetters.size()) < kMaxSelectedAlphabets) m_PendingLetters.push_back(letter);
        return;
    }
    if (GameObject* cube = KeyboardSelection::ChooseAlphabet(letter, m_SelectedAlphabetsList)) {
        ProcessTouchOnAlphabets(cube);
        return;
    }
    PlayFx(&AudioMgr::aud_ErrorMsg);
    if (KeyboardSelection::AnyAlphabetShows(letter))
        ShowMessageV(Tr("Can't select an alphabet twice!"), MsgStyleType::Error);
    else
        ShowMessageV(TrF("No {0} in play!", kUtf::ToUtf8(letter)), MsgStyleType::Error);
}

void GameManagerVornel::ProcessKeyboardInput() {
    const std::string& typed = Input::inputString();
    if (!Input::anyKeyDown() && typed.empty()) return;  // no key went down and nothing was typed this frame
    if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter();
    if (!typed.empty()) {
        // The typed text has what the keyboard layout, a dead key or a compose key made (É, Ä, Ñ, ß), in the
        // order typed: folded as the word list is, so the letter typed is the cube's.
        const std::string& language = WordLanguage::Current();
        for (char16_t c : kUtf::Utf8ToUtf16(WordLanguage::FoldWord(typed, language)))
            if (WordLanguage::IsLetter(c, language)) SelectAlphabetByKey(c);
    } else {
        // Keys without text (a script's): letters pressed in the same frame go in alphabetical order.
        for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
            if (Input::GetKeyDown(static_cast<KeyCode>(k))) SelectAlphabetByKey(static_cast<char16_t>(k));
    }
    if (Input::GetKeyDown(KeyCode::Return)) OnEnterKey();
}
