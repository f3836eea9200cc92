#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace test {

// Keeps tests and benchmarks off the network. While one lives, every setting that names a service
// points at a loopback port that refuses connections (a test that needs an answer points its setting
// at a LoopbackServer after that), and every setting comes back as it was when it ends. From the first
// one on, the process's HTTP clients refuse any address off this machine: such a request fails the
// running test (outside a test, the process stops with a message).
class NetworkSandbox {
public:
    NetworkSandbox();
    ~NetworkSandbox();
    NetworkSandbox(const NetworkSandbox&) = delete;
    NetworkSandbox& operator=(const NetworkSandbox&) = delete;

    // The settings whose values are fetched or opened as web addresses.
    static const std::vector<std::string>& NetworkSettings();
    // "http://127.0.0.1:<port>": nothing listens there for as long as the process runs.
    static std::string RefusingHost();
    // Turns the HTTP clients' loopback guard on for the rest of the process (once is enough).
    static void GuardProcess();

private:
    std::vector<std::pair<std::string, nlohmann::ordered_json>> saved_;
};

}  // namespace test
