/*
 * Turns a tap into a delayed blast that hands the letters in range to the game controller.
 * ActivatePowerup starts BombSequence once; the sequence shows and swells the trigger object,
 * waits, collects the letters by a circle query and then destroys the bomb. The controller does
 * the actual destroying, so without one the letters stay and only a warning is logged.
 */
#include "world/PowerupBomb.hpp"

#include <algorithm>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/Tween.hpp"
#include "gameplay/GameManagerVornel.hpp"

using namespace engine;

namespace {
// Takes a pointer to a member, so callers can name a clip before it is known whether an audio
// manager exists.
void PlayFx(AudioMgr::Clip AudioMgr::*clip) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->*clip, 1.0f, 1.0f);
}
}  // namespace

void PowerupBomb::Start() {
    PowerupBase::Start();
    CalculateColliderSize(gameObject(), m_PowerupChildGO.Get());
    // Hidden until the tap; BombSequence switches it on again.
    if (GameObject* trigger = triggerGO.Get()) trigger->SetActive(false);
}

void PowerupBomb::ActivatePowerup() {
    powerupState = PowerupState::Activated;
    if (IsPowerupActivated()) return;
    StartRoutine(BombSequence());
}

Routine PowerupBomb::BombSequence() {
    if (GameManagerVornel* game = GameManagerVornel::I()) game->ResetSelectedAlphabets();
    if (GameObject* trigger = triggerGO.Get()) {
        trigger->SetActive(true);
        Tween::ScaleTo(trigger, glm::vec3(kBlastSize), kSwellSeconds);
    }
    PlayFx(&AudioMgr::aud_PowerupBombInflate);

    // The swell and the fuse together make 0.45 s.
    co_await Wait(kSwellSeconds + kFuseSeconds);

    if (template_BombExplosion.valid()) Instantiate(template_BombExplosion, transform()->position());
    // Fetched again because the object may have gone during the wait; the bomb's own position then
    // serves as the centre.
    const GameObject* trigger = triggerGO.Get();
    const glm::vec3 centre = trigger ? trigger->transform()->position() : transform()->position();
    std::vector<Ref<GameObject>> letters;
    // A blast size of 5 gives a query radius of 2.5.
    for (Collider* c : Physics::OverlapCircle(glm::vec2(centre), kBlastSize * 0.5f)) {
        GameObject* go = c ? c->gameObject() : nullptr;
        if (!go || !go->CompareTag("alphabet")) continue;
        // A body with several colliders is blown up once.
        if (std::find(letters.begin(), letters.end(), go) == letters.end()) letters.emplace_back(go);
    }
    if (GameManagerVornel* game = GameManagerVornel::I())
        game->DestroyAlphabets(std::move(letters));
    else
        Log::Warning("PowerupBomb: no game controller in the scene to destroy the letters");
    PlayFx(&AudioMgr::aud_PowerupBombExplode);
    Destroy(gameObject());
}
