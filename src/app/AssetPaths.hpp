#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game's data folder (words, fonts, sounds, music, icons) is found.
struct AssetSearch {
    std::optional<std::filesystem::path> dataDirEnv;  // VORNEL_DATA_DIR, when set and not empty
    std::filesystem::path packed;                     // packed into the program (a browser page's); empty: none
    std::filesystem::path executable;                 // the running program (/proc/self/exe); empty: unknown
    std::filesystem::path besideExecutable;           // data folder relative to the program's folder
    std::filesystem::path sourceTree;                 // the source tree's assets/; empty: not searched
    std::filesystem::path systemFonts;                // fonts a data folder lacks may be here; empty: none
};

struct AssetLookup {
    std::filesystem::path root;  // the folder found; empty on failure
    std::string error;           // on failure: every folder tried and why it was refused
    bool ok() const { return !root.empty(); }
};

// The order: VORNEL_DATA_DIR, then the folder packed into the program (a browser build's), then the
// folder beside the program (an installed or relocated copy), then the source tree (a developer build).
// A folder that was asked for (the variable), the packed one, or one that exists beside the program is
// final: if it lacks a file the lookup fails instead of quietly using another copy. The
// fonts are the one exception: a data folder without fonts/ (a package that uses the system's fonts)
// takes them from systemFonts.
class AssetPaths {
public:
    // Every file the game loads at start or in play, relative to the data folder.
    static const std::vector<std::string>& RequiredFiles();
    // The first required file missing under root (a font may instead be in systemFonts); empty when all
    // are there.
    static std::string FirstMissing(const std::filesystem::path& root, const std::filesystem::path& systemFonts = {});
    static AssetLookup Find(const AssetSearch& search);
    // The search of this program: the environment, the packed folder, /proc/self/exe and the build's
    // settings.
    static AssetSearch ForThisProgram();
    // The icon handed to the window (a PNG under the data folder).
    static std::filesystem::path WindowIcon(const std::filesystem::path& root);
};
