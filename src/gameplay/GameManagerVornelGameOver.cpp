// Game-over detection of the game controller: two sensor rays just below the top of the screen; when
// the pile has blocked both for more than 7 seconds of game time, the game is lost.
#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "settings/Language.hpp"
#include "online/AdManager.hpp"

namespace {
engine::GameObject* MakeMarker(const char* name, glm::vec3 at) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    engine::GameObject* go = scene->CreateGameObject(name);
    go->transform()->SetLocalScale(glm::vec3(0.5f));
    go->transform()->SetPosition(at);
    // The marker's own box stays out of every ray cast.
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetEnabled(false);
    return go;
}
}  // namespace

void GameManagerVornel::CreateRaycaster(glm::vec3 screenSize) {
    const float sx = screenSize.x, sy = screenSize.y;
    m_RaycasterPositionLeftGO = MakeMarker("RaycasterLeft", {0.2f - sx, sy - 1.0f, 0.0f});
    m_RaycasterPositionRightGO = MakeMarker("RaycasterRight", {sx - 0.2f, sy - 1.0f, 0.0f});
}

bool GameManagerVornel::IsSensorRayBlocked(const engine::Ray& ray, RayHit& hit) const {
    hit = RayHit{};
    const auto h = engine::Physics::Raycast(glm::vec2(ray.origin), glm::vec2(ray.direction), m_ScreenHalfSize);
    if (!h || !h->collider) return false;
    hit = RayHit{h->collider, h->point, h->distance};
    // Only the first body along the ray counts: a powerup in front of the pile keeps the ray clear.
    engine::GameObject* go = h->collider->gameObject();
    return go && go->CompareTag("alphabet");
}

void GameManagerVornel::ClearLowestRow() {
    std::vector<engine::GameObject*> letters;
    float lowest = std::numeric_limits<float>::infinity();
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("alphabet")) {
        if (go->IsDestroying()) continue;
        letters.push_back(go);
        lowest = std::min(lowest, go->transform()->position().y);
    }
    if (letters.empty()) return;
    ++relaxedClears_;
    // The cubes whose middles lie within half a cube of the lowest one's: the row on the floor.
    constexpr float kRowBand = 0.5f;
    bool selectedGoes = false;
    for (engine::GameObject* go : letters)
        if (go->transform()->position().y < lowest + kRowBand) selectedGoes = selectedGoes || IsAlphabetAlreadySelected(go);
    if (selectedGoes) ResetSelectedAlphabets();
    for (engine::GameObject* go : letters) {
        if (!(go->transform()->position().y < lowest + kRowBand)) continue;
        // Gone without points or coins; the explosion shows where.
        if (template_Explosion.valid()) engine::Instantiate(template_Explosion, go->transform()->position());
        engine::Destroy(go);
    }
    ShowMessageV(Tr(kRelaxedRowCleared));
    engine::Log::Info("relaxed game: the lowest row clears");
}

void GameManagerVornel::IsGameFinish() {
    engine::GameObject* left = m_RaycasterPositionLeftGO.Get();
    engine::GameObject* right = m_RaycasterPositionRightGO.Get();
    if (!left || !right) return;
    const engine::Ray leftRay{left->transform()->position(), left->transform()->right()};
    const engine::Ray rightRay{right->transform()->position(), -right->transform()->right()};
    // A still pile gives the rays the same answer: cast only when the rays or the bodies moved.
    SensorMemo& memo = m_SensorMemo;
    const void* scene = engine::SceneManager::GetActiveScene();
    const uint64_t version = engine::Physics::queryVersion();
    if (!memo.valid || memo.version != version || memo.scene != scene || memo.reach != m_ScreenHalfSize ||
        leftRay.origin != m_LeftRay.origin || leftRay.direction != m_LeftRay.direction ||
        rightRay.origin != m_RightRay.origin || rightRay.direction != m_RightRay.direction) {
        m_LeftRay = leftRay;
        m_RightRay = rightRay;
        memo.blocked = IsSensorRayBlocked(m_LeftRay, m_LeftHit) && IsSensorRayBlocked(m_RightRay, m_RightHit);
        memo = {true, memo.blocked, version, scene, m_ScreenHalfSize};
    }
    const bool blocked = memo.blocked;
    if (!blocked) {
        m_Time = 0;
        return;
    }
    if (engine::TimeExceeded(m_Time, kGameOverSeconds) && relaxed_) {
        ClearLowestRow();
        m_Time = 0;
        return;
    }
    if (engine::TimeExceeded(m_Time, kGameOverSeconds)) {
        GameManagerVornel* game = I();
        (game ? game : this)->ChangeGameStateToLoss();
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    }
    m_Time += engine::Time::deltaTime;
}
