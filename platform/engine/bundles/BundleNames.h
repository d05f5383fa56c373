#pragma once
// Which names a bundle may use for its entries, and which names may stand for a bundle.

#include <optional>
#include <string>
#include <string_view>

#include "engine/bundles/BundleFormat.h"

namespace engine {

class BundleNames {
 public:
  BundleNames() = delete;

  // Nothing when the entry name is acceptable; otherwise why it is not.
  static std::optional<std::string> CheckEntryName(std::string_view name);
  // The kind of an acceptable entry name.
  static BundleEntryKind KindOf(std::string_view name);
  // The name an entry is loaded by: the path below its folder without the extension
  // ("scenes/ride.json" -> "ride", "resources/Props/Tree.json" -> "Props/Tree").
  static std::string AssetNameOf(std::string_view name);
  // One plain name part: [A-Za-z0-9._-]+, at most kMaxNameLength long, never containing "..".
  // Bundle names, bundle ids and local bundle files must be such a name.
  static bool IsPlainName(std::string_view name);
};

}  // namespace engine
