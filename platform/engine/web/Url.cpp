/*
 * Percent-encodes text and takes URLs apart with libcurl's parser. Scheme() and Host() share one
 * helper that parses the URL afresh on each call and turns every failure into an empty string, so
 * callers test for emptiness rather than an error. Both results are lower-cased and can be
 * compared with plain ==.
 */
#include "engine/web/Url.h"
#include "engine/util/AsciiText.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {

struct CurlUrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char* s) const { curl_free(s); }
};

bool IsUnreserved(unsigned char c) {
  return AsciiText::IsLetterOrDigit(static_cast<char>(c)) || c == '-' || c == '_' || c == '.' || c == '~';
}

// One part of an absolute URL, or "" when the URL does not parse or lacks the part.
std::string UrlPart(std::string_view url, CURLUPart part) {
  // curl takes a C string: text with an embedded NUL is not a URL.
  if (url.empty() || url.find('\0') != std::string_view::npos) return {};
  std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
  if (!handle) return {};
  const std::string copy(url);
  // The flag lets curl accept schemes it cannot transfer itself; without it "asset:" URLs would
  // yield no scheme.
  if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  char* raw = nullptr;
  if (curl_url_get(handle.get(), part, &raw, 0) != CURLUE_OK || !raw) return {};
  // curl allocated this string, so curl_free must release it, even if making the copy throws.
  std::unique_ptr<char, CurlStringDeleter> value(raw);
  return std::string(value.get());
}

}  // namespace

std::string Url::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so that bytes from 0x80 up index kHex correctly: 0xC3 becomes "%C3".
  for (unsigned char c : text) {
    if (IsUnreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

std::string Url::Scheme(std::string_view url) { return AsciiText::ToLower(UrlPart(url, CURLUPART_SCHEME)); }

std::string Url::Host(std::string_view url) {
  std::string host = AsciiText::ToLower(UrlPart(url, CURLUPART_HOST));
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return host;
}

bool Url::IsLoopbackHost(std::string_view host) {
  // Callers may pass a host still in brackets: "[::1]" becomes "::1".
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string name = AsciiText::ToLower(host);
  return name == "127.0.0.1" || name == "localhost" || name == "::1";
}

}  // namespace engine
