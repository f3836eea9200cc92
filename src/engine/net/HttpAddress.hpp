#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

// The parts of a web address the browser's client checks itself (libcurl does this on the desktop).
struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // without userinfo and port; an IPv6 address keeps its brackets
};

// "scheme://[userinfo@]host[:port][/...]"; nothing for text that is not such an absolute address.
std::optional<UrlParts> SplitUrl(std::string_view url);

// Why the loopback guard refuses the address; nothing when it may be fetched. Only http and https
// addresses are looked at (the browser's client refuses every other scheme before this).
std::optional<std::string> OffLoopbackUrl(std::string_view url);

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX, as curl_easy_escape does.
std::string PercentEscape(std::string_view text);

}  // namespace engine::detail
