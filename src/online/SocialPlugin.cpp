#include "online/SocialPlugin.hpp"

// The program runs on desktops only: there is no Java bridge to create the plug-in through, so
// Initialize leaves mSocialPlugin empty and the buttons do nothing.
void SocialPlugin::Initialize() {}

void SocialPlugin::RateUs() {
    if (mSocialPlugin) mSocialPlugin->Call("rateUs", {});
}

void SocialPlugin::MoreApps() {
    if (mSocialPlugin) mSocialPlugin->Call("moreApps", {});
}

void SocialPlugin::ShareApp(const std::string& title, const std::string& msg) {
    if (mSocialPlugin) mSocialPlugin->Call("shareApp", {title, msg});
}
