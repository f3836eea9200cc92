// Where LogFile writes, the same on every platform (the browser's LogFile keeps no file but names it alike).
#include <cstdlib>
#include <string>

#include "engine/core/LogFile.hpp"

namespace engine {
namespace fs = std::filesystem;

fs::path LogFile::DefaultPath(std::string_view app) {
    const std::string name = std::string(app) + ".log";
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state && fs::path(state).is_absolute())
        return fs::path(state) / app / name;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "state" / app / name;
    return {};
}

fs::path LogFile::previousPath() const {
    fs::path p = options_.path;
    p += ".1";
    return p;
}

}  // namespace engine
