#pragma once

#include <string>

// What the build says about itself: the version label and the analytics hits read it.
struct AppInfo {
    static inline const std::string BundleVersion = "1.0.0.19";
    static inline const std::string ProductName = "Vornel";
    // The package identifier in reverse-domain form ("app.bundle_id").
    static std::string BundleIdentifier();
};
