#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>

#include "engine/prefs/Json.hpp"

namespace engine {
class Transform;
}

// One letter cube of a saved game.
class AlphabetModel {
public:
    glm::vec3 position{0.0f};
    glm::vec3 localScale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The cube's letter as a 16-bit character code.
    char16_t alphabetChar = 0;

    // Takes the cube's world position, local scale and world rotation into the record; the
    // caller sets alphabetChar itself.
    void CopyValuesToAlphabet(const engine::Transform* transform);
    glm::vec3 GetPosition() const { return position; }
    glm::quat GetRotation() const { return rotation; }

    // {"position":{x,y,z},"localScale":{x,y,z},"rotation":{x,y,z,w},"alphabetChar":n}
    engine::ordered_json ToJson() const;
    static std::optional<AlphabetModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const AlphabetModel&) const = default;
};
