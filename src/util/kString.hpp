#pragma once
#include <optional>
#include <string>
#include <string_view>

// Text helpers.
class kString {
public:
    // The number formed by all decimal digits of the text ("a1b2" gives 12); none, with a log
    // line, for an empty text, a text without digits or a number too large for an int.
    static std::optional<int> GetIntFromString(std::string_view input);
    // `length` capital letters A-Z, each drawn uniformly from the game's generator.
    static std::string RandomString(int length);
    // Only the letters a-z and A-Z, the digits, the space and '-' are kept.
    static std::string GetAlphanumeric(std::string_view input);
};
