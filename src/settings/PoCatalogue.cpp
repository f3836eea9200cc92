/*
 * Parses gettext PO text into a catalogue and fills numbered placeholders in texts. Parse checks
 * the encoding, then goes line by line, gathering one entry in a Pending and storing it once the
 * next entry, a comment, a blank line or the end shows that it is complete. It is strict: the
 * first fault refuses the whole text with a reason. FormatText, used at run time, is lenient and
 * leaves what it can't fill as it stands.
 */
#include "settings/PoCatalogue.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Checks the whole string and, on failure, sets badAt to the first byte of the faulty character.
// It decodes each character to its value, as the byte pattern alone would let overlong forms
// through.
bool ValidUtf8(std::string_view s, size_t* badAt) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // n is the number of bytes that follow, and it also indexes kMin below. For C3 A9, n
            // is 1 and cp starts at 3, then becomes (3 << 6) | 0x29 = 0xE9.
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            *badAt = i;
            return false;
        }
        for (size_t k = 1; k <= n; ++k) {
            // The string ends in the middle of a character.
            if (i + k >= s.size()) {
                *badAt = i;
                return false;
            }
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                *badAt = i;
                return false;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // For example C0 80 decodes to 0, which is below the 0x80 a two-byte form must reach.
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *badAt = i;
            return false;
        }
        i += n + 1;
    }
    return true;
}

// One quoted string of a line (its opening quote at `at`), unescaped into `out`; "" on success, else why.
std::string Unquote(std::string_view line, size_t at, std::string& out) {
    // Text is appended to `out` without clearing it, which is how continuation lines build up one
    // string. On an error `out` may already hold part of the line.
    if (at >= line.size() || line[at] != '"') return "a quoted string was expected";
    size_t i = at + 1;
    for (;;) {
        if (i >= line.size()) return "the string has no closing quote";
        const char c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i >= line.size()) return "the string has no closing quote";
        switch (line[i++]) {
            case 'n': out.push_back('\n'); break;
            case 't': out.push_back('\t'); break;
            case 'r': out.push_back('\r'); break;
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case 'a': out.push_back('\a'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'v': out.push_back('\v'); break;
            // The index has already moved past the letter, so i - 1 names it.
            default: return "an unknown escape \\" + std::string(1, line[i - 1]);
        }
    }
    for (; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t') return "text after the closing quote";
    return "";
}

// The entry being read. The flags record which keywords were seen, because an empty string is a
// legal value and can't stand for "absent".
struct Pending {
    bool fuzzy = false;
    bool hasContext = false, hasId = false, hasPlural = false;
    int forms = 0;         // msgstr lines seen (msgstr counts as one)
    bool indexed = false;  // msgstr[n]
    std::string context, id, plural;
    std::vector<std::string> strs;
    int firstLine = 0;
    // A fuzzy mark alone doesn't start an entry, so it can wait for the msgid that follows it.
    bool started() const { return hasContext || hasId; }
    bool complete() const { return hasId && forms > 0; }
};

}  // namespace

// Returns a bit for each placeholder used, or -1 when a brace is neither doubled nor part of a
// one-digit placeholder. "{0} of {2}" gives 1 | 4 = 5, and "{{" counts as plain text.
int PlaceholderSet(std::string_view f) {
    int set = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                ++i;
                continue;
            }
            if (i + 2 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '9' && f[i + 2] == '}') {
                set |= 1 << (f[i + 1] - '0');
                i += 2;
                continue;
            }
            return -1;
        }
        if (f[i] == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                ++i;
                continue;
            }
            return -1;
        }
    }
    return set;
}

// Replaces {0} to {9} in one pass, so braces inside an argument are not expanded again. Doubled
// braces become single: "{{0}}" gives "{0}". A number with no argument stays as written: "{0}/{1}"
// with only "3" gives "3/{1}".
std::string FormatText(std::string_view f, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if ((c == '{' || c == '}') && i + 1 < f.size() && f[i + 1] == c) {
            out.push_back(c);
            ++i;
        } else if (c == '{' && i + 2 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '9' && f[i + 2] == '}' &&
                   static_cast<size_t>(f[i + 1] - '0') < args.size()) {
            out += args[static_cast<size_t>(f[i + 1] - '0')];
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Joins context and text with the byte 4, as gettext does, so the same word under two contexts
// gets two keys. An empty context is the same as none.
std::string PoCatalogue::Key(std::string_view context, std::string_view msgid) {
    std::string k;
    if (!context.empty()) {
        k.assign(context);
        k.push_back('\x04');
    }
    k.append(msgid);
    return k;
}

const PoCatalogue::Entry* PoCatalogue::Find(std::string_view context, std::string_view msgid) const {
    auto it = entries_.find(Key(context, msgid));
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<PoCatalogue> PoCatalogue::Parse(std::string_view text, std::string* why) {
    // Sets the reason, if the caller wants one, and returns the empty result, so each fault can be
    // reported in one return statement.
    auto refuse = [why](int line, const std::string& what) -> std::optional<PoCatalogue> {
        if (why) *why = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
        return std::nullopt;
    };
    // A byte order mark would otherwise be read as part of the first keyword.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (size_t bad = 0; !ValidUtf8(text, &bad)) {
        int line = 1;
        // Counts the line ends before the bad byte to name its line.
        for (size_t i = 0; i < bad; ++i) line += text[i] == '\n';
        return refuse(line, "the text is not UTF-8");
    }

    PoCatalogue cat;
    Pending e;
    std::string* cont = nullptr;  // the string a quoted line continues
    std::string problem;

    // Checks the pending entry, stores it if it is translated and clears it for the next. With
    // nothing started it succeeds and changes nothing. On failure it leaves `e` as it is, so the
    // callers can still report its first line.
    auto finish = [&](int line) -> bool {
        if (!e.started()) return true;
        if (!e.complete()) {
            problem = e.hasId ? "an entry without msgstr" : "msgctxt without msgid";
            (void)line;
            return false;
        }
        if (e.hasPlural != e.indexed) {
            problem = e.hasPlural ? "a plural entry needs msgstr[n]" : "msgstr[n] without msgid_plural";
            return false;
        }
        // The header (empty msgid), fuzzy entries and entries with any empty form are accepted but
        // not stored, so their texts show in English.
        bool translated = !e.id.empty() && !e.fuzzy;
        for (const std::string& s : e.strs) translated = translated && !s.empty();
        if (translated) {
            int allowed = PlaceholderSet(e.id);
            // A plural entry may use placeholders from either English form; max keeps a -1 from
            // the plural from setting every bit.
            if (e.hasPlural) allowed |= std::max(PlaceholderSet(e.plural), 0);
            for (const std::string& s : e.strs) {
                const int used = PlaceholderSet(s);
                // A translation may drop a placeholder but not add one: for "{0} coins" the mask
                // is 1, and "{1}" gives 2, which is outside it. When the msgid itself has stray
                // braces the mask is negative and the check is skipped, as it isn't a format text.
                if (allowed >= 0 && (used < 0 || (used & ~allowed) != 0)) {
                    problem = "the translation of \"" + e.id + "\" names a placeholder its text has not";
                    return false;
                }
            }
            const std::string key = Key(e.context, e.id);
            // emplace doesn't overwrite, so a second translated entry with the same key is caught
            // here.
            if (!cat.entries_.emplace(key, Entry{std::move(e.strs)}).second) {
                problem = "\"" + e.id + "\" is there twice";
                return false;
            }
        }
        e = Pending{};
        // The string it pointed to went with the old entry.
        cont = nullptr;
        return true;
    };

    int lineNo = 0;
    size_t pos = 0;
    // With <= a text ending in a line break gives one last empty line, and an empty text gives an
    // empty catalogue.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Accepts Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string_view::npos) {  // a blank line ends an entry
            // An incomplete entry survives the blank line, so msgid and msgstr may be apart, but a
            // quoted line can no longer continue the string before it.
            if (e.complete() && !finish(lineNo)) return refuse(e.firstLine ? e.firstLine : lineNo, problem);
            cont = nullptr;
            if (end == text.size()) break;
            continue;
        }
        line.remove_prefix(a);
        if (line[0] == '#') {
            if (line.size() > 1 && line[1] == '~') continue;  // obsolete
            // The previous entry has to be closed before the fuzzy test below, since the mark
            // belongs to the entry that follows and closing resets it.
            if (e.complete() && !finish(lineNo)) return refuse(e.firstLine ? e.firstLine : lineNo, problem);
            if (e.started()) return refuse(lineNo, "a comment inside an entry");
            if (line.size() > 1 && line[1] == ',' && line.find("fuzzy") != std::string_view::npos) e.fuzzy = true;
            cont = nullptr;
            continue;
        }
        if (line[0] == '"') {
            if (!cont) return refuse(lineNo, "a string that continues nothing");
            if (std::string err = Unquote(line, 0, *cont); !err.empty()) return refuse(lineNo, err);
            continue;
        }
        const size_t sp = line.find_first_of(" \t");
        if (sp == std::string_view::npos) return refuse(lineNo, "a keyword without a string");
        const std::string_view kw = line.substr(0, sp);
        const size_t q = line.find_first_not_of(" \t", sp);
        if (q == std::string_view::npos) return refuse(lineNo, "a keyword without a string");
        std::string* target = nullptr;
        if (kw == "msgctxt" || kw == "msgid") {
            // A new entry may follow directly, without a blank line between.
            if (e.complete() && !finish(lineNo)) return refuse(e.firstLine ? e.firstLine : lineNo, problem);
            if (kw == "msgctxt") {
                // A context has to come before its msgid, and only once.
                if (e.hasContext || e.hasId) return refuse(lineNo, "msgctxt out of place");
                e.hasContext = true;
                target = &e.context;
            } else {
                if (e.hasId) return refuse(lineNo, "msgid out of place");
                e.hasId = true;
                target = &e.id;
            }
            if (!e.firstLine) e.firstLine = lineNo;
        } else if (kw == "msgid_plural") {
            if (!e.hasId || e.hasPlural || e.forms) return refuse(lineNo, "msgid_plural out of place");
            e.hasPlural = true;
            target = &e.plural;
        } else if (kw == "msgstr") {
            if (!e.hasId || e.forms) return refuse(lineNo, "msgstr out of place");
            e.forms = 1;
            e.strs.emplace_back();
            target = &e.strs.back();
        } else if (kw.substr(0, 7) == "msgstr[" && kw.size() >= 9 && kw.back() == ']') {
            // Takes the digits between the brackets: "msgstr[0]" has 9 characters, so one is left.
            // They must equal the number of forms so far, which forces the order 0, 1, 2 and up,
            // with at most six.
            const std::string_view n = kw.substr(7, kw.size() - 8);
            if (!e.hasId || (e.forms && !e.indexed) || n != std::to_string(e.forms) || e.forms >= 6)
                return refuse(lineNo, "msgstr[" + std::string(n) + "] out of place");
            e.indexed = true;
            ++e.forms;
            e.strs.emplace_back();
            // Adding a form can move the older strings in memory, so the pointer is taken after
            // the add, and `cont` is replaced below before its next use.
            target = &e.strs.back();
        } else {
            return refuse(lineNo, "an unknown keyword \"" + std::string(kw.substr(0, 20)) + "\"");
        }
        if (std::string err = Unquote(line, q, *target); !err.empty()) return refuse(lineNo, err);
        cont = target;
        if (end == text.size()) break;
    }
    // The last entry has nothing after it to close it. One left incomplete is refused here.
    if (!finish(lineNo)) return refuse(e.firstLine ? e.firstLine : lineNo, problem);
    return cat;
}
