// Save and resume of the game controller: the letter cubes of the field, and nothing else.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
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

void GameManagerVornel::OnLoadGame(const std::vector<AlphabetModel>& alphabetList) {
    engine::Transform* container = m_AlphabetContainer.Get();
    if (!container || !template_Alphabet.valid()) {
        engine::Log::Error("Resume: no letter container or letter template; the saved letters are not restored");
        return;
    }
    // The template's scale and a free rotation for every letter; the spawner's name is not given either.
    for (const AlphabetModel& model : alphabetList) {
        engine::GameObject* cube =
            engine::Instantiate(template_Alphabet, model.GetPosition(), model.GetRotation(), container, true);
        if (!cube) continue;
        if (Alphabet* letter = cube->GetComponent<Alphabet>()) letter->SetChar(model.alphabetChar);
    }
}
