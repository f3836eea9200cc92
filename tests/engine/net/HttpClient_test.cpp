#include "engine/net/HttpClient.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

using engine::HttpClient;
using engine::HttpRequest;
using namespace std::chrono_literals;

namespace {

// A loopback web server on a port chosen by the system.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                userAgent_ = req.get_header_value("User-Agent");
            }
            res.set_header("X-Vornel-Test", "yes");
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string UserAgent() {
        std::lock_guard lock(mutex_);
        return userAgent_;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string userAgent_;
};

// A TCP socket on a loopback port. Listening, it accepts connections (through the kernel's
// backlog) and never answers; not listening, connections to it are refused.
class SilentPeer {
public:
    explicit SilentPeer(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (listening) listen(fd_, 8);
    }
    ~SilentPeer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    // A proxy set in the environment must not take the loopback requests.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1,localhost", 1); }
    LoopbackServer server;
    HttpClient client;
};

}  // namespace

TEST_F(HttpClientTest, OkResponseWithBodyAndHeaders) {
    auto req = client.Get(server.Url("/hello"));
    EXPECT_FALSE(req->Done());  // returns at once
    int calls = 0;
    const HttpRequest* seen = nullptr;
    req->OnDone([&](const HttpRequest& r) {
        ++calls;
        seen = &r;
    });
    ASSERT_TRUE(client.PollUntilDone(req, 5s));
    EXPECT_TRUE(req->Ok());
    EXPECT_EQ(req->Status(), 200);
    EXPECT_EQ(req->Error(), "");
    EXPECT_EQ(req->Body(), "hello world");
    EXPECT_EQ(req->Header("x-vornel-test"), "yes");
    EXPECT_EQ(req->Header("X-VORNEL-TEST"), "yes");
    EXPECT_EQ(req->Header("Content-Type"), "text/plain");
    EXPECT_FALSE(req->Header("X-Absent"));
    EXPECT_EQ(req->StatusLine().rfind("HTTP/1.1 200", 0), 0u) << req->StatusLine();
    EXPECT_EQ(server.UserAgent(), std::string("vornel/") + VORNEL_VERSION);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, req.get());
    EXPECT_EQ(client.ActiveCount(), 0u);

    bool late = false;
    req->OnDone([&](const HttpRequest&) { late = true; });  // already done: called at once
    EXPECT_TRUE(late);
    client.Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, StatusAndRedirectCases) {
    struct Case {
        const char* path;
        bool ok;
        long status;
        const char* body;
        const char* errorPart;
    };
    const Case cases[] = {
        {"/missing", false, 404, "nope", "HTTP 404"},
        {"/redirect", true, 200, "hello world", ""},
        {"/loop", false, 302, "", "redirect"},
    };
    for (const auto& c : cases) {
        auto req = client.Get(server.Url(c.path));
        ASSERT_TRUE(client.PollUntilDone(req, 5s)) << c.path;
        EXPECT_EQ(req->Ok(), c.ok) << c.path;
        EXPECT_EQ(req->Status(), c.status) << c.path;
        EXPECT_EQ(req->Body(), c.body) << c.path;
        if (*c.errorPart) EXPECT_NE(req->Error().find(c.errorPart), std::string::npos) << c.path << ": " << req->Error();
        else EXPECT_EQ(req->Error(), "") << c.path;
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
    SilentPeer closed(false);
    auto req = client.Get(closed.Url());
    ASSERT_TRUE(client.PollUntilDone(req, 5s));
    EXPECT_FALSE(req->Ok());
    EXPECT_EQ(req->Status(), 0);
    EXPECT_FALSE(req->Error().empty());
    EXPECT_EQ(req->Error().find("HTTP "), std::string::npos) << req->Error();
}

TEST_F(HttpClientTest, SilentServerEndsInTheTimeoutWhilePollReturnsAtOnce) {
    SilentPeer silent(true);
    client.SetTimeouts(1s, 1s);
    auto req = client.Get(silent.Url());
    int polls = 0;
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!req->Done() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        ++polls;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(req->Done());
    EXPECT_FALSE(req->Ok());
    EXPECT_EQ(req->Status(), 0);
    EXPECT_NE(req->Error().find("timed out"), std::string::npos) << req->Error();
    // A blocking Poll would have covered the whole second in a handful of calls.
    EXPECT_GT(polls, 100);
}

TEST_F(HttpClientTest, CancelStopsTheTransferWithoutCallingBack) {
    SilentPeer silent(true);
    auto req = client.Get(silent.Url());
    bool called = false;
    req->OnDone([&](const HttpRequest&) { called = true; });
    client.Poll();
    req->Cancel();
    EXPECT_TRUE(req->Done());
    EXPECT_TRUE(req->Cancelled());
    EXPECT_FALSE(req->Ok());
    EXPECT_EQ(req->Error(), "Cancelled");
    EXPECT_EQ(client.ActiveCount(), 0u);
    client.Poll();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ForgottenRequestStillCompletes) {
    int done = 0;
    client.Get(server.Url("/hello"))->OnDone([&](const HttpRequest& r) { done += r.Ok() ? 1 : 100; });
    auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (client.ActiveCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(done, 1);
}

TEST_F(HttpClientTest, RefusedAddressesAndOversizeBodies) {
    struct Case {
        std::string url;
        const char* errorPart;
    };
    client.SetMaxBodyBytes(4);
    const Case cases[] = {
        {"", "No URL"},
        {"file:///etc/hostname", "Protocol"},
        {"ftp://127.0.0.1/", "Protocol"},
        {server.Url("/hello"), "larger than 4 bytes"},
    };
    for (const auto& c : cases) {
        auto req = client.Get(c.url);
        ASSERT_TRUE(client.PollUntilDone(req, 5s)) << c.url;
        EXPECT_FALSE(req->Ok()) << c.url;
        EXPECT_NE(req->Error().find(c.errorPart), std::string::npos) << c.url << ": " << req->Error();
    }
}

TEST(HttpClientEscape, EscapesQueryValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b&c", "a%20b%26c"},
        {"", ""},
        {"\xC3\xA9", "%C3%A9"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"x=1?y/z#", "x%3D1%3Fy%2Fz%23"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(HttpClient::Escape(in), out) << in;
}
