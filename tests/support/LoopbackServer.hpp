#pragma once
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test {

// A web server on a loopback port chosen by the system. Every GET is recorded with its raw target
// (path and query as sent) and answered by `reply` (200 "ok" by default).
class LoopbackServer {
public:
    using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LoopbackServer(Reply reply = nullptr) : reply_(std::move(reply)) {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        // One request per connection: no idle connection of a client holds up stop().
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(req.target);
            }
            if (reply_) reply_(req, res);
            else res.set_content("ok", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>", and an address on it.
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Host() + path; }
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    size_t Count() {
        std::lock_guard lock(mutex_);
        return targets_.size();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    Reply reply_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

// A loopback TCP port that either refuses connections (not listening) or accepts them into the
// kernel's backlog and never answers (listening).
class SilentPeer {
public:
    explicit SilentPeer(bool listening) {
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (listening) ::listen(fd_, 8);
    }
    ~SilentPeer() { ::close(fd_); }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url() const { return Host() + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace test
