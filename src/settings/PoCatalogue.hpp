#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The translations of one language, read from a gettext .po file. Read strictly: a line it does not
// understand, a bad escape, text that is not UTF-8 or a missing msgstr refuses the whole file (one
// reason, with its line), so a damaged catalogue never shows half-read texts. Fuzzy entries, empty
// translations and obsolete (#~) entries are left out: the English text shows for them.
class PoCatalogue {
public:
    struct Entry {
        std::vector<std::string> forms;  // msgstr, or msgstr[0..n] of a plural entry
    };

    // nullopt with `why` set when the text is refused.
    static std::optional<PoCatalogue> Parse(std::string_view text, std::string* why);

    // The translation, or nullptr. `context` is msgctxt (empty: none).
    const Entry* Find(std::string_view context, std::string_view msgid) const;
    size_t size() const { return entries_.size(); }

    // The key an entry is kept under: context and msgid joined by '\x04', as gettext does.
    static std::string Key(std::string_view context, std::string_view msgid);

private:
    std::unordered_map<std::string, Entry> entries_;
};

// The placeholders {0}..{9} of a format text, as a bit set (bit n for {n}); -1 when a brace is not one.
int PlaceholderSet(std::string_view format);
// `format` with {n} replaced by args[n]; "{{" and "}}" are single braces; a placeholder with no
// argument stays as it is.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
