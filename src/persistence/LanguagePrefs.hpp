#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The interface language kept in the store under "KEY_Language" (a code of Language::Codes()).
class LanguagePrefs {
public:
    static constexpr std::string_view kKey = "KEY_Language";

    // The stored code; none when absent or not a language of the game (refused with a warning).
    static std::optional<std::string> Stored();
    // At start: `forced` (the command line's, for this run only, not kept) wins; else the stored code;
    // else (the first start, or a refused value) the system's, which is then kept. Applies it and
    // returns it.
    static std::string Start(const std::optional<std::string>& forced = std::nullopt,
                             const std::function<const char*(const char*)>& getenv = nullptr);
    // The player's choice in the settings: applied at once and kept. An unknown code changes nothing.
    static bool Choose(std::string_view code);
};
