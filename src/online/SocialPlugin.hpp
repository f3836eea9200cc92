#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Bridges the main menu's rate, more-apps and share buttons to the app's own Android plug-in
// class "com.quorvan.socialplugin.SocialPlugin". Elsewhere no plug-in object is made and every
// operation does nothing.
class SocialPlugin {
public:
    static constexpr std::string_view kPluginClass = "com.quorvan.socialplugin.SocialPlugin";

    // A plug-in object reached through the platform's Java bridge.
    class JavaObject {
    public:
        virtual ~JavaObject() = default;
        virtual void Call(std::string_view method, const std::vector<std::string>& args) = 0;
    };

    std::unique_ptr<JavaObject> mSocialPlugin;

    void Initialize();
    void RateUs();
    void MoreApps();
    void ShareApp(const std::string& title, const std::string& msg);

};
