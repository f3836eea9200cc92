#pragma once

#include <string>

// What the build says about itself: the version label and the analytics hits read it.
struct AppInfo {
    // The program's own version, as --version prints it.
    static inline const std::string BundleVersion = VORNEL_VERSION;
    static inline const std::string ProductName = "Vornel";
    // The package identifier in reverse-domain form ("app.bundle_id").
    static std::string BundleIdentifier();
};
