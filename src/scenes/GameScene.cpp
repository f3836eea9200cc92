#include "scenes/GameScene.hpp"

#include "engine/core/Scene.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "scenes/SceneParts.hpp"

void BuildGameScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddAudioManager(scene, {LoadClip("music/game_1.wav"), LoadClip("music/game_2.wav")});
    AddPrefsObjects(scene);
    auto* game = scene.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
    game->textResource_Dictionary = WordListResource();
}
