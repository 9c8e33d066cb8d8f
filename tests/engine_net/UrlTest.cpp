#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Good {
    const char* text;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
    const char* host_header;
};

TEST(UrlTest, SplitsTheAddressesTheClientsUse) {
    const Good cases[] = {
        {"wss://game.example.org/ws/gameServer", "wss", "game.example.org", 443, "/ws/gameServer",
         "game.example.org"},
        {"WSS://127.0.0.1:8443/ws/gameServer", "wss", "127.0.0.1", 8443, "/ws/gameServer",
         "127.0.0.1:8443"},
        {"ws://localhost:80", "ws", "localhost", 80, "/", "localhost"},
        {"https://cdn.example.org/version.txt?v=2#top", "https", "cdn.example.org", 443,
         "/version.txt?v=2", "cdn.example.org"},
        {"http://[::1]:8080/a", "http", "::1", 8080, "/a", "[::1]:8080"},
        {"https://host?x=1", "https", "host", 443, "/?x=1", "host"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = ParseUrl(c.text);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->HostHeader(), c.host_header);
    }
}

TEST(UrlTest, RefusesWhatIsNotAUsableAddress) {
    const char* bad[] = {
        "",
        "game.example.org/ws/gameServer",  // no scheme
        "ftp://example.org/file",          // scheme not served
        "sms:8088?body=hi",                // not a network address
        "wss:///ws/gameServer",            // no host
        "wss://user:secret@host/ws",       // user information is never sent
        "wss://host:0/ws",                 // port out of range
        "wss://host:65536/ws",
        "wss://host:12ab/ws",
        "wss://host:/ws",
        "wss://ho st/ws",
        "http://[::1/a",  // unclosed IPv6 literal
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseUrl(text).has_value());
    }
}

TEST(UrlTest, ResolvesARedirectsLocationFromTheAddressItCameFrom) {
    const Url from = *ParseUrl("https://cdn.example:8443/a/b/version.txt?v=1");
    struct Case {
        const char* location;
        const char* address;
    };
    const Case cases[] = {
        {"https://mirror.example/v.txt", "https://mirror.example/v.txt"},
        {"HTTP://plain.example/", "HTTP://plain.example/"},
        {"//mirror.example/v.txt", "https://mirror.example/v.txt"},
        {"/c/v.txt", "https://cdn.example:8443/c/v.txt"},
        {"v2.txt", "https://cdn.example:8443/a/b/v2.txt"},
        // A path or a query that holds "://" is still a path on this server.
        {"/go?to=http://evil.example/", "https://cdn.example:8443/go?to=http://evil.example/"},
        {"next?u=https://x.example", "https://cdn.example:8443/a/b/next?u=https://x.example"},
        {"/<ahttp://mple/", "https://cdn.example:8443/<ahttp://mple/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(ResolveLocation(from, c.location), c.address);
    }
    EXPECT_EQ(ResolveLocation(*ParseUrl("http://[::1]:8080/x"), "/y"), "http://[::1]:8080/y");
}

}  // namespace
}  // namespace engine
