/*
 * Builds a pile of letters in a running game, one per interval until the set number is dropped.
 * The first due Update only prepares the field and waits another interval; with an interval of 1,
 * letters start about two seconds after Start.
 */
#include "gameplay/PileBuilder.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/GameManagerVornel.hpp"

void PileBuilder::Start() { next_ = engine::Time::time + interval; }

void PileBuilder::Update() {
    GameManagerVornel* game = GameManagerVornel::I();
    if (!game || dropped_ >= letters || engine::Time::time < next_) return;
    engine::Scene& scene = *gameObject()->scene();
    if (!ready_) {
        // The game's own drops stop, what they dropped goes, and the top is out of reach.
        if (game->m_Task_InstCurWordAlphabets) game->m_Task_InstCurWordAlphabets->Stop();
        for (const char* tag : {"alphabet", "powerup"})
            for (engine::GameObject* go : scene.FindGameObjectsWithTag(tag)) engine::Destroy(go);
        if (engine::GameObject* top = scene.Find("WallTop")) top->transform()->SetPosition({0.0f, 40.0f, 0.0f});
        ready_ = true;
        next_ = engine::Time::time + interval;
        return;
    }
    // With no cubes this floor leaves the drop point's own height in force.
    float highest = -100.0f;
    for (engine::GameObject* go : scene.FindGameObjectsWithTag("alphabet"))
        highest = std::max(highest, go->transform()->position().y);
    glm::vec3 at = game->GetNextInstPoint()->position();
    // Keeps the new cube clear of the highest one, falling cubes included: with the top at 7 and
    // the drop point at 8, it appears at 8.5.
    at.y = std::max(at.y, highest + 1.5f);
    game->InstAlphabet(game->GetNextInstAlphabet(), at);
    ++dropped_;
    next_ = engine::Time::time + interval;
    // Logged once, as the guard at the top returns from then on.
    if (dropped_ == letters) engine::Log::Infof("pile: {} letters dropped", letters);
}
