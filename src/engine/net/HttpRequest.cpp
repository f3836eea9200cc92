/*
 * Holds one GET and its outcome. The write callbacks fill the body, status line and headers as
 * data arrives, the client sets the outcome flags, and Ok, Error and Header read the result.
 * Handlers wait in a queue until the request is done.
 */
#include "engine/net/HttpRequest.hpp"

#include <exception>
#include <strings.h>

#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"

namespace engine {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

HttpRequest::~HttpRequest() = default;

bool HttpRequest::Ok() const { return done_ && transferOk_ && status_ >= 200 && status_ < 300; }

std::string HttpRequest::Error() const {
    if (!done_) return {};
    // Tested before the transfer result, because cancelling leaves transferOk_ false without
    // writing transferError_.
    if (cancelled_) return "Cancelled";
    if (!transferOk_) return transferError_;
    if (status_ < 200 || status_ >= 300) return "HTTP " + std::to_string(status_);
    return {};
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
    // Sizes must match first, since strncasecmp only looks at k.size() characters. With repeated
    // headers the first one wins.
    for (const auto& [k, v] : headers_)
        if (k.size() == name.size() && strncasecmp(k.data(), name.data(), k.size()) == 0) return v;
    return std::nullopt;
}

void HttpRequest::OnDone(Callback callback) {
    if (!callback || cancelled_) return;
    if (!done_) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    // A handler added after completion runs inside this call, so its exceptions are logged here
    // instead of reaching the caller.
    try {
        callback(*this);
    } catch (const std::exception& e) {
        Log::Errorf("HTTP completion handler for {} failed: {}", url_, e.what());
    } catch (...) {
        Log::Errorf("HTTP completion handler for {} failed", url_);
    }
}

void HttpRequest::Cancel() {
    if (done_) return;
    if (client_) client_->Cancel(*this);
}

std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    std::size_t n = size * count;
    // Checked before appending, so a chunk is taken whole or not at all: with a limit of 10 and 8
    // bytes held, 3 more are refused and the body stays at 8.
    if (r->body_.size() + n > r->maxBody_) {
        r->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    r->body_.append(data, n);
    return n;
}

std::size_t HttpRequest::WriteHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    std::size_t n = size * count;
    std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): keep only the last one's headers.
        r->statusLine_ = line;
        r->headers_.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        r->headers_.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return n;
}

}  // namespace engine
