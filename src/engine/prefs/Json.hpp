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

// A 32-bit float as the double with the same shortest decimal text, so a record shows 0.9
// rather than 0.8999999761581421 and still reads back (as float) to exactly the same value.
double JsonFloat(float value);

namespace detail {
// JsonFloat where the standard library has no floating-point to_chars (Emscripten's libc++): the
// shortest %g text that reads back to the same float. Built everywhere so it is checked against to_chars.
double JsonFloatByPrintf(float value);
}  // namespace detail

// Compact text. Invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const ordered_json& value);

}  // namespace engine
