// Save and resume of the game controller: the letter cubes of the field and the game's figures.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordLanguage.hpp"
#include "notify/UINotificationManager.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "world/Alphabet.hpp"
#include "settings/Language.hpp"

void GameManagerVornel::ShowToastMessage(const std::string& msg) {
    if (UINotificationManager* toasts = UINotificationManager::I()) toasts->ShowToast(msg);
}

void GameManagerVornel::OnSaveGame() {
    // A daily game is played once: no save to come back to for a second try.
    if (IsDaily()) {
        ShowToastMessage(Tr(kDailyNotSaved));
        return;
    }
    savedThisGame_ = true;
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
        ShowToastMessage(Tr("Nothing to save"));
        return;
    }
    saved.SetFigures(CurrentFigures());
    saved.SetBestScoreAtStart(bestScoreAtStart);
    saved.SetWordLanguage(WordLanguage::Current());
    PlayerPrefsManager::SaveLastGame(saved);
    // In the same commit as the save: its figures are in the lifetime statistics exactly when it is stored.
    AddToLifetimeStats();
    ShowToastMessage(Tr("Game Saved"));
}

void GameManagerVornel::AdoptSavedWordLanguage() {
    const std::optional<LastSavedGameModel>& saved = GameToResume();
    if (!saved || saved->WordLanguage() == WordLanguage::Current()) return;
    const std::string& code = saved->WordLanguage();
    if (!WordLanguage::IsKnown(code)) {
        engine::Log::Warningf("Resume: the saved game's word language \"{}\" is unknown; it resumes with the {} words",
                              code, WordLanguage::NativeName(WordLanguage::Current()));
        return;
    }
    WordLanguage::Set(code, nullptr);  // a missing list falls back to English, with its message
    const std::filesystem::path folder = WordLanguage::AssetFolder();
    if (auto words = WordDictionary::LoadTextResource(folder / WordLanguage::WordListPath(WordLanguage::Current())))
        textResource_Dictionary = std::move(words);
    textResource_DropWords = WordDictionary::LoadTextResource(folder / WordLanguage::DropListPath(WordLanguage::Current()));
    engine::Log::Infof("Resume: the saved game's words are {}", WordLanguage::NativeName(WordLanguage::Current()));
}

bool GameManagerVornel::ResumeSavedFigures() {
    const std::optional<LastSavedGameModel>& saved = GameToResume();
    if (!saved || !saved->Figures()) return false;
    ResumeFigures(*saved->Figures());
    // A stored best above the saved score was set by other play. Otherwise this game may have set it
    // itself, and the best it had to beat is the one from before it began (no more than the store
    // holds, which a reset empties).
    if (bestScoreAtStart <= curGameScore) bestScoreAtStart = std::min(bestScoreAtStart, saved->BestScoreAtStart());
    return true;
}

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The width and height of a cube built from the letter template (its collider fits its letter).
glm::vec2 CubeSize(engine::GameObject* cube) {
    glm::vec2 size = glm::abs(glm::vec2(cube->transform()->localScale()));
    if (const auto* box = cube->GetComponent<engine::BoxCollider>()) size *= box->size();
    return glm::max(size, glm::vec2(0.05f));
}

}  // namespace

void GameManagerVornel::OnLoadGame(const std::vector<AlphabetModel>& alphabetList) {
    engine::Transform* container = m_AlphabetContainer.Get();
    if (!container || !template_Alphabet.valid()) {
        engine::Log::Error("Resume: no letter container or letter template; the saved letters are not restored");
        return;
    }
    // A saved game is checked before it is rebuilt, and only what no game can have saved is refused.
    // Real piles hold more cubes than a grid of them (turned and pressed cubes pack tighter), and a save
    // can catch cubes falling, or heaped over the top while the game stood after an earlier save. So a
    // cube is refused when its numbers are not finite, when it lies far outside the field (a quarter of
    // the field's width beyond a side or below the bottom, or more than three field heights above the
    // spawn line), when it sits on the very spot of a cube rebuilt before it, and when there are more
    // cubes than that whole region can hold. A crafted save of a thousand cubes at one point would
    // otherwise stall the physics for minutes.
    const glm::vec2 half(m_ScreenSize.x, m_ScreenSize.y);
    const bool fieldKnown = half.x > 0 && half.y > 0;
    const engine::Transform* points = m_PointInstitaiteParent.Get();
    const float spawn = points ? points->position().y : half.y;
    const float slack = 0.5f * half.x;
    const float left = -half.x - slack, right = half.x + slack, bottom = -half.y - slack;
    const float ceiling = spawn + 3.0f * (spawn + half.y);
    size_t capacity = std::numeric_limits<size_t>::max(), outside = 0, onAnother = 0, beyond = 0;
    float side = 0.0f;
    std::vector<glm::vec2> built;
    // The template's scale and a free rotation for every letter; the spawner's name is not given either.
    for (const AlphabetModel& model : alphabetList) {
        const glm::vec3 p = model.GetPosition();
        const glm::quat q = model.GetRotation();
        const bool finite = Finite(p) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                            std::isfinite(q.w) && glm::dot(q, q) > 1e-12f;
        if (!finite || (fieldKnown && (p.x < left || p.x > right || p.y < bottom || p.y > ceiling))) {
            ++outside;
            continue;
        }
        // Pressed cubes of a real pile keep more than half a side apart; copies at one point are made.
        const glm::vec2 at(p);
        if (side > 0.0f && std::any_of(built.begin(), built.end(), [&](const glm::vec2& b) {
                return glm::distance(b, at) < 0.05f * side;
            })) {
            ++onAnother;
            continue;
        }
        if (built.size() >= capacity) {
            ++beyond;
            continue;
        }
        engine::GameObject* cube =
            engine::Instantiate(template_Alphabet, p, glm::normalize(q), container, true);
        if (!cube) continue;
        if (Alphabet* letter = cube->GetComponent<Alphabet>()) letter->SetChar(model.alphabetChar);
        if (built.empty()) {
            const glm::vec2 size = CubeSize(cube);
            side = std::min(size.x, size.y);
            if (fieldKnown)
                capacity = static_cast<size_t>(std::floor((right - left) * (ceiling - bottom) / (size.x * size.y)));
        }
        built.push_back(at);
    }
    if (outside || onAnother || beyond)
        engine::Log::Warningf("Resume: {} of the {} saved letters were not rebuilt ({} outside the field, {} on the "
                              "spot of another, {} beyond the {} cubes the field can hold)",
                              outside + onAnother + beyond, alphabetList.size(), outside, onAnother, beyond,
                              capacity == std::numeric_limits<size_t>::max() ? built.size() : capacity);
}
