#pragma once
#include <filesystem>

namespace test {

// Every test program runs in a private folder of its own, made before main and removed when the
// process ends: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_CACHE_HOME and TMPDIR point
// into it, so neither the tests nor the programs they start (which inherit the environment) read or
// write the user's own files, and every temporary file lands where it is swept away.
class ProcessSandbox {
public:
    // The private folder; HOME is Root()/home, TMPDIR Root()/tmp, and so on.
    static const std::filesystem::path& Root();
};

}  // namespace test
