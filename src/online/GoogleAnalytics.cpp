#include "online/GoogleAnalytics.hpp"

#include "settings/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/render/Screen.hpp"
#include "online/AppInfo.hpp"
#include "persistence/D.hpp"

using engine::HttpClient;

void GoogleAnalytics::Start() { Prepare(); }

// Filled on start; a caller that logs before then gets the same values.
void GoogleAnalytics::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    screenRes = std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height);
    clientID = engine::Device::DeviceId();
    propertyID = D::GoogleAnalyticPropertyID::GetAppStoreSpecific(D::TargetAppStore);
    appVersion = AppInfo::BundleVersion;
    bundleID = AppInfo::BundleIdentifier();
    appName = AppInfo::ProductName;

    host_ = Settings::I().GetString("analytics.host");
    while (!host_.empty() && host_.back() == '/') host_.pop_back();
    if (host_.empty())
        engine::Log::Info("Analytics off: no \"analytics.host\" is set, so app views are not sent");
    else if (propertyID.empty())
        engine::Log::Infof("Analytics off: no property id for {} in \"analytics.property_ids\", so app views are not sent",
                           D::AppStoreName(D::TargetAppStore));
    on_ = !host_.empty() && !propertyID.empty();
}

std::string GoogleAnalytics::HitUrl(std::string_view title) {
    Prepare();
    if (!on_) return {};
    // Every value is escaped: ids from the settings file must not be able to add parameters.
    auto e = [](std::string_view s) { return HttpClient::Escape(s); };
    std::string url = host_ + "/collect?v=1&ul=en-us&t=appview";
    url += "&sr=" + e(screenRes);
    url += "&an=" + e(appName);
    url += "&a=099981805";
    url += "&tid=" + e(propertyID);
    url += "&aid=" + e(bundleID);
    url += "&cid=" + e(clientID);
    url += "&_u=.sB";
    url += "&av=" + e(appVersion);
    url += "&_v=ma1b3";
    url += "&cd=" + e(title);
    url += "&qt=2500&z=185";
    return url;
}

void GoogleAnalytics::LogScreen(std::string_view title) {
    std::string url = HitUrl(title);
    if (url.empty()) return;
    HttpClient::Instance().Get(std::move(url));
}

engine::Routine GoogleAnalytics::GetDebugInfo(std::shared_ptr<engine::HttpRequest> request) {
    if (!request) co_return;
    // The frame holds the request; g++ 12 destroys a lambda temporary's captures twice in a
    // co_await expression, so the condition captures only a plain pointer.
    co_await engine::WaitUntil([r = request.get()] { return r->Done(); });
    if (!request->Ok()) {
        engine::Log::Warning(request->Error());
    } else if (request->StatusLine().empty()) {
        engine::Log::Warning("Event failed to send to Google");
    } else if (request->StatusLine() == "HTTP/1.1 200 OK") {
        engine::Log::Info("GA Success");
    } else {
        engine::Log::Warning(request->StatusLine());
    }
}
