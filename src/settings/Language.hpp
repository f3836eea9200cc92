#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.hpp"
#include "settings/PoCatalogue.hpp"

// The interface's language. English is the source: every text the player sees is written in English in
// the code, wrapped in one of the functions below, and looked up in the chosen language's catalogue
// (po/<code>.po, found in the data folder's locale/). A text with no translation shows in English.
// Look texts up when a screen is built or the language changes, not every frame.
class Language {
public:
    // "en", "fr", "de", "es".
    static const std::vector<std::string>& Codes();
    static bool Known(std::string_view code);
    // The language's name in itself ("Deutsch"), for the chooser.
    static const char* NativeName(std::string_view code);

    static const std::string& Current();
    // Switches the interface to `code`; an unknown code is refused (false, nothing changes). A missing or
    // damaged catalogue shows English, with one log line naming the file and the fault.
    static bool Set(std::string_view code);
    // Raised after each change of the language.
    static engine::Event<>& changed();

    // Where <code>.po are read (the data folder's locale/); catalogues already read are read again.
    static void SetCatalogueDir(std::filesystem::path dir);
    static std::filesystem::path CatalogueDir();

    // The language the system asks for, from LANGUAGE (a list: the first known one), then the first set of
    // LC_ALL, LC_MESSAGES and LANG; LANGUAGE counts only when that locale is not "C"/"POSIX", as gettext
    // does. A language the game has not: "en".
    static std::string FromEnvironment(const std::function<const char*(const char*)>& getenv);
    // "de_DE.UTF-8", "de-AT", "de" -> "de"; "" for anything the game has not.
    static std::string CodeOfLocale(std::string_view value);

    // Which plural form of `n` the language uses (0 singular, 1 plural).
    static int PluralIndex(std::string_view code, long long n);
    static const PoCatalogue* Catalogue();  // the current one; nullptr for English or a refused file
};

// No-op marker for a text kept in a table and looked up later with Tr (xgettext finds it).
constexpr const char* N_(const char* english) { return english; }
constexpr const char* NC_(const char*, const char* english) { return english; }

// The translation; the pointer stays valid for the program's life.
const char* Tr(const char* english);
// The same, with a context for an English word that translates two ways.
const char* TrC(const char* context, const char* english);
// One of the two forms by the count `n`.
const char* TrN(const char* singular, const char* plural, long long n);

namespace detail {
template <class T>
std::string TrArg(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(v));
    else
        return fmt::format("{}", v);
}
}  // namespace detail

// The translation of a text with placeholders {0}, {1}, ... filled in (a translation may reorder them).
template <class... A>
std::string TrF(const char* english, const A&... args) {
    return FormatText(Tr(english), {detail::TrArg(args)...});
}
template <class... A>
std::string TrNF(const char* singular, const char* plural, long long n, const A&... args) {
    return FormatText(TrN(singular, plural, n), {detail::TrArg(args)...});
}
