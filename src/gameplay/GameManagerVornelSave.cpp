// Save and resume of the game controller: the letter cubes of the field, and nothing else.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "notify/UINotificationManager.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "world/Alphabet.hpp"

void GameManagerVornel::ShowToastMessage(const std::string& msg) {
    if (UINotificationManager* toasts = UINotificationManager::I()) toasts->ShowToast(msg);
}

void GameManagerVornel::OnSaveGame() {
    engine::Transform* container = m_AlphabetContainer.Get();
    LastSavedGameModel saved;
    if (container) {
        // Cubes whose destruction is pending are still in the container and are saved with the rest.
        for (engine::Transform* child : container->children()) {
            const Alphabet* letter = child->GetComponent<Alphabet>();
            if (!letter) {
                engine::Log::Warningf("Save: '{}' in the letter container is not a letter; not saved",
                                      child->gameObject()->name());
                continue;
            }
            AlphabetModel model;
            model.CopyValuesToAlphabet(child);
            model.alphabetChar = letter->alphabetChar;
            saved.GetList().push_back(model);
        }
    }
    // An empty field keeps the earlier saved game.
    if (saved.GetList().empty()) {
        ShowToastMessage("Nothing to save");
        return;
    }
    PlayerPrefsManager::SaveLastGame(saved);
    ShowToastMessage("Game Saved");
}

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How many cubes of the built cube's size fit side by side into the field, from the floor to the
// spawn height: what a real game can ever have saved.
size_t FieldCapacity(engine::GameObject* cube, const glm::vec2& half, float top) {
    glm::vec2 side = glm::abs(glm::vec2(cube->transform()->localScale));
    if (const auto* box = cube->GetComponent<engine::BoxCollider>()) side *= box->size();
    const float s = std::max({side.x, side.y, 0.05f});
    const auto columns = static_cast<size_t>(std::max(1.0f, std::floor(2.0f * half.x / s)));
    const auto rows = static_cast<size_t>(std::max(1.0f, std::floor((top + half.y) / s)));
    return columns * rows;
}

}  // namespace

void GameManagerVornel::OnLoadGame(const std::vector<AlphabetModel>& alphabetList) {
    engine::Transform* container = m_AlphabetContainer.Get();
    if (!container || !template_Alphabet.valid()) {
        engine::Log::Error("Resume: no letter container or letter template; the saved letters are not restored");
        return;
    }
    // A saved game is checked before it is rebuilt: cubes outside the field (between the walls, from
    // the floor to a cube above the spawn points) or beyond what it can hold are refused. A crafted
    // save of a thousand cubes at one point would otherwise stall the physics for minutes.
    const glm::vec2 half(m_ScreenSize.x, m_ScreenSize.y);
    const bool fieldKnown = half.x > 0 && half.y > 0;
    const engine::Transform* points = m_PointInstitaiteParent.Get();
    const float spawn = points ? points->position().y : half.y;
    size_t capacity = std::numeric_limits<size_t>::max(), outside = 0, beyond = 0, built = 0;
    const float top = spawn;  // cubes wait above the field at the spawn height
    // The template's scale and a free rotation for every letter; the spawner's name is not given either.
    for (const AlphabetModel& model : alphabetList) {
        const glm::vec3 p = model.GetPosition();
        const glm::quat q = model.GetRotation();
        const bool finite = Finite(p) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                            std::isfinite(q.w) && glm::dot(q, q) > 1e-12f;
        if (!finite || (fieldKnown && (std::fabs(p.x) > half.x || p.y < -half.y || p.y > top + 1.0f))) {
            ++outside;
            continue;
        }
        if (built >= capacity) {
            ++beyond;
            continue;
        }
        engine::GameObject* cube =
            engine::Instantiate(template_Alphabet, p, glm::normalize(q), container, true);
        if (!cube) continue;
        if (Alphabet* letter = cube->GetComponent<Alphabet>()) letter->SetChar(model.alphabetChar);
        if (built++ == 0 && fieldKnown) capacity = FieldCapacity(cube, half, top);
    }
    if (outside || beyond)
        engine::Log::Warningf("Resume: {} of the {} saved letters were not rebuilt ({} outside the field, {} beyond "
                              "the {} cubes the field can hold)",
                              outside + beyond, alphabetList.size(), outside, beyond,
                              capacity == std::numeric_limits<size_t>::max() ? built : capacity);
}
