/*
 * Wraps JSON parsing and printing so that exceptions come back as empty results, and shortens
 * floats for output.
 */
#include "engine/prefs/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace engine {

std::optional<ordered_json> ParseJson(std::string_view text, std::string* error) {
    try {
        return ordered_json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    } catch (...) {
        if (error) *error = "unknown JSON error";
    }
    return std::nullopt;
}

double JsonFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    // to_chars writes no terminator, so one byte is held back for it. For 0.9f the text is "0.9",
    // which strtod reads as the double nearest to 0.9.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

std::string DumpJson(const ordered_json& value) {
    try {
        return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    } catch (...) {
        // Only an allocation failure gets here.
        return {};
    }
}

}  // namespace engine
