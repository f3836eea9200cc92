/*
 * Makes the templates for the drop marker and the achievement notice. Each pairs a name with a
 * builder that takes a scene, so making a template adds nothing to a scene; the objects appear
 * when the builder runs.
 */
#include "scenes/GameTemplates.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/AchievementMsg.hpp"

using engine::Color;

namespace {
constexpr Color kCard{0.10f, 0.11f, 0.19f, 0.93f};
constexpr Color kGold{1.0f, 0.78f, 0.24f, 1.0f};
constexpr Color kText{0.99f, 0.97f, 0.92f, 1.0f};

engine::GameObject* BuildAchieveMsg(engine::Scene& scene) {
    // Created with a RectTransform in place of the plain transform, which the static_cast below
    // relies on.
    engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("AchieveMsg");
    go->SetTag("achieveMsg");
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetSizeDelta({320, 52});
    auto* card = go->AddComponent<engine::Image>();
    card->SetColor(kCard);
    card->cornerRadius = 20;
    card->outlineColor = kGold;
    card->outlineWidth = 2.5f;
    // The notice shows over the play field, so the card must not catch taps meant for what lies
    // beneath it.
    card->SetRaycastTarget(false);

    engine::Label* text = engine::UIFactory::CreateLabel(scene, go->transform(), "Text", "", 24, kText);
    text->font = "bold";
    static_cast<engine::RectTransform*>(text->transform())->Stretch();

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
