/*
 * Picks the one data folder the game runs from, or builds an error that lists each folder refused.
 * ForThisProgram gathers the candidates from the environment, the running program and the build;
 * Find then tests them in a fixed order, using only what that struct holds and what is on disk. A
 * candidate is accepted when FirstMissing returns an empty string for it. Both failing and
 * succeeding end the search at once, so a later candidate is reached only when the earlier ones
 * were not given or, for the last two, do not exist.
 */
#include "app/AssetPaths.hpp"

#include "engine/app/WebPage.hpp"
#include "engine/render/TextMetrics.hpp"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

const std::vector<std::string>& AssetPaths::RequiredFiles() {
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // order matters for messages: FirstMissing reports the earliest absent entry, so an empty
    // folder is reported as lacking words.txt.
    static const std::vector<std::string> files{
        "words.txt",
        "fonts/DejaVuSans.ttf",
        "fonts/DejaVuSans-Bold.ttf",
        "icons/vornel-128.png",
        "music/menu.ogg",
        "music/game_1.ogg",
        "music/game_2.ogg",
        "sounds/button_click.wav",
        "sounds/select_letter.wav",
        "sounds/word_hint.wav",
        "sounds/correct_word.wav",
        "sounds/incorrect_word.wav",
        "sounds/error_msg.wav",
        "sounds/coin_picked.wav",
        "sounds/bomb_inflate.wav",
        "sounds/bomb_explode.wav",
        "sounds/explosion.wav",
        "sounds/explosion_echoing_1.wav",
        "sounds/explosion_echoing_2.wav",
        "sounds/explosion_echoing_3.wav",
        "sounds/explosion_sparkle.wav",
    };
    return files;
}

namespace {
// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool IsFont(const std::string& f) { return f.rfind("fonts/", 0) == 0; }
}  // namespace

std::string AssetPaths::FirstMissing(const fs::path& root, const fs::path& systemFonts) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    for (const auto& f : RequiredFiles()) {
        if (fs::is_regular_file(root / f, ec)) continue;
        // The system folder is flat, so the "fonts/" part is dropped: fonts/DejaVuSans.ttf is
        // looked for as DejaVuSans.ttf there. Each font is judged by itself, so one may come from
        // the data folder and the other from the system.
        if (IsFont(f) && !systemFonts.empty() && fs::is_regular_file(systemFonts / fs::path(f).filename(), ec))
            continue;
        return f;
    }
    return {};
}

AssetLookup AssetPaths::Find(const AssetSearch& search) {
    AssetLookup out;
    std::string tried;
    auto note = [&tried](const fs::path& dir, const char* how, const std::string& why) {
        tried += "\n  " + dir.string() + " (" + how + "): " + why;
    };
    // Clearing the root keeps ok() false. The notes must be made before this call, since it copies
    // them into the error.
    auto fail = [&out, &tried](const std::string& head) {
        out.root.clear();
        out.error = head + "; folders tried:" + tried;
        return out;
    };
    auto missing = [&search](const fs::path& dir) { return FirstMissing(dir, search.systemFonts); };
    auto lacks = [&search](const std::string& miss) {
        if (!IsFont(miss) || search.systemFonts.empty()) return "lacks " + miss;
        return "lacks " + miss + ", nor is it in " + search.systemFonts.string() + " (install fonts-dejavu-core)";
    };
    std::error_code ec;

    if (search.dataDirEnv) {
        const fs::path dir = *search.dataDirEnv;
        if (!fs::is_directory(dir, ec)) {
            note(dir, "VORNEL_DATA_DIR", "not a folder");
            return fail("the data folder named by VORNEL_DATA_DIR does not exist");
        }
        if (auto miss = missing(dir); !miss.empty()) {
            note(dir, "VORNEL_DATA_DIR", lacks(miss));
            return fail("the data folder named by VORNEL_DATA_DIR is incomplete (" + miss + " is missing)");
        }
        out.root = dir;
        return out;
    }

    if (!search.packed.empty()) {
        const fs::path& dir = search.packed;
        if (!fs::is_directory(dir, ec)) {
            note(dir, "packed", "not a folder");
            return fail("the program's packed data folder is missing; the build is incomplete");
        }
        if (auto miss = missing(dir); !miss.empty()) {
            note(dir, "packed", lacks(miss));
            return fail("the program's packed data folder is incomplete (" + miss + " is missing)");
        }
        out.root = dir;
        return out;
    }

    if (!search.executable.empty() && !search.besideExecutable.empty()) {
        // Joined as text: /usr/bin/vornel with ../share/vornel gives /usr/share/vornel.
        const fs::path dir = (search.executable.parent_path() / search.besideExecutable).lexically_normal();
        if (fs::is_directory(dir, ec)) {
            if (auto miss = missing(dir); !miss.empty()) {
                note(dir, "beside the program", lacks(miss));
                return fail("the installed data folder is incomplete (" + miss + " is missing); reinstall the game");
            }
            out.root = dir;
            return out;
        }
        // Absence is not final here, unlike for the two candidates above: it is noted and the
        // source tree gets its turn.
        note(dir, "beside the program", "does not exist");
    } else if (!search.besideExecutable.empty()) {
        note(search.besideExecutable, "beside the program", "the program's own path is unknown (no /proc/self/exe)");
    }

    if (!search.sourceTree.empty()) {
        const fs::path& dir = search.sourceTree;
        if (fs::is_directory(dir, ec)) {
            if (auto miss = missing(dir); !miss.empty()) {
                note(dir, "source tree", lacks(miss));
                return fail("the source tree's assets are incomplete (" + miss + " is missing)");
            }
            out.root = dir;
            return out;
        }
        note(dir, "source tree", "does not exist");
    }
    // Reached with no notes only when no candidate was given; the placeholder keeps the list in
    // the error from being blank.
    if (tried.empty()) note("(none)", "no folder to search", "set VORNEL_DATA_DIR");
    return fail("no data folder found; set VORNEL_DATA_DIR to the folder holding words.txt");
}

AssetSearch AssetPaths::ForThisProgram() {
    AssetSearch s;
    // A variable set to nothing counts as unset; otherwise Find would treat the empty path as a
    // final choice and fail.
    if (const char* env = std::getenv("VORNEL_DATA_DIR"); env && *env) s.dataDirEnv = fs::path(env);
    s.packed = engine::web::PackedDataFolder();
    std::error_code ec;
    s.executable = fs::read_symlink("/proc/self/exe", ec);
    // An empty path tells Find that the program's location is unknown, and it then skips that
    // candidate with a note.
    if (ec) s.executable.clear();
#ifdef VORNEL_RELATIVE_DATA_DIR
    s.besideExecutable = VORNEL_RELATIVE_DATA_DIR;
#else
    s.besideExecutable = "../share/vornel";
#endif
#ifdef VORNEL_SOURCE_ASSETS
    s.sourceTree = VORNEL_SOURCE_ASSETS;
#endif
    s.systemFonts = engine::TextMetrics::SystemFontDir();
    return s;
}

fs::path AssetPaths::WindowIcon(const fs::path& root) { return root / "icons" / "vornel-128.png"; }
