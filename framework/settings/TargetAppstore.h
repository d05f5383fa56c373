/*
 * Pairs each publishing channel with a fixed number and a text name.
 */
#pragma once
// The app store (or web portal) a build is published in.

#include "engine/core/Codec.h"

namespace Zentor {

// The numbers are written out and leave gaps, so a new store can take a free value without
// renumbering the others. Keep them unique and unchanged wherever they may be held as plain
// integers.
enum class TargetAppstore {
  Unknown = 0,
  Custom = 1,
  AppStore = 100,
  AppStoreTV = 110,
  AppStoreMac = 120,
  GooglePlay = 200,
  AmazonAppstore = 220,
  AndroidOther = 290,
  WindowsStore = 300,
  OculusMobile = 400,
  SteamPC = 500,
  SteamMac = 510,
  PCOther = 530,
  MacOther = 580,
  WebGeneric = 600,
  WebPoki = 601,
  FacebookGameroom = 800,
  FacebookWeb = 810,
};

// This list is not derived from the enum: each name repeats its enumerator's spelling by hand, so
// a new enumerator needs its own pair here to have a name.
KIVRA_ENUM_NAMES(TargetAppstore, {"Unknown", TargetAppstore::Unknown}, {"Custom", TargetAppstore::Custom},
                 {"AppStore", TargetAppstore::AppStore}, {"AppStoreTV", TargetAppstore::AppStoreTV},
                 {"AppStoreMac", TargetAppstore::AppStoreMac}, {"GooglePlay", TargetAppstore::GooglePlay},
                 {"AmazonAppstore", TargetAppstore::AmazonAppstore}, {"AndroidOther", TargetAppstore::AndroidOther},
                 {"WindowsStore", TargetAppstore::WindowsStore}, {"OculusMobile", TargetAppstore::OculusMobile},
                 {"SteamPC", TargetAppstore::SteamPC}, {"SteamMac", TargetAppstore::SteamMac},
                 {"PCOther", TargetAppstore::PCOther}, {"MacOther", TargetAppstore::MacOther},
                 {"WebGeneric", TargetAppstore::WebGeneric}, {"WebPoki", TargetAppstore::WebPoki},
                 {"FacebookGameroom", TargetAppstore::FacebookGameroom}, {"FacebookWeb", TargetAppstore::FacebookWeb})

}  // namespace Zentor
