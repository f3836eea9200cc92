#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Records are stored as JSON texts whose members keep the order they were written in.
using ordered_json = nlohmann::ordered_json;

// Never throws: on malformed text returns nothing and, if asked, says why in *error.
std::optional<ordered_json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const ordered_json& value);

}  // namespace engine
