#pragma once
// The real game scene with a quiet field: the spawner stopped and what it dropped removed, so a test
// places its own letters and powerups. Also a record of the effect sounds lent out by the audio manager.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"

namespace test {

struct PlayedSound {
    std::shared_ptr<engine::AudioClip> clip;
    float pitch = 0;
    float volume = 0;
};

// Every sound the pool lends from the moment of construction (or the last Take).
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

class PlayField {
public:
    static constexpr int kGameScene = 1;

    explicit PlayField(uint64_t seed = 3) : app(seed) {
        engine::Physics::SetGravity({0.0f, -10.0f});
        Alphabet::SetDrag(BodyDrag::Normal);
    }
    ~PlayField() {
        // Global values outlive the scene: the next test starts from the normal ones whatever happened here.
        engine::Physics::SetGravity({0.0f, -10.0f});
        Alphabet::SetDrag(BodyDrag::Normal);
        engine::Time::timeScale = 1;
    }

    // Loads the game scene and runs its first frame; with quiet, the spawner is stopped and its drops go.
    GameManagerVornel& Load(bool quiet = true) {
        app.LoadBuildList(MakeBuildList(), kGameScene);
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
        return *game;
    }

    // A letter cube in the letter container, as the spawner makes one.
    engine::GameObject* PlaceLetter(char16_t c, glm::vec2 at) {
        engine::GameObject* go = engine::Instantiate(game->template_Alphabet, glm::vec3(at, 0.0f),
                                                     glm::quat(1, 0, 0, 0), game->m_AlphabetContainer.Get(), true);
        if (go) go->GetComponent<Alphabet>()->SetChar(c);
        return go;
    }
    // One letter per character, side by side on one row.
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
    engine::GameObject* PlacePowerup(PowerupKind kind, glm::vec2 at) {
        return engine::Instantiate(MakePowerupTemplate(kind), glm::vec3(at, 0.0f));
    }

    AudioMgr& audio() { return *AudioMgr::I(); }

    TestApp app;
    GameManagerVornel* game = nullptr;
};

}  // namespace test
