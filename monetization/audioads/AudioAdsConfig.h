#pragma once
// The audio-ad service's configuration built into the app (resource "Settings/AudioAds"): the
// service's test key, used instead of the profile's key when "audioAds_mode" is "test".

#include <string>

#include "engine/resources/Asset.h"

namespace Zentor {

class AudioAdsConfig : public engine::ScriptableObject {
 public:
  static constexpr const char* kResource = "Settings/AudioAds";

  std::string testApiKey;

  // The built-in test key; "" (with a warning) when the resource is missing.
  static std::string TestApiKey();
};

}  // namespace Zentor
