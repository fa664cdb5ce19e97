/*
 * Runs a table of addresses through Url::Parse, checking the parts of those it accepts and the
 * refusal of the others, then the host header made from a parsed result.
 */
#include <gtest/gtest.h>

#include "platform/net/Url.h"

using platform::Url;

TEST(Url, SplitsTheFourSchemesAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    bool ok;
    const char* scheme = "";
    const char* host = "";
    int port = 0;
    const char* target = "";
  };
  const Case cases[] = {
      {"http://example.com", true, "http", "example.com", 80, "/"},
      {"HTTPS://api.example.com/v1/x?y=1#frag", true, "https", "api.example.com", 443, "/v1/x?y=1"},
      {"ws://127.0.0.1:8080/cable", true, "ws", "127.0.0.1", 8080, "/cable"},
      {"wss://h?q", true, "wss", "h", 443, "/?q"},
      {"http://[::1]:81/p", true, "http", "::1", 81, "/p"},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"http://user@host/", false},
      {"http://host:0/", false},
      {"http://host:99999/", false},
      {"http://ho st/", false},
      {"http://host/a b", false},
      {"example.com/x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto u = Url::Parse(c.text);
    ASSERT_EQ(u.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(u->scheme, c.scheme) << c.text;
    EXPECT_EQ(u->host, c.host) << c.text;
    EXPECT_EQ(u->port, c.port) << c.text;
    EXPECT_EQ(u->target, c.target) << c.text;
  }
  // The port is written only when it differs from the scheme's default.
  EXPECT_EQ(Url::Parse("http://h:8080/")->HostHeader(), "h:8080");
  EXPECT_EQ(Url::Parse("https://h:443/")->HostHeader(), "h");
}
