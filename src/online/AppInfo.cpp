/*
 * Reads the package identifier from the settings anew on each call.
 */
#include "online/AppInfo.hpp"

#include "settings/Settings.hpp"

std::string AppInfo::BundleIdentifier() { return Settings::I().GetString("app.bundle_id"); }
