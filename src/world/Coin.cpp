/*
 * Moves a coin from where it appears to its destination and credits it on arrival. Awake fixes the
 * destination, Start launches the Flight routine, and the tween then drives OnChange step by step
 * until the End phase leads to PayOut. The spin is off while the coin rests and on while it flies.
 */
#include "world/Coin.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "util/kTween.hpp"
#include "world/RotateAround.hpp"

using namespace engine;

void Coin::Awake() {
    if (GameManagerVornel* game = GameManagerVornel::I()) {
        const glm::vec3 corner = game->GetScreenSize();
        destination = {0.5f * corner.x, corner.y, 0.0f};
    } else {
        Log::Warning("Coin: no game controller in the scene; the coin stays where it is");
        destination = transform()->position();
    }
}

void Coin::Start() { StartRoutine(Flight()); }

Routine Coin::Flight() {
    if (RotateAround* spin = rotateCoin.Get()) spin->SetEnabled(false);
    co_await Wait(kRestTime);
    if (RotateAround* spin = rotateCoin.Get()) spin->SetEnabled(true);
    // The start point is read after the wait, so the flight begins wherever the coin is by then.
    kTween::LerpVector3(this, transform()->position(), destination,
                        [this](glm::vec3 p, Phase phase) { OnChange(p, phase); }, kFlightSpeed, false);
}

void Coin::OnChange(glm::vec3 curPos, Phase phase) {
    transform()->SetPosition(curPos);
    if (phase == Phase::End) PayOut();
}

void Coin::PayOut() {
    // A repeated End step stops here, so the value and the sound are given once.
    if (paid_) return;
    paid_ = true;
    if (GameManagerVornel* game = GameManagerVornel::I())
        game->curGameCoin += kCoinValue;
    else
        Log::Warning("Coin: no game controller to pay");
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_CoinPicked, 1.0f, 1.0f);
    Destroy(gameObject());
}
