#pragma once
#include <exception>
#include <memory>
#include <string>

#include "engine/app/SdlPlatform.hpp"

namespace test {

// An SDL platform on the offscreen driver that draws only the screenshots asked for, as a headless run
// does; null, with the reason in `why`, where none can be made (the test then skips).
inline std::unique_ptr<engine::SdlPlatform> OffscreenPlatform(std::string& why) {
    engine::SdlPlatformOptions po;
    po.offscreen = true;
    po.renderEveryFrame = false;
    try {
        return std::make_unique<engine::SdlPlatform>(po);
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

}  // namespace test
