#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.hpp"
#include "notify/UITweenerBase.hpp"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// Moves its object between two positions (local, or world with worldSpace). A widget's rectangle moves
// in whole canvas units on its anchored position, so text stays on the pixel grid.
class UITweenPosition : public UITweenerBase {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool worldSpace = false;

    glm::vec3 value();
    void SetValue(const glm::vec3& v);
    glm::vec3 position() { return value(); }
    void SetPosition(const glm::vec3& v) { SetValue(v); }

    void Awake() override;
    // Not clamped: curves that overshoot carry the object past the ends.
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static UITweenPosition* Begin(engine::GameObject* go, float duration, const glm::vec3& pos);
    static UITweenPosition* Begin(engine::GameObject* go, float duration, const glm::vec3& pos, bool worldSpace);

private:
    void Cache();
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }
    bool mCached = false;
    engine::Transform* mTrans = nullptr;  // its own transform: lives as long as this component
    engine::RectTransform* mRect = nullptr;
};
