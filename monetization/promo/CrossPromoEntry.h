#pragma once
// One promoted app of the cross-promotion feed: title, tile picture, the link opened on a
// click (a store link with tracking or another web link), the secondary label, the paying
// advertiser (empty for the maker's own apps), the promoted app's package name, whether it
// came from the real-time provider (its picture is never cached), whether it may stay visible
// in VR, and the beacon addresses called on an impression and on a click.

#include <string>
#include <vector>

#include "engine/core/Codec.h"

namespace Zentor {

class CrossPromoEntry {
 public:
  CrossPromoEntry() = default;
  CrossPromoEntry(std::string title, std::string tile, std::string link, std::string hint, std::string customer,
                  std::string appid, bool allowVR);

  std::string linkURL;
  std::string title;
  std::string tileURL;
  std::string hint;
  std::string customer;
  std::string appid;
  bool isRealtime = false;
  bool allowVR = true;
  std::vector<std::string> impressionBeacons;
  std::vector<std::string> clickBeacons;

  // The link; for a notification of an entry without customer its campaign gets the prefix "n_".
  std::string GetLink(bool forNotification) const;

  bool operator==(const CrossPromoEntry&) const = default;

  static void Describe(engine::StructBuilder<CrossPromoEntry>& b) {
    b.Field("linkURL", &CrossPromoEntry::linkURL)
        .Field("title", &CrossPromoEntry::title)
        .Field("tileURL", &CrossPromoEntry::tileURL)
        .Field("hint", &CrossPromoEntry::hint)
        .Field("customer", &CrossPromoEntry::customer)
        .Field("appid", &CrossPromoEntry::appid)
        .Field("isRealtime", &CrossPromoEntry::isRealtime)
        .Field("allowVR", &CrossPromoEntry::allowVR)
        .Field("impressionBeacons", &CrossPromoEntry::impressionBeacons)
        .Field("clickBeacons", &CrossPromoEntry::clickBeacons);
  }
};

}  // namespace Zentor
