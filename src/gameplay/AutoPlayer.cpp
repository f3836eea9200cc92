/*
 * Plays the game through scripted input, as a player would. Think looks for a long word among the
 * cubes that can be tapped now and plans one cube per letter; Update then walks through phases
 * that tap each cube, confirm the selection, submit the word and wait for the verdict. Input is
 * scheduled for the next frame, so after each action a phase waits by frame count before it looks
 * at the result. A tap that goes wrong leads to Abort, which drops the plan and has leftover
 * letters cleared before the next try. A lost game ends the run.
 */
#include "gameplay/AutoPlayer.hpp"

#include <array>

#include "engine/app/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/KeyboardSelection.hpp"
#include "util/kUtf.hpp"
#include "world/Alphabet.hpp"

using engine::GameObject;
using engine::Time;

namespace {
// Null when no app is running; the callers then send no input.
engine::InputScript* Script() {
    engine::App* app = engine::App::Current();
    return app ? &app->script() : nullptr;
}
}  // namespace

AutoPlayer::Figures& AutoPlayer::totals() {
    // One tally shared by all players in the process, beside each one's own figures_.
    static Figures all;
    return all;
}

// The member pointer picks the counter, so own figures and totals move together.
void AutoPlayer::Count(int Figures::*field) {
    ++(figures_.*field);
    ++(totals().*field);
}

void AutoPlayer::Start() {
    // The same seed gives the same sequence of random picks.
    rng_.Seed(seed);
    if (GameManagerVornel* game = GameManagerVornel::I()) {
        finder_.Build(game->dictionary(), maxWordLength);
        built_ = true;
        engine::Log::Infof("AutoPlayer: {} words to look for", finder_.size());
    } else {
        // built_ is not set on this path, so Update returns at once.
        engine::Log::Warning("AutoPlayer: no game controller in the scene; nothing to play");
    }
}

// Tells whether a tap at the cube's centre would hit that very cube, and gives the point in
// screen. The point is meaningful only when the answer is true: some failures leave it unset,
// others have already written it.
bool AutoPlayer::IsTappable(GameObject* cube, glm::vec2& screen) const {
    if (!cube || cube->IsDestroying() || !cube->activeInHierarchy()) return false;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const glm::vec3 centre = KeyboardSelection::CubeCentre(cube);
    const glm::vec3 s = cam->WorldToScreenPoint(centre);
    screen = {s.x, s.y};
    if (screen.x < 1 || screen.y < 1 || screen.x > engine::Screen::width - 1 || screen.y > engine::Screen::height - 1)
        return false;
    // The tap lands a frame later, and a fast cube may have left the point by then.
    if (auto* body = cube->GetComponent<engine::Rigidbody>(); body && glm::length(body->velocity()) > maxCubeSpeed)
        return false;
    if (engine::EventSystem::IsPointerOverWidget(screen)) return false;
    // The same point query the game makes: the cube must be what the tap would hit.
    const auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(glm::vec3(screen, 0.0f)));
    // A cube hidden behind another fails here, since the ray meets the other one first.
    return hit && hit->collider && hit->collider->gameObject() == cube;
}

// Plans a word from the tappable cubes and returns true, or returns false and leaves the old plan
// alone when there is no word worth playing yet.
bool AutoPlayer::Think(GameManagerVornel& /*game*/) {
    std::array<std::vector<GameObject*>, WordFinder::kClasses> byClass;
    WordFinder::Counts bag{};
    bool danger = false;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("alphabet")) {
        Alphabet* a = go->GetComponent<Alphabet>();
        glm::vec2 screen;
        if (!a || !IsTappable(go, screen)) continue;
        // Checked before the letter class, so a high cube counts as danger even if its character
        // cannot be used in a word.
        danger |= KeyboardSelection::CubeCentre(go).y > dangerHeight;
        const int k = WordFinder::ClassOf(a->alphabetChar);
        if (k < 0) continue;
        WordFinder::AddLetter(bag, a->alphabetChar);
        byClass[static_cast<size_t>(k)].push_back(go);
    }
    finder_.FindLongest(bag, maxWordLength, found_);
    if (found_.empty()) return false;
    // A short word is passed over in the hope of more letters, unless the pile is high: with a
    // minimum of 4, a best word of 3 is played only in danger.
    if (!danger && finder_.Length(found_.front()) < minWordLength) return false;
    const uint32_t pick = found_[static_cast<size_t>(rng_.Range(0, static_cast<int>(found_.size())))];
    plan_.clear();
    engine::Log::Infof("AutoPlayer: spelling {}{}", finder_.Word(pick), danger ? " (the pile is high)" : "");
    for (char16_t ch : kUtf::Utf8ToUtf16(finder_.Word(pick))) {
        auto& pool = byClass[static_cast<size_t>(WordFinder::ClassOf(ch))];
        // Taking the cube out of its pool gives a repeated letter a different cube each time. The
        // pool has one to give because the bag was counted from these same cubes, one letter for
        // each push.
        plan_.push_back({pool.back()});
        pool.pop_back();
    }
    next_ = 0;
    return true;
}

void AutoPlayer::TapScreen(glm::vec2 screen) {
    // Scheduled for the next frame, which is why Update waits before checking the tap.
    if (engine::InputScript* s = Script()) s->TapScreen(screen, Time::frameCount + 1);
    Count(&Figures::taps);
}

void AutoPlayer::PressEnter(GameManagerVornel& game) {
    engine::InputScript* s = Script();
    if (!s) return;
    // The HUD's Enter button when the scene has one, as a player would; else the Enter key.
    GameHUD* hud = game.gameHUD.Get();
    engine::Button* enter = hud ? hud->uiBtn_Enter.Get() : nullptr;
    if (enter && enter->isActiveAndEnabled() && enter->interactable()) {
        const engine::ScreenRect r = static_cast<engine::RectTransform*>(enter->transform())->GetScreenRect();
        const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        // Tapped only if the button itself is what the pointer would hit there; when something
        // covers it, the key is used instead.
        if (engine::EventSystem::Raycast(centre).target == enter->gameObject()) {
            s->TapScreen(centre, Time::frameCount + 1);
            return;
        }
    }
    s->PressKey(engine::KeyCode::Return, Time::frameCount + 1);
}

void AutoPlayer::PressBackspace() {
    if (engine::InputScript* s = Script()) s->PressKey(engine::KeyCode::Backspace, Time::frameCount + 1);
}

// Drops the plan after a failed step. Letters already selected send it to Clear, since a new word
// must start from an empty selection; the pause then holds back the next Think.
void AutoPlayer::Abort(GameManagerVornel& game) {
    plan_.clear();
    next_ = 0;
    phase_ = game.GetSelectedAlphabets().empty() ? Phase::Think : Phase::Clear;
    waitFrame_ = Time::frameCount;
    nextAt_ = Time::time + retryPause;
}

void AutoPlayer::Update() {
    if (!built_ || phase_ == Phase::Done) return;
    GameManagerVornel* game = GameManagerVornel::I();
    if (!game) return;
    const GameState state = game->GetCurrentGameState();
    if (state == GameState::LOSS) {
        phase_ = Phase::Done;
        if (quitWhenLost) engine::Device::RequestQuit();
        engine::Log::Infof("AutoPlayer: game over; {} words tried, {} accepted, {} rejected", figures_.words_tried,
                           figures_.words_accepted, figures_.words_rejected);
        return;
    }
    if (state != GameState::PLAY) return;
    // A negative saveAt turns this off. The flag is set before the state changes, so the save is
    // asked for once.
    if (saveAt >= 0 && !saved_ && Time::time >= saveAt) {
        saved_ = true;
        game->ChangeGameStateToSave();
        return;
    }
    // Nothing is aimed at while an accepted word's letters are being destroyed.
    const bool ready = game->isReadyToSelectAlphabet && !game->IsWordBeingDestroyed();

    switch (phase_) {
        case Phase::Think:
            if (Time::time < nextAt_ || !ready) return;
            // Confirm compares the selection's size with the plan's position, so leftovers, such
            // as those of a rejected word, must go first.
            if (!game->GetSelectedAlphabets().empty()) {
                phase_ = Phase::Clear;
                return;
            }
            // Stays in Think without acting: with a limit of 5, the fifth word tried is the last,
            // and the game runs on untouched.
            if (wordsBeforeLosing >= 0 && figures_.words_tried >= wordsBeforeLosing) return;  // losing on purpose
            if (Think(*game)) phase_ = Phase::Tap;
            else nextAt_ = Time::time + retryPause;
            return;
        case Phase::Tap: {
            if (Time::time < nextAt_) return;
            glm::vec2 screen;
            // Tested again for each letter, because cubes may have moved, been covered or vanished
            // since the plan was made.
            if (!ready || next_ >= plan_.size() || !IsTappable(plan_[next_].cube.Get(), screen)) {
                Abort(*game);
                return;
            }
            TapScreen(screen);
            // A tap sent in frame 100 is applied in 101, and Confirm looks from 102 on.
            waitFrame_ = Time::frameCount + 1;
            phase_ = Phase::Confirm;
            return;
        }
        case Phase::Confirm: {
            // The tap is applied in the next frame; its effect is certain one frame later, whatever the order
            // of the components' ticks.
            if (Time::frameCount <= waitFrame_) return;
            const auto& sel = game->GetSelectedAlphabets();
            // The selection must have grown by exactly this cube: for the third letter next_ is 2,
            // so three entries are expected with the planned cube last. A tap that selected
            // nothing or another cube counts as missed.
            if (sel.size() != next_ + 1 || !(sel.back() == plan_[next_].cube)) {
                Count(&Figures::taps_missed);
                Abort(*game);
                return;
            }
            ++next_;
            nextAt_ = Time::time + tapInterval;
            phase_ = next_ == plan_.size() ? Phase::Submit : Phase::Tap;
            return;
        }
        case Phase::Submit:
            if (Time::time < nextAt_) return;
            // The game's counters are noted before Enter goes out; Judge reads the verdict from
            // whichever has risen.
            correctBefore_ = game->curGameCorrectWords;
            incorrectBefore_ = game->curGameIncorrectWords;
            PressEnter(*game);
            Count(&Figures::words_tried);
            submittedAt_ = Time::time;
            waitFrame_ = Time::frameCount + 1;
            judged_ = false;
            phase_ = Phase::Judge;
            return;
        case Phase::Judge:
            if (Time::frameCount <= waitFrame_) return;
            // judged_ keeps the verdict from being counted again while this phase goes on waiting
            // for the game to be ready.
            if (!judged_) {
                if (game->curGameCorrectWords > correctBefore_) {
                    Count(&Figures::words_accepted);
                    judged_ = true;
                } else if (game->curGameIncorrectWords > incorrectBefore_) {
                    Count(&Figures::words_rejected);
                    judged_ = true;
                } else if (Time::time - submittedAt_ > submitTimeout) {
                    engine::Log::Warning("AutoPlayer: Enter brought no answer; going on");
                    judged_ = true;
                }
            }
            // Even with a verdict it waits until the letters of an accepted word are gone and
            // selecting is possible again.
            if (judged_ && ready) {
                plan_.clear();
                phase_ = Phase::Think;
                nextAt_ = Time::time + pauseAfterWord;
            }
            return;
        case Phase::Clear:
            if (game->GetSelectedAlphabets().empty()) {
                phase_ = Phase::Think;
                return;
            }
            if (ready && Time::frameCount > waitFrame_) {
                PressBackspace();
                // Leaves time for the key to act before the next one: pressed in frame 200, it
                // arrives in 201, and another may follow from 203 if letters are still selected.
                waitFrame_ = Time::frameCount + 2;
            }
            return;
        case Phase::Done:
            return;
    }
}
