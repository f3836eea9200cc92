/*
 * Covers running without a window: screenshots are refused with a warning, and the clock is the
 * engine's own real time.
 */
#include "engine/app/Platform.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

bool NullPlatform::SaveScreenshot(const std::filesystem::path& file) {
    Log::Warningf("screenshot {}: nothing is rendered without a window or the offscreen renderer", file.string());
    return false;
}

double NullPlatform::NowSeconds() { return Time::realtimeSinceStartup(); }

}  // namespace engine
