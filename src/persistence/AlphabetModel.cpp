/*
 * Converts one saved letter cube between a scene transform, the record and JSON.
 * CopyValuesToAlphabet fills the record from the scene, ToJson writes it, and FromJson rebuilds
 * it, giving nothing and a reason in `why` at the first bad field.
 */
#include "persistence/AlphabetModel.hpp"

#include "engine/core/Transform.hpp"
#include "persistence/RecordJson.hpp"

namespace {

engine::ordered_json Vec3(const glm::vec3& v) {
    engine::ordered_json j;
    j["x"] = engine::JsonFloat(v.x);
    j["y"] = engine::JsonFloat(v.y);
    j["z"] = engine::JsonFloat(v.z);
    return j;
}

// A missing vector counts as success and leaves `out` at its default, so a cube without
// "localScale" keeps scale 1. The && chain stops at the first component that fails, which keeps
// that component's reason in `why`.
bool ReadVec3(const engine::ordered_json& obj, const char* name, glm::vec3& out, std::string* why) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_object()) {
        if (why) *why = std::string("\"") + name + "\" is not an object";
        return false;
    }
    return RecordJson::ReadFloat(*it, "x", out.x, why) && RecordJson::ReadFloat(*it, "y", out.y, why) &&
           RecordJson::ReadFloat(*it, "z", out.z, why);
}

}  // namespace

// A null transform leaves the record unchanged.
void AlphabetModel::CopyValuesToAlphabet(const engine::Transform* transform) {
    if (!transform) return;
    position = transform->position();
    localScale = transform->localScale();
    rotation = transform->rotation();
}

engine::ordered_json AlphabetModel::ToJson() const {
    engine::ordered_json j;
    j["position"] = Vec3(position);
    j["localScale"] = Vec3(localScale);
    engine::ordered_json r;
    // Components are written by name because glm's quaternion constructor takes w first, unlike
    // the x, y, z, w order used here.
    r["x"] = engine::JsonFloat(rotation.x);
    r["y"] = engine::JsonFloat(rotation.y);
    r["z"] = engine::JsonFloat(rotation.z);
    r["w"] = engine::JsonFloat(rotation.w);
    j["rotation"] = std::move(r);
    j["alphabetChar"] = static_cast<int>(alphabetChar);
    return j;
}

std::optional<AlphabetModel> AlphabetModel::FromJson(const engine::ordered_json& j, std::string* why) {
    if (!j.is_object()) {
        if (why) *why = "a cube is not a JSON object";
        return std::nullopt;
    }
    AlphabetModel m;
    if (!ReadVec3(j, "position", m.position, why) || !ReadVec3(j, "localScale", m.localScale, why))
        return std::nullopt;
    if (auto it = j.find("rotation"); it != j.end()) {
        if (!it->is_object()) {
            if (why) *why = "\"rotation\" is not an object";
            return std::nullopt;
        }
        if (!RecordJson::ReadFloat(*it, "x", m.rotation.x, why) || !RecordJson::ReadFloat(*it, "y", m.rotation.y, why) ||
            !RecordJson::ReadFloat(*it, "z", m.rotation.z, why) || !RecordJson::ReadFloat(*it, "w", m.rotation.w, why))
            return std::nullopt;
    }
    // Read into 32 bits and checked before narrowing: 65 becomes 'A', while 65536 would wrap to 0
    // if cast unchecked.
    int32_t code = 0;
    if (!RecordJson::ReadInt(j, "alphabetChar", code, why)) return std::nullopt;
    if (code < 0 || code > 0xFFFF) {
        if (why) *why = "\"alphabetChar\" is not a 16-bit character code";
        return std::nullopt;
    }
    m.alphabetChar = static_cast<char16_t>(code);
    return m;
}
