#pragma once
// What the cross-promotion feed accepts from outside data (settings lines, the promotion
// server's document, native ads) before it opens, requests or builds anything from it.

#include <string>
#include <string_view>
#include <vector>

namespace Zentor {

class CrossPromoLinks {
 public:
  static constexpr std::size_t kMaxBeacons = 10;

  CrossPromoLinks() = delete;

  // A link the user may be sent to, and a beacon the app may call: an absolute http or https
  // address with a host ("httpx:", "javascript:", "intent:" and the like are not).
  static bool IsWebLink(std::string_view url);
  // The promotion server's document: https, a file shipped in the app (asset:), or plain http
  // to this machine only.
  static bool IsAllowedServer(std::string_view url);
  // A tile picture: a web link or a file shipped in the app (asset:).
  static bool IsAllowedPicture(std::string_view url);
  // A Play Store package name: ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+$
  static bool IsPackageName(std::string_view text);
  // An App Store id: one or more digits.
  static bool IsAppStoreId(std::string_view text);
  // The web-link beacons in their order, at most kMaxBeacons.
  static std::vector<std::string> Beacons(const std::vector<std::string>& addresses);
};

}  // namespace Zentor
