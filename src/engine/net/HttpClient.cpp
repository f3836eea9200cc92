/*
 * Runs GET requests as curl easy handles on one multi handle. Get sets up a handle and files its
 * request in active_; Poll moves the transfers on, takes finished ones out through Finish and
 * Release, and then calls their completion handlers. With the loopback guard on, a request is
 * checked in Get, again before a name is resolved and again before a socket is opened. The two
 * later checks run inside curl, so they leave their reason in the request's guard_, where Finish
 * picks it up.
 */
#include "engine/net/HttpClient.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <mutex>
#include <optional>

#include "engine/core/Log.hpp"

namespace engine {

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small for curl");

namespace {
// curl needs its global setup before other use; call_once keeps it to a single run even when
// clients are built on several threads.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }
CURL* Easy(void* e) { return static_cast<CURL*>(e); }

// Why the address may not be fetched under the loopback guard; nullopt when it may. Addresses that are
// not web addresses or do not parse are left to curl, which refuses them without touching the network.
std::optional<std::string> OffLoopback(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "the address could not be read";
    std::optional<std::string> why;
    // The flags let unknown schemes parse, so the test below can pass them over, and give an
    // address without a scheme a guessed one: "localhost/x" is checked as http.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        const bool web = scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
        if (web) {
            if (curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) why = "the address has no host";
            else if (!HttpClient::IsLoopbackHost(host)) why = std::string("host \"") + host + "\" is not this machine";
        }
        // Strings from curl_url_get belong to the caller. curl_free accepts null, so a part that
        // was not fetched needs no test.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return why;
}

// Judges the numeric address about to be connected to, so a local-looking name that resolves
// elsewhere is still caught. Unix sockets count as local; other families do not.
bool IsLoopbackAddress(const sockaddr* a) {
    if (a->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(a);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (a->sa_family == AF_INET6) {
        const in6_addr& in6 = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&in6)) return true;
        return IN6_IS_ADDR_V4MAPPED(&in6) && in6.s6_addr[12] == 127;
    }
    return a->sa_family == AF_UNIX;
}
}  // namespace

namespace {
// Under the guard the resolver is not started for a host off this machine (a redirect's), and no
// socket is opened to an address off it.
int GuardResolve(void*, void*, void* state) {
    auto* g = static_cast<detail::HttpGuardState*>(state);
    char* url = nullptr;
    // After a redirect the effective URL is the new target, so each hop is judged by its own host.
    // If it cannot be read, GuardSocket still decides.
    if (curl_easy_getinfo(Easy(g->easy), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
        if (auto why = OffLoopback(url)) {
            g->refusal = *why;
            // A nonzero return makes curl abort the transfer.
            return 1;
        }
    }
    return 0;
}

curl_socket_t GuardSocket(void* state, curlsocktype, curl_sockaddr* a) {
    if (!IsLoopbackAddress(&a->addr)) {
        static_cast<detail::HttpGuardState*>(state)->refusal = "a connection to an address off this machine";
        return CURL_SOCKET_BAD;
    }
    // This callback replaces curl's own socket creation, so it has to open the socket itself.
    return ::socket(a->family, a->socktype, a->protocol);
}
}  // namespace

HttpClient::HttpClient() {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("HTTP: could not create the transfer queue; requests will fail");
}

HttpClient::~HttpClient() {
    while (!active_.empty()) Cancel(*active_.begin()->second);
    // Easy handles must leave the multi handle before it is destroyed, hence the cancelling first.
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::string HttpClient::Escape(std::string_view text) {
    // curl takes the length as an int, so a longer text gives an empty result, as a curl failure
    // does.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    // libcurl ignores the handle argument since 7.82.
    char* out = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!out) return {};
    std::string s(out);
    curl_free(out);
    return s;
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
    std::shared_ptr<HttpRequest> req(new HttpRequest(std::move(url)));
    // A request that cannot start is returned already done, not as null. It is not put in active_,
    // so Poll does not handle it.
    auto failNow = [&](std::string why) {
        req->done_ = true;
        req->transferError_ = std::move(why);
        return req;
    };
    if (req->url_.empty()) return failNow("No URL given");
    // Read once, so the check here and the curl hooks below agree for this request even if the
    // guard is switched in between.
    const bool guarded = LoopbackOnly();
    if (guarded) {
        if (auto why = OffLoopback(req->url_)) {
            req->guard_.refusal = *why;
            ReportRefusal(*req);
            return failNow("Refused: " + *why);
        }
    }
    if (!multi_) return failNow("HTTP transfers are unavailable");
    CURL* easy = curl_easy_init();
    if (!easy) return failNow("Could not create an HTTP transfer");
    req->easy_ = easy;
    req->maxBody_ = maxBody_;
    static const std::string agent = UserAgent();

    curl_easy_setopt(easy, CURLOPT_URL, req->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Only web addresses: a URL from a settings file must not reach files or other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    // The total limit includes connecting: with the defaults, a connect that takes 4 s leaves 11 s
    // for the rest.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    // Keeps curl from using signals for timeouts, which could disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl keeps raw pointers into the request from here on. The shared_ptr in active_ keeps it
    // alive while the transfer runs, even if the caller drops its own.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, req->errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, req.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, req.get());
    if (guarded) {
        req->guard_.easy = easy;
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_FUNCTION, &GuardResolve);
        curl_easy_setopt(easy, CURLOPT_RESOLVER_START_DATA, &req->guard_);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &GuardSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &req->guard_);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");  // a proxy from the environment is off this machine
    }

    if (CURLMcode mc = curl_multi_add_handle(Multi(multi_), easy); mc != CURLM_OK) {
        curl_easy_cleanup(easy);
        req->easy_ = nullptr;
        return failNow(curl_multi_strerror(mc));
    }
    req->client_ = this;
    active_.emplace(easy, req);
    return req;
}

// Removal from the multi handle must come before the cleanup. active_ is left alone: Poll erases
// the entry before it calls Finish.
void HttpClient::Release(HttpRequest& r) {
    if (r.easy_) {
        curl_multi_remove_handle(Multi(multi_), Easy(r.easy_));
        curl_easy_cleanup(Easy(r.easy_));
    }
    r.easy_ = nullptr;
    r.client_ = nullptr;
    r.done_ = true;
}

// Reads the results out of the easy handle before Release frees it. transferOk_ speaks of the
// transfer only: a 404 that arrives whole gives status_ 404 and transferOk_ true.
void HttpClient::Finish(const std::shared_ptr<HttpRequest>& req, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(Easy(req->easy_), CURLINFO_RESPONSE_CODE, &status);
    req->status_ = status;
    req->transferOk_ = code == CURLE_OK;
    // curl reports a refusal only as a general failure, so the guard's reason goes first and
    // overrides curl's result.
    if (!req->guard_.refusal.empty()) {
        req->transferOk_ = false;
        req->transferError_ = "Refused: " + req->guard_.refusal;
        ReportRefusal(*req);
    } else if (req->tooLarge_) {
        req->transferError_ = "Response body larger than " + std::to_string(req->maxBody_) + " bytes";
    } else if (code != CURLE_OK) {
        // curl does not fill the buffer for every error; the general text for the code stands in.
        req->transferError_ = req->errorBuffer_[0] ? req->errorBuffer_.data() : curl_easy_strerror(code);
    }
    Release(*req);
}

void HttpClient::Poll() {
    // A handler that calls Poll returns here at once; a nested pass would change finished_ while
    // the loop below walks it.
    if (active_.empty() || polling_) return;
    polling_ = true;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;  // msg dies with the handle's removal
        auto it = active_.find(easy);
        if (it == active_.end()) continue;
        // Holds the request past the erase, which drops the map's reference, so Finish still has a
        // live object.
        auto req = std::move(it->second);
        active_.erase(it);
        Finish(req, result);
        finished_.push_back(std::move(req));
    }
    // Callbacks run after curl is done with its queue, so they may start or cancel requests.
    for (auto& req : finished_) {
        // Moved out first, so a handler that touches the request's own list does not disturb this
        // loop.
        auto callbacks = std::move(req->callbacks_);
        req->callbacks_.clear();
        for (auto& cb : callbacks) {
            // An exception that escaped would skip the remaining handlers and leave polling_ true,
            // and later Poll calls would do nothing.
            try {
                cb(*req);
            } catch (const std::exception& e) {
                Log::Errorf("HTTP completion handler for {} failed: {}", req->url_, e.what());
            } catch (...) {
                Log::Errorf("HTTP completion handler for {} failed", req->url_);
            }
        }
    }
    finished_.clear();
    polling_ = false;
}

// Returns false for a null request and when time runs out; the transfer is not cancelled then and
// goes on with later polls.
bool HttpClient::PollUntilDone(const std::shared_ptr<HttpRequest>& request, std::chrono::milliseconds timeout) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + timeout;
    while (request && !request->Done()) {
        Poll();
        if (request->Done()) break;
        auto now = clock::now();
        // With no active transfers, more waiting could not finish the request, for instance one
        // that belongs to another client.
        if (now >= deadline || active_.empty()) break;
        // Sleeps in slices of about 20 ms. The cast below drops fractions, so 0.4 ms left would
        // become 0 and spin; the added 1 makes it a real wait.
        auto wait = std::min<clock::duration>(deadline - now, std::chrono::milliseconds(20));
        curl_multi_poll(Multi(multi_), nullptr, 0,
                        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()) + 1,
                        nullptr);
    }
    return request && request->Done();
}

}  // namespace engine
