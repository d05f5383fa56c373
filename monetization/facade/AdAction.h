/*
 * Numbers the start actions and gives each a text name for reading and writing; a new action needs
 * an entry in both lists and a case in EasyAd::Start.
 */
#pragma once
// What an EasyAd does when its scene starts.

#include "engine/core/Codec.h"

namespace Zentor {

enum class AdAction {
  None = 0,
  CacheAd = 1,
  CacheRewardedVideo = 2,
  ShowAd = 3,
  ShowRewardedVideoAd = 4,
  ShowMoreGames = 5
};

KIVRA_ENUM_NAMES(AdAction, {"None", AdAction::None}, {"CacheAd", AdAction::CacheAd},
                 {"CacheRewardedVideo", AdAction::CacheRewardedVideo}, {"ShowAd", AdAction::ShowAd},
                 {"ShowRewardedVideoAd", AdAction::ShowRewardedVideoAd}, {"ShowMoreGames", AdAction::ShowMoreGames})

}  // namespace Zentor
