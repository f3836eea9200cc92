#include "support/ProcessSandbox.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace test {
namespace {
struct Sandbox {
    fs::path root;
    pid_t owner = 0;

    Sandbox() {
        const char* tmp = std::getenv("TMPDIR");
        const fs::path base = tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
        std::string tmpl = (base / "vornel-tests-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror(("ProcessSandbox: cannot make " + tmpl).c_str());
            std::abort();
        }
        root = tmpl;
        owner = ::getpid();
        const struct {
            const char* var;
            const char* dir;
        } folders[] = {{"HOME", "home"},
                       {"XDG_DATA_HOME", "home/.local/share"},
                       {"XDG_CONFIG_HOME", "home/.config"},
                       {"XDG_STATE_HOME", "home/.local/state"},
                       {"XDG_CACHE_HOME", "home/.cache"},
                       {"TMPDIR", "tmp"}};
        for (const auto& f : folders) {
            const fs::path dir = root / f.dir;
            fs::create_directories(dir);
            ::setenv(f.var, dir.c_str(), 1);
        }
        std::atexit([] { Instance().Remove(); });
    }

    // Only the process that made the folder removes it: a forked child shares the path. A temporary
    // file still there belongs to a test that did not clean up after itself, which fails the program.
    void Remove() const {
        if (::getpid() != owner) return;
        std::error_code ec;
        bool leftovers = false;
        for (const auto& e : fs::directory_iterator(root / "tmp", ec)) {
            // The sound server's client keeps its runtime folder here when no device was asked for.
            if (e.path().filename().string().rfind("pulse-", 0) == 0) continue;
            std::fprintf(stderr, "ProcessSandbox: a test left %s behind\n", e.path().filename().c_str());
            leftovers = true;
        }
        fs::remove_all(root, ec);
        if (ec) std::fprintf(stderr, "ProcessSandbox: cannot remove %s: %s\n", root.c_str(), ec.message().c_str());
        if (leftovers) ::_exit(1);
    }

    // Never destroyed: the removal at exit still needs the path.
    static Sandbox& Instance() {
        static Sandbox* s = new Sandbox();
        return *s;
    }
};

// Made before main, before any test can look at its environment.
[[maybe_unused]] const bool kMade = (Sandbox::Instance(), true);
}  // namespace

const fs::path& ProcessSandbox::Root() { return Sandbox::Instance().root; }

}  // namespace test
