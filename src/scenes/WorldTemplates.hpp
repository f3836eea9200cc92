#pragma once
#include <string_view>

#include "engine/core/Template.hpp"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine

class BoundaryWalls;

// The bodies of the play field as templates, and the walls around it. Sizes are world units for the
// game's camera (orthographic, half height 5, so 5.625 x 10 units on the portrait screen).

enum class PowerupKind { Bomb, WordHint, FastTime, SlowTime };

// The font size of a letter (its em) in world units; a letter cube is 0.7 of its line height tall.
inline constexpr float kLetterCharacterSize = 1.0f;

// "Alphabet": a rounded cube in a warm colour with a bold white letter, tag "alphabet"; rigid body, box
// collider sized from the text, Alphabet. Give it its character with Alphabet::SetChar after creating it.
engine::Template MakeAlphabetTemplate();
// "Coin": a gold coin that spins, rests 1 s, flies to the top edge and pays 2 coins (Coin, RotateAround).
engine::Template MakeCoinTemplate();
// "Explosion": a burst of particles with its own sound; gone after 1.5 s (Explosion).
engine::Template MakeExplosionTemplate();
// "BombExplosion": the explosion, twice as big, for the bomb powerup.
engine::Template MakeBombExplosionTemplate();
// "Powerup_Bomb", "Powerup_WordHint", "Powerup_FastTime", "Powerup_SlowTime": a round icon body with the
// tag "powerup", a rigid body and a box collider; the icon is the child "PowerupSprite". The bomb also has
// the blast sphere "BlastSphere" (a trigger circle of radius 0.5, inactive). Each carries its powerup
// component (PowerupBomb, PowerupWordHint, PowerupFastTime, PowerupSlowTime).
engine::Template MakePowerupTemplate(PowerupKind kind);
std::string_view PowerupTemplateName(PowerupKind kind);

// The four walls ("WallTop" as a trigger with TopWall, "WallBottom", "WallLeft", "WallRight") under
// "PlayFieldBounds", which carries BoundaryWalls: when it is first enabled it fits them to the screen and
// puts the floor on the top edge of bottomBar (a RectTransform object of canvas). Either may be null
// (the floor then goes to the screen's bottom, with a warning) or set on the result before the build ends.
BoundaryWalls* BuildPlayFieldBounds(engine::Scene& scene, engine::GameObject* bottomBar, engine::Canvas* canvas);
// The dark gradient behind the field, sized to the camera's view.
engine::GameObject* BuildPlayFieldBackdrop(engine::Scene& scene, const engine::Camera& camera);
