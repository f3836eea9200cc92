/*
 * Carries out the social actions that arrive by name through Call, using the clipboard, the
 * browser and toasts. The links come from Settings at the moment of the call, so a changed setting
 * counts from the next press.
 */
#include "menus/DesktopSocialPlugin.hpp"

#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "notify/UINotificationManager.hpp"
#include "settings/Settings.hpp"
#include "settings/Language.hpp"

// Title, line break, message, then the link after a space: "A", "B" and "L" give "A", a new line
// and "B L". An empty link adds no trailing space.
std::string DesktopSocialPlugin::ShareText(const std::string& title, const std::string& msg, const std::string& link) {
    std::string text = title + "\n" + msg;
    if (!link.empty()) text += " " + link;
    return text;
}

void DesktopSocialPlugin::Toast(const std::string& msg) {
    if (UINotificationManager* n = UINotificationManager::I()) n->ShowToast(msg);
}

// `what` is only for the log. `noLink` arrives untranslated and is translated here, which is why
// the callers wrap it in N_ and not Tr.
void DesktopSocialPlugin::Open(std::string_view settingKey, const char* what, const char* noLink) {
    const std::string url = Settings::I().GetString(settingKey);
    if (url.empty()) {
        engine::Log::Infof("{}: no link set ({})", what, settingKey);
        Toast(Tr(noLink));
        return;
    }
    if (engine::Device::OpenUrl(url))
        Toast(Tr("Opened in your browser"));
    else
        Toast(Tr("Could not open the link"));
}

void DesktopSocialPlugin::Call(std::string_view method, const std::vector<std::string>& args) {
    if (method == "shareApp") {
        // Missing arguments become empty text, so a short list is never read past its end.
        const std::string title = args.size() > 0 ? args[0] : "";
        const std::string msg = args.size() > 1 ? args[1] : "";
        engine::Device::SetClipboardText(ShareText(title, msg, Settings::I().GetString(kShareUrl)));
        Toast(Tr("Copied to the clipboard: paste it to share"));
    } else if (method == "rateUs") {
        Open(kRateUrl, "RateUs", N_("Rating is not available yet"));
    } else if (method == "moreApps") {
        Open(kMoreAppsUrl, "MoreApps", N_("No other apps to show yet"));
    } else {
        engine::Log::Warningf("DesktopSocialPlugin: no action '{}'", method);
    }
}
