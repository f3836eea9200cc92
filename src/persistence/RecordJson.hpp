#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/Json.hpp"

// Reading the members of a stored record by name. A missing member keeps the record's default;
// a member of the wrong kind or out of range makes the whole text unusable for the record.
class RecordJson {
public:
    static bool ReadInt(const engine::ordered_json& obj, const char* name, int32_t& out, std::string* why);
    static bool ReadFloat(const engine::ordered_json& obj, const char* name, float& out, std::string* why);
    static bool ReadString(const engine::ordered_json& obj, const char* name, std::string& out, std::string* why);
    // The text parsed as a JSON object; none (with the reason) otherwise.
    static std::optional<engine::ordered_json> ParseObject(std::string_view text, std::string* why);
};
