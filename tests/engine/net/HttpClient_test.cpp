/*
 * Drives HttpClient over real sockets on this machine: a loopback server with a few fixed routes,
 * and peers that refuse the connection or stay silent. A fixture test starts a request with Get,
 * which returns a shared request object before the transfer is over, and then usually polls the
 * client until that object reports Done. After that it reads the status, body, headers and error
 * text. The escaping and host tests call static helpers and transfer nothing. A guard set for the
 * whole suite makes the client refuse hosts off this machine.
 */
#include "engine/net/HttpClient.hpp"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"
#include "support/LoopbackServer.hpp"
#include "support/NetworkSandbox.hpp"

using engine::HttpClient;
using engine::HttpRequest;
using namespace std::chrono_literals;

namespace {

// The routes the client's tests need, on the shared loopback server; the last User-Agent is kept.
class Routes {
public:
    // The returned handler captures this, so the Routes object has to outlive the server it is
    // given to. The mutex lets UserAgent() be read on a different thread from the handler's.
    test::LoopbackServer::Reply Reply() {
        return [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/hello") {
                {
                    std::lock_guard lock(mutex_);
                    userAgent_ = req.get_header_value("User-Agent");
                }
                res.set_header("X-Vornel-Test", "yes");
                res.set_content("hello world", "text/plain");
            } else if (req.path == "/missing") {
                res.status = 404;
                res.set_content("nope", "text/plain");
            } else if (req.path == "/redirect") {
                res.set_redirect("/hello");
            } else if (req.path == "/loop") {
                res.set_redirect("/loop");
            } else if (req.path == "/away") {
                res.set_redirect(req.get_param_value("to"));
            } else {
                res.status = 404;
            }
        };
    }
    std::string UserAgent() {
        std::lock_guard lock(mutex_);
        return userAgent_;
    }

private:
    std::mutex mutex_;
    std::string userAgent_;
};

using test::SilentPeer;

class HttpClientTest : public ::testing::Test {
protected:
    // The process stays on this machine, as every test program's does.
    static void SetUpTestSuite() { test::NetworkSandbox::GuardProcess(); }
    // Members are destroyed in reverse order: client, then server, then routes. The handler's
    // captured pointer therefore stays valid for as long as the server exists.
    Routes routes;
    test::LoopbackServer server{routes.Reply()};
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
    // Header lookup ignores case: the server sent X-Vornel-Test, and both spellings find it.
    EXPECT_EQ(req->Header("x-vornel-test"), "yes");
    EXPECT_EQ(req->Header("X-VORNEL-TEST"), "yes");
    EXPECT_EQ(req->Header("Content-Type"), "text/plain");
    EXPECT_FALSE(req->Header("X-Absent"));
    // With start 0, rfind can match only at the beginning, so this is a prefix test that leaves
    // the reason phrase open.
    EXPECT_EQ(req->StatusLine().rfind("HTTP/1.1 200", 0), 0u) << req->StatusLine();
    EXPECT_EQ(routes.UserAgent(), std::string("vornel/") + VORNEL_VERSION);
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
    // The /loop route redirects to itself, so that request ends only when the client stops
    // following. The last answer's 302 then stays as the status.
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
        // A part without characters would be found in any text, so such a case compares the whole
        // error instead.
        if (*c.errorPart) EXPECT_NE(req->Error().find(c.errorPart), std::string::npos) << c.path << ": " << req->Error();
        else EXPECT_EQ(req->Error(), "") << c.path;
    }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
    // Nothing answers this request, so Status() stays 0, and the error must not take the "HTTP
    // 404" form that an answered request gets.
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
    // Both limits lie far below the 10 s at which the loop gives up, so a time-out that never
    // fires fails the Done check instead of hanging the test.
    client.SetTimeouts(300ms, 300ms);
    auto req = client.Get(silent.Url());
    int polls = 0;
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!req->Done() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        ++polls;
        // A pause of 1 ms leaves room for at most about 300 polls in 300 ms; asking for more than
        // 30 gives a slow machine a factor of ten.
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(req->Done());
    EXPECT_FALSE(req->Ok());
    EXPECT_EQ(req->Status(), 0);
    EXPECT_NE(req->Error().find("timed out"), std::string::npos) << req->Error();
    // A blocking Poll would have covered the whole 0.3 s in a handful of calls.
    EXPECT_GT(polls, 30);
}

TEST_F(HttpClientTest, CancelStopsTheTransferWithoutCallingBack) {
    SilentPeer silent(true);
    auto req = client.Get(silent.Url());
    bool called = false;
    req->OnDone([&](const HttpRequest&) { called = true; });
    // This Poll lets the client work on the transfer before Cancel. The Poll after Cancel gives a
    // callback that was still queued its chance to run, and none may.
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
    // The returned pointer dies with this statement, so the client itself has to keep the request
    // alive. One success leaves done at 1, a failure adds 100 and a repeated callback makes it 2,
    // so the final check tells them apart.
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
    // The body of /hello is 11 bytes, so a limit of 4 turns an otherwise good answer into an
    // error.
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
    // Escaping works on bytes: the UTF-8 pair C3 A9 becomes %C3%A9. A space becomes %20, not a
    // plus sign.
    const std::pair<const char*, const char*> cases[] = {
        {"a b&c", "a%20b%26c"},
        {"", ""},
        {"\xC3\xA9", "%C3%A9"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"x=1?y/z#", "x%3D1%3Fy%2Fz%23"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(HttpClient::Escape(in), out) << in;
}

TEST(HttpClientLoopbackHost, OnlyThisMachine) {
    // Addresses across the 127 block count, as do the bracketed URL form and the IPv4-mapped one.
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1", "[::1]", "::ffff:127.0.0.1"})
        EXPECT_TRUE(HttpClient::IsLoopbackHost(host)) << host;
    for (const char* host : {"", "example.com", "localhost.example.com", "128.0.0.1", "10.0.0.1", "::2", "[::]",
                             "127.0.0.1.example.com", "0x7f000001"})
        EXPECT_FALSE(HttpClient::IsLoopbackHost(host)) << host;
}

// Under the guard an address off this machine is refused before any look-up or connection, loudly;
// loopback addresses work as before, and a redirect off the machine is stopped too.
TEST_F(HttpClientTest, TheGuardRefusesAddressesOffThisMachine) {
    ASSERT_TRUE(HttpClient::LoopbackOnly());
    struct Case {
        std::string url;
        const char* why;
    };
    const Case cases[] = {
        {"https://example.com/", "\"example.com\" is not this machine"},
        {"http://203.0.113.7:8080/x", "\"203.0.113.7\" is not this machine"},
        {"example.com/no-scheme", "\"example.com\" is not this machine"},
        {server.Url("/away?to=http://192.0.2.1/"), "\"192.0.2.1\" is not this machine"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        std::shared_ptr<HttpRequest> req;
        // A refusal raises a GoogleTest failure of its own. The macro absorbs exactly one
        // non-fatal failure with this text, raised on this thread, and fails if there is none.
        EXPECT_NONFATAL_FAILURE(
            {
                req = client.Get(c.url);
                client.PollUntilDone(req, 5s);
            },
            "a request left this machine");
        ASSERT_TRUE(req->Done()) << c.url;
        EXPECT_FALSE(req->Ok()) << c.url;
        EXPECT_NE(req->Error().find("Refused: "), std::string::npos) << c.url << ": " << req->Error();
        EXPECT_NE(req->Error().find(c.why), std::string::npos) << c.url << ": " << req->Error();
        // The log carries the URL given to Get, also for /away, where the refused host is the
        // redirect's target.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HTTP: refused " + c.url)) << c.url;
    }
    auto ok = client.Get("http://localhost:" + server.Host().substr(server.Host().rfind(':') + 1) + "/hello");
    ASSERT_TRUE(client.PollUntilDone(ok, 5s));
    EXPECT_TRUE(ok->Ok()) << ok->Error();
}
