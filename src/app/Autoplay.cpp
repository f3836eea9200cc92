/*
 * Puts a bot into scenes that hold a game controller and reports its figures at exit. Enable
 * stores the settings in static fields and hooks scene loading; AddTo, called from that hook and
 * for the running scene, hands them to a new bot.
 */
#include "app/Autoplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "gameplay/AutoPlayer.hpp"
#include "gameplay/GameManagerVornel.hpp"

void Autoplay::Enable(uint64_t seed, int loseAfterWords, double saveAt) {
    seed_ = seed;
    loseAfterWords_ = loseAfterWords;
    saveAt_ = saveAt;
    enabled_ = true;
    // Calling Enable again replaces the listener; otherwise both would run on each load.
    if (listener_) engine::SceneManager::sceneLoaded().Remove(listener_);
    listener_ = engine::SceneManager::sceneLoaded().Add([](engine::Scene& scene) { AddTo(scene, seed_); });
    // A scene already running gets its bot now.
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) AddTo(*active, seed_);
}

AutoPlayer* Autoplay::AddTo(engine::Scene& scene, uint64_t seed) {
    if (!scene.FindObjectOfType<GameManagerVornel>()) return nullptr;
    // A bot already there keeps its own settings, and no second one joins it.
    if (AutoPlayer* existing = scene.FindObjectOfType<AutoPlayer>()) return existing;
    engine::GameObject* go = scene.CreateGameObject("AutoPlayer");
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->seed = seed;
    bot->wordsBeforeLosing = loseAfterWords_;
    // A limit of 0 also turns quitting on; the default -1 leaves it off.
    bot->quitWhenLost = loseAfterWords_ >= 0;
    bot->saveAt = saveAt_;
    return bot;
}

void Autoplay::WriteSummary(nlohmann::ordered_json& j) {
    if (!enabled_) return;
    const AutoPlayer::Figures& f = AutoPlayer::totals();
    j["autoplay"] = {{"words_tried", f.words_tried},
                     {"words_accepted", f.words_accepted},
                     {"words_rejected", f.words_rejected}};
}
