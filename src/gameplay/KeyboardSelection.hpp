#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

// Which letter cube a typed key selects, so that a player at a keyboard can tell in advance: among the
// cubes in play that show the letter (either case), are inside the camera's view and are not selected,
// the lowest on screen; cubes whose centres lie within kRowTolerance of one height count as one row,
// and in a row the leftmost wins.
class KeyboardSelection {
public:
    static constexpr float kRowTolerance = 0.25f;  // world units, about a third of a cube

    // The cube the key of `letter` selects; null when no free cube shows it.
    static engine::GameObject* ChooseAlphabet(char16_t letter,
                                              const std::vector<engine::Ref<engine::GameObject>>& selected);
    // Whether any cube in view shows the letter, selected or not.
    static bool AnyAlphabetShows(char16_t letter);
    // Letters compare without regard to case (A to Z).
    static bool SameLetter(char16_t a, char16_t b);
    // The middle of a cube: its box's centre in the world (its position when it has no box).
    static glm::vec3 CubeCentre(const engine::GameObject* cube);
    // The cube at a is chosen before the one at b.
    static bool ComesFirst(float ax, float ay, float bx, float by);
};
