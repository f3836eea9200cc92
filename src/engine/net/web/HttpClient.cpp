// The browser's HttpClient: the same interface on Emscripten's fetch (an asynchronous XMLHttpRequest; no
// thread, no synchronous request). The browser finishes transfers between frames; Poll() hands them over.
#include "engine/net/HttpClient.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/net/HttpAddress.hpp"

// Emscripten 3.1's emscripten_fetch_close() frees a running fetch without stopping its request, whose
// later events would then write into freed memory: a transfer is stopped here first.
EM_JS(void, vornel_fetch_abort, (unsigned id), {
    var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    if (xhr) xhr.abort();
});

// The address of the last response (after redirects); 0 when unknown. The caller frees it.
EM_JS(char*, vornel_fetch_response_url, (unsigned id), {
    var xhr = (typeof Fetch !== 'undefined' && Fetch.xhrs) ? Fetch.xhrs[id - 1] : null;
    if (!xhr || !xhr.responseURL) return 0;
    var n = lengthBytesUTF8(xhr.responseURL) + 1;
    var p = _malloc(n);
    if (p) stringToUTF8(xhr.responseURL, p, n);
    return p;
});

namespace engine {

namespace {
using Clock = std::chrono::steady_clock;

emscripten_fetch_t* Fetch(void* f) { return static_cast<emscripten_fetch_t*>(f); }

long Millis(Clock::duration d) { return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

// "Name: value\r\n" lines as the response's headers.
HttpRequest::HeaderList ParseHeaders(std::string_view text) {
    HttpRequest::HeaderList out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        out.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return out;
}
}  // namespace

// The fetch callbacks reach the client through the fetch's user data; a request the client no longer
// holds (stopped, or the client gone) is not looked at.
struct HttpFetchEvents {
    static HttpClient* Client(emscripten_fetch_t* f) { return static_cast<HttpClient*>(f->userData); }

    static void Done(emscripten_fetch_t* f, bool loaded) {
        HttpClient* client = Client(f);
        if (!client) return;
        auto it = client->active_.find(f);
        if (it == client->active_.end()) return;
        auto req = std::move(it->second);
        client->active_.erase(it);
        HttpRequest& r = *req;
        r.status_ = f->status;
        if (f->status > 0) {
            r.statusLine_ = "HTTP " + std::to_string(f->status);
            if (f->statusText[0]) r.statusLine_ += std::string(" ") + f->statusText;
            if (const size_t n = emscripten_fetch_get_response_headers_length(f); n > 0) {
                std::string text(n, '\0');
                emscripten_fetch_get_response_headers(f, text.data(), n);
                text.resize(std::strlen(text.c_str()));
                r.headers_ = ParseHeaders(text);
            }
        }
        std::string refusal;
        if (HttpClient::LoopbackOnly()) {
            // The browser follows redirects itself; a last address off this machine is refused.
            if (char* url = vornel_fetch_response_url(f->id)) {
                if (auto why = detail::OffLoopbackUrl(url)) refusal = *why;
                std::free(url);
            }
        }
        const Clock::duration took = Clock::now() - r.started_;
        if (!refusal.empty()) {
            r.transferOk_ = false;
            r.guard_.refusal = refusal;
            r.transferError_ = "Refused: " + refusal;
        } else if (r.tooLarge_ || f->numBytes > r.maxBody_) {
            r.tooLarge_ = true;
            r.transferOk_ = false;
            r.transferError_ = "Response body larger than " + std::to_string(r.maxBody_) + " bytes";
        } else if (loaded || f->status > 0) {
            // An answer with a bad status is a working transfer, as on the desktop.
            r.transferOk_ = true;
            if (f->data && f->numBytes) r.body_.assign(f->data, static_cast<size_t>(f->numBytes));
        } else if (took >= client->totalTimeout_) {
            r.transferError_ = "Operation timed out after " + std::to_string(Millis(took)) + " milliseconds";
        } else {
            r.transferError_ = "Could not reach " + r.url_ + " (network error, or the server does not allow this page)";
        }
        Stop(r);
        if (!refusal.empty()) HttpClient::ReportRefusal(r);
        client->finished_.push_back(std::move(req));
    }

    // Ends the browser's side of a request: its transfer stopped if it runs, the fetch freed.
    static void Stop(HttpRequest& r) {
        if (!r.easy_) return;
        emscripten_fetch_t* f = Fetch(r.easy_);
        r.easy_ = nullptr;
        f->userData = nullptr;  // emscripten_fetch_close() reports a running fetch as failed: not to us
        if (f->readyState != 4) vornel_fetch_abort(f->id);
        emscripten_fetch_close(f);
    }

    static void OnSuccess(emscripten_fetch_t* f) { Done(f, true); }
    static void OnError(emscripten_fetch_t* f) { Done(f, false); }
    // The body limit holds while the body arrives: the transfer stops as soon as it is passed.
    static void OnProgress(emscripten_fetch_t* f) {
        HttpClient* client = Client(f);
        if (!client) return;
        auto it = client->active_.find(f);
        if (it == client->active_.end()) return;
        HttpRequest& r = *it->second;
        if (f->totalBytes > r.maxBody_ || f->dataOffset + f->numBytes > r.maxBody_) {
            r.tooLarge_ = true;
            Done(f, false);
        }
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    while (!active_.empty()) Cancel(*active_.begin()->second);
}

std::string HttpClient::Escape(std::string_view text) { return detail::PercentEscape(text); }

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
    std::shared_ptr<HttpRequest> req(new HttpRequest(std::move(url)));
    auto failNow = [&](std::string why) {
        req->done_ = true;
        req->transferError_ = std::move(why);
        return req;
    };
    if (req->url_.empty()) return failNow("No URL given");
    // Only absolute web addresses: a relative one would be fetched from the page's own server.
    const auto parts = detail::SplitUrl(req->url_);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https"))
        return failNow("Only http and https addresses can be fetched");
    if (HttpClient::LoopbackOnly()) {
        if (auto why = detail::OffLoopbackUrl(req->url_)) {
            req->guard_.refusal = *why;
            ReportRefusal(*req);
            return failNow("Refused: " + *why);
        }
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<long long>(totalTimeout_.count(), 1));
    attr.onsuccess = &HttpFetchEvents::OnSuccess;
    attr.onerror = &HttpFetchEvents::OnError;
    attr.onprogress = &HttpFetchEvents::OnProgress;
    attr.userData = this;
    req->maxBody_ = maxBody_;
    req->started_ = Clock::now();
    req->client_ = this;
    emscripten_fetch_t* f = emscripten_fetch(&attr, req->url_.c_str());
    if (!f) {
        req->client_ = nullptr;
        return failNow("Could not start an HTTP transfer");
    }
    // The browser reports nothing before this returns: its events come between frames.
    req->easy_ = f;
    active_.emplace(f, req);
    return req;
}

void HttpClient::Release(HttpRequest& r) {
    HttpFetchEvents::Stop(r);
    r.client_ = nullptr;
    r.done_ = true;
}

void HttpClient::Finish(const std::shared_ptr<HttpRequest>& req, int) { Release(*req); }

void HttpClient::Poll() {
    if (polling_) return;
    polling_ = true;
    // The time limits: a request without an answer's headers by the connect limit, or unfinished by the
    // total, ends here (the browser's own timeout is only the total one).
    const auto now = Clock::now();
    std::vector<emscripten_fetch_t*> late;
    for (auto& [f, req] : active_) {
        const auto took = now - req->started_;
        if (took >= totalTimeout_ || (Fetch(f)->readyState < 2 && took >= connectTimeout_)) late.push_back(Fetch(f));
    }
    for (emscripten_fetch_t* f : late) {
        auto it = active_.find(f);
        if (it == active_.end()) continue;
        auto req = std::move(it->second);
        active_.erase(it);
        const bool connecting = f->readyState < 2 && now - req->started_ < totalTimeout_;
        req->transferError_ = std::string(connecting ? "Connection timed out after " : "Operation timed out after ") +
                              std::to_string(Millis(now - req->started_)) + " milliseconds";
        HttpFetchEvents::Stop(*req);
        finished_.push_back(std::move(req));
    }
    // Requests the browser finished since the last frame are done now, and their callbacks run here,
    // so they may start or cancel requests.
    auto finished = std::move(finished_);
    finished_.clear();
    for (auto& req : finished) {
        if (req->cancelled_) continue;
        Finish(req, 0);
        auto callbacks = std::move(req->callbacks_);
        req->callbacks_.clear();
        for (auto& cb : callbacks) {
            try {
                cb(*req);
            } catch (const std::exception& e) {
                Log::Errorf("HTTP completion handler for {} failed: {}", req->url_, e.what());
            } catch (...) {
                Log::Errorf("HTTP completion handler for {} failed", req->url_);
            }
        }
    }
    polling_ = false;
}

bool HttpClient::PollUntilDone(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds) {
    Poll();
    return request && request->Done();
}

}  // namespace engine
