#pragma once
// The real game scene with hand-placed letter cubes, and a recorder of what the player sees and hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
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
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/KeyboardSelection.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/UITweenPosition.hpp"
#include "online/AdManager.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"
#include "world/Coin.hpp"
#include "world/Explosion.hpp"

namespace play {

// "Scene1" as the program builds it. What its builder does not bring yet is added the way the program
// will wire it: the in-game UI with the controller's HUD links and the backspace button, and the advert
// facade (so its requests show in the log).
inline void BuildScene1(engine::Scene& s) {
    BuildGameScene(s);
    GameManagerVornel* game = s.FindObjectOfType<GameManagerVornel>(true);
    if (game && !game->gameHUD) {
        GameUI ui = BuildGameUI(s);
        game->gameHUD = ui.gameHUD;
        game->m_GameHUD2 = ui.m_GameHUD2;
        ui.clickManager->onBackspace.Add([g = engine::Ref<GameManagerVornel>(game)] {
            if (g) g->RemoveLastCharacter();
        });
    }
    if (!s.FindObjectOfType<AdManager>(true)) s.CreateGameObject("AdManager")->AddComponent<AdManager>();
}

inline std::vector<engine::SceneManager::Entry> BuildList() {
    auto list = MakeBuildList();
    list[1].build = BuildScene1;
    return list;
}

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

// Watches the scene after every frame: sounds started, floating lines shown, explosions and coins made.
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
            if (label && active && (label->text != lastText_ || factor < lastFactor_ || !wasActive_))
                lines.push_back({now, label->text, label->color});
            if (label) lastText_ = label->text;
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

inline int& Vibrations() {
    static int n = 0;
    return n;
}
inline void CountVibration(int) { ++Vibrations(); }

// A game in Scene1 with no drops: the test puts the letters where it wants them.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vibrations() = 0;
        GameManagerVornel::deviceVibrate = &CountVibration;
    }
    void TearDown() override { GameManagerVornel::deviceVibrate = &engine::Device::Vibrate; }

    // Loads the game with the given word list (one word a line; empty: the game's own), stops the drops
    // and clears what the first drop placed.
    GameManagerVornel& Load(const std::string& words = "") {
        auto list = BuildList();
        if (!words.empty()) {
            auto text = std::make_shared<const std::string>(words);
            list[1].build = [text](engine::Scene& s) {
                BuildScene1(s);
                s.FindObjectOfType<GameManagerVornel>(true)->textResource_Dictionary = text;
            };
        }
        app.LoadBuildList(std::move(list), 1);
        game = GameManagerVornel::I();
        EXPECT_NE(game, nullptr);
        app.Step();  // the start hook: the dictionary, the first drop
        if (game->m_Task_InstCurWordAlphabets) game->m_Task_InstCurWordAlphabets->Stop();
        for (const char* tag : {"alphabet", "powerup"})
            for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) engine::Destroy(go);
        app.Step();
        rec.Poll();
        rec.Clear();
        return *game;
    }

    // A letter cube showing c at a world point, held still.
    engine::GameObject* Place(char16_t c, glm::vec2 at) {
        engine::GameObject* go = engine::Instantiate(MakeAlphabetTemplate(), glm::vec3(at, 0.0f));
        go->GetComponent<Alphabet>()->SetChar(c);
        go->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        return go;
    }
    // Cubes for the letters of a word in a row along y, one unit apart, centred on x 0.
    std::vector<engine::GameObject*> PlaceRow(const std::u16string& letters, float y = -2.0f) {
        std::vector<engine::GameObject*> out;
        const float x0 = -0.5f * static_cast<float>(letters.size() - 1) * kSpacing;
        for (size_t i = 0; i < letters.size(); ++i)
            out.push_back(Place(letters[i], {x0 + kSpacing * static_cast<float>(i), y}));
        return out;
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
    glm::vec2 EnterCentre() const {
        auto* rt = static_cast<engine::RectTransform*>(game->gameHUD->uiBtn_Enter->transform());
        const engine::ScreenRect r = rt->GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    std::string Word() const { return game->GetSelectedWord(); }
    size_t Selected() const { return game->GetSelectedAlphabets().size(); }
    static bool Glowing(engine::GameObject* cube) { return cube->GetComponent<Alphabet>()->IsGlowing(); }
    AudioMgr& Audio() const { return *AudioMgr::I(); }
    const Line* LastLine() const { return rec.lines.empty() ? nullptr : &rec.lines.back(); }

    static constexpr float kSpacing = 1.0f;
    static constexpr double kFrame = 1.0 / 60.0;

    test::TestApp app{11};
    GameManagerVornel* game = nullptr;
    Recorder rec;
};

}  // namespace play
