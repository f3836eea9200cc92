#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "persistence/AccessOptions.hpp"

#include <fmt/format.h>

#include "engine/app/App.hpp"
#include <algorithm>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "gameplay/AchievementType.hpp"
#include "gameplay/GameConstants.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/GameStatsModel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "gameplay/LevelUpdaterHelper.hpp"
#include "gameplay/PowerupMgr.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/AdManager.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kCollectionExtensions.hpp"
#include "util/kUtf.hpp"
#include "world/Alphabet.hpp"
#include "settings/Language.hpp"

namespace {
// The spawn points, as fractions of the half width: the outer eighth on each side gets none.
constexpr float kPointFractions[] = {-0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f};

// A W turned upside down reads as an M and an N on its side as a Z, so InstAlphabet freezes the
// rotation of these letters to keep them apart.
bool KeepsUpright(char16_t c) {
    switch (c) {
        case u'w': case u'W': case u'm': case u'M': case u'n': case u'N': case u'z': case u'Z': return true;
        default: return false;
    }
}

// Achievements are sorted by the text of their names, case included: a new enumerator takes part
// only if its ToString text holds "letter_word" or "Score".
bool IsLengthAchievement(std::string_view name) { return name.find("letter_word") != std::string_view::npos; }
bool IsScoreAchievement(std::string_view name) { return name.find("Score") != std::string_view::npos; }
}  // namespace

// Defined here, where TaskHandle is a complete type, because the header only forward-declares it
// and a unique_ptr member needs the full type to destroy it.
GameManagerVornel::GameManagerVornel() = default;
GameManagerVornel::~GameManagerVornel() = default;

GameManagerVornel* GameManagerVornel::I() {
    if (!instance) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        instance = scene ? scene->FindObjectOfType<GameManagerVornel>() : nullptr;
    }
    return instance.Get();
}

void GameManagerVornel::Awake() {
    StateMachineBase::Awake();

    m_ScreenSize = TakeScreenSize();
    CreateRaycaster(glm::vec3(m_ScreenSize.x, m_ScreenSize.y, 0.0f));
    CreateInstitiatePoints(m_ScreenSize);
    // The corner's x serves as the half width, which holds while the camera is centred on x = 0;
    // the spawn fractions rest on the same rule.
    m_ScreenHalfSize = m_ScreenSize.x;
    engine::Log::Info(fmt::format("m_ScreenHalfSize = {}", m_ScreenHalfSize));
    if (AdManager* ads = AdManager::Instance()) ads->InitAds();
}

glm::vec3 GameManagerVornel::TakeScreenSize() {
    if (engine::Camera* cam = engine::Camera::main()) {
        return cam->ScreenToWorldPoint(
            glm::vec3(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height), 0.0f));
    } else {
        engine::Log::Error("GameManagerVornel: the scene has no main camera; the play field size is unknown");
    }
    return glm::vec3(0.0f);
}

void GameManagerVornel::Start() {
    StateMachineBase::Start();
    // A resumed game plays on in the words it was saved in, and its records are that language's.
    if (GetCurrentGameState() == GameState::LOAD) AdoptSavedWordLanguage();
    isVibrationEnabled = kPrefs::GetBoolean(D::Keys::GameOptions::IsVibrationEnabled, false).value_or(false);
    isReadyToSelectAlphabet = true;
    isUpdateHighestScore = true;
    if (engine::PreferenceStore* store = kPrefs::Store())
        bestScoreAtStart = store->GetInt(WordLanguage::RecordKey(D::Keys::GameStats::LevelHighestScore), 0);
    curGameScore = 0;
    // A resumed game takes its figures back before the spawner draws a word for its level.
    const bool resumed = GetCurrentGameState() == GameState::LOAD && ResumeSavedFigures();
    // The level of the score from the very first word, so the first words match the level-1 notice.
    curLevel = LevelUpdaterHelper::GetLevelUpdate(curGameScore);
    // A resumed game's level was announced when it was reached.
    oldLevel = resumed ? curLevel : 0;
    m_SelectedWord.clear();
    m_SelectedAlphabetsList.clear();
    ParseDictionaryTextFile();
    if (RefuseUnplayableWordList()) return;
    // The deal before the first draw: the one set for this game, else a fresh one from the game's generator.
    // The tutorial's letters are set: it keeps the game's generator for its points and draws no deal.
    std::optional<Deal> next = TakesDeal() ? Deal::TakeNext() : std::nullopt;
    deal_ = next ? *next : Deal::Endless(TakesDeal() ? engine::Random::Global().NextU64() : 0);
    dealStream_ = DealStream(deal_.StreamSeed(WordLanguage::Current()));
    relaxed_ = TakesDeal() && !IsDaily() && !deal_.challengerScore && AccessOptions::RelaxedMode();
    relaxedClears_ = 0;
    if (relaxed_) engine::Log::Info("relaxed game");
    // A relaxed game beats the relaxed best (a resumed one too: a save does not say how it was played).
    if (engine::PreferenceStore* store = kPrefs::Store(); store && relaxed_)
        bestScoreAtStart = store->GetInt(HighestScoreKey(), 0);
    drops_.clear();
    drops_.reserve(256);
    dealLevel_ = 1;
    longestWord_.clear();
    wordLengths_.clear();
    if (IsDaily()) {
        curLevel = DailyLevelAt(0);
        // Decided when the game starts: a clock that passes midnight meanwhile changes nothing.
        practice_ = !DailyRecords::CountsForTheRecord(deal_.date, DailyDate::Today());
        engine::Log::Infof("daily deal of {}{}", DailyDate::Format(deal_.date), practice_ ? " (practice)" : "");
    }
    m_institatePointList.clear();
    wordAlphabetsList.clear();
    wordsDroppedList.clear();
    wordsDroppedList.reserve(30);
    if (!template_Alphabet.valid()) engine::Log::Error("GameManagerVornel: no letter template (template_Alphabet); no letters will drop");
    if (!m_AlphabetContainer) engine::Log::Error("GameManagerVornel: no letter container (m_AlphabetContainer)");
    m_Task_InstCurWordAlphabets = std::make_unique<engine::TaskHandle>(this, InstGameElements());
    UINotificationMgr::I()->ShowScrollingMsg(Tr("!!! WELCOME !!! "));
    {
        const GameConstants constants;
        const auto& taunts = constants.GetWrongMsgArray();
        WrongWordMsgArray.assign(taunts.begin(), taunts.end());
    }
    if (AdManager* ads = RequestsInterstitial() ? AdManager::Instance() : nullptr)
        ads->RequestInterstitial(std::make_shared<OnInterstitialAdCloseCallback>());
}

void GameManagerVornel::OnDestroy() {
    if (wordListRefused_) {  // no game was played, so none is counted
        engine::Device::KeepScreenAwake(false);
        return;
    }
    // A game that ends above the stored highest score keeps it, though no Enter came after its last word.
    UpdateHighestScore(false);
    // Leaving a daily game ends it: what it has is its result.
    FinishGameRecords();
    StateMachineBase::OnDestroy();
}

void GameManagerVornel::ParseDictionaryTextFile() {
    dictionary_.textResource_Dictionary = textResource_Dictionary;
    dictionary_.ParseDictionaryTextFile();
    dropDictionary_ = WordDictionary();
    if (!textResource_DropWords) return;
    WordDictionary listed;
    listed.Parse(textResource_DropWords);
    // The word list's own order, so a drop list that holds every word changes no draw.
    std::string kept;
    // Keeps the words both lists hold, shortest first: cat and dog against a drop list of cat and
    // cow leaves cat. Words of more than 15 letters are left out.
    for (int length = 1; length <= 15; ++length)
        for (std::string_view w : dictionary_.WordsOfLength(length))
            if (listed.Contains(w)) (kept += w) += '\n';
    if (!kept.empty()) dropDictionary_.Parse(std::string_view(kept));
}

bool GameManagerVornel::RefuseUnplayableWordList() {
    const std::string problem = dictionary_.UnplayableReason(textResource_Dictionary);
    if (problem.empty()) {
        // The text is static and outlives the scene, so a playable list clears what an earlier
        // controller may have left there.
        wordListRefusal_.clear();
        return false;
    }
    wordListRefused_ = true;
    wordListRefusal_ = problem;
    ChangeGameState(GameState::IDLE);
    engine::Log::Error(problem + "; no game can be played");
    auto toMenu = [] { engine::SceneManager::LoadScene(0); };
    UINotificationMgr::I()->ShowUserAlertMsg(problem, toMenu, nullptr, AlertType::Repeat);
    // Headless no one can answer the alert: the program ends, and exits 1 with the message.
    if (engine::App* app = engine::App::Current(); app && app->options().headless) app->Quit();
    return true;
}

void GameManagerVornel::OnPlayGame() {
    // The hint key is Tab: with keyboard play every letter key selects a cube, I included.
    if (engine::Input::GetKeyDown(kWordHintKey)) ShowWordHint();
    UpdateGameHUD();
    OnPressEnterButton();
    // Only a press acts on the field; the widget test is asked only then.
    if (engine::Input::GetMouseButtonDown(0) && ShouldProcessTouchInput()) ProcessTouchOnGameElements();
    // Keyboard play: letters, Enter and backspace through the same operations as the pointer and HUD.
    ProcessKeyboardInput();
    UpdateCurrentLevel();
    IsGameFinish();
    CheckDailyTime();
}

void GameManagerVornel::OnGameLoss() {
    // No further letters or powerups drop; those in play keep falling and the time scale stays.
    if (m_Task_InstCurWordAlphabets) m_Task_InstCurWordAlphabets->Stop();
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_GameOver, 1.0f, 1.0f);
    UpdateHighestScore(true);
    FinishGameRecords();
    ShowDealOnResultMenu();
    if (InGameMenuManager2* menus = m_MenuManager.Get()) {
        if (menus->m_ResultMenu) menus->m_ResultMenu->SetActive(true);
        menus->SetResultMenuData(CurrentStats());
        if (auto* result = menus->m_ResultMenu ? menus->m_ResultMenu->GetComponent<InGameResultMenuManager>() : nullptr)
            result->SetBestScore(std::max(bestScoreAtStart, curGameScore), curGameScore > bestScoreAtStart);
    }
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void GameManagerVornel::OnGameFocusChange(bool /*focus*/) {}

// ---- Spawning ----

void GameManagerVornel::CreateInstitiatePoints(const glm::vec3& screenSize) {
    m_InstatiatePointsBackup.clear();
    engine::Transform* parent = m_PointInstitaiteParent.Get();
    if (!parent) {
        engine::Log::Error("GameManagerVornel: no parent for the spawn points (m_PointInstitaiteParent); nothing will drop");
        return;
    }
    if (!template_Point.valid()) {
        engine::Log::Error("GameManagerVornel: no spawn point template (template_Point); nothing will drop");
        return;
    }
    // With w = 4 the points stand at x = -3, -2, -1, 0, 1, 2 and 3, all at the parent's height.
    const float w = screenSize.x;
    const float height = parent->position().y;
    int k = 0;
    for (float f : kPointFractions) {
        engine::GameObject* point = engine::Instantiate(template_Point, {f * w, height, 0.0f}, glm::quat(1, 0, 0, 0),
                                                        parent, true);
        if (!point) continue;
        point->SetName(fmt::format("Point_{}", k));
        m_InstatiatePointsBackup.emplace_back(point->transform());
        ++k;
    }
}

engine::Transform* GameManagerVornel::GetNextInstPoint() {
    if (m_institatePointList.empty())
        for (const auto& p : m_InstatiatePointsBackup)
            if (p) m_institatePointList.push_back(p);
    while (!m_institatePointList.empty()) {
        const int n = static_cast<int>(m_institatePointList.size());
        const int i = TakesDeal() ? dealStream_.NextPointIndex(n) : engine::Random::Range(0, n);
        engine::Ref<engine::Transform> point = m_institatePointList[static_cast<size_t>(i)];
        m_institatePointList.erase(m_institatePointList.begin() + i);
        if (point) return point.Get();
    }
    return nullptr;
}

char16_t GameManagerVornel::GetNextInstAlphabet() {
    if (wordAlphabetsList.empty()) {
        // A daily deal's words follow its clock; the endless game's follow the level of the score.
        const int level = IsDaily() ? dealLevel_ : curLevel;
        const int length = level + 2;
        const WordDictionary& source = dropDictionary_.CountOfLength(length) > 0 ? dropDictionary_ : dictionary_;
        std::string word;
        const std::u16string letters = dealStream_.NextWordLetters(source, length, &word);
        if (word.empty()) {
            if (!noWordLogged_) engine::Log::Error("GameManagerVornel: the word list gives no word to drop");
            noWordLogged_ = true;
            return 0;
        }
        // Kept in drop order, the next letter last.
        wordAlphabetsList.assign(letters.rbegin(), letters.rend());
        wordsDroppedList.push_back(word);
    }
    const char16_t c = wordAlphabetsList.back();
    wordAlphabetsList.pop_back();
    return c;
}

engine::GameObject* GameManagerVornel::InstAlphabet(char16_t alphabetChar, const glm::vec3& instPosition) {
    // A scene without the letter template was reported when the game started.
    if (!template_Alphabet.valid()) return nullptr;
    engine::GameObject* go =
        engine::Instantiate(template_Alphabet, instPosition, glm::quat(1, 0, 0, 0), m_AlphabetContainer.Get(), true);
    if (!go) return nullptr;
    go->SetName("Alphabate_" + kUtf::ToUtf8(alphabetChar));
    if (auto* letter = go->GetComponent<Alphabet>()) letter->SetChar(alphabetChar);
    if (KeepsUpright(alphabetChar))
        if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
    return go;
}

engine::GameObject* GameManagerVornel::InstPowerup(const engine::Template& curPowerup, const glm::vec3& instPosition) {
    return engine::Instantiate(curPowerup, instPosition, glm::quat(1, 0, 0, 0), nullptr, true);
}

engine::GameObject* GameManagerVornel::InstPowerupFromList(std::vector<engine::Template>& allPowerupsList,
                                                           const glm::vec3& instPos) {
    if (allPowerupsList.empty()) {
        if (PowerupMgr* mgr = powerupMgr.Get()) allPowerupsList = mgr->powerupList;
        kCollectionExtensions::Shuffle(allPowerupsList, dealStream_.powerups());
    }
    if (allPowerupsList.empty()) {
        engine::Log::Error("GameManagerVornel: no powerup templates to drop (powerupMgr)");
        return nullptr;
    }
    const engine::Template next = allPowerupsList.front();
    allPowerupsList.erase(allPowerupsList.begin());
    RecordPowerupDrop(next);
    return InstPowerup(next, instPos);
}

void GameManagerVornel::RecordPowerupDrop(const engine::Template& powerup) {
    const PowerupMgr* mgr = powerupMgr.Get();
    drops_.push_back(mgr ? std::string(mgr->KindName(powerup)) : powerup.name());
}

int GameManagerVornel::DailyLevelAt(double dealSeconds) {
    return std::clamp(1 + static_cast<int>(std::max(0.0, dealSeconds) / kDailyLevelSeconds), 1, 10);
}

engine::WaitAwaiter GameManagerVornel::WaitForDealTime(double due) const {
    return engine::Wait(dealStart_ + due - engine::Time::time);
}

void GameManagerVornel::OnGameRestart() {
    if (IsDaily() || deal_.challengerScore) Deal::SetNext(deal_);
    StateMachineBase::OnGameRestart();
}

engine::Routine GameManagerVornel::InstGameElements() {
    int alphabetInstCount = 0;
    int initialAlphabetInstCount = 0;
    std::vector<engine::Template> allPowerupsList;
    // Where a drop goes when the scene has no spawn points: the middle, at the spawn height.
    auto pointPosition = [this](engine::Transform* p) {
        if (p) return p->position();
        const engine::Transform* parent = m_PointInstitaiteParent.Get();
        return glm::vec3(0.0f, parent ? parent->position().y : 0.0f, 0.0f);
    };

    // The deal's clock: the game time of each drop from the start, counted by the spawner itself.
    dealStart_ = engine::Time::time;
    double due = 0;
    const double pace = relaxed_ ? kRelaxedPace : 1.0;
    auto letter = [this, &pointPosition](engine::Transform* point, char16_t c) {
        if (!c) return;
        InstAlphabet(c, pointPosition(point));
        drops_.push_back(kUtf::ToUtf8(c));
    };

    if (PowerupMgr* mgr = powerupMgr.Get()) {
        RecordPowerupDrop(mgr->powerup_FastTime);
        InstPowerup(mgr->powerup_FastTime, pointPosition(GetNextInstPoint()));
    } else {
        engine::Log::Error("GameManagerVornel: no powerupMgr; no powerups will drop");
    }

    while (initialAlphabetInstCount < kInitialDrops) {
        dealLevel_ = DailyLevelAt(due);
        const char16_t c = GetNextInstAlphabet();
        letter(GetNextInstPoint(), c);
        due += kInitialDropInterval * pace;
        co_await WaitForDealTime(due);
        ++initialAlphabetInstCount;
    }
    for (;;) {
        dealLevel_ = DailyLevelAt(due);
        engine::Transform* point = GetNextInstPoint();
        if (alphabetInstCount == kLettersPerPowerup) {
            InstPowerupFromList(allPowerupsList, pointPosition(point));
            alphabetInstCount = 0;
        } else {
            letter(point, GetNextInstAlphabet());
            ++alphabetInstCount;
        }
        due += m_AlphabateGenerateTimeInterval * pace;
        co_await WaitForDealTime(due);
    }
}

// ---- Levels ----

void GameManagerVornel::UpdateCurrentLevel() {
    curLevel = IsDaily() ? dealLevel_ : LevelUpdaterHelper::GetLevelUpdate(curGameScore);
    if (curLevel == oldLevel) return;
    // The first level is where a game starts, not a level reached.
    if (oldLevel > 0)
        if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_LevelUp, 1.0f, 1.0f);
    UINotificationMgr* notify = UINotificationMgr::I();
    notify->ShowFloatingMsgH(TrF("Level {0}", curLevel));
    // The count is that of the words drawn from now on, so the notice and the drops agree.
    notify->ShowScrollingMsg(TrF("Dropping {0} letter words!", LevelUpdaterHelper::LettersPerWord(curLevel)));
    oldLevel = curLevel;
}

// ---- Achievements ----

void GameManagerVornel::Update_WordLengthAchievement(const std::string& _selectedWord) {
    const auto length = static_cast<int>(kUtf::Utf8ToUtf16(_selectedWord).size());
    for (int n = 0; n < static_cast<int>(AchievementType::ENUM_SIZE); ++n) {
        const auto type = static_cast<AchievementType>(n);
        if (!IsLengthAchievement(ToString(type))) continue;
        const int number = AchievementNumber(type);
        if (number != length) continue;
        kPrefs::SetCompleted(D::Keys::GameStats::LevelAchievementKey(n), [this, number] {
            ShowAchievementMsg(TrF("Make {0} letter word", number));
            UINotificationMgr::I()->ShowScrollingMsg(
                TrF("Congrats!!! You just made your first {0} letter word!", number));
        });
    }
}

void GameManagerVornel::Update_ScoreAndTimeAchievement() {
    UpdateHighestScore(true);
    // A game that cannot be lost reaches any score: its scores earn no score achievement.
    if (relaxed_) return;
    for (int n = 0; n < static_cast<int>(AchievementType::ENUM_SIZE); ++n) {
        const auto type = static_cast<AchievementType>(n);
        if (!IsScoreAchievement(ToString(type))) continue;
        const int number = AchievementNumber(type);
        if (!(number < curGameScore)) continue;
        kPrefs::SetCompleted(D::Keys::GameStats::LevelAchievementKey(n),
                             [this, number] { ShowAchievementMsg(TrF("Score {0}", number)); });
    }
}

std::string GameManagerVornel::HighestScoreKey() const {
    return WordLanguage::RecordKey(relaxed_ ? kRelaxedHighestScore : D::Keys::GameStats::LevelHighestScore);
}

void GameManagerVornel::UpdateHighestScore(bool announce) {
    engine::PreferenceStore* store = kPrefs::Store();
    if (!store) return;
    const std::string key = HighestScoreKey();
    // The key is never initialised: absent reads 0. The store keeps the larger of the file's value
    // and this one, so another copy of the game on the same store cannot have its best lowered.
    if (!(store->GetInt(key, 0) < curGameScore)) return;
    store->MaxInt(key, curGameScore);
    if (announce && isUpdateHighestScore) {
        isUpdateHighestScore = false;
        ShowAchievementMsg(relaxed_ ? Tr("New Relaxed Best!") : Tr("New Highest Score!"));
    }
}
