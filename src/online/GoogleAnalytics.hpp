#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.hpp"
#include "util/Singleton.hpp"

namespace engine {
class HttpRequest;
}

// Reports named app views to the analytics service, one fire-and-forget GET per view.
// Off (nothing is sent, one information line says why) without "analytics.host" or without a
// property id for the target store in "analytics.property_ids". Reached through I().
class GoogleAnalytics : public Singleton<GoogleAnalytics> {
public:
    std::string propertyID;
    std::string bundleID;
    std::string appName;
    std::string appVersion;
    std::string screenRes;
    std::string clientID;

    void Start() override;

    // Starts the request and returns at once; its outcome is not observed.
    void LogScreen(std::string_view title);
    // Waits for a hit's request and logs how it went. Nothing starts it; kept for debugging.
    engine::Routine GetDebugInfo(std::shared_ptr<engine::HttpRequest> request);

    // The hit's address for a title ("" while off).
    std::string HitUrl(std::string_view title);

private:
    void Prepare();

    std::string host_;
    bool prepared_ = false;
    bool on_ = false;
};
