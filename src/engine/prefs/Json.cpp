#include "engine/prefs/Json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

double detail::JsonFloatByPrintf(float value) {
    if (!std::isfinite(value) || value == 0.0f) return static_cast<double>(value);
    const float target = std::fabs(value);
    for (int digits = 1; digits <= 9; ++digits) {
        // The nearest decimal of this many digits (printf rounds half to even, as the shortest form does) or,
        // where the float's interval is lopsided next to a power of two, the one above it may read back.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(target));
        unsigned long long mantissa = 0;
        for (const char* c = buf; *c && *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(*c - '0');
        const char* e = std::strchr(buf, 'e');
        if (!e) break;
        const int scale = std::atoi(e + 1) - (digits - 1);
        double best = 0;
        unsigned long long bestMantissa = 0;
        for (unsigned long long m : {mantissa, mantissa + 1}) {
            char text[40];
            std::snprintf(text, sizeof text, "%llue%d", m, scale);
            if (std::strtof(text, nullptr) != target) continue;
            best = std::strtod(text, nullptr);
            bestMantissa = m;
            break;
        }
        if (!bestMantissa) continue;
        // Plain to_chars writes fixed notation where it is not longer than scientific, and a whole number
        // whose fixed form needs more digits than the shortest ones with all of its exact digits.
        int count = 0, exponent = scale - 1;
        for (unsigned long long m = bestMantissa; m; m /= 10) ++count, ++exponent;
        for (unsigned long long m = bestMantissa; m % 10 == 0; m /= 10) --count;
        const int scientificLength = count + (count > 1 ? 1 : 0) + 4;
        if (exponent + 1 > count && exponent + 1 <= scientificLength) best = static_cast<double>(target);
        return std::copysign(best, static_cast<double>(value));
    }
    return static_cast<double>(value);
}

double JsonFloat(float value) {
#if !defined(__cpp_lib_to_chars)
    return detail::JsonFloatByPrintf(value);
#else
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buf, nullptr);
#endif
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
