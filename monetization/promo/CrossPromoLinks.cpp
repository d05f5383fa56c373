/*
 * Decides by form alone which addresses and store ids may be used; nothing is requested or opened
 * here.
 */
#include "monetization/promo/CrossPromoLinks.h"

#include "engine/util/AsciiText.h"
#include "engine/web/Url.h"

namespace Zentor {

namespace {

bool IsWordChar(char c) { return engine::AsciiText::IsLetterOrDigit(c) || c == '_'; }

}  // namespace

bool CrossPromoLinks::IsWebLink(std::string_view url) {
  const std::string scheme = engine::Url::Scheme(url);
  return (scheme == "http" || scheme == "https") && !engine::Url::Host(url).empty();
}

// Plain http passes only for a loopback host, and an asset address needs no host.
bool CrossPromoLinks::IsAllowedServer(std::string_view url) {
  const std::string scheme = engine::Url::Scheme(url);
  if (scheme == "https") return !engine::Url::Host(url).empty();
  if (scheme == "asset") return true;
  if (scheme == "http") return engine::Url::IsLoopbackHost(engine::Url::Host(url));
  return false;
}

bool CrossPromoLinks::IsAllowedPicture(std::string_view url) {
  return IsWebLink(url) || engine::Url::Scheme(url) == "asset";
}

// Reads a first part that starts with a letter, then one or more parts each led by a dot.
// "com.maker.ride" passes; "ride" has no dot, and "com..ride" and "com." have an empty part, so
// they fail.
bool CrossPromoLinks::IsPackageName(std::string_view text) {
  if (text.empty() || !engine::AsciiText::IsLetter(text.front())) return false;
  std::size_t at = 1;
  while (at < text.size() && IsWordChar(text[at])) ++at;
  int parts = 0;
  while (at < text.size()) {
    if (text[at] != '.') return false;
    const std::size_t start = ++at;
    while (at < text.size() && IsWordChar(text[at])) ++at;
    if (at == start) return false;
    ++parts;
  }
  return parts > 0;
}

bool CrossPromoLinks::IsAppStoreId(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!engine::AsciiText::IsDigit(c)) return false;
  return true;
}

// The cap counts accepted addresses, so refused ones take no place.
std::vector<std::string> CrossPromoLinks::Beacons(const std::vector<std::string>& addresses) {
  std::vector<std::string> out;
  for (const auto& address : addresses) {
    if (out.size() >= kMaxBeacons) break;
    if (IsWebLink(address)) out.push_back(address);
  }
  return out;
}

}  // namespace Zentor
