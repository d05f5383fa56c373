#pragma once
// URL helpers for requests: percent-encoding of query values and the parts the engine needs
// to decide how to treat a URL. Parsing goes through libcurl's URL parser, the same one the
// transport uses, so what these helpers see is what a request would reach.

#include <string>
#include <string_view>

namespace engine {

class Url {
 public:
  Url() = delete;

  // Percent-encodes UTF-8 text for use in a query or path segment: every byte other than
  // A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex).
  static std::string Escape(std::string_view text);

  // The scheme, lower-cased ("https"); "" when the text is not an absolute URL.
  static std::string Scheme(std::string_view url);

  // The host name, lower-cased and without the brackets of an IPv6 address ("::1");
  // "" when the URL has none (file URLs) or cannot be parsed.
  static std::string Host(std::string_view url);

  // True for the loopback names: "127.0.0.1", "localhost" and "::1" (any case, brackets allowed).
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
