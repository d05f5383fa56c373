/*
 * Describes one pack and carries its props as nested records, so exporting a pack writes the props
 * inside it. Describe serves both directions, and a field left out of it is neither written nor
 * read.
 */
#pragma once
// A pack of the content catalogue: scenery or props, with what it takes to unlock it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "online/rides/records/RecordJson.h"
#include "online/rides/records/TRXO_CONTENT_PROP.h"

namespace TRX::Online {

struct TRXO_CONTENT_PACK : DataRecord<TRXO_CONTENT_PACK> {
  std::string packId;
  std::string assetBundle;
  bool sceneryBundle = false;
  std::string title;
  std::string icon;
  int32_t requiredXp = 0;
  int32_t unlockPrice = 0;
  int32_t minContentVersion = 0;
  std::string sceneryTags;
  std::vector<std::shared_ptr<TRXO_CONTENT_PROP>> props;

  template <class R, class V>
  static void Describe(R& r, V& v) {
    // These strings are the JSON member names: renaming one makes text written earlier lose that
    // field on import.
    v("packId", r.packId);
    v("assetBundle", r.assetBundle);
    v("sceneryBundle", r.sceneryBundle);
    v("title", r.title);
    v("icon", r.icon);
    v("requiredXp", r.requiredXp);
    v("unlockPrice", r.unlockPrice);
    v("minContentVersion", r.minContentVersion);
    v("sceneryTags", r.sceneryTags);
    v("props", r.props);
  }
};

}  // namespace TRX::Online
