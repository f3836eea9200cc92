#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/HttpRequest.hpp"

namespace engine {

struct HttpFetchEvents;

// HTTP GET on libcurl's multi interface, driven from the frame loop: Get() returns at once and
// Poll(), called once per frame, moves every transfer on without blocking. No thread needed.
// In the browser (net/web/HttpClient.cpp) the same interface runs on its fetch: the transfers go on
// between frames and Poll() hands the finished ones over, so callbacks still run on the frame loop.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // cancels what is still running
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client the app polls.
    static HttpClient& Instance();

    std::shared_ptr<HttpRequest> Get(std::string url);
    void Poll();
    // For tools and tests: polls (sleeping in curl's wait, not spinning) until the request is
    // done or the time is up. Returns Done(). The browser cannot wait: there it polls once.
    bool PollUntilDone(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds timeout);
    std::size_t ActiveCount() const { return active_.size(); }

    // Apply to requests started afterwards. Defaults: connect 5 s, total 15 s, body 16 MiB.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    void SetMaxBodyBytes(std::size_t bytes) { maxBody_ = bytes; }

    // Percent-escapes a text for use as a query value (UTF-8 bytes, reserved characters as %XX).
    static std::string Escape(std::string_view text);
    static std::string UserAgent();

    // Loopback only (tests and benchmarks): every client of the process refuses a request whose host,
    // or whose connection after a redirect, is not this machine. The request fails at once, an error
    // is logged and `onRefusal` (if any) hears the address and why. An empty function turns it off.
    using RefusalHandler = std::function<void(const std::string& url, const std::string& why)>;
    static void SetLoopbackOnly(RefusalHandler onRefusal);
    static bool LoopbackOnly();
    // "localhost", 127.0.0.0/8 or ::1 (with or without brackets).
    static bool IsLoopbackHost(std::string_view host);

private:
    friend class HttpRequest;
    friend struct HttpFetchEvents;  // the browser's fetch callbacks
    void Finish(const std::shared_ptr<HttpRequest>& request, int curlCode);
    void Cancel(HttpRequest& request);
    void Release(HttpRequest& request);
    static void ReportRefusal(const HttpRequest& request);

    void* multi_ = nullptr;  // CURLM*
    std::unordered_map<void*, std::shared_ptr<HttpRequest>> active_;
    std::vector<std::shared_ptr<HttpRequest>> finished_;
    std::chrono::milliseconds connectTimeout_{5000};
    std::chrono::milliseconds totalTimeout_{15000};
    std::size_t maxBody_ = 16u << 20;
    bool polling_ = false;
};

}  // namespace engine
