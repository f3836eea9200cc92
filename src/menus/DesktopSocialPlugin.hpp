#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "online/SocialPlugin.hpp"

// The sharing plug-in's three actions on a desktop: sharing copies the text (with the app's link
// from the settings) to the clipboard, rating and more apps open their links in the browser. Each
// tells the player what happened on a toast; with no link set nothing is opened.
class DesktopSocialPlugin : public SocialPlugin::JavaObject {
public:
    static constexpr std::string_view kShareUrl = "app.share_url";
    static constexpr std::string_view kRateUrl = "app.rate_url";
    static constexpr std::string_view kMoreAppsUrl = "app.more_apps_url";

    void Call(std::string_view method, const std::vector<std::string>& args) override;

    // The text ShareApp puts on the clipboard.
    static std::string ShareText(const std::string& title, const std::string& msg, const std::string& link);

private:
    static void Open(std::string_view settingKey, const char* what, const char* noLink);
    static void Toast(const std::string& msg);
};
