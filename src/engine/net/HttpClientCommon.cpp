// What HttpClient does the same way on every platform (the desktop's curl and the browser's fetch).
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

namespace {
struct LoopbackGuard {
    bool on = false;
    HttpClient::RefusalHandler onRefusal;
};
LoopbackGuard& Guard() {
    static LoopbackGuard guard;
    return guard;
}
}  // namespace

void HttpClient::SetLoopbackOnly(RefusalHandler onRefusal) {
    Guard().on = static_cast<bool>(onRefusal);
    Guard().onRefusal = std::move(onRefusal);
}

bool HttpClient::LoopbackOnly() { return Guard().on; }

void HttpClient::ReportRefusal(const HttpRequest& r) {
    Log::Errorf("HTTP: refused {}: {} (only loopback addresses are allowed here)", r.url_, r.guard_.refusal);
    if (Guard().onRefusal) Guard().onRefusal(r.url_, r.guard_.refusal);
}

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

// In the browser the page sends its own User-Agent (a page may not set one); this names the program in logs.
std::string HttpClient::UserAgent() { return std::string("vornel/") + VORNEL_VERSION; }

void HttpClient::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    connectTimeout_ = connect;
    totalTimeout_ = total;
}

void HttpClient::Cancel(HttpRequest& r) {
    auto it = active_.find(r.easy_);
    std::shared_ptr<HttpRequest> keep;  // the map may hold the last reference
    if (it != active_.end()) {
        keep = it->second;
        active_.erase(it);
    }
    Release(r);
    r.cancelled_ = true;
    r.callbacks_.clear();
}

}  // namespace engine
