/*
 * Punches the object's x and y scale on enable and stops its tweens on disable.
 */
#include "notify/TweenSceneObject.hpp"

#include "engine/tween/Tween.hpp"

void TweenSceneObject::OnEnable() { engine::Tween::PunchScale(gameObject(), {0.5f, 0.5f, 0.0f}, m_Time); }

void TweenSceneObject::OnDisable() { engine::Tween::Stop(gameObject()); }
