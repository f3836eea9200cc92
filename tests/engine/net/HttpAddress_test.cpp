/*
 * Checks the engine's address helpers against libcurl and against fixed tables. SplitUrl must read
 * the same scheme and host as libcurl's URL parser, OffLoopbackUrl must give a reason for an
 * address that leaves this machine, and PercentEscape must match HttpClient::Escape byte for byte.
 */
#include "engine/net/HttpAddress.hpp"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpClient.hpp"

using engine::detail::OffLoopbackUrl;
using engine::detail::PercentEscape;
using engine::detail::SplitUrl;

// The browser's client checks addresses itself: the host it reads is the one libcurl reads.
TEST(HttpAddress, SplitsAsCurlDoes) {
    for (const char* url : {"http://example.com/", "https://Example.COM:8443/a?b#c", "http://user:pw@127.0.0.1:80/x",
                            "http://[::1]:8080/", "HTTPS://localhost", "http://a.b@c.d/e@f", "http://host?x=1",
                            "http://host#frag", "ftp://files.example.org/pub"}) {
        const auto parts = SplitUrl(url);
        ASSERT_TRUE(parts) << url;
        CURLU* u = curl_url();
        // The flag lets libcurl parse schemes it was built without, so the ftp address doesn't
        // depend on the build.
        ASSERT_EQ(curl_url_set(u, CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME), CURLUE_OK) << url;
        char* host = nullptr;
        char* scheme = nullptr;
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        EXPECT_EQ(parts->host, host) << url;
        EXPECT_EQ(parts->scheme, scheme) << url;
        curl_free(host);
        curl_free(scheme);
        curl_url_cleanup(u);
    }
    // Not absolute addresses: the browser would read them against the page's own.
    for (const char* url : {"", "example.com/x", "/relative", "//host/x", "1http://x", "http:/x", "http://[::1"})
        EXPECT_FALSE(SplitUrl(url)) << url;
}

TEST(HttpAddress, LoopbackGuardCases) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8080/x", nullptr},
        {"https://localhost/", nullptr},
        {"http://[::1]/", nullptr},
        {"http://127.0.0.1@example.com/", "host \"example.com\" is not this machine"},
        {"https://example.com/", "host \"example.com\" is not this machine"},
        {"http://localhost.example.com/", "host \"localhost.example.com\" is not this machine"},
        {"http:///path", "the address has no host"},
        {"example.com", "the address could not be read"},
        {"ftp://example.com/", nullptr},  // not a web address: refused before the guard is asked
    };
    for (auto& [url, why] : cases) {
        const auto got = OffLoopbackUrl(url);
        if (why) {
            ASSERT_TRUE(got) << url;
            EXPECT_EQ(*got, why) << url;
        } else {
            // The message is built on failure alone, when got holds a value to print.
            EXPECT_FALSE(got) << url << ": " << *got;
        }
    }
}

// Every byte, as libcurl escapes it (the desktop's Escape).
TEST(HttpAddress, PercentEscapeMatchesCurl) {
    // Appended byte by byte, so the zero byte is part of the string and doesn't end it.
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    // The second text becomes a%20b%26c%3D%C3%A9~: UTF-8 is escaped per byte and the tilde stays.
    for (const std::string& text : {all, std::string("a b&c=\xC3\xA9~"), std::string()})
        EXPECT_EQ(PercentEscape(text), engine::HttpClient::Escape(text));
}
