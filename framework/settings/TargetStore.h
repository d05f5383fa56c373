#pragma once
// The store a build is made for. Readers use the name in lower case as data.

#include "engine/core/Codec.h"

namespace Zentor {

enum class TargetStore {
  Other = 0,
  AppStore = 1,
  GooglePlay = 2,
  AndroidCustom = 3,
  WindowsStore = 5,
  Amazon = 6,
  AppStoreTV = 7,
  OculusMobile = 10,
  Unknown = 1000,
};

KIVRA_ENUM_NAMES(TargetStore, {"Other", TargetStore::Other}, {"AppStore", TargetStore::AppStore},
                 {"GooglePlay", TargetStore::GooglePlay}, {"AndroidCustom", TargetStore::AndroidCustom},
                 {"WindowsStore", TargetStore::WindowsStore}, {"Amazon", TargetStore::Amazon},
                 {"AppStoreTV", TargetStore::AppStoreTV}, {"OculusMobile", TargetStore::OculusMobile},
                 {"Unknown", TargetStore::Unknown})

}  // namespace Zentor
