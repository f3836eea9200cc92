#include <gtest/gtest.h>

#include <fstream>

#include "app/AssetPaths.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

void MakeData(const fs::path& root, const std::string& skip = "") {
    for (const auto& f : AssetPaths::RequiredFiles()) {
        if (f == skip) continue;
        fs::create_directories((root / f).parent_path());
        std::ofstream(root / f) << "x";
    }
}

}  // namespace

// An installed tree (prefix/bin/vornel, prefix/share/vornel), a VORNEL_DATA_DIR copy and a source tree,
// each complete, incomplete or absent; the table names the folder that must win or the failure.
TEST(AssetPaths, SearchOrderAndFailures) {
    // Dangling: the variable names a folder that does not exist.
    enum State { Absent, Dangling, Incomplete, Complete };
    struct Case {
        const char* name;
        State env, installed, source;
        const char* expect;               // "env", "installed", "source", or "" for a failure
        std::vector<std::string> inError;  // fragments the failure message must hold
        State packed = Absent;             // the folder packed into a browser build
    };
    const std::string firstMissing = AssetPaths::RequiredFiles().back();
    const std::vector<Case> cases{
        {"installed copy wins over the source tree", Absent, Complete, Complete, "installed", {}},
        {"variable wins over the installed copy", Complete, Complete, Complete, "env", {}},
        {"no installed copy: the source tree", Absent, Absent, Complete, "source", {}},
        {"incomplete installed copy is final", Absent, Incomplete, Complete, "", {"share/vornel", firstMissing}},
        {"variable naming a missing folder is final", Dangling, Complete, Complete, "", {"/env (VORNEL_DATA_DIR): not a folder"}},
        {"incomplete variable folder is final", Incomplete, Complete, Complete, "", {"VORNEL_DATA_DIR", firstMissing}},
        {"nothing anywhere names every folder", Absent, Absent, Absent, "", {"share/vornel", "beside the program", "source tree"}},
        {"incomplete source tree", Absent, Absent, Incomplete, "", {"source tree", firstMissing}},
        {"packed folder wins over the installed copy", Absent, Complete, Complete, "packed", {}, Complete},
        {"variable wins over the packed folder", Complete, Complete, Complete, "env", {}, Complete},
        {"incomplete packed folder is final", Absent, Complete, Complete, "", {"(packed)", firstMissing}, Incomplete},
        {"missing packed folder is final", Absent, Complete, Complete, "", {"packed data folder is missing"}, Dangling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp("assetpaths");
        const fs::path prefix = tmp.path / "prefix", env = tmp.path / "env", src = tmp.path / "src" / "assets",
                       packed = tmp.path / "packed";
        fs::create_directories(prefix / "bin");
        auto make = [&](State s, const fs::path& dir) {
            if (s == Complete) MakeData(dir);
            if (s == Incomplete) MakeData(dir, firstMissing);
        };
        make(c.env, env);
        make(c.installed, prefix / "share" / "vornel");
        make(c.source, src);
        make(c.packed, packed);

        AssetSearch search;
        search.executable = prefix / "bin" / "vornel";
        search.besideExecutable = "../share/vornel";
        search.sourceTree = src;
        if (c.env != Absent) search.dataDirEnv = env;
        if (c.packed != Absent) search.packed = packed;

        const AssetLookup got = AssetPaths::Find(search);
        const std::string want = c.expect;
        if (want.empty()) {
            EXPECT_FALSE(got.ok());
            EXPECT_TRUE(got.root.empty());
            for (const auto& frag : c.inError) EXPECT_NE(got.error.find(frag), std::string::npos) << got.error;
        } else {
            ASSERT_TRUE(got.ok()) << got.error;
            const fs::path expected = want == "env"         ? env
                                      : want == "installed" ? prefix / "share" / "vornel"
                                      : want == "packed"    ? packed
                                                            : src;
            EXPECT_EQ(fs::weakly_canonical(got.root), fs::weakly_canonical(expected));
        }
    }
}

// Without /proc the program's own folder is unknown: the failure says so instead of naming no folder.
TEST(AssetPaths, UnknownProgramPathIsNamed) {
    AssetSearch search;
    search.besideExecutable = "../share/vornel";
    const AssetLookup got = AssetPaths::Find(search);
    EXPECT_FALSE(got.ok());
    EXPECT_NE(got.error.find("program's own path is unknown"), std::string::npos) << got.error;
}

// A data folder without fonts/ (the Debian package) takes the fonts from the system's font folder; a font
// in neither place fails, naming both and the package that brings it.
TEST(AssetPaths, FontsFromTheSystemFolder) {
    struct Case {
        const char* name;
        bool systemFolderSearched;
        std::vector<std::string> systemFonts;  // files in the system font folder
        bool ok;
    };
    const std::vector<Case> cases{
        {"both fonts in the system folder", true, {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, true},
        {"the bold font missing everywhere", true, {"DejaVuSans.ttf"}, false},
        {"no system folder searched", false, {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp("assetfonts");
        const fs::path data = tmp.path / "prefix" / "share" / "vornel", fonts = tmp.path / "dejavu";
        MakeData(data);
        fs::remove_all(data / "fonts");
        fs::create_directories(fonts);
        for (const auto& f : c.systemFonts) std::ofstream(fonts / f) << "x";

        AssetSearch search;
        search.executable = tmp.path / "prefix" / "bin" / "vornel";
        search.besideExecutable = "../share/vornel";
        if (c.systemFolderSearched) search.systemFonts = fonts;
        const AssetLookup got = AssetPaths::Find(search);
        EXPECT_EQ(got.ok(), c.ok) << got.error;
        if (c.ok) continue;
        const std::string missing = c.systemFolderSearched ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
        EXPECT_NE(got.error.find(missing), std::string::npos) << got.error;
        if (c.systemFolderSearched) {
            EXPECT_NE(got.error.find(fonts.string()), std::string::npos) << got.error;
            EXPECT_NE(got.error.find("fonts-dejavu-core"), std::string::npos) << got.error;
        }
    }
}

// The real source tree holds every file the lookup asks for, so a developer build always starts.
TEST(AssetPaths, SourceTreeIsComplete) {
    EXPECT_EQ(AssetPaths::FirstMissing(VORNEL_SOURCE_ASSETS), "");
    EXPECT_TRUE(fs::is_regular_file(AssetPaths::WindowIcon(VORNEL_SOURCE_ASSETS)));
}

// The program itself: a relocated copy of the data is taken from VORNEL_DATA_DIR, a broken one stops the
// start with exit code 1 and a message naming the folder and the missing file.
TEST(AssetPaths, ProgramExitsOneOnIncompleteData) {
    test::TempDir tmp("assetprog");
    MakeData(tmp.path, "words.txt");
    const std::string cmd = "cd / && VORNEL_DATA_DIR='" + tmp.path.string() + "' '" + VORNEL_TEST_BIN +
                            "' --headless --frames 1 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find(tmp.path.string()), std::string::npos) << out;
    EXPECT_NE(out.find("words.txt"), std::string::npos) << out;
}
