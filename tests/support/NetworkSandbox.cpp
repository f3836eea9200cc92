/*
 * Swaps the settings that hold web addresses for a refusing loopback address and puts the old
 * values back on destruction. The constructor installs the process-wide guard first, then saves,
 * then overwrites. Sandboxes share one port and one guard, which both outlast them, so nested ones
 * must end in reverse order.
 */
#include "support/NetworkSandbox.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

#include "engine/net/HttpClient.hpp"
#include "settings/Settings.hpp"

namespace test {
namespace {
// A TCP socket bound to a loopback port and never listening: connections to it are refused at once,
// and no server of a test can take the port while the process holds it.
int RefusingPort() {
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        // Port 0, left by the zeroed address, lets the system choose; getsockname then reads back
        // which port it chose.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            std::fprintf(stderr, "NetworkSandbox: no loopback port to refuse connections on; port 1 instead\n");
            return 1;
        }
        return static_cast<int>(ntohs(a.sin_port));  // the socket stays open until the process ends
    }();
    return port;
}
}  // namespace

const std::vector<std::string>& NetworkSandbox::NetworkSettings() {
    static const std::vector<std::string> keys = {"net.probe_url", "analytics.host", "dictionary.host",
                                                  "menus.other_game_url"};
    return keys;
}

std::string NetworkSandbox::RefusingHost() { return "http://127.0.0.1:" + std::to_string(RefusingPort()); }

void NetworkSandbox::GuardProcess() {
    if (engine::HttpClient::LoopbackOnly()) return;
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    engine::HttpClient::SetLoopbackOnly([](const std::string& url, const std::string& why) {
        // Null between tests, for example in a benchmark, where there is no test to fail, so the
        // process aborts instead.
        if (::testing::UnitTest::GetInstance()->current_test_info()) {
            ADD_FAILURE() << "a request left this machine: " << url << " (" << why
                          << "); point the setting at a test::LoopbackServer";
            return;
        }
        std::fprintf(stderr, "NetworkSandbox: a request left this machine: %s (%s)\n", url.c_str(), why.c_str());
        std::abort();
    });
}

NetworkSandbox::NetworkSandbox() {
    GuardProcess();
    Settings& settings = Settings::I();
    // Only keys present in the defaults are saved, so a key added to NetworkSettings needs a
    // default to be restored.
    for (const auto& item : Settings::Defaults().items()) saved_.emplace_back(item.key(), settings.Get(item.key()));
    const std::string host = RefusingHost();
    for (const std::string& key : NetworkSettings()) settings.Set(key, key == "net.probe_url" ? host + "/" : host);
}

NetworkSandbox::~NetworkSandbox() {
    Settings& settings = Settings::I();
    for (auto& [key, value] : saved_) settings.Set(key, std::move(value));
}

}  // namespace test
