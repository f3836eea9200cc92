#pragma once
// The one fixture of the real game scene ("Scene1" as the program builds it) and what tests watch in it:
// the sounds the audio manager lends, the floating lines, explosions and coins. A quiet load stops the
// spawner and removes what it dropped, so a test places its own letters and powerups.
//
// Names kept for the tests that grew up with them: test::PlayField (the fixture itself),
// test::GameWithUI (loaded as it is, spawner running, when constructed) and play::PlayTest (the fixture
// as a gtest fixture, seed 11, loads quiet, counts vibrations).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/GameState.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/KeyboardSelection.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/UITweenPosition.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "support/WidgetCentre.hpp"
#include "world/Alphabet.hpp"
#include "world/Coin.hpp"
#include "world/Explosion.hpp"

namespace test {

// One sound lent by the audio manager's pool.
struct Sound {
    double at;
    AudioMgr::Clip clip;
    float pitch;
    bool lowPass;
};
// One vertical floating line.
struct Line {
    double at;
    std::string text;
    engine::Color colour;
};
struct Spawned {
    double at;
    glm::vec3 position;
};

// Watches the scene when polled (after every frame): sounds started, floating lines shown, explosions
// and coins made.
class Recorder {
public:
    void Poll() {
        const double now = engine::Time::time;
        const auto& pool = AudioMgr::Pool();
        lends_.resize(pool.size(), 0);
        for (size_t i = 0; i < pool.size(); ++i) {
            const AudioObject& o = pool[i];
            if (o.lendCount == lends_[i] || !o.source) continue;
            lends_[i] = o.lendCount;
            auto* lp = o.source->gameObject()->GetComponent<engine::AudioLowPassFilter>();
            sounds.push_back({now, o.source->clip(), o.source->pitch(), lp && lp->enabled()});
        }
        if (UINotificationMgr* n = UINotificationMgr::I()) {
            engine::Label* label = n->floatingMsgV.label_FloatingMsg.Get();
            UITweenPosition* tween = n->floatingMsgV.tweenPos_FloatingMsgGO.Get();
            const float factor = tween ? tween->tweenFactor() : 0.0f;
            const bool active = n->floatingMsgV.FloatingMsgGO && n->floatingMsgV.FloatingMsgGO->activeSelf();
            if (label && active && (label->text() != lastText_ || factor < lastFactor_ || !wasActive_))
                lines.push_back({now, label->text(), label->color()});
            if (label) lastText_ = label->text();
            lastFactor_ = factor;
            wasActive_ = active;
        }
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) return;
        for (Explosion* e : scene->FindObjectsOfType<Explosion>())
            if (seen_.insert(e->InstanceId()).second) explosions.push_back({now, e->transform()->position()});
        for (Coin* c : scene->FindObjectsOfType<Coin>())
            if (seen_.insert(c->InstanceId()).second) coins.push_back({now, c->transform()->position()});
    }
    void Clear() {
        sounds.clear();
        lines.clear();
        explosions.clear();
        coins.clear();
    }
    std::vector<const Sound*> SoundsOf(const AudioMgr::Clip& clip) const {
        std::vector<const Sound*> out;
        for (const Sound& s : sounds)
            if (clip && s.clip == clip) out.push_back(&s);
        return out;
    }

    std::vector<Sound> sounds;
    std::vector<Line> lines;
    std::vector<Spawned> explosions, coins;

private:
    std::vector<unsigned> lends_;
    std::string lastText_;
    float lastFactor_ = 0;
    bool wasActive_ = false;
    std::set<uint64_t> seen_;
};

struct PlayedSound {
    std::shared_ptr<engine::AudioClip> clip;
    float pitch = 0;
    float volume = 0;
};

// Every sound the pool lends from the moment of construction (or the last Take), read back from the
// pool's sources (so with their volume).
class SoundLog {
public:
    SoundLog() { Snapshot(); }
    std::vector<PlayedSound> Take() {
        std::vector<PlayedSound> out;
        const auto& pool = AudioMgr::Pool();
        for (size_t i = 0; i < pool.size(); ++i) {
            const unsigned before = i < counts_.size() ? counts_[i] : 0;
            // Only an entry's latest sound can be read back: take often enough to see each one.
            EXPECT_LE(pool[i].lendCount - before, 1u) << "pool entry " << i << " was lent more than once";
            if (pool[i].lendCount != before)
                if (engine::AudioSource* s = pool[i].source.Get()) out.push_back({s->clip(), s->pitch(), s->volume()});
        }
        Snapshot();
        return out;
    }
    // How many of the sounds since the last Take played this clip.
    int Count(const std::shared_ptr<engine::AudioClip>& clip) {
        int n = 0;
        for (auto& s : Take()) n += s.clip == clip;
        return n;
    }

private:
    void Snapshot() {
        counts_.clear();
        for (auto& e : AudioMgr::Pool()) counts_.push_back(e.lendCount);
    }
    std::vector<unsigned> counts_;
};

// Vibrations the controller asked for while CountVibrations lives.
inline int& Vibrations() {
    static int n = 0;
    return n;
}
inline void CountVibration(int) { ++Vibrations(); }
struct CountVibrations {
    CountVibrations() {
        Vibrations() = 0;
        GameManagerVornel::deviceVibrate = &CountVibration;
    }
    ~CountVibrations() { GameManagerVornel::deviceVibrate = &engine::Device::Vibrate; }
};

class GameSceneFixture {
public:
    static constexpr int kGameScene = 1;
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameSceneFixture(uint64_t seed = 3) : app(seed) {
        // A game starts from the normal values (TestApp puts back whatever a test leaves).
        engine::Physics::SetGravity({0.0f, -10.0f});
        Alphabet::SetDrag(BodyDrag::Normal);
        engine::Time::timeScale = 1;
    }

    // The program's build list; the game scene keeps its UI in `ui` (at every load, restarts too) and
    // reads `words` (one a line) instead of the game's word list when it is not empty.
    std::vector<engine::SceneManager::Entry> BuildList(const std::string& words = "") {
        auto list = MakeBuildList();
        auto text = words.empty() ? nullptr : std::make_shared<const std::string>(words);
        list[kGameScene].build = [this, text](engine::Scene& s) {
            ui = BuildGameScene(s);
            if (text) s.FindObjectOfType<GameManagerVornel>(true)->textResource_Dictionary = text;
        };
        return list;
    }

    // Loads the game scene and runs its first frame (the start hook: the word list, the first drop).
    // Quiet, the spawner is stopped and what it dropped goes; the recorder starts empty.
    GameManagerVornel& Load(bool quiet = true, const std::string& words = "") {
        app.LoadBuildList(BuildList(words), kGameScene);
        game = GameManagerVornel::I();
        EXPECT_NE(game, nullptr);
        app.Step();
        if (quiet) {
            if (game->m_Task_InstCurWordAlphabets) game->m_Task_InstCurWordAlphabets->Stop();
            for (const char* tag : {"alphabet", "powerup"})
                for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) engine::Destroy(go);
            game->wordsDroppedList.clear();
            app.Step();
        }
        rec.Poll();
        rec.Clear();
        return *game;
    }

    // A letter cube in the letter container, as the spawner makes one.
    engine::GameObject* PlaceLetter(char16_t c, glm::vec2 at) {
        engine::GameObject* go = engine::Instantiate(game->template_Alphabet, glm::vec3(at, 0.0f),
                                                     glm::quat(1, 0, 0, 0), game->m_AlphabetContainer.Get(), true);
        if (go) go->GetComponent<Alphabet>()->SetChar(c);
        return go;
    }
    // Spawner's cubes, one per character, side by side on one row, free to fall.
    std::vector<engine::GameObject*> PlaceRow(const std::u16string& letters, float y = -2.0f) {
        std::vector<engine::GameObject*> out;
        if (letters.empty()) return out;
        const float step = 0.75f;
        float x = -step * static_cast<float>(letters.size() - 1) / 2.0f;
        for (char16_t c : letters) {
            out.push_back(PlaceLetter(c, {x, y}));
            x += step;
        }
        return out;
    }
    // A letter cube showing c at a world point, held still (kinematic, outside the container).
    engine::GameObject* Place(char16_t c, glm::vec2 at) {
        engine::GameObject* go = engine::Instantiate(MakeAlphabetTemplate(), glm::vec3(at, 0.0f));
        go->GetComponent<Alphabet>()->SetChar(c);
        go->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        return go;
    }
    // Held cubes for the letters of a word in a row along y, kSpacing apart, centred on x 0.
    std::vector<engine::GameObject*> PlaceHeldRow(const std::u16string& letters, float y = -2.0f) {
        std::vector<engine::GameObject*> out;
        const float x0 = -0.5f * static_cast<float>(letters.size() - 1) * kSpacing;
        for (size_t i = 0; i < letters.size(); ++i)
            out.push_back(Place(letters[i], {x0 + kSpacing * static_cast<float>(i), y}));
        return out;
    }
    engine::GameObject* PlacePowerup(PowerupKind kind, glm::vec2 at) {
        return engine::Instantiate(MakePowerupTemplate(kind), glm::vec3(at, 0.0f));
    }

    // Frames stepped one by one, the recorder watching each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
            rec.Poll();
        }
    }
    void RunFor(double seconds) {
        const double end = engine::Time::time + seconds;
        while (engine::Time::time + 1e-9 < end) Frames(1);
    }
    // A tap on the cube's middle; the game sees it in the next frame.
    void Tap(engine::GameObject* cube) {
        app.TapWorld(glm::vec2(KeyboardSelection::CubeCentre(cube)));
        Frames(2);
    }
    void TapScreen(glm::vec2 screen) {
        app.TapScreen(screen);
        Frames(2);
    }
    void Key(engine::KeyCode k) {
        app.PressKey(k);
        Frames(2);
    }
    void Type(const std::string& letters) {
        for (char c : letters) Key(engine::KeyForLetter(c));
    }
    // Enter through the HUD's button, as a player presses it; returns the game time of the frame that
    // submitted the word.
    double PressEnter() {
        app.TapScreen(EnterCentre());
        Frames(1);  // the press reaches the button
        Frames(1);  // the controller reads it
        return engine::Time::time;
    }
    glm::vec2 EnterCentre() const { return Centre(game->gameHUD->uiBtn_Enter.Get()); }

    std::string Word() const { return game->GetSelectedWord(); }
    size_t Selected() const { return game->GetSelectedAlphabets().size(); }
    static bool Glowing(engine::GameObject* cube) { return cube->GetComponent<Alphabet>()->IsGlowing(); }
    AudioMgr& audio() const { return *AudioMgr::I(); }
    AudioMgr& Audio() const { return *AudioMgr::I(); }
    const Line* LastLine() const { return rec.lines.empty() ? nullptr : &rec.lines.back(); }

    // The centre of a widget on the screen, in pixels.
    static glm::vec2 Centre(engine::Component* c) { return test::Centre(c->gameObject()); }
    // The state names the controller logged, in order.
    std::vector<std::string> LoggedStates() {
        std::vector<std::string> out;
        for (auto& l : app.log().Lines())
            for (int i = 0; i <= 9; ++i)
                if (l.text == ToString(static_cast<GameState>(i))) out.push_back(l.text);
        return out;
    }
    // How many times each text is on screen now: labels that are drawn (active, enabled, visible).
    std::map<std::string, int> VisibleTexts() {
        std::map<std::string, int> out;
        for (engine::Label* l : app.scene().FindObjectsOfType<engine::Label>())
            if (l->isActiveAndEnabled() && l->color().a > 0) ++out[l->printedText()];
        return out;
    }
    // Whether the button-click clip is playing on the effect pool.
    static bool ClickPlaying() {
        AudioMgr* a = AudioMgr::I();
        if (!a || !a->aud_ButtonClick) return false;
        for (const AudioObject& o : AudioMgr::Pool())
            if (o.inUse && o.source && o.source->clip() == a->aud_ButtonClick && o.source->isPlaying()) return true;
        return false;
    }

    static constexpr float kSpacing = 1.0f;

    TestApp app;
    GameManagerVornel* game = nullptr;
    GameUI ui;
    Recorder rec;
};

using PlayField = GameSceneFixture;

// The game scene as it starts, spawner running, loaded at construction.
struct GameWithUI : GameSceneFixture {
    GameWithUI() : GameSceneFixture(3) { Load(false); }
};

}  // namespace test

namespace play {
using test::Line;
using test::Recorder;
using test::Sound;
using test::Spawned;

// A quiet game (seed 11) as a gtest fixture: the test puts the letters where it wants them; the
// controller's vibrations are counted.
class PlayTest : public ::testing::Test, public test::GameSceneFixture {
protected:
    PlayTest() : GameSceneFixture(11) {}
    // With the given word list (one word a line; empty: the game's own).
    GameManagerVornel& Load(const std::string& words = "") { return GameSceneFixture::Load(true, words); }

    test::CountVibrations vibrations_;
};

inline int& Vibrations() { return test::Vibrations(); }
}  // namespace play

// Parts for hand-built scenes of the world's tests.
namespace worldtest {

// The game's camera: orthographic, half height 5, centred on x = 0.
inline engine::Camera* AddCamera(engine::Scene& s, float halfHeight = 5.0f) {
    engine::GameObject* go = s.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = halfHeight;
    return cam;
}

// A canvas at a constant scale with a bar along the bottom of the given height in canvas units.
struct BottomBar {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* bar = nullptr;
};
inline BottomBar AddBottomBar(engine::Scene& s, float height, float scale) {
    BottomBar b;
    b.canvas = engine::UIFactory::CreateCanvas(s, "HUD");
    b.canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    b.canvas->constantScaleFactor = scale;
    engine::Image* img = engine::UIFactory::CreateImage(s, b.canvas->transform(), "BottomBar",
                                                        engine::Color{0.05f, 0.06f, 0.1f, 0.85f}, {0, height});
    auto* rt = img->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, height});
    b.bar = img->gameObject();
    return b;
}

}  // namespace worldtest
