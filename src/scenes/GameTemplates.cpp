#include "scenes/GameTemplates.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/AchievementMsg.hpp"
#include "scenes/SceneParts.hpp"

namespace {

engine::GameObject* BuildAchieveMsg(engine::Scene& scene) {
    const Theme& theme = Theme::Newer();
    engine::Image* card = Plate(scene, nullptr,
                                {.name = "AchieveMsg",
                                 .size = {320, 52},
                                 .color = theme.noticeCard,
                                 .radius = 20,
                                 .outline = theme.noticeEdge,
                                 .outlineWidth = 2.5f});
    engine::GameObject* go = card->gameObject();
    go->SetTag("achieveMsg");
    engine::Label* text = Text(scene, go->transform(),
                               {.name = "Text",
                                .size = {0, 0},
                                .font = theme.bold,
                                .fontSize = 24,
                                .color = theme.noticeText,
                                .stretch = true});
    auto* msg = go->AddComponent<AchievementMsg>();
    msg->label = text;
    msg->background = card;
    return go;
}
}  // namespace

engine::Template MakePointTemplate() {
    return engine::Template("Point", [](engine::Scene& scene) { return scene.CreateGameObject("Point"); });
}

engine::Template MakeAchieveMsgTemplate() { return engine::Template("AchieveMsg", BuildAchieveMsg); }
