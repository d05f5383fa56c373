// URL helpers and the fake's route patterns.

#include <gtest/gtest.h>

#include "engine/web/Url.h"
#include "engine/web/UrlPattern.h"

namespace kivra::test {
namespace {

using engine::Url;

TEST(WebUrlTest, EscapeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(Url::Escape("AZaz09-_.~"), "AZaz09-_.~");
  // A space becomes %20 and not a plus sign, and a real plus is escaped too, so the two cannot be
  // confused.
  EXPECT_EQ(Url::Escape("a b&c=d/e?f#g+h%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25");
  // Escaping works on UTF-8 bytes, not on characters: ä is two bytes and gives %C3%A4, with
  // upper-case hex digits.
  EXPECT_EQ(Url::Escape("Gänsemarkt ❤"), "G%C3%A4nsemarkt%20%E2%9D%A4");
  // The explicit length keeps the zero byte in the string; without it the literal would end after
  // the a.
  EXPECT_EQ(Url::Escape(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(Url::Escape(""), "");
}

TEST(WebUrlTest, SchemeAndHost) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
  };
  // Scheme and host come back in lower case, without the port or the brackets of an IPv6 address.
  // A URL that does not parse gives two empty strings, even if its start reads as http.
  const Case cases[] = {
      {"https://cdn.example.com/a.json?x=1", "https", "cdn.example.com"},
      {"HTTP://LocalHost:8080/", "http", "localhost"},
      {"http://[::1]:9000/x", "http", "::1"},
      {"file:///tmp/track.xml", "file", ""},
      {"gopher://127.0.0.1:70/", "gopher", "127.0.0.1"},
      {"not a url", "", ""},
      {"http://exa mple.com/", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Url::Scheme(c.url), c.scheme) << c.url;
    EXPECT_EQ(Url::Host(c.url), c.host) << c.url;
  }
  // Length 11 takes in the zero byte and what follows it, so the whole URL is rejected rather than
  // cut short at the zero.
  EXPECT_EQ(Url::Scheme(std::string("http://a\0b/", 11)), "");
}

TEST(WebUrlTest, LoopbackHosts) {
  for (const char* host : {"127.0.0.1", "localhost", "LOCALHOST", "::1", "[::1]"})
    EXPECT_TRUE(Url::IsLoopbackHost(host)) << host;
  for (const char* host : {"", "127.0.0.2", "localhost.example.com", "0.0.0.0", "example.com", "::"})
    EXPECT_FALSE(Url::IsLoopbackHost(host)) << host;
}

TEST(WebUrlPatternTest, MatchesWholeUrlWithWildcards) {
  struct Case {
    const char* pattern;
    const char* url;
    bool matches;
  };
  // A * may also stand for nothing, as one of the two before the x does. The row with the long run
  // of a can never match, as there is no b at the end; a matcher that tried every split between
  // the stars would do far more work there.
  const Case cases[] = {
      {"https://a.com/x", "https://a.com/x", true},
      {"https://a.com/x", "https://a.com/x?y=1", false},  // the query is part of the URL
      {"https://a.com/x", "https://a.com/", false},
      {"https://a.com/x*", "https://a.com/x?y=1", true},
      {"https://a.com/x?*", "https://a.com/x", false},
      {"*", "", true},
      {"*", "anything at all", true},
      {"https://*.com/*/scores?*page=2*", "https://api.com/v1/scores?board=d&page=2&n=5", true},
      {"https://*.com/*/scores?*page=2*", "https://api.com/v1/scores?board=d&page=3", false},
      {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"**x", "yyx", true},
      {"", "", true},
      {"", "x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::UrlPattern::Matches(c.pattern, c.url), c.matches) << c.pattern << " vs " << c.url;
}

}  // namespace
}  // namespace kivra::test
