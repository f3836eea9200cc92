/*
 * Small text filters that walk their input byte by byte. Only the random string depends on outside
 * state, the game's shared generator.
 */
#include "util/kString.hpp"

#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

std::optional<int> kString::GetIntFromString(std::string_view input) {
    if (input.empty()) {
        engine::Log::Info("Input string is null or empty");
        return std::nullopt;
    }
    long long value = 0;
    bool any = false;
    for (char c : input) {
        // Everything but digits is skipped, signs and points included: "-5" gives 5 and "3.14"
        // gives 314.
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value below about 2.2e10, so the long long itself cannot
        // overflow however long the text is.
        if (value > std::numeric_limits<int>::max()) {
            engine::Log::Errorf("GetIntFromString: the digits of '{}' do not fit an int", input);
            return std::nullopt;
        }
    }
    if (!any) {
        engine::Log::Info("Output string is null or empty");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::string kString::RandomString(int length) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) out.push_back(static_cast<char>('A' + engine::Random::Range(0, 26)));
    return out;
}

std::string kString::GetAlphanumeric(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input) {
        // Bytes of multi-byte UTF-8 characters match none of these ranges, so accented letters
        // vanish whole.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '-';
        if (keep) out.push_back(c);
    }
    return out;
}
