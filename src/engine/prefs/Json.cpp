#include "engine/prefs/Json.hpp"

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

std::string DumpJson(const ordered_json& value) {
    try {
        return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    } catch (...) {
        // Only an allocation failure gets here.
        return {};
    }
}

}  // namespace engine
