/*
 * Splits web addresses into scheme and host and decides from the host's text alone, without a name
 * lookup, whether it is the local machine. OffLoopbackUrl passes the address through SplitUrl and
 * hands the host to IsLoopbackHost. PercentEscape stands apart from that path. None of the
 * functions keeps state, so the order of calls does not matter.
 */
#include "engine/net/HttpAddress.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <cctype>

#include "engine/net/HttpClient.hpp"

namespace engine {

bool HttpClient::IsLoopbackHost(std::string_view host) {
    if (host.size() == 9 && strncasecmp(host.data(), "localhost", 9) == 0) return true;
    // inet_pton accepts no brackets, and SplitUrl leaves them on: "[::1]" becomes "::1" here.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string h(host);
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

namespace detail {

std::optional<UrlParts> SplitUrl(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    UrlParts parts;
    for (char c : url.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return std::nullopt;
        parts.scheme += static_cast<char>(std::tolower(u));
    }
    std::string_view rest = url.substr(colon + 1);
    if (!rest.starts_with("//")) return std::nullopt;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Userinfo ends at the last '@' of the authority: "me:pw@[::1]:80" leaves "[::1]:80", and the
    // host becomes "[::1]".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.host = authority.substr(0, close + 1);
    } else {
        parts.host = authority.substr(0, authority.find(':'));
    }
    return parts;
}

std::optional<std::string> OffLoopbackUrl(std::string_view url) {
    const auto parts = SplitUrl(url);
    if (!parts) return "the address could not be read";
    if (parts->scheme != "http" && parts->scheme != "https") return std::nullopt;
    if (parts->host.empty()) return "the address has no host";
    if (!HttpClient::IsLoopbackHost(parts->host)) return "host \"" + parts->host + "\" is not this machine";
    return std::nullopt;
}

std::string PercentEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // isalnum follows the locale; the 0x80 limit makes sure bytes of multi-byte UTF-8
        // characters are escaped.
        if (std::isalnum(u) && u < 0x80) {
            out += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes "%20".
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace detail
}  // namespace engine
