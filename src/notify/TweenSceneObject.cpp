/*
 * Punches the object's scale when enabled and stops its tweens when disabled.
 */
#include "notify/TweenSceneObject.hpp"

#include "engine/tween/Tween.hpp"
#include "notify/Motion.hpp"

void TweenSceneObject::OnEnable() { Motion::Punch(gameObject(), {0.5f, 0.5f, 0.0f}, m_Time); }

void TweenSceneObject::OnDisable() { engine::Tween::Stop(gameObject()); }
