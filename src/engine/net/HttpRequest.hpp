#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpClient;
struct HttpFetchEvents;

namespace detail {
// What the loopback guard's curl hooks see of a request (HttpClient::SetLoopbackOnly).
struct HttpGuardState {
    void* easy = nullptr;  // CURL*
    std::string refusal;   // why the guard stopped it; empty when it did not
};
}  // namespace detail

// One GET request of an HttpClient. It finishes while the frame loop polls the client; a routine
// awaits it by waiting until Done(). The client keeps it alive until it is done, so a caller may
// drop its pointer and forget the request.
class HttpRequest {
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(const HttpRequest&)>;

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    const std::string& Url() const { return url_; }
    bool Done() const { return done_; }
    // The transfer worked and the status is 2xx.
    bool Ok() const;
    // 0 until a response arrives (and for transfers that failed before one did).
    long Status() const { return status_; }
    // Empty when Ok(); else curl's description, "HTTP 404" for a bad status, or "Cancelled".
    std::string Error() const;
    bool Cancelled() const { return cancelled_; }

    // Body, headers and status line of the last response (after redirects).
    const std::string& Body() const { return body_; }
    const HeaderList& Headers() const { return headers_; }
    std::optional<std::string> Header(std::string_view name) const;  // name without regard to case
    const std::string& StatusLine() const { return statusLine_; }  // e.g. "HTTP/1.1 200 OK"

    // Called once on the frame loop when the request finishes; at once if it already has.
    // Not called for a cancelled request.
    void OnDone(Callback callback);
    // Stops the transfer; the request is then done, not ok, and its callbacks are dropped.
    void Cancel();

private:
    friend class HttpClient;
    friend struct HttpFetchEvents;
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    HttpClient* client_ = nullptr;
    void* easy_ = nullptr;  // CURL* (the browser's client: its emscripten_fetch_t*)
    std::chrono::steady_clock::time_point started_{};  // the browser's client keeps its own time limits
    std::string body_;
    HeaderList headers_;
    std::string statusLine_;
    std::string transferError_;
    detail::HttpGuardState guard_;
    long status_ = 0;
    bool done_ = false;
    bool transferOk_ = false;
    bool cancelled_ = false;
    bool tooLarge_ = false;
    std::size_t maxBody_ = 0;
    std::vector<Callback> callbacks_;
    std::array<char, 256> errorBuffer_{};  // CURL_ERROR_SIZE
};

}  // namespace engine
