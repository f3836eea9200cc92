// The layer order of src/: docs/engine.md's "Layers" table is the rule, every #include line of the sources
// is checked against it; its "Engine layers" table is the rule inside src/engine/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

// Folder of src/ -> its layer, 1 at the ground.
using Layers = std::map<std::string, int>;

// The rows "| N | `folder` `folder` |" of a section ("## Layers", "## Engine layers").
Layers ReadLayers(const fs::path& doc, const std::string& section = "## Layers") {
    Layers layers;
    std::ifstream in(doc);
    std::string line;
    bool inSection = false;
    const std::regex row(R"(^\|\s*(\d+)\s*\|(.*)\|\s*$)");
    const std::regex folder("`([a-z_]+)`");
    while (std::getline(in, line)) {
        // Each "## " heading decides anew whether the rows below count, so the section ends at the
        // next one. The title must match exactly; a "### " heading does not start with "## " and
        // changes nothing.
        if (line.rfind("## ", 0) == 0) inSection = line == section;
        std::smatch m;
        // The first cell has to be a number, which leaves out the table's title and separator
        // rows. A document that cannot be opened gives an empty map, which is why the tests assert
        // that the map is not empty.
        if (!inSection || !std::regex_match(line, m, row)) continue;
        const int rank = std::stoi(m[1].str());
        const std::string cells = m[2].str();
        // All folders of a row share its rank. Only names in backquotes are taken, so other words
        // in the cell do no harm.
        for (std::sregex_iterator it(cells.begin(), cells.end(), folder), end; it != end; ++it)
            layers[(*it)[1].str()] = rank;
    }
    return layers;
}

struct Scan {
    std::vector<std::string> violations;  // "src/a/b.cpp:12: #include "x/y.hpp" ..."
    // Counted for each source file, even one whose folder has no layer.
    int files = 0;
    // Counts system and library headers too, but not the lines of files whose folder has no layer,
    // as those files are not read.
    int includes = 0;
};

bool IsSource(const fs::path& p) {
    static const char* const kinds[] = {".cpp", ".hpp", ".h", ".cc", ".hh", ".inl", ".ipp"};
    for (const char* k : kinds)
        if (p.extension() == k) return true;
    return false;
}

// "gameplay/B.hpp" gives "gameplay". A file directly in the root has a single component and gives
// an empty string, which has no row in the table, so CheckTree reports it.
std::string TopFolder(const fs::path& relative) {
    auto it = relative.begin();
    return (it != relative.end() && std::next(it) != relative.end()) ? it->string() : std::string();
}

// The tree an include names are resolved in: src/ (includes "gameplay/X.hpp") or src/engine/ (includes
// "engine/core/X.hpp", shown as "engine/core/").
struct Tree {
    fs::path root;
    std::string prefix;  // "" or "engine/"
};

// The folder of the tree an include names: a path next to the including file first, else the include's
// first component (after the tree's prefix) when that is a folder of the table. None for everything else
// (system and library headers, and for src/engine/ the rest of src/).
std::optional<std::string> TargetFolder(const Tree& tree, const fs::path& fileDir, const std::string& target,
                                        const Layers& layers) {
    // Resolved by text alone: "../scenes/D.hpp" included from src/online becomes src/scenes/D.hpp.
    const fs::path beside = (fileDir / target).lexically_normal();
    const fs::path rel = beside.lexically_relative(tree.root);
    // The file must exist, since a path like "gameplay/X.hpp" can also be joined to the includer's
    // folder without meaning anything there. A relative path that starts with ".." lies outside
    // the tree.
    if (fs::exists(beside) && !rel.empty() && *rel.begin() != "..") return TopFolder(rel);
    // For the engine tree this drops "gameplay/B.hpp"; for src/ the prefix is empty and matches
    // every include.
    if (target.compare(0, tree.prefix.size(), tree.prefix) != 0) return std::nullopt;
    const fs::path named(target.substr(tree.prefix.size()));
    // Asking the table keeps out names such as <gtest/gtest.h>, whose first component is no folder
    // of ours.
    if (named.begin() != named.end() && layers.count(named.begin()->string())) return named.begin()->string();
    return std::nullopt;
}

// Reads each source file below the root line by line and compares the layer of the file's folder
// with the layer of the folder each include names. With a prefix, the same check runs on that
// subfolder with its own table.
Scan CheckTree(const fs::path& srcRoot, const Layers& layers, const std::string& prefix = "") {
    const Tree tree{srcRoot / prefix, prefix};
    Scan scan;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(tree.root))
        if (e.is_regular_file() && IsSource(e.path())) files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the report stable, and the test below
    // compares the list of violations as a whole.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        ++scan.files;
        const fs::path rel = file.lexically_relative(tree.root);
        const std::string shown = "src/" + prefix + rel.generic_string();
        const std::string from = TopFolder(rel);
        const auto fromLayer = layers.find(from);
        // One violation for the file, and its includes are skipped, as there is no layer to
        // compare them with.
        if (fromLayer == layers.end()) {
            scan.violations.push_back(shown + ": its folder '" + prefix + from + "' has no row in docs/engine.md's layers");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        bool inComment = false;
        // The number is raised in the loop's header, so lines skipped with continue are counted
        // too and the reported line stays right.
        for (int number = 1; std::getline(in, line); ++number) {
            if (inComment) {
                const auto end = line.find("*/");
                if (end == std::string::npos) continue;
                inComment = false;
                // What follows the end of the comment is still checked as a line of its own.
                line = line.substr(end + 2);
            }
            const auto first = line.find_first_not_of(" \t");
            // Only a block comment that opens at the start of a line and does not close on it is
            // followed further. Includes after "//" need no handling, because the pattern wants #
            // as the first character after blanks.
            if (first != std::string::npos && line.compare(first, 2, "/*") == 0 && line.find("*/", first) == std::string::npos) {
                inComment = true;
                continue;
            }
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            // Counted before the target is known, so includes that lead out of the tree are in the
            // total.
            ++scan.includes;
            const auto to = TargetFolder(tree, file.parent_path(), m[2].str(), layers);
            if (!to) continue;
            const auto toLayer = layers.find(*to);
            // Only an include found next to its file can end here; one resolved by its first
            // component was already looked up in the table.
            if (toLayer == layers.end()) {
                scan.violations.push_back(shown + ":" + std::to_string(number) + ": " + m[0].str().substr(first) +
                                          " names the folder '" + prefix + *to + "', which has no layer");
            } else if (toLayer->second > fromLayer->second) {
                // Only a strictly higher layer is a violation, so folders of the same layer may
                // include each other. The substr drops the indentation of the include line from
                // the message.
                scan.violations.push_back(shown + ":" + std::to_string(number) + ": " + m[0].str().substr(first) +
                                          " reaches up from " + prefix + from + "/ (layer " +
                                          std::to_string(fromLayer->second) + ") to " + prefix + *to + "/ (layer " +
                                          std::to_string(toLayer->second) + ")");
            }
        }
    }
    return scan;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

const fs::path kSource = VORNEL_SOURCE_DIR;

TEST(Layers, TheTableSaysWhoMayIncludeWhom) {
    const Layers layers = ReadLayers(kSource / "docs" / "engine.md");
    ASSERT_FALSE(layers.empty()) << "docs/engine.md has no \"## Layers\" table";
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // Pairs allowed in both directions, such as gameplay and world, fix that the two share a
    // layer; a pair allowed one way and refused the other fixes their order.
    const Case cases[] = {
        {"engine", "engine", true},    {"engine", "settings", false}, {"settings", "engine", true},
        {"settings", "util", false},   {"util", "settings", true},    {"util", "gameplay", false},
        {"gameplay", "world", true},   {"world", "gameplay", true},   {"notify", "audio", true},
        {"online", "util", true},      {"online", "scenes", false},   {"persistence", "app", false},
        {"scenes", "gameplay", true},  {"scenes", "app", false},      {"app", "scenes", true},
        {"app", "engine", true},       {"menus", "input", true},
    };
    for (const Case& c : cases) {
        // Asserted first because at() throws for a folder the table does not have.
        ASSERT_TRUE(layers.count(c.from) && layers.count(c.to)) << c.from << " or " << c.to << " has no layer";
        EXPECT_EQ(layers.at(c.to) <= layers.at(c.from), c.allowed) << c.from << "/ including " << c.to << "/";
    }
    // Every folder of src/ stands in the table.
    for (const auto& e : fs::directory_iterator(kSource / "src"))
        if (e.is_directory()) {
            // A new folder without a row fails here, even before it holds a source file.
            EXPECT_TRUE(layers.count(e.path().filename().string())) << e.path().filename();
        }

    // The two tables number their layers separately, so ranks must not be compared across them:
    // app is layer 6 in src/ and layer 4 inside the engine.
    const Layers engine = ReadLayers(kSource / "docs" / "engine.md", "## Engine layers");
    ASSERT_FALSE(engine.empty()) << "docs/engine.md has no \"## Engine layers\" table";
    const Case inside[] = {
        {"core", "physics", true},  {"physics", "core", true}, {"core", "input", false}, {"core", "render", false},
        {"core", "app", false},     {"input", "render", true}, {"render", "ui", false},  {"audio", "ui", false},
        {"ui", "render", true},     {"ui", "app", false},      {"app", "ui", true},      {"app", "core", true},
        {"tween", "app", false},    {"prefs", "core", true},
    };
    for (const Case& c : inside) {
        ASSERT_TRUE(engine.count(c.from) && engine.count(c.to)) << c.from << " or " << c.to << " has no engine layer";
        EXPECT_EQ(engine.at(c.to) <= engine.at(c.from), c.allowed) << "engine/" << c.from << "/ including " << c.to << "/";
    }
    for (const auto& e : fs::directory_iterator(kSource / "src" / "engine"))
        if (e.is_directory()) {
            EXPECT_TRUE(engine.count(e.path().filename().string())) << "engine/" << e.path().filename().string();
        }
}

TEST(Layers, EveryIncludeOfTheSourcesKeepsTheOrder) {
    const Layers layers = ReadLayers(kSource / "docs" / "engine.md");
    ASSERT_FALSE(layers.empty());
    const Scan scan = CheckTree(kSource / "src", layers);
    // It read the tree, not an empty folder.
    EXPECT_GT(scan.files, 100);
    EXPECT_GT(scan.includes, 1000);
    EXPECT_TRUE(scan.violations.empty()) << "Includes against the layer order of docs/engine.md:\n"
                                         << Joined(scan.violations);

    // The engine's files are read a second time, now against their own table; the scan above saw
    // all of src/engine as one layer.
    const Scan inside = CheckTree(kSource / "src", ReadLayers(kSource / "docs" / "engine.md", "## Engine layers"), "engine/");
    EXPECT_GT(inside.files, 100);
    EXPECT_GT(inside.includes, 500);
    EXPECT_TRUE(inside.violations.empty()) << "Includes against the engine's layer order in docs/engine.md:\n"
                                           << Joined(inside.violations);
}

// The tree is made up but the table is the real one from docs/engine.md, so moving a folder to
// another layer there can change the texts expected here.
TEST(Layers, UpwardIncludesAreNamedWithFileLineAndInclude) {
    test::TempDir dir("vornel-layers");
    const fs::path src = dir.path / "src";
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((src / rel).parent_path());
        std::ofstream(src / rel) << text;
    };
    write("engine/core/A.hpp", "#pragma once\n#include <vector>\n#include \"gameplay/B.hpp\"\n");
    // Both of the first includes are allowed. The two of app/Program.hpp are commented out, one
    // with slashes and one in a block, and must not be reported.
    write("gameplay/B.hpp", "#pragma once\n#include \"notify/F.hpp\"\n#include \"settings/S.hpp\"\n"
                            "// #include \"app/Program.hpp\"\n/*\n#include \"app/Program.hpp\"\n*/\n");
    // Names no folder, so it is resolved beside the including file.
    write("notify/F.hpp", "#pragma once\n#include \"F2.hpp\"\n");
    write("notify/F2.hpp", "#pragma once\n");
    write("settings/S.hpp", "#pragma once\n");
    write("online/C.cpp", "#include \"../scenes/D.hpp\"\n\n  #  include <app/Program.hpp>\n");
    write("scenes/D.hpp", "#pragma once\n#include \"gameplay/B.hpp\"\n");
    write("app/Program.hpp", "#pragma once\n#include \"scenes/D.hpp\"\n");
    write("extras/K.cpp", "#include \"engine/core/A.hpp\"\n");
    const Layers layers = ReadLayers(kSource / "docs" / "engine.md");

    const Scan scan = CheckTree(src, layers);
    // In the sorted order of the paths. K.cpp appears once, for its folder alone; its include of
    // the engine is not judged.
    const std::vector<std::string> expected = {
        "src/engine/core/A.hpp:3: #include \"gameplay/B.hpp\" reaches up from engine/ (layer 1) to gameplay/ (layer 4)",
        "src/extras/K.cpp: its folder 'extras' has no row in docs/engine.md's layers",
        "src/online/C.cpp:1: #include \"../scenes/D.hpp\" reaches up from online/ (layer 4) to scenes/ (layer 5)",
        "src/online/C.cpp:3: #  include <app/Program.hpp> reaches up from online/ (layer 4) to app/ (layer 6)",
    };
    EXPECT_EQ(scan.violations, expected) << Joined(scan.violations);
    EXPECT_EQ(scan.files, 9);

    // Inside the engine: by path from src/ or beside the file; game headers are the other table's business.
    write("engine/core/E.cpp", "#include \"engine/app/App.hpp\"\n#include \"engine/physics/P.hpp\"\n"
                               "#include \"gameplay/B.hpp\"\n#include \"../render/R.hpp\"\n");
    // Core and physics share a layer, so this include and the one back from E.cpp are both in
    // order.
    write("engine/physics/P.hpp", "#pragma once\n#include \"engine/core/A.hpp\"\n");
    write("engine/render/R.hpp", "#pragma once\n#include \"engine/ui/W.hpp\"\n");
    write("engine/ui/W.hpp", "#pragma once\n#include \"../render/R.hpp\"\n#include \"engine/core/A.hpp\"\n");
    write("engine/app/App.hpp", "#pragma once\n#include \"engine/ui/W.hpp\"\n");
    write("engine/extras/X.hpp", "#pragma once\n");
    const Scan inside = CheckTree(src, ReadLayers(kSource / "docs" / "engine.md", "## Engine layers"), "engine/");
    const std::vector<std::string> expectedInside = {
        "src/engine/core/E.cpp:1: #include \"engine/app/App.hpp\" reaches up from engine/core/ (layer 1) to "
        "engine/app/ (layer 4)",
        "src/engine/core/E.cpp:4: #include \"../render/R.hpp\" reaches up from engine/core/ (layer 1) to "
        "engine/render/ (layer 2)",
        "src/engine/extras/X.hpp: its folder 'engine/extras' has no row in docs/engine.md's layers",
        "src/engine/render/R.hpp:2: #include \"engine/ui/W.hpp\" reaches up from engine/render/ (layer 2) to "
        "engine/ui/ (layer 3)",
    };
    EXPECT_EQ(inside.violations, expectedInside) << Joined(inside.violations);
    // The six files just written and A.hpp from above; nothing outside src/engine is visited.
    EXPECT_EQ(inside.files, 7);
}

}  // namespace
