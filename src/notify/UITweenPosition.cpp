/*
 * Slides an object by writing a blended position through its transform, or through the anchored
 * position of a rectangle in local space. The transform is looked up once, in Awake or at the
 * first read or write, whichever comes first. Both Begin forms read the current position as the
 * start, and OnUpdate then drives SetValue.
 */
#include "notify/UITweenPosition.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

void UITweenPosition::Cache() {
    mCached = true;
    mTrans = transform();
    mRect = dynamic_cast<engine::RectTransform*>(mTrans);
}

void UITweenPosition::Awake() {
    if (!mCached) Cache();
}

glm::vec3 UITweenPosition::value() {
    if (!mCached) Cache();
    if (!mTrans) return glm::vec3(0.0f);
    // The layout places a rectangle lazily: bring it up to date before reading it.
    if (mRect) mRect->Refresh();
    return worldSpace ? mTrans->position() : mTrans->localPosition();
}

void UITweenPosition::SetValue(const glm::vec3& v) {
    if (!mCached) Cache();
    if (!mTrans) return;
    if (mRect) mRect->Refresh();  // laid out first, so a move through the transform lands where it should
    if (mRect && !worldSpace) {
        glm::vec3 cur = mRect->localPosition();
        // Rounds the remaining distance to whole units, halves upwards: from x 10, a target of
        // 12.6 steps 3 and one of 12.4 steps 2. It is measured from the actual position each time,
        // so rounding errors do not add up; z is left alone.
        glm::vec2 step(std::floor(v.x - cur.x + 0.5f), std::floor(v.y - cur.y + 0.5f));
        mRect->SetAnchoredPosition(mRect->anchoredPosition() + (step));
        return;
    }
    if (worldSpace)
        mTrans->SetPosition(v);
    else
        mTrans->SetLocalPosition(v);
}

void UITweenPosition::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from * (1.0f - factor) + to * factor); }

UITweenPosition* UITweenPosition::Begin(engine::GameObject* go, float duration, const glm::vec3& pos) {
    auto* comp = UITweenerBase::Begin<UITweenPosition>(go, duration);
    if (!comp) return nullptr;
    comp->from = comp->value();
    comp->to = pos;
    if (duration <= 0) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}

UITweenPosition* UITweenPosition::Begin(engine::GameObject* go, float duration, const glm::vec3& pos,
                                        bool worldSpace) {
    auto* comp = UITweenerBase::Begin<UITweenPosition>(go, duration);
    if (!comp) return nullptr;
    comp->worldSpace = worldSpace;
    // worldSpace has to be set before this read, as it picks the space the start is taken in.
    comp->from = comp->value();
    comp->to = pos;
    if (duration <= 0) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}
